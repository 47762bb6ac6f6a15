// With no secret service to reach, every call fails with a reason the window can show, and
// promptly.

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include "services/secret_store.h"

class TestSecretStoreUnavailable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyCallFails();

private:
    QTemporaryDir home_;
};

void TestSecretStoreUnavailable::initTestCase()
{
    // A bus address where nothing listens, before anything opens a bus connection.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home_.filePath("no-bus").toUtf8());
    qputenv("HOME", home_.path().toUtf8());
    qputenv("XDG_DATA_HOME", home_.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
}

void TestSecretStoreUnavailable::everyCallFails()
{
    services::KeychainSecretStore store;
    QElapsedTimer timer;
    timer.start();
    const formats::Result stored = store.store("secret");
    QVERIFY(!stored.ok);
    QVERIFY(!stored.reason.isEmpty());
    QVERIFY(!store.remove().ok);
    QVERIFY(timer.elapsed() < 10000);
    qInfo() << "reason:" << stored.reason;
}

QTEST_GUILESS_MAIN(TestSecretStoreUnavailable)
#include "tst_secret_store_unavailable.moc"
