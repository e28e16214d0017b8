#include "diagnostics/errorreports.h"
#include "platform/product.h"
#include "search/settings.h"
#include "support/fakeengine.h"
#include "update/checkforupdates.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

QString tag(int major, int minor, const QString &revision)
{
    return u"V%1.%2.%3"_s.arg(major).arg(minor).arg(revision);
}

const QString Own = tag(ZORVANE_VERSION_MAJOR, ZORVANE_VERSION_MINOR, QString::number(ZORVANE_VERSION_PATCH));
const QString Newer = tag(ZORVANE_VERSION_MAJOR, ZORVANE_VERSION_MINOR, QString::number(ZORVANE_VERSION_PATCH + 1));

QString message(const QString &announced)
{
    return u"You are using Zorvane Version <"_s + Own + u">\r\na new version is available! "_s + announced +
           u"\r\n\r\nYou may visit the download page, or let Zorvane automatic update itself.\r\n\r\n"
           "Automatic update should take only a minute or so to complete after which Zorvane will be restarted."_s;
}

// One update check against the fake engine, its timer ticking fast.
struct Rig
{
    FakeEngine engine;
    Settings settings;
    Checkforupdates check{settings};
    std::optional<Checkforupdates::Outcome> outcome;
    QString shown;

    Rig()
    {
        engine.listen();
        settings.updatehost = engine.hostport();
        check.setinterval(10);
        QObject::connect(&check, &Checkforupdates::newversion, &check, [this](const QString &m) { shown = m; });
        QObject::connect(&check, &Checkforupdates::ended, &check, [this](auto o) { outcome = o; });
    }
    void serve(const QByteArray &reply) { engine.setDefaultBehaviour({FakeEngine::Reply::Raw, 0, {}, reply, 0}); }
    Checkforupdates::Outcome run()
    {
        outcome.reset();
        check.go();
        const bool ended = QTest::qWaitFor([this] { return outcome.has_value(); }, 20000);
        return ended ? *outcome : Checkforupdates::Outcome(-1);
    }
};

} // namespace

// The update check against a fake update host on 127.0.0.1: the request on the wire, how the
// announced version is read and compared, and the attempts that end without a reply.
class TestUpdate : public QObject
{
    Q_OBJECT

private slots:
    void init() { errorreports::reset(); }

    void request_data()
    {
        QTest::addColumn<bool>("proxy");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QByteArray>("head"); // the lines before Accept
        QTest::addColumn<QByteArray>("host");
        // Credentials without the proxy are not sent.
        QTest::newRow("direct") << false << u"tester"_s << "GET /update.txt HTTP/1.0\r\n"_ba
                                << ""_ba;
        QTest::newRow("proxy") << true << QString() << "GET http://updates.example:81/update.txt HTTP/1.0\r\n"_ba
                               << "updates.example:81"_ba;
        QTest::newRow("proxy with user")
            << true << u"tester"_s
            << "GET http://updates.example:81/update.txt HTTP/1.0\r\nProxy-Authorization: Basic dGVzdGVyOnMzY3JldA==\r\n"_ba
            << "updates.example:81"_ba;
    }
    void request()
    {
        QFETCH(bool, proxy);
        QFETCH(QString, user);
        QFETCH(QByteArray, host);
        Rig rig;
        rig.settings.proxyuser = user;
        rig.settings.proxypass = u"s3cret"_s;
        if (proxy) {
            rig.settings.useproxy = true;
            rig.settings.proxyserver = u"127.0.0.1"_s;
            rig.settings.proxyport = QString::number(rig.engine.port());
            rig.settings.updatehost = QString::fromLatin1(host);
        } else {
            host = rig.engine.hostport().toLatin1();
        }
        QCOMPARE(rig.run(), Checkforupdates::Outcome::Evaluated);
        QCOMPARE(rig.engine.requests().size(), 1);
        const QByteArray raw = rig.engine.requests().first().raw;
        QTEST(raw.first(raw.indexOf("Accept:")), "head");
        QCOMPARE(raw.sliced(raw.indexOf("Accept:")),
                 "Accept: */*\r\nAccept-Language: en-us\r\nPragma: no-cache\r\n"
                 "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 1.0.3705)\r\nHost: " +
                     host + "\r\nConnection: Keep-Alive\r\n\r\n");
    }

