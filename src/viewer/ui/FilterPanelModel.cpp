#include "viewer/ui/FilterPanelModel.h"

#include <QMetaProperty>

#include <algorithm>

#include "app/ui/AppModelObject.h"
#include "base/json/Json.h"
#include "model/recording/Recording.h"
#include "viewer/panels/FilterPanel.h"

namespace panels = nevo::panels;
using nevo::FilterSettings;

namespace {

constexpr const char* kViewerFilterProperty = "filterSettingsJson";

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

FilterPanelModel::FilterPanelModel(QObject* parent) : RecordingPanelBase(parent) {
    connect(this, &RecordingPanelBase::recordingChanged, this, &FilterPanelModel::settingsChanged);
}

void FilterPanelModel::setViewer(QObject* viewer) {
    if (viewer == viewer_) return;
    if (viewer_) disconnect(viewer_, nullptr, this, nullptr);
    viewer_ = viewer;
    if (viewer_) {
        const QMetaObject* meta = viewer_->metaObject();
        const int index = meta->indexOfProperty(kViewerFilterProperty);
        if (index >= 0 && meta->property(index).hasNotifySignal()) {
            const QMetaMethod notify = meta->property(index).notifySignal();
            const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSignal("settingsChanged()"));
            connect(viewer_, notify, this, slot);
        }
    }
    emit viewerChanged();
    emit settingsChanged();
}

FilterSettings FilterPanelModel::settings() const {
    if (viewer_) {
        const QString text = viewer_->property(kViewerFilterProperty).toString();
        try {
            return nevo::json::decode<FilterSettings>(nevo::json::parse(text.toStdString()));
        } catch (const std::exception&) {
            return FilterSettings::defaults;
        }
    }
    const nevo::Recording* r = current();
    if (r && r->viewerFilter) return *r->viewerFilter;
    return FilterSettings::defaults;
}

void FilterPanelModel::write(const FilterSettings& settings) {
    if (viewer_) {
        const std::string text =
            nevo::json::serialize(nevo::json::encode(settings), nevo::json::Style::compact);
        viewer_->setProperty(kViewerFilterProperty, qs(text));
    } else if (app_) {
        // The model re-reads the stored recording and replaces only its viewer filter.
        if (const auto id = nevo::Uuid::parse(recordingId_.toStdString()))
            app_->model().setViewerFilter(settings, *id);
    }
    emit settingsChanged();
}

QString FilterPanelModel::subtitle() const {
    return qs(panels::filterPanelView(settings()).subtitle);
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
    return qs(panels::filterPanelView(settings()).highPassCutoffText);
}
QString FilterPanelModel::lowPassText() const {
    return qs(panels::filterPanelView(settings()).lowPassCutoffText);
}
QString FilterPanelModel::notchQText() const {
    return qs(panels::filterPanelView(settings()).notchQText);
}
QString FilterPanelModel::previewRate() const {
    return qs(panels::filterPanelView(settings()).previewRateTitle);
}
bool FilterPanelModel::turnAllOffEnabled() const {
    return panels::filterPanelView(settings()).turnAllOffEnabled;
}

QStringList FilterPanelModel::previewRates() const {
    QStringList out;
    for (auto option : nevo::allDownsampleOptions) out.append(qs(std::string(nevo::toRaw(option))));
    return out;
}

QVariantList FilterPanelModel::notchChoices() const {
    QVariantList out;
    for (const auto& c : panels::notchChoices())
        out.append(QVariantMap{{"value", c.hz}, {"title", qs(c.title)}});
    return out;
}

void FilterPanelModel::setHighPassEnabled(bool on) {
    write(panels::withHighPassEnabled(settings(), on));
}
void FilterPanelModel::setLowPassEnabled(bool on) {
    write(panels::withLowPassEnabled(settings(), on));
}
void FilterPanelModel::setNotchChoice(double hz) {
    write(panels::withNotchChoice(settings(), hz));
}
void FilterPanelModel::setNotchQ(double q) {
    write(panels::withNotchQ(settings(), q));
}
void FilterPanelModel::setHighPassHz(double hz) {
    FilterSettings s = settings();
    s.highPassHz = std::clamp(hz, panels::highPassCutoffRange.minimum, panels::highPassCutoffRange.maximum);
    write(s);
}
void FilterPanelModel::setLowPassHz(double hz) {
    FilterSettings s = settings();
    s.lowPassHz = std::clamp(hz, panels::lowPassCutoffRange.minimum, panels::lowPassCutoffRange.maximum);
    write(s);
}
void FilterPanelModel::setPreviewRate(const QString& title) {
    const auto option = nevo::downsampleOptionFromRaw(title.toStdString());
    if (!option) return;
    FilterSettings s = settings();
    s.downsample = *option;
    write(s);
}
void FilterPanelModel::turnAllFiltersOff() {
    write(panels::withAllFiltersOff(settings()));
}
