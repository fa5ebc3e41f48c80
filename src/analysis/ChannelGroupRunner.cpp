/*
 * Condenses the spectra of several windows into band power per channel group. Window by window,
 * each group is resolved to its channel results, one value per channel and band is appended to a
 * flat list, and the values just appended are summarised. The window comparisons and channel
 * statistics are built from those lists, so they have to follow the loop, and externally supplied
 * paired designs add their rows last. The spectra are read through pointers into the caller's
 * windows, which stay untouched. Warnings gather in one list and are reduced to distinct texts at
 * the end.
 */
#include "analysis/ChannelGroupRunner.h"

#include <algorithm>
#include <set>
#include <utility>

#include "analysis/AnalysisDataSources.h"
#include "spectral/AnalysisSummaryTexts.h"
#include "analysis/AperiodicFit.h"
#include "analysis/ChannelGroupStatistics.h"
#include "analysis/PairedInference.h"

namespace nevo::ChannelGroupRunner {

namespace {

constexpr std::string_view kResearchIntegrity = "research-integrity-2";

std::vector<std::string> withoutDCCouplingText(const std::vector<std::string>& warnings) {
    std::vector<std::string> out;
    for (const std::string& w : warnings)
        if (!isInfraslowDCCouplingWarning(w)) out.push_back(w);
    return out;
}

// The pointers lead into the spectrum's channel results and hold only as long as that list is
// neither changed nor destroyed.
struct Members {
    std::vector<const PowerSpectrumChannelResult*> results;  // in spectrum order
    std::optional<std::string> warning;                      // set when the group has none here
};

// Explicit output ids take precedence over source indexes, even when the id list is present but
// empty. A missing id or an ambiguous index empties the member list, so that a mean over the
// remaining channels can't pass for the group's. Source indexes without a matching result are
// passed over without a warning; if none matches, the summary reports that it has no valid values.
Members groupMembers(const RegionDefinition& group, const std::vector<PowerSpectrumChannelResult>& results) {
    Members m;
    if (group.channelIDs) {
        const std::set<std::string> wanted(group.channelIDs->begin(), group.channelIDs->end());
        std::set<std::string> found;
        for (const auto& r : results)
            if (wanted.count(r.id())) {
                m.results.push_back(&r);
                found.insert(r.id());
            }
        std::vector<std::string> missing;
        for (const std::string& id : wanted)
            if (!found.count(id)) missing.push_back(id);  // a set: already ascending
        // If the group wants A and B and the spectrum has only A, the warning names B and A is
        // dropped as well.
        if (!missing.empty()) {
            std::string list;
            for (std::size_t i = 0; i < missing.size(); ++i) list += (i ? ", " : "") + missing[i];
            m.results.clear();
            m.warning = group.name + ": output identities are missing (" + list +
                        "). Review the group; no partial group mean was substituted.";
        }
        return m;
    }
    const std::set<std::int64_t> indexes(group.channelIndexes.begin(), group.channelIndexes.end());
    std::set<std::int64_t> seen;
    bool ambiguous = false;
    for (const auto& r : results)
        if (indexes.count(r.channelIndex)) {
            // A second result with the same source index, such as two derived outputs of channel
            // 3, means the index alone can't say which one is meant.
            if (!seen.insert(r.channelIndex).second) ambiguous = true;
            m.results.push_back(&r);
        }
    if (ambiguous) {
        m.results.clear();
        m.warning = group.name +
                    ": legacy source-index membership is ambiguous for multiple derived outputs. Select "
                    "explicit output IDs before computing this group.";
    }
    return m;
}

AnalysisResultValidity validity(bool valid, std::string_view reason) {
    AnalysisResultValidity v;
    v.status = valid ? std::string(kValidityStatusValid) : "unavailable";
    if (!valid) v.reason = std::string(reason);
    v.algorithmVersion = std::string(kResearchIntegrity);
    return v;
}

// Relies on the values of this window and group being the tail of the list, from
// firstValueOfWindowGroup on. With 4 values already there, two channels and three bands add
// positions 4 to 9, and the summary of one band reads two of them.
RegionalBandPowerSummary summarise(const RegionalAnalysisWindow& window, const RegionDefinition& group,
                                   PowerSpectrumFrequencyBand band, std::int64_t memberCount,
                                   const std::vector<RegionalBandPowerChannelValue>& values,
                                   std::size_t firstValueOfWindowGroup) {
    std::vector<double> absolute;
    std::vector<double> relative;
    for (std::size_t i = firstValueOfWindowGroup; i < values.size(); ++i) {
        const auto& v = values[i];
        // A value without a validity record counts as invalid. It stays in the channel list but
        // out of the means, and skipping it here also keeps its relative power out, so the
        // relative list is never longer than the absolute one.
        if (v.band != band || !v.validity || !v.validity->isValid()) continue;
        absolute.push_back(v.absolutePower);
        if (v.relativeValidity && v.relativeValidity->isValid()) relative.push_back(v.relativePower);
    }
    RegionalBandPowerSummary s;
    s.windowLabel = window.label;
    s.windowID = window.id;
    s.regionName = group.name;
    s.regionID = group.id;
    s.band = band;
    const DescriptiveSummary a = descriptiveSummary(absolute);
    s.meanAbsolutePower = a.mean;
    s.medianAbsolutePower = a.median;
    s.semAbsolutePower = a.standardError;
    const DescriptiveSummary r = descriptiveSummary(relative);
    s.meanRelativePower = r.mean;
    s.medianRelativePower = r.median;
    s.semRelativePower = r.standardError;
    // Members against members that counted: five channels with one invalid value give 5 and 4. A
    // member whose spectrum lacks the band is in the first number only.
    s.channelCount = memberCount;
    s.validChannelCount = static_cast<std::int64_t>(absolute.size());
    // The two validities are separate because relative power can be unavailable throughout while
    // absolute power is there; the absolute part then stays usable.
    s.validity = validity(!absolute.empty(), kRegionalNoValidChannelValuesReason);
    s.relativeValidity = validity(!relative.empty(), kRegionalRelativeUnavailableReason);
    if (absolute.empty()) s.warnings.emplace_back(kRegionalSummaryNoValuesWarning);
    s.intervalMethod = std::string(kRegionalIntervalMethod);
    return s;
}

// Window and group names come from the matched entries of this run, the figures from the inference
// on the external observations. None of the channel values computed here enters the row.
ExploratoryStatsResult designRow(const PairedObservationDesign& design,
                                 const RegionalAnalysisWindow& baseline,
                                 const RegionalAnalysisWindow& comparison, const RegionDefinition& group,
                                 const PairedInferenceResult& inference) {
    ExploratoryStatsResult row;
    row.regionName = group.name;
    row.regionID = group.id;
    row.band = design.band;
    row.windowALabel = baseline.label;
    row.windowAID = baseline.id;
    row.windowBLabel = comparison.label;
    row.windowBID = comparison.id;
    row.inferenceDesignID = design.id;
    row.pairedAssumption = "External summaries paired by unique subject ID; " + design.sourceDescription;
    row.correctionMethod =
        "None; unadjusted prespecified contrast. Review multiplicity for multiple contrasts.";
    row.sampleSize = inference.sampleSize;
    row.wilcoxonP = inference.wilcoxonP;
    row.permutationP = inference.permutationP;
    row.bootstrapCILow = inference.bootstrapCILow;
    row.bootstrapCIHigh = inference.bootstrapCIHigh;
    row.method = inference.method;
    row.unavailableReason = inference.reason;
    row.observationUnit = inference.observationUnit;
    row.alternative = inference.alternative;
    row.zeroPolicy = inference.zeroPolicy;
    row.tiePolicy = inference.tiePolicy;
    row.resamplingCount = inference.resamplingCount;
    row.randomSeed = inference.randomSeed;
    row.ciMethod = inference.ciMethod;
    row.algorithmVersion = inference.algorithmVersion;
    row.wilcoxonSignAssignments = inference.wilcoxonSignAssignments;
    row.permutationSignAssignments = inference.permutationSignAssignments;
    row.bootstrapReplicates = inference.bootstrapReplicates;
    return row;
}

}  // namespace

RegionalBandPowerAnalysis compute(
    const Recording& recording, const std::vector<RegionalWindowSpectrum>& windows,
    const std::vector<RegionDefinition>& groups, std::vector<PowerSpectrumFrequencyBand> selectedBands,
    const FilterSettings& filterSettings, PowerSpectrumOverlapOption overlap,
    const std::optional<RegionPreset>& preset, const AnalysisDataSourceSnapshot& dataSource,
    const std::optional<std::vector<PairedObservationDesign>>& designs, const CancellationToken& cancel) {
    std::vector<std::string> warnings;
    if (groups.empty()) warnings.emplace_back(kNoGroupsWarning);
    if (windows.empty()) warnings.emplace_back(kNoWindowsWarning);
    // Filled in before the infraslow test below, so an empty selection is tested as the full set
    // of bands. The filled list is also what the parameters record.
    if (selectedBands.empty())
        selectedBands.assign(kAllPowerSpectrumFrequencyBands.begin(), kAllPowerSpectrumFrequencyBands.end());
    if (std::find(selectedBands.begin(), selectedBands.end(), PowerSpectrumFrequencyBand::infraslow) !=
        selectedBands.end()) {
        std::vector<std::pair<std::string, double>> labelled;
        for (const auto& w : windows) labelled.emplace_back(w.label, w.duration);
        for (std::string& w : channelGroupInfraslowWarnings(labelled, filterSettings))
            warnings.push_back(std::move(w));
    }

    RegionalBandPowerAnalysis a;
    std::vector<RegionalAnalysisWindow> processed;
    std::vector<const PowerSpectrumAnalysisParameters*> spectrumParameters;
    for (const RegionalWindowSpectrum& input : windows) {
        // Cancellation is looked at between windows. The windows already done still go through the
        // comparisons and into the returned record, whose window list shows which they were.
        if (cancel.isCancelled()) break;
        const PowerSpectrumAnalysis& spectrum = input.analysis;
        spectrumParameters.push_back(&spectrum.parameters);

        RegionalAnalysisWindow window;
        window.id = input.id;
        window.label = input.label;
        window.startTime = input.startTime;
        window.duration = input.duration;
        window.validSampleCount = input.validSampleCount;
        window.sampleRateSummary = spectrum.parameters.sampleRateSummary;
        // The spectra's own DC-coupling texts are dropped; the infraslow warnings come from the
        // check above, which works with the window labels and durations.
        window.warnings = uniquedStrings(withoutDCCouplingText(spectrum.warnings));
        for (const std::string& w : window.warnings) warnings.push_back(window.label + ": " + w);

        for (const RegionDefinition& group : groups) {
            const Members members = groupMembers(group, spectrum.channelResults);
            if (members.warning) warnings.push_back(*members.warning);
            // An index rather than a pointer or iterator, because the appends below may reallocate
            // the list.
            const std::size_t first = a.channelValues.size();
            for (const PowerSpectrumChannelResult* r : members.results)
                for (PowerSpectrumFrequencyBand band : selectedBands) {
                    const auto entry =
                        std::find_if(r->bandPowers.begin(), r->bandPowers.end(),
                                     [&](const PowerSpectrumBandPower& b) { return b.band == band; });
                    if (entry == r->bandPowers.end()) continue;
                    RegionalBandPowerChannelValue v;
                    v.windowLabel = window.label;
                    v.windowID = window.id;
                    v.regionName = group.name;
                    v.regionID = group.id;
                    v.band = band;
                    v.channelIndex = r->channelIndex;
                    v.channelLabel = r->channelLabel;
                    v.absolutePower = entry->absolutePower;
                    v.relativePower = entry->relativePower;
                    v.validity = entry->validity;
                    v.relativeValidity = entry->relativeValidity;
                    v.peakFrequency = r->peakFrequency;
                    v.warnings = withoutDCCouplingText(r->warnings);
                    v.channelID = r->id();
                    v.signalMetadata = spectrumChannelMetadata(*r, r->algorithmVersion);
                    a.channelValues.push_back(std::move(v));
                }
            // Runs even when the group has no members, so each processed window and group has a
            // summary per selected band, marked unavailable where nothing could be averaged.
            for (PowerSpectrumFrequencyBand band : selectedBands)
                a.regionSummaries.push_back(summarise(window, group, band,
                                                      static_cast<std::int64_t>(members.results.size()),
                                                      a.channelValues, first));
        }
        processed.push_back(std::move(window));
    }

    a.windowComparisons = windowComparisons(a.regionSummaries, processed);
    // This assignment replaces the whole list, so the design rows must be appended after it.
    a.exploratoryStats = channelExploratoryStats(a.channelValues, processed, groups);
    for (const PairedObservationDesign& design : designs.value_or(std::vector<PairedObservationDesign>{})) {
        const auto baseline = std::find_if(processed.begin(), processed.end(),
                                           [&](const auto& w) { return w.id == design.baselineWindowID; });
        const auto comparison = std::find_if(processed.begin(), processed.end(), [&](const auto& w) {
            return w.id == design.comparisonWindowID;
        });
        const auto group = std::find_if(groups.begin(), groups.end(),
                                        [&](const auto& g) { return g.id == design.regionID; });
        const bool bandSelected =
            std::find(selectedBands.begin(), selectedBands.end(), design.band) != selectedBands.end();
        // The lookups go by id and see only processed windows, so a design on a window not reached
        // before cancellation ends here too. It costs one warning and no row, and the other
        // designs go on.
        if (baseline == processed.end() || comparison == processed.end() || group == groups.end() ||
            !bandSelected) {
            warnings.emplace_back(kStaleDesignWarning);
            continue;
        }
        a.exploratoryStats.push_back(
            designRow(design, *baseline, *comparison, *group, pairedInference(design, cancel)));
    }

    a.id = Uuid::random();
    a.recordingId = recording.id;
    a.anonymizedRecordingId = recording.anonymizedRecordingId;
    a.computedAt = Timestamp::now();
    RegionalBandPowerParameters& p = a.parameters;
    p.recordingLabel = recordingAnalysisLabel(recording);
    p.selectedBands = selectedBands;
    p.windows = processed;
    for (const auto& g : groups) p.regionNames.push_back(g.name);
    if (preset) {
        p.regionPresetId = preset->id;
        p.regionPresetName = preset->name;
        p.allowsChannelsInMultipleRegions = preset->allowsChannelsInMultipleRegions;
    }
    // Takes a pointer to a member so that one lambda serves several text fields. It passes on the
    // texts of all processed windows, with the first window's text as the fallback, or Unavailable
    // when no window was processed.
    const auto combined = [&](std::string PowerSpectrumAnalysisParameters::*field) {
        std::vector<std::string> texts;
        for (const auto* sp : spectrumParameters) texts.push_back(sp->*field);
        const std::string fallback =
            spectrumParameters.empty() ? "Unavailable" : spectrumParameters[0]->*field;
        return distinctNonEmptyTextSummary(texts, fallback);
    };
    // Reads the first processed window alone, so the montage, filter, overlap and taper texts
    // describe that window. The fallback appears only when none was processed.
    const auto first = [&](std::string PowerSpectrumAnalysisParameters::*field, std::string fallback) {
        return spectrumParameters.empty() ? fallback : spectrumParameters[0]->*field;
    };
    p.sampleRateSummary = combined(&PowerSpectrumAnalysisParameters::sampleRateSummary);
    p.fftLengthSummary = combined(&PowerSpectrumAnalysisParameters::fftLengthSummary);
    p.frequencyResolutionSummary = combined(&PowerSpectrumAnalysisParameters::frequencyResolutionSummary);
    p.montageReferenceState = first(&PowerSpectrumAnalysisParameters::montageReferenceState, "Unavailable");
    p.filterDownsampleState = first(&PowerSpectrumAnalysisParameters::filterDownsampleState, "Unavailable");
    p.overlapSummary = first(&PowerSpectrumAnalysisParameters::overlapSummary, std::string(toRaw(overlap)));
    p.windowTaperSummary = first(&PowerSpectrumAnalysisParameters::windowTaperSummary, "Hann");
    p.dataSource = dataSource;
    std::vector<SignalTrace> unitTraces;
    // Units are taken from all windows or from none: with traces for two of three windows, the
    // metadata would speak for a window it knows nothing about. The loop covers the input windows,
    // not only the processed ones.
    bool everyWindowHasUnits = true;
    for (const auto& w : windows) {
        if (!w.unitTraces) {
            everyWindowHasUnits = false;
            break;
        }
        unitTraces.insert(unitTraces.end(), w.unitTraces->begin(), w.unitTraces->end());
    }
    // Needed because windows before the one without traces have already been added.
    if (!everyWindowHasUnits) unitTraces.clear();
    p.psdUnitMetadata = PSDUnitMetadata::fromTraces(unitTraces);
    p.algorithm = std::string(kRegionalBandPowerAlgorithm);
    p.pairedObservationDesigns = designs;
    a.warnings = uniquedStrings(warnings);
    a.disclaimer = std::string(kRegionalBandPowerDisclaimer);
    return a;
}

}  // namespace nevo::ChannelGroupRunner
