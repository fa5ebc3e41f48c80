/*
 * Holds the rules behind the lists and editors of research assets: presets, saved and excluded
 * windows, bad-channel decisions, projects and handoffs. Most functions turn model records into
 * texts, filtered lists or new records, with the current time passed in by the caller. A window
 * editor is filled by opened, startNewWindow or edit, and hands back a record through
 * windowToSave, which yields nothing unless canSave holds; storing that record is left to the
 * caller. exportProjectRecord is the exception that writes and stores, through the services it is
 * given.
 */
#include "workspacepages/research/AssetPages.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

#include "base/Numbers.h"
#include "base/Text.h"
#include "model/common/ModelTexts.h"

namespace nevo::workspacepages {

namespace {

bool isBlank(std::string_view s) {
    return text::trimmedWhitespace(s).empty();
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

// Only exactly one takes the singular, so an empty list reads "0 groups".
std::string counted(std::size_t n, std::string_view singular, std::string_view plural) {
    return std::to_string(n) + " " + std::string(n == 1 ? singular : plural);
}

}  // namespace

double windowsDetailWidth(double w) {
    if (w <= 0) return 380;
    // Subtracts 32, 14 and a share of 30 percent held within 240 to 330, and never returns less
    // than 360. A width of 1000 gives 1000 - 46 - 300 = 654; a width of 500 gives 214, raised to
    // 360.
    return std::max(360.0, w - 32 - 14 - std::clamp(0.3 * w, 240.0, 330.0));
}

// ---- presets -------------------------------------------------------------------------------------

std::string parameterPresetSummary(const AnalysisParameterPreset& p) {
    return "Overlap " + std::string(enums::toRaw(p.overlap)) + ", " + std::string(enums::toRaw(p.algorithm)) +
           ", " + p.windowPresetName;
}

// Starts from the default Welch preset and replaces its name and both times, so every other
// setting is the default's. A blank name takes the standard one.
AnalysisParameterPreset newParameterPreset(std::string_view typedName, Timestamp now) {
    auto preset = AnalysisParameterPreset::defaultWelch50(now);
    const auto trimmed = text::trimmedWhitespace(typedName);
    preset.name = trimmed.empty() ? std::string(kNewParameterPresetName) : std::string(trimmed);
    preset.createdAt = now;
    preset.updatedAt = now;
    return preset;
}

// Works on its own copy, so the caller must store the result. The id and creation time stay, and
// each call adds the suffix again: "Alpha" becomes "Alpha Updated", then "Alpha Updated Updated".
AnalysisParameterPreset renamedParameterPreset(AnalysisParameterPreset preset, Timestamp now) {
    preset.name += " Updated";
    preset.updatedAt = now;
    return preset;
}

std::string presetStepsText(const PreprocessingPreset& preset) {
    std::vector<std::string> labels;
    for (const auto s : preset.steps) labels.emplace_back(enums::toRaw(s));
    return joined(labels, ", ");
}

PreprocessingPreset customPreprocessingPreset(std::string_view typedName, Timestamp now) {
    PreprocessingPreset p;
    p.id = Uuid::random();
    // Trimming serves only the blank test here; a name with other characters is stored as typed,
    // outer spaces included.
    p.name = isBlank(typedName) ? "Custom preprocessing preset" : std::string(typedName);
    p.summary = "Custom local manual/basic preparation preset.";
    p.steps = {PreprocessingStepKind::manualBadChannels, PreprocessingStepKind::highPassPreview,
               PreprocessingStepKind::rereference};
    p.settings = {{"createdFrom", "Workspace"}};
    p.isInfraslowSafe = false;
    p.createdAt = now;
    p.updatedAt = now;
    return p;
}

std::string groupCountText(const RegionPreset& preset) {
    return counted(preset.regions.size(), "group", "groups");
}

std::string regionChannelText(const RegionDefinition& group, const RegionPreset& preset,
                              const std::vector<Recording>& recordings) {
    // Points into `recordings` and is used only within this call. It stays null when the preset
    // names no recording or the recording is not in the list, and then the text is a plain count.
    const Recording* recording = nullptr;
    if (preset.recordingId)
        for (const auto& r : recordings)
            if (r.id == *preset.recordingId) {
                recording = &r;
                break;
            }
    if (!recording) return counted(group.channelIndexes.size(), "channel", "channels");
    std::map<std::int64_t, std::string> labels;
    // emplace keeps the first label if an index occurs twice.
    for (const auto& c : recording->channels) labels.emplace(c.index, c.label);
    std::vector<std::string> parts;
    for (const auto i : group.channelIndexes) {
        const auto found = labels.find(i);
        // An index the recording lacks still shows: with channel 0 labelled "C3", a group of 0 and
        // 7 reads "C3, #7".
        parts.push_back(found != labels.end() ? found->second : "#" + std::to_string(i));
    }
    return joined(parts, ", ");
}

std::string presetDeletionTitle(std::string_view name) {
    return "Delete \u201C" + std::string(name) + "\u201D?";
}

// ---- saved windows -------------------------------------------------------------------------------

std::string savedWindowCountText(std::size_t count) {
    return counted(count, "saved window", "saved windows");
}

std::string savedWindowSummary(const SavedResearchWindow& w) {
    return numbers::fixed(w.start, 2) + "-" + numbers::fixed(w.start + w.duration, 2) + " s | " +
           durationSummaryText(w.duration) + " | " + std::to_string(w.channelIndexes.size()) + " channels";
}

// Decides which channels a saved window may use. savedWindowProblem and selectAllChannels both
// rely on it, so selecting all channels picks none that the check would then reject.
std::vector<EDFChannel> windowSignalChannels(const Recording& recording) {
    std::vector<EDFChannel> out;
    for (const auto& c : recording.channels)
        if (!c.isAnnotationChannel && c.hasValidCalibration()) out.push_back(c);
    return out;
}

std::optional<std::string> savedWindowProblem(const SavedResearchWindow& w, const Recording& recording) {
    // Written as negated comparisons so that NaN, for which every comparison is false, counts as
    // out of bounds. The small tolerance absorbs rounding in the sum: 0.1 + 0.2 comes out slightly
    // above 0.3 and would otherwise be refused in a recording of 0.3 s.
    if (!(w.start >= 0) || !(w.duration > 0) ||
        !(w.start + w.duration <= recording.durationSeconds + 0.000001))
        return std::string(window_texts::boundsProblem);
    const auto channels = windowSignalChannels(recording);
    const auto isSignal = [&](std::int64_t i) {
        return std::any_of(channels.begin(), channels.end(),
                           [&](const EDFChannel& c) { return c.index == i; });
    };
    // all_of is true for an empty list, so a window without channels needs its own test.
    if (w.channelIndexes.empty() || !std::all_of(w.channelIndexes.begin(), w.channelIndexes.end(), isSignal))
        return std::string(window_texts::channelsProblem);
    return std::nullopt;
}

SavedWindowEditor SavedWindowEditor::opened(Recording recording, double initialStart, double initialDuration,
                                            std::optional<std::vector<std::int64_t>> initialChannels) {
    SavedWindowEditor e;
    e.recording = std::move(recording);
    // The initial values are kept beside the edited ones, because startNewWindow returns to them
    // after another window was edited.
    e.initialStart = initialStart;
    e.initialDuration = initialDuration;
    e.initialChannelIndexes = std::move(initialChannels);
    e.start = initialStart;
    e.end = initialStart + initialDuration;
    // Only a missing list falls back to the recording's selection; a list that is given but empty
    // stays empty.
    const auto channels =
        e.initialChannelIndexes ? *e.initialChannelIndexes : e.recording.selectedSignalChannelIndexes();
    e.channelIndexes = {channels.begin(), channels.end()};
    return e;
}

void SavedWindowEditor::startNewWindow() {
    editingID.reset();
    label = "Saved Window";
    start = initialStart;
    // Cut to the recording's end: start 50 and duration 30 in a recording of 60 s give end 60. If
    // the start itself lies past the end, end falls below start and canSave refuses.
    end = std::min(initialStart + initialDuration, recording.durationSeconds);
    const auto channels =
        initialChannelIndexes ? *initialChannelIndexes : recording.selectedSignalChannelIndexes();
    channelIndexes = {channels.begin(), channels.end()};
    validationMessage.reset();
}

void SavedWindowEditor::edit(const SavedResearchWindow& w) {
    editingID = w.id;
    label = w.label;
    start = w.start;
    end = w.start + w.duration;
    channelIndexes = {w.channelIndexes.begin(), w.channelIndexes.end()};
    // Checked on opening, so a stored window that does not fit this recording shows its problem
    // before anything is changed.
    validationMessage = savedWindowProblem(w, recording);
}

bool SavedWindowEditor::canSave() const {
    // `end` needs no isfinite of its own: NaN fails end > start, and infinity fails the upper
    // bound of a recording with finite length.
    return std::isfinite(start) && start >= 0 && end > start && end <= recording.durationSeconds + 0.000001 &&
           !channelIndexes.empty();
}

std::optional<SavedResearchWindow> SavedWindowEditor::windowToSave(
    const std::optional<SavedResearchWindow>& existing, Timestamp now) {
    // A refusal leaves the edited values alone and only sets the message, so the user can correct
    // them and try again.
    if (!canSave()) {
        validationMessage = std::string(window_texts::refused);
        return std::nullopt;
    }
    SavedResearchWindow w;
    // With an existing window the id and creation time carry over, so the result is a new state of
    // that window; without one it gets a fresh id.
    w.id = existing ? existing->id : Uuid::random();
    w.recordingId = recording.id;
    w.label = sanitizedWindowLabel(label);
    w.start = start;
    // The editor works with an end, the record with a duration; edit makes the opposite
    // conversion.
    w.duration = end - start;
    w.channelIndexes = {channelIndexes.begin(), channelIndexes.end()};
    w.createdAt = existing ? existing->createdAt : now;
    w.updatedAt = now;
    return w;
}

void SavedWindowEditor::selectAllChannels() {
    // Replaces the selection instead of adding to it, so indexes that are not signal channels drop
    // out too.
    channelIndexes.clear();
    for (const auto& c : windowSignalChannels(recording)) channelIndexes.insert(c.index);
}

void SavedWindowEditor::toggleChannel(std::int64_t index) {
    // erase returns how many entries it removed; zero means the channel was not selected, so it is
    // added.
    if (!channelIndexes.erase(index)) channelIndexes.insert(index);
}

std::string SavedWindowEditor::durationText() const {
    const double span = end - start;
    // While the fields are being changed the end may lie before the start or be NaN; both are
    // summarised as a duration of 0.
    return durationSummaryText(span > 0 ? span : 0);
}

// ---- excluded windows ----------------------------------------------------------------------------

std::string excludedWindowCountText(std::size_t count) {
    return counted(count, "manual excluded window", "manual excluded windows");
}

std::string excludedWindowRangeText(const ExcludedAnalysisWindow& w) {
    return numbers::fixed(w.startTime, 2) + "-" + numbers::fixed(w.startTime + w.duration, 2) + " s";
}

ExcludedWindowEditor ExcludedWindowEditor::opened(const Uuid& recordingId, double initialStart,
                                                  double initialDuration) {
    ExcludedWindowEditor e;
    e.recordingId = recordingId;
    e.initialStart = initialStart;
    e.initialDuration = initialDuration;
    // Must follow the assignments above, since startNewWindow copies the initial values into the
    // edited ones.
    e.startNewWindow();
    return e;
}

void ExcludedWindowEditor::startNewWindow() {
    editingID.reset();
    title = "Manual excluded window";
    note.clear();
    startTime = initialStart;
    duration = initialDuration;
}

void ExcludedWindowEditor::edit(const ExcludedAnalysisWindow& w) {
    editingID = w.id;
    title = w.title;
    note = w.note;
    startTime = w.startTime;
    duration = w.duration;
}

bool ExcludedWindowEditor::canSave() const {
    // The start may be negative as long as part of the window lies after 0 s: start -2 with
    // duration 5 ends at 3 and passes, start -5 with duration 5 ends at 0 and does not.
    return std::isfinite(startTime) && std::isfinite(duration) && duration > 0 && startTime + duration > 0;
}

std::string ExcludedWindowEditor::endText() const {
    // The end the window is saved with: a start before 0 s is clipped, the end kept.
    const double end = (std::isfinite(startTime) ? startTime : 0) + (duration > 0 ? duration : 0);
    // The shown end never falls below the start or 0: start -8 with duration 5 gives "0.00 s". The
    // argument order matters for a NaN start, because std::max returns its first argument when the
    // comparison is false, so `end` wins over NaN.
    return numbers::fixed(std::max(end, std::max(startTime, 0.0)), 2) + " s";
}

std::optional<ExcludedAnalysisWindow> ExcludedWindowEditor::windowToSave(
    const std::optional<ExcludedAnalysisWindow>& existing, Timestamp now) const {
    // Unlike the saved-window editor, this one refuses without a message and changes nothing in
    // itself.
    if (!canSave()) return std::nullopt;
    ExcludedAnalysisWindow w;
    w.id = existing ? existing->id : Uuid::random();
    w.recordingId = recordingId;
    w.title = isBlank(title) ? "Manual excluded window" : title;
    w.note = note;
    w.startTime = startTime;
    w.duration = duration;
    if (startTime < 0) {  // clipped to the recording's start, the end kept
        w.startTime = 0;
        // Uses the editor's own startTime, as w.startTime is already 0. Start -2 with duration 5
        // is saved as start 0 with duration 3; canSave has made sure the result is above 0.
        w.duration = startTime + duration;
    }
    w.createdAt = existing ? existing->createdAt : now;
    w.updatedAt = now;
    return w;
}

// ---- bad-channel decisions -----------------------------------------------------------------------

std::vector<PreprocessingRun> decisionRuns(const std::vector<PreprocessingRun>& runs) {
    std::vector<PreprocessingRun> out;
    // Runs without a marked channel hold no decision and are left out.
    for (const auto& r : runs)
        if (!r.badChannels.empty()) out.push_back(r);
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.createdAt > b.createdAt; });
    return out;
}

