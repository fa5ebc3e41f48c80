/*
 * Turns the choices made in a panel into a Research Handoff folder and shows how that run goes.
 * The setters write state_, from which resolvedScope derives the time range and channels; the
 * range summary, the footer and generate all read that result. generate passes a copy of the
 * choices to startHandoffGeneration, which loads and writes in the background and then has
 * saveGenerated store the folder. The service keeps the run's state under an id; the panel watches
 * that id, and takeRun copies status and outcome back into state_. Late callbacks hold the service
 * weakly, because it may be gone by then.
 */
#include "exportpanels/ResearchHandoffPanel.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include <unicode/datefmt.h>
#include <unicode/timezone.h>

#include "analysis/AnalysisDataSources.h"
#include "analysispages/AnalysisLaunch.h"
#include "base/Numbers.h"
#include "export/engine/ExportGenerationError.h"
#include "export/engine/ResearchHandoffErrors.h"
#include "kit/PhoneHandoffContents.h"

namespace nevo::exportpanels {

namespace fs = std::filesystem;
namespace ht = handoff_texts;

// ---- the engine ---------------------------------------------------------------------------

namespace {

std::string bounds(double start, double end) {
    return numbers::fixed(start, 2) + "-" + numbers::fixed(end, 2);
}

std::string kindTitle(ResearchScopeKind kind) {
    return std::string(toRaw(kind));
}

// Regular files under the folder, not following links; 0 when it cannot be listed.
std::int64_t regularFileCount(const fs::path& folder) {
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) return 0;
    std::int64_t count = 0;
    // An error on the way ends the walk, and the count reached so far is returned, not 0.
    for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code statusError;
        // symlink_status looks at the link itself, so a link to a file is not counted as a file.
        const auto status = it->symlink_status(statusError);
        if (!statusError && fs::is_regular_file(status)) ++count;
    }
    return count;
}

// For clearing up after a cancel, where a failed removal must not replace the cancelled status; a
// path that does not exist is no error either.
void removeQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// What the background part of a generation hands back.
struct WrittenHandoff {
    // Travels through the service as std::any and is cast back by exact type in
    // startHandoffGeneration's callback, so the work lambda must return this very type.
    ResearchExportArtifact artifact;
    std::int64_t fileCount = 0;
};

}  // namespace

const std::vector<std::string_view>& handoffStandardContents() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string_view> rows = {
        "Selected-window signal CSV", "Channel and event details, data-source history and settings",
        "File integrity checks, waveform image, guidance and warnings",
        "Static MNE and EEGLAB loader scripts"};
    return rows;
}

std::string_view rawValue(ResearchHandoffIndividualExport value) {
    switch (value) {
        case ResearchHandoffIndividualExport::currentViewerWindow:
            return "currentViewerWindow";
        case ResearchHandoffIndividualExport::analysisResults:
            return "analysisResults";
        case ResearchHandoffIndividualExport::recordingFiles:
            return "recordingFiles";
    }
    return "";
}

// Compares with rawValue's own strings, so the two directions cannot drift apart, but a new
// enumerator must also be added to this list. The match is exact: "recordingFiles" is found,
// "RecordingFiles" gives nullopt.
std::optional<ResearchHandoffIndividualExport> individualExportFromRaw(std::string_view raw) {
    for (const auto value :
         {ResearchHandoffIndividualExport::currentViewerWindow,
          ResearchHandoffIndividualExport::analysisResults, ResearchHandoffIndividualExport::recordingFiles})
        if (rawValue(value) == raw) return value;
    return std::nullopt;
}

std::string_view menuTitle(ResearchHandoffIndividualExport value) {
    switch (value) {
        case ResearchHandoffIndividualExport::currentViewerWindow:
            return "Current Viewer Window";
        case ResearchHandoffIndividualExport::analysisResults:
            return "Analysis Results";
        case ResearchHandoffIndividualExport::recordingFiles:
            return "Recording Files";
    }
    return "";
}

// ---- the panel ------------------------------------------------------------------------------

ResearchHandoffPanel::ResearchHandoffPanel(ExportPanelAppModel& app, std::shared_ptr<ExportService> service,
                                           std::shared_ptr<HandoffEngine> engine,
                                           ResearchHandoffPanelInputs inputs,
                                           const workspace::ResearchHandoffPageStart& start)
    : app_(app), service_(std::move(service)), engine_(std::move(engine)), inputs_(std::move(inputs)) {
    // The recording comes from start, whatever inputs held. For the frozen run inputs come first
    // and start fills the gap, and the source counts as frozen when either of the two says so.
    inputs_.recording = start.recording;
    if (!inputs_.frozenPreprocessingRun) inputs_.frozenPreprocessingRun = start.frozenPreprocessingRun;
    inputs_.sourceIsFrozen = inputs_.sourceIsFrozen || start.sourceIsFrozen;
    state_.scopeKind = start.scopeKind;
    state_.customStart = start.customStart;
    state_.customEnd = start.customEnd;
    state_.channelIndexes = start.channelIndexes;
    state_.dataSourceID = start.dataSourceID;
    state_.includePSD = start.includePSD;
    state_.includeAnonymisedEDF = start.includeAnonymisedEDF;
}

