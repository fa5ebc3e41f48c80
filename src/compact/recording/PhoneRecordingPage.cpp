/*
 * Turns drags, taps and menu commands on a recording's compact page into state, and builds the
 * lists and texts its sections show. Methods that need the recording look it up by id and fall
 * back to doing nothing, or to an empty or neutral value, when it is gone. Gestures write
 * `pulledUp_` and `drag_`, `pullFraction()` joins them into one number, and `recordingFrame` maps
 * such a number to positions and opacities. Taps fill optional requests such as `push_`, `sheet_`
 * and `viewer_`. The free functions keep no state; the page's section methods feed them from the
 * app model.
 */
#include "compact/recording/PhoneRecordingPage.h"

#include <algorithm>
#include <cmath>

#include "analysis/AnalysisDataSources.h"
#include "base/Numbers.h"
#include "compact/analysis/CompactAnalysisUtilities.h"
#include "compact/home/PhoneHomeTexts.h"
#include "compact/recording/PhoneRecordingActivity.h"
#include "compact/recording/PhoneRecordingPreview.h"
#include "electrodes/ScalpLayoutRecognition.h"

namespace nevo::compact {

namespace {

// Channels without a valid calibration are left out along with the annotation channels, so the
// total in the Channels entry and the labels used to recognise the layout cover the same set.
std::vector<EDFChannel> signalChannels(const Recording& recording) {
    std::vector<EDFChannel> out;
    for (const auto& c : recording.channels)
        if (!c.isAnnotationChannel && c.hasValidCalibration()) out.push_back(c);
    return out;
}

std::string integer(std::size_t n) {
    return numbers::integer(static_cast<std::int64_t>(n));
}

}  // namespace

// Expects k within 0 ... 1, as `pullFraction()` gives it: the opacities are bounded below but not
// above, so a k of 2 would give a title opacity of 3.
PhoneRecordingFrame recordingFrame(double k, double top, double bottom, double height) {
    PhoneRecordingFrame f;
    // The preview reaches below the panel's top edge throughout, by 14 points at k = 0 (264
    // against 250) and by 26 at k = 1 (76 against 50), so no gap opens between them while the
    // panel moves.
    f.previewHeight = top + 264 - 188 * k;
    f.previewOpacity = std::max(0.0, 1 - 2 * k);
    f.previewTakesTouches = k < 0.5;
    f.previewHiddenFromAccessibility = k > 0.5;
    f.panelTop = top + 250 - 200 * k;
    // The bottom edge stays put while the top moves. With top 50, bottom 34 and height 760 the
    // panel starts at 300 and is 544 high for k = 0, and starts at 100 and is 744 high for k = 1;
    // both end at 844.
    f.panelHeight = std::max(0.0, height + top + bottom - f.panelTop);
    // The title fades in only after the preview and the action bar have faded out: at k = 0.5 all
    // three opacities are 0, and at 0.75 the title is at 0.5.
    f.titleOpacity = std::max(2 * k - 1, 0.0);
    f.titleHiddenFromAccessibility = k < 0.5;
    f.showsActionBar = k < 0.5;
    f.actionBarOpacity = std::max(0.0, 1 - 2 * k);
    return f;
}

std::vector<PhoneToolsEntry> toolsEntries(const Recording& recording, const PhoneRecordingCounts& counts) {
    using Opens = PhoneToolsEntry::Opens;
    const std::vector<EDFChannel> signals = signalChannels(recording);
    std::optional<std::string> placed;
    {
        std::vector<std::string> labels;
        for (const auto& c : signals) labels.push_back(c.label);
        // Positions recognised from the labels win over the size of the stored layout, even when
        // they are fewer. With neither, `placed` stays empty and the entry has no value.
        const std::size_t recognised =
            recognizeScalpLayout(labels, recording.electrodeLayout).recognizedPositions.size();
        if (recognised > 0)
            placed = integer(recognised) + " placed";
        else if (recording.electrodeLayout)
            placed = integer(recording.electrodeLayout->positions.size()) + " placed";
    }
    const FilterSettings filter = recording.viewerFilter.value_or(FilterSettings::defaults);
    const std::size_t annotations = recording.annotations.size() + recording.localNotes.size();
    const auto pushOf = [](PhoneRecordingPush::Value value) { return PhoneRecordingPush{std::move(value)}; };
    // The fields are filled by position, so their order must match `PhoneToolsEntry`. The `Opens`
    // value must also agree with the optional that is set, because `openTools` looks only at the
    // one that belongs to it.
    return {
        {"Channels", "list.bullet",
         integer(recording.selectedSignalChannelIndexes().size()) + " of " + integer(signals.size()),
         "RecordingChannelsEntry", Opens::sheet, PhoneRecordingSheet::channels, std::nullopt},
        {"Montage", "slider.horizontal.3", montageSummary(recording), "RecordingMontageEntry", Opens::sheet,
         PhoneRecordingSheet::montage, std::nullopt},
        {"Electrode Map", "smallcircle.filled.circle", placed, "RecordingElectrodeMapEntry", Opens::sheet,
         PhoneRecordingSheet::electrodeMap, std::nullopt},
        {"Filter", "line.3.horizontal.decrease", filterSummaryText(filter), "RecordingFilterEntry",
         Opens::sheet, PhoneRecordingSheet::filter, std::nullopt},
        {"Annotations", "tag", integer(annotations), "RecordingAnnotationsEntry", Opens::viewer, std::nullopt,
         std::nullopt},
        {"Saved Windows", "crop", numbers::integer(counts.savedWindows), "RecordingSavedWindowsEntry",
         Opens::push, std::nullopt, pushOf(PhoneRecordingPush::SavedWindows{})},
        {"Excluded Windows", "nosign", numbers::integer(counts.excludedWindows),
         "RecordingExcludedWindowsEntry", Opens::push, std::nullopt,
         pushOf(PhoneRecordingPush::ExcludedWindows{})},
        {"Recording Files", "folder", std::nullopt, "RecordingFilesEntry", Opens::push, std::nullopt,
         pushOf(PhoneRecordingPush::Files{})},
    };
}

std::string recordingFactsLine(const Recording& recording, const std::optional<std::string>& subjectName) {
    std::vector<std::string> parts;
    if (subjectName) parts.push_back(*subjectName);
    parts.push_back(kit::phoneClockText(recording.durationSeconds));
    parts.push_back(channelCountText(recording.channelCount));
    parts.push_back(std::string(toRaw(recording.format)));
    std::string out;
    // The separator goes before every part but the first, so a recording without a subject name
    // starts with its duration and not with a bar.
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i == 0 ? "" : " | ") + parts[i];
    return out;
}

