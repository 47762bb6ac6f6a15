#include "ui/widgets/message_box.h"

#include "ui/look/app_info.h"
#include "ui/look/shown_text.h"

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

QMessageBox::StandardButton showMessage(QWidget* parent, const QString& text,
                                        MessageButtons buttons, MessageIcon icon,
                                        const QString& title)
{
    const MessageRequest request{text, title.isEmpty() ? applicationTitle() : title, icon, buttons};
    if (!queuedAnswers().isEmpty()) {
        shownBoxes().append(request);
        return queuedAnswers().dequeue();
    }
    QMessageBox box(parent);
    box.setWindowTitle(request.title);
    box.setText(shownText(text));
    // Read whole as the box opens: screen readers pass over a label of Japanese sentences.
    box.setAccessibleDescription(shownText(text));
    box.setIcon(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon);
    if (buttons == MessageButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(buttons == MessageButtons::YesNo ? QMessageBox::Yes : QMessageBox::No);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void MessageBoxes::queueAnswer(QMessageBox::StandardButton answer)
{
    queuedAnswers().enqueue(answer);
}

QList<MessageRequest> MessageBoxes::takeShown()
{
    return std::exchange(shownBoxes(), {});
}

void MessageBoxes::reset()
{
    queuedAnswers().clear();
    shownBoxes().clear();
}

} // namespace ui
