/*
 * Tests set the public fields that steer a fake (`result`, `failWith`, `failure`) before acting,
 * then read back what it recorded. Each fake keeps its own state, and none of them touches the
 * real desktop, printer, keyring or mail.
 */
#pragma once
// Fakes of the platform services for window tests: each records what it was asked.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <chrono>

#include "fake_random.h"
#include "history/draw_calendar.h"
#include "services/desktop_links.h"
#include "services/mail_inquiry.h"
#include "services/secret_store.h"
#include "services/window_printer.h"

namespace testsupport {

class FakeClock final : public history::Clock
{
public:
    // The date stays fixed until a test calls set(), so date-dependent code sees one day
    // throughout.
    explicit FakeClock(std::chrono::year_month_day today) : today_(today) {}
    std::chrono::year_month_day today() const override { return today_; }
    void set(std::chrono::year_month_day today) { today_ = today; }

private:
    std::chrono::year_month_day today_;
};

class FakeLinks final : public services::DesktopLinks
{
public:
    void open(const QUrl& url) override { opened.append(url); }
    QList<QUrl> opened;
};

class FakePrinter final : public services::WindowPrinter
{
public:
    // Setting `result` to NoPrinter is the only way to make this false; any other value reports a
    // printer.
    bool hasPrinter() const override { return result != services::PrintResult::NoPrinter; }
    services::PrintResult print(QWidget& window) override
    {
        // grab() renders the widget into an image, so a test can inspect what would have been
        // printed.
        printed.append(window.grab().toImage());
        return result;
    }
    // Painted into a PDF kept in memory; its title is recorded.
    services::PrintResult printPages(const QString& title, const PagePainter& paint) override;
    // Returned by both print() and printPages() after a successful paint.
    services::PrintResult result = services::PrintResult::Printed;
    QList<QImage> printed;
    QStringList printedDocuments;
};

class FakeSecretStore final : public services::SecretStore
{
public:
    formats::Result store(const QString& password) override
    {
        calls.append(QStringLiteral("Store"));
        // A non-empty `failWith` makes the call fail and leaves `stored` unchanged, but the call
        // is still recorded in `calls`.
        if (!failWith.isEmpty())
            return formats::Result::failure(failWith);
        stored = password;
        return formats::Result::success();
    }
    formats::Result remove() override
    {
        calls.append(QStringLiteral("Remove"));
        if (!failWith.isEmpty())
            return formats::Result::failure(failWith);
        // `stored` is cleared only on success, so a failed remove keeps the old password.
        stored.clear();
        return formats::Result::success();
    }
    QString stored;
    QString failWith;
    QStringList calls;
};

// Records the mails it was asked to compose; fails with `failure` when set.
class FakeMail final : public services::MailComposer
{
public:
    services::MailStep compose(const QString& to, const QString& title) override
    {
        recipient = to;
        subject = title;
        ++composed;
        // Whatever the outcome, the recipient and subject are recorded and the count rises before
        // `failure` is returned.
        return failure;
    }

    services::MailStep failure;
    int composed = 0;
    QString recipient;
    QString subject;
};

} // namespace testsupport
