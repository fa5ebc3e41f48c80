#pragma once

// The part every analysis module page shares, without Qt: the launch context, the saved run it may
// show, the host, the controls every module has (channels, data source, window) and the compute
// cycle, with the setters of those controls, appear and disappear, cancel, save with the run
// record, the result's provenance, the exports (started by kind or by key, written in the
// background and kept durably), the handoff link and what the frame shows of the cycle. A module
// page derives from AnalysisModulePage<Page, Controls, Result, ExportKind>, keeps its own engines,
// compute inputs and controls, and writes only its recompute, what its run record says
// (describeRun), its provenance (provenanceOf), its exports (exportKinds, exportOf) and its
// computing texts.
//
// Controls derive from AnalysisModuleControls. Single-threaded by contract (see AnalysisPageCycle.h).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "analysis/AnalysisDataSources.h"
#include "analysis/AnalysisSignalLoader.h"
#include "analysispages/AnalysisFrame.h"
#include "analysispages/AnalysisLaunch.h"
#include "analysispages/AnalysisPageCycle.h"
#include "analysispages/AnalysisPageEngines.h"
#include "analysispages/AnalysisSetupControls.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/research/AnalysisRunRecord.h"

namespace nevo::analysispages {

// The controls every module page has; a module's controls derive from it and add their own.
struct AnalysisModuleControls {
    std::set<std::int64_t> selectedChannelIndexes;
    std::string selectedDataSourceID = "raw";
    AnalysisWindowPreset windowPreset = AnalysisWindowPreset::currentVisible;
    double customStart = 0;
    double customDuration = 0;

    bool operator==(const AnalysisModuleControls&) const = default;
};

// One export a page offers, as a menu or a button shows it.
struct AnalysisExportChoice {
    std::string key;          // how it is asked for: "csv", "json", "png", "allResults", ...
    std::string title;        // "Export CSV"
    std::string systemImage;  // "tablecells"
    std::string identifier;   // the button's identifier; empty when the page names none

    bool operator==(const AnalysisExportChoice&) const = default;
};

// One export of a result as its module describes it: how it is offered, what its record and
// status say, and how it is written.
template <class Result>
struct AnalysisExport {
    AnalysisExportChoice choice;
    std::string exportType;     // the export record's type
    std::string successStatus;  // offered with the stored copy
    bool carriesProvenance = false;
    std::string startStatus;  // shown while it is written; empty: the status stays as it is
    // Writes the file or folder on the background side from copies; `provenance` is the result's
    // when the export carries it, else null.
    std::function<ResearchExportArtifact(const Recording&, const Result&,
                                         const AnalysisProvenance* provenance, const CancellationToken&)>
        write;
};

// What a module's run record says of the run besides what every run stores.
struct AnalysisRunDescription {
    ResearchAnalysisKind module = ResearchAnalysisKind::powerSpectrum;
    std::string title;
    std::string summary;
    std::optional<std::map<std::string, std::string>> figureSettings;
};

// The setup controls and actions every module page offers, whatever its result; what the shared
// part of the pages' view-models, and the compact pages, read and drive.
class AnalysisModuleSetup {
public:
    virtual ~AnalysisModuleSetup() = default;

    virtual const Recording& recording() const = 0;
    virtual const std::set<std::int64_t>& selectedChannelIndexes() const = 0;
    virtual const std::string& selectedDataSourceID() const = 0;
    virtual AnalysisWindowPreset windowPreset() const = 0;
    virtual double customStart() const = 0;
    virtual double customDuration() const = 0;

    virtual void toggleChannel(std::int64_t index) = 0;
    virtual void selectAllChannels() = 0;
    virtual void clearChannels() = 0;
    virtual void setDataSourceID(std::string id) = 0;
    virtual void setWindowPreset(AnalysisWindowPreset preset) = 0;
    virtual void setCustomStart(double seconds) = 0;
    virtual void setCustomDuration(double seconds) = 0;