// Closing the panel leaves its generation running: only the watch ends.
ResearchHandoffPanel::~ResearchHandoffPanel() = default;

workspace::ResearchHandoffPageStart ResearchHandoffPanel::startFromViewer(
    const Recording& recording, const ExportWindowContext& context) {
    workspace::ResearchHandoffPageInputs in;
    in.recording = recording;
    in.viewerContext = context;
    in.sourceIsFrozen = true;  // the recording as given; the library is not consulted
    auto start = workspace::researchHandoffPageStart({recording}, in);
    // The flag was set just for the call above. Left on, it would make setDataSourceID ignore the
    // user's choice and keep selectedPreprocessingRun from searching the library.
    start.sourceIsFrozen = false;
    return start;
}

void ResearchHandoffPanel::appear() {
    // The channels handed over at construction may not fit the data source, so they are fitted
    // before first use.
    reconcileChannels();
}

void ResearchHandoffPanel::setScopeKind(ResearchScopeKind kind) {
    // Like the range setters below, this stores the choice unchecked. A choice that does not
    // resolve shows up as the error text of rangeSummary and turns Generate off in footer.
    state_.scopeKind = kind;
    changed();
}

void ResearchHandoffPanel::setCustomRange(double start, double end) {
    state_.customStart = start;
    state_.customEnd = end;
    changed();
}

void ResearchHandoffPanel::setSavedWindow(std::optional<Uuid> id) {
    state_.savedWindowID = id;
    changed();
}

void ResearchHandoffPanel::setChannels(std::set<std::int64_t> channels) {
    state_.channelIndexes = std::move(channels);
    changed();
}

ResearchRangeChoice ResearchHandoffPanel::rangeChoice() const {
    return {state_.scopeKind, state_.customStart, state_.customEnd, state_.savedWindowID,
            state_.channelIndexes};
}

// Takes over the whole choice before the single changed call, so a listener does not see a new
// kind with the old times or channels.
void ResearchHandoffPanel::setRangeChoice(const ResearchRangeChoice& choice) {
    state_.scopeKind = choice.kind;
    state_.customStart = choice.customStart;
    state_.customEnd = choice.customEnd;
    state_.savedWindowID = choice.savedWindowID;
    state_.channelIndexes = choice.channelIndexes;
    changed();
}

void ResearchHandoffPanel::setDataSourceID(std::string id) {
    // With a frozen source the handoff is tied to the run it was opened with, so a new id is
    // dropped without a change notice.
    if (inputs_.sourceIsFrozen) return;
    // Compared before the move empties id. The channels are fitted after the assignment because
    // reconcileChannels reads the new source from state_.
    const bool differs = id != state_.dataSourceID;
    state_.dataSourceID = std::move(id);
    if (differs) reconcileChannels();
    changed();
}

void ResearchHandoffPanel::setIncludePSD(bool on) {
    state_.includePSD = on;
    changed();
}

void ResearchHandoffPanel::setIncludeAnonymisedEDF(bool on) {
    state_.includeAnonymisedEDF = on;
    changed();
}

void ResearchHandoffPanel::chooseIndividualExport(std::optional<ResearchHandoffIndividualExport> choice) {
    // Refused on the same condition under which individualExports leaves the entry out. An empty
    // choice passes and clears the selection.
    if (choice == ResearchHandoffIndividualExport::currentViewerWindow && !inputs_.viewerContext) return;
    state_.individualExport = choice;
    changed();
}

// Finds the run behind the data source id. The frozen run is tried first; the library's runs for
// this recording are searched only when the source is not frozen. An empty result can mean raw
// data, an id that does not parse or a run not found, so callers that must tell these apart use
// isSelectedRunUnavailable.
std::optional<PreprocessingRun> ResearchHandoffPanel::selectedPreprocessingRun() const {
    if (state_.dataSourceID == "raw") return std::nullopt;
    const auto id = Uuid::parse(state_.dataSourceID);
    if (!id) return std::nullopt;
    if (inputs_.frozenPreprocessingRun && inputs_.frozenPreprocessingRun->id == *id)
        return inputs_.frozenPreprocessingRun;
    if (inputs_.sourceIsFrozen) return std::nullopt;
    for (const auto& run : app_.preprocessingRuns(inputs_.recording.id))
        if (run.id == *id) return run;
    return std::nullopt;
}

