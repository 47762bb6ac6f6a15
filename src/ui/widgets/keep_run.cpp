/*
 * Appends a run to the log, asking first when the draw is already held and saying why when the
 * write fails.
 */
#include "ui/widgets/keep_run.h"

#include "ui/look/game_names.h"
#include "ui/widgets/message_box.h"

namespace ui {

bool keepRun(QWidget* parent, const QString& logFile, const formats::ProposalRecord& record,
             const app::DrawTarget& target, const QString& what)
{
    // NoYes proposes いいえ, so only an explicit はい goes on; any other answer returns before anything
    // is written.
    if (target.past &&
        showMessage(parent,
                    QStringLiteral("%1の抽せんはもう終わっています。\r\n"
                                   "それでもこの%2を%1として記録に保存しますか？")
                        .arg(drawHeading(target), what),
                    MessageButtons::NoYes, MessageIcon::Warning) != QMessageBox::Yes)
        return false;
    // The result tests false on a failed write and carries the reason shown in the box.
    const formats::Result saved = formats::appendProposal(logFile, record);
    if (!saved) {
        showMessage(parent,
                    QStringLiteral("%1を記録に保存できませんでした。\r\n%2\r\n"
                                   "%1はこの画面に残っています。")
                        .arg(what, saved.reason),
                    MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    return true;
}

} // namespace ui
