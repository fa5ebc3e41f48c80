/*
 * Shows and edits the channels, montage and display filter of one stored recording, found by its
 * id in the application's lists at each use. Reads go through current, while edits start from
 * editBase, build a changed copy or filter, and hand it to the application. The lists and
 * properties follow when the application reports a change of its recordings, so the edit methods
 * emit nothing themselves. Until open has been called there is no recording, and edits do nothing.
 */
#include "compact/ui/sheets/PhoneRecordingSignalModel.h"

#include <algorithm>
#include <cmath>

#include "base/EnumTable.h"
#include "compact/ui/viewer/PhoneViewerSignalRows.h"
#include "compact/viewer/PhoneViewerSignal.h"
#include "kit/ui/QtConversions.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"
#include "viewer/ViewerAppModel.h"

using namespace nevo::compact;
using nevo::qt::text;

PhoneRecordingSignalModel::PhoneRecordingSignalModel(QObject* parent) : QObject(parent) {}

PhoneRecordingSignalModel::~PhoneRecordingSignalModel() = default;

// May be called again for another recording: the old subscription is replaced even when the new
// application is null. The id is set before refresh, which needs it to find the recording.
void PhoneRecordingSignalModel::open(std::shared_ptr<nevo::ViewerAppModel> app, const QUuid& recordingId) {
    app_ = std::move(app);
    recordingId_ = nevo::qt::uuid(recordingId);
    subscription_ = {};
    if (app_)
        subscription_ = app_->subscribe([this](nevo::ViewerAppChange change) {
            if (change == nevo::ViewerAppChange::recordings) refresh();
        });
    refresh();
}

void PhoneRecordingSignalModel::refresh() {
    channelLists_.refresh(current(), channelSearch_);
    emit changed();
}

// The result points into the list passed in, so it must not be kept once that list can change.
const nevo::Recording* PhoneRecordingSignalModel::find(const std::vector<nevo::Recording>& list) const {
    if (!recordingId_) return nullptr;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const nevo::Recording& r) { return r.id == *recordingId_; });
    return it == list.end() ? nullptr : &*it;
}

const nevo::Recording* PhoneRecordingSignalModel::current() const {
    return app_ ? find(app_->recordings()) : nullptr;
}

// If channel 3 is switched off and then channel 5 before the first write is done, the second edit
// starts from a recording that already lacks 3. Built on current, it would bring 3 back.
const nevo::Recording* PhoneRecordingSignalModel::editBase() const {
    return app_ ? find(app_->recordingsAsked()) : nullptr;
}

nevo::FilterSettings PhoneRecordingSignalModel::filterSettings(const nevo::Recording* recording) {
    return recording && recording->viewerFilter ? *recording->viewerFilter : nevo::FilterSettings::defaults;
}

void PhoneRecordingSignalModel::save(const nevo::Recording& recording) {
    // A refused save leaves the stored recording; the application shows the reason.
    if (app_) app_->updateRecording(recording);
}

void PhoneRecordingSignalModel::writeFilter(const nevo::FilterSettings& settings) {
    // Checks the stored list, not the pending one, so a filter is not written for a recording that
    // is gone, even though the callers then work from the default settings.
    if (app_ && recordingId_ && current()) app_->setViewerFilter(settings, *recordingId_);
}

void PhoneRecordingSignalModel::setChannelSearch(const QString& search) {
    // Unchanged text returns early and spares rebuilding the lists.
    if (search == channelSearch_) return;
    channelSearch_ = search;
    refresh();
}

QString PhoneRecordingSignalModel::channelCountText() const {
    const nevo::Recording* recording = current();
    return recording ? text(phoneChannelCountText(*recording)) : QString();
}

QVariantList PhoneRecordingSignalModel::montageOptions() const {
    const nevo::Recording* recording = current();
    return recording ? phoneMontageOptionsOf(*recording) : QVariantList();
}

QVariantMap PhoneRecordingSignalModel::filter() const {
    return phoneFilterOf(filterSettings(current()));
}

void PhoneRecordingSignalModel::applyChannelChip(const QString& action) {
    const nevo::Recording* recording = editBase();
    bool ok = false;
    const int raw = action.toInt(&ok);
    // The number is checked before the cast, so text such as "abc" or "-1" is ignored. The bound
    // relies on addThese being the highest action; one placed after it would be refused here.
    if (!recording || !ok || raw < 0 || raw > static_cast<int>(PhoneChannelChipAction::addThese)) return;
    save(phoneAppliedSelection(*recording,
                               phoneChannelChipSelection(*recording, channelSearch_.toStdString(),
                                                         static_cast<PhoneChannelChipAction>(raw))));
}

void PhoneRecordingSignalModel::setChannelOn(qint64 index, bool on) {
    if (const nevo::Recording* recording = editBase())
        save(phoneAppliedSelection(*recording, phoneChannelToggled(*recording, index, on)));
}

void PhoneRecordingSignalModel::tapMontage(const QString& mode) {
    const nevo::Recording* recording = editBase();
    const auto parsed = nevo::enums::parse<nevo::MontageMode>(mode.toStdString());
    if (!recording || !parsed) return;
    // The mode saved is the one phoneMontageTapMode derives from the recording and the tapped
    // mode, so it may differ from the mode tapped.
    save(phoneAppliedMontage(*recording, phoneMontageTapMode(*recording, *parsed), nevo::Timestamp::now(),
                             nevo::Uuid::random()));
}

void PhoneRecordingSignalModel::stepHighPass(int direction) {
    // An empty result means there is no step to take, and nothing is written.
    if (const auto s = phoneFilterStepped(filterSettings(editBase()), true, direction)) writeFilter(*s);
}

void PhoneRecordingSignalModel::stepLowPass(int direction) {
    if (const auto s = phoneFilterStepped(filterSettings(editBase()), false, direction)) writeFilter(*s);
}

void PhoneRecordingSignalModel::chooseNotch(const QVariant& hz) {
    bool ok = false;
    const double v = hz.toDouble(&ok);
    // Undefined, null, text that is not a number, NaN and infinity all become no notch. The text
    // "50" converts to 50, and a 0 is passed on as the number 0.
    const bool none = !hz.isValid() || hz.isNull() || !ok || !std::isfinite(v);
    writeFilter(phoneNotchChosen(filterSettings(editBase()), none ? std::nullopt : std::optional<double>(v)));
}

void PhoneRecordingSignalModel::setDownsample(bool on) {
    writeFilter(phoneDownsampleSet(filterSettings(editBase()), on));
}

void PhoneRecordingSignalModel::resetFilter() {
    // Goes through writeFilter like the other filter edits, so it too does nothing when the
    // recording is gone.
    writeFilter(nevo::FilterSettings::defaults);
}

#include "moc_PhoneRecordingSignalModel.cpp"
