#pragma once
// The program's entry read straight from the Secret Service, so the tests see what was written
// without the program needing a way to read its password back.

#include <QEventLoop>
#include <QString>
#include <qt6keychain/keychain.h>

#include "services/secret_store.h"

namespace testsupport {

struct KeyringEntry
{
    bool answered = false; // the store answered, with the entry or without it
    bool found = false;
    QString password;
};

inline KeyringEntry readKeyringEntry()
{
    QKeychain::ReadPasswordJob job(QString::fromLatin1(services::SecretServiceName));
    job.setAutoDelete(false);
    job.setKey(QString::fromLatin1(services::SecretEntryKey));
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    KeyringEntry entry;
    entry.answered = job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
    entry.found = job.error() == QKeychain::NoError;
    entry.password = job.textData();
    return entry;
}

} // namespace testsupport
