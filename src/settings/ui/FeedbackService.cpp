/*
 * Submits a validated payload as a single POST and hands the outcome to the caller's callback,
 * where an empty outcome means success. The endpoint and key are read from the settings for every
 * check and every submission, so a changed setting takes effect without a new service.
 */
#include "settings/ui/FeedbackService.h"

#include <QUrl>

#include "base/Settings.h"
#include "kit/ui/SingleHttpExchange.h"

using nevo::feedback::FeedbackSubmissionError;

FeedbackService::FeedbackService(const nevo::Settings& settings, nevo::feedback::EndpointPolicy policy,
                                 QObject* parent)
    : QObject(parent), settings_(settings), policy_(policy) {}

FeedbackService::~FeedbackService() = default;

std::optional<QUrl> FeedbackService::endpoint() const {
    const auto endpoint = nevo::feedback::endpointURL(settings_, policy_);
    if (!endpoint) return std::nullopt;
    // The text has already passed parseEndpoint, but QUrl parses it by its own rules. Both must
    // agree on an absolute address with a host, no user info and the same scheme, or there is no
    // endpoint. QUrl lowers the scheme's case, which matches the lower-case one in Endpoint.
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
    // The queued call runs done from the event loop, after submit has returned, so a caller never
    // sees its callback run inside its own submit call. If the service is destroyed first, the
    // call is discarded.
    QMetaObject::invokeMethod(
        this, [done = std::move(done), outcome] { done(outcome); }, Qt::QueuedConnection);
}

void FeedbackService::submit(const nevo::feedback::FeedbackSubmissionPayload& payload, Done done) {
    const auto url = endpoint();
    const auto key = nevo::feedback::apiKey(settings_);
    // Settings may have changed since the form last asked isConfigured, so a missing value is
    // reported as an outcome.
    if (!url || !key) return finishLater(std::move(done), FeedbackSubmissionError::notConfigured);
    SingleHttpExchange::Request request;
    request.method = "POST";
    request.url = *url;
    for (const auto& [name, value] : nevo::feedback::requestHeaders(*key))
        request.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
    request.body = QByteArray::fromStdString(nevo::feedback::requestBody(payload));
    request.timeout = timeout_;
    // The answer's body is read and dropped; it is never looked at.
    request.maximumBodyBytes = 1 << 20;
    SingleHttpExchange::start(
        std::move(request),
        [done = std::move(done)](std::optional<SingleHttpExchange::Answer> answer) {
            // Any answer is judged by its status alone: 204 is success, 302 and 500 are
            // serverRejected. No answer at all becomes transportFailed.
            done(answer ? nevo::feedback::judgeStatus(answer->status)
                        : Outcome(FeedbackSubmissionError::transportFailed));
        },
        this);
}

#include "moc_FeedbackService.cpp"
