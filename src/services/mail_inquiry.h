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

// Empty when the step went through.
using MailStep = std::optional<MailFailure>;

// The steps of a mail, in the order RunMailInquiry takes them.
class MailSession
{
public:
    virtual ~MailSession() = default;
    virtual MailStep signOn() = 0;
    virtual MailStep attachSession() = 0; // the new message takes the session's identifier
    virtual MailStep compose() = 0;
    virtual MailStep setRecipient(const QString& address) = 0;
    virtual MailStep setSubject(const QString& subject) = 0;
    virtual MailStep send(bool showMailProgram) = 0; // returns when the mail program has closed
    virtual void signOff() = 0;
};

// The subject of every inquiry: "御問合せ".
QString inquirySubject();

// The text of the warning: the number on the first line, the description on the second.
QString mailFailureText(const MailFailure& failure);

// Signs on, composes a mail to SupportAddress() with InquirySubject() and sends it through the
// mail program's own window. The first failing step ends the steps; the failure goes to
// `showWarning`; then the session signs off, exactly once whatever happened. Returns the failure.
MailStep runMailInquiry(MailSession& session,
                        const std::function<void(const MailFailure&)>& showWarning);

// The real mail session: xdg-email with the recipient and the subject filled in. Sending waits
// for xdg-email while the windows keep painting and user input is dropped; past `patience`
// it stops waiting, leaves the mail program open and counts the mail as handed over.
class XdgEmailSession final : public MailSession
{
public:
    explicit XdgEmailSession(QString program = QStringLiteral("xdg-email"),
                             std::chrono::milliseconds patience = std::chrono::minutes(2));

    MailStep signOn() override;
    MailStep attachSession() override;
    MailStep compose() override;
    MailStep setRecipient(const QString& address) override;
    MailStep setSubject(const QString& subject) override;
    MailStep send(bool showMailProgram) override;
    void signOff() override;

    // The Japanese description of an xdg-email exit code.
    static QString exitCodeDescription(int exitCode);

private:
    QString program_;
    std::chrono::milliseconds patience_;
    bool signedOn_ = false;
    QString recipient_;
    QString subject_;
};

} // namespace services
