#include "search/replyhead.h"
#include "searchrig.h"
#include "support/mockclock.h"
#include "support/sampledata.h"
#include "support/tempfolder.h"

#include "support/tlsrelay.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QDateTime Noon(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);
const QString TinyProxy = u"/usr/bin/tinyproxy"_s;
const QString Fault = u"Exception from service object: Daily limit of 1000 queries exceeded for key KEY"_s;

// Random bytes, the same every run; size is a multiple of 4.
QByteArray garbage(qsizetype size)
{
    QList<quint32> words(size / 4);
    QRandomGenerator(20050304).fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char *>(words.constData()), size);
}

// One tick by hand once `ready` holds; the first keyword's status after it.
QString after(
    SearchRig &rig, const std::function<bool()> &ready = [] { return true; })
{
    return rig.tick(ready) ? rig.job(1).status : u"never ready"_s;
}

} // namespace

Q_DECLARE_METATYPE(FakeEngine::Behaviour)

class TestFetcher : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(errorreports::errortext(), QString()); }

    // A server that accepts and never answers: time-out, release, re-connect, in that order on
    // three consecutive ticks. A closed port is noticed on the tick after every connect, never by
    // waiting out the time-out, re-connected to on the next, and the keyword gives up after its
    // retries. The clock stands still but for the waits after refused and failed replies and a
    // request delay that spaces the connections of a run.
    void serversTickByTick()
    {
        MockClock clock(Noon);
        SearchRig rig(1000000);
        rig.state.settings.inettimeout = 2;
        rig.state.settings.maxretries = 3;
        rig.engine.setBehaviour(u"alpha"_s, 0, {FakeEngine::Reply::Hang, 0, {}, {}});
        rig.start(u"mysite.example"_s, u"alpha"_s, u"1"_s);
        const auto connected = [&] { return rig.connected(1); };
        QStringList trail{after(rig), after(rig, connected)};
        QTRY_COMPARE(rig.engine.requests().size(), 1);
        trail << after(rig) << after(rig) << after(rig);
        QVERIFY(rig.job(1).socket != 0); // until the close is noticed
        trail << after(rig);
        QCOMPARE(int(rig.job(1).socket), 0);
        rig.engine.setBehaviour(u"alpha"_s, 0, {});
        trail << after(rig) << after(rig, connected) << after(rig, [&] { return rig.job(1).page == 1; });
        const QString waiting = u"waiting for page 1"_s;
        QCOMPARE(trail,
                 (QStringList{u"connecting to page 1"_s, waiting, waiting, waiting, u"timeout error "_s,
                              u"socket closed "_s, u"re-connect (1) to page 1"_s, waiting, u"Finished search"_s}));
        QCOMPARE(rig.window.lines().filter(u"alpha page 1"_s),
                 (QStringList{u"Timeout error on alpha page 1"_s, u"Socket closed alpha page 1"_s}));
        QCOMPARE(rig.engine.pagesRequested(u"alpha"_s), (QList<int>{0, 0}));

        // Refused and 5xx replies wait 5, 10 and 20 s of the clock, then end the keyword; 407 at once.
        rig.state.settings.inettimeout = 1000;
        for (const auto &[statusline, why] :
             {std::pair("HTTP/1.1 429 Too Many Requests"_ba, u"blocked (HTTP 429)"_s),
              std::pair("HTTP/1.0 502 Bad Gateway"_ba, u"service error (HTTP 502)"_s),
              std::pair("HTTP/1.1 407 Proxy Authentication Required"_ba, u"proxy authentication failed"_s)}) {
            const int waits = statusline.contains("407") ? 0 : 3;
            const qsizetype asked = rig.engine.requests().size();
            rig.engine.setBehaviour(u"alpha"_s, 0, {FakeEngine::Reply::Raw, 0, {}, statusline + "\r\n\r\n"});
            rig.start(u"mysite.example"_s, u"alpha"_s, u"1"_s);
            for (int i = 0; i <= waits; ++i) {
                const QString status =
                    why + (i < waits ? u", retry %1 of 3 in %2 s"_s.arg(i + 1).arg(5 << i) : QString());
                rig.tick();
                QVERIFY(rig.tick([&] { return rig.connected(1); }));
                QVERIFY2(QTest::qWaitFor([&] { return rig.job(1).status == status; }, 10000), qPrintable(status));
                QVERIFY(i == waits || rig.window.lines().contains(status + u" on alpha page 1"_s));
                rig.tick();
                QCOMPARE(int(rig.job(1).socket), 0); // still waiting
                QCOMPARE(rig.window.statuses().last(),
                         u"1 Total searches , %1 Searches in progress , %2 Searches Completed"_s.arg(i < waits ? 1 : 0)
                             .arg(i < waits ? 0 : 1));
                clock.advanceSeconds(5LL << i);
            }
            QCOMPARE(rig.engine.requests().size(), asked + waits + 1);
            QVERIFY(rig.job(1).done && rig.keyword(1).positions.isEmpty());
        }

        rig.engine.refuse();
        rig.start(u"mysite.example"_s, u"beta"_s, u"1"_s);
        trail = QStringList();
        QStringList expected{u"connecting to page 1"_s};
        while (!rig.job(1).done && trail.size() < 40) {
            const int socket = rig.job(1).socket;
            trail << after(rig, [&] {
                const int state = socket == 0 ? 0 : rig.run.pool().socket(socket).state();
                return state == SocketControl::Closed || state == SocketControl::Error;
            });
        }
        for (int retry = 1; retry <= 3; ++retry)
            expected << u"socket error "_s << u"re-connect (%1) to page 1"_s.arg(retry);
        QCOMPARE(trail, expected << u"socket error "_s << u"gave up after 3 retries (Connection refused)"_s);
        QCOMPARE(rig.window.lines().filter(u"beta page 1"_s),
                 QStringList(4, u"Socket error on beta page 1: Connection refused"_s));
        QCOMPARE(rig.run.unanswered(), 1);

        // One connection opens per request delay and its jitter; shuffled keywords go out of order.
        rig.tick(); // the run ends
        rig.state.settings.requestdelay = 2000;
        rig.state.settings.shuffle = true;
        const QStringList keys = sample::numbered(u"k"_s, 20);
        rig.start(u"mysite.example"_s, keys.join(u"\r\n"_s), u"1"_s);
        for (const int ms : {0, 1999, 3000}) {
            clock.set(Noon.addMSecs(ms));
            rig.tick();
            QCOMPARE(rig.window.lines().filter(u"Connecting page 1 search term k"_s).size(), ms < 3000 ? 1 : 2);
        }
        QStringList order;
        for (const FetchJob &job : rig.state.jobs)
            order << job.key;
        QVERIFY(order != keys);
        QCOMPARE(QSet<QString>(order.begin(), order.end()), QSet<QString>(keys.begin(), keys.end()));
    }

    // The status code, the body after the head ("-" while the head has not ended) and the value
    // of Content-Length ("null" when there is none), as every reader of a reply takes them.
    void replyHead_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("read");
        const QString ok = u"HTTP/1.1 200 OK\r\n"_s;
        QTest::newRow("ordinary") << ok + u"Content-Length: 2\r\n\r\nhi"_s << u"200 hi 2"_s;
        QTest::newRow("no reason") << u"HTTP/1.0 503\r\n\r\n"_s << u"503  null"_s;
        QTest::newRow("bare line feeds") << u"HTTP/1.1 200 OK\ncontent-length:  7 \n\nbody\r\n\r\n"_s
                                         << u"200 body\r\n\r\n 7"_s;
        QTest::newRow("head not ended") << ok + u"Content-Length: 9"_s << u"200 - 9"_s;
        QTest::newRow("four digits") << u"HTTP/1.1 2000 OK\r\n\r\n"_s << u"0  null"_s;
        QTest::newRow("two digits") << u"HTTP/1.1 20 OK\r\n\r\n"_s << u"0  null"_s;
        QTest::newRow("code on the next line") << u"HTTP/1.1\r\n200 OK\r\n\r\n"_s << u"0  null"_s;
        QTest::newRow("not at the start") << u"\r\n"_s + ok + u"\r\n"_s << u"0  null"_s;
        QTest::newRow("blank before the colon") << ok + u"Content-Length : 5\r\n\r\n"_s << u"200  null"_s;
        QTest::newRow("continued line") << ok + u"X: a\r\n Content-Length: 5\r\n\r\n"_s << u"200  null"_s;
    }
    void replyHead()
    {
        QFETCH(QString, reply);
        const qsizetype start = bodystart(reply);
        const QStringView head = start < 0 ? QStringView(reply) : QStringView(reply).first(start);
        const QStringView length = headervalue(head, u"Content-Length");
        const QString read = QString::number(statuscode(reply)) + u' ' + (start < 0 ? u"-"_s : reply.sliced(start)) +
                             u' ' + (length.isNull() ? u"null"_s : length.toString());
        QTEST(read, "read");
    }

    // A SOAP fault on page 2 sends that keyword alone to the HTML page, for this run only. Through a
    // proxy the connection goes to the proxy and the request takes the proxy form, credentials
    // included; the fake engine stands in for the proxy and records it verbatim. (The page
    // requests' proxy form: tst_requests and tst_searchcli's secretsOutOfSight.) Then, through the
    // same proxy, the ends of a run that reads too much or too slowly.
    void soapFaultFallsBack()
    {
        SearchRig rig;
        rig.useproxy(rig.engine.port(), u"tester"_s, u"secret"_s);
        rig.state.settings.useapi = true;
        rig.state.settings.apihost = u"api.invalid:8080"_s;
        rig.state.settings.apikey = u"KEY"_s;
        rig.engine.place(u"beta"_s, 2, u"http://www.mysite.example/b"_s);
        rig.engine.place(u"alpha"_s, 15, u"http://www.mysite.example/a"_s);
        rig.engine.setBehaviour(u"alpha"_s, 1, {FakeEngine::Reply::Fault, 0, Fault, {}});
        rig.start(u"mysite.example"_s, u"alpha\r\nbeta"_s, u"3"_s);
        QVERIFY(rig.finish());
        QCOMPARE(rig.verdict(1), u"Finished search | pages 0 1 1 2 | 30 hits | found 15"_s);
        QCOMPARE(rig.verdict(2), u"Finished search | pages 0 1 2 | 30 hits | found 2"_s);
        QStringList html; // the pages asked for without SOAP
        for (const FakeEngine::Request &request : rig.engine.requests()) {
            if (!request.soap)
                html << request.keyword + u' ' + QString::number(request.page);
        }
        QCOMPARE(html, (QStringList{u"alpha 1"_s, u"alpha 2"_s}));
        QVERIFY(rig.window.lines().contains(u"Problem on page 2 search term alpha fault "_s + Fault));
        QVERIFY(rig.window.lblwarn().startsWith(u"Exception from service object:\r\n\r\n Daily limit"_s));
        const QByteArray first = rig.engine.requests().first().raw;
        const QByteArray head = "POST http://api.invalid:8080/search/beta2 HTTP/1.0\r\n"
                                "Proxy-Authorization: Basic dGVzdGVyOnNlY3JldA==\r\nAccept: text/html";
        QCOMPARE(first.left(head.size()), head);
        QVERIFY(first.contains("\r\nHost: api.invalid:8080\r\n"));

        rig.engine.clearRecords();
        rig.run.mnusearch_Click();
        QVERIFY(rig.finish());
        QVERIFY(rig.engine.requests().first().soap);
        QCOMPARE(rig.engine.pagesRequested(u"alpha"_s), (QList<int>{0, 1, 1, 2}));

        // Pages of 16,384 hits fill a keyword's 32,767 and count; a trickling server is given up.
        rig.state.settings.useapi = false;
        const QList<FakeEngine::Hit> hits(16384, {u"http://www.other.example/"_s, u"T"_s, u"S"_s});
        rig.engine.setHits(u"huge"_s, 0, hits);
        rig.engine.setHits(u"huge"_s, 1, hits);
        rig.start(u"mysite.example"_s, u"huge"_s, u"2"_s);
        QVERIFY(rig.finish(60000));
        QCOMPARE(rig.verdict(1), u"Finished search | pages 0 1 | 32767 hits | found "_s);
        QVERIFY(rig.window.lines().contains(u"Kept 16383 of 16384 hits of page 2 search term huge"_s));
        rig.state.settings.inettimeout = 1;
        rig.state.settings.maxretries = 2;
        rig.engine.setDefaultBehaviour({FakeEngine::Reply::Page, 0, {}, {}, 1});
        rig.start(u"mysite.example"_s, u"trickle"_s, u"1"_s);
        QVERIFY(rig.finish());
        QCOMPARE(rig.verdict(1), u"gave up after 2 retries (timeout error) | pages 0 0 0 | 0 hits | found "_s);
    }

    // A search through a real HTTP proxy with Basic authentication, with the right password and a
    // wrong one: tinyproxy, started here on 127.0.0.1 in front of the fake engine. HTTPS goes
    // through its CONNECT tunnel to a TLS front of the engine.
    void realProxy()
    {
        if (!QFile::exists(TinyProxy))
            QSKIP("tinyproxy is not installed (scripts/setup.sh installs it)");
        QTemporaryDir dir;
        QTcpServer free;
        QVERIFY(free.listen(QHostAddress::LocalHost));
        const quint16 port = free.serverPort();
        free.close();
        const QString conf = dir.filePath(u"tinyproxy.conf"_s);
        QVERIFY(writebytes(conf, "Port " + QByteArray::number(port) +
                                     "\nListen 127.0.0.1\nAllow 127.0.0.1\nBasicAuth tester s3cret\nTimeout 10\n"
                                     "MaxClients 20\nLogLevel Error\n"));
        QProcess proxy;
        proxy.start(TinyProxy, {u"-d"_s, u"-c"_s, conf});
        const auto end = qScopeGuard([&proxy] {
            proxy.terminate();
            proxy.waitForFinished(3000);
        });
        QVERIFY(proxy.waitForStarted());
        QVERIFY(QTest::qWaitFor(
            [port] {
                QTcpSocket probe;
                probe.connectToHost(QHostAddress::LocalHost, port);
                return probe.waitForConnected(100);
            },
            5000));
        for (const auto &[https, passes] :
             {std::pair(false, true), std::pair(false, false), std::pair(true, true), std::pair(true, false)}) {
            const QString row = (https ? u"https, "_s : QString()) + (passes ? u"right"_s : u"wrong"_s) + u": "_s;
            SearchRig rig;
            TlsRelay relay;
            if (https) {
                QVERIFY(relay.start(dir.path(), rig.engine.port()));
                rig.state.settings.searchhost = relay.hostport();
                rig.state.settings.cafile = relay.cafile;
            }
            rig.useproxy(port, u"tester"_s, passes ? u"s3cret"_s : u"wrong"_s);
            rig.engine.place(u"blue widgets"_s, 14, u"http://www.mysite.example/blue"_s);
            rig.start(u"mysite.example"_s, u"blue widgets\r\nred"_s, u"2"_s);
            QVERIFY2(rig.finish(30000), qPrintable(row));
            const QString refused = u"proxy authentication failed | pages  | 0 hits | found "_s;
            QCOMPARE(row + rig.verdict(1),
                     row + (passes ? u"Finished search | pages 0 1 | 20 hits | found 14"_s : refused));
            QCOMPARE(row + rig.verdict(2),
                     row + (passes ? u"Finished search | pages 0 1 | 20 hits | found "_s : refused));
            QCOMPARE(errorreports::errortext(), QString());
            for (const FakeEngine::Request &request : rig.engine.requests()) {
                QVERIFY2(request.raw.startsWith("GET /search?hl=en&ie=UTF-8&start="), qPrintable(row));
                QVERIFY2(!request.raw.contains("Proxy-Authorization"), qPrintable(row));
            }
        }
    }

    // Whatever a server sends, the run goes on: each of these replies is read as a page of hits,
    // ends its keyword as a page this service cannot read (never as "not found"), or, ended before
    // it is whole, is retried like a socket error and never read as a page of fewer hits. A reply
    // longer than "maxreply" is cut there and read up to the cut. A reset or an early close is
    // retried alike in tst_searchrun's sameAsRecorded.
    void survives_data()
    {
        QTest::addColumn<FakeEngine::Behaviour>("reply");
        QTest::addColumn<qint64>("maxreply"); // 0: the default
        QTest::addColumn<QString>("verdict");
        const auto row = [](const char *tag, const QByteArray &raw, const QString &verdict, qint64 maxreply = 0) {
            QTest::newRow(tag) << FakeEngine::Behaviour{FakeEngine::Reply::Raw, 0, {}, raw} << maxreply << verdict;
        };
        const QByteArray ok = "HTTP/1.1 200 OK\r\n\r\n",
                         chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
        const QString once = u" | pages 0 | 0 hits | found "_s;
        const QString unread = u"unrecognised page (not the result-page layout this service reads)"_s;
        const QString empty = u"unrecognised page (empty reply)"_s + once;
        const QString retried = u"gave up after 2 retries (reply cut short) | pages 0 0 0 | 0 hits | found "_s;
        const QByteArray hit = "<p class=g><a href=http://mysite.example/ x>T</a><font size=-1>s<br><font>";
        row("short of its length", "HTTP/1.1 200 OK\r\nContent-Length: 900\r\n\r\n" + hit, retried);
        row("no last chunk", chunked + "4a\r\n" + hit, retried);
        row("headers cut", "HTTP/1.1 200 OK\r\nContent-Le", retried);
        // A reply is cut after "maxreply" bytes: a link that ends on the last byte is read, one that
        // ends on the byte after it is not.
        const QByteArray early = "<p class=g><a href=http://mysite.example/ t=1>T</a><font size=-1>s<br><font>";
        const QByteArray late = "<p class=g><a href=http://mysite.example/late";
        for (const int past : {0, 1}) {
            const QByteArray filler(100000 - 1 + past - ok.size() - early.size() - late.size(), ' ');
            row(past == 0 ? "link ends at maxreply" : "link ends past maxreply",
                ok + early + filler + late + " t=1>T</a>",
                u"Finished search; reply of page 1 cut at 100000 bytes | pages 0 | %1"_s.arg(
                    past == 0 ? u"2 hits | found 1 2"_s : u"1 hits | found 1"_s),
                100000);
        }
        QTest::newRow("never ends") << FakeEngine::Behaviour{FakeEngine::Reply::Endless, 0, {}, {}} << qint64(0)
                                    << unread + u"; reply of page 1 cut at 8388608 bytes"_s + once;
        row("binary garbage", garbage(300000), unread + once);
        row("garbage claiming chunks", chunked + garbage(300000), empty);
        row("16 hex digit chunk size", chunked + "FFFFFFFFFFFFFFFF\r\nabc\r\n0\r\n\r\n", empty);
        row("chunk size past the end", chunked + "7fffffff\r\nabc\r\n0\r\n\r\n", empty);
        row("NUL bytes in a page", ok + "<p class=g><a href=http://a\0b/ x>T\0</a>"_ba,
            u"Finished search | pages 0 | 1 hits | found "_s);
        row("flood of hits",
            QByteArray("<p class=g><a href=http://other.example/ >T</a><font size=-1>s<font>").repeated(80000),
            u"Finished search | pages 0 | 32767 hits | found "_s);
        // Chunks in pieces of 97 bytes are joined before they are decoded and parsed.
        QTest::newRow("page in pieces") << FakeEngine::Behaviour{FakeEngine::Reply::Page, 0, {}, {}, 97} << qint64(0)
                                        << u"Finished search | pages 0 | 10 hits | found 7"_s;
    }
    void survives()
    {
        QFETCH(FakeEngine::Behaviour, reply);
        QFETCH(qint64, maxreply);
        SearchRig rig;
        rig.state.settings.maxretries = 2;
        if (maxreply != 0)
            rig.state.settings.maxreply = maxreply;
        rig.engine.setChunked(true);
        rig.engine.place(u"alpha"_s, 7, u"http://mysite.example/"_s);
        rig.engine.setBehaviour(u"alpha"_s, 0, reply);
        rig.start(u"mysite.example"_s, u"alpha\r\nbeta"_s, u"1"_s);
        QVERIFY(rig.finish(60000));
        const QString verdict = rig.verdict(1);
        QTEST(verdict, "verdict");
        QVERIFY(rig.job(1).buffer.size() <= 2 * Fetcher::ReplyLimit);
        QCOMPARE(rig.job(2).hits.ubound(), 10);
        QCOMPARE(rig.run.pool().openCount(), 0);
        // A failure inside a parser is trapped and reported, never fatal.
        QVERIFY(!verdict.startsWith(u"gave up") || errorreports::errortext().isEmpty());
        errorreports::clearerrortext();
    }
};

QTEST_GUILESS_MAIN(TestFetcher)
#include "tst_fetcher.moc"
