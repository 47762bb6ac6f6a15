/*
 * Saves set documents as PDF through ui::saveSetsPdf, reads each file back as text and page count
 * through the testsupport helpers, and checks with multiline regular expressions that the title,
 * header lines, numbered set lines, page marks and card rows are all there. Each test builds its
 * document with makeDocument and writes it through save into one shared temporary folder. Every
 * search starts where the previous match ended, so the checks cover order as well as presence.
 * initTestCase skips the whole test case when a PDF tool is missing, rather than failing it.
 */
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "pdf_tools.h"
#include "ui/look/look.h"
#include "ui/printing/sets_document.h"

using ui::SetsDocument;

// Lets SetsDocument::Layout be held in a QVariant and used as a QTest data column.
Q_DECLARE_METATYPE(SetsDocument::Layout)

namespace {

// Set k (from 0) starts at a number its label can be told from on paper: k mod 27 + 1.
SetsDocument makeDocument(int sets, SetsDocument::Layout layout)
{
    SetsDocument document;
    document.title = QStringLiteral("ポコタ君のヨミカズ！！！");
    document.headerLines = {QStringLiteral("第1401回（2026/08/25）分"),
                            QStringLiteral("データ絞込モード")};
    document.layout = layout;
    // For k = 0 the set is 1 to 5, and k = 26 gives 27 to 31, the highest numbers. At k = 27 it
    // wraps back to 1 to 5, so every set stays within 1..31.
    for (int k = 0; k < sets; ++k) {
        const int first = k % 27 + 1;
        document.sets.append({first, first + 1, first + 2, first + 3, first + 4});
    }
    return document;
}

// Joins the numbers with \s+ so the pattern matches however much space the extracted PDF text puts
// between columns; {3,4,5,6,7} gives 3\s+4\s+5\s+6\s+7.
QString numbersPattern(const ui::NumberSet& set)
{
    QStringList numbers;
    for (int n : set)
        numbers << QString::number(n);
    return numbers.join(QStringLiteral("\\s+"));
}

// The card's full row of numbers from 1 to 31, as one pattern of the same form as numbersPattern.
QString allNumbersPattern()
{
    QStringList numbers;
    for (int n = 1; n <= 31; ++n)
        numbers << QString::number(n);
    return numbers.join(QStringLiteral("\\s+"));
}

bool hasLine(const QString& text, const QString& pattern)
{
    // MultilineOption makes ^ and $ match at every line break, so this is true when any whole
    // line, blanks at its ends aside, matches pattern.
    return QRegularExpression(QStringLiteral("^\\s*") + pattern + QStringLiteral("\\s*$"),
                              QRegularExpression::MultilineOption)
        .match(text)
        .hasMatch();
}

} // namespace

class TestSetsDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void listNumbersEverySet_data();
    void listNumbersEverySet();
    void cardsMarkFiveSetsEach_data();
    void cardsMarkFiveSetsEach();
    void labelsStandInForNumbers();
    void failureSaysWhyAndWritesNothing();

private:
    QString save(const SetsDocument& document);
    // Holds every PDF the tests write; QTemporaryDir removes it with the test object.
    QTemporaryDir dir_;
    // Counts saves so each file gets its own name, and no test overwrites another's file.
    int saved_ = 0;
};

void TestSetsDocument::initTestCase()
{
    ui::installJapaneseFonts();
    // An empty name means every tool the helpers call is present.
    const QString missing = testsupport::missingPdfTool();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing + QStringLiteral(" (poppler-utils) is not installed")));
}

QString TestSetsDocument::save(const SetsDocument& document)
{
    // Pre-increment, so the first save is sets1.pdf, the next sets2.pdf.
    const QString file = dir_.filePath(QStringLiteral("sets%1.pdf").arg(++saved_));
    const formats::Result result = ui::saveSetsPdf(document, file);
    // The reason goes to the test log; callers see only the empty path returned below and fail on
    // that.
    if (!result)
        qWarning("%s", qPrintable(result.reason));
    return result ? file : QString();
}

void TestSetsDocument::listNumbersEverySet_data()
{
    QTest::addColumn<int>("sets");
    QTest::addColumn<int>("minPages");
    QTest::addColumn<int>("maxPages");
    QTest::newRow("one set") << 1 << 1 << 1;
    QTest::newRow("a run of 15 on one page") << 15 << 1 << 1;
    // How many lines fit on a page decides the count for 100 sets, so a range is accepted rather
    // than one number.
    QTest::newRow("100 over several pages") << 100 << 4 << 5;
}

