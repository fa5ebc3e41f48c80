/*
 * Reads and changes how one viewer screen draws its signal. The values live in the ViewerModel's
 * screen state or in its session, so the getters read them afresh and nothing is cached here. A
 * setter drops a value that changes nothing, writes the new one, stores it and emits
 * displayChanged. Shared values are stored through saveChanges with a copy taken before the edit;
 * gain and filter go to the session. A filter or a switch to the original also makes the paging
 * model read the window again, while gain, scale and polarity just repaint the rows.
 */
#include "viewer/ui/ViewerDisplayModel.h"

#include <algorithm>
#include <cmath>

#include "base/Settings.h"
#include "kit/ui/QtConversions.h"
#include "viewer/ViewerScreen.h"
#include "viewer/ui/ViewerAppLink.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerPagingModel.h"

using nevo::qt::text;

QString ViewerFilter::label() const {
    return settings_.isRaw() ? QStringLiteral("Raw") : text(settings_.compactLabel());
}

ViewerDisplayModel::ViewerDisplayModel(ViewerModel& viewer) : QObject(&viewer), viewer_(viewer) {}

// Works by difference: the live display state is compared with `before`, so a caller has to copy
// the state before it edits it. Without settings in the application link the change stays in the
// screen state alone.
void ViewerDisplayModel::saveChanges(const nevo::ViewerDisplaySettings& before) {
    if (nevo::Settings* settings = viewer_.app().settings())
        viewer_.screenState().display.saveChanges(*settings, before);
}

double ViewerDisplayModel::gain() const {
    return viewer_.screenState().gain;
}

void ViewerDisplayModel::setGain(double gain) {
    auto& state = viewer_.screenState();
    // NaN, the infinities, zero and negative values are dropped here, so the gain written below is
    // finite and above 0. Asking for 0 or -2 leaves the present gain in place.
    if (!std::isfinite(gain) || !(gain > 0) || gain == state.gain) return;
    state.gain = gain;
    viewer_.storeToSession();
    viewer_.pushRows();
    emit displayChanged();
}

QString ViewerDisplayModel::amplitudeScale() const {
    return text(viewer_.screenState().display.amplitudeScaleRawValue);
}

void ViewerDisplayModel::setAmplitudeScale(const QString& raw) {
    auto& display = viewer_.screenState().display;
    if (raw.toStdString() == display.amplitudeScaleRawValue) return;
    // A copy, not a reference: `display` refers to the live state, so a second reference would
    // show the edit too and saveChanges would find nothing that differs.
    const auto before = display;
    display.amplitudeScaleRawValue = raw.toStdString();
    saveChanges(before);
    viewer_.pushRows();
    emit displayChanged();
}

bool ViewerDisplayModel::amplitudeAutoFit() const {
    return viewer_.screenState().display.amplitudeAutoFit;
}

void ViewerDisplayModel::setAmplitudeAutoFit(bool on) {
    auto& display = viewer_.screenState().display;
    if (on == display.amplitudeAutoFit) return;
    const auto before = display;
    display.amplitudeAutoFit = on;
    saveChanges(before);
    viewer_.pushRows();
    emit displayChanged();
}

QString ViewerDisplayModel::polarity() const {
    return text(viewer_.screenState().display.polarityRawValue);
}

void ViewerDisplayModel::setPolarity(const QString& raw) {
    auto& display = viewer_.screenState().display;
    if (raw.toStdString() == display.polarityRawValue) return;
    const auto before = display;
    display.polarityRawValue = raw.toStdString();
    saveChanges(before);
    viewer_.pushRows();
    emit displayChanged();
}

bool ViewerDisplayModel::inspectorWide() const {
    return viewer_.screenState().display.inspectorWide;
}

void ViewerDisplayModel::setInspectorWide(bool on) {
    auto& display = viewer_.screenState().display;
    if (on == display.inspectorWide) return;
    const auto before = display;
    display.inspectorWide = on;
    saveChanges(before);
    // No pushRows() here, unlike the setters above: the inspector's width is not among the values
    // handed to the row painter.
    emit displayChanged();
}

double ViewerDisplayModel::autoPageSeconds() const {
    return viewer_.screenState().display.autoPageSeconds;
}