std::string decisionChannelList(const PreprocessingRun& run) {
    std::vector<std::string> labels;
    for (const auto& m : run.badChannels) labels.push_back(m.channelLabel);
    return joined(labels, ", ");
}

std::string decisionCountText(const PreprocessingRun& run) {
    return counted(run.badChannels.size(), "manual decision", "manual decisions");
}

// ---- projects ------------------------------------------------------------------------------------

std::string projectCountSummary(const ResearchProject& p) {
    return std::to_string(p.recordingIds.size()) + " recordings, " + std::to_string(p.analysisRunIds.size()) +
           " runs, " + std::to_string(p.exportRecordIds.size()) + " exports";
}

ResearchProject newResearchProject(std::string_view typedName, std::string_view note, Timestamp now) {
    ResearchProject p;
    p.id = Uuid::random();
    p.name = isBlank(typedName) ? std::string(project_texts::defaultName) : std::string(typedName);
    p.note = std::string(note);
    p.createdAt = now;
    p.updatedAt = now;
    return p;
}

// Prefers the stored state over the copy a page holds, which may be older. If the project is not
// stored, the passed one is returned, so the caller always has something to show.
ResearchProject currentProject(const ResearchProject& project, const std::vector<ResearchProject>& stored) {
    for (const auto& p : stored)
        if (p.id == project.id) return p;
    return project;
}

