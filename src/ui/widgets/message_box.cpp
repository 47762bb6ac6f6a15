/*
 * Routes every message box through showMessage. Each call either takes a queued test answer and
 * records the request, or builds and runs a modal QMessageBox. The queue and the record are
 * function-local statics shared by every call, filled and emptied only through MessageBoxes.
 */
#include "ui/widgets/message_box.h"

#include "ui/look/app_info.h"
#include "ui/look/shown_text.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QQueue>

#include <cstdlib>

namespace ui {

namespace {
// Created on first use and kept for the program's life.
QQueue<QMessageBox::StandardButton>& queuedAnswers()
{
    static QQueue<QMessageBox::StandardButton> answers;
    return answers;
}

QList<MessageRequest>& shownBoxes()
{
    static QList<MessageRequest> shown;
    return shown;
}
} // namespace

QMessageBox::StandardButton showMessage(QWidget* parent, const QString& text,
                                        MessageButtons buttons, MessageIcon icon,
                                        const QString& title)
{
    const MessageRequest request{text, title.isEmpty() ? applicationTitle() : title, icon, buttons};
    // While any answer is queued, no box opens; answers are taken first in, first out, one per
    // call.
    if (!queuedAnswers().isEmpty()) {
        shownBoxes().append(request);
        return queuedAnswers().dequeue();
    }
    QMessageBox box(parent);
    box.setWindowTitle(request.title);
    box.setText(shownText(text));
    // Read whole as the box opens: screen readers pass over a label of Japanese sentences.
    box.setAccessibleDescription(shownText(text));
    // Only Warning gets an icon; None shows the box without one.
    box.setIcon(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon);
    if (buttons == MessageButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
    } else if (buttons == MessageButtons::PrintChoice) {
        // Three buttons: Yes for every set, Apply for the page on show, and No; Yes is the
        // default.
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::Apply | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("すべての組を印刷(&A)"));
        box.button(QMessageBox::Apply)->setText(QStringLiteral("表示中のページを印刷(&P)"));
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // YesNo and NoYes differ only in the default button.
        box.setDefaultButton(buttons == MessageButtons::YesNo ? QMessageBox::Yes : QMessageBox::No);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void reportUnexpectedFault()
{
    const QString text =
        QStringLiteral("思いがけない不具合のため、いまの操作を最後まで行えませんでした。\r\n"
                       "保存してあるファイルは元のままです。\r\n\r\n"
                       "このまま続けますか？「いいえ」でソフトを終了します。");
    // Only いいえ ends the program, leaving the event loop with EXIT_FAILURE; はい returns and the
    // program goes on.
    if (showMessage(nullptr, text, MessageButtons::YesNo, MessageIcon::Warning) == QMessageBox::No)
        QCoreApplication::exit(EXIT_FAILURE);
}

void MessageBoxes::queueAnswer(QMessageBox::StandardButton answer)
{
    queuedAnswers().enqueue(answer);
}

QList<MessageRequest> MessageBoxes::takeShown()
{
    // Hands back the recorded requests and leaves the list empty, so each call sees only the boxes
    // since the last one.
    return std::exchange(shownBoxes(), {});
}

void MessageBoxes::reset()
{
    queuedAnswers().clear();
    shownBoxes().clear();
}

} // namespace ui
