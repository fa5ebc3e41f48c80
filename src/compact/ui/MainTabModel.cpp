/*
 * Runs the compact tab bar from one small state that taps, file drops and the library's
 * recording-to-present notices all feed. selectedTabChanged goes out only when the state reports a
 * change.
 */
#include "compact/ui/MainTabModel.h"

#include "compact/ui/kit/PhoneRulesObject.h"
#include "workspace/WorkspaceLibrary.h"

MainTabModel::MainTabModel(std::shared_ptr<nevo::workspace::WorkspaceLibrary> library, QObject* parent)
    : QObject(parent), library_(std::move(library)) {
    // Without a library nothing is subscribed; taps and drops still work.
    if (!library_) return;
    subscription_ = library_->subscribe([this](nevo::workspace::WorkspaceLibraryChange what) {
        if (what != nevo::workspace::WorkspaceLibraryChange::recordingToPresent) return;
        if (state_.recordingToPresentChanged(library_->recordingToPresent().has_value()))
            emit selectedTabChanged();
    });
}

QVariantList MainTabModel::tabs() {
    return PhoneRulesObject::mainTabs();
}

QString MainTabModel::selectedTab() const {
    return QString::fromUtf8(toRaw(state_.selected));
}

void MainTabModel::select(const QString& raw) {
    const auto tab = nevo::enums::parse<nevo::compact::MainTab>(raw.toStdString());
    // Text that parses to no tab leaves the selection alone.
    if (tab && state_.select(*tab)) emit selectedTabChanged();
}

void MainTabModel::dropped() {
    if (state_.dropped()) emit selectedTabChanged();
}

#include "moc_MainTabModel.cpp"
