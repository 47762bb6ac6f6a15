#pragma once
// Every message box goes through here, so each carries a title (ApplicationTitle unless given)
// and tests can answer boxes before they appear instead of blocking on them.

#include <QMessageBox>
#include <QString>

namespace ui {

enum class MessageIcon { None, Warning };
// YesNo proposes はい; NoYes asks the same but proposes いいえ, for a question whose はい removes
// or replaces the user's data.
// PrintChoice asks what to print: Yes for every set as the PDF lays them out, Apply for the page
// on show, No for nothing.
enum class MessageButtons { Ok, YesNo, NoYes, PrintChoice };

struct MessageRequest
{
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// Shows a modal box and returns the button pressed. `text` may hold "\r\n"; it is shown as a
// line break. An empty title means ApplicationTitle().
QMessageBox::StandardButton showMessage(QWidget* parent, const QString& text,
                                        MessageButtons buttons = MessageButtons::Ok,
                                        MessageIcon icon = MessageIcon::None,
                                        const QString& title = QString());

// After an exception reached the event loop: says that the step was cut short and the files are
// as they were, and asks whether to go on; いいえ ends the program with exit status 1.
void reportUnexpectedFault();

// Test hook: while answers are queued, boxes are not shown; each takes the next answer and is
// recorded instead.
class MessageBoxes
{
public:
    static void queueAnswer(QMessageBox::StandardButton answer);
    static QList<MessageRequest> takeShown();
    static void reset();
};

} // namespace ui
