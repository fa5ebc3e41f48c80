/*
 * Carries one HTTP request over a socket of its own. begin checks the address and connects,
 * writeRequest sends the request once the link is ready, and received and closed add bytes to one
 * buffer that parse reads again from its start each time. Success, failure and time-out alike go
 * through finish, whose finished_ flag lets only the first outcome reach the callback.
 */
#include "kit/ui/SingleHttpExchange.h"

#include <QSslSocket>

namespace {

constexpr qsizetype maximumHeaderBytes = 64 * 1024;

// The value of a header field in a block of header lines (names compared without case).
std::optional<QByteArray> field(const QList<QByteArray>& lines, const QByteArray& name) {
    // The name must be passed in lower case, as only the line's side is lowered. The first
    // matching line wins, and trimming also drops the carriage return left by splitting at '\n'.
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name) return line.mid(colon + 1).trimmed();
    }
    return std::nullopt;
}

// A whole decimal number of at most 15 digits, or nothing.
std::optional<qint64> decimal(const QByteArray& text, int base = 10) {
    // Fifteen digits cannot overflow even in base 16, where the largest value is just under 2^60,
    // so the size sums in parse stay within range too.
    if (text.isEmpty() || text.size() > 15) return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, base);
    if (!ok || value < 0) return std::nullopt;
    return value;
}

}  // namespace

SingleHttpExchange* SingleHttpExchange::start(Request request, Done done, QObject* parent) {
    auto* exchange = new SingleHttpExchange(std::move(request), std::move(done), parent);
    // Queued, so that even an address refused at once is reported after the caller has received
    // the pointer.
    QMetaObject::invokeMethod(exchange, &SingleHttpExchange::begin, Qt::QueuedConnection);
    return exchange;
}

SingleHttpExchange::SingleHttpExchange(Request request, Done done, QObject* parent)
    : QObject(parent), request_(std::move(request)), done_(std::move(done)), socket_(new QSslSocket(this)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { finish(std::nullopt); });
    connect(socket_, &QSslSocket::readyRead, this, &SingleHttpExchange::received);
    connect(socket_, &QSslSocket::disconnected, this, &SingleHttpExchange::closed);
    connect(socket_, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // The server closing after a close-delimited answer is its end, not a failure.
        if (error == QAbstractSocket::RemoteHostClosedError) return closed();
        finish(std::nullopt);
    });
    // A certificate that does not verify ends the exchange; no error is ever ignored.
    connect(socket_, &QSslSocket::sslErrors, this, [this] { finish(std::nullopt); });
}

void SingleHttpExchange::begin() {
    const QUrl& url = request_.url;
    const bool secure = url.scheme() == QLatin1String("https");
    if ((!secure && url.scheme() != QLatin1String("http")) || url.host().isEmpty())
        return finish(std::nullopt);
    // One timer spans connecting, the TLS handshake, sending and receiving; arriving bytes do not
    // restart it.
    timer_.start(request_.timeout);
    const quint16 port = static_cast<quint16>(url.port(secure ? 443 : 80));
    if (secure) {
        // Over TLS the request waits for encrypted, which follows the handshake; connected comes
        // before it.
        connect(socket_, &QSslSocket::encrypted, this, &SingleHttpExchange::writeRequest);
        socket_->connectToHostEncrypted(url.host(), port);
    } else {
        connect(socket_, &QSslSocket::connected, this, &SingleHttpExchange::writeRequest);
        socket_->connectToHost(url.host(), port);
    }
}

void SingleHttpExchange::writeRequest() {
    if (written_ || finished_) return;
    written_ = true;
    const QUrl& url = request_.url;
    QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty()) target = "/";
    if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
    QByteArray host = url.host(QUrl::FullyEncoded).toUtf8();
    // A colon here means an IPv6 address, which QUrl gives without the brackets the Host field
    // needs.
    if (host.contains(':')) host = '[' + host + ']';
    const bool secure = url.scheme() == QLatin1String("https");
    // The port is named only when it is not the scheme's default: https on 8443 adds ":8443", on
    // 443 nothing.
    if (url.port() != -1 && url.port() != (secure ? 443 : 80)) host += ':' + QByteArray::number(url.port());
    QByteArray text = request_.method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto& [name, value] : request_.headers) text += name + ": " + value + "\r\n";
    // POST and PUT state a length even for an empty body, so the server knows that none follows.
    if (!request_.body.isEmpty() || request_.method == "POST" || request_.method == "PUT")
        text += "Content-Length: " + QByteArray::number(request_.body.size()) + "\r\n";
    // Closing lets an answer without a length end with the connection, and identity asks for a
    // plain body because nothing here decompresses one.
    text += "Connection: close\r\nAccept-Encoding: identity\r\n\r\n";
    socket_->write(text + request_.body);
}

