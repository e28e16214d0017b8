#include "diagnostics/errorreports.h"
#include "platform/product.h"
#include "search/settings.h"
#include "support/fakeengine.h"
#include "support/recordingshell.h"
#include "support/tempfolder.h"
#include "support/tlsrelay.h"
#include "update/checkforupdates.h"
#include "update/updater.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray tag(int major, int minor, int revision)
{
    return "V" + QByteArray::number(major) + '.' + QByteArray::number(minor) + '.' + QByteArray::number(revision);
}

const QByteArray Own = tag(ZORVANE_VERSION_MAJOR, ZORVANE_VERSION_MINOR, ZORVANE_VERSION_PATCH);
const QByteArray Newer = tag(ZORVANE_VERSION_MAJOR, ZORVANE_VERSION_MINOR, ZORVANE_VERSION_PATCH + 1);

QString message(const QByteArray &announced)
{
    return QString::fromLatin1(
        "You are using Zorvane Version <" + Own + ">\r\na new version is available! " + announced +
        "\r\n\r\nYou may visit the download page, or let Zorvane automatic update itself.\r\n\r\n"
        "Automatic update should take only a minute or so to complete after which Zorvane "
        "will be restarted.");
}

// One update check against the fake engine, its timer ticking fast.
struct Rig
{
    FakeEngine engine;
    Settings settings;
    Checkforupdates check{settings};
    QString shown;

    Rig()
    {
        engine.listen();
        settings.updatehost = engine.hostport();
        check.setinterval(10);
        QObject::connect(&check, &Checkforupdates::newversion, &check, [this](const QString &m) { shown = m; });
    }
    Checkforupdates::Outcome run()
    {
        QSignalSpy ended(&check, &Checkforupdates::ended);
        check.go();
        return ended.wait(20000) ? ended.at(0).at(0).value<Checkforupdates::Outcome>() : Checkforupdates::Outcome(-1);
    }
};

} // namespace

// The update check against a fake update host on 127.0.0.1, and "Update Now !".
class TestUpdate : public QObject
{
    Q_OBJECT

private slots:
    void init() { errorreports::reset(); }

    // Each check: the request on the wire, direct or through the proxy (credentials go only to
    // the proxy), then how the announced version is read and compared.
    void announcement_data()
    {
        QTest::addColumn<bool>("proxied");
        QTest::addColumn<QString>("proxyuser");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("offered");
        const QByteArray next = tag(ZORVANE_VERSION_MAJOR + 1, 0, 0);
        const QByteArray longer = tag(ZORVANE_VERSION_MAJOR - 1, 9, 10);
        QTest::newRow("newer") << false << u"tester"_s << QByteArray("<" + Newer + ">") << Newer;
        QTest::newRow("newer to line end")
            << true << QString() << QByteArray("news\r\n<" + Newer + "\r\nmore") << Newer;
        QTest::newRow("equal") << true << u"tester"_s << QByteArray("<" + Own + ">") << QByteArray();
        QTest::newRow("older") << false << QString() << QByteArray("<" + tag(ZORVANE_VERSION_MAJOR - 1, 9, 9) + ">")
                               << QByteArray();
        // Digits, not version fields: one more digit is newer whatever the fields say.
        QTest::newRow("older with more digits") << false << QString() << QByteArray("<" + longer + ">") << longer;
        QTest::newRow("missing") << false << QString() << "<html>Not found</html>"_ba << QByteArray();
        // Unterminated at the very end: the last character is left out.
        QTest::newRow("unterminated") << false << QString() << QByteArray("x <" + next + "5") << next;
        // Too many digits: the failure is trapped and the announcement counts as equal.
        QTest::newRow("too many digits") << false << QString() << "<V99.999.999>"_ba << QByteArray();
    }
    void announcement()
    {
        QFETCH(bool, proxied);
        QFETCH(QByteArray, offered);
        Rig rig;
        QFETCH(QString, proxyuser);
        rig.settings.proxyuser = proxyuser;
        rig.settings.proxypass = u"s3cret"_s;
        rig.settings.useproxy = proxied;
        rig.settings.proxyserver = u"127.0.0.1"_s;
        rig.settings.proxyport = QString::number(rig.engine.port());
        if (proxied)
            rig.settings.updatehost = u"updates.example:81"_s;
        QFETCH(QByteArray, body);
        rig.engine.setDefaultBehaviour({FakeEngine::Reply::Raw, 0, {}, "HTTP/1.1 200 OK\r\n\r\n" + body, 0});
        QCOMPARE(rig.run(), Checkforupdates::Outcome::Evaluated);
        const QByteArray head = !proxied              ? "GET /update.txt HTTP/1.0\r\n"_ba
                                : proxyuser.isEmpty() ? "GET http://updates.example:81/update.txt HTTP/1.0\r\n"_ba
                                                      : "GET http://updates.example:81/update.txt HTTP/1.0\r\n"
                                                        "Proxy-Authorization: Basic dGVzdGVyOnMzY3JldA==\r\n"_ba;
        QCOMPARE(rig.engine.requests().size(), 1);
        QCOMPARE(rig.engine.requests().first().raw,
                 head +
                     "Accept: */*\r\nAccept-Language: en-us\r\nPragma: no-cache\r\n"
                     "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 1.0.3705)\r\n"
                     "Host: " +
                     rig.settings.updatehost.toLatin1() + "\r\nConnection: Keep-Alive\r\n\r\n");
        QCOMPARE(rig.shown, offered.isEmpty() ? QString() : message(offered));
        // What "Update Now !" offers where there is no updater names the version announced.
        QCOMPARE(rig.check.announced(), QString::fromLatin1(offered));
        QVERIFY(rig.check.finished() && !rig.check.running());
        QCOMPARE(errorreports::errortext().contains(u"Overflow"_s), body == "<V99.999.999>");
    }

