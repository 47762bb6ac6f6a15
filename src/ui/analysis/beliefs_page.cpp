/*
 * Builds the 思い込みの検証 page from five expectation charts in four panels, where the sum and odd-count
 * charts share one. Each panel has a sentence that reads its test, a fixed text of what fair draws
 * give, and one button per chart that emits tableRequested. Figures and the window's TestFamily
 * arrive apart and both are kept: setFigures draws the charts, setTests only rewrites the
 * sentences, and showSentences does nothing until figures exist. Each sentence comes from
 * reading(), which looks up the adjusted p and the verdict by the panel's family key.
 */
#include "ui/analysis/beliefs_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <numeric>

#include "stats/verdicts.h"
#include "ui/analysis/analysis_charts.h"
#include "ui/analysis/page_parts.h"

namespace ui {

namespace {

// A share as a percentage to one place: 0.1234 gives "12.3 %".
QString percent(double share)
{
    return QString::number(share * 100.0, 'f', 1) + QStringLiteral(" %");
}

// The bracketed test note added to each tested reading; a family with no value for the key shows
// "p = —".
QString testText(const stats::FitTest& test, const std::optional<double>& adjusted)
{
    return QStringLiteral("（カイ二乗検定、補正後 %1、ずれの大きさは偶然の平均の %2 倍）")
        .arg(adjusted ? pText(*adjusted) : QStringLiteral("p = —"),
             QString::number(test.spreadRatio(), 'f', 2));
}

// The bin a fired test differs most in, and which way: the test alone says only that the
// histogram differs, not how.
QString direction(const stats::Fit& fit, const QStringList& labels)
{
    // With no farthest bin, or with one past the end of the labels, the direction is left out and
    // the reading ends at its test note.
    const std::optional<std::size_t> farthest = fit.farthestBin();
    if (!farthest || *farthest >= static_cast<std::size_t>(labels.size()))
        return {};
    const stats::FitBin& bin = fit.bins[*farthest];
    return QStringLiteral("いちばん大きなずれは「%1」で、公平な抽せんなら %2 回のところ %3 回と%4"
                          "なっています。")
        .arg(labels[static_cast<qsizetype>(*farthest)], decimal(bin.expected))
        .arg(bin.observed)
        .arg(bin.observed > bin.expected ? QStringLiteral("多く") : QStringLiteral("少なく"));
}

// How one figure's test reads, as the subject's predicate, read among all the window's tests.
// Nothing here suggests choosing or avoiding numbers: even a clear difference says nothing about
// which numbers come next. A test that finds nothing does not say the belief is false, only that
// the draws show no sign of it.
QString reading(const QString& subject, const stats::Fit& fit, const QStringList& labels,
                const stats::TestFamily& tests, const char* key)
{
    // The checks run in order: no observed counts at all, then a test that was not run, then the
    // family's verdict. Only a verdict beyond chance adds the direction, so an untested fit never
    // gets one.
    if (fit.observedTotal() == 0)
        return subject + QStringLiteral("は、抽選データが足りないため数えられません。");
    if (!fit.test.tested)
        return subject + QStringLiteral("は、抽選回が少ないため検定していません。");
    const QString test = testText(fit.test, tests.adjusted(key));
    if (tests.beyondChance(key))
        return subject +
               QStringLiteral("は、公平な抽せんの予想から偶然にしては大きくずれています") + test +
               QStringLiteral("。") + direction(fit, labels);
    return subject + QStringLiteral("に、公平な抽せんの予想からのずれは見られません") + test +
           QStringLiteral("。");
}

QStringList binLabels(const stats::Fit& fit, const QString& unit)
{
    QStringList labels;
    for (const stats::FitBin& bin : fit.bins) {
        // Three label shapes: an open top bin gives "3 個以上", a one-value bin gives "2 個", and a
        // wider bin gives "70〜79" with no unit. plainLabels passes an empty unit, so its one-value
        // bins are bare numbers.
        if (bin.high == stats::FitBin::OpenEnd)
            labels << QStringLiteral("%1%2以上").arg(bin.low).arg(unit);
        else if (bin.high == bin.low)
            labels << QStringLiteral("%1%2").arg(bin.low).arg(unit);
        else
            labels << QStringLiteral("%1〜%2").arg(bin.low).arg(bin.high);
    }
    return labels;
}

QStringList plainLabels(const stats::Fit& fit)
{
    return binLabels(fit, QString());
}

QStringList countLabels(const stats::Fit& fit)
{
    return binLabels(fit, QStringLiteral(" 個"));
}

QString gapSentence(const stats::GapFigures& gaps, const stats::TestFamily& tests)
{
    QString text = reading(QStringLiteral("数字が出てから次に出るまでの間隔"), gaps.fit,
                           plainLabels(gaps.fit), tests, stats::family::Gaps);
    // The caveat is added only when the test ran and did not fire. With no data or no test the
    // reading already says why, and a fired test carries its direction instead.
    if (gaps.fit.test.tested && !tests.beyondChance(stats::family::Gaps))
        text += QStringLiteral("しばらく出ていない数字ほど次に出やすい、とは言えません。");
    return text;
}

QString repeatSentence(const stats::Fit& repeats, const stats::TestFamily& tests)
{
    QString text = reading(QStringLiteral("前回の数字が次の回にも出る数"), repeats,
                           countLabels(repeats), tests, stats::family::Repeats);
    if (repeats.test.tested && !tests.beyondChance(stats::family::Repeats))
        text += QStringLiteral("前回出た数字が続けて出やすい、とは言えません。");
    return text;
}

QString drawSentence(const stats::BeliefFigures& figures, const stats::TestFamily& tests)
{
    // Two readings joined in one label, each ending in its own full stop; sums and odd counts keep
    // separate family keys, so either can fire alone.
    return reading(QStringLiteral("5 個の合計"), figures.sums, plainLabels(figures.sums), tests,
                   stats::family::Sums) +
           reading(QStringLiteral("奇数の数"), figures.oddCounts, countLabels(figures.oddCounts),
                   tests, stats::family::OddCounts);
}

QString bonusSentence(const stats::Fit& bonuses, const stats::TestFamily& tests)
{
    QString text = reading(QStringLiteral("ボーナス数字の回数"), bonuses, plainLabels(bonuses),
                           tests, stats::family::Bonuses);
    if (bonuses.test.tested && !tests.beyondChance(stats::family::Bonuses))
        text += QStringLiteral("公平な抽選でも、この程度のばらつきはよくあります。");
    return text;
}

QString gapExpectation()
{
    return QStringLiteral("公平な抽選では、どの数字も毎回 5/31（約 16 %）の確率で出ます。何回"
                          "出ていなくても次に出る確率は変わらず、間隔は平均 6.2 回です。");
}

QString repeatExpectation()
{
    // Index k holds the chance that k of the last five come again. Indexes 0 to 2 are shown alone
    // and everything from 3 on is summed, so the vector needs at least three entries.
    const auto chances = stats::repeatChances();
    const double threeOrMore = std::accumulate(chances.begin() + 3, chances.end(), 0.0);
    return QStringLiteral("前回の 5 個のうち次の回にも出る数は、公平な抽選では 0 個 %1、1 個 %2、"
                          "2 個 %3、3 個以上 %4、平均 25/31 = 0.81 個です。")
        .arg(percent(chances[0]), percent(chances[1]), percent(chances[2]), percent(threeOrMore));
}

QString drawExpectation()
{
    return QStringLiteral("全 169,911 通りの組から数えると、5 個の合計は平均 80、奇数（1〜31 に"
                          "16 個）の数は平均 2.58 個です。どの組も当たる確率は同じで、合計や"
                          "奇数・偶数の釣り合いで選んでも当たりやすくはなりません。");
}

QString bonusExpectation()
{
    return QStringLiteral("ボーナス数字は本数字を除いた 26 個から選ばれ、どの数字も全体では"
                          "1/31 の確率でボーナス数字になります。");
}

} // namespace

BeliefsPage::BeliefsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("beliefPage"));
    auto* note = new QLabel(QStringLiteral("よく言われることを、公平な抽選で起こることと比べます。"
                                           "p値は偶然でもこの程度の差が出る確率で、この画面の"
                                           "すべての検定をまとめて読むため Holm 法で補正して"
                                           "います。"),
                            this);
    note->setObjectName(QStringLiteral("beliefNote"));
    note->setWordWrap(true);

    gapChart_ = makeChart(QStringLiteral("gapChart"));
    repeatChart_ = makeChart(QStringLiteral("repeatChart"));
    sumChart_ = makeChart(QStringLiteral("sumChart"));
    oddChart_ = makeChart(QStringLiteral("oddChart"));
    bonusChart_ = makeChart(QStringLiteral("bonusChart"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(note);
    layout->addWidget(buildPanel(
        QStringLiteral("gapPanel"), QStringLiteral("間隔: しばらく出ていない数字は出やすい？"),
        gapSentence_, gapExpectation(), {{gapChart_, QStringLiteral("間隔")}}));
    layout->addWidget(buildPanel(QStringLiteral("repeatPanel"),
                                 QStringLiteral("前回からの繰り返し: 前回の数字は続けて出る？"),
                                 repeatSentence_, repeatExpectation(),
                                 {{repeatChart_, QStringLiteral("繰り返し")}}));
    layout->addWidget(buildPanel(
        QStringLiteral("drawPanel"), QStringLiteral("合計・奇数偶数: 釣り合いのよい組が出やすい？"),
        drawSentence_, drawExpectation(),
        {{sumChart_, QStringLiteral("合計")}, {oddChart_, QStringLiteral("奇数の数")}}));
    layout->addWidget(buildPanel(
        QStringLiteral("bonusPanel"), QStringLiteral("ボーナス数字: 出やすい数字がある？"),
        bonusSentence_, bonusExpectation(), {{bonusChart_, QStringLiteral("ボーナス数字")}}));
    // Must come after the buildPanel calls, which set the sentence members through their reference
    // parameter and leave them null until then. It starts every sentence and chart on "計算しています…".
    showNoFigures(false);
}

ExpectationChart* BeliefsPage::makeChart(const QString& name)
{
    auto* chart = new ExpectationChart(this);
    chart->setObjectName(name);
    return chart;
}

QWidget* BeliefsPage::buildPanel(const QString& name, const QString& title, QLabel*& sentence,
                                 const QString& expectation, const std::vector<NamedChart>& charts)
{
    auto* panel = new QGroupBox(title, this);
    panel->setObjectName(name);
    // Sets the caller's member through the reference and names the label after its panel, such as
    // gapPanelSentence.
    sentence = makeSentence(panel, name + QStringLiteral("Sentence"));
    auto* expected = new QLabel(expectation, panel);
    expected->setObjectName(name + QStringLiteral("Expectation"));
    expected->setWordWrap(true);
    expected->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(sentence);
    layout->addWidget(expected);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const auto& [chart, shortName] : charts) {
        layout->addWidget(chart, 1);
        auto* table = new QPushButton(shortName + QStringLiteral("を表で表示…"), panel);
        table->setObjectName(chart->objectName() + QStringLiteral("TableButton"));
        table->setToolTip(QStringLiteral("グラフの数値を表で表示します"));
        buttons->addWidget(table);
        // The init-capture copies the chart pointer, since a structured binding cannot be captured
        // by name before C++20; the button shows the chart as it stands when clicked.
        connect(table, &QPushButton::clicked, this,
                [this, chart = chart] { emit tableRequested(*chart); });
    }
    layout->addLayout(buttons);
    return panel;
}

