#pragma once

// The update layer's standard controller: one updater and its window. Made without starting the
// updater and without delegates, it starts on request; a check the user asked for shows the
// window with its progress and outcome, while a scheduled one shows it only for a newer version.

#include <QObject>
#include <memory>

#include "updater-plugin/freshet/FreshetUpdater.h"

namespace freshet {

class UpdateWindow;

class StandardUpdaterController : public QObject {
    Q_OBJECT
public:
    // The delegates are accepted for the controller's shape and not used (the bridge passes none).
    StandardUpdaterController(bool startingUpdater, QObject* updaterDelegate, QObject* userDriverDelegate,
                              UpdaterOptions options = {}, QObject* parent = nullptr);
    ~StandardUpdaterController() override;

    Updater& updater() { return *updater_; }
    const Updater& updater() const { return *updater_; }
    UpdateWindow& window() { return *window_; }

    void startUpdater();
    // A check as the user asked for it; `sender` is not used.
    void checkForUpdates(QObject* sender);

private:
    std::unique_ptr<Updater> updater_;
    std::unique_ptr<UpdateWindow> window_;
};

}  // namespace freshet
