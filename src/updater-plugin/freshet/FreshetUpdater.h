#pragma once

// The update layer's updater: the automatic-check setting in its own settings file, a check that
// fetches the feed and compares its version with the running one, and the schedule of automatic
// checks (after the start, then every 24 hours) that stays silent unless a newer version exists.
// It announces; it downloads and installs nothing.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>

#include "updater-plugin/freshet/FreshetFeed.h"

class SingleHttpExchange;

namespace freshet {

struct UpdaterOptions {
    FeedPolicy policy = FeedPolicy::httpsOnly;
    std::chrono::milliseconds transferTimeout{60000};
    // The first automatic check after the start, then one every interval.
    std::chrono::milliseconds firstScheduledCheck{std::chrono::minutes(1)};
    std::chrono::milliseconds checkInterval{std::chrono::hours(24)};
    // The settings file; empty: the user's file of the application's organisation, application
    // "FreshetUpdater" (a system-wide file of that name is read as a fallback).
    QString settingsFile;
};

class Updater : public QObject {
    Q_OBJECT
public:
    enum class State { idle, checking, newer, newest, notSetUp, failed };

    static constexpr const char* feedKey = "FreshetUpdater/feedURL";
    static constexpr const char* automaticKey = "FreshetUpdater/automaticallyChecksForUpdates";

    explicit Updater(UpdaterOptions options = {}, QObject* parent = nullptr);
    ~Updater() override;

    // Starts the schedule of automatic checks; once.
    void start();
    bool isStarted() const { return started_; }
    bool canCheckForUpdates() const { return state_ != State::checking; }
    // Read from and written to the settings file at once, started or not.
    bool automaticallyChecksForUpdates() const;
    void setAutomaticallyChecksForUpdates(bool on);

    // A check now; `userInitiated` false for the schedule's checks.
    void checkForUpdates(bool userInitiated);

    State state() const { return state_; }
    bool lastCheckWasUserInitiated() const { return userInitiated_; }
    // The sentence of the state ("Checking for updates…", "EEG Nevoscan 1.3 is available.", ...);
    // empty before the first check.
    QString message() const;
    QString availableVersion() const { return available_.version; }
    QUrl downloadPage() const { return available_.page; }

signals:
    void stateChanged();

private:
    void finish(State state);
    void scheduledCheck();

    UpdaterOptions options_;
    QPointer<SingleHttpExchange> exchange_;
    QTimer schedule_;
    bool started_ = false;
    bool userInitiated_ = false;
    State state_ = State::idle;
    FeedEntry available_;
};

}  // namespace freshet
