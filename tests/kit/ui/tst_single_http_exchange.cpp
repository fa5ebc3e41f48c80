// The one-request HTTP client against a loopback server: the request as written, each way an
// answer may end (length, chunks, the server closing, after an interim answer), and the answers
// that fail it (not HTTP, over the limit, a connection closed unanswered, which is never tried
// again).

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <optional>

#include "kit/ui/SingleHttpExchange.h"
#include "support/QtTestMain.h"

namespace {

// Answers every request on 127.0.0.1 with `reply` (then closes) and keeps what it was sent.
class Server : public QObject {
public:
    Server() {
        // Port 0 lets the system choose a free port. The url() method asks the server for the real
        // number, so it gives a usable address only after this call.
        server_.listen(QHostAddress(QHostAddress::LocalHost), 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                // The signal may come with only part of a request, so the bytes pile up in
                // `request` and the answer waits until the header's blank line is there and the
                // text ends with `body`. With an empty `body` the second test is true for any
                // text, so a GET is answered as soon as its header is complete.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    request += socket->readAll();
                    if (!request.contains("\r\n\r\n") || !request.endsWith(body)) return;
                    socket->write(reply);
                    // The socket closes only after the pending bytes are written, so the reply
                    // goes out whole. An empty reply makes this a plain close without an answer.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QUrl url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/path/x?a=1").arg(server_.serverPort()));
    }

    // Set `reply`, and `body` when the request has one, before the exchange starts: the handler
    // reads both when bytes arrive. `request` is never cleared, so a second connection would
    // append to it.
    QByteArray reply;
    QByteArray body;
    QByteArray request;
    int connections = 0;

private:
    QTcpServer server_;
};

// Turns the callback of start() into a return value. Client and server share this thread, so the
// loop's event processing moves both sides along. The callback writes to locals by reference, so
// the loop may not be left before it has run; there is no time limit of its own here.
std::optional<SingleHttpExchange::Answer> exchange(SingleHttpExchange::Request request) {
    // A separate flag is needed because an empty `out` is also a valid outcome: it is how a failed
    // exchange is reported.
    bool done = false;
    std::optional<SingleHttpExchange::Answer> out;
    SingleHttpExchange::start(std::move(request), [&](std::optional<SingleHttpExchange::Answer> answer) {
        out = std::move(answer);
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return out;
}

}  // namespace

class SingleHttpExchangeTest : public QObject {
    Q_OBJECT
private slots:
    void writesTheRequestOnceInItsOrder() {
        Server server;
        // The server must know the body too, or it would answer after the header and `request`
        // might lack the seven bytes that follow.
        server.body = "{\"a\":1}";
        server.reply = "HTTP/1.1 204 No Content\r\n\r\n";
        SingleHttpExchange::Request request;
        request.method = "POST";
        request.url = server.url();
        request.headers = {{"Content-Type", "application/json"}, {"User-Agent", "EEG Nevoscan"}};
        request.body = server.body;
        const auto answer = exchange(request);
        QVERIFY(answer);
        QCOMPARE(answer->status, 204);
        const QByteArray port = QByteArray::number(server.url().port());
        // The comparison covers every byte, so it fixes the order as well: Host first, the
        // caller's headers in the order given, then the client's own three. A header written twice
        // would fail it.
        QCOMPARE(server.request,
                 "POST /path/x?a=1 HTTP/1.1\r\nHost: 127.0.0.1:" + port +
                     "\r\nContent-Type: application/json\r\nUser-Agent: EEG Nevoscan\r\n"
                     "Content-Length: 7\r\nConnection: close\r\nAccept-Encoding: identity\r\n\r\n"
                     "{\"a\":1}");
    }

    void readsEachKindOfAnswer_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Fourteen bytes follow the header but the length says 5, so the rest is dropped.
        QTest::addRow("length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello and more")
                                << 200 << QByteArray("hello");
        // The chunk extension `;x=y` is skipped and the pieces of 3 and 2 bytes are joined into
        // the five of "hello".
        QTest::addRow("chunks") << QByteArray(
                                       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                       "3;x=y\r\nhel\r\n2\r\nlo\r\n0\r\n\r\n")
                                << 200 << QByteArray("hello");
        // With neither length nor chunks the close marks the end of the body. A 500 is still an
        // answer, not a failure.
        QTest::addRow("until closed")
            << QByteArray("HTTP/1.0 500 Oops\r\n\r\nbroken") << 500 << QByteArray("broken");
        // The 100 is passed over and the next header block counts. The 302 itself is returned; its
        // Location is not followed.
        QTest::addRow("after an interim answer") << QByteArray(
                                                        "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 302 "
                                                        "Found\r\nLocation: /x\r\nContent-Length: 0\r\n\r\n")
                                                 << 302 << QByteArray();
    }
    void readsEachKindOfAnswer() {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Server server;
        server.reply = reply;
        // The last value, 64, is the size limit that the "over the limit" rows below exceed by one
        // byte.
        const auto answer = exchange({"GET", server.url(), {}, {}, std::chrono::milliseconds(60000), 64});
        QVERIFY(answer);
        QCOMPARE(answer->status, status);
        QCOMPARE(answer->body, body);
    }

    void failsOnAnswersThatAreNotOnes_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addRow("not HTTP") << QByteArray("220 smtp.invalid ESMTP\r\n\r\n");
        QTest::addRow("length over the limit")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 65\r\n\r\n") + QByteArray(65, 'x');
        // Chunk sizes are hexadecimal: 41 is 65 bytes, one over the 64 allowed.
        QTest::addRow("chunks over the limit") << QByteArray(
                                                      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                                      "41\r\n") +
                                                      QByteArray(65, 'x') + "\r\n0\r\n\r\n";
        // Closing ends a body only when no length was given. Here 4 of the 10 promised bytes
        // arrive, so the exchange fails.
        QTest::addRow("cut short") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf");
        QTest::addRow("closed unanswered") << QByteArray();
    }
    void failsOnAnswersThatAreNotOnes() {
        QFETCH(QByteArray, reply);
        Server server;
        server.reply = reply;
        QVERIFY(!exchange({"GET", server.url(), {}, {}, std::chrono::milliseconds(60000), 64}));
        // Holds for each row: a retry would raise the count to 2 even if it failed in the same
        // way.
        QCOMPARE(server.connections, 1);
    }
};

NEVOSCAN_QTEST_MAIN(SingleHttpExchangeTest)
#include "tst_single_http_exchange.moc"
