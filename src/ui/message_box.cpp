/*
 * Shows message boxes titled with the application title unless a title is given. When tests have
 * queued answers, no box appears: the request is recorded and the next queued answer is returned.
 * The queue and the record are function-local statics shared by every call, so Reset clears both
 * between tests.
 */
#include "message_box.h"

#include "app_info.h"
#include "shown_text.h"

#include <QQueue>

namespace ui {

namespace {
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

QMessageBox::StandardButton ShowMessage(QWidget* parent, const QString& text,
                                        MessageButtons buttons, MessageIcon icon,
                                        const QString& title)
{
    const MessageRequest request{text, title.isEmpty() ? ApplicationTitle() : title, icon, buttons};
    // Each call consumes one queued answer; once the queue is empty, real boxes appear again.
    if (!queuedAnswers().isEmpty()) {
        shownBoxes().append(request);
        return queuedAnswers().dequeue();
    }
    QMessageBox box(parent);
    box.setWindowTitle(request.title);
    box.setText(ShownText(text));
    box.setIcon(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon);
    if (buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Yes is the default, so Enter answers Yes.
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void MessageBoxes::QueueAnswer(QMessageBox::StandardButton answer)
{
    queuedAnswers().enqueue(answer);
}

QList<MessageRequest> MessageBoxes::TakeShown()
{
    // Hands back everything recorded so far and leaves the record empty.
    return std::exchange(shownBoxes(), {});
}

void MessageBoxes::Reset()
{
    queuedAnswers().clear();
    shownBoxes().clear();
}

} // namespace ui
