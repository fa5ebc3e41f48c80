#pragma once

// The part every analysis module page shares, without Qt: the launch context, the saved run it may
// show, the host, the controls every module has (channels, data source, window) and the compute
// cycle, with the setters of those controls, appear and disappear, cancel, save, the export
// commit, the handoff link and what the frame shows of the cycle. A module page derives from
// AnalysisModulePage<Page, Controls, Result>, keeps its own engines, compute inputs and exports,
// and writes only its recompute, run record, computing texts and its own controls.
//
// Controls carries at least selectedChannelIndexes, selectedDataSourceID, windowPreset,
// customStart and customDuration. Single-threaded by contract (see AnalysisPageCycle.h).

#include <algorithm>
#include <cstdint>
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
#include "analysispages/AnalysisSetupControls.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/research/AnalysisRunRecord.h"

namespace nevo::analysispages {

struct PageNotice {
    std::string text;
    std::string identifier;

    bool operator==(const PageNotice&) const = default;
};

// The setup controls and actions every module page offers, whatever its result; what the shared
// part of the pages' view-models reads and drives.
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

    virtual bool hasResult() const = 0;
    virtual bool canSave() const = 0;
    virtual bool canExport() const = 0;
    virtual bool isExporting() const = 0;
    virtual ResultHandoffLink handoffLink() const = 0;
    virtual std::string analyzedChannelsText() const = 0;
    virtual ChannelChooser channelChooser() const = 0;
    virtual DataSourceControl dataSourceControl() const = 0;
};

template <class Page, class Controls, class Result>
class AnalysisModulePage : public AnalysisModuleSetup, public std::enable_shared_from_this<Page> {
public:
    using Cycle = AnalysisComputeCycle<Result>;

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
    virtual AnalysisRunRecord makeRunRecord(const Result& result) const = 0;
    std::vector<ExcludedAnalysisWindow> excludedWindowsOverlapping(double start, double duration) const {
        return nevo::excludedWindowsOverlapping(host_.model->excludedWindows(context_.recording.id), start,
                                                duration);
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
            notices.push_back({warning, noticeIdentifier(warning)});
        if (cycle_.analysis)
            for (const auto& warning : cycle_.analysis->warnings)
                notices.push_back({warning, noticeIdentifier(warning)});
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
    bool isExporting() const override { return cycle_.isExporting(); }

protected:
    // The controls open on the launch context: its channels (else every selected analysable one),
    // its data source, its window preset and its visible range as the custom one.
    AnalysisModulePage(AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun,
                       AnalysisPageContext host)
        : context_(std::move(context)), savedRun_(std::move(savedRun)), host_(std::move(host)) {
        context_.openViewerAt = nullptr;  // a module page never moves the viewer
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
        in.rangeMessage = range.message;
        in.filterSettings = context_.filterSettings;
    }
    // Starts work(cancel) -> CompletedCompute<Result> in the background, alive while the page is.
    template <class Work>
    void startCompute(Work work) {
        cycle_.start(host_, this->weak_from_this(), std::move(work));
        changed();
    }
    // Writes one export in the background and commits it under its type, offering the stored copy
    // with `status`.
    template <class Generate>
    void startExportWith(Generate generate, std::string_view exportType,
                         const std::optional<AnalysisProvenance>& provenance, std::string_view status) {
        cycle_.startExport(
            host_, this->weak_from_this(), std::move(generate),
            {std::string(exportType), provenance ? std::optional(provenance->id) : std::nullopt,
             std::string(status), context_.recording.id});
        changed();
    }

    // A run record of the result with what every module stores: ids, labels, the time, the
    // warnings that came with it then its own, the snapshot and the recipe. The module adds its
    // module, title, summary, provenance and figure settings.
    AnalysisRunRecord newRunRecord(const Result& result) const {
        const Recording& recording = context_.recording;
        AnalysisRunRecord run;
        run.id = Uuid::random();
        run.recordingId = recording.id;
        run.recordingDisplayLabel = analysisTitle(recording);
        run.recordingAnonymizedId = recording.anonymizedRecordingId;
        run.savedAt = now();
        run.warnings = cycle_.completedWarnings;
        run.warnings.insert(run.warnings.end(), result.warnings.begin(), result.warnings.end());
        run.completedSnapshot = CompletedAnalysisSnapshot{result};
        run.snapshotSchemaVersion = kCompletedSnapshotSchemaVersion;
        run.completedRecipe = cycle_.completedRecipe;
        return run;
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
};

}  // namespace nevo::analysispages
