#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

#include "fakes.h"
#include "formats/history_file.h"
#include "history/draw_history.h"
#include "history/prize_table.h"
#include "modal.h"
#include "stats/backtest.h"
#include "stats/belief_figures.h"
#include "stats/engine_adapter.h"
#include "stats/number_figures.h"
#include "stats/pair_figures.h"
#include "stats/prize_figures.h"
#include "stats/test_family.h"
#include "ui/analysis/analysis_window.h"
#include "ui/analysis/page_parts.h"
#include "ui/analysis/popularity_page.h"
#include "ui/look/look.h"
#include "ui/widgets/chart_view.h"
#include "ui/widgets/message_box.h"
#include "widgets.h"

using ui::AnalysisWindow;

namespace {

constexpr int WorkTimeoutMs = 60000;

history::DrawRecord record(std::array<int, 6> six)
{
    history::DrawRecord r;
    r.dateCode = "160621";
    for (std::size_t i = 0; i < 5; ++i)
        r.mainNumbers[i] = static_cast<std::int16_t>(six[i]);
    r.bonus = static_cast<std::int16_t>(-six[5]);
    return r;
}

// Fair draws from the standard library's shuffle.
history::DrawHistory fairHistory(int draws, unsigned seed)
{
    std::mt19937 engine(seed);
    std::array<int, 31> deck{};
    std::iota(deck.begin(), deck.end(), 1);
    history::DrawHistory h;
    for (int t = 0; t < draws; ++t) {
        std::shuffle(deck.begin(), deck.end(), engine);
        h.append(record({deck[0], deck[1], deck[2], deck[3], deck[4], deck[5]}));
    }
    h.setAnalysisWindowStart(h.drawCount());
    return h;
}

// The same draw again and again: the counts are as uneven as they can be, one pair comes out
// every time, and data narrowing, whose leads are the latest draw's numbers, wins 1等 at once.
history::DrawHistory repeatedHistory(int draws)
{
    history::DrawHistory h;
    for (int t = 0; t < draws; ++t)
        h.append(record({1, 2, 3, 4, 5, 6}));
    return h;
}

// Draws whose 1等 winners favour the numbers 1..12 as players' birthdays do, at today's sales;
// none known when `known` is false.
stats::PaidDraws paidDraws(const history::DrawHistory& history, bool known)
{
    constexpr double Tickets = 2'600'000.0;
    std::mt19937 engine(34);
    stats::PaidDraws paid;
    for (const stats::Draw& draw : stats::engine::drawsFrom(history)) {
        stats::PaidDraw p;
        p.draw = draw;
        if (known) {
            p.sales = static_cast<std::int64_t>(Tickets * 200);
            double favour = 1.0;
            for (int n : draw.mains)
                favour *= n <= 12 ? 1.3 : 0.85;
            for (int t = 0; t < stats::TierCount; ++t) {
                const double uniform = Tickets * stats::tierChance(stats::tierAt(t));
                const auto winners = std::poisson_distribution<std::int64_t>(
                    t == 0 ? uniform * favour : uniform)(engine);
                p.winners[static_cast<std::size_t>(t)] = winners;
                if (winners > 0)
                    p.prizes[static_cast<std::size_t>(t)] = 30'000'000 / (t + 1) / winners;
            }
        }
        paid.push_back(p);
    }
    return paid;
}

struct Fixture
{
    testsupport::FakePrinter printer;
    std::unique_ptr<AnalysisWindow> window;

    explicit Fixture(const history::DrawHistory& history)
        : window(std::make_unique<AnalysisWindow>(history, printer))
    {
    }

    template <typename T = QLabel> T* find(const char* name) const
    {
        return testsupport::childOrFail<T>(*window, QString::fromLatin1(name));
    }
    QString text(const char* label) const { return find(label)->text(); }
    QString cell(const char* table, int row, int column) const
    {
        const QTableWidgetItem* item = find<QTableWidget>(table)->item(row, column);
        return item ? item->text() : QString();
    }

    bool waitForWork() const
    {
        return QTest::qWaitFor([this] { return !window->isWorking(); }, WorkTimeoutMs);
    }
};

// Counts the times a widget appears: a screen reader speaks a notification each time it does.
class ShowCounter : public QObject
{
public:
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        shows += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
};

} // namespace

class TestAnalysisWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ui::installJapaneseFonts(); }
    void cleanup();

    void opensAtOnceWithTheQuickFigures();
    void longWorkFillsTheOtherTabs();
    void sentences_data();
    void sentences();
    void shippedHistoryReadsAsOneFamily();
    void pValuesKeepTwoDigits_data();
    void pValuesKeepTwoDigits();
    void setHistoryRecomputes();
    void cancelAndRestart();
    void closingMidWorkIsSafe();
    void destroyingMidWorkIsSafe();
    void emptyAndOneDrawHistories();
    void chartsRenderSharpAtTwiceTheSize();
    void chartsReadAsTables();
    void savesAChartAsPng();
    void beliefPanelsShowTheirFigures();
    void beliefSentencesReadTheirTests();
    void realPrizesPage();
    void printsATab_data();
    void printsATab();
    void popularityTab();
};

