// The maker's pages open at their own paths on the one site the build names.

#include <QDesktopServices>
#include <QTest>

#include "services/desktop_links.h"
#include "services/maker.h"

using services::MakerPage;

// Receives what QDesktopServices would otherwise hand to the desktop; setUrlHandler invokes the
// slot by its name "open", so it must stay a slot taking a QUrl.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

class TestDesktopLinks : public QObject
{
    Q_OBJECT

private slots:
    void opensEachPage_data();
    void opensEachPage();
    void supportAddressIsAMailAddress();
};

void TestDesktopLinks::opensEachPage_data()
{
    QTest::addColumn<MakerPage>("page");
    QTest::addColumn<QString>("path");
    QTest::newRow("home") << MakerPage::Home << "/index.htm";
    QTest::newRow("update") << MakerPage::Update << "/dlcn/mvw-dlcn.shtml";
    QTest::newRow("member") << MakerPage::Member << "/mvw-member.htm";
}

void TestDesktopLinks::opensEachPage()
{
    QFETCH(MakerPage, page);
    QFETCH(QString, path);
    const QUrl home = services::makerPageUrl(MakerPage::Home);
    UrlRecorder recorder;
    // Registered for the site's scheme before opening, so no browser starts, and removed right
    // after so the handler does not outlive the local recorder.
    QDesktopServices::setUrlHandler(home.scheme(), &recorder, "open");
    services::DesktopServicesLinks links;
    links.open(services::makerPageUrl(page));
    QDesktopServices::unsetUrlHandler(home.scheme());

    QCOMPARE(recorder.opened.size(), 1);
    const QUrl url = recorder.opened.front();
    QCOMPARE(url.path(), path);
    QVERIFY(url.isValid());
    QVERIFY(!url.host().isEmpty());
    // Stripping the path leaves scheme, host and port, so every page must sit on the same site as
    // the home page.
    QCOMPARE(url.adjusted(QUrl::RemovePath), home.adjusted(QUrl::RemovePath));
    QVERIFY(!url.hasQuery() && !url.hasFragment());
}

void TestDesktopLinks::supportAddressIsAMailAddress()
{
    const QString address = services::supportAddress();
    // Exactly one '@', with text on both sides of it and no spaces anywhere.
    QCOMPARE(address.count('@'), 1);
    QVERIFY(!address.startsWith('@') && !address.endsWith('@'));
    QVERIFY(!address.contains(' '));
}

QTEST_MAIN(TestDesktopLinks)
#include "tst_desktop_links.moc"
