/*
 * Posts a feedback payload over HTTP and reports one outcome through a callback. The address and
 * key are read from the settings on each call, so a changed setting applies to the next
 * submission. A submission without either ends as notConfigured before any request is made;
 * otherwise the reply's error and status are turned into the outcome. In both cases the callback
 * runs later from the event loop, not inside submit().
 */
#include "app/ui/settings/FeedbackService.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include "base/Settings.h"

using nevo::feedback::FeedbackSubmissionError;

namespace {

// A jar that hands out no cookie and keeps none.
class NoCookieJar final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

// A failure of the transfer itself (connection, time-out, cancellation, TLS, proxy, a reply that
// is not HTTP) rather than a status the server sent.
bool isTransferFailure(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    // Qt numbers connection errors from 1, proxy errors from 101 and protocol errors from 301,
    // while 201 to 299 and 401 to 499 stand for HTTP statuses. A 404 arrives as error 203, so it
    // is not a transfer failure and its status still gets judged.
    return (code >= 1 && code <= 199) || (code >= 301 && code <= 399);
}

}  // namespace

FeedbackService::FeedbackService(const nevo::Settings& settings, nevo::feedback::EndpointPolicy policy,
                                 QObject* parent)
    : QObject(parent), settings_(settings), policy_(policy), manager_(new QNetworkAccessManager(this)) {
    // The manager takes ownership of the jar, so it needs no deletion here.
    manager_->setCookieJar(new NoCookieJar(manager_));
    manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    manager_->setStrictTransportSecurityEnabled(false);
}

FeedbackService::~FeedbackService() = default;

std::optional<QUrl> FeedbackService::endpoint() const {
    const auto endpoint = nevo::feedback::endpointURL(settings_, policy_);
    if (!endpoint) return std::nullopt;
    // Strict mode rejects a malformed address where the tolerant default would repair it. The
    // checks below also refuse one with no host, with a user name or password, or whose scheme
    // differs from the one endpointURL reported.
    const QUrl url(QString::fromStdString(endpoint->url), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        url.scheme() != QString::fromStdString(endpoint->scheme))
        return std::nullopt;
    return url;
}

bool FeedbackService::isConfigured() const {
    return endpoint().has_value() && nevo::feedback::apiKey(settings_).has_value();
}

void FeedbackService::finishLater(Done done, Outcome outcome) {
    // Queuing keeps the callback from running before submit() has returned. With this object as
    // the context, a call still pending when the service is destroyed is dropped.
    QMetaObject::invokeMethod(
        this, [done = std::move(done), outcome] { done(outcome); }, Qt::QueuedConnection);
}

void FeedbackService::submit(const nevo::feedback::FeedbackSubmissionPayload& payload, Done done) {
    const auto url = endpoint();
    const auto key = nevo::feedback::apiKey(settings_);
    if (!url || !key) return finishLater(std::move(done), FeedbackSubmissionError::notConfigured);

    QNetworkRequest request(*url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(static_cast<int>(timeout_.count()));
    for (const auto& [name, value] : nevo::feedback::requestHeaders(*key))
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));

    QNetworkReply* reply =
        manager_->post(request, QByteArray::fromStdString(nevo::feedback::requestBody(payload)));
    // The answer's body is read and dropped; it is never looked at.
    connect(reply, &QIODevice::readyRead, reply, [reply] { reply->readAll(); });
    connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
        // The reply is still emitting its signal here, so it may only be deleted once control is
        // back in the event loop.
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        Outcome outcome = FeedbackSubmissionError::transportFailed;
        // The error is tested before the status because a connection can break after the headers
        // came: such a reply may carry status 200 and still counts as transportFailed.
        if (!isTransferFailure(reply->error()) && status.isValid() && status.toInt() > 0)
            outcome = nevo::feedback::judgeStatus(status.toInt());
        done(outcome);
    });
}