void TestAnalysisWindow::cleanup()
{
    const QStringList open = testsupport::visibleTopLevelWindows();
    QVERIFY2(open.isEmpty(), qPrintable(open.join(u' ') + QStringLiteral(" left open")));
}

// Without a prize file the page says why; with prizes it shows them beside the theoretical
// amounts, and the average ticket sold is an estimate, said so, while no sales are known.
void TestAnalysisWindow::realPrizesPage()
{
    Fixture f(fairHistory(120, 1));
    f.window->setPrizeFigures({},
                              QStringLiteral("賞金データがないため、金額は理論値で示しています。"));
    QVERIFY(f.text("prizesSentence").contains(QStringLiteral("賞金データがない")));
    QCOMPARE(f.find<QTableWidget>("tierPrizeTable")->rowCount(), 0);

    history::PrizeTable prizes;
    prizes.set({1, {{{29, 6'090'500}, {46, 275'800}, {2331, 9'400}, {59593, 900}}}, {}});
    f.window->setPrizeFigures(stats::prizeFigures(prizes, history::DrawHistory{}), {});
    QCOMPARE(f.find<QTableWidget>("tierPrizeTable")->rowCount(), 4);
    QCOMPARE(f.cell("tierPrizeTable", 0, 1), QStringLiteral("10,000,000 円"));
    QCOMPARE(f.cell("tierPrizeTable", 0, 2), QStringLiteral("6,090,500 円"));
    QCOMPARE(f.cell("tierPrizeTable", 2, 5), QStringLiteral("1 回"));
    // 1 · 6,090,500 + 5 · 275,800 + 125 · 9,400 + 3,250 · 900 over 169,911 sets and 200 yen.
    QVERIFY2(f.text("returnsLabel").contains(QStringLiteral("無作為に選んだ組の払戻率: 34.0 %")),
             qPrintable(f.text("returnsLabel")));
    QVERIFY2(f.text("returnsLabel").contains(QStringLiteral("約 45.0 %（見積もり")),
             qPrintable(f.text("returnsLabel")));
    QVERIFY(f.waitForWork());
}

