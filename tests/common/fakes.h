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
    std::chrono::year_month_day Today() const override { return today_; }
    void Set(std::chrono::year_month_day today) { today_ = today; }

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
    void Reseed() override {}
    double Next() override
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
    void Open(const QUrl& url) override { opened.append(url); }
    QList<QUrl> opened;
};

class FakePrinter final : public services::WindowPrinter
{
public:
    services::PrintResult Print(QWidget& window) override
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
    services::ServiceResult Store(const QString& password) override
    {
        calls.append(QStringLiteral("Store"));
        if (!failWith.isEmpty())
            return services::ServiceResult::Failure(failWith);
        stored = password;
        return services::ServiceResult::Success();
    }
    services::ServiceResult Remove() override
    {
        calls.append(QStringLiteral("Remove"));
        if (!failWith.isEmpty())
            return services::ServiceResult::Failure(failWith);
        stored.clear();
        return services::ServiceResult::Success();
    }
    services::ServiceResult Read(QString& password) override
    {
        password = stored;
        return services::ServiceResult::Success();
    }
    QString stored;
    QString failWith;
    QStringList calls;
};

// Records the steps; fails at `failAt` (a step name) when set.
class FakeMail final : public services::MailSession
{
public:
    services::MailStep SignOn() override { return step(QStringLiteral("SignOn")); }
    services::MailStep AttachSession() override { return step(QStringLiteral("AttachSession")); }
    services::MailStep Compose() override { return step(QStringLiteral("Compose")); }
    services::MailStep SetRecipient(const QString& address) override
    {
        recipient = address;
        return step(QStringLiteral("SetRecipient"));
    }
    services::MailStep SetSubject(const QString& text) override
    {
        subject = text;
        return step(QStringLiteral("SetSubject"));
    }
    services::MailStep Send(bool) override { return step(QStringLiteral("Send")); }
    void SignOff() override { steps.append(QStringLiteral("SignOff")); }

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