    virtual AnalysisWindowRange analysisRange() const = 0;
    virtual void recompute() = 0;
    virtual void cancelCompute() = 0;
    virtual void appear() = 0;
    virtual void disappear() = 0;
    virtual void saveCompletedRun() = 0;
    // Saves the shown result before this returns (the compact pages): the stored run, or none
    // when there is no result or the model refused it; the status says which.
    virtual std::optional<AnalysisRunRecord> saveCompletedRunNow() = 0;

    virtual bool hasResult() const = 0;
    virtual bool canSave() const = 0;
    virtual bool canExport() const = 0;
    virtual bool isExporting() const = 0;
    virtual ResultHandoffLink handoffLink() const = 0;
    virtual std::string analyzedChannelsText() const = 0;
    virtual ChannelChooser channelChooser() const = 0;
    virtual DataSourceControl dataSourceControl() const = 0;

    // ---- the shown result ----
    // Counts the results shown: changes with each restored or completed one.
    virtual std::uint64_t resultGeneration() const = 0;
    // The shown result's Data & Processing History; none without a result.
    virtual std::optional<AnalysisProvenance> resultProvenance() const = 0;
    // The exports in the order the page offers them.
    virtual std::vector<AnalysisExportChoice> exportChoices() const = 0;
    // Starts the export of that key; nothing for a key the page does not offer or while it cannot
    // export.
    virtual void exportResult(std::string_view key) = 0;
};

template <class Page, class Controls, class Result, class ExportKind>
class AnalysisModulePage : public AnalysisModuleSetup, public std::enable_shared_from_this<Page> {
public:
    using Cycle = AnalysisComputeCycle<Result>;
    using Export = AnalysisExport<Result>;

    // Leaving for good: a running compute stops.
    virtual ~AnalysisModulePage() { cycle_.disappear(); }
    AnalysisModulePage(const AnalysisModulePage&) = delete;
    AnalysisModulePage& operator=(const AnalysisModulePage&) = delete;

    const AnalysisLaunchContext& context() const { return context_; }
    const Recording& recording() const override { return context_.recording; }
    const Controls& controls() const { return controls_; }
    const Cycle& cycle() const { return cycle_; }
    const std::optional<Result>& analysis() const { return cycle_.analysis; }
    const std::set<std::int64_t>& selectedChannelIndexes() const override {
        return controls_.selectedChannelIndexes;
    }
    const std::string& selectedDataSourceID() const override { return controls_.selectedDataSourceID; }
    AnalysisWindowPreset windowPreset() const override { return controls_.windowPreset; }
    double customStart() const override { return controls_.customStart; }
    double customDuration() const override { return controls_.customDuration; }

    // ---- controls: a change recomputes at once; a new data source asks for it in the wide layout ----
    void setSelectedChannels(std::set<std::int64_t> channels) {
        if (channels == controls_.selectedChannelIndexes) return;
        controls_.selectedChannelIndexes = std::move(channels);
        controlsChanged();
    }
    void toggleChannel(std::int64_t index) override {
        setSelectedChannels(toggledSelection(controls_.selectedChannelIndexes, index));
    }
    // Every calibrated channel (the source provides, when the page fits the selection to it).
    void selectAllChannels() override {
        auto all = calibratedChannelIndexSet(context_.recording);
        if (fitsSelectionToSource_) all = restrictSelection(all, availableChannels(), context_.recording);
        setSelectedChannels(std::move(all));
    }
    void clearChannels() override { setSelectedChannels({}); }
    void setDataSourceID(std::string id) override {
        if (id == controls_.selectedDataSourceID) return;
        controls_.selectedDataSourceID = std::move(id);
        // The chooser keeps the selection inside what the new source provides; in the wide layout that
        // fitting is part of the source change, which waits for the user's recompute.
        if (fitsSelectionToSource_)
            controls_.selectedChannelIndexes =
                restrictSelection(controls_.selectedChannelIndexes, availableChannels(), context_.recording);
        if (host_.usesWorkspacePanels) {
            cycle_.dataSourceChanged(dataSourceChangedText());
            changed();
        } else {
            recompute();
        }
    }
    void setWindowPreset(AnalysisWindowPreset preset) override { setControl(controls_.windowPreset, preset); }
    void setCustomStart(double seconds) override { setControl(controls_.customStart, seconds); }
    void setCustomDuration(double seconds) override { setControl(controls_.customDuration, seconds); }