void TestAnalysisWindow::opensAtOnceWithTheQuickFigures()
{
    const history::DrawHistory history = fairHistory(120, 1);
    Fixture f(history);
    // Nothing has run the event loop yet: the worker results cannot have arrived.
    QVERIFY(f.window->isWorking());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("データ分析"));
    QVERIFY(f.window->isWindow());
    QVERIFY(!f.window->isModal());
    auto* tabs = f.find<QTabWidget>("tabs");
    QCOMPARE(tabs->count(), 6);
    QCOMPARE(tabs->tabText(0), QStringLiteral("出現回数"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("組み合わせ"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("過去成績"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("思い込みの検証"));
    QCOMPARE(tabs->tabText(4), QStringLiteral("実際の賞金"));
    QCOMPARE(tabs->tabText(5), QStringLiteral("人気"));

    const stats::NumberFigures figures = stats::numberFigures(stats::engine::drawsFrom(history));
    auto* table = f.find<QTableWidget>("countTable");
    QCOMPARE(table->rowCount(), 31);
    for (int row = 0; row < 31; ++row) {
        const auto& figure = figures.numbers[static_cast<std::size_t>(row)];
        QCOMPARE(f.cell("countTable", row, 0), QString::number(row + 1));
        QVERIFY(f.cell("countTable", row, 1).startsWith(QString::number(figure.count)));
        QCOMPARE(f.cell("countTable", row, 2), QString::number(figure.recentCount));
        QCOMPARE(f.cell("countTable", row, 3), QStringLiteral("19.4")); // 120 · 5/31
    }
    // A tie the list does not hold whole is counted beneath it.
    const stats::PairFigures pairs = stats::pairFigures(stats::engine::drawsFrom(history));
    const int rows = f.find<QTableWidget>("topPairsTable")->rowCount();
    QVERIFY(rows > 0 && rows <= 20);
    const int next = pairs.ranked[static_cast<std::size_t>(rows)].count;
    if (rows < 10 || pairs.ranked[static_cast<std::size_t>(rows - 1)].count == next)
        QVERIFY2(f.text("pairTiesLeftOut").contains(QStringLiteral("ほかに %1 回の").arg(next)),
                 qPrintable(f.text("pairTiesLeftOut")));
    QVERIFY(f.text("pairSentence").endsWith(QStringLiteral("計算しています…")));
    QVERIFY(f.find<QProgressBar>("progressBar")->isVisibleTo(f.window.get()));
    QVERIFY(f.find<QPushButton>("cancelButton")->isVisibleTo(f.window.get()));
    QVERIFY(f.waitForWork());
}

void TestAnalysisWindow::longWorkFillsTheOtherTabs()
{
    const history::DrawHistory history = fairHistory(120, 2);
    Fixture f(history);
    f.window->show();
    QSignalSpy done(f.window.get(), &AnalysisWindow::workDone);
    // The work was told as it began; each job that ends leaves it unchanged, and only the end of
    // all of them is told again.
    QCOMPARE(testsupport::announced(*f.window), f.text("statusLabel"));
    ShowCounter told;
    f.window->findChild<QWidget*>(QStringLiteral("announcement"))->installEventFilter(&told);
    QVERIFY(f.waitForWork());
    QCOMPARE(done.count(), 1);
    QCOMPARE(testsupport::announced(*f.window), QStringLiteral("計算が終わりました。"));
    QCOMPARE(told.shows, 1);
    QVERIFY(!f.find<QProgressBar>("progressBar")->isVisible());
    QVERIFY(!f.find<QPushButton>("cancelButton")->isVisible());

    // The window shows what the library works out on its own for the same draws.
    const stats::Draws draws = stats::engine::drawsFrom(history);
    const auto pairs = stats::pairFigures(draws);
    const auto chance = stats::largestPairChance(120, pairs.largest());
    QVERIFY(chance);
    QVERIFY2(
        f.text("pairRange")
            .contains(QStringLiteral("%1〜%2 回").arg(chance->usualLow).arg(chance->usualHigh)),
        qPrintable(f.text("pairRange")));
    QCOMPARE(f.cell("topPairsTable", 0, 1),
             QStringLiteral("%1 と %2").arg(pairs.ranked[0].low).arg(pairs.ranked[0].high));

    const auto result = stats::backtest(draws);
    QVERIFY(result);
    for (int row = 0; row < 4; ++row)
        QCOMPARE(f.cell("narrowingTable", row, 1),
                 QString::number(result->narrowing.tiers[static_cast<std::size_t>(row)].observed));
    QCOMPARE(f.cell("narrowingTable", 4, 1), QString::number(result->narrowing.anyPrize.observed));
    // Whim as its many runs, not one seed's wins: 119 draws of 15 sets, 1,785 sets, 35.52
    // expected 4等-or-better wins, and the binomial's middle 95 %.
    QCOMPARE(f.cell("whimTable", 4, 1), QStringLiteral("35.5"));
    const stats::WinRange& whim = result->whimRanges[stats::TierCount];
    QCOMPARE(f.cell("whimTable", 4, 2), QStringLiteral("%1〜%2").arg(whim.low).arg(whim.high));
    const QStringList whimHeaders = {QStringLiteral("等級"), QStringLiteral("平均"),
                                     QStringLiteral("95 % の範囲")};
    auto* whimTable = f.find<QTableWidget>("whimTable");
    for (int column = 0; column < whimHeaders.size(); ++column)
        QCOMPARE(whimTable->horizontalHeaderItem(column)->text(), whimHeaders[column]);
    f.window->close();
}

void TestAnalysisWindow::sentences_data()
{
    QTest::addColumn<bool>("repeated");
    QTest::addColumn<QString>("counts");
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("backtest");

    QTest::newRow("fair draws") << false
                                << QStringLiteral(
                                       "全 150 回の出現回数のばらつきが偶然より大きいとは"
                                       "言えません（ばらつきは偶然の ")
                                << QStringLiteral("が偶然より多いとは言えません（補正後 p = ")
                                << QStringLiteral("データ絞込モードの当たりが、でたらめに選んだ"
                                                  "数字と違うとは言えません（4等以上 ");
    QTest::newRow("one draw repeated")
        << true
        << QStringLiteral(
               "全 40 回の出現回数のばらつきは偶然にしては大きすぎます（ばらつきは偶然の ")
        << QStringLiteral("最も多い組み合わせ（1 と 2 ほか 9 組、40 回）は、偶然ではめったに出ない"
                          "回数です")
        << QStringLiteral("データ絞込モード（4等以上 ");
}

void TestAnalysisWindow::sentences()
{
    QFETCH(bool, repeated);
    QFETCH(QString, counts);
    QFETCH(QString, pairs);
    QFETCH(QString, backtest);

    Fixture f(repeated ? repeatedHistory(40) : fairHistory(150, 5));
    QVERIFY(f.waitForWork());
    QVERIFY2(f.text("countSentence").startsWith(counts), qPrintable(f.text("countSentence")));
    // What a test that finds nothing could have found goes with it.
    QCOMPARE(f.text("countSentence").contains(QStringLiteral("80 % 以上の確率で見つかります")),
             !repeated);
    // The latest draws shown, the sentence describes them and makes no verdict, even on the most
    // uneven counts: they are looked at anew every week.
    f.find<QComboBox>("rangeBox")->setCurrentIndex(1);
    const QString recent =
        QStringLiteral("直近 %1 回の出現回数のばらつきは偶然の ").arg(repeated ? 40 : 100);
    const QString described = f.text("countSentence");
    QVERIFY2(described.startsWith(recent), qPrintable(described));
    QVERIFY2(described.contains(QStringLiteral("判定はしません")), qPrintable(described));
    QVERIFY2(!described.contains(QStringLiteral("大きすぎ")) &&
                 !described.contains(QStringLiteral("言えません")),
             qPrintable(described));
    QVERIFY(described.contains(QStringLiteral("31 個中")));
    QVERIFY2(f.text("pairSentence").contains(pairs), qPrintable(f.text("pairSentence")));
    QVERIFY2(f.text("backtestSentence").startsWith(backtest),
             qPrintable(f.text("backtestSentence")));
    if (repeated) {
        // The claim is made only together with the figures that back it.
        QVERIFY(f.text("backtestSentence").contains(QStringLiteral("多く当たっています")));
        QVERIFY(!f.text("backtestSentence").contains(QStringLiteral("気まぐれモード（")));
        QVERIFY(!f.text("backtestSentence").contains(QStringLiteral("少なめ")));
        // Leads 1 to 5 each make 1, 2, 3, 4, 5 in all 39 scored draws.
        QCOMPARE(f.cell("narrowingTable", 0, 1), QStringLiteral("195"));
    }
}

// On the shipped draws the window reads as one family of tests: the counts' spread that one test
// alone would call too large is no finding among eight, the marks are neutral and say what they
// are, the pairs' ties are ties, and whim's wins from one seed's luck are read as chance.
void TestAnalysisWindow::shippedHistoryReadsAsOneFamily()
{
    history::DrawHistory shipped;
    const QString file = qEnvironmentVariable("YOMIKAZU_SOURCE_DIR") + QStringLiteral("/data/") +
                         QString::fromUtf8(history::HistoryFileName);
    const auto error = formats::loadDrawHistory(file.toStdString(), shipped);
    QVERIFY2(!error, error ? error->message.c_str() : "");
    QVERIFY(shipped.drawCount() >= 1400);
    Fixture f(shipped);
    QVERIFY(f.waitForWork());
    const QString sentence = f.text("backtestSentence");
    QVERIFY2(sentence.contains(QStringLiteral("気まぐれモードは数字をでたらめに選ぶ方法そのもの")),
             qPrintable(sentence));
    QVERIFY2(!sentence.contains(QStringLiteral("気まぐれモード（")), qPrintable(sentence));
    QVERIFY2(!sentence.contains(QStringLiteral("少なめ")), qPrintable(sentence));
    QVERIFY2(sentence.contains(QStringLiteral("1 通りの例")), qPrintable(sentence));

    const QString family = f.text("familyLine");
    QVERIFY2(family.startsWith(QStringLiteral("この画面では 8 個の検定をしています。")),
             qPrintable(family));
    QVERIFY2(!family.contains(QStringLiteral("まだ結果")), qPrintable(family));
    const QString counts = f.text("countSentence");
    QVERIFY2(counts.contains(QStringLiteral("偶然より大きいとは言えません（ばらつきは偶然の 1.2")),
             qPrintable(counts));

    // A count outside its band says what that means, and the waits carry their caveat.
    const stats::Draws draws = stats::engine::drawsFrom(shipped);
    const stats::NumberFigures numbers = stats::numberFigures(draws);
    int outside = 0;
    for (int row = 0; row < 31; ++row) {
        if (numbers.band.holds(numbers.numbers[static_cast<std::size_t>(row)].count))
            continue;
        ++outside;
        const QString tip = f.find<QTableWidget>("countTable")->item(row, 1)->toolTip();
        QVERIFY2(tip.startsWith(QStringLiteral("1 つの数字の偶然の範囲")) &&
                     tip.contains(QStringLiteral("出やすい、出にくいという意味ではありません")),
                 qPrintable(tip));
    }
    QVERIFY(outside > 0);
    QVERIFY(f.text("waitsNote").contains(QStringLiteral("5/31")));
    QCOMPARE(f.find<QTableWidget>("countTable")->horizontalHeaderItem(4)->toolTip(),
             f.text("waitsNote"));

    // Every pair tied with the tenth is listed, and equal counts share their place.
    const stats::PairFigures pairs = stats::pairFigures(draws);
    const int tenth = pairs.ranked[9].count;
    const auto listed =
        std::count_if(pairs.ranked.begin(), pairs.ranked.end(),
                      [tenth](const stats::Pair& pair) { return pair.count >= tenth; });
    QCOMPARE(f.find<QTableWidget>("topPairsTable")->rowCount(), static_cast<int>(listed));
    for (int row = 1; row < listed; ++row) {
        if (pairs.ranked[static_cast<std::size_t>(row)].count ==
            pairs.ranked[static_cast<std::size_t>(row - 1)].count)
            QCOMPARE(f.cell("topPairsTable", row, 0), f.cell("topPairsTable", row - 1, 0));
    }
    QVERIFY(f.cell("topPairsTable", 0, 0).endsWith(QStringLiteral("（同順）")));

    // Whim's line is said to be an example.
    QCOMPARE(f.find<ui::ChartView>("cumulativeChart")->table().headers.at(2),
             QStringLiteral("気まぐれモード（1 通りの例）"));
}

void TestAnalysisWindow::pValuesKeepTwoDigits_data()
{
    QTest::addColumn<double>("p");
    QTest::addColumn<QString>("shown");
    QTest::newRow("small, not cut to 0.002") << 0.0028 << QStringLiteral("0.0028");
    QTest::newRow("rounded up") << 0.00149 << QStringLiteral("0.0015");
    QTest::newRow("rounding adds a digit") << 0.0995 << QStringLiteral("0.10");
    QTest::newRow("borderline") << 0.042 << QStringLiteral("0.042");
    QTest::newRow("large") << 0.7349 << QStringLiteral("0.73");
    QTest::newRow("almost one") << 0.9999 << QStringLiteral("1.0");
    QTest::newRow("below the floor") << 0.0004 << QStringLiteral("< 0.001");
    // Never rounded across the level a verdict is read at.
    QTest::newRow("just under the level") << 0.0496 << QStringLiteral("0.0496");
    QTest::newRow("closer under the level") << 0.04996 << QStringLiteral("0.04996");
    QTest::newRow("at the level") << 0.05 << QStringLiteral("0.050");
    QTest::newRow("just over the level, rounded down to it") << 0.0504 << QStringLiteral("0.050");
}

void TestAnalysisWindow::pValuesKeepTwoDigits()
{
    QFETCH(double, p);
    QFETCH(QString, shown);
    QCOMPARE(ui::pNumber(p), shown);
}

void TestAnalysisWindow::setHistoryRecomputes()
{
    Fixture f(fairHistory(60, 3));
    QVERIFY(f.waitForWork());
    const QString before = f.text("backtestSentence");

    f.window->setHistory(repeatedHistory(30));
    QVERIFY(f.window->isWorking());
    QCOMPARE(f.cell("countTable", 0, 1).section(u' ', 0, 0), QStringLiteral("30"));
    QCOMPARE(f.cell("countTable", 6, 1).section(u' ', 0, 0), QStringLiteral("0"));
    QCOMPARE(f.cell("countTable", 6, 4), QStringLiteral("出ていない"));
    QCOMPARE(f.cell("countTable", 4, 4), QStringLiteral("最新回に出た"));
    QCOMPARE(f.find<QComboBox>("rangeBox")->itemText(0), QStringLiteral("全 30 回"));
    QVERIFY(f.waitForWork());
    QVERIFY(f.text("backtestSentence") != before);
    QCOMPARE(f.cell("narrowingTable", 0, 1), QStringLiteral("145"));
}

void TestAnalysisWindow::cancelAndRestart()
{
    Fixture f(fairHistory(300, 4));
    f.window->show();
    QVERIFY(f.window->isWorking());
    QSignalSpy done(f.window.get(), &AnalysisWindow::workDone);
    QTest::mouseClick(f.find<QPushButton>("cancelButton"), Qt::LeftButton);
    QVERIFY(!f.window->isWorking());
    QCOMPARE(done.count(), 1);
    QCOMPARE(f.text("statusLabel"), QStringLiteral("計算を中止しました。"));
    QCOMPARE(testsupport::announced(*f.window), QStringLiteral("計算を中止しました。"));
    QVERIFY(f.text("backtestSentence").startsWith(QStringLiteral("計算を中止しました")));
    QVERIFY(f.text("pairSentence").contains(QStringLiteral("中止")));
    QCOMPARE(f.cell("narrowingTable", 0, 1), QStringLiteral("—"));
    // No late result may overwrite what the cancel left.
    QTest::qWait(200);
    QCOMPARE(f.cell("narrowingTable", 0, 1), QStringLiteral("—"));

    auto* restart = f.find<QPushButton>("restartButton");
    QVERIFY(restart->isVisible());
    QTest::mouseClick(restart, Qt::LeftButton);
    QVERIFY(f.window->isWorking());
    QVERIFY(f.waitForWork());
    QVERIFY(f.cell("narrowingTable", 0, 1) != QStringLiteral("—"));
    QVERIFY(!restart->isVisible());
    f.window->close();
}

void TestAnalysisWindow::closingMidWorkIsSafe()
{
    // Long enough that its jobs are still running however busy the machine is.
    Fixture f(fairHistory(1400, 6));
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QVERIFY(f.window->isWorking());
    QVERIFY(f.window->close());
    QVERIFY(!f.window->isWorking());
    QTest::qWait(100); // late signals from the stopped jobs land on a window that ignores them
    f.window.reset();
}

void TestAnalysisWindow::destroyingMidWorkIsSafe()
{
    testsupport::FakePrinter printer;
    auto* window = new AnalysisWindow(fairHistory(300, 7), printer);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QPointer<AnalysisWindow> guard(window);
    window->setHistory(fairHistory(250, 8)); // stops one set of jobs and starts another
    window->close();
    QTRY_VERIFY(guard.isNull());
}

void TestAnalysisWindow::emptyAndOneDrawHistories()
{
    {
        Fixture f{history::DrawHistory{}};
        QVERIFY(!f.window->isWorking());
        QCOMPARE(f.text("countSentence"), QStringLiteral("抽選データがありません。"));
        QCOMPARE(f.text("pairSentence"), QStringLiteral("抽選データがありません。"));
        QCOMPARE(f.find<QTableWidget>("topPairsTable")->rowCount(), 0);
        QVERIFY(f.text("backtestSentence").contains(QStringLiteral("2 回分以上")));
        QVERIFY(f.text("gapPanelSentence").contains(QStringLiteral("抽選データが足りない")));
        QVERIFY(f.text("familyLine").contains(QStringLiteral("検定はしていません")));
    }
    {
        Fixture f(fairHistory(1, 9));
        QVERIFY(f.waitForWork());
        QVERIFY(f.text("backtestSentence").contains(QStringLiteral("2 回分以上")));
        QVERIFY(f.text("pairSentence").contains(QStringLiteral("とは言えません")));
    }
}

void TestAnalysisWindow::chartsRenderSharpAtTwiceTheSize()
{
    Fixture f(fairHistory(200, 10));
    QVERIFY(f.waitForWork());
    f.window->resize(900, 640);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    auto* tabs = f.find<QTabWidget>("tabs");
    const char* charts[] = {"countChart", "heatMap", "cumulativeChart", "gapChart"};
    for (int tab = 0; tab < 4; ++tab) {
        tabs->setCurrentIndex(tab);
        auto* chart = f.find<ui::ChartView>(charts[tab]);
        QTRY_VERIFY(chart->isVisible() && chart->width() > 100);
        const QImage image = chart->renderImage(2.0);
        QCOMPARE(image.size(), chart->size() * 2);
        QCOMPARE(image.devicePixelRatio(), 2.0);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 8, charts[tab]);
    }
    f.window->close();
}

// Each chart is named, says what it shows, and opens its figures as a table: the counts by number,
// all 465 pairs, and the cumulative wins every 50 draws and at the last, at the right draws.
void TestAnalysisWindow::chartsReadAsTables()
{
    const history::DrawHistory history = fairHistory(120, 3);
    const stats::Draws draws = stats::engine::drawsFrom(history);
    Fixture f(history);
    f.window->show();
    QVERIFY(f.waitForWork());
    const auto result = stats::backtest(draws);
    QVERIFY(result);
    const stats::PairFigures pairs = stats::pairFigures(draws);
    const stats::NumberFigures numbers = stats::numberFigures(draws);
    const auto& narrowing = result->narrowing.cumulativeWins;
    const auto& whim = result->whim.cumulativeWins;
    QCOMPARE(narrowing.size(), std::size_t(119));

    struct Expected
    {
        const char* chart;
        int rows;
        // Cells by row, after the table's first sort by its first column.
        QList<std::pair<int, QStringList>> cells;
    };
    const auto pairCount = [&](int a, int b) {
        return QString::number(pairs.counts[std::size_t(a)][std::size_t(b)]);
    };
    const QList<Expected> tabs = {
        {"countChart",
         31,
         {{0, {"1", QString::number(numbers.numbers[0].count)}},
          {30, {"31", QString::number(numbers.numbers[30].count)}}}},
        {"heatMap",
         stats::PairCount,
         {{0, {"1 と 2", pairCount(1, 2)}},
          {29, {"1 と 31", pairCount(1, 31)}},
          {30, {"2 と 3", pairCount(2, 3)}},
          {464, {"30 と 31", pairCount(30, 31)}}}},
        {"cumulativeChart",
         3,
         {{0, {"第50回", QString::number(narrowing[48]), QString::number(whim[48])}},
          {1, {"第100回", QString::number(narrowing[98]), QString::number(whim[98])}},
          {2, {"第120回", QString::number(narrowing.back()), QString::number(whim.back())}}}},
    };
    auto* tabWidget = f.find<QTabWidget>("tabs");
    for (int tab = 0; tab < tabs.size(); ++tab) {
        const Expected& expected = tabs[tab];
        tabWidget->setCurrentIndex(tab);
        const auto* chart = f.find<ui::ChartView>(expected.chart);
        QVERIFY2(!chart->accessibleName().isEmpty(), expected.chart);
        QVERIFY2(!chart->accessibleDescription().isEmpty(), expected.chart);

        QPushButton* button = nullptr;
        for (QPushButton* candidate :
             tabWidget->currentWidget()->findChildren<QPushButton*>(QStringLiteral("tableButton")))
            button = candidate;
        QVERIFY2(button, expected.chart);
        button->click();
        auto* dialog = f.window->findChild<QDialog*>(QStringLiteral("chartTableDialog"));
        QVERIFY2(dialog && dialog->isVisible(), expected.chart);
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("chartTable"));
        QVERIFY(table);
        QCOMPARE(table->accessibleName(), dialog->windowTitle());
        QCOMPARE(table->rowCount(), expected.rows);
        for (const auto& [row, texts] : expected.cells) {
            for (int column = 0; column < texts.size(); ++column)
                QCOMPARE(table->item(row, column)->text(), texts[column]);
        }
        dialog->close();
        QTRY_VERIFY(!f.window->findChild<QDialog*>(QStringLiteral("chartTableDialog")));
    }
    f.window->close();
}

