#include "services/secret_store.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

#include "services/input_blocker.h"

namespace services {
namespace {

// One entry for the program, whatever the identifier: a changed identifier leaves nothing behind.
const QString KService = QStringLiteral("yomikazu");
const QString KKey = QStringLiteral("download-corner-password");

// Runs the job to its end. The job works asynchronously; a window that closed before it finished
// would lose the write.
void runToEnd(QKeychain::Job& job)
{
    bool done = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    job.setAutoDelete(false);
    job.setKey(KKey);
    job.start();
    if (!done) {
        // Clicks and keys meant for a window that is still waiting are eaten, not replayed later.
        InputBlocker blocker;
        loop.exec();
    }
}

ServiceResult resultOf(const QKeychain::Job& job)
{
    if (job.error() == QKeychain::NoError)
        return ServiceResult::success();
    return ServiceResult::failure(job.errorString());
}

} // namespace

ServiceResult KeychainSecretStore::store(const QString& password)
{
    QKeychain::WritePasswordJob job(KService);
    job.setTextData(password);
    runToEnd(job);
    return resultOf(job);
}

ServiceResult KeychainSecretStore::remove()
{
    QKeychain::DeletePasswordJob job(KService);
    runToEnd(job);
    if (job.error() == QKeychain::EntryNotFound)
        return ServiceResult::success();
    return resultOf(job);
}

ServiceResult KeychainSecretStore::read(QString& password)
{
    QKeychain::ReadPasswordJob job(KService);
    runToEnd(job);
    password = job.error() == QKeychain::NoError ? job.textData() : QString();
    if (job.error() == QKeychain::EntryNotFound)
        return ServiceResult::success();
    return resultOf(job);
}

} // namespace services