AnalysisLaunchContext overviewContext(const Recording& recording) {
    AnalysisLaunchContext context;
    context.recording = recording;
    context.origin = AnalysisLaunchOrigin::analysisTab;
    context.visibleStart = 0;
    // A negative or NaN duration counts as none: 120 s gives 120, 3600 s gives 300, and -5 or NaN
    // gives 0 here and so 10 below.
    const double duration =
        std::isnan(recording.durationSeconds) ? 0 : std::clamp(recording.durationSeconds, 0.0, 300.0);
    context.visibleDuration = duration > 0 ? duration : 10;
    context.filterSettings = FilterSettings::defaults;
    context.initialChannelIndexes = selectedAnalyzableChannelIndexes(recording);
    context.scopeKind = std::nullopt;
    context.initialDataSourceID = "raw";
    return context;
}

exportpanels::LauncherOpener startAnalysisOpener(const Recording& recording) {
    const ResumeWindow window = resumeWindow(recording);
    exportpanels::LauncherOpener opener;
    opener.recording = recording;
    // The pair holds start and end, not start and length: a resume window at 40 s with length 10
    // becomes (40, 50).
    opener.phoneViewerWindow = std::make_pair(window.start, window.start + window.length);
    opener.hasPhoneLaunch = true;
    return opener;
}

