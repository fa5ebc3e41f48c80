#pragma once

// Pages that open as tabs of their own: the page kinds with their texts, the request a screen
// builds to open a page (its identity key and the inputs the page starts from), the page tab that
// the window keeps, and the starting state each kind of page is built with.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Uuid.h"
#include "model/research/AnalysisLaunchContext.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/ExportWindowContext.h"
#include "model/research/ResearchScope.h"
#include "workspace/WorkspaceTabs.h"

namespace nevo::workspace {

// Which page: an analysis module (with its module) or one of three fixed pages.
struct WorkspacePageKind {
    enum class Case { module, researchHandoff, batchHandoff, preprocess };

    Case kind = Case::batchHandoff;
    ResearchAnalysisKind module = ResearchAnalysisKind::powerSpectrum;  // only for `module`

    static WorkspacePageKind analysisModule(ResearchAnalysisKind module) { return {Case::module, module}; }
    static WorkspacePageKind researchHandoff() { return {Case::researchHandoff}; }
    static WorkspacePageKind batchHandoff() { return {Case::batchHandoff}; }
    static WorkspacePageKind preprocess() { return {Case::preprocess}; }

    bool operator==(const WorkspacePageKind& other) const {
        return kind == other.kind && (kind != Case::module || module == other.module);
    }

    std::string_view shortTitle() const;     // the tab's text: "Power Spectrum", "Preprocess"
    std::string_view title() const;          // the hover text: "Power Spectral Analysis"
    std::string_view systemImage() const;    // the symbol: "chart.xyaxis.line"
    std::string_view identifierKey() const;  // accessibility suffix: "PowerSpectrum"
};

// ---- what a page starts from ----------------------------------------------------------------

struct ModulePageInputs {
    ResearchAnalysisKind module = ResearchAnalysisKind::powerSpectrum;
    AnalysisLaunchContext context;  // copied without its openViewerAt callback
};

struct ResearchHandoffPageInputs {
    Recording recording;  // as captured; the page re-reads the library's record unless frozen
    std::optional<ExportWindowContext> viewerContext;
    std::optional<Uuid> preferredPreprocessingRunID;
    std::optional<PreprocessingRun> frozenPreprocessingRun;
    bool sourceIsFrozen = false;
    std::optional<double> start;  // s; no request fills these three today
    std::optional<double> end;    // s
    std::optional<std::vector<std::int64_t>> channelIndexes;
};

struct PreprocessPageInputs {
    Uuid recordingID;
};

struct BatchHandoffPageInputs {};

using WorkspacePageContent =
    std::variant<ModulePageInputs, ResearchHandoffPageInputs, PreprocessPageInputs, BatchHandoffPageInputs>;

// ---- requests and tabs ----------------------------------------------------------------------

// The saved range and channels a frozen handoff starts from.
struct FrozenHandoffRange {
    double start = 0;  // s
    double end = 0;    // s
    std::vector<std::int64_t> channelIndexes;
    bool operator==(const FrozenHandoffRange&) const = default;
};

// What a screen asks for. Two requests with equal keys denote the same page.
struct WorkspacePageRequest {
    WorkspacePageKind kind;
    std::optional<Uuid> recordingID;        // absent for the Batch Handoff page
    std::optional<Uuid> anchorRecordingID;  // the recording tab the page was opened from
    std::string key;
    WorkspacePageContent content;

    // An analysis module page; the key joins with "|": "module", the module's title, the
    // recording's id, start and duration ("%.3f"), the channels sorted (","), the data source,
    // the origin, the scope kind (or "-") and the filter settings.
    static WorkspacePageRequest module(ResearchAnalysisKind module, const AnalysisLaunchContext& context,
                                       const std::optional<Uuid>& anchorRecordingID = std::nullopt);
    // "handoff|<id>|<run or ->|<window or ->|-|-|-|live".
    static WorkspacePageRequest researchHandoff(
        const Recording& recording, const std::optional<ExportWindowContext>& viewerContext = std::nullopt,
        const std::optional<Uuid>& preferredPreprocessingRunID = std::nullopt,
        const std::optional<PreprocessingRun>& frozenPreprocessingRun = std::nullopt,
        const std::optional<Uuid>& anchorRecordingID = std::nullopt);
    // A handoff frozen to a saved recipe: the recording copy is used as it is, never looked up
    // again. "handoff|<copy id>|<source run or ->|-|<start>|<end>|<channels>|frozen", the range
    // "%.3f", the channel indexes ascending.
    static WorkspacePageRequest researchHandoff(
        const Recording& recordingCopy, const FrozenHandoffRange& range,
        const std::optional<Uuid>& sourceRunID,
        const std::optional<PreprocessingRun>& frozenPreprocessingRun);
    // "preprocess|<id>".
    static WorkspacePageRequest preprocess(const Recording& recording,
                                           const std::optional<Uuid>& anchorRecordingID = std::nullopt);
    // "batch": one Batch Handoff tab per window.
    static WorkspacePageRequest batchHandoff();
};

// One open page tab; all but `id` and `origin` copied from its request.
struct WorkspacePageTab {
    Uuid id;
    WorkspacePageKind kind;
    std::optional<Uuid> recordingID;
    std::optional<Uuid> anchorRecordingID;
    WorkspaceTab origin;  // the tab selected when the page opened; closing returns there
    std::string key;
    WorkspacePageContent content;
};

// The parts of a frozen handoff key; none for any other text.
struct FrozenHandoffKey {
    Uuid recordingID;
    std::optional<Uuid> sourceRunID;
    FrozenHandoffRange range;
    bool operator==(const FrozenHandoffKey&) const = default;
};
std::optional<FrozenHandoffKey> parseFrozenHandoffKey(std::string_view key);

// "12.000+10.000|1,2,3": the viewer window of a handoff key.
std::string analysisWindowText(const ExportWindowContext& context);
// Every field of the settings, deterministically: equal settings give equal text.
std::string filterSettingsKeyText(const FilterSettings& settings);
// "currentViewerWindow", ... : the case names written into keys.
std::string_view caseName(ResearchScopeKind kind);
std::string_view caseName(AnalysisLaunchOrigin origin);

// ---- the starting state of pages ------------------------------------------------------------

// The initial choices of a Research Handoff page.
struct ResearchHandoffPageStart {
    Recording recording;
    std::optional<Uuid> preferredPreprocessingRunID;
    std::optional<PreprocessingRun> frozenPreprocessingRun;
    bool sourceIsFrozen = false;
    ResearchScopeKind scopeKind = ResearchScopeKind::customSegment;
    double customStart = 0;
    double customEnd = 0;
    std::set<std::int64_t> channelIndexes;
    std::string dataSourceID = "raw";
    bool includePSD = true;
    bool includeAnonymisedEDF = false;
};

// Resolves the inputs against the library's recordings (the record is re-read unless frozen).
ResearchHandoffPageStart researchHandoffPageStart(const std::vector<Recording>& library,
                                                  const ResearchHandoffPageInputs& inputs);

// The recording a Prepare Signal page shows; absent: the page shows "Recording unavailable".
std::optional<Recording> preprocessPageRecording(const std::vector<Recording>& library,
                                                 const PreprocessPageInputs& inputs);

}  // namespace nevo::workspace
