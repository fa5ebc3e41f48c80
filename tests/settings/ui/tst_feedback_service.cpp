// The feedback request against local servers, without a window: the exact body and header fields,
// how statuses, redirects, resets, bytes that are not HTTP and silence are judged, the addresses
// that never make a connection, nothing of the key or the address on standard error, and the
// form's view-model going Sending, then Sent or Failed.

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaProperty>
#include <QFile>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTest>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "settings/feedback/Feedback.h"
#include "settings/ui/FeedbackFormModel.h"
#include "settings/ui/FeedbackService.h"
#include "base/Settings.h"
#include "support/QtTestMain.h"

namespace fb = nevo::feedback;
using fb::FeedbackSubmissionError;

namespace {

// This is both the default API key in Configured and the text the secrecy checks search for. No
// payload contains it, so finding it in a log or a property means the setting itself leaked.
const char* const key = "test-key-7f3a9c";

// One debug line goes through this category to show that the filter rules and the message handler
// really are in force.
Q_LOGGING_CATEGORY(testLog, "nevoscan.test")

// Every message of Qt's logging while a test collects them (the test framework would otherwise
// take them into its own log).
QStringList* collectedMessages = nullptr;
// The category is kept in front of the text so that a search covers both. With no list set the
// message is dropped, so the pointer has to be cleared before the list it names goes out of scope.
void collectMessage(QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (collectedMessages) collectedMessages->append(QString::fromLatin1(context.category) + ": " + text);
}

// One HTTP server on 127.0.0.1 that keeps the bytes of each request and answers in one way.
class LoopbackServer : public QObject {
public:
    // Each value takes effect only once a whole request has arrived, so in every mode the client
    // has already sent its data when the transfer goes wrong.
    enum class Answer { status, reset, notHttp, silence, closeUnanswered };

    // Port 0 lets the system pick a free port, so several servers can run side by side in one
    // test. The address can be asked for as soon as the constructor returns, because listening
    // starts here.
    LoopbackServer() {
        server_.listen(QHostAddress(QHostAddress::LocalHost), 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections;
                // A request can arrive in several pieces, so its bytes must outlive a single
                // readyRead. Each connection has its own buffer, which is freed when the socket
                // object is destroyed.
                auto* buffer = new QByteArray;
                connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
                // The signal comes from inside the socket's own code, so deletion waits for the
                // event loop.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    // Without the blank line the header is incomplete and its length field may not
                    // have arrived yet, so nothing is judged until more bytes come.
                    if (end < 0) return;
                    // A request without a Content-Length field counts as having an empty body. The
                    // field name with its colon is 15 characters, which is why the value is read
                    // from position 15.
                    qsizetype length = 0;
                    for (const QByteArray& line : buffer->left(end).split('\n'))
                        if (line.toLower().startsWith("content-length:"))
                            length = line.mid(15).trimmed().toLongLong();
                    // The 4 stands for the blank line's own bytes. With the header ending at 200
                    // and a length of 150, the answer waits for 354 bytes. Answering sooner could
                    // close the connection while the body is still on its way and leave the kept
                    // request cut short.
                    if (buffer->size() < end + 4 + length) return;
                    // Only the latest complete request is kept; a second submission to the same
                    // server replaces the first.
                    request = *buffer;
                    answer(socket);
                });
            }
        });
    }

    QString url(const char* scheme = "http") const {
        return QStringLiteral("%1://127.0.0.1:%2/functions/v1/feedback")
            .arg(scheme)
            .arg(server_.serverPort());
    }
    quint16 port() const { return server_.serverPort(); }

    // The mode and the status are read when the answer is written, so a test may change them
    // between two submissions to one server.
    Answer mode = Answer::status;
    int status = 200;
    // This is placed directly before the Content-Length line, so each field added here must bring
    // its own line ending.
    QByteArray extraHeaders;
    // Connections are counted as they are accepted, even if no request follows. That is what lets
    // a zero prove that nobody tried to connect.
    int connections = 0;
    QByteArray request;

    // With no request yet, the search gives -1 and the cut starts at 3, past the end of an empty
    // array, so the result is empty.
    QByteArray body() const { return request.mid(request.indexOf("\r\n\r\n") + 4); }
    // The header lines of the request, after the request line.
    QList<QByteArray> headerLines() const {
        // Splitting at the line feed leaves a carriage return on the lines, which the trimming
        // below removes.
        QList<QByteArray> lines = request.left(request.indexOf("\r\n\r\n")).split('\n');
        lines.removeFirst();
        for (QByteArray& line : lines) line = line.trimmed();
        return lines;
    }