PhoneRecordingPage::PhoneRecordingPage(std::shared_ptr<PhoneHomeAppModel> app, Uuid recordingID,
                                       double flickSeconds)
    : app_(std::move(app)), recordingID_(recordingID), flickSeconds_(flickSeconds) {}

// The pointer refers to the model's own entry, so callers fetch it anew and do not keep it across
// a change to the recordings.
const Recording* PhoneRecordingPage::recording() const {
    for (const auto& r : app_->recordings())
        if (r.id == recordingID_) return &r;
    return nullptr;
}

double PhoneRecordingPage::currentPlace() const {
    const Recording* r = recording();
    if (!r) return place_.value_or(0);
    return preview::currentPlace(*r, place_);
}

double PhoneRecordingPage::pullFraction() const {
    // Dragging down is positive, so an upward drag raises the fraction: the low panel dragged by
    // -100 stands at 0.5, the raised one dragged by 50 at 0.75. Drags past either end are held at
    // 0 or 1.
    const double k = (pulledUp_ ? 1.0 : 0.0) - drag_ / 200;
    return std::isnan(k) ? 0 : std::clamp(k, 0.0, 1.0);
}

PhoneRecordingPage::Section PhoneRecordingPage::shownSection() const {
    if (section_ == 2) return Section::info;
    if (section_ == 1) return Section::tools;
    return Section::activity;
}

void PhoneRecordingPage::panelDragChanged(double translation) {
    drag_ = translation;
}

void PhoneRecordingPage::panelDragEnded(double translation, double velocity) {
    const double predicted = translation + velocity * flickSeconds_;
    // With the default flick time, the low panel released at -60 with velocity -200 is predicted
    // at -110, which gives 0.55 and raises it. The raised panel with 60 and 200 comes to 0.45 and
    // drops. Exactly 0.5 rests low.
    const double target = (pulledUp_ ? 1.0 : 0.0) + predicted / -200;
    pulledUp_ = target > 0.5;
    // Clearing the drag lets `pullFraction()` settle at exactly 0 or 1, and lets
    // `scrollOffsetChanged` act again.
    drag_ = 0;
}

void PhoneRecordingPage::scrollOffsetChanged(double offset) {
    // A live drag of the head has priority, so scrolling raises the panel only while `drag_` is 0.
    // Scrolling back never lowers it; that is left to the pan.
    if (!pulledUp_ && drag_ == 0 && offset > 48) pulledUp_ = true;
}

void PhoneRecordingPage::scrollPanBegan(double startOffset) {
    // Half a point of tolerance; a negative offset also counts as the top.
    panBeganAtTop_ = startOffset <= 0.5;
}

void PhoneRecordingPage::scrollPanChanged(double translation) {
    if (pulledUp_ && panBeganAtTop_ && translation > 36) {
        // One pan can lower the panel only once. If the same pan then turns and passes -48 the
        // panel rises again, but lowering it needs a new pan that begins at the top.
        panBeganAtTop_ = false;
        pulledUp_ = false;
    } else if (!pulledUp_ && translation < -48) {
        pulledUp_ = true;
    }
}

void PhoneRecordingPage::scrollPanEnded() {
    panBeganAtTop_ = false;
}

void PhoneRecordingPage::viewerClosed() {
    viewer_.reset();
    // Without a chosen place, `currentPlace()` falls back to the last viewed time.
    place_.reset();
}

void PhoneRecordingPage::openViewer() {
    const Recording* r = recording();
    if (!r) return;
    viewer_ = PhoneViewerRequest{*r, std::max(currentPlace() - 5, 0.0)};
}