    // ---- the cycle ----
    AnalysisWindowRange analysisRange() const override {
        return resolveAnalysisRange(context_, controls_.windowPreset, controls_.customStart,
                                    controls_.customDuration);
    }
    void cancelCompute() override {
        cycle_.cancel();
        changed();
    }
    // On screen: the first appearance fits the channels to the source and computes, unless the page
    // shows a saved run (a page that computes on every appearance does so each time). Leaving the
    // screen stops a running compute.
    void appear() override {
        if (hasAppeared_ && !computesOnEveryAppearance_) return;
        if (!hasAppeared_) {
            hasAppeared_ = true;
            if (fitsSelectionToSource_)
                controls_.selectedChannelIndexes = restrictSelection(controls_.selectedChannelIndexes,
                                                                     availableChannels(), context_.recording);
        }
        if (!savedRun_) recompute();
    }
    void disappear() override {
        const bool wasComputing = cycle_.isComputing;
        cycle_.disappear();
        if (wasComputing) changed();
    }

    // ---- results ----
    // The status says "saved" once the run is stored, not when it is handed over; a status
    // another action gave meanwhile stays, unless the save failed.
    void saveCompletedRun() override {
        if (!cycle_.analysis) return;
        host_.model->saveAnalysisRun(
            makeRunRecord(*cycle_.analysis),
            [weak = this->weak_from_this(), this, before = cycle_.actionStatus](bool stored) {
                if (weak.expired() || (stored && cycle_.actionStatus != before)) return;
                cycle_.actionStatus = std::string(stored ? savedRunText() : saveFailedText());
                changed();
            });
    }
    std::optional<AnalysisRunRecord> saveCompletedRunNow() override {
        if (!cycle_.analysis) return std::nullopt;
        std::optional<AnalysisRunRecord> stored =
            host_.model->saveAnalysisRunNow(makeRunRecord(*cycle_.analysis));
        cycle_.actionStatus = std::string(stored ? savedRunText() : saveFailedText());
        changed();
        return stored;
    }
    // A run record of the result with what every module stores (ids, labels, the time, the
    // warnings that came with it then its own, the snapshot, the recipe, the provenance) and what
    // the module says of it.
    AnalysisRunRecord makeRunRecord(const Result& result) const {
        const Recording& recording = context_.recording;
        AnalysisRunDescription description = describeRun(result);
        AnalysisRunRecord run;
        run.id = Uuid::random();
        run.recordingId = recording.id;
        run.recordingDisplayLabel = analysisTitle(recording);
        run.recordingAnonymizedId = recording.anonymizedRecordingId;
        run.analysisModule = description.module;
        run.title = std::move(description.title);
        run.summary = std::move(description.summary);
        run.savedAt = now();
        run.provenance = provenance(result);
        run.warnings = cycle_.completedWarnings;
        run.warnings.insert(run.warnings.end(), result.warnings.begin(), result.warnings.end());
        run.completedSnapshot = CompletedAnalysisSnapshot{result};
        run.snapshotSchemaVersion = kCompletedSnapshotSchemaVersion;
        run.completedFigureSettings = std::move(description.figureSettings);
        // The application model seals the run when it saves it.
        run.completedRecipe = cycle_.completedRecipe;
        return run;
    }
    // The result's Data & Processing History, with the excluded windows it overlaps.
    AnalysisProvenance provenance(const Result& result) const {
        return provenanceOf(result, excludedWindowsOf(result));
    }
    std::optional<AnalysisProvenance> resultProvenance() const override {
        if (!cycle_.analysis) return std::nullopt;
        return provenance(*cycle_.analysis);
    }
    std::uint64_t resultGeneration() const override { return cycle_.generation; }
    std::vector<ExcludedAnalysisWindow> excludedWindowsOverlapping(double start, double duration) const {
        return nevo::excludedWindowsOverlapping(host_.model->excludedWindows(context_.recording.id), start,
                                                duration);
    }

