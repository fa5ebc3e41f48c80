/*
 * Forwards the plug-in object's calls to the one controller it owns. A check goes through the
 * controller, which also brings up the window, while the state, the setting and the message come
 * straight from the controller's updater.
 */
#include "updater-plugin/FreshetUpdaterBridge.h"

#include "updater-plugin/freshet/StandardUpdaterController.h"

EEGFreshetUpdaterBridge::EEGFreshetUpdaterBridge()
    : controller_(std::make_unique<freshet::StandardUpdaterController>(false, nullptr, nullptr)) {}

// Defaulted here because the header only forward-declares the controller, and unique_ptr needs the
// complete type to delete it.
EEGFreshetUpdaterBridge::~EEGFreshetUpdaterBridge() = default;

void EEGFreshetUpdaterBridge::startUpdater() {
    controller_->startUpdater();
}

void EEGFreshetUpdaterBridge::checkForUpdates() {
    controller_->checkForUpdates(nullptr);
}

bool EEGFreshetUpdaterBridge::canCheckForUpdates() const {
    return controller_->updater().canCheckForUpdates();
}

bool EEGFreshetUpdaterBridge::automaticallyChecksForUpdates() const {
    return controller_->updater().automaticallyChecksForUpdates();
}

void EEGFreshetUpdaterBridge::setAutomaticallyChecksForUpdates(bool on) {
    controller_->updater().setAutomaticallyChecksForUpdates(on);
}

QString EEGFreshetUpdaterBridge::statusMessage() const {
    return controller_->updater().message();
}

#include "moc_FreshetUpdaterBridge.cpp"
