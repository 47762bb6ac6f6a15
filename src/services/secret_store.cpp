#include "services/secret_store.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <qt6keychain/keychain.h>

#include <memory>

#include "services/input_blocker.h"

namespace services {
namespace {

const QString KService = QString::fromLatin1(SecretServiceName);
const QString KKey = QString::fromLatin1(SecretEntryKey);

// Runs the job to its end, or until `timeout`: the job that comes back has finished, a null one
// did not answer in time. The job works asynchronously; a window that closed before it finished
// would lose the write.
template <typename Job>
std::unique_ptr<Job> runToEnd(std::unique_ptr<Job> job, std::chrono::milliseconds timeout)
{
    bool done = false;
    QEventLoop loop;
    QObject::connect(job.get(), &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    job->setAutoDelete(false);
    job->setKey(KKey);
    job->start();
    if (!done)
        waitWhileInputDropped(loop, timeout);
    if (done)
        return job;
    // Still running: the store may yet answer, into a job that must still be there. It deletes
    // itself when it does, or goes with the application.
    Job* abandoned = job.release();
    abandoned->setParent(QCoreApplication::instance());
    abandoned->setAutoDelete(true);
    return nullptr;
}

formats::Result noAnswer(std::chrono::milliseconds timeout)
{
    return formats::Result::failure(
        QStringLiteral("パスワードの保管庫（キーリング）が %1 秒待っても応答しませんでした。"
                       "保管庫のロック解除を求める画面が出ていないか確かめて下さい。")
            .arg(static_cast<double>(timeout.count()) / 1000.0));
}

formats::Result resultOf(const QKeychain::Job& job)
{
    if (job.error() == QKeychain::NoError)
        return formats::Result::success();
    return formats::Result::failure(job.errorString());
}

} // namespace

KeychainSecretStore::KeychainSecretStore(std::chrono::milliseconds timeout) : timeout_(timeout) {}

formats::Result KeychainSecretStore::store(const QString& password)
{
    auto job = std::make_unique<QKeychain::WritePasswordJob>(KService);
    job->setTextData(password);
    job = runToEnd(std::move(job), timeout_);
    return job ? resultOf(*job) : noAnswer(timeout_);
}

formats::Result KeychainSecretStore::remove()
{
    auto job = runToEnd(std::make_unique<QKeychain::DeletePasswordJob>(KService), timeout_);
    if (!job)
        return noAnswer(timeout_);
    if (job->error() == QKeychain::EntryNotFound)
        return formats::Result::success();
    return resultOf(*job);
}

} // namespace services