    // ---- exports ----
    std::vector<AnalysisExportChoice> exportChoices() const override {
        std::vector<AnalysisExportChoice> choices;
        for (const ExportKind kind : exportKinds()) choices.push_back(exportOf(kind).choice);
        return choices;
    }
    void exportResult(std::string_view key) override {
        for (const ExportKind kind : exportKinds())
            if (exportOf(kind).choice.key == key) return startExport(kind);
    }
    // Writes one export of the shown result in the background, then keeps it durably and offers
    // the stored copy; the status says how it went. Nothing while the page cannot export it.
    void startExport(ExportKind kind) {
        if (!cycle_.analysis || !canExport(kind)) return;
        Export plan = exportOf(kind);
        std::optional<AnalysisProvenance> provenance =
            plan.carriesProvenance ? resultProvenance() : std::optional<AnalysisProvenance>();
        exportStarting(plan);
        // Written from a copy of the shown result (a table of every cell can be tens of megabytes).
        auto generate = [write = std::move(plan.write), recording = exportRecording(),
                         result = std::make_shared<const Result>(*cycle_.analysis),
                         provenance](const CancellationToken& cancel) {
            return write(recording, *result, provenance ? &*provenance : nullptr, cancel);
        };
        const std::weak_ptr<const void> page = this->weak_from_this();
        const std::weak_ptr<const void> owner =
            exportsOutlivePage_ ? std::weak_ptr<const void>(host_.model) : page;
        cycle_.startExport(
            host_, owner, page, std::move(generate),
            {std::move(plan.exportType), provenance ? std::optional(provenance->id) : std::nullopt,
             std::move(plan.successStatus), context_.recording.id},
            [this](std::optional<ResearchExportArtifact> stored, std::string status) {
                exportEnded(std::move(stored), std::move(status));
                changed();
            });
        changed();
    }

