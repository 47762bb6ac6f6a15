#include "ui/draws/import_draws.h"

#include <QFileDialog>
#include <QStandardPaths>

#include "formats/result_import.h"
#include "history/draw_merge.h"
#include "ui/widgets/message_box.h"

namespace ui {

namespace {

const QString Title = QStringLiteral("抽せん結果の取り込み");

void warn(QWidget* parent, const QString& text)
{
    showMessage(parent, text, MessageButtons::Ok, MessageIcon::Warning, Title);
}

// 第1401回～第1417回の17件, or 第1401回の1件.
QString rangeText(const std::vector<history::DrawResult>& added)
{
    const int first = added.front().number;
    const int last = added.back().number;
    const QString span = first == last ? QStringLiteral("第%1回").arg(first)
                                       : QStringLiteral("第%1回～第%2回").arg(first).arg(last);
    return span + QStringLiteral("の%1件").arg(added.size());
}

} // namespace

void chooseAndImportDraws(QWidget* parent, app::HistoryEditor& editor, const history::Clock& clock)
{
    // Result files usually arrive through the browser.
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QStringList files = QFileDialog::getOpenFileNames(
        parent, Title, start,
        QStringLiteral("抽せん結果のファイル (*.csv *.CSV *.txt *.TXT);;すべてのファイル (*)"));
    if (!files.isEmpty())
        importDraws(parent, editor, clock, files);
}

bool importDraws(QWidget* parent, app::HistoryEditor& editor, const history::Clock& clock,
                 const QStringList& files)
{
    if (files.isEmpty())
        return false;
    auto read = formats::readResultFiles(files);
    if (const auto* why = std::get_if<QString>(&read)) {
        warn(parent,
             QStringLiteral("抽せん結果を取り込めません。何も追加していません。\r\n") + *why);
        return false;
    }
    const auto merged = history::mergeDraws(
        editor.history(), std::get<std::vector<history::ImportedDraw>>(read), clock.today());
    if (const auto* error = std::get_if<history::MergeError>(&merged)) {
        warn(parent,
             QStringLiteral("抽せん結果を取り込めません。\r\n") +
                 QString::fromStdString(error->message).replace(u'\n', QStringLiteral("\r\n")));
        return false;
    }
    const history::MergePlan& plan = std::get<history::MergePlan>(merged);
    if (plan.added.empty()) {
        showMessage(
            parent,
            QStringLiteral("新しい抽せん結果はありませんでした（%1件はすでに入っています）。")
                .arg(plan.alreadyThere),
            MessageButtons::Ok, MessageIcon::None, Title);
        return false;
    }
    const QString range = rangeText(plan.added);
    if (showMessage(parent, range + QStringLiteral("を追加します。よろしいですか？"),
                    MessageButtons::YesNo, MessageIcon::None, Title) != QMessageBox::Yes)
        return false;
    if (const auto failure = editor.replaceHistory(plan.merged)) {
        warn(parent, *failure);
        return false;
    }
    showMessage(parent, range + QStringLiteral("を追加しました。"), MessageButtons::Ok,
                MessageIcon::None, Title);
    return true;
}

} // namespace ui
