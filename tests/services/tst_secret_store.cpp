// The password goes into a real Secret Service keyring and comes back. Runs through
// with_keyring.sh, which gives the test a private bus and keyring.

#include <QTest>

#include "services/secret_store.h"

class TestSecretStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void storeReadReplaceRemove();
    void removeWithNothingStored();
};

void TestSecretStore::initTestCase()
{
    // Never the keyring of whoever runs the test.
    if (!qEnvironmentVariable("HOME").contains("yomikazu-keyring"))
        QFAIL("run through with_keyring.sh");
}

void TestSecretStore::storeReadReplaceRemove()
{
    services::KeychainSecretStore store;
    const QString password = QString::fromUtf8("pa ss=ワード\xE3\x80\x80;#");
    const services::ServiceResult stored = store.store(password);
    QVERIFY2(stored.ok, qPrintable(stored.reason));

    QString read;
    QVERIFY(services::KeychainSecretStore().read(read).ok); // one fixed entry for the program
    QCOMPARE(read, password);

    QVERIFY(store.store("second").ok);
    QVERIFY(store.read(read).ok);
    QCOMPARE(read, QString("second"));

    const services::ServiceResult removed = store.remove();
    QVERIFY2(removed.ok, qPrintable(removed.reason));
    read = "stale";
    QVERIFY(store.read(read).ok);
    QVERIFY(read.isEmpty());
}

void TestSecretStore::removeWithNothingStored()
{
    services::KeychainSecretStore store;
    QVERIFY(store.remove().ok);
    const services::ServiceResult again = store.remove();
    QVERIFY2(again.ok, qPrintable(again.reason));
}

QTEST_GUILESS_MAIN(TestSecretStore)
#include "tst_secret_store.moc"
