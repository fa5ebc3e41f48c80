/*
 * Runs update checks as a small state machine: a check enters the checking state, reads the feed
 * address from the settings, fetches the feed and ends in one of the outcome states. User checks
 * and timer checks take the same path and differ only in a stored flag, which listeners read when
 * the state changes. One check runs at a time, and a request made during it is dropped. Settings
 * are opened anew for each access, so an edit to the file counts from the next check on.
 */
#include "updater-plugin/freshet/FreshetUpdater.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <memory>

#include "kit/ui/SingleHttpExchange.h"
#include "updater-plugin/freshet/FreshetVersion.h"

namespace freshet {

namespace {

std::unique_ptr<QSettings> openSettings(const QString& file) {
    if (!file.isEmpty()) return std::make_unique<QSettings>(file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QCoreApplication::organizationName(),
                                       QStringLiteral("FreshetUpdater"));
}

}  // namespace

Updater::Updater(UpdaterOptions options, QObject* parent) : QObject(parent), options_(std::move(options)) {
    // Single-shot because the first delay differs from the later interval; scheduledCheck arms the
    // timer again each time.
    schedule_.setSingleShot(true);
    // A child, so the schedule can be found (and its next check read) by name.
    schedule_.setParent(this);
    schedule_.setObjectName(QStringLiteral("FreshetSchedule"));
    connect(&schedule_, &QTimer::timeout, this, &Updater::scheduledCheck);
}

// A check still running ends with its exchange, a child of this object, without a call.
Updater::~Updater() = default;

void Updater::start() {
    // A second call must not restart the timer, which would push the first check back.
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
    // Armed again before anything else, so the schedule goes on when the setting is off or a check
    // is running. Turning the setting on later therefore needs no restart.
    schedule_.start(options_.checkInterval);
    if (automaticallyChecksForUpdates() && state_ != State::checking) checkForUpdates(false);
}

void Updater::checkForUpdates(bool userInitiated) {
    if (state_ == State::checking) return;
    // Set before the first signal, since a listener uses this flag to decide whether to show the
    // window. A dropped request returns above and leaves the running check's flag as it was.
    userInitiated_ = userInitiated;
    const auto address = feedAddress(
        openSettings(options_.settingsFile)->value(QLatin1String(feedKey)).toString(), options_.policy);
    // Announced even when there is no address, so listeners then see two changes in a row:
    // checking, then notSetUp.
    state_ = State::checking;
    emit stateChanged();
    if (!address) return finish(State::notSetUp);

    SingleHttpExchange::Request request;
    request.url = *address;
    request.timeout = options_.transferTimeout;
    request.maximumBodyBytes = maximumFeedBytes;
    // What a check tells the server: the name and version, and the languages as any request does.
    request.headers = {
        {"User-Agent", (QStringLiteral("EEG Nevoscan/") + QCoreApplication::applicationVersion()).toUtf8()},
        {"Accept-Language", QLocale().uiLanguages().join(QStringLiteral(", ")).toUtf8()},
    };
    exchange_ = SingleHttpExchange::start(
        std::move(request),
        [this](std::optional<SingleHttpExchange::Answer> answer) {
            // Only status 200 counts as an answer; a redirect or an error page ends as failed
            // before its body is parsed.
            if (!answer || answer->status != 200) return finish(State::failed);
            const auto entry = parseFeed(answer->body);
            if (!entry) return finish(State::failed);
            // Stored before finish emits the signal, because listeners read the version and the
            // page from here. It is also stored when the feed's version is not newer, and a later
            // failed check leaves it in place.
            available_ = *entry;
            finish(isVersionOlder(QCoreApplication::applicationVersion(), entry->version) ? State::newer
                                                                                          : State::newest);
        },
        this);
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