void TestAnalysisWindow::savesAChartAsPng()
{
    Fixture f(fairHistory(100, 12));
    QVERIFY(f.waitForWork());
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.find<QTabWidget>("tabs")->setCurrentIndex(1);
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("heat")); // no suffix: one is added
    testsupport::onNextModal([&chosen](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            qFatal("the save button opened no file dialog");
        dialog->selectFile(chosen);
        static_cast<QDialog*>(dialog)->accept(); // public there, protected in QFileDialog
    });
    QPushButton* save = nullptr;
    for (auto* button : f.window->findChildren<QPushButton*>(QStringLiteral("saveImageButton")))
        if (button->isVisible())
            save = button;
    QVERIFY(save);
    QTest::mouseClick(save, Qt::LeftButton);
    const QImage saved(chosen + QStringLiteral(".png"));
    QVERIFY(!saved.isNull());
    QCOMPARE(saved.size(), f.find<ui::ChartView>("heatMap")->size() * 2);
    f.window->close();
}

// Each panel's chart reads as a table of its bins beside the exact expectation that the library
// works out for the same draws; a short history is not tested, and the sentence says so.
void TestAnalysisWindow::beliefPanelsShowTheirFigures()
{
    const history::DrawHistory history = fairHistory(120, 4);
    const stats::BeliefFigures figures = stats::beliefFigures(stats::engine::drawsFrom(history));
    Fixture f(history);
    f.window->show();
    QVERIFY(f.waitForWork());
    auto* tabs = f.find<QTabWidget>("tabs");
    tabs->setCurrentIndex(3);

    const QList<std::pair<const char*, const stats::Fit*>> charts = {
        {"gapChart", &figures.gaps.fit},
        {"repeatChart", &figures.repeats},
        {"sumChart", &figures.sums},
        {"oddChart", &figures.oddCounts},
        {"bonusChart", &figures.bonuses}};
    for (const auto& [name, fit] : charts) {
        const auto* chart = f.find<ui::ChartView>(name);
        QVERIFY2(!chart->accessibleName().isEmpty(), name);
        QVERIFY2(!chart->accessibleDescription().isEmpty(), name);
        f.find<QPushButton>((QString::fromLatin1(name) + QStringLiteral("TableButton")).toLatin1())
            ->click();
        auto* dialog = f.window->findChild<QDialog*>(QStringLiteral("chartTableDialog"));
        QVERIFY2(dialog && dialog->isVisible(), name);
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("chartTable"));
        QCOMPARE(table->rowCount(), static_cast<int>(fit->bins.size()));
        for (int row : {0, table->rowCount() - 1}) {
            const stats::FitBin& bin = fit->bins[static_cast<std::size_t>(row)];
            QCOMPARE(table->item(row, 1)->text(), QString::number(bin.observed));
            QCOMPARE(table->item(row, 2)->text(), ui::decimal(bin.expected));
        }
        dialog->close();
        QTRY_VERIFY(!f.window->findChild<QDialog*>(QStringLiteral("chartTableDialog")));
    }
    QVERIFY(figures.gaps.fit.test.tested);
    // The p-value quoted is adjusted over the window's whole family, as the library works it out
    // for the same draws.
    const stats::TestFamily tests = stats::analysisFamily(stats::engine::drawsFrom(history));
    QVERIFY2(f.text("gapPanelSentence").contains(ui::pText(*tests.adjusted(stats::family::Gaps))),
             qPrintable(f.text("gapPanelSentence")));
    QVERIFY2(f.text("familyLine").contains(QStringLiteral("%1 個の検定").arg(tests.size())),
             qPrintable(f.text("familyLine")));
    QVERIFY(!figures.bonuses.test.tested); // 3.9 expected a number
    QVERIFY2(f.text("bonusPanelSentence").contains(QStringLiteral("検定していません")),
             qPrintable(f.text("bonusPanelSentence")));
    f.window->close();
}

