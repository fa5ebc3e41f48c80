#pragma once

// The one feedback request: read the endpoint and key from the settings at the moment of sending,
// POST the body with its four header fields on a connection of its own (written once: a dropped
// connection fails the Send and never sends it again), and judge the outcome. Redirects are never
// followed, cookies are neither sent nor kept, TLS errors end the transfer, and neither the key
// nor the address is ever written to a log, an error text or a property.

#include <QObject>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

#include "settings/feedback/Feedback.h"

namespace nevo {
class Settings;
}

class FeedbackService : public QObject {
    Q_OBJECT
public:
    using Outcome = std::optional<nevo::feedback::FeedbackSubmissionError>;  // nothing: sent
    using Done = std::function<void(Outcome)>;

    static constexpr std::chrono::milliseconds defaultTransferTimeout{60000};

    // `settings` outlives the service.
    explicit FeedbackService(
        const nevo::Settings& settings,
        nevo::feedback::EndpointPolicy policy = nevo::feedback::EndpointPolicy::httpsOnly,
        QObject* parent = nullptr);
    ~FeedbackService() override;

    bool isConfigured() const;
    void setTransferTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

    // Sends the payload and calls `done` once, later, on this object's thread: with nothing when
    // the server answered 200 ... 299, else with the error. notConfigured makes no connection.
    void submit(const nevo::feedback::FeedbackSubmissionPayload& payload, Done done);

private:
    // The endpoint of the settings as Qt reads it, or nothing.
    std::optional<QUrl> endpoint() const;
    void finishLater(Done done, Outcome outcome);

    const nevo::Settings& settings_;
    nevo::feedback::EndpointPolicy policy_;
    std::chrono::milliseconds timeout_ = defaultTransferTimeout;
};