bool ResearchHandoffPanel::isSelectedRunUnavailable() const {
    // Raw data needs no run and is therefore available; any other id that leads to no run blocks
    // generate and the footer's button.
    return state_.dataSourceID != "raw" && !selectedPreprocessingRun();
}

std::optional<std::set<std::int64_t>> ResearchHandoffPanel::availableChannelIndexes() const {
    // A frozen run stands alone here, so the channel limits come from the run as it was handed
    // over and not from the library's present copy.
    const std::vector<PreprocessingRun> runs =
        inputs_.frozenPreprocessingRun ? std::vector<PreprocessingRun>{*inputs_.frozenPreprocessingRun}
                                       : app_.allPreprocessingRuns();
    return preprocessingRunOutputChannels(state_.dataSourceID, inputs_.recording.id, runs);
}

std::vector<std::int64_t> ResearchHandoffPanel::eligibleChannelIndexes() const {
    std::vector<std::int64_t> out;
    // A channel must pass both tests, being readable for analysis and not excluded for its unit,
    // before the selection may fall back on it.
    for (const auto& channel : inputs_.recording.channels)
        if (isReadableAnalysisChannel(channel) && !isUnitExcludedChannel(channel))
            out.push_back(channel.index);
    return out;
}

void ResearchHandoffPanel::reconcileChannels() {
    auto fitted =
        restrictChannelSelection(state_.channelIndexes, availableChannelIndexes(), eligibleChannelIndexes());
    // Nothing to tell when the selection already fits; this keeps appear from announcing a change
    // that did not happen.
    if (fitted == state_.channelIndexes) return;
    state_.channelIndexes = std::move(fitted);
    changed();
}

std::vector<HandoffSourceChoice> ResearchHandoffPanel::sourceChoices() const {
    std::vector<HandoffSourceChoice> out{{std::string(ht::rawChoice), "raw"}};
    // With a frozen run the list is raw data plus that run, two entries, however many runs the
    // library holds.
    const auto runs = inputs_.frozenPreprocessingRun
                          ? std::vector<PreprocessingRun>{*inputs_.frozenPreprocessingRun}
                          : app_.preprocessingRuns(inputs_.recording.id);
    for (const auto& run : runs) out.push_back({std::string(ht::runPrefix) + run.name, run.id.text()});
    return out;
}

std::string ResearchHandoffPanel::sourceSummaryText() const {
    if (state_.dataSourceID == "raw") return std::string(ht::rawChoice);
    const auto run = selectedPreprocessingRun();
    // A missing run is named as such; showing the raw label would tell the user that other data
    // are going to be exported.
    if (!run) return std::string(ht::unavailableRun);
    return std::string(ht::runPrefix) + run->name;
}

std::optional<HandoffFact> ResearchHandoffPanel::selectedSourceFact() const {
    const auto run = selectedPreprocessingRun();
    if (!run) return std::nullopt;
    return HandoffFact{"Selected source", std::string(ht::runPrefix) + run->name + " | " + run->id.text()};
}

bool ResearchHandoffPanel::showsDisplayFilterNote() const {
    // The handoff is loaded without the viewer's display filter, so the note matters just when
    // that filter alters what the viewer shows.
    return inputs_.viewerContext && !inputs_.viewerContext->filterSettings.isPassthrough();
}

// Builds a selection from state_ and lets it resolve against the recording, the saved windows and
// the viewer's range. It may throw ResearchScopeResolutionError; scopeResult is the form for
// callers that want the message instead.
ResolvedResearchScope ResearchHandoffPanel::resolvedScope() const {
    const auto windows = app_.savedWindows(inputs_.recording.id);
    ResearchScopeSelection selection;
    selection.recordingId = inputs_.recording.id;
    selection.kind = state_.scopeKind;
    selection.startSeconds = state_.customStart;
    selection.endSeconds = state_.customEnd;
    selection.savedWindowId = state_.savedWindowID;
    selection.entryContext = ResearchScopeEntryContext::handoff;
    selection.channelIndexes.assign(state_.channelIndexes.begin(), state_.channelIndexes.end());
    // A saved window brings its own channels, which replace the panel's. If the window is no
    // longer in the list, the panel's channels stay and resolve is left to judge the missing id.
    if (state_.scopeKind == ResearchScopeKind::savedWindow && state_.savedWindowID) {
        const auto found = std::find_if(windows.begin(), windows.end(), [&](const SavedResearchWindow& w) {
            return w.id == *state_.savedWindowID;
        });
        if (found != windows.end()) selection.channelIndexes = found->channelIndexes;
    }
    std::optional<std::pair<double, double>> viewer;
    if (inputs_.viewerContext)
        viewer.emplace(inputs_.viewerContext->startTime,
                       inputs_.viewerContext->startTime + inputs_.viewerContext->duration);
    return selection.resolve(inputs_.recording, windows, viewer);
}