    // ---- what the frame shows ----
    virtual AnalysisWorkspaceStatus status() const {
        if (cycle_.isComputing) return AnalysisWorkspaceStatus::computing(computingTitle(), computingPhase());
        if (cycle_.isAnalysisDirty)
            return AnalysisWorkspaceStatus::needsRecompute(std::string(dataSourceChangedText()));
        return cycle_.analysis ? AnalysisWorkspaceStatus::upToDate() : AnalysisWorkspaceStatus::noResult();
    }
    virtual AnalysisFrameFlags frameFlags() const { return {cycle_.analysis.has_value(), true, true, false}; }
    std::string subtitle() const {
        return analysisScopeSummary(context_.recording, analysisRange(),
                                    static_cast<std::int64_t>(controls_.selectedChannelIndexes.size()));
    }
    // None while computing; else the inline warnings, then the result's.
    std::vector<PageNotice> notices() const {
        if (cycle_.isComputing) return {};
        std::vector<PageNotice> notices;
        for (const auto& warning : cycle_.inlineWarnings)
            notices.push_back({warning, noticeIdentifier(warning), warning});
        if (cycle_.analysis)
            for (const auto& warning : cycle_.analysis->warnings)
                notices.push_back({warning, noticeIdentifier(warning), warning});
        return notices;
    }
    virtual StatusLineContent statusLine() const {
        return statusLineContent({cycle_.actionStatus.value_or(std::string())}, cycle_.exportArtifact, true);
    }
    // The result's channels, else the selected ones, joined; "None" without any.
    std::string analyzedChannelsText() const override {
        std::vector<std::string> labels;
        if (cycle_.analysis) labels = resultChannelLabels(*cycle_.analysis);
        if (labels.empty()) {
            for (const auto index : controls_.selectedChannelIndexes) {
                const auto& channels = context_.recording.channels;
                const auto found = std::find_if(channels.begin(), channels.end(),
                                                [&](const EDFChannel& c) { return c.index == index; });
                if (found != channels.end()) labels.push_back(found->label);
            }
        }
        if (labels.empty()) return "None";
        std::string out;
        for (std::size_t i = 0; i < labels.size(); ++i) out += (i > 0 ? ", " : "") + labels[i];
        return out;
    }
    std::optional<std::set<std::int64_t>> availableChannels() const {
        return preprocessingRunOutputChannels(controls_.selectedDataSourceID, context_.recording.id,
                                              host_.model->preprocessingRuns());
    }
    ChannelChooser channelChooser() const override {
        return analysispages::channelChooser(context_.recording, availableChannels());
    }
    DataSourceControl dataSourceControl() const override {
        return analysispages::dataSourceControl(context_.recording, host_.model->preprocessingRuns(),
                                                controls_.selectedDataSourceID);
    }
    bool hasResult() const override { return cycle_.analysis.has_value(); }
    bool canSave() const override { return cycle_.analysis.has_value(); }
    bool canExport() const override { return cycle_.analysis.has_value() && !cycle_.isExporting(); }
    // Whether that export may start now; whenever the page can export unless the module says otherwise.
    virtual bool canExport(ExportKind /*kind*/) const { return canExport(); }
    bool isExporting() const override { return cycle_.isExporting(); }

protected:
    // The controls open on the launch context: its channels (else every selected analysable one),
    // its data source, its window preset and its visible range as the custom one.
    AnalysisModulePage(AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun,
                       AnalysisPageContext host)
        : context_(std::move(context)), savedRun_(std::move(savedRun)), host_(std::move(host)) {
        // A module page never moves the viewer from its context (the Recording Overview opens it
        // through its own actions).
        context_.openViewerAt = nullptr;
        const auto& initial = context_.initialChannelIndexes.empty()
                                  ? selectedAnalyzableChannelIndexes(context_.recording)
                                  : context_.initialChannelIndexes;
        controls_.selectedChannelIndexes = {initial.begin(), initial.end()};
        controls_.selectedDataSourceID = context_.initialDataSourceID;
        controls_.windowPreset = initialWindowPreset(context_);
        controls_.customStart = context_.visibleStart;
        controls_.customDuration = context_.visibleDuration;
    }

    // ---- what a module tells ----
    virtual std::string computingTitle() const = 0;
    virtual std::string computingPhase() const = 0;
    virtual std::string_view dataSourceChangedText() const { return texts::dataSourceChanged; }
    virtual std::string_view savedRunText() const { return texts::savedRun; }
    virtual std::string_view saveFailedText() const { return texts::saveFailed; }
    virtual std::string noticeIdentifier(const std::string& /*text*/) const { return {}; }
    // What a change of a control does; a recompute unless the module says otherwise.
    virtual void controlsChanged() { recompute(); }

