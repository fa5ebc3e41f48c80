/*
 * Compares the band power of channel groups over several time windows and hands the result on to
 * saving, export and other pages. The setters change controls_ and then either redraw or call
 * markDraftChanged, which recomputes at once or marks the shown result as stale. Edits of the
 * groups work on a copy of the preset and go through setRegionPreset, which keeps
 * selectedChannelIndexes in step. recompute checks the draft, copies it with the recording and the
 * filter into ChannelGroupComputeInputs, and computeChannelGroupComparison works on that copy in a
 * background task, without the page. Loading, spectra, comparison and exports run through the
 * functions of an engines struct, which a caller can replace.
 */
#include "analysispages/RegionalBandPowerComparisonPage.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "analysis/AnalysisDataSources.h"
#include "analysis/ChannelGroupMappingImport.h"
#include "analysis/PairedInference.h"
#include "analysis/PowerSpectrumRunner.h"
#include "analysispages/BandPowerTimelineTexts.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "export/engine/ChannelGroupExports.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/handoff/AnalysisProvenanceBuilders.h"
#include "figures/FigureFiles.h"
#include "model/edf/EDFHeader.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"

namespace nevo::analysispages {

namespace cg = channelgroup;

namespace {

// Index 7 gives "channel-7". Groups keep these texts in channelIDs beside the indexes; in bipolar
// mode the same field holds the ids of pairs instead.
std::string channelID(std::int64_t index) {
    return "channel-" + numbers::integer(index);
}

// The inverse of channelID: "channel-7" gives 7. A text without the prefix, such as the id of a
// bipolar pair, gives nullopt, which lets setChannelMembership leave such ids out.
std::optional<std::int64_t> indexFromChannelID(const std::string& id) {
    constexpr std::string_view prefix = "channel-";
    if (id.rfind(prefix, 0) != 0) return std::nullopt;
    return numbers::parseInteger(std::string_view(id).substr(prefix.size()));
}

// Sorting comes first because std::unique removes only neighbouring duplicates: {5, 2, 5} becomes
// {2, 5, 5} and then {2, 5}.
std::vector<std::int64_t> sortedDistinct(std::vector<std::int64_t> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

bool isBlank(std::string_view text) {
    return text::trimmedWhitespace(text).empty();
}

// Every channel of the preset's groups.
std::set<std::int64_t> groupChannelSet(const RegionPreset& preset) {
    std::set<std::int64_t> out;
    for (const auto& g : preset.regions) out.insert(g.channelIndexes.begin(), g.channelIndexes.end());
    return out;
}

// The preset with both timestamps cleared, to compare what an edit changed.
RegionPreset withoutTimestamps(RegionPreset preset) {
    // Saving a preset renews updatedAt; without this step that alone would count as an edit and
    // make a computed result stale.
    preset.createdAt = {};
    preset.updatedAt = {};
    return preset;
}

}  // namespace

// ---- engines ----

RegionalBandPowerComparisonPageEngines RegionalBandPowerComparisonPageEngines::standard() {
    // The page keeps these functions in a shared const struct, so a running compute or export can
    // hold them without holding the page.
    RegionalBandPowerComparisonPageEngines e;
    e.loadWindow = standardWindowLoader();
    e.stream = standardBalancedSpectrumStream();
    e.spectrum = standardBalancedSpectrum();
    e.compare = [](const Recording& recording, const std::vector<RegionalWindowSpectrum>& windows,
                   const std::vector<RegionDefinition>& groups,
                   const std::vector<PowerSpectrumFrequencyBand>& bands, const FilterSettings& filter,
                   PowerSpectrumOverlapOption overlap, const RegionPreset& preset,
                   const AnalysisDataSourceSnapshot& source,
                   const std::vector<PairedObservationDesign>& designs, const CancellationToken& cancel) {
        return ChannelGroupRunner::compute(recording, windows, groups, bands, filter, overlap, preset, source,
                                           designs, cancel);
    };
    e.exportCSV = [](const Recording& recording, const RegionalBandPowerAnalysis& analysis) {
        return ResearchExportEngine::exportChannelGroupBandPowerCSV(recording, analysis);
    };
    e.exportJSON = [](const Recording& recording, const RegionalBandPowerAnalysis& analysis,
                      const AnalysisProvenance& provenance) {
        return ResearchExportEngine::exportChannelGroupBandPowerJSON(recording, analysis, provenance);
    };
    e.exportPNG = [](const Recording& recording, const RegionalBandPowerAnalysis& analysis,
                     PowerSpectrumDisplayMode mode, bool logScale) {
        // The figure gets each selected band once, and its size follows from the analysis, so the
        // picture can grow with the content.
        const auto bands = ResearchExportEngine::uniquedBands(analysis.parameters.selectedBands);
        const cg::PixelSize size = cg::plotSize(analysis);
        const auto png = figures::renderPng(size.width, size.height, 1, [&](figures::Surface& surface) {
            ResearchExportEngine::drawChannelGroupBandPowerFigure(surface, analysis, bands, mode, logScale,
                                                                  {0, 0, size.width, size.height}, size.width,
                                                                  size.height);
        });
        // The image is complete in memory before a file is touched: a failed or empty rendering
        // throws here and leaves no empty file behind.
        if (!png || png->empty()) throw ImportError(ImportError::Code::signalReadFailed);
        const auto file =
            ResearchExportEngine::exportFileURL(recording, "channel-group-band-power-plot", "png");
        ResearchExportEngine::writeTextFile(file, *png);
        return ResearchExportArtifact::make(std::string(cg::kPlotTitle), file);
    };
    e.exportAllResults = [](const Recording& recording, const RegionalBandPowerAnalysis& analysis,
                            const AnalysisProvenance& provenance, PowerSpectrumDisplayMode mode,
                            bool logScale) {
        return ResearchExportEngine::exportChannelGroupBandPowerBundle(recording, analysis, provenance, mode,
                                                                       logScale);
    };
    return e;
}

// ---- helpers of construction and compute ----

RegionalAnalysisWindow validatedChannelGroupWindow(RegionalAnalysisWindow window, double recordingDuration,
                                                   const std::string& defaultLabel) {
    // A negative recording length counts as zero, so that no window with a positive duration of
    // meaningful size can pass the check below.
    const double D = recordingDuration < 0 ? 0 : recordingDuration;
    const double start = window.startTime;
    const double duration = window.duration;
    // The small slack absorbs rounding at the end of the recording: with D = 60, a window of 50 +
    // 10 passes and one of 50 + 10.5 does not. A NaN makes its comparison false, so a NaN start,
    // duration or recording length also leads to an invalid window.
    const bool valid = start >= 0 && duration > 0 && start + duration <= D + 0.000001;
    if (!valid) {
        // An invalid window is kept with a warning instead of being dropped, so its id and place
        // in the list survive. The zero duration is the sign by which
        // computeChannelGroupComparison skips reading it.
        window.warnings.emplace_back(cg::kInvalidWindow);
        window.duration = 0;
        // Only a negative or NaN start is reset; a start past the end of the recording stays as
        // entered.
        if (std::isnan(start) || start < 0) window.startTime = 0;
    }
    if (isBlank(window.label)) window.label = defaultLabel;
    return window;
}

// Rebuilds a group from the rows of a saved result, matching rows by the group's name. A name
// without rows gives nullopt, and the constructor then leaves that group out.
std::optional<RegionDefinition> regionFromResult(const std::string& name,
                                                 const RegionalBandPowerAnalysis& analysis) {
    std::optional<RegionDefinition> group;
    std::vector<std::string> ids;
    for (const auto& value : analysis.channelValues) {
        if (value.regionName != name) continue;
        if (!group) {
            group.emplace();
            // The first matching row decides the id; later rows add channels only. A result
            // without region ids gets a new random one.
            group->id = value.regionID.value_or(Uuid::random());
            group->name = name;
        }
        // The rows can name a channel more than once, so it is added at its first appearance, and
        // the order of the rows is kept.
        if (std::find(group->channelIndexes.begin(), group->channelIndexes.end(), value.channelIndex) ==
            group->channelIndexes.end())
            group->channelIndexes.push_back(value.channelIndex);
        // An id that only restates the index, such as "channel-7" for index 7, is skipped. For a
        // group of plain channels channelIDs therefore stays unset and membership is read from the
        // indexes; other ids, such as those of bipolar pairs, are kept.
        if (value.channelID && *value.channelID != channelID(value.channelIndex) &&
            std::find(ids.begin(), ids.end(), *value.channelID) == ids.end())
            ids.push_back(*value.channelID);
    }
    if (group && !ids.empty()) group->channelIDs = std::move(ids);
    return group;
}

// Only the exact text "Relative" restores the relative display; missing settings, a missing key or
// another text give absolute.
PowerSpectrumDisplayMode restoredDisplayMode(
    const std::optional<std::map<std::string, std::string>>& settings) {
    if (settings) {
        const auto it = settings->find("displayMode");
        if (it != settings->end() && it->second == "Relative") return PowerSpectrumDisplayMode::relative;
    }
    return PowerSpectrumDisplayMode::absolute;
}

// The log scale is on unless the saved text is exactly "false", so a run without this setting
// opens with the log scale.
bool restoredLogScale(const std::optional<std::map<std::string, std::string>>& settings) {
    if (settings) {
        const auto it = settings->find("logScale");
        if (it != settings->end() && it->second == "false") return false;
    }
    return true;
}

// Works through the windows one at a time, from reading over the spectrum to the count of valid
// samples, and compares the groups once over all of them. It touches nothing but its arguments, so
// it can run off the page's thread. An exception ends the whole compute, except for the two cases
// caught below.
CompletedCompute<RegionalBandPowerAnalysis> computeChannelGroupComparison(
    const ChannelGroupComputeInputs& in, const RegionalBandPowerComparisonPageEngines& engines,
    const CancellationToken& cancel) {
    const bool raw = !in.preprocessingRun;
    const PreprocessingRun* run = in.preprocessingRun ? &*in.preprocessingRun : nullptr;
    const auto& montage = in.recording.montagePreset;
    // The launch filter goes to the loader and the stream only. The spectrum and the comparison
    // get the default settings, because their input has already been through the loading step.
    const FilterSettings& unfiltered = FilterSettings::defaults;
    const std::set<std::int64_t> groupSet(in.groupChannels.begin(), in.groupChannels.end());
    std::vector<std::string> collected;
    std::vector<RegionalWindowSpectrum> spectra;
    spectra.reserve(in.windows.size());

    for (const auto& w : in.windows) {
        // Cancellation is checked between the costly steps, so a compute that was replaced stops
        // at the next window at the latest or inside an engine that checks the token.
        cancel.throwIfCancelled();
        RegionalWindowSpectrum spectrum{w.id, w.label, w.startTime, w.duration, {}, 0, std::nullopt};
        std::vector<SignalTrace> traces;
        // A window the check left without duration is not read: it enters without traces, and its
        // spectrum says that no samples are available.
        if (w.duration > 0) {
            // Holds the loader's error beyond its catch block, so that the original can still be
            // thrown if streaming gives no result.
            std::exception_ptr tooLarge;
            try {
                // Raw signals are read with the channels the montage needs, which may go beyond
                // the groups; a preprocessing run is asked for the group channels alone.
                auto loaded = engines.loadWindow(
                    in.recording, in.file, in.header, raw ? in.readChannels : in.groupChannels, w.startTime,
                    w.duration, montage, in.launchFilter, in.dataSource, run, cancel);
                collected.insert(collected.end(), loaded.warnings.begin(), loaded.warnings.end());
                for (auto& trace : loaded.traces)
                    if (groupSet.contains(trace.channelIndex)) traces.push_back(std::move(trace));
                // If no trace carries an index of the groups, all loaded traces are used. Nothing
                // has been moved out of loaded.traces in that case, so the list is still intact.
                if (traces.empty()) traces = std::move(loaded.traces);
            } catch (const ScientificSignalError& e) {
                // Streaming stands in for loading only when raw data exceeds the resource limit.
                // Any other error, and the same limit on a preprocessing run, ends the compute.
                if (e.code() != ScientificSignalError::Code::resourceLimit || !raw) throw;
                tooLarge = std::current_exception();
            }
            if (tooLarge) {
                cancel.throwIfCancelled();
                // The stream produces the spectrum without handing the full samples to this
                // function. It gets the set of group channels separately, since it reads the wider
                // montage list.
                auto streamed = engines.stream(in.recording, in.file, in.header, in.readChannels, groupSet,
                                               w.startTime, w.duration, montage, in.launchFilter, in.overlap,
                                               kAnalysisStreamingBudgetBytes, cancel);
                // No streamed result means the window cannot be handled this way, so the user gets
                // the loader's original error.
                if (!streamed) std::rethrow_exception(tooLarge);
                collected.insert(collected.end(), streamed->warnings.begin(), streamed->warnings.end());
                spectrum.analysis = std::move(streamed->analysis);
                // The streamed traces are counted by length: 4 traces of 1000 samples give 4000.
                // The in-memory path below counts finite samples one by one instead.
                spectrum.validSampleCount =
                    static_cast<std::int64_t>(streamed->traces.size()) * streamed->samplesPerChannel;
                spectrum.unitTraces = std::move(streamed->traces);
                spectra.push_back(std::move(spectrum));
                // The streamed window is complete, so the in-memory steps below must not run; they
                // would overwrite its spectrum with one of no traces.
                continue;
            }
        }
        cancel.throwIfCancelled();
        // Windows with zero duration arrive here too, with an empty trace list.
        spectrum.analysis = engines.spectrum(in.recording, traces, montage, unfiltered, in.overlap,
                                             in.dataSource, w.startTime, w.duration, cancel);
        // NaN and infinite samples are left out of the count. This has to happen before the
        // samples are released further down, or the count would be zero.
        std::int64_t finite = 0;
        for (const auto& trace : traces)
            for (const double v : trace.samples) finite += std::isfinite(v) ? 1 : 0;
        spectrum.validSampleCount = finite;
        // The samples are done with: the traces stay only for their units.
        for (auto& trace : traces) std::vector<double>().swap(trace.samples);
        // Traces whose units cannot be turned into microvolts do not fail the window: unitTraces
        // stays unset, and the spectrum is still passed to the comparison.
        try {
            spectrum.unitTraces = normalizeTracesToMicrovolts(std::move(traces));
        } catch (const std::exception&) {
            spectrum.unitTraces.reset();
        }
        spectra.push_back(std::move(spectrum));
    }

    cancel.throwIfCancelled();
    // The comparison needs the spectra of all windows together, since the paired designs refer to
    // two of them by id.
    RegionalBandPowerAnalysis analysis =
        engines.compare(in.recording, spectra, in.groups, in.bands, unfiltered, in.overlap, in.preset,
                        in.dataSource, in.designs, cancel);
    cancel.throwIfCancelled();
    std::vector<std::string> warnings;
    // Warnings of the window check come first, in window order, followed by those collected while
    // loading and streaming.
    for (const auto& w : in.windows) warnings.insert(warnings.end(), w.warnings.begin(), w.warnings.end());
    warnings.insert(warnings.end(), collected.begin(), collected.end());
    // The recording and the preprocessing run travel with the result, so that later steps describe
    // what was computed and not what the page holds by then.
    return {std::move(analysis),
            {kCompletedAnalysisRecipeSchemaVersion, in.recording, in.preprocessingRun, unfiltered},
            std::move(warnings)};
}

// ---- construction ----

std::shared_ptr<RegionalBandPowerComparisonPage> RegionalBandPowerComparisonPage::make(
    AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun, AnalysisPageContext host,
    RegionalBandPowerComparisonPageEngines engines) {
    // The page must be owned by a shared_ptr: importChannelGroupMapping passes weak_from_this() to
    // its task, and that would be empty for a page created otherwise.
    return std::shared_ptr<RegionalBandPowerComparisonPage>(new RegionalBandPowerComparisonPage(
        std::move(context), std::move(savedRun), std::move(host), std::move(engines)));
}

// Fills the draft in two passes: first from the launch context, then, if the saved run has a
// result, with the settings of that result. The first pass stays in force for whatever the result
// cannot supply, such as groups that cannot be rebuilt.
RegionalBandPowerComparisonPage::RegionalBandPowerComparisonPage(
    AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun, AnalysisPageContext host,
    RegionalBandPowerComparisonPageEngines engines)
    : AnalysisModulePage(std::move(context), std::move(savedRun), std::move(host)),
      engines_(std::make_shared<const RegionalBandPowerComparisonPageEngines>(std::move(engines))) {
    fitsSelectionToSource_ = false;  // the groups hold the channels
    const Recording& recording = context_.recording;
    const Timestamp at = now();

    // Channels named by the launch win; without them the recording's own selection is used.
    const auto channels = context_.initialChannelIndexes.empty() ? selectedAnalyzableChannelIndexes(recording)
                                                                 : context_.initialChannelIndexes;
    // With no channel to start from, the draft takes the recording's default preset instead of an
    // empty group.
    if (channels.empty()) {
        controls_.regionPreset = RegionPreset::defaultPreset(recording, at);
    } else {
        RegionPreset& preset = controls_.regionPreset;
        preset.id = Uuid::random();
        preset.name = std::string(cg::kSelectedChannelGroups);
        preset.recordingId = recording.id;
        preset.allowsChannelsInMultipleRegions = false;
        preset.createdAt = at;
        preset.updatedAt = at;
        RegionDefinition group;
        group.id = Uuid::random();
        group.name = std::string(cg::kSelectedChannels);
        group.channelIndexes = channels;
        const auto& montage = recording.montagePreset;
        // On raw data with a bipolar montage the group also needs pair ids. A pair belongs to it
        // when its first channel was launched: channel 3 selects the pairs 3-4 and 3-5, but not
        // 2-3.
        if (context_.initialDataSourceID == "raw" && montage && montage->mode == MontageMode::bipolar) {
            std::vector<std::string> ids;
            for (const auto& pair : montage->bipolarPairs)
                if (std::find(channels.begin(), channels.end(), pair.firstChannelIndex) != channels.end())
                    ids.push_back(pair.id.text());
            group.channelIDs = std::move(ids);
        }
        preset.regions.push_back(std::move(group));
    }

    // At least one second, so that a zero or tiny visible range does not give windows without a
    // usable length.
    const double d = std::max(context_.visibleDuration, 1.0);
    const double a = context_.origin == AnalysisLaunchOrigin::analysisTab ? 0 : context_.visibleStart;
    auto makeWindow = [](std::string label, double start, double duration) {
        return RegionalAnalysisWindow{
            Uuid::random(), std::move(label), start, duration, std::string(cg::kPending), 0, {}};
    };
    controls_.windows.push_back(makeWindow(cg::windowLabel(0), a, d));
    // The second window follows the first but is pulled back to end with the recording. With 60 s
    // in all, a = 45 and d = 10, it starts at min(50, 55) = 50 and overlaps the first by 5 s. In a
    // recording shorter than d it starts at 0.
    controls_.windows.push_back(
        makeWindow(cg::windowLabel(1), std::min(std::max(recording.durationSeconds - d, 0.0), a + d), d));

    {
        // From here on the saved result replaces the launch values, so the controls agree with the
        // result that is shown.
        if (const RegionalBandPowerAnalysis* result = savedResult()) {
            const auto& p = result->parameters;
            controls_.windows = p.windows;
            controls_.selectedBands = {p.selectedBands.begin(), p.selectedBands.end()};
            // A label that matches no option falls back to fifty.
            controls_.overlap =
                overlapOptionFromLabel(p.overlapSummary).value_or(PowerSpectrumOverlapOption::fifty);
            controls_.displayMode = restoredDisplayMode(savedRun_->completedFigureSettings);
            controls_.logScale = restoredLogScale(savedRun_->completedFigureSettings);
            std::vector<RegionDefinition> groups;
            // The groups follow the order of the saved names. Names without rows are left out, and
            // if none can be rebuilt the preset from the launch stays.
            for (const auto& name : p.regionNames)
                if (auto group = regionFromResult(name, *result)) groups.push_back(std::move(*group));
            if (!groups.empty()) {
                RegionPreset preset;
                preset.id = p.regionPresetId.value_or(Uuid::random());
                preset.name = p.regionPresetName.value_or(std::string(cg::kSavedChannelGroups));
                preset.recordingId = recording.id;
                preset.regions = std::move(groups);
                preset.allowsChannelsInMultipleRegions = p.allowsChannelsInMultipleRegions;
                // The result carries no times for its preset, so the time of the save stands for
                // both.
                preset.createdAt = savedRun_->savedAt;
                preset.updatedAt = savedRun_->savedAt;
                controls_.regionPreset = std::move(preset);
            }
            showSavedResult(*result);
        }
    }
    // Comes last because the preset may stem from the launch or from the saved result, and the
    // selection has to match the one that remains.
    controls_.selectedChannelIndexes = groupChannelSet(controls_.regionPreset);
}

// ---- drafts ----

void RegionalBandPowerComparisonPage::markDraftChanged() {
    // Without workspace panels an edit recomputes at once. With them the result stays visible,
    // marked as out of date, until a recompute is asked for.
    if (!host_.usesWorkspacePanels) return recompute();
    cycle_.dataSourceChanged(cg::kDraftChanged);
    if (controls_.loadedPresetLine) {
        // Written after dataSourceChanged so that the line about the loaded preset is the status
        // that remains. It is cleared once used, so the next edit shows the ordinary message.
        cycle_.actionStatus = *controls_.loadedPresetLine + std::string(cg::kRecomputeToApplyGroups);
        controls_.loadedPresetLine.reset();
    }
    changed();
}

// Decides whether a new preset affects the result. A difference in the times alone needs just a
// redraw; any other difference, the name and the id included, makes the result a draft.
void RegionalBandPowerComparisonPage::regionPresetChanged(const RegionPreset& from, const RegionPreset& to) {
    if (withoutTimestamps(from) != withoutTimestamps(to)) return markDraftChanged();
    changed();
}

// The common way in for edits of the groups. An equal preset returns without any notice, so a
// caller that has changed something else, such as the status, must call changed() itself.
void RegionalBandPowerComparisonPage::setRegionPreset(RegionPreset preset) {
    if (preset == controls_.regionPreset) return;
    RegionPreset old = std::exchange(controls_.regionPreset, std::move(preset));
    // Has to be updated before the notice below, which may start a recompute or redraw the page.
    controls_.selectedChannelIndexes = groupChannelSet(controls_.regionPreset);
    regionPresetChanged(old, controls_.regionPreset);
}

// Takes "raw" or the id text of a preprocessing run. The text is not checked here; recompute looks
// up the run and reports one it cannot find.
void RegionalBandPowerComparisonPage::setDataSourceID(std::string id) {
    if (id == controls_.selectedDataSourceID) return;
    controls_.selectedDataSourceID = std::move(id);
    markDraftChanged();
}

bool RegionalBandPowerComparisonPage::isBandSelected(PowerSpectrumFrequencyBand band) const {
    return controls_.selectedBands.contains(band);
}

void RegionalBandPowerComparisonPage::setBandSelected(PowerSpectrumFrequencyBand band, bool on) {
    // Setting a band to the state it already has must not make a valid result stale.
    if (isBandSelected(band) == on) return;
    if (on)
        controls_.selectedBands.insert(band);
    else
        controls_.selectedBands.erase(band);
    markDraftChanged();
}

void RegionalBandPowerComparisonPage::setOverlap(PowerSpectrumOverlapOption overlap) {
    if (overlap == controls_.overlap) return;
    controls_.overlap = overlap;
    markDraftChanged();
}

// Adds a window that continues the last one with the same duration, pulled back to end with the
// recording. In 60 s, after a window of 20 + 10 the new one starts at 30; after 50 + 10 it starts
// at min(50, 60) = 50.
void RegionalBandPowerComparisonPage::addWindow() {
    const auto& windows = controls_.windows;
    const std::size_t n = windows.size();
    const double d = n > 0 ? windows.back().duration : std::max(context_.visibleDuration, 1.0);
    // The step is at least 1 s, so after a very short window the new one does not land on almost
    // the same start unless the end of the recording forces it.
    const double candidate = n > 0 ? windows.back().startTime + std::max(windows.back().duration, 1.0) : 0;
    const double start = std::min(std::max(context_.recording.durationSeconds - d, 0.0), candidate);
    controls_.windows.push_back(
        {Uuid::random(), cg::windowLabel(n), start, d, std::string(cg::kPending), 0, {}});
    markDraftChanged();
}

// The pointer goes into controls_.windows and is valid only until a window is added or removed. An
// unknown id gives nullptr, which the setters treat as nothing to do.
RegionalAnalysisWindow* RegionalBandPowerComparisonPage::window(const Uuid& id) {
    for (auto& w : controls_.windows)
        if (w.id == id) return &w;
    return nullptr;
}

void RegionalBandPowerComparisonPage::removeWindow(const Uuid& id) {
    // The number of erased windows tells whether the id was known; an unknown one leaves the
    // result current.
    if (std::erase_if(controls_.windows, [&](const RegionalAnalysisWindow& w) { return w.id == id; }) == 0)
        return;
    markDraftChanged();
}

void RegionalBandPowerComparisonPage::setWindowLabel(const Uuid& id, std::string label) {
    auto* w = window(id);
    if (!w || w->label == label) return;
    // NFC gives composed and decomposed forms of an accented letter the same bytes, so stored
    // labels can be compared as plain strings.
    w->label = text::nfc(label);
    markDraftChanged();
}

// Stores the number as entered, even outside the recording. The range is checked in recompute, on
// a copy, so the field keeps what the user typed.
void RegionalBandPowerComparisonPage::setWindowStart(const Uuid& id, double seconds) {
    auto* w = window(id);
    if (!w || w->startTime == seconds) return;
    w->startTime = seconds;
    markDraftChanged();
}

void RegionalBandPowerComparisonPage::setWindowDuration(const Uuid& id, double seconds) {
    auto* w = window(id);
    if (!w || w->duration == seconds) return;
    w->duration = seconds;
    markDraftChanged();
}

// The name is normalised and then cleaned. If the result equals the old name, or the id is
// unknown, setRegionPreset sees no difference and the computed result stays current.
void RegionalBandPowerComparisonPage::renameGroup(const Uuid& id, std::string name) {
    RegionPreset preset = controls_.regionPreset;
    for (auto& group : preset.regions)
        if (group.id == id) group.name = cleanedChannelGroupName(text::nfc(name));
    setRegionPreset(std::move(preset));
}

// The last group may go as well; recompute then refuses to start until a group with channels
// exists.
void RegionalBandPowerComparisonPage::removeGroup(const Uuid& id) {
    RegionPreset preset = controls_.regionPreset;
    std::erase_if(preset.regions, [&](const RegionDefinition& g) { return g.id == id; });
    setRegionPreset(std::move(preset));
}

// The flag steers later edits of the membership. Channels that are already in several groups stay
// there when it is switched off.
void RegionalBandPowerComparisonPage::setAllowsMultipleMembership(bool allows) {
    RegionPreset preset = controls_.regionPreset;
    preset.allowsChannelsInMultipleRegions = allows;
    setRegionPreset(std::move(preset));
}

// Joins the settings of the paired test into one text, used to tell whether an edit changed
// something. An unset id becomes an empty part. The design id is left out, as the setters here do
// not change it.
std::string RegionalBandPowerComparisonPage::inferenceSignature() const {
    const auto& c = controls_;
    auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
    auto id = [](const std::optional<Uuid>& u) { return u ? u->text() : std::string(); };
    return flag(c.inferenceEnabled) + "|" + c.inferenceCSV + "|" + c.inferenceSource + "|" +
           id(c.inferenceBaselineID) + "|" + id(c.inferenceComparisonID) + "|" + id(c.inferenceGroupID) +
           "|" + std::string(toRaw(c.inferenceBand)) + "|" + flag(c.inferenceIndependentSubjects) + "|" +
           flag(c.inferenceExchangeability) + "|" + std::to_string(c.inferenceSeed);
}

// Runs the edit and marks the draft only if the signature differs afterwards, so setting the same
// value again keeps the result current. A new inference setting has to be added to
// inferenceSignature as well, or its edits would go unnoticed.
template <class Edit>
void RegionalBandPowerComparisonPage::editInference(Edit edit) {
    const std::string before = inferenceSignature();
    edit(controls_);
    if (inferenceSignature() != before) markDraftChanged();
}

// The other inference settings count as edits even while the test is off, because the signature
// holds them regardless of this flag.
void RegionalBandPowerComparisonPage::setInferenceEnabled(bool on) {
    editInference([&](ChannelGroupControls& c) { c.inferenceEnabled = on; });
}
void RegionalBandPowerComparisonPage::setInferenceCSV(std::string text) {
    editInference([&](ChannelGroupControls& c) { c.inferenceCSV = text::nfc(text); });
}
void RegionalBandPowerComparisonPage::setInferenceSource(std::string text) {
    editInference([&](ChannelGroupControls& c) { c.inferenceSource = text::nfc(text); });
}
// The id refers to one of the page's windows. It may be unset while editing, but recompute refuses
// to start with the test enabled and no baseline chosen.
void RegionalBandPowerComparisonPage::setInferenceBaseline(std::optional<Uuid> id) {
    editInference([&](ChannelGroupControls& c) { c.inferenceBaselineID = id; });
}
void RegionalBandPowerComparisonPage::setInferenceComparison(std::optional<Uuid> id) {
    editInference([&](ChannelGroupControls& c) { c.inferenceComparisonID = id; });
}
void RegionalBandPowerComparisonPage::setInferenceGroup(std::optional<Uuid> id) {
    editInference([&](ChannelGroupControls& c) { c.inferenceGroupID = id; });
}
void RegionalBandPowerComparisonPage::setInferenceBand(PowerSpectrumFrequencyBand band) {
    editInference([&](ChannelGroupControls& c) { c.inferenceBand = band; });
}
void RegionalBandPowerComparisonPage::setInferenceIndependentSubjects(bool on) {
    editInference([&](ChannelGroupControls& c) { c.inferenceIndependentSubjects = on; });
}
void RegionalBandPowerComparisonPage::setInferenceExchangeability(bool on) {
    editInference([&](ChannelGroupControls& c) { c.inferenceExchangeability = on; });
}
// The seed is part of the design handed to the comparison, so a new value needs a recompute like
// the other test settings.
void RegionalBandPowerComparisonPage::setInferenceSeed(std::uint64_t seed) {
    editInference([&](ChannelGroupControls& c) { c.inferenceSeed = seed; });
}

// ---- display ----

void RegionalBandPowerComparisonPage::setDisplayMode(PowerSpectrumDisplayMode mode) {
    // The setters from here to setEditingInference change the view or hold input, not the computed
    // numbers, so they redraw and leave the result current.
    if (mode == controls_.displayMode) return;
    controls_.displayMode = mode;
    changed();
}

void RegionalBandPowerComparisonPage::setComparisonMetric(WindowComparisonMetric metric) {
    if (metric == controls_.comparisonMetric) return;
    controls_.comparisonMetric = metric;
    changed();
}

// Affects the figures exported from now on, and is saved with the run by describeRun.
void RegionalBandPowerComparisonPage::setLogScale(bool on) {
    if (on == controls_.logScale) return;
    controls_.logScale = on;
    changed();
}

void RegionalBandPowerComparisonPage::setPhoneBand(PowerSpectrumFrequencyBand band) {
    if (band == controls_.phoneBand) return;
    controls_.phoneBand = band;
    changed();
}

void RegionalBandPowerComparisonPage::setMappingCSV(std::string text) {
    // A text over the import's bounds is kept as given: it is never read, only refused.
    if (text.size() <= kChannelGroupMappingByteLimit) text = text::nfc(text);
    // Only the text is kept here; the groups change when importChannelGroupMapping reads it.
    if (text == controls_.mappingCSV) return;
    controls_.mappingCSV = std::move(text);
    changed();
}

void RegionalBandPowerComparisonPage::setPhoneEditsGroups(bool on) {
    if (on == controls_.phoneEditsGroups) return;
    controls_.phoneEditsGroups = on;
    changed();
}

void RegionalBandPowerComparisonPage::setEditingInference(bool on) {
    if (on == controls_.isEditingInference) return;
    controls_.isEditingInference = on;
    changed();
}

// ---- groups ----

std::vector<BipolarPair> RegionalBandPowerComparisonPage::bipolarPairs() const {
    // Pairs exist only for raw data under a bipolar montage. For a preprocessing run the list is
    // empty, even if the recording has such a montage, and its groups are edited by channel.
    const auto& montage = context_.recording.montagePreset;
    if (controls_.selectedDataSourceID != "raw" || !montage || montage->mode != MontageMode::bipolar)
        return {};
    return montage->bipolarPairs;
}

// Counts distinct members over all groups, so a channel in two groups counts once. In bipolar mode
// ids are counted, because pairs can share a first channel: 1-2 and 1-3 are two ids but one index.
// Groups without ids add nothing in that mode.
std::int64_t RegionalBandPowerComparisonPage::selectedChannelCount() const {
    const auto& regions = controls_.regionPreset.regions;
    if (isBipolarMode()) {
        std::set<std::string> ids;
        for (const auto& g : regions)
            if (g.channelIDs) ids.insert(g.channelIDs->begin(), g.channelIDs->end());
        return static_cast<std::int64_t>(ids.size());
    }
    std::set<std::int64_t> indexes;
    for (const auto& g : regions) indexes.insert(g.channelIndexes.begin(), g.channelIndexes.end());
    return static_cast<std::int64_t>(indexes.size());
}

// When a group has channelIDs, that list alone decides, even if it is empty; the indexes count
// only if it is unset.
bool RegionalBandPowerComparisonPage::channelMembership(const Uuid& groupID, std::int64_t index) const {
    for (const auto& g : controls_.regionPreset.regions) {
        if (g.id != groupID) continue;
        if (g.channelIDs)
            return std::find(g.channelIDs->begin(), g.channelIDs->end(), channelID(index)) !=
                   g.channelIDs->end();
        return std::find(g.channelIndexes.begin(), g.channelIndexes.end(), index) != g.channelIndexes.end();
    }
    return false;
}

// Adds or removes one plain channel and rewrites both lists of the group, so that indexes and ids
// name the same channels afterwards.
void RegionalBandPowerComparisonPage::setChannelMembership(const Uuid& groupID, std::int64_t index, bool on) {
    RegionPreset preset = controls_.regionPreset;
    auto target = std::find_if(preset.regions.begin(), preset.regions.end(),
                               [&](const RegionDefinition& g) { return g.id == groupID; });
    if (target == preset.regions.end()) return;
    std::vector<std::int64_t> members;
    if (target->channelIDs) {
        // Starts from the ids, the same list that channelMembership reads. Ids of another form,
        // such as those of bipolar pairs, have no channel index here and drop out with this edit.
        for (const auto& id : *target->channelIDs)
            if (const auto parsed = indexFromChannelID(id)) members.push_back(*parsed);
    } else {
        members = target->channelIndexes;
    }
    const std::string id = channelID(index);
    // Unless shared membership is allowed, a channel that joins one group leaves the others. Both
    // lists have to be cleared of it, since either may be the one that is read.
    if (on && !preset.allowsChannelsInMultipleRegions) {
        for (auto& g : preset.regions) {
            if (g.id == groupID) continue;
            std::erase(g.channelIndexes, index);
            if (g.channelIDs) std::erase(*g.channelIDs, id);
        }
    }
    // Removing before adding makes a repeated "on" harmless: the channel appears once and not
    // twice.
    std::erase(members, index);
    if (on) members.push_back(index);
    target->channelIndexes = sortedDistinct(std::move(members));
    std::vector<std::string> ids;
    for (const auto i : target->channelIndexes) ids.push_back(channelID(i));
    target->channelIDs = std::move(ids);
    setRegionPreset(std::move(preset));
}

// A group without ids contains no pair; its indexes cannot tell which pair of a shared first
// channel is meant.
bool RegionalBandPowerComparisonPage::pairMembership(const Uuid& groupID, const BipolarPair& pair) const {
    for (const auto& g : controls_.regionPreset.regions)
        if (g.id == groupID)
            return g.channelIDs && std::find(g.channelIDs->begin(), g.channelIDs->end(), pair.id.text()) !=
                                       g.channelIDs->end();
    return false;
}

// Here the ids lead and the indexes follow from them, the reverse of setChannelMembership.
void RegionalBandPowerComparisonPage::setPairMembership(const Uuid& groupID, const BipolarPair& pair,
                                                        bool on) {
    RegionPreset preset = controls_.regionPreset;
    auto target = std::find_if(preset.regions.begin(), preset.regions.end(),
                               [&](const RegionDefinition& g) { return g.id == groupID; });
    if (target == preset.regions.end()) return;
    const std::string u = pair.id.text();
    const auto pairs = bipolarPairs();
    // Gives the first channels of the listed pairs, sorted and distinct: the pairs 3-4 and 3-5
    // together give {3}. Ids that match no current pair add no index.
    auto indexesOf = [&](const std::vector<std::string>& ids) {
        std::vector<std::int64_t> out;
        for (const auto& p : pairs)
            if (std::find(ids.begin(), ids.end(), p.id.text()) != ids.end())
                out.push_back(p.firstChannelIndex);
        return sortedDistinct(std::move(out));
    };
    if (on && !preset.allowsChannelsInMultipleRegions) {
        for (auto& g : preset.regions) {
            if (g.id == groupID || !g.channelIDs) continue;
            std::erase(*g.channelIDs, u);
            // The index list is derived anew instead of losing one entry, because another pair
            // left in the group may have the same first channel. Removing 3-4 must keep index 3
            // while 3-5 remains.
            g.channelIndexes = indexesOf(*g.channelIDs);
        }
    }
    std::vector<std::string> ids = target->channelIDs.value_or(std::vector<std::string>{});
    std::erase(ids, u);
    if (on) ids.push_back(u);
    target->channelIndexes = indexesOf(ids);
    target->channelIDs = std::move(ids);
    setRegionPreset(std::move(preset));
}

// Works on the first group only and does nothing without a group. Adding can take the channel out
// of other groups, under the rule of setChannelMembership.
void RegionalBandPowerComparisonPage::toggleChannel(std::int64_t index) {
    if (controls_.regionPreset.regions.empty()) return;
    const Uuid first = controls_.regionPreset.regions.front().id;
    setChannelMembership(first, index, !channelMembership(first, index));
}

// The number is the count of groups plus one, so a preset of three groups gets number 4. The new
// group has no channels, and recompute passes over it until it gets some.
void RegionalBandPowerComparisonPage::addChannelGroup() {
    RegionPreset preset = controls_.regionPreset;
    RegionDefinition group;
    group.id = Uuid::random();
    group.name = std::string(cg::kGroupNamePrefix) +
                 numbers::integer(static_cast<std::int64_t>(preset.regions.size() + 1));
    preset.regions.push_back(std::move(group));
    setRegionPreset(std::move(preset));
}

// Puts every pair, or every calibrated signal channel when there are no pairs, into the first
// group, replacing what it held. A preset without groups gets one for this.
void RegionalBandPowerComparisonPage::selectAllChannels() {
    std::vector<std::int64_t> indexes;
    std::vector<std::string> ids;
    if (const auto pairs = bipolarPairs(); !pairs.empty()) {
        for (const auto& p : pairs) {
            indexes.push_back(p.firstChannelIndex);
            ids.push_back(p.id.text());
        }
        // The ids stay complete while repeated first channels collapse, so the two lists can
        // differ in length: 1-2 and 1-3 give two ids and one index.
        indexes = sortedDistinct(std::move(indexes));
    } else {
        for (const auto& c : calibratedSignalChannels(context_.recording)) {
            indexes.push_back(c.index);
            ids.push_back(channelID(c.index));
        }
    }
    RegionPreset preset = controls_.regionPreset;
    if (preset.regions.empty()) {
        RegionDefinition group;
        group.id = Uuid::random();
        group.name = std::string(cg::kAllSelectedChannels);
        group.channelIndexes = std::move(indexes);
        group.channelIDs = std::move(ids);
        preset.regions.push_back(std::move(group));
    } else {
        preset.regions.front().channelIndexes = std::move(indexes);
        preset.regions.front().channelIDs = std::move(ids);
        // Without shared membership the first group now owns all channels, so the others are
        // emptied. They stay in the preset with their names and ids.
        if (!preset.allowsChannelsInMultipleRegions)
            for (std::size_t i = 1; i < preset.regions.size(); ++i) {
                preset.regions[i].channelIndexes.clear();
                preset.regions[i].channelIDs = std::vector<std::string>{};
            }
    }
    setRegionPreset(std::move(preset));
}

// Empties the groups but keeps them. The ids become empty lists and not unset ones, so membership
// by channel and by pair both read as none.
void RegionalBandPowerComparisonPage::clearAllChannels() {
    RegionPreset preset = controls_.regionPreset;
    for (auto& g : preset.regions) {
        g.channelIndexes.clear();
        g.channelIDs = std::vector<std::string>{};
    }
    setRegionPreset(std::move(preset));
}

// Lists the stored presets that can be used with this recording and the current data source,
// newest first; stable sorting keeps presets of equal time in stored order.
std::vector<RegionPreset::Loaded> RegionalBandPowerComparisonPage::availableRegionPresets() const {
    const Recording& recording = context_.recording;
    const auto members = RegionMember::members(recording, bipolarPairs());
    std::vector<RegionPreset> presets = host_.model->regionPresets();
    std::stable_sort(presets.begin(), presets.end(),
                     [](const RegionPreset& a, const RegionPreset& b) { return a.updatedAt > b.updatedAt; });
    std::vector<RegionPreset::Loaded> out;
    for (const auto& preset : presets) {
        std::optional<Recording> source;
        if (preset.recordingId) {
            // A preset of this recording is loaded against the model's current copy, or the page's
            // own if the model has none. For a preset of another recording the source can be
            // missing, and load then gets a null pointer.
            if (*preset.recordingId == recording.id)
                source = host_.model->currentRecording(recording.id).value_or(recording);
            else
                source = host_.model->currentRecording(*preset.recordingId);
        }
        if (auto loaded = RegionPreset::load(preset, recording, members, source ? &*source : nullptr))
            out.push_back(std::move(*loaded));
    }
    return out;
}

// Puts a preset from availableRegionPresets into the draft and reports how it was loaded.
void RegionalBandPowerComparisonPage::applyLoadedPreset(const RegionPreset::Loaded& loaded) {
    const std::string line = loaded.summary();
    // Kept for markDraftChanged, which adds the hint to recompute. For an equal preset it is not
    // set, as setRegionPreset returns early and the line would otherwise turn up at a later,
    // unrelated edit.
    if (loaded.preset != controls_.regionPreset) controls_.loadedPresetLine = line;
    // Set before setRegionPreset, so that the longer status written by markDraftChanged can
    // replace it.
    cycle_.actionStatus = line;
    setRegionPreset(loaded.preset);
    // Needed for an equal preset, where setRegionPreset gives no notice and the new status would
    // not be drawn.
    changed();
}

// Saves the groups of the draft under their preset name and takes over the id under which the
// store then lists that name.
void RegionalBandPowerComparisonPage::saveChannelGroupPreset() {
    RegionPreset preset = controls_.regionPreset;
    const auto& stored = host_.model->regionPresets();
    for (const auto& s : stored)
        if (s.id == preset.id && s.name != preset.name) {
            // A changed name under a stored id means a copy: the new id leaves the preset with the
            // old name in place.
            preset.id = Uuid::random();
            preset.createdAt = now();
            break;
        }
    preset.updatedAt = now();
    const bool saved = host_.model->saveRegionPreset(preset);
    const icu::UnicodeString name = text::unicode(preset.name);
    // Looks the preset up by name, ignoring case, so "Frontal" also finds "FRONTAL". Taking over
    // the stored id lets the next save compare against the right entry.
    for (const auto& s : host_.model->regionPresets())
        if (text::unicode(s.name).caseCompare(name, U_FOLD_CASE_DEFAULT) == 0) {
            preset.id = s.id;
            break;
        }
    setRegionPreset(std::move(preset));
    // The outcome is the last word, also when a new id made the shown result a draft.
    cycle_.actionStatus = std::string(saved ? cg::kPresetSaved : cg::kPresetSaveFailed);
    changed();
}

namespace {
// What the background part of an import hands back. When refusal is set, the text was not parsed,
// and the preset and warnings are left at their defaults.
struct MappingImport {
    std::optional<std::string> refusal;
    RegionPreset preset;
    std::vector<std::string> warnings;
};
}  // namespace

// Parses the pasted mapping in the background and replaces the groups with it when done. The work
// uses copies and not the page, so the user can go on editing meanwhile.
void RegionalBandPowerComparisonPage::importChannelGroupMapping() {
    // A new import replaces a running one. Cancelling is a request only, so the completion below
    // also checks whether its task is still the latest.
    if (mappingImport_) mappingImport_->cancel();
    const auto task = std::make_shared<BackgroundTask>();
    mappingImport_ = task;
    // Shared, not copied again by the work: a pasted text may be large.
    auto text = std::make_shared<const std::string>(controls_.mappingCSV);
    task->start<MappingImport>(
        host_.executor, weak_from_this(),
        [text, recording = context_.recording](const CancellationToken& cancel) {
            MappingImport out;
            // The check for a refusal comes before parsing, so a text over the limits is turned
            // away without the cost of reading it.
            out.refusal = channelGroupMappingRefusal(*text);
            if (out.refusal) return out;
            cancel.throwIfCancelled();
            std::tie(out.preset, out.warnings) =
                regionPresetFromCSVMapping(*text, recording, std::string(cg::kImportedMapping));
            return out;
        },
        [this, task](TaskOutcome<MappingImport> outcome) {
            // A completion that arrives after a newer import was started must not touch the groups
            // or clear the newer task.
            if (mappingImport_ != task) return;
            mappingImport_.reset();
            if (outcome.stopped() || !outcome.result) return;
            auto& imported = *outcome.result;
            if (imported.refusal) {
                cycle_.actionStatus = std::move(imported.refusal);
                return changed();
            }
            // The groups go in first: setRegionPreset may start a recompute or write its own
            // status, and the warnings and outcome of the import are set after it so that they
            // remain.
            setRegionPreset(std::move(imported.preset));
            cycle_.inlineWarnings = std::move(imported.warnings);
            cycle_.actionStatus = std::string(
                cycle_.inlineWarnings.empty() ? cg::kMappingImported : cg::kMappingImportedWithWarnings);
            changed();
        });
}

// ---- the cycle ----

void RegionalBandPowerComparisonPage::recompute() {
    // Turns the draft into inputs for the background compute. Missing bands or groups and an
    // incomplete paired test are refused with a message; errors while gathering the inputs are
    // reported as a failure. In both cases no task is started.
    cycle_.begin();
    ChannelGroupComputeInputs in;
    // Walks the full list of bands so that their order is fixed and does not depend on how the set
    // sorts them.
    for (const auto band : kAllPowerSpectrumFrequencyBands)
        if (isBandSelected(band)) in.bands.push_back(band);
    if (in.bands.empty()) {
        cycle_.refuse(std::string(cg::kSelectBand));
        return changed();
    }
    for (const auto& g : controls_.regionPreset.regions) {
        // Groups enter with sorted, distinct indexes, and those without channels are passed over;
        // a draft of one filled and one empty group is computed with one.
        RegionDefinition normal{g.id, g.name, sortedDistinct(g.channelIndexes), g.channelIDs, std::nullopt};
        if (!normal.channelIndexes.empty()) in.groups.push_back(std::move(normal));
    }
    if (in.groups.empty()) {
        cycle_.refuse(std::string(cg::kCreateGroup));
        return changed();
    }
    for (const auto& g : in.groups)
        in.groupChannels.insert(in.groupChannels.end(), g.channelIndexes.begin(), g.channelIndexes.end());
    // Groups may share channels, and each is to be read once: {1, 2} and {2, 3} give {1, 2, 3}.
    in.groupChannels = sortedDistinct(std::move(in.groupChannels));
    try {
        const Recording& recording = context_.recording;
        in.recording = recording;
        in.header = host_.model->header(recording);
        in.file = host_.model->recordingFile(recording);
        in.launchFilter = context_.filterSettings;
        // A montage can need channels outside the groups, such as the second channel of a pair, so
        // the list to read is worked out separately.
        in.readChannels = montageReadChannelIndexes(in.groupChannels, recording);
        // Invalid windows stay in the list with a warning. A blank label is replaced by one made
        // from the position counted from 1.
        for (std::size_t i = 0; i < controls_.windows.size(); ++i)
            in.windows.push_back(validatedChannelGroupWindow(controls_.windows[i], recording.durationSeconds,
                                                             cg::positionalWindowLabel(i + 1)));
        const auto& c = controls_;
        if (c.inferenceEnabled) {
            // This check must come before the ids are dereferenced below. The band of the test
            // also has to be among the selected ones, or there would be no values to test.
            if (!c.inferenceBaselineID || !c.inferenceComparisonID || !c.inferenceGroupID ||
                std::find(in.bands.begin(), in.bands.end(), c.inferenceBand) == in.bands.end()) {
                cycle_.refuse(std::string(cg::kChooseInference));
                return changed();
            }
            in.designs.push_back(pairedDesignFromCSV(
                c.inferenceCSV, c.inferenceDesignID, *c.inferenceBaselineID, *c.inferenceComparisonID,
                *c.inferenceGroupID, c.inferenceBand, c.inferenceSource, c.inferenceIndependentSubjects,
                c.inferenceExchangeability, c.inferenceSeed));
        }
        // The preset that goes with the result holds just the groups that are computed, not the
        // empty ones of the draft.
        in.preset = controls_.regionPreset;
        in.preset.regions = in.groups;
        if (controls_.selectedDataSourceID == "raw") {
            in.dataSource = AnalysisDataSourceSnapshot::raw();
        } else {
            // The id must parse and match a run of this recording; a text that is no id and a run
            // that is not found end in the same error.
            const auto id = Uuid::parse(controls_.selectedDataSourceID);
            const PreprocessingRun* found = nullptr;
            if (id)
                for (const auto& run : host_.model->preprocessingRuns())
                    if (preprocessingRunMatches(run, *id, recording.id)) found = &run;
            if (!found)
                throw AnalysisDataSourceResolutionError(
                    AnalysisDataSourceResolutionError::Code::missingPreprocessingRun);
            in.dataSource = processedDataSource(*found);
            // The run is copied into the inputs, so the background work does not depend on the
            // model's list.
            in.preprocessingRun = *found;
        }
        in.overlap = controls_.overlap;
    } catch (const std::exception& e) {
        cycle_.failBeforeStart(e.what());
        return changed();
    }
    // The task owns its inputs and shares the engines. Edits made while it runs therefore do not
    // reach it.
    startCompute([in = std::move(in), engines = engines_](const CancellationToken& cancel) {
        return computeChannelGroupComparison(in, *engines, cancel);
    });
}

// ---- results ----

std::vector<ExcludedAnalysisWindow> RegionalBandPowerComparisonPage::excludedWindowsOverlapping(
    const RegionalAnalysisWindow& window) const {
    // The nevo:: prefix is needed: inside the class the plain name would find this member, which
    // hides the free function.
    return nevo::excludedWindowsOverlapping(host_.model->excludedWindows(context_.recording.id),
                                            window.startTime, window.duration);
}

// Goes through the windows of the result and not of the draft. An excluded stretch that overlaps
// two windows is listed once for each.
std::vector<ExcludedAnalysisWindow> RegionalBandPowerComparisonPage::excludedWindowsOf(
    const RegionalBandPowerAnalysis& result) const {
    std::vector<ExcludedAnalysisWindow> excluded;
    for (const auto& w : result.parameters.windows) {
        auto overlapping = excludedWindowsOverlapping(w);
        excluded.insert(excluded.end(), overlapping.begin(), overlapping.end());
    }
    return excluded;
}

AnalysisProvenance RegionalBandPowerComparisonPage::provenanceOf(
    const RegionalBandPowerAnalysis& result, std::vector<ExcludedAnalysisWindow> excluded) const {
    return provenance::forRegionalBandPower(context_.recording, result, nullptr, excluded);
}

// restoredDisplayMode and restoredLogScale read these two settings back, so the keys and texts
// here have to match theirs.
AnalysisRunDescription RegionalBandPowerComparisonPage::describeRun(
    const RegionalBandPowerAnalysis& result) const {
    return {ResearchAnalysisKind::regionalBandPower, std::string(cg::kTitle), cg::runSummary(result),
            std::map<std::string, std::string>{{"displayMode", std::string(toRaw(controls_.displayMode))},
                                               {"logScale", controls_.logScale ? "true" : "false"}}};
}

std::vector<cg::ExportKind> RegionalBandPowerComparisonPage::exportKinds() const {
    return {std::begin(cg::kExportKinds), std::end(cg::kExportKinds)};
}

// Builds the texts and the write function for one kind of export. Display mode and scale are
// captured now, so changing the view later does not alter an export that is already under way.
RegionalBandPowerComparisonPage::Export RegionalBandPowerComparisonPage::exportOf(cg::ExportKind kind) const {
    const auto& t = cg::exportKindTexts(kind);
    Export out{{std::string(t.key), std::string(t.buttonTitle), std::string(t.systemImage), {}},
               std::string(t.exportType),
               std::string(texts::savedExport),
               t.carriesProvenance,
               {},
               {}};
    out.write = [kind, engines = engines_, mode = controls_.displayMode, logScale = controls_.logScale](
                    const Recording& recording, const RegionalBandPowerAnalysis& result,
                    const AnalysisProvenance* provenance, const CancellationToken&) {
        switch (kind) {
            case cg::ExportKind::csv:
                return engines->exportCSV(recording, result);
            case cg::ExportKind::json:
                // JSON and the full bundle dereference the provenance, so the caller must pass one
                // for these kinds; CSV and PNG do not use it.
                return engines->exportJSON(recording, result, *provenance);
            case cg::ExportKind::png:
                return engines->exportPNG(recording, result, mode, logScale);
            case cg::ExportKind::allResults:
                // Handled after the switch, so that the function returns a value on every path.
                break;
        }
        return engines->exportAllResults(recording, result, *provenance, mode, logScale);
    };
    return out;
}

// Describes the draft to another page: the time range comes from the first window alone, the
// channels from all groups. Without windows the range keeps the link's defaults.
ResultHandoffLink RegionalBandPowerComparisonPage::handoffLink() const {
    ResultHandoffLink link;
    link.recording = context_.recording;
    link.completedRecipe = cycle_.completedRecipe;
    if (!controls_.windows.empty()) {
        link.startSeconds = controls_.windows.front().startTime;
        link.endSeconds = link.startSeconds + controls_.windows.front().duration;
    }
    std::vector<std::int64_t> channels;
    for (const auto& g : controls_.regionPreset.regions)
        channels.insert(channels.end(), g.channelIndexes.begin(), g.channelIndexes.end());
    link.channelIndexes = sortedDistinct(std::move(channels));
    // The recipe belongs to the computed result, but the range and channels come from the draft.
    // Once the draft has changed they may no longer fit together, so the link is disabled.
    link.isDisabled = cycle_.isAnalysisDirty;
    return link;
}

// ---- what the frame shows ----

std::string RegionalBandPowerComparisonPage::subtitle() const {
    // Counts the windows and groups of the draft, so the line changes with each edit and may
    // differ from the result shown. The namespace is spelled out because the plain name would find
    // this method.
    return channelgroup::subtitle(analysisTitle(context_.recording), controls_.windows.size(),
                                  controls_.regionPreset.regions.size());
}

}  // namespace nevo::analysispages