void TestAnalysisWindow::beliefSentencesReadTheirTests()
{
    // The same draw every time: every wait is one draw, all five come again, the sum is always 15.
    Fixture f(repeatedHistory(300));
    QVERIFY(f.waitForWork());
    for (const char* panel : {"gapPanelSentence", "repeatPanelSentence", "drawPanelSentence"})
        QVERIFY2(f.text(panel).contains(QStringLiteral("偶然にしては大きくずれています")),
                 qPrintable(f.text(panel)));
    // A fired test says which way the draws differ: every wait is one draw.
    QVERIFY2(f.text("gapPanelSentence")
                     .contains(QStringLiteral("いちばん大きなずれは「1」で、公平な抽せんなら")) &&
                 f.text("gapPanelSentence").contains(QStringLiteral("多くなっています")),
             qPrintable(f.text("gapPanelSentence")));
    // A fair history reads as fair, and no sentence proposes a number.
    Fixture fair(fairHistory(600, 5));
    QVERIFY(fair.waitForWork());
    for (const char* panel :
         {"gapPanelSentence", "repeatPanelSentence", "drawPanelSentence", "bonusPanelSentence"}) {
        const QString text = fair.text(panel);
        // Finding nothing is not proof: the draws show no sign of the belief.
        QVERIFY2(text.contains(QStringLiteral("ずれは見られません")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("おすすめ")) && !text.contains(QStringLiteral("狙")),
                 qPrintable(text));
    }
}

