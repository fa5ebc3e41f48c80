#include "updater-plugin/freshet/FreshetUpdater.h"

#include <QCoreApplication>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <memory>

#include "updater-plugin/freshet/FreshetVersion.h"

namespace freshet {

namespace {

class NoCookieJar final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

std::unique_ptr<QSettings> openSettings(const QString& file) {
    if (!file.isEmpty()) return std::make_unique<QSettings>(file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QCoreApplication::organizationName(),
                                       QStringLiteral("FreshetUpdater"));
}

}  // namespace

Updater::Updater(UpdaterOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)), manager_(new QNetworkAccessManager(this)) {
    manager_->setCookieJar(new NoCookieJar(manager_));
    manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    manager_->setStrictTransportSecurityEnabled(false);
    schedule_.setSingleShot(true);
    connect(&schedule_, &QTimer::timeout, this, &Updater::scheduledCheck);
}

Updater::~Updater() {
    if (reply_) reply_->abort();
}

void Updater::start() {
    if (started_) return;
    started_ = true;
    schedule_.start(options_.firstScheduledCheck);
}

bool Updater::automaticallyChecksForUpdates() const {
    // INI hands a stored flag back as text ("true"), which QVariant turns into a truth value.
    return openSettings(options_.settingsFile)->value(QLatin1String(automaticKey), false).toBool();
}

void Updater::setAutomaticallyChecksForUpdates(bool on) {
    const auto settings = openSettings(options_.settingsFile);
    settings->setValue(QLatin1String(automaticKey), on);
    settings->sync();
}

void Updater::scheduledCheck() {
    schedule_.start(options_.checkInterval);
    if (automaticallyChecksForUpdates() && state_ != State::checking) checkForUpdates(false);
}

void Updater::checkForUpdates(bool userInitiated) {
    if (state_ == State::checking) return;
    userInitiated_ = userInitiated;
    const auto address = feedAddress(
        openSettings(options_.settingsFile)->value(QLatin1String(feedKey)).toString(), options_.policy);
    state_ = State::checking;
    emit stateChanged();
    if (!address) return finish(State::notSetUp);

    QNetworkRequest request(*address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(static_cast<int>(options_.transferTimeout.count()));
    // What a check tells the server: the name and version, and the languages as any request does.
    request.setRawHeader("User-Agent",
                         (QStringLiteral("EEG Nevoscan/") + QCoreApplication::applicationVersion()).toUtf8());
    request.setRawHeader("Accept-Language", QLocale().uiLanguages().join(QStringLiteral(", ")).toUtf8());
    QNetworkReply* reply = manager_->get(request);
    reply_ = reply;
    auto body = std::make_shared<QByteArray>();
    connect(reply, &QIODevice::readyRead, this, [reply, body] {
        body->append(reply->readAll());
        if (body->size() > maximumFeedBytes) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, body] {
        reply->deleteLater();
        if (reply->isOpen()) body->append(reply->readAll());
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status != 200 || body->size() > maximumFeedBytes)
            return finish(State::failed);
        const auto entry = parseFeed(*body);
        if (!entry) return finish(State::failed);
        available_ = *entry;
        finish(isVersionOlder(QCoreApplication::applicationVersion(), entry->version) ? State::newer
                                                                                      : State::newest);
    });
}

void Updater::finish(State state) {
    state_ = state;
    emit stateChanged();
}

QString Updater::message() const {
    switch (state_) {
        case State::idle:
            return {};
        case State::checking:
            return QStringLiteral("Checking for updates…");
        case State::newer:
            return QStringLiteral("EEG Nevoscan %1 is available.").arg(available_.version);
        case State::newest:
            return QStringLiteral("EEG Nevoscan %1 is the newest version.")
                .arg(QCoreApplication::applicationVersion());
        case State::notSetUp:
            return QStringLiteral("Update checks are not set up in this build.");
        case State::failed:
            return QStringLiteral("The update check could not be completed.");
    }
    return {};
}

}  // namespace freshet

#include "moc_FreshetUpdater.cpp"
