#include "services/secret_store.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

#include "services/input_blocker.h"

namespace services {
namespace {

// One entry for the program, whatever the identifier: a changed identifier leaves nothing behind.
const QString kService = QStringLiteral("yomikazu");
const QString kKey = QStringLiteral("download-corner-password");

// Runs the job to its end. The job works asynchronously; a window that closed before it finished
// would lose the write.
void RunToEnd(QKeychain::Job& job)
{
    bool done = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    job.setAutoDelete(false);
    job.setKey(kKey);
    job.start();
    if (!done) {
        // Clicks and keys meant for a window that is still waiting are eaten, not replayed later.
        InputBlocker blocker;
        loop.exec();
    }
}

ServiceResult ResultOf(const QKeychain::Job& job)
{
    if (job.error() == QKeychain::NoError)
        return ServiceResult::Success();
    return ServiceResult::Failure(job.errorString());
}

} // namespace

ServiceResult KeychainSecretStore::Store(const QString& password)
{
    QKeychain::WritePasswordJob job(kService);
    job.setTextData(password);
    RunToEnd(job);
    return ResultOf(job);
}

ServiceResult KeychainSecretStore::Remove()
{
    QKeychain::DeletePasswordJob job(kService);
    RunToEnd(job);
    if (job.error() == QKeychain::EntryNotFound)
        return ServiceResult::Success();
    return ResultOf(job);
}

ServiceResult KeychainSecretStore::Read(QString& password)
{
    QKeychain::ReadPasswordJob job(kService);
    RunToEnd(job);
    password = job.error() == QKeychain::NoError ? job.textData() : QString();
    if (job.error() == QKeychain::EntryNotFound)
        return ServiceResult::Success();
    return ResultOf(job);
}

} // namespace services