    // ---- what a module's results say ----
    virtual AnalysisRunDescription describeRun(const Result& result) const = 0;
    virtual AnalysisProvenance provenanceOf(const Result& result,
                                            std::vector<ExcludedAnalysisWindow> excluded) const = 0;
    // The excluded windows a result overlaps: those of its window unless the module says otherwise.
    virtual std::vector<ExcludedAnalysisWindow> excludedWindowsOf(const Result& result) const {
        if constexpr (requires { result.parameters.startTime; })
            return excludedWindowsOverlapping(result.parameters.startTime, result.parameters.duration);
        else
            return {};
    }
    // The exports the module offers, in order, and each one's texts and writer.
    virtual std::vector<ExportKind> exportKinds() const = 0;
    virtual Export exportOf(ExportKind kind) const = 0;
    // The recording an export is written for.
    virtual Recording exportRecording() const { return context_.recording; }
    // An export starts: its start status, if any, is shown.
    virtual void exportStarting(const Export& plan) {
        if (!plan.startStatus.empty()) cycle_.actionStatus = plan.startStatus;
    }
    // An export ended: the stored copy, when there is one, is offered, with its status.
    virtual void exportEnded(std::optional<ResearchExportArtifact> stored, std::string status) {
        if (stored) cycle_.exportArtifact = std::move(*stored);
        cycle_.actionStatus = std::move(status);
    }
    // A compute completed and replaced the shown result.
    virtual void computeCompleted() {}
    // A running compute reported its progress.
    virtual void computeProgressed(ComputeProgress /*progress*/) {}
    // The result's own channel labels, read from its parameters under either name a result uses;
    // none for a result that names its channels otherwise.
    static std::vector<std::string> resultChannelLabels(const Result& result) {
        if constexpr (requires { result.parameters.selectedChannelLabels; })
            return result.parameters.selectedChannelLabels;
        else if constexpr (requires { result.parameters.analyzedChannelLabels; })
            return result.parameters.analyzedChannelLabels;
        else
            return {};
    }

    // ---- helpers for the module ----
    void changed() const {
        if (host_.onChange) host_.onChange();
    }
    Timestamp now() const { return Cycle::now(host_); }
    template <class Value>
    void setControl(Value& control, Value value) {
        if (value == control) return;
        control = std::move(value);
        controlsChanged();
    }

    // The saved run's result, when its snapshot holds one of this page's kind.
    const Result* savedResult() const {
        if (!savedRun_ || !savedRun_->completedSnapshot) return nullptr;
        return std::get_if<Result>(&savedRun_->completedSnapshot->result());
    }
    // Shows a saved result: its window as the custom one, its recipe, the warnings that came with it.
    void restoreSavedResult(const Result& result) {
        controls_.windowPreset = AnalysisWindowPreset::custom;
        controls_.customStart = result.parameters.startTime;
        controls_.customDuration = result.parameters.duration;
        showSavedResult(result);
    }
    // Shows a saved result with its recipe and the warnings that came with it, the controls as they are.
    void showSavedResult(const Result& result) {
        // The run's warnings are those that came with the result, then the result's own.
        std::vector<std::string> came = savedRun_->warnings;
        const auto& own = result.warnings;
        if (came.size() >= own.size() && std::equal(own.begin(), own.end(), came.end() - own.size()))
            came.resize(came.size() - own.size());
        cycle_.restore(result, savedRun_->completedRecipe, std::move(came));
    }