// Gives either the scope or the reason there is none. Other exception types are not caught and
// reach the caller.
HandoffScopeResult ResearchHandoffPanel::scopeResult() const {
    try {
        return resolvedScope();
    } catch (const ResearchScopeResolutionError& e) {
        return std::string(e.what());
    }
}

std::string ResearchHandoffPanel::scopeSummaryText(const ResolvedResearchScope& scope) const {
    std::string source;
    if (state_.dataSourceID == "raw")
        source = ht::rawSource;
    else if (const auto run = selectedPreprocessingRun())
        source = std::string(ht::runPrefix) + run->name;
    else
        source = std::string(ht::runPrefix) + "selected run";  // never Raw in its place
    return "Create a Research Handoff for " + bounds(scope.startSeconds, scope.endSeconds) + " s using " +
           source + " from " + numbers::integer(static_cast<std::int64_t>(scope.channelIndexes.size())) +
           " channels.";
}

HandoffRangeSummary ResearchHandoffPanel::rangeSummary() const {
    HandoffRangeSummary out;
    const auto result = scopeResult();
    // The variant holds the message when the range did not resolve; resolved, title and warnings
    // are then left at their defaults.
    if (const auto* error = std::get_if<std::string>(&result)) {
        out.text = *error;
        return out;
    }
    const auto& scope = std::get<ResolvedResearchScope>(result);
    out.resolved = true;
    out.title = "Selected Data Range: " + kindTitle(scope.kind) + " | " +
                bounds(scope.startSeconds, scope.endSeconds) + " s";
    out.text = scopeSummaryText(scope);
    out.warnings = scope.warnings;
    return out;
}

// Returns the message for channels with differing sample rates, or nullopt when they can go into
// one handoff.
std::optional<std::string> ResearchHandoffPanel::channelRefusal(const ResolvedResearchScope& scope) const {
    // The channels the loader will deliver: a trigger/status channel or one without a voltage
    // unit is left out there (and named in the handoff's warnings).
    const auto kept = analyzableChannelIndexes(scope.channelIndexes, inputs_.recording);
    // These pointers lead into inputs_.recording.channels and are good for the length of this
    // call; the recording must not change meanwhile.
    std::vector<const EDFChannel*> channels;
    for (std::int64_t index : kept)
        for (const auto& channel : inputs_.recording.channels)
            if (channel.index == index) channels.push_back(&channel);
    std::set<double> rates;
    for (const EDFChannel* channel : channels) rates.insert(channel->sampleRate);
    // One rate passes, and so does an empty list, which is not a rate conflict. Rates are compared
    // exactly: 256, 256 and 512 Hz leave two entries in the set and are refused.
    if (rates.size() <= 1) return std::nullopt;
    std::string listed;
    for (const EDFChannel* channel : channels) {
        if (!listed.empty()) listed += ", ";
        listed += channel->label + "=" + numbers::fixed(channel->sampleRate, 3) + " Hz";
    }
    // The error is built for its wording and not thrown, so the panel shows the same text the
    // bundle error carries.
    return std::string(ResearchHandoffBundleError::incompatibleSampleRates(listed).what());
}

HandoffFooter ResearchHandoffPanel::footer() const {
    HandoffFooter out;
    out.showsCancelGeneration = state_.isGenerating;
    // Closing is offered between runs; while one is going, its place is taken by the cancel
    // button.
    if (!state_.isGenerating && inputs_.isPresented && inputs_.hasPanelClose)
        out.closeTitle = state_.artifact ? "Done" : "Cancel";
    out.generateBusy = state_.isGenerating;
    out.generateTitle = std::string(state_.isGenerating ? ht::generating : ht::generate);
    // Differing sample rates are not tested here: the button stays on, and generate answers with
    // the reason as status.
    out.generateEnabled = !state_.isGenerating && !isSelectedRunUnavailable() &&
                          std::holds_alternative<ResolvedResearchScope>(scopeResult());
    return out;
}

