/*
 * Shows and edits display filter settings that live elsewhere: in the viewer's display when there
 * is a viewer, otherwise in the stored recording. Getters compute their value from settings() on
 * each call, so there is no cached copy to keep in step. An edit takes editBase(), changes a copy
 * and passes it to write(), which sends it to the owner and emits settingsChanged. Reading and
 * editing start from different sources when there is no viewer, because an earlier write may still
 * be under way.
 */
#include "viewer/ui/FilterPanelModel.h"

#include <algorithm>

#include "kit/ui/QtConversions.h"
#include "model/recording/Recording.h"
#include "viewer/panels/FilterPanel.h"
#include "viewer/ui/ViewerAppLink.h"
#include "viewer/ui/ViewerDisplayModel.h"
#include "viewer/ui/ViewerModel.h"

namespace panels = nevo::panels;
using nevo::FilterSettings;

FilterPanelModel::FilterPanelModel(QObject* parent) : RecordingPanelBase(parent) {
    connect(this, &RecordingPanelBase::recordingChanged, this, &FilterPanelModel::settingsChanged);
    connect(this, &RecordingPanelBase::viewerChanged, this, [this] {
        // The old viewer's connection has to go first, or its display would keep refreshing this
        // panel after the switch. On the first run the handle is empty and disconnecting it does
        // nothing.
        disconnect(displayConnection_);
        if (viewer())
            displayConnection_ = connect(viewer()->display(), &ViewerDisplayModel::displayChanged, this,
                                         &FilterPanelModel::settingsChanged);
        // A new owner means other settings, so every binding must read again even though no filter
        // was edited.
        emit settingsChanged();
    });
}

// What the panel shows. The viewer's filter wins over the recording's own, and the defaults stand
// in when there is no recording or it has no stored filter.
FilterSettings FilterPanelModel::settings() const {
    if (viewer()) return viewer()->display()->filterSettings();
    const nevo::Recording* r = current();
    if (r && r->viewerFilter) return *r->viewerFilter;
    return FilterSettings::defaults;
}

// Setters must start here and not from settings(). If the high-pass is switched on and the
// low-pass right after, before the first write is stored, settings() could still lack the
// high-pass, and writing from it would undo the first change.
FilterSettings FilterPanelModel::editBase() const {
    if (viewer()) return viewer()->display()->filterSettings();
    // A change made before the one before it is written builds on that one.
    const nevo::Recording* r = app().recordingAsked(recordingUuid());
    return r && r->viewerFilter ? *r->viewerFilter : FilterSettings::defaults;
}

// Takes the complete settings, not a single field, so the caller must pass a full copy built on
// editBase(). With neither a viewer nor a recording id nothing is written, but the signal still
// makes the controls return to the real values.
void FilterPanelModel::write(const FilterSettings& settings) {
    if (viewer()) {
        viewer()->display()->setFilterSettings(settings);
    } else if (const auto id = recordingUuid()) {
        // The model re-reads the stored recording and replaces only its viewer filter.
        app().setViewerFilter(settings, *id);
    }
    emit settingsChanged();
}

QString FilterPanelModel::subtitle() const {
    return nevo::qt::text(panels::filterPanelView(settings()).subtitle);
}
bool FilterPanelModel::highPassOn() const {
    return settings().isHighPassOn();
}
bool FilterPanelModel::lowPassOn() const {
    return settings().isLowPassOn();
}
bool FilterPanelModel::notchOn() const {
    return panels::filterPanelView(settings()).notchOn;
}
double FilterPanelModel::notchChoice() const {
    return panels::notchChoice(settings());
}
double FilterPanelModel::notchQ() const {
    return panels::notchQValue(settings());
}
QString FilterPanelModel::highPassText() const {
    return nevo::qt::text(panels::filterPanelView(settings()).highPassCutoffText);
}
QString FilterPanelModel::lowPassText() const {
    return nevo::qt::text(panels::filterPanelView(settings()).lowPassCutoffText);
}
QString FilterPanelModel::notchQText() const {
    return nevo::qt::text(panels::filterPanelView(settings()).notchQText);
}
QString FilterPanelModel::previewRate() const {
    return nevo::qt::text(panels::filterPanelView(settings()).previewRateTitle);
}
bool FilterPanelModel::turnAllOffEnabled() const {
    return panels::filterPanelView(settings()).turnAllOffEnabled;
}

QStringList FilterPanelModel::previewRates() const {
    QStringList out;
    // These texts are the raw option names, which setPreviewRate() parses back, so the two must
    // use the same form.
    for (auto option : nevo::allDownsampleOptions)
        out.append(nevo::qt::text(std::string(nevo::toRaw(option))));
    return out;
}

QVariantList FilterPanelModel::notchChoices() const {
    QVariantList out;
    for (const auto& c : panels::notchChoices())
        out.append(QVariantMap{{"value", c.hz}, {"title", nevo::qt::text(c.title)}});
    return out;
}

void FilterPanelModel::setHighPassEnabled(bool on) {
    write(panels::withHighPassEnabled(editBase(), on));
}
void FilterPanelModel::setLowPassEnabled(bool on) {
    write(panels::withLowPassEnabled(editBase(), on));
}
void FilterPanelModel::setNotchChoice(double hz) {
    write(panels::withNotchChoice(editBase(), hz));
}
void FilterPanelModel::setNotchQ(double q) {
    write(panels::withNotchQ(editBase(), q));
}
void FilterPanelModel::setHighPassHz(double hz) {
    FilterSettings s = editBase();
    // A cutoff outside the panel's range is moved to the nearest end of it rather than rejected.
    // The other fields, including the low-pass cutoff, stay as they were.
    s.highPassHz = std::clamp(hz, panels::highPassCutoffRange.minimum, panels::highPassCutoffRange.maximum);
    write(s);
}
void FilterPanelModel::setLowPassHz(double hz) {
    FilterSettings s = editBase();
    s.lowPassHz = std::clamp(hz, panels::lowPassCutoffRange.minimum, panels::lowPassCutoffRange.maximum);
    write(s);
}
void FilterPanelModel::setPreviewRate(const QString& title) {
    const auto option = nevo::downsampleOptionFromRaw(title.toStdString());
    // An unknown title is dropped before anything is written or signalled.
    if (!option) return;
    FilterSettings s = editBase();
    s.downsample = *option;
    write(s);
}
void FilterPanelModel::turnAllFiltersOff() {
    write(panels::withAllFiltersOff(editBase()));
}

#include "moc_FilterPanelModel.cpp"