std::vector<ChartView*> BeliefsPage::charts() const
{
    // The order is that of the panels, with the sum chart before the odd-count chart.
    return {gapChart_, repeatChart_, sumChart_, oddChart_, bonusChart_};
}

void BeliefsPage::showNoFigures(bool cancelled)
{
    // Dropping the figures makes a later setTests keep the placeholder text, because showSentences
    // then returns at once.
    figures_.reset();
    const QString text =
        cancelled ? QStringLiteral("計算を中止しました。") : QStringLiteral("計算しています…");
    for (QLabel* sentence : {gapSentence_, repeatSentence_, drawSentence_, bonusSentence_})
        sentence->setText(text);
    for (ExpectationChart* chart : {gapChart_, repeatChart_, sumChart_, oddChart_, bonusChart_})
        chart->clear(text);
}

void BeliefsPage::setTests(const stats::TestFamily& tests)
{
    tests_ = tests;
    showSentences();
}

void BeliefsPage::showSentences()
{
    if (!figures_)
        return;
    gapSentence_->setText(gapSentence(figures_->gaps, tests_));
    repeatSentence_->setText(repeatSentence(figures_->repeats, tests_));
    drawSentence_->setText(drawSentence(*figures_, tests_));
    bonusSentence_->setText(bonusSentence(figures_->bonuses, tests_));
}