void PhoneRecordingPage::openTools(const PhoneToolsEntry& entry) {
    switch (entry.opens) {
        case PhoneToolsEntry::Opens::sheet:
            if (entry.sheet) sheet_ = *entry.sheet;
            break;
        case PhoneToolsEntry::Opens::push:
            if (entry.push) push_ = *entry.push;
            break;
        case PhoneToolsEntry::Opens::viewer:
            openViewer();
            break;
    }
}

void PhoneRecordingPage::openActivity(const PhoneActivityEntry& entry) {
    using Kind = PhoneActivityEntry::Kind;
    const Recording* r = recording();
    switch (entry.kind) {
        case Kind::analysis:
            // A run needs its id to be opened, so an entry without one does nothing. The
            // preprocessing and handoff cases pass the optional id on as it is.
            if (entry.sourceID) push_ = PhoneRecordingPush{PhoneRecordingPush::AnalysisRun{*entry.sourceID}};
            break;
        case Kind::preprocessing:
            push_ = PhoneRecordingPush{PhoneRecordingPush::PreprocessingRuns{entry.sourceID}};
            break;
        case Kind::handoff:
            push_ = PhoneRecordingPush{PhoneRecordingPush::Handoffs{entry.sourceID}};
            break;
        case Kind::imported:
            // 2 is the value `shownSection()` maps to Info, so this entry switches the section and
            // pushes nothing.
            section_ = 2;
            break;
        case Kind::badChannels:
            push_ = PhoneRecordingPush{PhoneRecordingPush::Preprocess{}};
            break;
        case Kind::exported:
            push_ = PhoneRecordingPush{PhoneRecordingPush::Files{}};
            break;
        case Kind::window:
            if (!r || !entry.sourceID) break;
            for (const auto& window : app_->savedWindows())
                if (window.id == *entry.sourceID) {
                    viewer_ = PhoneViewerRequest{*r, std::max(window.start - 5, 0.0)};
                    // Leaves only the loop; the break after it leaves the switch. When no saved
                    // window has this id any more, nothing opens.
                    break;
                }
            break;
        case Kind::viewed:
        case Kind::annotations:
            // Starts from the stored last viewed time and not from `place_`, unlike
            // `openViewer()`.
            if (r)
                viewer_ = PhoneViewerRequest{
                    *r, r->lastViewedSeconds ? std::max(*r->lastViewedSeconds - 5, 0.0) : 0.0};
            break;
    }
}

void PhoneRecordingPage::openOverview() {
    const Recording* r = recording();
    if (!r) return;
    push_ = PhoneRecordingPush{PhoneRecordingPush::Overview{PhoneAnalysisRoute{
        Uuid::random(), analysispages::ResearchAnalysisModule::recordingOverview, overviewContext(*r)}}};
}

void PhoneRecordingPage::launchAnalysis(analysispages::ResearchAnalysisModule module,
                                        AnalysisLaunchContext context) {
    showsStart_ = false;
    push_ = PhoneRecordingPush{
        PhoneRecordingPush::Module{PhoneAnalysisRoute{Uuid::random(), module, std::move(context)}}};
}

void PhoneRecordingPage::exportChooserClosed() {
    showsExport_ = false;
    if (!exportChoice_) return;
    // The choice is copied and cleared before it is acted on, so a second close does not repeat
    // it. Closing without a choice only hides the chooser.
    const PhoneExportChoice choice = *exportChoice_;
    exportChoice_.reset();
    switch (choice) {
        case PhoneExportChoice::files:
            push_ = PhoneRecordingPush{PhoneRecordingPush::Files{}};
            break;
        case PhoneExportChoice::segment:
            sheet_ = PhoneRecordingSheet::segment;
            break;
        case PhoneExportChoice::handoff:
            sheet_ = PhoneRecordingSheet::handoff;
            break;
    }
}

double PhoneRecordingPage::segmentStart(double tracesStart) const {
    return tracesStart;
}

