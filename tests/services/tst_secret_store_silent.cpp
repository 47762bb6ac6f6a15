// A keyring that holds the Secret Service's name and never answers: every call gives up after
// its timeout with a reason the window can show, and the event loop runs meanwhile. Runs
// through with_silent_keyring.sh.

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "services/secret_store.h"

using namespace std::chrono_literals;

class TestSecretStoreSilent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyCallGivesUp_data();
    void everyCallGivesUp();
};

void TestSecretStoreSilent::initTestCase()
{
    // Never the keyring of whoever runs the test.
    if (!qEnvironmentVariable("HOME").contains("yomikazu-keyring"))
        QFAIL("run through with_silent_keyring.sh");
}

void TestSecretStoreSilent::everyCallGivesUp_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("store") << QStringLiteral("store");
    QTest::newRow("remove") << QStringLiteral("remove");
}

void TestSecretStoreSilent::everyCallGivesUp()
{
    QFETCH(QString, call);
    services::KeychainSecretStore store(300ms);
    // Stands for the window's own work (painting, timers): it must go on while the call waits.
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(20);

    QElapsedTimer timer;
    timer.start();
    const formats::Result result =
        call == QLatin1String("store") ? store.store("secret") : store.remove();
    const qint64 elapsed = timer.elapsed();

    QVERIFY(!result.ok);
    QVERIFY2(result.reason.contains(QStringLiteral("応答しませんでした")),
             qPrintable(result.reason));
    QVERIFY2(elapsed >= 250 && elapsed < 3000, QByteArray::number(elapsed));
    QVERIFY(ticks > 3);
}

QTEST_GUILESS_MAIN(TestSecretStoreSilent)
#include "tst_secret_store_silent.moc"