void TestAnalysisWindow::printsATab_data()
{
    using services::PrintResult;
    QTest::addColumn<int>("tab");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<PrintResult>("result");
    QTest::addColumn<int>("printed");
    QTest::addColumn<QString>("warning"); // empty: no box after the question

    QTest::newRow("answered No") << 0 << QMessageBox::No << PrintResult::Printed << 0 << QString();
    QTest::newRow("counts printed")
        << 0 << QMessageBox::Yes << PrintResult::Printed << 1 << QString();
    QTest::newRow("beliefs printed")
        << 3 << QMessageBox::Yes << PrintResult::Printed << 1 << QString();
    QTest::newRow("no printer") << 1 << QMessageBox::Yes << PrintResult::NoPrinter << 1
                                << QStringLiteral("プリンタが見つかりません。");
    QTest::newRow("print failed") << 2 << QMessageBox::Yes << PrintResult::Failed << 1
                                  << QStringLiteral("印刷できませんでした。");
}

// Every tab prints through the program's one printing seam, with the same question and the same
// warnings as the results window: no printer dialog of its own.
void TestAnalysisWindow::printsATab()
{
    QFETCH(int, tab);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(services::PrintResult, result);
    QFETCH(int, printed);
    QFETCH(QString, warning);

    Fixture f(fairHistory(50, 13));
    QVERIFY(f.waitForWork());
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.printer.result = result;
    auto* tabs = f.find<QTabWidget>("tabs");
    tabs->setCurrentIndex(tab);
    ui::MessageBoxes::queueAnswer(answer);
    ui::MessageBoxes::queueAnswer(QMessageBox::Ok);
    QPushButton* print = nullptr;
    for (auto* button :
         tabs->currentWidget()->findChildren<QPushButton*>(QStringLiteral("printButton")))
        print = button;
    QVERIFY(print);
    QTest::mouseClick(print, Qt::LeftButton);

    const QList<ui::MessageRequest> shown = ui::MessageBoxes::takeShown();
    ui::MessageBoxes::reset();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.at(0).text, QStringLiteral("このタブの内容を印刷しますか？"));
    QCOMPARE(shown.at(0).buttons, ui::MessageButtons::YesNo);
    QCOMPARE(f.printer.printed.size(), printed);
    if (printed > 0) {
        // The whole page, not only the part in view, at the page's own size.
        auto* scroll = tabs->currentWidget()->findChild<QScrollArea*>(QStringLiteral("pageScroll"));
        QCOMPARE(f.printer.printed.at(0).size(),
                 scroll->widget()->size() * scroll->widget()->devicePixelRatio());
    }
    if (warning.isEmpty()) {
        QCOMPARE(shown.size(), 1);
    } else {
        QCOMPARE(shown.size(), 2);
        // What to do instead may follow the reason.
        QVERIFY2(shown.at(1).text.startsWith(warning), qPrintable(shown.at(1).text));
        QCOMPARE(shown.at(1).icon, ui::MessageIcon::Warning);
    }
    QVERIFY(f.window->isVisible());
    f.window->close();
}