void ViewerDisplayModel::setAutoPageSeconds(double seconds) {
    auto& display = viewer_.screenState().display;
    if (seconds == display.autoPageSeconds) return;
    const auto before = display;
    display.autoPageSeconds = seconds;
    // The interval goes to the paging model as well as to the state, as ViewerModel also does
    // whenever it loads the settings into the screen state.
    viewer_.paging()->setAutoPageSeconds(seconds);
    saveChanges(before);
    emit displayChanged();
}

ViewerFilter ViewerDisplayModel::filter() const {
    return ViewerFilter(filterSettings());
}

QString ViewerDisplayModel::filterLabel() const {
    return filter().label();
}

const nevo::FilterSettings& ViewerDisplayModel::filterSettings() const {
    return viewer_.screenState().filterSettings;
}

void ViewerDisplayModel::setFilterSettings(const nevo::FilterSettings& settings) {
    auto& state = viewer_.screenState();
    if (settings == state.filterSettings) return;
    state.filterSettings = settings;
    // The session holds the new filter before anyone hears of it. storeFilterWithRecording() comes
    // last and notes the filter as this screen's own, so the change of recordings it causes is not
    // taken for an edit made elsewhere.
    viewer_.storeToSession();
    emit displayChanged();
    viewer_.paging()->reloadWindow();
    viewer_.storeFilterWithRecording();
}

bool ViewerDisplayModel::showsOriginal() const {
    const auto* session = viewer_.session();
    return viewer_.showsCleanedRun() && session && session->showsOriginal;
}

void ViewerDisplayModel::setShowsOriginal(bool on) {
    auto* session = viewer_.session();
    if (!viewer_.showsCleanedRun() || !session || session->showsOriginal == on) return;
    // The flag lives in the session itself, so no storeToSession() is needed. Without a session or
    // a cleaned run the call does nothing.
    session->showsOriginal = on;
    emit displayChanged();
    viewer_.paging()->reloadWindow();
}

namespace {

// One step along the amplitude menu; nothing for a scale outside it or past its ends.
std::optional<nevo::WaveformAmplitudeScale> amplitudeStep(const std::string& raw, int direction) {
    // A stored text that names no scale counts as microvolts100, so a step still has a place to
    // start from.
    const auto scale = nevo::enums::parse<nevo::WaveformAmplitudeScale>(raw).value_or(
        nevo::WaveformAmplitudeScale::microvolts100);
    const auto& menu = nevo::waveformAmplitudeMenuCases;
    const auto it = std::find(menu.begin(), menu.end(), scale);
    if (it == menu.end()) return std::nullopt;
    // The subtraction is signed, so a step before the first entry gives -1 and is refused, where
    // an unsigned index would wrap round. From the last of n entries a step of +1 gives n, which
    // is refused too.
    const auto position = (it - menu.begin()) + direction;
    if (position < 0 || position >= static_cast<std::ptrdiff_t>(menu.size())) return std::nullopt;
    return menu[static_cast<std::size_t>(position)];
}

}  // namespace

bool ViewerDisplayModel::stepAmplitude(int direction) {
    const auto next = amplitudeStep(viewer_.screenState().display.amplitudeScaleRawValue, direction);
    if (!next) return false;
    setAmplitudeScale(text(nevo::enums::toRaw(*next)));
    return true;
}

bool ViewerDisplayModel::increaseAmplitude() {
    // The menu runs from small scales to large ones, and a smaller scale draws the same signal
    // taller, so more amplitude means a step towards the menu's start.
    return stepAmplitude(-1);
}

bool ViewerDisplayModel::decreaseAmplitude() {
    return stepAmplitude(+1);
}

void ViewerDisplayModel::togglePolarity() {
    // Whatever is not positiveUp turns into positiveUp. Going through setPolarity() stores the
    // change and repaints the rows.
    setPolarity(viewer_.screenState().display.polarity() == nevo::WaveformPolarity::positiveUp
                    ? QStringLiteral("negativeUp")
                    : QStringLiteral("positiveUp"));
}

bool ViewerDisplayModel::inspectorShownAt(double tabWidth, bool inspectorVisible) const {
    return nevo::viewerInspectorShown(inspectorVisible, tabWidth);
}

double ViewerDisplayModel::inspectorWidthAt(double tabWidth, bool wide) const {
    return nevo::viewerInspectorWidth(tabWidth, wide);
}

#include "moc_ViewerDisplayModel.cpp"
