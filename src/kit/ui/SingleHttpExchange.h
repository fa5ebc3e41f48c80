#pragma once

// One HTTP/1.1 request on one connection of its own, and its answer: written once and never sent
// again (Qt's network access re-sends a request whose connection dropped, so one Send could reach
// a server twice). HTTPS verifies the certificate and never ignores an error; nothing follows a
// redirect, keeps a cookie or reuses the connection. The whole exchange has a time-out, and an
// answer longer than the limit ends it. Qt only (the update plug-in compiles it too).

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

class QSslSocket;

class SingleHttpExchange : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method = "GET";
        QUrl url;  // http or https, with a host
        // Sent in this order after Host; Content-Length, Connection and Accept-Encoding follow.
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        std::chrono::milliseconds timeout{60000};
        qsizetype maximumBodyBytes = 1 << 20;
    };
    struct Answer {
        int status = 0;
        QByteArray body;
    };
    // Nothing: the transfer failed (no connection, TLS, a reset, a time-out, bytes that are not
    // HTTP, an answer over the limit).
    using Done = std::function<void(std::optional<Answer>)>;

    // Starts the exchange; `done` is called once, later, on this thread. The exchange deletes
    // itself after that; destroying it earlier (or its parent) ends it without a call.
    static SingleHttpExchange* start(Request request, Done done, QObject* parent = nullptr);

private:
    SingleHttpExchange(Request request, Done done, QObject* parent);
    void begin();
    void writeRequest();
    void received();
    void closed();
    // Whether `buffer_` holds the whole answer; fills `answer_` when it does.
    bool parse(bool connectionClosed);
    void finish(std::optional<Answer> answer);

    Request request_;
    Done done_;
    QSslSocket* socket_;
    QTimer timer_;
    QByteArray buffer_;
    Answer answer_;
    bool finished_ = false;
    bool written_ = false;
};