void TestAnalysisWindow::popularityTab()
{
    const history::DrawHistory history = fairHistory(300, 21);
    Fixture f(history);
    auto* page = f.find<ui::PopularityPage>("popularityPage");

    // Without payouts there is nothing to measure, and the tab says why.
    f.window->setPaidDraws(paidDraws(history, false));
    QVERIFY(!page->isWorking());
    QVERIFY(f.text("popularitySentence").contains(QStringLiteral("分からないため")));
    QCOMPARE(f.find<QTableWidget>("popularityNumberTable")->rowCount(), 0);

    QSignalSpy found(page, &ui::PopularityPage::figuresFound);
    f.window->setPaidDraws(paidDraws(history, true));
    QVERIFY(page->isWorking());
    QVERIFY(found.wait(WorkTimeoutMs));
    QVERIFY(!page->isWorking());

    QVERIFY2(f.text("popularitySentence").contains(QStringLiteral("推定に使っていない回")),
             qPrintable(f.text("popularitySentence")));
    QCOMPARE(f.find<QTableWidget>("popularityNumberTable")->rowCount(), 31);
    QCOMPARE(f.find<QTableWidget>("popularityPatternTable")->rowCount(), stats::PatternCount);
    QCOMPARE(f.cell("popularityReturnTable", 0, 0), QStringLiteral("人気が下位5分の1の組"));
    QVERIFY(f.cell("popularityReturnTable", 0, 1).endsWith(QStringLiteral(" %")));
    // The chance stays the same for every set, and the page says so; nothing calls a set likelier
    // to win.
    QVERIFY(f.text("popularityPlainWords").contains(QStringLiteral("169,911分の1")));
    for (const QLabel* label : page->findChildren<QLabel*>())
        QVERIFY2(!label->text().contains(QStringLiteral("当たりやすい")),
                 qPrintable(label->text()));

    // 中止 mid-work leaves no figures and says so.
    f.window->setPaidDraws(paidDraws(history, true));
    page->cancel();
    QVERIFY(QTest::qWaitFor([page] { return !page->isWorking(); }, WorkTimeoutMs));
    QVERIFY(f.text("popularitySentence").contains(QStringLiteral("中止")));
    QVERIFY(f.waitForWork());
}

QTEST_MAIN(TestAnalysisWindow)
#include "tst_analysis_window.moc"