    void announcement_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("trapped");
        const QString older = tag(ZORVANE_VERSION_MAJOR - 1, 9, u"9"_s);
        const QString next = tag(ZORVANE_VERSION_MAJOR + 1, 0, u"0"_s);
        QTest::newRow("newer") << (u"<"_s + Newer + u">"_s).toLatin1() << message(Newer) << false;
        QTest::newRow("newer to line end")
            << (u"news\r\n<"_s + Newer + u"\r\nmore"_s).toLatin1() << message(Newer) << false;
        QTest::newRow("equal") << (u"<"_s + Own + u">"_s).toLatin1() << QString() << false;
        QTest::newRow("older") << (u"<"_s + older + u">"_s).toLatin1() << QString() << false;
        QTest::newRow("missing") << "<html>Not found</html>"_ba << QString() << false;
        // Unterminated at the very end: the last character is left out.
        QTest::newRow("unterminated") << (u"x <"_s + next + u"5"_s).toLatin1() << message(next) << false;
        QTest::newRow("too many digits") << "<V99.999.999>"_ba << QString() << true;
    }
    void announcement()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, trapped);
        QVERIFY(ZORVANE_VERSION_MAJOR >= 1);
        Rig rig;
        rig.serve("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body);
        QCOMPARE(rig.run(), Checkforupdates::Outcome::Evaluated);
        QTEST(rig.shown, "shown");
        QVERIFY(rig.check.finished() && !rig.check.running());
        QCOMPARE(errorreports::errortext().contains(u"Overflow"_s), trapped);
    }

    void getint()
    {
        const auto number = [](const QString &text) { return int(update::getint(text)); };
        QCOMPARE(number(u"<V1.0.2>"_s), 102);
        // Digits, not version fields: 1.0.10 counts as newer than 1.1.0.
        QCOMPARE(number(u"V1.0.10"_s), 1010);
        QCOMPARE(number(u"V1.1.0"_s), 110);
        QCOMPARE(number(u"V3.27.67"_s), 32767);
        QVERIFY(errorreports::errortext().isEmpty());
        bool ok = true;
        update::getint(u"V3.27.68"_s, &ok);
        QVERIFY(!ok && errorreports::errortext().contains(u"Overflow"_s));
    }

    void attemptsWithoutReply()
    {
        Rig rig;
        rig.engine.refuse();
        QCOMPARE(rig.run(), Checkforupdates::Outcome::SocketError);
        QVERIFY(!rig.check.finished() && !rig.check.running());
        // The next attempt starts afresh: a host that accepts and never answers times out.
        QVERIFY(rig.engine.resume());
        rig.engine.setDefaultBehaviour({FakeEngine::Reply::Hang, 0, {}, {}, 0});
        rig.check.settimeout(3);
        QCOMPARE(rig.run(), Checkforupdates::Outcome::TimedOut);
        QCOMPARE(rig.engine.requests().size(), 1);
        QVERIFY(!rig.check.finished() && !rig.check.running());
        QVERIFY(errorreports::errortext().isEmpty());
    }

    void autodownload()
    {
        QTemporaryDir dir;
        QVERIFY(!update::Autodownload(dir.path()));
        QVERIFY(errorreports::errortext().contains(update::updatername()));
        QFile updater(dir.filePath(update::updatername()));
        QVERIFY(updater.open(QIODevice::WriteOnly));
        updater.write("#!/bin/sh\nprintf '%s' \"$1\" > args.tmp && mv args.tmp args\n");
        updater.close();
        updater.setPermissions(updater.permissions() | QFile::ExeOwner);
        QVERIFY(update::Autodownload(dir.path()));
        QFile args(dir.filePath(u"args"_s));
        QVERIFY(QTest::qWaitFor([&] { return args.exists(); }, 10000));
        QVERIFY(args.open(QIODevice::ReadOnly));
        QCOMPARE(args.readAll(), product::versiontag().toLatin1());
    }
};

QTEST_GUILESS_MAIN(TestUpdate)
#include "tst_update.moc"