    // An attempt without a reply ends unfinished, and the next starts afresh: refused, then
    // accepted and never answered. A host written https:// is asked over TLS, as the searches
    // are, and named without the scheme.
    void transport()
    {
        Rig rig;
        rig.engine.refuse();
        QCOMPARE(rig.run(), Checkforupdates::Outcome::SocketError);
        QVERIFY(!rig.check.finished() && !rig.check.running());
        QVERIFY(rig.engine.resume());
        rig.engine.setDefaultBehaviour({FakeEngine::Reply::Hang, 0, {}, {}, 0});
        rig.check.settimeout(3);
        QCOMPARE(rig.run(), Checkforupdates::Outcome::TimedOut);
        QVERIFY(!rig.check.finished() && !rig.check.running() && errorreports::errortext().isEmpty());

        QTemporaryDir dir;
        TlsRelay relay;
        QVERIFY(relay.start(dir.path(), rig.engine.port()));
        rig.settings.updatehost = relay.hostport();
        rig.settings.cafile = relay.cafile;
        rig.engine.clearRecords();
        rig.engine.setDefaultBehaviour({FakeEngine::Reply::Raw, 0, {}, "HTTP/1.1 200 OK\r\n\r\n<" + Newer + ">", 0});
        QCOMPARE(rig.run(), Checkforupdates::Outcome::Evaluated);
        const QByteArray raw = rig.engine.requests().value(0).raw;
        QVERIFY2(raw.contains(QByteArray("\r\nHost: 127.0.0.1:" + QByteArray::number(relay.serverPort()) + "\r\n")),
                 raw.constData());
    }

    // "Update Now !" runs the updater where there is one; elsewhere it says what to do instead,
    // and nothing is an error to report. (A build folder's offer: tst_desktop searchSortsRestartsAndStops.)
    void updateNow()
    {
        // Whether the updater lies beside the program and the package manager lists the
        // program, the version announced, and "started" or words of the offer.
        const std::tuple<bool, bool, QString, QString> rows[] = {
            {true, true, u"V1.0.3"_s, u"started"_s},
            {true, false, u"V1.0.3"_s,
             u"zorvaneupdate could not be started.\r\n\r\nThe download page has version V1.0.3."_s},
            {false, true, u"V1.0.3"_s,
             u"version V1.0.3 from the download page, then install it with\r\n\r\n"
             u"    sudo apt-get install ./zorvane_1.0.3_*.deb"_s},
            {false, true, {}, u"./zorvane_*.deb"_s}};
        for (const auto &[updater, packaged, announced, expected] : rows) {
            QTemporaryDir dir;
            const QString program = dir.filePath(u"zorvane"_s), list = dir.filePath(u"zorvane.list"_s);
            QVERIFY(writebytes(program, {}) && (!updater || writebytes(dir.filePath(update::updatername()), {})));
            QVERIFY(writebytes(list,
                               "/.\n/usr\n/usr/bin\n" + (packaged ? QFile::encodeName(program) + "\n" : QByteArray())));
            RecordingShell shell;
            shell.starts = expected == u"started"; // no updater runs in the other rows
            const update::UpdateStart start = update::Autodownload(shell, announced, {dir.path(), program, list});
            QCOMPARE(start.started, expected == u"started");
            QVERIFY2(start.started ? start.offer.isEmpty() : start.offer.contains(expected), qPrintable(start.offer));
            QCOMPARE(shell.ran, updater ? QStringList{dir.filePath(update::updatername()) + u" <V"_s +
                                                      product::version() + u"> in "_s + dir.path()}
                                        : QStringList());
            QVERIFY(errorreports::errortext().isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestUpdate)
#include "tst_update.moc"