void BeliefsPage::setFigures(const stats::BeliefFigures& figures)
{
    figures_ = figures;
    const stats::GapFigures& gaps = figures.gaps;
    gapChart_->setFit(gaps.fit, plainLabels(gaps.fit), QStringLiteral("出現の間隔"),
                      QStringLiteral("間隔（抽選回）"));
    // Each gap length gets a cell with the share that came back after it beside the fair share:
    // 0.2 and 0.15 read "20.0 %（予想 15.0 %）". The cell sorts by the observed share, and
    // expectedComeBackShare must be at least as long as comeBackShare.
    std::vector<ChartCell> shares;
    for (std::size_t i = 0; i < gaps.comeBackShare.size(); ++i)
        shares.push_back(
            {QStringLiteral("%1（予想 %2）")
                 .arg(percent(gaps.comeBackShare[i]), percent(gaps.expectedComeBackShare[i])),
             gaps.comeBackShare[i]});
    gapChart_->setExtraColumn(QStringLiteral("その間隔で次に出た割合"), shares);
    repeatChart_->setFit(figures.repeats, countLabels(figures.repeats),
                         QStringLiteral("前回と同じ数字の数"),
                         QStringLiteral("前回と同じ数字の数"));
    sumChart_->setFit(figures.sums, plainLabels(figures.sums), QStringLiteral("5 個の合計"),
                      QStringLiteral("合計"));
    oddChart_->setFit(figures.oddCounts, countLabels(figures.oddCounts), QStringLiteral("奇数の数"),
                      QStringLiteral("奇数の数"));
    bonusChart_->setFit(figures.bonuses, plainLabels(figures.bonuses),
                        QStringLiteral("ボーナス数字の回数"), QStringLiteral("番号"));
    // The sentences are written last, after every chart has its figures, using whatever tests_
    // holds now; a later setTests rewrites them.
    showSentences();
}

} // namespace ui
