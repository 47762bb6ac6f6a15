#pragma once
// Fakes of the platform services for window tests: each records what it was asked.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <deque>

#include "history/draw_calendar.h"
#include "predict/random_source.h"
#include "services/desktop_links.h"
#include "services/mail_inquiry.h"
#include "services/secret_store.h"
#include "services/window_printer.h"

namespace testsupport {

class FakeClock final : public history::Clock
{
public:
    explicit FakeClock(std::chrono::year_month_day today) : today_(today) {}
    std::chrono::year_month_day today() const override { return today_; }
    void set(std::chrono::year_month_day today) { today_ = today; }

private:
    std::chrono::year_month_day today_;
};

// Cycles through the given values; reseeding changes nothing.
class FakeRandom final : public predict::RandomSource
{
public:
    explicit FakeRandom(std::deque<double> values = {0.01, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8,
                                                     0.9})
        : values_(std::move(values))
    {
    }
    void reseed() override {}
    double next() override
    {
        const double value = values_.front();
        values_.pop_front();
        values_.push_back(value);
        return value;
    }

private:
    std::deque<double> values_;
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
    services::PrintResult print(QWidget& window) override
    {
        printed.append(window.grab().toImage());
        return result;
    }
    services::PrintResult result = services::PrintResult::Printed;
    QList<QImage> printed;
};

class FakeSecretStore final : public services::SecretStore
{
public:
    services::ServiceResult store(const QString& password) override
    {
        calls.append(QStringLiteral("Store"));
        if (!failWith.isEmpty())
            return services::ServiceResult::failure(failWith);
        stored = password;
        return services::ServiceResult::success();
    }
    services::ServiceResult remove() override
    {
        calls.append(QStringLiteral("Remove"));
        if (!failWith.isEmpty())
            return services::ServiceResult::failure(failWith);
        stored.clear();
        return services::ServiceResult::success();
    }
    services::ServiceResult read(QString& password) override
    {
        password = stored;
        return services::ServiceResult::success();
    }
    QString stored;
    QString failWith;
    QStringList calls;
};

// Records the steps; fails at `failAt` (a step name) when set.
class FakeMail final : public services::MailSession
{
public:
    services::MailStep signOn() override { return step(QStringLiteral("SignOn")); }
    services::MailStep attachSession() override { return step(QStringLiteral("AttachSession")); }
    services::MailStep compose() override { return step(QStringLiteral("Compose")); }
    services::MailStep setRecipient(const QString& address) override
    {
        recipient = address;
        return step(QStringLiteral("SetRecipient"));
    }
    services::MailStep setSubject(const QString& text) override
    {
        subject = text;
        return step(QStringLiteral("SetSubject"));
    }
    services::MailStep send(bool) override { return step(QStringLiteral("Send")); }
    void signOff() override { steps.append(QStringLiteral("SignOff")); }

    QStringList steps;
    QString failAt;
    QString recipient;
    QString subject;

private:
    services::MailStep step(const QString& name)
    {
        steps.append(name);
        if (name == failAt)
            return services::MailFailure{3, QStringLiteral("失敗")};
        return std::nullopt;
    }
};

} // namespace testsupport