    // The first steps of a recompute: the cycle begins, and a recompute without a channel or with
    // an unusable window stops there with its warning. The window to compute, else none.
    std::optional<AnalysisWindowRange> beginRecompute(std::string noChannelWarning) {
        cycle_.begin();
        if (controls_.selectedChannelIndexes.empty()) {
            cycle_.refuse(std::move(noChannelWarning));
            changed();
            return std::nullopt;
        }
        AnalysisWindowRange range = analysisRange();
        if (!range.usable()) {
            cycle_.refuse(range.message.value_or(std::string(texts::emptyWindow)));
            changed();
            return std::nullopt;
        }
        return range;
    }
    // The chosen data source; never Raw in place of a run that is gone (that throws).
    void resolveDataSource(AnalysisDataSourceSnapshot& source, std::optional<PreprocessingRun>& run) const {
        if (controls_.selectedDataSourceID == "raw") {
            source = AnalysisDataSourceSnapshot::raw();
            return;
        }
        const auto id = Uuid::parse(controls_.selectedDataSourceID);
        const PreprocessingRun* found = nullptr;
        if (id) {
            for (const auto& candidate : host_.model->preprocessingRuns())
                if (preprocessingRunMatches(candidate, *id, context_.recording.id)) found = &candidate;
        }
        if (!found)
            throw AnalysisDataSourceResolutionError(
                AnalysisDataSourceResolutionError::Code::missingPreprocessingRun);
        source = processedDataSource(*found);
        run = *found;
    }
    // What a window compute reads, copied now: the recording, its file and header, the selection
    // (widened for the montage), the data source, the window and the launch's filter. Throws what
    // the host and the source resolution throw.
    template <class Inputs>
    void fillWindowInputs(Inputs& in, const AnalysisWindowRange& range) const {
        const Recording& recording = context_.recording;
        in.recording = recording;
        in.header = host_.model->header(recording);
        in.file = host_.model->recordingFile(recording);
        in.selectedChannelIndexes = controls_.selectedChannelIndexes;
        in.readChannelIndexes = montageReadChannelIndexes(
            std::vector<std::int64_t>(in.selectedChannelIndexes.begin(), in.selectedChannelIndexes.end()),
            recording);
        resolveDataSource(in.dataSource, in.preprocessingRun);
        in.start = range.start;
        in.duration = range.duration;
        if constexpr (requires { in.rangeMessage; }) in.rangeMessage = range.message;
        in.filterSettings = context_.filterSettings;
    }
    // Starts work(cancel) -> CompletedCompute<Result> in the background, alive while the page is.
    template <class Work>
    void startCompute(Work work) {
        cycle_.start(host_, this->weak_from_this(), std::move(work), [this] { computeCompleted(); });
        changed();
    }
    // The same for work(report, cancel) that reports (steps done, steps in all) as it goes.
    template <class Work>
    void startReportingCompute(Work work) {
        cycle_.startReporting(
            host_, this->weak_from_this(), std::move(work),
            [this](ComputeProgress progress) { computeProgressed(progress); },
            [this] { computeCompleted(); });
        changed();
    }

    // A new slot for what the next compute prepares; the last one, which may hold copies of the
    // shown result, is released on the background side, not in this frame.
    template <class T>
    std::shared_ptr<PreparedSlot<T>> renewPreparedSlot(std::shared_ptr<PreparedSlot<T>>& slot) const {
        if (slot)
            host_.executor->runInBackground([released = std::move(slot)]() mutable { released.reset(); });
        slot = std::make_shared<PreparedSlot<T>>();
        return slot;
    }

    // The handoff link over [start, start + duration) with the selected channels; off while dirty
    // or when `disabled`.
    ResultHandoffLink handoffLinkOver(std::optional<double> start, double duration, bool disabled) const {
        ResultHandoffLink link;
        link.recording = context_.recording;
        link.completedRecipe = cycle_.completedRecipe;
        if (start) {
            link.startSeconds = *start;
            link.endSeconds = *start + duration;
        }
        link.channelIndexes = {controls_.selectedChannelIndexes.begin(),
                               controls_.selectedChannelIndexes.end()};
        link.isDisabled = cycle_.isAnalysisDirty || disabled;
        return link;
    }
    // Over the shown result's window (none without a result).
    ResultHandoffLink resultHandoffLink(bool disabled = false) const {
        if (!cycle_.analysis) return handoffLinkOver(std::nullopt, 0, disabled);
        const auto& p = cycle_.analysis->parameters;
        return handoffLinkOver(p.startTime, p.duration, disabled);
    }
    // Over the current controls' window, which a completed compute shares.
    ResultHandoffLink controlsHandoffLink(bool disabled = false) const {
        const AnalysisWindowRange range = analysisRange();
        return handoffLinkOver(range.start, range.duration, disabled);
    }

    AnalysisLaunchContext context_;
    std::optional<AnalysisRunRecord> savedRun_;
    AnalysisPageContext host_;
    Controls controls_;
    Cycle cycle_;
    bool hasAppeared_ = false;
    // Module policies, set by the module's constructor.
    bool fitsSelectionToSource_ = true;       // the selection follows what the data source provides
    bool computesOnEveryAppearance_ = false;  // each appearance recomputes, not only the first
    bool exportsOutlivePage_ = false;         // an export ending after the page closed is still kept
};

}  // namespace nevo::analysispages