ProjectMembers projectMembers(const ResearchProject& project, const std::vector<Recording>& recordings,
                              const std::vector<AnalysisRunRecord>& runs,
                              const std::vector<LocalExportRecord>& exports) {
    const std::unordered_set<Uuid> recordingIds(project.recordingIds.begin(), project.recordingIds.end());
    const std::unordered_set<Uuid> runIds(project.analysisRunIds.begin(), project.analysisRunIds.end());
    const std::unordered_set<Uuid> exportIds(project.exportRecordIds.begin(), project.exportRecordIds.end());
    // The members are pointers into the caller's vectors: they dangle once those vectors are
    // destroyed or reallocated, so never pass temporaries. Their order is that of the vectors, not
    // of the project's id lists, and ids without a record are skipped, so there can be fewer
    // members than projectCountSummary counts.
    ProjectMembers m;
    for (const auto& r : recordings)
        if (recordingIds.contains(r.id)) m.recordings.push_back(&r);
    for (const auto& r : runs)
        if (runIds.contains(r.id)) m.runs.push_back(&r);
    for (const auto& r : exports)
        if (exportIds.contains(r.id)) m.exports.push_back(&r);
    return m;
}

// Works in three stages: write the file, store a record of it, then ask for the stored record's
// URL. `outcome` is the only result, and its status tells how far the export came.
void exportProjectRecord(const ResearchProject& project, const ProjectRecordServices& services, Timestamp now,
                         ExportOutcome& outcome) {
    ResearchExportArtifact written;
    try {
        written = services.write(project);
    } catch (const std::exception& e) {
        // Nothing was written to `outcome.artifact` yet, so it keeps what the caller passed in.
        outcome.status = e.what();
        return;
    }
    outcome.artifact = written;
    // Provisional: each return below replaces this status.
    outcome.status = std::string(project_texts::generated);
    LocalExportRecord record;
    record.id = Uuid::random();
    record.projectId = project.id;
    record.title = written.title;
    record.exportType = "Project Record";
    record.localPath = written.url.string();
    record.createdAt = now;
    if (!services.saveExportRecord(record)) {
        // Withdraws the artifact set above, so an export without a stored record is not offered.
        outcome.artifact.reset();
        outcome.status = services.activeError();
        return;
    }
    const auto& stored = services.exportRecords();
    // Takes the first stored record for the one just saved, which holds only while the service
    // lists the newest record first.
    const auto url = stored.empty() ? std::nullopt : services.savedExportURL(stored.front());
    if (!url) {
        outcome.artifact.reset();
        outcome.status = services.activeError();
        return;
    }
    // The final artifact carries the URL the service returned for the stored record, not the one
    // from writing.
    outcome.artifact = ResearchExportArtifact{Uuid::random(), written.title, *url};
    outcome.status = std::string(project_texts::verified);
}