private:
    void answer(QTcpSocket* socket) {
        switch (mode) {
            case Answer::status:
                // The body is five bytes, matching the fixed Content-Length. If the text changes,
                // the number must change with it.
                socket->write("HTTP/1.1 " + QByteArray::number(status) + " Answer\r\n" + extraHeaders +
                              "Content-Length: 5\r\nConnection: close\r\n\r\nnoted");
                // Qt still sends what has been written before it closes, so the answer is not
                // lost.
                socket->disconnectFromHost();
                break;
            case Answer::reset: {
                // Lingering switched on with a time of zero makes the close discard the connection
                // with a reset. The option needs the live descriptor, so it has to be set before
                // the abort.
                const linger abortive{1, 0};  // close with a reset, not an orderly end
                ::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive,
                             sizeof abortive);
                socket->abort();
                break;
            }
            case Answer::notHttp:
                // The first line is not an HTTP status line, so the client gets bytes but no valid
                // response.
                socket->write("220 smtp.invalid ESMTP ready\r\n\r\nnot a web server\r\n");
                socket->disconnectFromHost();
                break;
            case Answer::silence:
                // The socket stays open with nothing written, so only the client's own time-out
                // can end the transfer.
                break;
            case Answer::closeUnanswered:
                // This is an orderly close with no bytes at all, unlike the reset above.
                socket->disconnectFromHost();
                break;
        }
    }

    QTcpServer server_;
};

// The message mixes a line feed, quotation marks, a two-byte and a four-byte UTF-8 character, so
// the body check covers both the characters JSON must escape and those that can pass through
// unchanged.
fb::FeedbackSubmissionPayload payload() {
    return {"reader@example.org", "Line one\n\"two\" caf\xC3\xA9 \xF0\x9F\x98\x80",
            "Debian GNU/Linux 12 (bookworm)", "ThinkPad X1"};
}

