#include "search/replyhead.h"
#include "searchrig.h"
#include "support/mockclock.h"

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

QByteArray garbage(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(20050304);
    for (char &c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

} // namespace

class TestFetcher : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(errorreports::errortext(), QString()); }

    // A server that accepts and never answers: time-out, release, re-connect, in that order
    // on three consecutive ticks.
    void timeoutSequence()
    {
        SearchRig rig(1000000);
        rig.state.settings.inettimeout = 2;
        rig.engine.setBehaviour(u"alpha"_s, 0, {FakeEngine::Reply::Hang, 0, {}, {}});
        rig.start(u"mysite.example"_s, u"alpha"_s, u"1"_s);
        rig.tick();
        QVERIFY(rig.tick([&] { return rig.connected(1); }));
        QTRY_COMPARE(rig.engine.requests().size(), 1);
        rig.tick();
        rig.tick();
        QCOMPARE(rig.job(1).status, u"waiting for page 1"_s);
        rig.tick();
        QCOMPARE(rig.job(1).status, u"timeout error "_s);
        QVERIFY(rig.job(1).socket != 0);
        QCOMPARE(rig.window.lines().last(), u"Timeout error on alpha page 1"_s);
        rig.tick();
        QCOMPARE(rig.job(1).status, u"socket closed "_s);
        QCOMPARE(int(rig.job(1).socket), 0);
        QCOMPARE(rig.window.lines().last(), u"Socket closed alpha page 1"_s);
        rig.engine.setBehaviour(u"alpha"_s, 0, {});
        rig.tick();
        QCOMPARE(rig.job(1).status, u"re-connect (1) to page 1"_s);
        QVERIFY(rig.tick([&] { return rig.connected(1); }));
        QVERIFY(rig.tick([&] { return rig.job(1).page == 1; }));
        QCOMPARE(rig.job(1).status, u"Finished search"_s);
        QCOMPARE(rig.engine.pagesRequested(u"alpha"_s), (QList<int>{0, 0}));
    }

    // A closed port is noticed on the tick after every connect, never by waiting out the
    // time-out, re-connected to on the next, and the keyword gives up after its retries; the clock
    // stands still throughout. (A server back in time is read as after a time-out: timeoutSequence.)
    void refusedEveryTry()
    {
        MockClock clock(Noon);
        SearchRig rig(1000000);
        rig.state.settings.inettimeout = 5;
        rig.state.settings.maxretries = 3;
        rig.engine.refuse();
        rig.start(u"mysite.example"_s, u"alpha"_s, u"1"_s);
        int ticks = 0;
        while (!rig.job(1).done && ticks < 40) {
            const int socket = rig.job(1).socket;
            QVERIFY(rig.tick([&] {
                const int state = socket == 0 ? 0 : rig.run.pool().socket(socket).state();
                return state == SocketControl::Closed || state == SocketControl::Error;
            }));
            ++ticks;
            const QString first[] = {u"connecting to page 1"_s, u"socket error "_s, u"re-connect (1) to page 1"_s};
            if (ticks <= 3)
                QCOMPARE(rig.job(1).status, first[ticks - 1]);
        }
        QCOMPARE(rig.job(1).status, u"gave up after 3 retries (Connection refused)"_s);
        QCOMPARE(rig.window.lines().filter(u"Socket error on alpha page 1: Connection refused"_s).size(), 4);
        QCOMPARE(rig.window.lines().filter(u"Timeout error"_s).size(), 0);
        QCOMPARE(ticks, 2 * 4 + 1); // connect and notice per try, then give up
        QCOMPARE(rig.run.unanswered(), 1);
    }

    // The status line, the end of the head and a header's value, as every reader of a reply
    // takes them; "-" for a head that has not ended, "null" for a header that is not there.
    void replyHead_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("length");
        // Most have no body and no length.
        const auto row = [](const char *tag, const QString &reply, int status, const QString &body = {},
                            const QString &length = u"null"_s) {
            QTest::newRow(tag) << reply << status << body << length;
        };
        const QString ok = u"HTTP/1.1 200 OK\r\n"_s;
        row("ordinary", ok + u"Content-Length: 2\r\n\r\nhi"_s, 200, u"hi"_s, u"2"_s);
        row("no reason", u"HTTP/1.0 503\r\n\r\n"_s, 503);
        row("bare line feeds", u"HTTP/1.1 200 OK\ncontent-length:  7 \n\nbody\r\n\r\n"_s, 200, u"body\r\n\r\n"_s,
            u"7"_s);
        row("head not ended", ok + u"Content-Length: 9"_s, 200, u"-"_s, u"9"_s);
        row("four digits", u"HTTP/1.1 2000 OK\r\n\r\n"_s, 0);
        row("two digits", u"HTTP/1.1 20 OK\r\n\r\n"_s, 0);
        row("two spaces", u"HTTP/1.1  200 OK\r\n\r\n"_s, 0);
        row("code on the next line", u"HTTP/1.1\r\n200 OK\r\n\r\n"_s, 0);
        row("not at the start", u"\r\n"_s + ok + u"\r\n"_s, 0);
        row("blank before the colon", ok + u"Content-Length : 5\r\n\r\n"_s, 200);
        row("continued line", ok + u"X: a\r\n Content-Length: 5\r\n\r\n"_s, 200);
        row("longer name", ok + u"Content-Length-Max: 5\r\n\r\n"_s, 200);
    }
    void replyHead()
    {
        QFETCH(QString, reply);
        const qsizetype start = bodystart(reply);
        QTEST(statuscode(reply), "status");
        QTEST(start < 0 ? u"-"_s : reply.sliced(start), "body");
        const QStringView head = start < 0 ? QStringView(reply) : QStringView(reply).first(start);
        const QStringView length = headervalue(head, u"Content-Length");
        QTEST(length.isNull() ? u"null"_s : length.toString(), "length");
    }

    // A SOAP fault on page 2 sends that keyword alone to the HTML page, for this run only.
    void soapFaultFallsBack()
    {
        SearchRig rig;
        rig.state.settings.useapi = true;
        rig.state.settings.apikey = u"KEY"_s;
        rig.engine.place(u"beta"_s, 2, u"http://www.mysite.example/b"_s);
        rig.engine.place(u"alpha"_s, 15, u"http://www.mysite.example/a"_s);
        rig.engine.setBehaviour(u"alpha"_s, 1, {FakeEngine::Reply::Fault, 0, Fault, {}});
        rig.start(u"mysite.example"_s, u"alpha\r\nbeta"_s, u"3"_s);
        QVERIFY(rig.finish());
        QList<QPair<bool, int>> alpha, beta;
        for (const FakeEngine::Request &request : rig.engine.requests())
            (request.keyword == u"alpha" ? alpha : beta).append({request.soap, request.page});
        QCOMPARE(alpha, (QList<QPair<bool, int>>{{true, 0}, {true, 1}, {false, 1}, {false, 2}}));
        QCOMPARE(beta, (QList<QPair<bool, int>>{{true, 0}, {true, 1}, {true, 2}}));
        QVERIFY(rig.window.lines().contains(u"Problem on page 2 search term alpha fault "_s + Fault));
        QVERIFY(rig.window.lblwarn().startsWith(u"Exception from service object:\r\n\r\n Daily limit"_s));
        QCOMPARE(int(rig.keyword(1).positions[1].position), 15);
        QCOMPARE(int(rig.keyword(2).positions[1].position), 2);
        QCOMPARE(rig.keyword(2).positions[1].title, u"Result <b>2</b> for beta"_s);

        rig.engine.clearRecords();
        rig.run.mnusearch_Click();
        QVERIFY(rig.finish());
        QVERIFY(rig.engine.requests().first().soap);
        QCOMPARE(rig.engine.pagesRequested(u"alpha"_s), (QList<int>{0, 1, 1, 2}));
    }

    // With a proxy the connection goes to the proxy and the request takes the proxy form,
    // credentials included; the fake engine stands in for the proxy and records it verbatim. The
    // page requests' proxy form is in tst_requests and tst_searchcli's secretsOutOfSight.
    void proxyForm()
    {
        SearchRig rig;
        rig.useproxy(rig.engine.port(), u"tester"_s, u"secret"_s);
        rig.state.settings.useapi = true;
        rig.state.settings.apihost = u"api.invalid:8080"_s;
        rig.start(u"mysite.example"_s, u"two words"_s, u"2"_s);
        QVERIFY(rig.finish());
        QCOMPARE(rig.engine.pagesRequested(u"two words"_s), (QList<int>{0, 1}));
        const QByteArray first = rig.engine.requests().first().raw;
        const QByteArray head = "POST http://api.invalid:8080/search/beta2 HTTP/1.0\r\n"
                                "Proxy-Authorization: Basic dGVzdGVyOnNlY3JldA==\r\nAccept: text/html";
        QCOMPARE(first.left(head.size()), head);
        QVERIFY(first.contains("\r\nHost: api.invalid:8080\r\n"));
    }

    // A search through a real HTTP proxy with Basic authentication: tinyproxy, started here on
    // 127.0.0.1 in front of the fake engine. HTTPS goes through its CONNECT tunnel to a TLS front
    // of the engine.
    void realProxy_data()
    {
        QTest::addColumn<bool>("passes"); // the right password, or a wrong one
        QTest::addColumn<bool>("https");
        QTest::newRow("right password") << true << false;
        QTest::newRow("wrong password") << false << false;
        QTest::newRow("https, right password") << true << true;
        QTest::newRow("https, wrong password") << false << true;
    }
    void realProxy()
    {
        QFETCH(bool, passes);
        QFETCH(bool, https);
        if (!QFile::exists(TinyProxy))
            QSKIP("tinyproxy is not installed (scripts/setup.sh installs it)");
        QTemporaryDir dir;
        QTcpServer free;
        QVERIFY(free.listen(QHostAddress::LocalHost));
        const quint16 port = free.serverPort();
        free.close();
        QFile conf(dir.filePath(u"tinyproxy.conf"_s));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("Port " + QByteArray::number(port) +
                   "\nListen 127.0.0.1\nAllow 127.0.0.1\nBasicAuth tester s3cret\nTimeout 10\nMaxClients 20\n"
                   "LogLevel Error\n");
        conf.close();
        QProcess proxy;
        proxy.start(TinyProxy, {u"-d"_s, u"-c"_s, conf.fileName()});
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
        QVERIFY(rig.finish(30000));
        QCOMPARE(rig.job(2).status, passes ? u"Finished search"_s : u"proxy authentication failed"_s);
        QCOMPARE(errorreports::errortext(), QString());
        if (!passes) {
            QVERIFY(rig.engine.requests().isEmpty() && rig.job(1).hits.isEmpty());
            return;
        }
        QCOMPARE(rig.engine.pagesRequested(u"red"_s), (QList<int>{0, 1}));
        for (const FakeEngine::Request &request : rig.engine.requests()) {
            QVERIFY(request.raw.startsWith("GET /search?hl=en&ie=UTF-8&start="));
            QVERIFY(!request.raw.contains("Proxy-Authorization"));
        }
        QCOMPARE(int(rig.keyword(1).positions[1].position), 14);
    }

    // Replies that arrive in many small pieces are joined before they are decoded and parsed.
    void replyInPieces()
    {
        SearchRig rig;
        rig.engine.setChunked(true);
        rig.engine.setDefaultBehaviour({FakeEngine::Reply::Page, 0, {}, {}, 97});
        rig.engine.place(u"alpha"_s, 7, u"http://mysite.example/"_s);
        rig.start(u"mysite.example"_s, u"alpha"_s, u"1"_s);
        QVERIFY(rig.finish());
        QCOMPARE(int(rig.keyword(1).positions[1].position), 7);
        const QByteArray reply = rig.engine.htmlReply(rig.engine.hits(u"alpha"_s, 0));
        QCOMPARE(rig.window.restxt(),
                 QString::fromLatin1(reply).replace(u"\r"_s, QString()).replace(u"\n"_s, u"\r\n"_s));
    }

    // Whatever a server sends, the run goes on: each of these replies is read as a page of hits,
    // ends its keyword as a page this service cannot read (never as "not found"), or, ended before
    // it is whole, is retried like a socket error and never read as a page of fewer hits. A reset
    // or an early close is retried alike in tst_searchrun's sameAsRecorded.
    void survives_data()
    {
        QTest::addColumn<int>("reply");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("status");
        const auto raw = int(FakeEngine::Reply::Raw);
        const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
        const QString unread = u"unrecognised page (not the result-page layout this service reads)"_s;
        const QString empty = u"unrecognised page (empty reply)"_s;
        const QString cut = unread + u"; reply of page 1 cut at 8388608 bytes"_s;
        const QString shortened = u"gave up after 2 retries (reply cut short)"_s;
        const QByteArray hit = "<p class=g><a href=http://mysite.example/ x>T</a><font size=-1>s<br><font>";
        QTest::newRow("short of its length")
            << raw << "HTTP/1.1 200 OK\r\nContent-Length: 900\r\n\r\n" + hit << shortened;
        QTest::newRow("no last chunk") << raw << chunked + "4a\r\n" + hit << shortened;
        QTest::newRow("headers cut") << raw << "HTTP/1.1 200 OK\r\nContent-Le"_ba << shortened;
        QTest::newRow("50 MB") << raw << "HTTP/1.1 200 OK\r\n\r\n" + QByteArray(50 * 1024 * 1024, 'x') << cut;
        QTest::newRow("never ends") << int(FakeEngine::Reply::Endless) << QByteArray() << cut;
        QTest::newRow("binary garbage") << raw << garbage(300000) << unread;
        QTest::newRow("garbage claiming chunks") << raw << chunked + garbage(300000) << empty;
        QTest::newRow("16 hex digit chunk size") << raw << chunked + "FFFFFFFFFFFFFFFF\r\nabc\r\n0\r\n\r\n" << empty;
        QTest::newRow("chunk size past the end") << raw << chunked + "7fffffff\r\nabc\r\n0\r\n\r\n" << empty;
        QTest::newRow("NUL bytes in a page")
            << raw << "HTTP/1.1 200 OK\r\n\r\n<p class=g><a href=http://a\0b/ x>T\0</a>"_ba << u"Finished search"_s;
        QTest::newRow("flood of hits")
            << raw
            << QByteArray("<p class=g><a href=http://mysite.example/ >T</a><font size=-1>s<font>").repeated(40000)
            << u"Finished search"_s;
    }
    void survives()
    {
        QFETCH(int, reply);
        QFETCH(QByteArray, raw);
        QFETCH(QString, status);
        SearchRig rig;
        rig.state.settings.maxretries = 2;
        rig.engine.setBehaviour(u"alpha"_s, 0, {FakeEngine::Reply(reply), 0, {}, raw});
        rig.start(u"mysite.example"_s, u"alpha\r\nbeta"_s, u"1"_s);
        QVERIFY(rig.finish(60000));
        QCOMPARE(rig.job(1).status, status);
        const bool read = status.startsWith(u"Finished"), retried = status.startsWith(u"gave up");
        QCOMPARE(int(rig.job(1).page), read ? 1 : 0);
        QCOMPARE(rig.engine.pagesRequested(u"alpha"_s), (retried ? QList<int>{0, 0, 0} : QList<int>{0}));
        QCOMPARE(rig.window.lines().contains(u"Reply cut short on alpha page 1"_s), retried);
        QVERIFY(read || rig.job(1).hits.isEmpty());
        QVERIFY(rig.job(1).buffer.size() <= 2 * Fetcher::ReplyLimit);
        QVERIFY(!rig.window.restxt().isEmpty());
        QCOMPARE(rig.job(2).hits.ubound(), 10);
        QCOMPARE(rig.run.pool().openCount(), 0);
        // A failure inside a parser is trapped and reported, never fatal.
        QVERIFY(!retried || errorreports::errortext().isEmpty());
        errorreports::clearerrortext();
    }

    // The cut is at the limit "maxreply" (the default's in survives): what was read up to there
    // is what gets parsed, and the keyword's status names the cut.
    void replyLimit()
    {
        const qint64 limit = 100000;
        SearchRig rig;
        rig.state.settings.maxreply = limit;
        const QByteArray head = "HTTP/1.1 200 OK\r\n\r\n<p class=g><a href=http://mysite.example/ x>T</a><font "
                                "size=-1>s<br><font color=#008000>";
        QByteArray raw = head + QByteArray(limit, ' ') +
                         "<p class=g><a href=http://mysite.example/late x>T</a><font size=-1>s<br><font>";
        rig.engine.setBehaviour(u"alpha"_s, 0, {FakeEngine::Reply::Raw, 0, {}, raw});
        rig.start(u"mysite.example"_s, u"alpha"_s, u"1"_s);
        QVERIFY(rig.finish(30000));
        QCOMPARE(rig.window.restxt().size(), limit);
        QCOMPARE(rig.job(1).hits.ubound(), 1);
        QCOMPARE(rig.job(1).hits[1].url, u"http://mysite.example/"_s);
        QCOMPARE(rig.keyword(1).action, u"Finished search; reply of page 1 cut at 100000 bytes"_s);
    }

    // A trickling server is given up; pages of 16,384 hits fill a keyword's 32,767 and count.
    void runsEnd()
    {
        SearchRig trickle;
        trickle.state.settings.inettimeout = 1;
        trickle.state.settings.maxretries = 2;
        trickle.engine.setDefaultBehaviour({FakeEngine::Reply::Page, 0, {}, {}, 1});
        trickle.start(u"mysite.example"_s, u"alpha"_s, u"1"_s);
        QVERIFY(trickle.finish());
        QCOMPARE(trickle.job(1).status, u"gave up after 2 retries (timeout error)"_s);
        QCOMPARE(trickle.engine.pagesRequested(u"alpha"_s), (QList<int>{0, 0, 0}));

        SearchRig huge;
        const QList<FakeEngine::Hit> hits(16384, {u"http://www.other.example/"_s, u"T"_s, u"S"_s});
        huge.engine.setHits(u"alpha"_s, 0, hits);
        huge.engine.setHits(u"alpha"_s, 1, hits);
        huge.start(u"mysite.example"_s, u"alpha"_s, u"2"_s);
        QVERIFY(huge.finish(60000));
        QCOMPARE(huge.job(1).hits.ubound(), 32767);
        QVERIFY(huge.window.lines().contains(u"Kept 16383 of 16384 hits of page 2 search term alpha"_s));
    }

    // Refused and 5xx replies wait 5, 10 and 20 s of the clock, then end the keyword; 407 at once.
    void backoff_data()
    {
        QTest::addColumn<QByteArray>("statusline");
        QTest::addColumn<QString>("why");
        QTest::newRow("429") << "HTTP/1.1 429 Too Many Requests"_ba << u"blocked (HTTP 429)"_s;
        QTest::newRow("502") << "HTTP/1.0 502 Bad Gateway"_ba << u"service error (HTTP 502)"_s;
        QTest::newRow("407") << "HTTP/1.1 407 Proxy Authentication Required"_ba << u"proxy authentication failed"_s;
    }
    void backoff()
    {
        QFETCH(QByteArray, statusline);
        QFETCH(QString, why);
        const int waits = statusline.contains("407") ? 0 : 3;
        MockClock clock(Noon);
        SearchRig rig(1000000);
        rig.engine.setBehaviour(u"alpha"_s, 0, {FakeEngine::Reply::Raw, 0, {}, statusline + "\r\n\r\n"});
        rig.start(u"mysite.example"_s, u"alpha"_s, u"1"_s);
        for (int i = 0; i <= waits; ++i) {
            const QString status = why + (i < waits ? u", retry %1 of 3 in %2 s"_s.arg(i + 1).arg(5 << i) : QString());
            rig.tick();
            QVERIFY(rig.tick([&] { return rig.connected(1); }));
            QVERIFY(QTest::qWaitFor([&] { return rig.job(1).status == status; }, 10000));
            QVERIFY(i == waits || rig.window.lines().contains(status + u" on alpha page 1"_s));
            rig.tick();
            QCOMPARE(int(rig.job(1).socket), 0); // still waiting
            QCOMPARE(rig.window.statuses().last(),
                     u"1 Total searches , %1 Searches in progress , %2 Searches Completed"_s.arg(i < waits ? 1 : 0)
                         .arg(i < waits ? 0 : 1));
            clock.advanceSeconds(5LL << i);
        }
        QCOMPARE(rig.engine.requests().size(), waits + 1);
        QVERIFY(rig.job(1).done && rig.keyword(1).positions.isEmpty());
    }

    // One connection opens per request delay and its jitter; shuffled keywords go out of order.
    void politeness()
    {
        MockClock clock(Noon);
        SearchRig rig(1000000);
        rig.state.settings.requestdelay = 2000;
        rig.state.settings.shuffle = true;
        QStringList keys, order;
        for (int k = 1; k <= 20; ++k)
            keys << u"k"_s + QString::number(k);
        rig.start(u"mysite.example"_s, keys.join(u"\r\n"_s), u"1"_s);
        for (const int ms : {0, 1999, 3000}) {
            clock.set(Noon.addMSecs(ms));
            rig.tick();
            QCOMPARE(rig.window.lines().filter(u"Connecting page 1"_s).size(), ms < 3000 ? 1 : 2);
        }
        for (const FetchJob &job : rig.state.jobs)
            order << job.key;
        QVERIFY(order != keys);
        QCOMPARE(QSet<QString>(order.begin(), order.end()), QSet<QString>(keys.begin(), keys.end()));
    }
};

QTEST_GUILESS_MAIN(TestFetcher)
#include "tst_fetcher.moc"