std::vector<ResearchHandoffIndividualExport> ResearchHandoffPanel::individualExports() const {
    std::vector<ResearchHandoffIndividualExport> out;
    if (inputs_.viewerContext) out.push_back(ResearchHandoffIndividualExport::currentViewerWindow);
    out.push_back(ResearchHandoffIndividualExport::analysisResults);
    out.push_back(ResearchHandoffIndividualExport::recordingFiles);
    return out;
}

std::string generatedDateText(Timestamp date, const std::string& locale, const std::string& timeZone) {
    // An empty locale or time zone means the system's default, so a caller can fix both to get the
    // same text on every machine.
    const icu::Locale loc = locale.empty() ? icu::Locale::getDefault() : icu::Locale(locale.c_str());
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kMedium, loc));
    // Without a formatter the timestamp's own text is shown instead of nothing.
    if (!format) return date.text();
    if (!timeZone.empty())
        format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)));
    icu::UnicodeString text;
    // ICU counts milliseconds: 1,700,000,000 s is passed as 1,700,000,000,000.
    format->format(static_cast<UDate>(date.unixSeconds()) * 1000.0, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::vector<HandoffFact> ResearchHandoffPanel::generatedFacts(const std::string& locale,
                                                              const std::string& timeZone) const {
    std::vector<HandoffFact> out;
    // No artifact means no facts. The date, range and source are added one by one where they are
    // known, since generate clears them at the start of a run.
    if (!state_.artifact) return out;
    out.push_back({"Folder", state_.artifact->url.filename().string()});
    if (state_.generatedAt)
        out.push_back({"Generated", generatedDateText(*state_.generatedAt, locale, timeZone)});
    if (state_.generatedScopeSummary) out.push_back({"Data Range", *state_.generatedScopeSummary});
    if (state_.generatedSourceSummary) out.push_back({"Source", *state_.generatedSourceSummary});
    out.push_back({"Files", numbers::integer(state_.generatedFileCount) + " completed files"});
    return out;
}

AnalysisLaunchContext ResearchHandoffPanel::analysisResultsContext() const {
    AnalysisLaunchContext context;
    context.recording = inputs_.recording;
    context.origin = AnalysisLaunchOrigin::analysisTab;
    context.visibleStart = 0;
    const double duration = inputs_.recording.durationSeconds;
    // Opens on the first five minutes at most: 3600 s gives 300, 120 s gives 120, and a duration
    // of zero or less gives 10.
    context.visibleDuration = duration > 0 ? std::min(duration, 300.0) : 10.0;
    context.filterSettings = FilterSettings::defaults;
    context.initialChannelIndexes = selectedAnalyzableChannelIndexes(inputs_.recording);
    // The results page starts on raw data with default filters, whatever source is chosen in this
    // panel.
    context.initialDataSourceID = "raw";
    return context;
}

std::string ResearchHandoffPanel::subtitle() const {
    return analysispages::analysisTitle(inputs_.recording);
}

void ResearchHandoffPanel::generate() {
    const auto result = scopeResult();
    const auto* scope = std::get_if<ResolvedResearchScope>(&result);
    // The same conditions that footer uses for the button, tested again because the state may have
    // changed since it was drawn.
    if (!scope || isSelectedRunUnavailable()) return;
    // Refused before anything is loaded or written.
    if (const auto refusal = channelRefusal(*scope)) {
        state_.status = *refusal;
        changed();
        return;
    }
    // The previous result is cleared before the new run starts, so that a run which fails or is
    // cancelled does not leave an older folder looking like its product.
    state_.isGenerating = true;
    state_.status = std::string(ht::loading);
    state_.artifact.reset();
    state_.savedExport.reset();
    state_.generatedAt.reset();
    state_.generatedScopeSummary.reset();
    state_.generatedSourceSummary.reset();
    state_.generatedFileCount = 0;

    HandoffGenerationInputs in;
    in.recording = inputs_.recording;
    in.run = selectedPreprocessingRun();
    in.scope = *scope;
    in.includePSD = state_.includePSD;
    in.includeAnonymisedEDF = state_.includeAnonymisedEDF;
    // Not used for loading; the worker compares it with the defaults to decide whether to add the
    // warning that the display filter was ignored.
    in.viewerFilter =
        inputs_.viewerContext ? inputs_.viewerContext->filterSettings : FilterSettings::defaults;
    const ExportRunID id = startHandoffGeneration(app_, service_, engine_, std::move(in));
    // takeRun drops any state whose id differs from this one, so the id must be set before the
    // watch can deliver something.
    state_.generationRun = id;
    watchRun(id);
    changed();
    // A generation that ended before the watch began (a header that could not be read).
    if (const ExportRunState* run = service_->run(id); run && !run->running) takeRun(*run);
}

void ResearchHandoffPanel::cancelGeneration() {
    // A request and no more: isGenerating stays on and the run keeps its id until takeRun sees it
    // end.
    state_.status = std::string(ht::cancelling);
    if (state_.generationRun) service_->cancel(*state_.generationRun);
    changed();
}

void ResearchHandoffPanel::watchRun(ExportRunID id) {
    // The lambda uses the panel itself, so the watch is held as a member and ends with the panel
    // or when takeRun resets it.
    runWatch_ = service_->watch(id, [this](const ExportRunState& run) { takeRun(run); });
}

void ResearchHandoffPanel::takeRun(const ExportRunState& run) {
    // A late report from an earlier run must not overwrite the state of the present one; after the
    // end no id is held and all reports are dropped.
    if (!state_.generationRun || *state_.generationRun != run.id) return;
    // "Cancelling…" stays until the run itself ends.
    if (run.running) {
        if (!run.cancelRequested) state_.status = run.status;
        changed();
        return;
    }
    state_.status = run.status;
    // The pointer form of any_cast gives null for an empty outcome. Failed and cancelled runs set
    // none, so they fall to the else branch with just their status.
    if (const auto* done = std::any_cast<HandoffGenerated>(&run.outcome)) {
        state_.artifact = done->artifact;
        state_.savedExport = done->savedExport;
        state_.generatedAt = done->generatedAt;
        state_.generatedScopeSummary = done->scopeSummary;
        state_.generatedSourceSummary = done->sourceSummary;
        state_.generatedFileCount = done->fileCount;
        // Reads state_.artifact, so it has to come after the assignments above.
        inspectGenerated();
    } else {
        state_.artifact.reset();
    }
    // All that is needed from run has been copied by now, so the id and the watch can go. changed
    // comes last and shows the finished state in one step.
    state_.isGenerating = false;
    state_.generationRun.reset();
    runWatch_.reset();
    changed();
}

void ResearchHandoffPanel::inspectGenerated() {
    // What the compact result stage shows of the folder just written; verification is asked for
    // separately and is unknown until then.
    const auto files =
        state_.artifact ? kit::phoneHandoffFiles(state_.artifact->url) : std::vector<kit::PhoneHandoffFile>{};
    std::vector<std::string> names;
    names.reserve(files.size());
    for (const auto& file : files) names.push_back(file.name);
    state_.phoneInside = kit::phoneHandoffLabels(names);
    state_.phoneBytes = kit::phoneHandoffBytes(files);
    // An earlier folder's verdict says nothing about this one.
    state_.phoneVerified.reset();
}

void ResearchHandoffPanel::setPhoneVerified(std::optional<bool> verified) {
    // An unchanged value returns without a notice, here and in the three setters below, so that
    // setting a value in answer to a change does not set off another.
    if (state_.phoneVerified == verified) return;
    state_.phoneVerified = verified;
    changed();
}

void ResearchHandoffPanel::setPhoneShowsMore(bool on) {
    if (state_.phoneShowsMore == on) return;
    state_.phoneShowsMore = on;
    changed();
}

void ResearchHandoffPanel::setPhoneShowsChannels(bool on) {
    if (state_.phoneShowsChannels == on) return;
    state_.phoneShowsChannels = on;
    changed();
}

void ResearchHandoffPanel::setPhoneOpensWorkspace(bool on) {
    if (state_.phoneOpensWorkspace == on) return;
    state_.phoneOpensWorkspace = on;
    changed();
}

// ---- the generation -------------------------------------------------------------------------

namespace {

// The steps after the writer: save, look the record up again, publish.
void saveGenerated(ExportPanelAppModel& app, const std::weak_ptr<ExportService>& weak, ExportRunID id,
                   const HandoffGenerationInputs& in, const WrittenHandoff& written) {
    const auto service = weak.lock();
    if (!service) return;
    // Holds the service weakly and the id by value, so it can be copied into the save callback and
    // called long after this function has returned. Without a generated value the run ends with a
    // status and no outcome.
    const auto finish = [weak, id](std::string status, std::optional<HandoffGenerated> generated) {
        if (const auto s = weak.lock())
            s->finish(id, [&](ExportRunState& run) {
                run.status = std::move(status);
                if (generated) run.outcome = std::move(*generated);
            });
    };
    LocalExportRecord record;
    record.id = Uuid::random();
    record.recordingId = in.recording.id;
    record.title = written.artifact.title;
    record.exportType = "Research Handoff";
    record.localPath = written.artifact.url.string();
    record.createdAt = Timestamp::now();
    // The callback copies the inputs and the written result, because both references belong to a
    // caller that is gone when the save ends. app is held by reference, so it may be touched only
    // after the check of weak.
    app.saveExportRecordInBackground(
        record, service->token(id), [&app, weak, finish, record, in, written](bool saved) {
            // The window (its service and its view of the model) may have closed during the save.
            if (!weak.lock()) return;
            const auto notSaved = [&] { return app.activeError().value_or(std::string(ht::notSaved)); };
            if (!saved) return finish(notSaved(), std::nullopt);
            // A reported save is not enough: the record must be found again and lead to a
            // location, or the panel would offer a folder it cannot open.
            const auto stored = app.exportRecord(record.id);
            const auto url = stored ? app.savedExportURL(*stored) : std::nullopt;
            if (!stored || !url) return finish(notSaved(), std::nullopt);
            const auto& scope = in.scope;
            HandoffGenerated out;
            out.savedExport = *stored;
            // Points to the stored folder, not to the one the writer made; the title is the
            // writer's.
            out.artifact = {stored->id, written.artifact.title, *url};
            out.generatedAt = stored->createdAt;
            // Built from the inputs of this run, since the panel's choices may have changed
            // meanwhile. The count is of analyzable channels: 32 chosen with 2 that are left out
            // reads "30 channels".
            out.scopeSummary = kindTitle(scope.kind) + " | " + bounds(scope.startSeconds, scope.endSeconds) +
                               " s | " +
                               numbers::integer(static_cast<std::int64_t>(
                                   analyzableChannelIndexes(scope.channelIndexes, in.recording).size())) +
                               " channels";
            out.sourceSummary = in.run ? std::string(ht::runPrefix) + in.run->name + " | " + in.run->id.text()
                                       : std::string(ht::rawSource);
            out.fileCount = written.fileCount;
            out.status = "Generated locally from " + kindTitle(scope.kind) + ", " +
                         bounds(scope.startSeconds, scope.endSeconds) + " s.";
            // Copied beforehand, because the order in which the two arguments are built is not
            // fixed and out is moved in one of them.
            std::string status = out.status;
            finish(std::move(status), std::move(out));
        });
}

}  // namespace

// Starts one generation and returns its id in every case, also when it has already ended. Failures
// are not thrown for the cases caught here but told through the run's status, which is why a
// caller has to look at the run after it begins watching. The model is asked on the calling
// thread; the header, the samples and the writing follow in the background.
ExportRunID startHandoffGeneration(ExportPanelAppModel& app, const std::shared_ptr<ExportService>& service,
                                   const std::shared_ptr<HandoffEngine>& engine, HandoffGenerationInputs in) {
    const ExportRunID id = service->begin(ExportRunKind::researchHandoff, std::string(ht::loading));
    const std::weak_ptr<ExportService> weak = service;
    // Ends the run without an outcome, which takeRun reads as no artifact.
    const auto fail = [&](std::string status) {
        service->finish(id, [&](ExportRunState& run) { run.status = std::move(status); });
    };
    if (service->token(id).isCancelled()) {
        fail(std::string(ht::cancelled));
        return id;
    }

    // The stored file and its header, through the application model.
    // The stored file is located here; its header is read with the samples, off the main thread.
    HandoffEngine::LoadRequest request;
    std::function<EDFHeader()> readHeader;
    try {
        request.file = app.recordingFile(in.recording);
        readHeader = app.headerRead(in.recording);
    } catch (const std::exception& e) {
        fail(e.what());
        return id;
    }
    const auto& scope = in.scope;
    // A run's output channels are requested as chosen, with the run as the source. For raw data
    // the montage decides which channels must be read, so the list goes through
    // montageReadChannelIndexes and the preset goes along.
    if (in.run) {
        request.channelIndexes = scope.channelIndexes;
        request.dataSource = processedDataSource(*in.run);
        request.preprocessingRun = in.run;
    } else {
        request.channelIndexes = montageReadChannelIndexes(scope.channelIndexes, in.recording);
        request.dataSource = AnalysisDataSourceSnapshot::raw();
        request.montage = in.recording.montagePreset;
    }
    // Research data never carry the viewer's display filter.
    request.filter = FilterSettings::defaults;
    request.start = scope.startSeconds;
    request.duration = scope.durationSeconds;

    // Collected here so that the waveform image can show the review annotations that fall in the
    // exported range.
    std::set<Uuid> annotationIDs;
    for (const auto& annotation : in.recording.reviewAnnotations()) annotationIDs.insert(annotation.id);
    // Read from the model now and passed by value, so the worker does not need the model. Anything
    // but "positiveUp", including no setting, gives negative up.
    const WaveformPolarity polarity = app.viewerPolarityDefault() == std::optional<std::string>("positiveUp")
                                          ? WaveformPolarity::positiveUp
                                          : WaveformPolarity::negativeUp;

    // Everything is captured by value, since the caller's locals are gone when this runs. It is
    // mutable because the header is filled into the captured request.
    ExportWork work = [engine, in, request, readHeader, annotationIDs,
                       polarity](const CancellationToken& cancel) mutable -> std::any {
        cancel.throwIfCancelled();
        request.header = readHeader();
        // Checked between the slow steps, so a cancel made while the header was read does not
        // start the loading of samples.
        cancel.throwIfCancelled();
        auto loaded = engine->load(in.recording, request, cancel);
        // An empty window ends the run as an error before a folder without signals is written.
        if (loaded.traces.empty()) throw ExportGenerationError::missingWindowTraces();
        cancel.throwIfCancelled();

        ExportWindowContext window;
        window.startTime = in.scope.startSeconds;
        window.duration = in.scope.durationSeconds;
        // Gain and scale are fixed values, not the viewer's, so the image does not depend on how
        // the user had zoomed.
        window.gain = 1.0;
        window.amplitudeScale = WaveformAmplitudeScale::microvolts100;
        window.autoFit = false;
        // What the loader reports as applied, which is what the handoff must describe, not what
        // was requested.
        window.filterSettings = loaded.effectiveFilterSettings;
        window.traces = std::move(loaded.traces);
        window.annotationOverlays = WaveformAnnotationOverlay::overlays(
            in.recording, annotationIDs, in.scope.startSeconds, in.scope.durationSeconds);
        window.polarity = polarity;

        ResearchExportEngine::ResearchHandoffInputs inputs;
        inputs.preprocessingRun = in.run;
        auto& options = inputs.options;
        // Most parts are fixed for a handoff; the user's choices reach just the PSD analysis and
        // the de-identified copy.
        options.includeSignalCSV = true;
        options.includeWaveformPNG = true;
        options.includePSDAnalysis = in.includePSD;
        options.includePreprocessingReport = true;
        options.includeAnnotationsEvents = true;
        options.includeMNELoader = true;
        options.includeEEGLABLoader = true;
        options.includeRequirements = true;
        options.includeAnonymisedEDFCopy = in.includeAnonymisedEDF;
        // The scope's warnings come first, then the loader's, then the one on the viewer filter:
        // one, two and a changed filter make four.
        options.additionalWarnings = in.scope.warnings;
        for (auto& warning : loaded.warnings) options.additionalWarnings.push_back(std::move(warning));
        if (in.viewerFilter != FilterSettings::defaults)
            options.additionalWarnings.emplace_back(ht::filterIgnoredWarning);
        // The writer is given the stored file only when the copy was asked for.
        if (in.includeAnonymisedEDF) inputs.deidentifiedSource = request.file;

        WrittenHandoff written;
        written.artifact = engine->write(in.recording, window, inputs, cancel);
        // Tested by hand instead of with throwIfCancelled, because the finished folder must be
        // removed before the exception leaves.
        if (cancel.isCancelled()) {
            removeQuietly(written.artifact.url);
            throw CancelledError();
        }
        // Counted in the background, as walking the folder touches the disk, and before the save
        // moves on to the stored copy.
        written.fileCount = regularFileCount(written.artifact.url);
        return written;
    };

    service->runInBackground(id, std::move(work), [&app, weak, id, in](TaskOutcome<std::any> outcome) {
        const auto s = weak.lock();
        if (!s) return;
        // Null when the work threw or was stopped, so written must be tested before use in both
        // branches below.
        const auto* written = outcome.result ? std::any_cast<WrittenHandoff>(&*outcome.result) : nullptr;
        // The token is asked as well, because a cancel can arrive after the work has returned its
        // result; such a run still counts as cancelled.
        const bool cancelled = outcome.stopped() || s->token(id).isCancelled();
        if (cancelled) {
            // A folder finished after the cancel is removed; nothing is recorded.
            if (written) removeQuietly(written->artifact.url);
            s->finish(id, [](ExportRunState& run) { run.status = std::string(ht::cancelled); });
            return;
        }
        if (!written) {
            // Reached when the work failed without a cancel, such as an unreadable header or a
            // window without traces.
            const std::string message = errorText(outcome.error);
            s->finish(id, [&](ExportRunState& run) { run.status = message; });
            return;
        }
        // The run is still open here; saveGenerated finishes it once the save has reported back.
        saveGenerated(app, weak, id, in, *written);
    });
    return id;
}

}  // namespace nevo::exportpanels