// Turns the callback interface into a plain call by running the event loop until the outcome
// arrives. The test server lives in the same thread, so the loop also has to run for it to answer.
// The flag is tested before waiting, so a callback made during submit itself does not hang.
FeedbackService::Outcome submitAndWait(FeedbackService& service, const fb::FeedbackSubmissionPayload& p) {
    bool done = false;
    FeedbackService::Outcome outcome;
    // The locals are captured by reference, which holds because this function does not return
    // before the callback has run.
    service.submit(p, [&](FeedbackService::Outcome o) {
        outcome = o;
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return outcome;
}

// Writes the address and the key under the setting names that the feedback code itself defines.
// Tests create it before the service, so the settings are destroyed after the service.
struct Configured {
    nevo::InMemorySettings settings;
    Configured(const QString& url, const std::string& apiKey = key) {
        settings.setValue(std::string(fb::endpointSettingKey), url.toStdString());
        settings.setValue(std::string(fb::apiKeySettingKey), apiKey);
    }
};

}  // namespace

class FeedbackServiceTest : public QObject {
    Q_OBJECT

private slots:
    void sendsTheExactBodyWithTheFourHeadersInOrder() {
        LoopbackServer server;
        Configured config(server.url());
        // The test server speaks plain HTTP, which the stricter policy treats as not configured,
        // so the loopback policy has to be named here.
        FeedbackService service(config.settings, fb::EndpointPolicy::allowLoopbackHttp);
        // An outcome without an error means the message was sent, so a default-made one is the
        // expected success.
        QCOMPARE(submitAndWait(service, payload()), FeedbackService::Outcome());
        QCOMPARE(server.connections, 1);
        QVERIFY(server.request.startsWith("POST /functions/v1/feedback HTTP/1.1\r\n"));
        // The comparison is byte for byte: field order and spacing count, the line feed and
        // quotation marks are escaped, and the accented letter and the emoji stay raw UTF-8.
        QCOMPARE(server.body(),
                 QByteArray("{\"contactEmail\":\"reader@example.org\",\"message\":\"Line one\\n\\\"two\\\" "
                            "caf\xC3\xA9 \xF0\x9F\x98\x80\",\"iosVersion\":\"Debian GNU/Linux 12 "
                            "(bookworm)\",\"deviceModel\":\"ThinkPad X1\"}"));
        // Ours in the order they are set, beside the transport's own; no cookie, no authorisation.
        QList<QByteArray> ours;
        // Two lists answer two questions: the first keeps arrival order and exact spelling for the
        // four fields, while this one holds every field name so that an unexpected one is noticed.
        QList<QByteArray> names;
        for (const QByteArray& line : server.headerLines()) {
            const QByteArray name = line.left(line.indexOf(':'));
            names << name.toLower();
            if (name == "Content-Type" || name == "apikey" || name == "User-Agent" ||
                name == "Accept-Language")
                ours << line;
        }
        QCOMPARE(ours, (QList<QByteArray>{"Content-Type: application/json", QByteArray("apikey: ") + key,
                                          "User-Agent: EEG Nevoscan", "Accept-Language: en"}));
        // Where the transport puts its own fields is not part of the check, so the names are
        // sorted. Comparing the full list still fails on any extra field, such as a cookie.
        std::sort(names.begin(), names.end());
        QCOMPARE(names, (QList<QByteArray>{"accept-encoding", "accept-language", "apikey", "connection",
                                           "content-length", "content-type", "host", "user-agent"}));
    }

    void judgesTheServersAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sent");
        // Success is not tied to 200 alone: 204 counts too, while 300, the first status past the
        // 2xx range, is already a refusal.
        for (const int status : {200, 204}) QTest::addRow("%d", status) << status << true;
        for (const int status : {300, 401, 429, 500}) QTest::addRow("%d", status) << status << false;
    }
    void judgesTheServersAnswer() {
        QFETCH(int, status);
        QFETCH(bool, sent);
        LoopbackServer server;
        server.status = status;
        Configured config(server.url());
        FeedbackService service(config.settings, fb::EndpointPolicy::allowLoopbackHttp);
        // The four refused statuses all lead to the same error, so neither a wrong key nor a rate
        // limit is told apart from a server fault.
        const FeedbackService::Outcome expected =
            sent ? FeedbackService::Outcome()
                 : FeedbackService::Outcome(FeedbackSubmissionError::serverRejected);
        QCOMPARE(submitAndWait(service, payload()), expected);
    }

    void aRedirectIsRejectedAndNotFollowed() {
        LoopbackServer server;
        // The redirect target is a real listening server, so following the redirect would show up
        // as a connection there instead of failing unseen.
        LoopbackServer elsewhere;
        server.status = 302;
        server.extraHeaders = "Location: " + elsewhere.url().toLatin1() + "\r\n";
        Configured config(server.url());
        FeedbackService service(config.settings, fb::EndpointPolicy::allowLoopbackHttp);
        QCOMPARE(submitAndWait(service, payload()),
                 FeedbackService::Outcome(FeedbackSubmissionError::serverRejected));
        QCOMPARE(server.connections, 1);
        QCOMPARE(elsewhere.connections, 0);
    }

    void aBrokenTransferFails_data() {
        // The mode travels as an int, so the enum needs no registration with Qt's type system for
        // use in a data table.
        QTest::addColumn<int>("mode");
        QTest::addRow("reset") << static_cast<int>(LoopbackServer::Answer::reset);
        QTest::addRow("not HTTP") << static_cast<int>(LoopbackServer::Answer::notHttp);
        QTest::addRow("silence past the time-out") << static_cast<int>(LoopbackServer::Answer::silence);
        QTest::addRow("closed unanswered") << static_cast<int>(LoopbackServer::Answer::closeUnanswered);
    }
    void aBrokenTransferFails() {
        QFETCH(int, mode);
        LoopbackServer server;
        server.mode = static_cast<LoopbackServer::Answer>(mode);
        Configured config(server.url());
        FeedbackService service(config.settings, fb::EndpointPolicy::allowLoopbackHttp);
        // Only the silent server depends on this limit; the other modes end the transfer
        // themselves. A short value keeps that one row quick.
        service.setTransferTimeout(std::chrono::milliseconds(200));
        QCOMPARE(submitAndWait(service, payload()),
                 FeedbackService::Outcome(FeedbackSubmissionError::transportFailed));
        // The request reached the server once: a dropped connection never sends it again.
        QCOMPARE(server.connections, 1);
    }

    // A local TLS server presents a self-signed certificate that the client has no reason to
    // trust. The transfer has to fail, and the key must not reach the server.
    void aCertificateThatDoesNotVerifyEndsTheTransfer() {
        QFile certificateFile(
            QStringLiteral(QT_TESTCASE_SOURCEDIR "/tests/fixtures/feedback/loopback-self-signed.crt"));
        QFile keyFile(
            QStringLiteral(QT_TESTCASE_SOURCEDIR "/tests/fixtures/feedback/loopback-self-signed.key"));
        QVERIFY(certificateFile.open(QIODevice::ReadOnly));
        QVERIFY(keyFile.open(QIODevice::ReadOnly));
        // The server copies the default TLS settings and adds its own certificate and private key.
        // The two must belong together, and the key is read as an elliptic-curve one.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(certificateFile.readAll()));
        configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
        QSslServer server;
        server.setSslConfiguration(configuration);
        int connections = 0;
        // Collects whatever the server can read after decryption, so a request sent in spite of
        // the bad certificate would show up here with its key.
        QByteArray received;
        connect(&server, &QSslServer::pendingConnectionAvailable, &server, [&] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, socket,
                        [&received, socket] { received += socket->readAll(); });
            }
        });
        // The port is known only after listening has begun, so the address is built afterwards.
        QVERIFY(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
        Configured config(QStringLiteral("https://127.0.0.1:%1/feedback").arg(server.serverPort()));
        FeedbackService service(config.settings);
        service.setTransferTimeout(
            std::chrono::seconds(2));  // were the certificate taken, the server stays silent
        // This rules out a refused address as the cause, so the failure below has to come from the
        // transfer.
        QVERIFY(service.isConfigured());
        // A time-out would give the same outcome, so this comparison alone does not prove that the
        // certificate was refused. The check on the received bytes is what separates the two.
        QCOMPARE(submitAndWait(service, payload()),
                 FeedbackService::Outcome(FeedbackSubmissionError::transportFailed));
        QVERIFY(!received.contains(key));  // nothing of the request went over the refused channel
    }

    // Each row is meant to fail for one reason. The loopback policy is on wherever the scheme, the
    // host or the key is at fault, and off where the policy itself is the point.
    void anAddressOutsideThePolicyOrABlankKeyConnectsNowhere_data() {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("apiKey");
        QTest::addColumn<bool>("loopbackPolicy");
        // A key of only white space counts as no key, although the address alone would be
        // accepted.
        QTest::addRow("blank key") << "http"
                                   << "127.0.0.1"
                                   << " \n"
                                   << true;
        // The name localhost is refused even under the loopback policy, although it normally leads
        // to the same machine.
        QTest::addRow("http to another host") << "http"
                                              << "localhost" << key << true;
        QTest::addRow("http under the application's policy") << "http"
                                                             << "127.0.0.1" << key << false;
        QTest::addRow("ftp") << "ftp"
                             << "127.0.0.1" << key << true;
        QTest::addRow("user-info") << "http"
                                   << "user@127.0.0.1" << key << true;
        // The scheme is https and the key is good, so only the unreadable host can cause the
        // refusal.
        QTest::addRow("a host Qt cannot read") << "https"
                                               << "bad^host.invalid" << key << false;
    }
    void anAddressOutsideThePolicyOrABlankKeyConnectsNowhere() {
        QFETCH(QString, scheme);
        QFETCH(QString, host);
        QFETCH(QString, apiKey);
        QFETCH(bool, loopbackPolicy);
        // The address carries this server's real port, so a connection attempt that should not
        // happen has somewhere to land and be counted.
        LoopbackServer server;
        Configured config(QStringLiteral("%1://%2:%3/feedback").arg(scheme, host).arg(server.port()),
                          apiKey.toStdString());
        FeedbackService service(config.settings, loopbackPolicy ? fb::EndpointPolicy::allowLoopbackHttp
                                                                : fb::EndpointPolicy::httpsOnly);
        QVERIFY(!service.isConfigured());
        QCOMPARE(submitAndWait(service, payload()),
                 FeedbackService::Outcome(FeedbackSubmissionError::notConfigured));
        // Lets an already waiting connection be accepted before the count is read; otherwise zero
        // could simply mean too early.
        QCoreApplication::processEvents();
        QCOMPARE(server.connections, 0);
    }

    // A file address has no web host and could be opened locally, so it is refused even under the
    // wider of the two policies.
    void aFileAddressIsNotConfigured() {
        Configured config(QStringLiteral("file:///etc/hostname"));
        FeedbackService service(config.settings, fb::EndpointPolicy::allowLoopbackHttp);
        QCOMPARE(submitAndWait(service, payload()),
                 FeedbackService::Outcome(FeedbackSubmissionError::notConfigured));
    }

    // Two channels are watched at once: file descriptor 2, which catches direct writes from
    // libraries, and Qt's message handler, which would otherwise hand messages to the test
    // framework. The service is taken through a success, a rejection and a reset with debug output
    // on.
    void neitherTheKeyNorTheAddressReachStandardError() {
        LoopbackServer server;
        Configured config(server.url());
        QTemporaryFile captured;
        QVERIFY(captured.open());
        // Text buffered earlier must go to the real standard error, not into the capture.
        fflush(stderr);
        // The duplicate keeps the real standard error reachable while descriptor 2 points to the
        // file.
        const int saved = ::dup(2);
        ::dup2(captured.handle(), 2);
        QStringList messages;
        collectedMessages = &messages;
        const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
        // Switches on debug output for all categories, including those of Qt's network code, where
        // addresses and header fields are most likely to be printed.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        qCDebug(testLog) << "debug output is on";
        {
            // The service and the form live in an inner block, so whatever they log while being
            // destroyed is still captured.
            FeedbackService service(config.settings, fb::EndpointPolicy::allowLoopbackHttp);
            submitAndWait(service, payload());
            server.status = 500;
            submitAndWait(service, payload());
            server.mode = LoopbackServer::Answer::reset;
            submitAndWait(service, payload());
            FeedbackFormModel form(service, false, {[] { return "Debian"; }, [] { return "Model"; }});
            form.appear();
        }
        // Everything is restored before the first check, because a failing check returns at once
        // and would leave later tests with standard error redirected.
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous);
        collectedMessages = nullptr;
        // Buffered output has to reach the file before descriptor 2 goes back, or it would appear
        // on the real standard error unseen by the checks.
        fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
        // The writes moved the position shared with the duplicated descriptor, so reading starts
        // again from the beginning.
        captured.seek(0);
        const QByteArray text = captured.readAll();
        QVERIFY2(!text.contains(key), text.constData());
        QVERIFY2(!text.contains("127.0.0.1"), text.constData());
        QVERIFY2(!text.contains(QByteArray::number(server.port())), text.constData());
        // An empty list would pass the searches below without proving anything; the debug line
        // sent above should always be in it.
        QVERIFY(!messages.isEmpty());
        const QString all = messages.join(QLatin1Char('\n'));
        QVERIFY2(!all.contains(QLatin1String(key)), qPrintable(all));
        QVERIFY2(!all.contains(QLatin1String("127.0.0.1")), qPrintable(all));
        QVERIFY2(!all.contains(QString::number(server.port())), qPrintable(all));
    }

    void theWideFormGoesSendingThenSentAndKeepsAllButTheMessage() {
        LoopbackServer server;
        Configured config(server.url());
        FeedbackService service(config.settings, fb::EndpointPolicy::allowLoopbackHttp);
        // The false selects the wide form, and the two functions stand in for the system and
        // device lookups, so the result does not depend on the machine running the test.
        FeedbackFormModel form(service, false, {[] { return "Debian GNU/Linux 12"; }, [] { return "X1"; }});
        form.appear();
        QVERIFY(form.isConfigured());
        form.setContactEmail(QStringLiteral("reader@example.org "));
        // The wide form cuts at the limit: 6000 characters go in, 5000 stay and 0 remain.
        form.setMessage(QString(6000, QLatin1Char('m')));
        QCOMPARE(form.count(), 5000);
        QCOMPARE(form.remainingText(), QStringLiteral("0 remaining"));
        QVERIFY(form.canSubmit());
        form.send();
        // The state changes inside send itself, before any network event, which blocks a second
        // submission straight away.
        QVERIFY(form.isSubmitting());
        QVERIFY(!form.canSubmit());
        while (form.isSubmitting()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCOMPARE(form.statusMessage(), QStringLiteral("Feedback sent. Thank you."));
        QCOMPARE(form.errorMessage(), QString());
        QCOMPARE(form.message(), QString());
        // The trailing space stays in the field as typed, while the body check below shows it
        // trimmed on sending.
        QCOMPARE(form.contactEmail(), QStringLiteral("reader@example.org "));
        QVERIFY(server.body().contains("\"contactEmail\":\"reader@example.org\""));

        server.status = 500;
        // The successful send emptied the message, so a new one is needed before the form can be
        // sent again.
        form.setMessage(QStringLiteral("again"));
        form.send();
        QCOMPARE(form.statusMessage(), QString());  // a new Send clears the last status
        while (form.isSubmitting()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCOMPARE(form.errorMessage(), QStringLiteral("Feedback could not be sent. Please try again later."));
        // After a failure the text is kept so that the user can try again without retyping it.
        QCOMPARE(form.message(), QStringLiteral("again"));

        // No property shows the key or the address.
        const QMetaObject* meta = form.metaObject();
        // Starts at the class's own properties and leaves out those inherited from QObject. It
        // runs after a failed send, so the error text is among the values searched.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QString value = meta->property(i).read(&form).toString();
            QVERIFY(!value.contains(QLatin1String(key)));
            QVERIFY(!value.contains(QLatin1String("127.0.0.1")));
        }
    }

    void theCompactPageNeverCutsAndAnUnconfiguredFormStaysEditable() {
        nevo::InMemorySettings blank;
        FeedbackService service(blank);
        FeedbackFormModel form(service, true, {[] { return "Debian"; }, [] { return "X1"; }});
        form.appear();
        QVERIFY(!form.isConfigured());
        form.setContactEmail(QStringLiteral("reader@example.org"));
        // The compact form keeps all 5001 characters, so the remaining count is 5000 - 5001 = -1,
        // and the overlong text blocks sending instead of being cut.
        form.setMessage(QString(5001, QLatin1Char('m')));
        QCOMPARE(form.remaining(), -1);
        QVERIFY(!form.canSubmit());
        // With a valid address and a short message, only the missing configuration is left to
        // block sending.
        form.setMessage(QStringLiteral("short"));
        QVERIFY(!form.canSubmit());  // not configured
        // Before any width is reported the fields sit side by side; a width of 579 is narrow
        // enough to stack them.
        QVERIFY(form.sideBySide());
        form.setFormWidth(579);
        QVERIFY(!form.sideBySide());
    }
};

// No window is needed, only an event loop for the sockets. The moc output is included below
// because the class with Q_OBJECT is declared in this source file.
NEVOSCAN_QTEST_GUILESS_MAIN(FeedbackServiceTest)
#include "tst_feedback_service.moc"
