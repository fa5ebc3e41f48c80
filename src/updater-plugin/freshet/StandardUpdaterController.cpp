/*
 * Joins the updater to its window and decides when the window appears. A user's check shows it at
 * once; a scheduled check reaches it only through the updater's state signal. The window holds a
 * reference to the updater, so it is declared after it and destroyed first.
 */
#include "updater-plugin/freshet/StandardUpdaterController.h"

#include "updater-plugin/freshet/UpdateWindow.h"

namespace freshet {

StandardUpdaterController::StandardUpdaterController(bool startingUpdater, QObject* updaterDelegate,
                                                     QObject* userDriverDelegate, UpdaterOptions options,
                                                     QObject* parent)
    : QObject(parent),
      updater_(std::make_unique<Updater>(std::move(options))),
      window_(std::make_unique<UpdateWindow>(*updater_)) {
    (void)updaterDelegate;
    (void)userDriverDelegate;
    // A scheduled check shows itself only when it found a newer version.
    connect(updater_.get(), &Updater::stateChanged, this, [this] {
        if (!updater_->lastCheckWasUserInitiated() && updater_->state() == Updater::State::newer)
            window_->show();
    });
    if (startingUpdater) startUpdater();
}

StandardUpdaterController::~StandardUpdaterController() = default;

void StandardUpdaterController::startUpdater() {
    updater_->start();
}

void StandardUpdaterController::checkForUpdates(QObject* sender) {
    (void)sender;
    // A check already running, perhaps a scheduled one, is not started again; the window just
    // shows its progress.
    if (!updater_->canCheckForUpdates()) {
        window_->show();
        return;
    }
    // Started first, so the window opens on this check's state and not on the last outcome.
    updater_->checkForUpdates(true);
    window_->show();
}

}  // namespace freshet

#include "moc_StandardUpdaterController.cpp"
