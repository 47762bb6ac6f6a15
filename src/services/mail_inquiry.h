#pragma once
// A mail to the maker's support address, written in the user's own mail program.

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace services {

struct MailFailure
{
    int number = 0;
    QString description; // Japanese
};

// Empty when the mail went through.
using MailStep = std::optional<MailFailure>;

// Opens a new mail to `to` with `subject` in the user's mail program and returns once it has been
// handed over.
class MailComposer
{
public:
    virtual ~MailComposer() = default;
    virtual MailStep compose(const QString& to, const QString& subject) = 0;
};

// The subject of every inquiry: "御問合せ".
QString inquirySubject();

// The text of the warning: the number on the first line, the description on the second.
QString mailFailureText(const MailFailure& failure);

// Composes a mail to supportAddress() with inquirySubject() in the mail program's own window. A
// failure goes to `showWarning` and is returned.
MailStep runMailInquiry(MailComposer& composer,
                        const std::function<void(const MailFailure&)>& showWarning);

// The real composer: xdg-email with the recipient and the subject filled in. It waits for
// xdg-email while the windows keep painting and user input is dropped; past `patience` it stops
// waiting, leaves the mail program open and counts the mail as handed over.
class XdgEmailComposer final : public MailComposer
{
public:
    explicit XdgEmailComposer(QString program = QStringLiteral("xdg-email"),
                              std::chrono::milliseconds patience = std::chrono::minutes(2));

    MailStep compose(const QString& to, const QString& subject) override;

    // The Japanese description of an xdg-email exit code.
    static QString exitCodeDescription(int exitCode);

private:
    QString program_;
    std::chrono::milliseconds patience_;
};

} // namespace services