void TestSetsDocument::listNumbersEverySet()
{
    QFETCH(int, sets);
    QFETCH(int, minPages);
    QFETCH(int, maxPages);
    const SetsDocument document = makeDocument(sets, SetsDocument::Layout::List);
    const QString file = save(document);
    QVERIFY(!file.isEmpty());

    const int pages = testsupport::pdfPageCount(file);
    QVERIFY2(pages >= minPages && pages <= maxPages, qPrintable(QString::number(pages)));
    const QString text = testsupport::pdfText(file);
    QVERIFY2(text.contains(document.title), qPrintable(text));
    for (const QString& line : document.headerLines)
        QVERIFY2(text.contains(line), qPrintable(line));
    // In order, each on its own line after its number.
    const QStringList pageTexts = text.split(u'\f', Qt::SkipEmptyParts);
    // Moves past each match, so set k + 1 must be found after set k.
    qsizetype from = 0;
    for (int k = 0; k < sets; ++k) {
        // A line is the set's number from 1, then its five numbers: k = 0 gives "1 1 2 3 4 5" and
        // k = 27 gives "28 1 2 3 4 5".
        const QRegularExpression line(QStringLiteral("^\\s*%1\\s+%2\\s*$")
                                          .arg(k + 1)
                                          .arg(numbersPattern(document.sets.at(k))),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(text, from);
        QVERIFY2(match.hasMatch(), qPrintable(QStringLiteral("set %1").arg(k + 1)));
        from = match.capturedEnd();
    }
    // Page numbers only where there is more than one page.
    for (int page = 1; page <= pages; ++page)
        QCOMPARE(hasLine(pageTexts.value(page - 1), QStringLiteral("%1/%2").arg(page).arg(pages)),
                 pages > 1);
}

void TestSetsDocument::cardsMarkFiveSetsEach_data()
{
    QTest::addColumn<int>("sets");
    QTest::addColumn<int>("cards");
    QTest::newRow("a run of 15: three cards") << 15 << 3;
    // With five rows a card, as these rows expect, 16 sets need a fourth card holding set 16
    // alone, and 4 sets leave the single card one row short.
    QTest::newRow("16: a fourth card of one row") << 16 << 4;
    QTest::newRow("4: one card, part filled") << 4 << 1;
}

void TestSetsDocument::cardsMarkFiveSetsEach()
{
    QFETCH(int, sets);
    QFETCH(int, cards);
    const SetsDocument document = makeDocument(sets, SetsDocument::Layout::Cards);
    const QString file = save(document);
    QVERIFY(!file.isEmpty());
    // All the cards, even four of them, are expected on a single page.
    QCOMPARE(testsupport::pdfPageCount(file), 1);
    const QString text = testsupport::pdfText(file);
    QVERIFY(text.contains(document.headerLines.first()));

    qsizetype from = 0;
    for (int card = 1; card <= cards; ++card) {
        // With five rows a card, card 2 spans sets 6 to min(sets, 10), and for 16 sets card 4
        // gives first = last = 16.
        const int first = (card - 1) * ui::RowsPerCard + 1;
        const int last = std::min(sets, card * ui::RowsPerCard);
        // The font draws ～ with the glyph of 〜, which is what the text of the page then holds.
        const QRegularExpression title(
            QStringLiteral("申込カード %1（%2[～〜]%3）").arg(card).arg(first).arg(last));
        const QRegularExpressionMatch titleMatch = title.match(text, from);
        QVERIFY2(titleMatch.hasMatch(), qPrintable(title.pattern() + u'\n' + text));
        // Rows are then searched only after their own card's title, so a row under the wrong card
        // fails.
        from = titleMatch.capturedEnd();
        // Every row the card's 31 numbers and, after them, the five it marks.
        for (int k = first; k <= last; ++k) {
            // Rows are lettered from A within each card: the card's first set is A, the next is B.
            const QChar letter(u'A' + (k - first));
            // For set 1 the row reads "A", then 1 to 31, then 1 2 3 4 5.
            const QRegularExpression row(
                QStringLiteral("^\\s*%1\\s+%2\\s+%3\\s*$")
                    .arg(letter)
                    .arg(allNumbersPattern(), numbersPattern(document.sets.at(k - 1))),
                QRegularExpression::MultilineOption);
            const QRegularExpressionMatch match = row.match(text, from);
            QVERIFY2(
                match.hasMatch(),
                qPrintable(QStringLiteral("card %1 row %2\n%3").arg(card).arg(letter).arg(text)));
            from = match.capturedEnd();
        }
    }
    // No title past the last expected card; for example, 15 sets must not print a card 4.
    QVERIFY(!text.contains(QStringLiteral("申込カード %1").arg(cards + 1)));
}

void TestSetsDocument::labelsStandInForNumbers()
{
    SetsDocument document = makeDocument(3, SetsDocument::Layout::List);
    // Three labels for three sets, the middle one empty.
    document.labels = {QStringLiteral("予想出目 1"), QString(), QStringLiteral("予想出目 3")};
    QCOMPARE(ui::setLabel(document, 0), QStringLiteral("予想出目 1"));
    QCOMPARE(ui::setLabel(document, 1), QStringLiteral("2")); // empty: its number
    QCOMPARE(ui::setLabel(document, 2), QStringLiteral("予想出目 3"));
    // An index past both the labels and the sets still gets its one-based number.
    QCOMPARE(ui::setLabel(document, 3), QStringLiteral("4")); // none given
    const QString text = testsupport::pdfText(save(document));
    // In the PDF the third label stands where the number 3 would, before that set's numbers.
    QVERIFY2(
        hasLine(text, QStringLiteral("予想出目 3\\s+%1").arg(numbersPattern(document.sets[2]))),
        qPrintable(text));
}

void TestSetsDocument::failureSaysWhyAndWritesNothing()
{
    // The folder gone is never created, so the file cannot be written.
    const QString file = dir_.filePath(QStringLiteral("gone/sets.pdf"));
    const formats::Result result =
        ui::saveSetsPdf(makeDocument(15, SetsDocument::Layout::List), file);
    QVERIFY(!result);
    // The reason must name the path with the platform's own separators, as the user would see it.
    QVERIFY2(result.reason.contains(QDir::toNativeSeparators(file)), qPrintable(result.reason));
    QVERIFY2(result.reason.contains(QStringLiteral("保存できません")), qPrintable(result.reason));
    // A failed save must leave no partial file behind.
    QVERIFY(!QFileInfo::exists(file));
}

QTEST_MAIN(TestSetsDocument)
#include "tst_sets_document.moc"