void SingleHttpExchange::received() {
    buffer_ += socket_->readAll();
    // Bounds the memory even when the header never ends. The count takes in interim answers and
    // chunk framing; with the default limit it is 65536 + 1048576 = 1114112 bytes.
    if (buffer_.size() > maximumHeaderBytes + request_.maximumBodyBytes) return finish(std::nullopt);
    if (parse(false)) finish(answer_);
}

void SingleHttpExchange::closed() {
    // One closing can arrive here twice, through errorOccurred and through disconnected, and the
    // abort in finish can raise disconnected again.
    if (finished_) return;
    buffer_ += socket_->readAll();
    finish(parse(true) ? std::optional<Answer>(answer_) : std::nullopt);
}

// False means either that more bytes are needed or that the answer was refused. In the second case
// finish has already run, so a caller's own finish afterwards does nothing.
bool SingleHttpExchange::parse(bool connectionClosed) {
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = buffer_.indexOf("\r\n\r\n", start);
        if (end < 0) return false;
        const QList<QByteArray> lines = buffer_.mid(start, end - start).split('\n');
        const QList<QByteArray> status = lines.first().trimmed().split(' ');
        if (status.size() < 2 || !status[0].startsWith("HTTP/1.") || status[1].size() != 3) {
            finish(std::nullopt);
            return false;
        }
        const auto code = decimal(status[1]);
        if (!code || *code < 100) {
            finish(std::nullopt);
            return false;
        }
        const qsizetype bodyStart = end + 4;
        // After a 100, for example, the loop reads the next header block from just behind this
        // one.
        if (*code < 200) {  // an interim answer: the real one follows
            start = bodyStart;
            continue;
        }
        answer_.status = static_cast<int>(*code);
        const QList<QByteArray> header = lines.mid(1);
        const QByteArray rest = buffer_.mid(bodyStart);
        // These answers have no body whatever their header says, so waiting for a stated length
        // would run into the time-out.
        if (*code == 204 || *code == 304 || request_.method == "HEAD") {
            answer_.body.clear();
            return true;
        }
        // Checked before Content-Length, which is ignored when both are present.
        if (field(header, "transfer-encoding").value_or(QByteArray()).toLower().contains("chunked")) {
            QByteArray body;
            qsizetype at = 0;
            for (;;) {
                const qsizetype lineEnd = rest.indexOf("\r\n", at);
                if (lineEnd < 0) return false;
                QByteArray sizeText = rest.mid(at, lineEnd - at);
                // A chunk extension is cut off: "1a;name=x" leaves "1a", which is 26 bytes.
                if (const qsizetype semicolon = sizeText.indexOf(';'); semicolon >= 0)
                    sizeText.truncate(semicolon);
                const auto size = decimal(sizeText.trimmed(), 16);
                if (!size) {
                    finish(std::nullopt);
                    return false;
                }
                // The zero chunk completes the body; trailer fields after it are not read.
                if (*size == 0) {
                    answer_.body = body;
                    return true;
                }
                // Tested on the announced size, before the chunk's bytes have arrived.
                if (body.size() + *size > request_.maximumBodyBytes) {
                    finish(std::nullopt);
                    return false;
                }
                // The data and its closing line break must both be there. For "5\r\nhello\r\n",
                // lineEnd is 1, the data starts at 3 and the next size line at 1 + 2 + 5 + 2 = 10.
                if (rest.size() < lineEnd + 2 + *size + 2) return false;
                body += rest.mid(lineEnd + 2, *size);
                at = lineEnd + 2 + *size + 2;
            }
        }
        if (const auto length = field(header, "content-length")) {
            const auto size = decimal(*length);
            if (!size || *size > request_.maximumBodyBytes) {
                finish(std::nullopt);
                return false;
            }
            // An answer cut short stays incomplete, so closed reports a failure; bytes beyond the
            // stated length are dropped.
            if (rest.size() < *size) return false;
            answer_.body = rest.left(*size);
            return true;
        }
        // Neither: the body runs until the server closes.
        if (rest.size() > request_.maximumBodyBytes) {
            finish(std::nullopt);
            return false;
        }
        if (!connectionClosed) return false;
        answer_.body = rest;
        return true;
    }
}

void SingleHttpExchange::finish(std::optional<Answer> answer) {
    if (finished_) return;
    // Set before abort, which can emit disconnected at once and so re-enter through closed.
    finished_ = true;
    timer_.stop();
    socket_->abort();
    // Moved into a local and called last, so the callback may destroy this object. Deletion is
    // deferred because finish often runs inside a signal of the socket, which is a child.
    Done done = std::move(done_);
    deleteLater();
    if (done) done(std::move(answer));
}

#include "moc_SingleHttpExchange.cpp"