// ---- Research Handoffs ---------------------------------------------------------------------------

std::vector<LocalExportRecord> listedHandoffs(const std::vector<LocalExportRecord>& records,
                                              const std::optional<Uuid>& recordingId,
                                              const std::optional<Uuid>& highlightedRecordId) {
    std::vector<LocalExportRecord> out;
    if (!recordingId && !highlightedRecordId) {
        out = handoffExportRecords(records);
    } else {
        for (const auto& r : records) {
            if (!isHandoffExportType(r.exportType)) continue;
            // Compares two optionals, so a handoff linked to no recording is left out as well when
            // a recording is asked for.
            if (recordingId && r.recordingId != recordingId) continue;
            if (highlightedRecordId && r.id != *highlightedRecordId) continue;
            out.push_back(r);
        }
    }
    // Sorts the result of either branch, so the order is the same with and without a filter.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.createdAt > b.createdAt; });
    return out;
}

std::string handoffRecordingLabel(const LocalExportRecord& record, const std::vector<Recording>& recordings) {
    // Keeps a record that never had a recording apart from one whose recording is not in the list,
    // which falls through to the last text.
    if (!record.recordingId) return "No recording linked";
    for (const auto& r : recordings)
        if (r.id == *record.recordingId) return r.anonymizedRecordingId;
    return "Recording unavailable";
}

bool canCreateHandoff(const std::vector<Recording>& recordings,
                      const std::optional<Uuid>& highlightedRecordId) {
    // A page opened on one highlighted record does not offer creation, even when recordings exist.
    return !recordings.empty() && !highlightedRecordId;
}

std::string exportDeletionTitle(const LocalExportRecord& record) {
    return presetDeletionTitle(record.title);
}

}  // namespace nevo::workspacepages