double PhoneRecordingPage::segmentEnd(double tracesStart) const {
    const Recording* r = recording();
    // The end is cut at the recording's duration. Once the recording is gone, start and end are
    // equal and the range is empty.
    return std::min(tracesStart + preview::kWindowSeconds, r ? r->durationSeconds : tracesStart);
}

void PhoneRecordingPage::setStarred(bool starred) {
    (void)app_->setRecordingStarred(recordingID_, starred);
}

void PhoneRecordingPage::setPinned(bool pinned) {
    (void)app_->setRecordingPinned(recordingID_, pinned);
}

void PhoneRecordingPage::markReviewed() {
    (void)app_->markRecordingReviewed(recordingID_);
}

void PhoneRecordingPage::requestRename() {
    const Recording* r = recording();
    if (!r) return;
    // The request carries the recording's id as its target, and `savePrompt` renames that target.
    prompt_ = PhoneNameRequest{Uuid::random(),
                               PhoneNameRequest::Kind::renameRecording,
                               "Rename Recording",
                               std::nullopt,
                               "Save",
                               r->displayName,
                               r->id};
}

void PhoneRecordingPage::savePrompt(const std::string& text) {
    if (!prompt_) return;
    const PhoneNameRequest prompt = *prompt_;
    // Cleared before the rename, so a repeated save finds no prompt and returns.
    prompt_.reset();
    if (prompt.kind == PhoneNameRequest::Kind::renameRecording && prompt.target)
        (void)app_->renameRecording(*prompt.target, text);
}

void PhoneRecordingPage::requestMove() {
    moving_ = PhoneMoveRequest{Uuid::random(), {recordingID_}};
}

void PhoneRecordingPage::requestDelete() {
    const Recording* r = recording();
    if (!r) return;
    deleting_ = PhoneDeleteRequest{Uuid::random(), {*r}};
}

bool PhoneRecordingPage::confirmDelete() {
    // The request is dropped whether or not the deletion succeeds, so trying again after a failure
    // starts with `requestDelete()`. What is deleted is decided by `recordingID_`, not by the
    // request.
    deleting_.reset();
    if (const auto failure = app_->deleteRecording(recordingID_)) {
        app_->showError(*failure);
        return false;
    }
    return true;
}

std::vector<PhoneToolsEntry> PhoneRecordingPage::toolsEntries() const {
    const Recording* r = recording();
    if (!r) return {};
    PhoneRecordingCounts counts;
    // The model's lists span recordings, so only windows with this recording's id are counted.
    for (const auto& w : app_->savedWindows()) counts.savedWindows += w.recordingId == recordingID_ ? 1 : 0;
    for (const auto& w : app_->excludedWindows())
        counts.excludedWindows += w.recordingId == recordingID_ ? 1 : 0;
    // The qualifier is needed: inside the class the plain name finds the member, which hides the
    // free function.
    return compact::toolsEntries(*r, counts);
}

std::optional<std::string> PhoneRecordingPage::subjectName() const {
    const Recording* r = recording();
    return r ? compact::subjectName(*r, app_->patients()) : std::nullopt;
}

std::vector<PhoneFactGroup> PhoneRecordingPage::infoGroups(const kit::PhoneCalendar& calendar) const {
    const Recording* r = recording();
    if (!r) return {};
    return factGroups(*r, subjectName(), calendar);
}

std::vector<PhoneActivityDay> PhoneRecordingPage::activityDays(Timestamp now,
                                                               const kit::PhoneCalendar& calendar) const {
    const Recording* r = recording();
    if (!r) return {};
    // The same calendar goes to both calls, so the per-day annotation entries and the day groups
    // use the same day boundaries.
    return groupByDay(recordingEntries(*r, app_->analysisRuns(), app_->preprocessingRuns(),
                                       app_->exportRecords(), app_->savedWindows(), calendar),
                      now, calendar);
}

}  // namespace nevo::compact
