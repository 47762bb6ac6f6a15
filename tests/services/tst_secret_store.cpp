// The password goes into a real Secret Service keyring and comes back. Runs through
// with_keyring.sh, which gives the test a private bus and keyring.

#include <QTest>

#include "keyring_entry.h"
#include "services/secret_store.h"

class TestSecretStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void storeReplaceRemove();
    void removeWithNothingStored();
};

void TestSecretStore::initTestCase()
{
    // Never the keyring of whoever runs the test.
    if (!qEnvironmentVariable("HOME").contains("yomikazu-keyring"))
        QFAIL("run through with_keyring.sh");
}

void TestSecretStore::storeReplaceRemove()
{
    services::KeychainSecretStore store;
    const QString password = QString::fromUtf8("pa ss=ワード\xE3\x80\x80;#");
    const formats::Result stored = store.store(password);
    QVERIFY2(stored.ok, qPrintable(stored.reason));

    testsupport::KeyringEntry entry = testsupport::readKeyringEntry();
    QVERIFY(entry.found);
    QCOMPARE(entry.password, password);

    // One fixed entry for the program: another store object replaces it.
    QVERIFY(services::KeychainSecretStore().store("second").ok);
    entry = testsupport::readKeyringEntry();
    QVERIFY(entry.found);
    QCOMPARE(entry.password, QString("second"));

    const formats::Result removed = store.remove();
    QVERIFY2(removed.ok, qPrintable(removed.reason));
    entry = testsupport::readKeyringEntry();
    QVERIFY(entry.answered);
    QVERIFY(!entry.found);
}

void TestSecretStore::removeWithNothingStored()
{
    services::KeychainSecretStore store;
    QVERIFY(store.remove().ok);
    const formats::Result again = store.remove();
    QVERIFY2(again.ok, qPrintable(again.reason));
}

QTEST_GUILESS_MAIN(TestSecretStore)
#include "tst_secret_store.moc"
