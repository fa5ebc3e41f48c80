/*
 * Answers, from the recording model alone, which source an analysis may use and which channels it
 * may take from it. Two predicates carry the channel rules: one tells whether a channel can be
 * read at all, the other whether a readable channel must stay out because of its unit or its
 * trigger role. The channel lists are built on them, with the montage list using just the first,
 * since it decides what to read and not what to analyse. A run turned into a snapshot supplies the
 * step and warning texts that the infraslow check later searches. No function keeps state between
 * calls.
 */
#include "analysis/AnalysisDataSources.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "base/Text.h"
#include "model/preprocessing/PreprocessingRunSource.h"
#include "model/recording/Recording.h"
#include "model/trace/VoltageUnits.h"

namespace nevo {

AnalysisDataSourceSnapshot processedDataSource(const PreprocessingRun& run) {
    // Both the step labels and the warnings take the audit note, so it is fetched once and the two
    // work from the same text.
    const std::optional<std::string> audit = run.legacyAuditNote();
    return AnalysisDataSourceSnapshot::processed(
        run.id, run.name,
        preprocessingSourceChips(run.filterSettings, run.driftSettings, run.asrResult.has_value(),
                                 run.icaResult.has_value(), run.icaRemoval.has_value()),
        preprocessingStepLabels(run.steps, audit),
        preprocessingSourceWarnings(run.warnings, audit, run.inputContract.has_value()),
        preprocessingProvenanceSummary(run.provenance));
}

bool preprocessingRunMatches(const PreprocessingRun& run, const Uuid& runID, const Uuid& recordingID) {
    return run.id == runID && run.recordingId == recordingID;
}

std::vector<AnalysisDataSourceSnapshot> analysisDataSourceChoices(const Recording& recording,
                                                                  const std::vector<PreprocessingRun>& runs) {
    // Holds pointers into `runs`, so sorting moves no run; they are valid for this call because
    // `runs` is not changed.
    std::vector<const PreprocessingRun*> own;
    for (const auto& run : runs)
        if (run.recordingId == recording.id) own.push_back(&run);
    // The operands are swapped to sort in descending time, and the stable sort is what keeps runs
    // of equal time in their stored order.
    std::stable_sort(own.begin(), own.end(), [](const PreprocessingRun* a, const PreprocessingRun* b) {
        return b->createdAt < a->createdAt;
    });
    std::vector<AnalysisDataSourceSnapshot> out{AnalysisDataSourceSnapshot::raw()};
    for (const PreprocessingRun* run : own) out.push_back(processedDataSource(*run));
    return out;
}

std::optional<std::set<std::int64_t>> preprocessingRunOutputChannels(
    std::string_view dataSourceID, const Uuid& recordingID, const std::vector<PreprocessingRun>& runs) {
    if (dataSourceID == "raw") return std::nullopt;
    const std::optional<Uuid> runID = Uuid::parse(dataSourceID);
    if (!runID) return std::nullopt;
    // The first matching run decides. A missing contract or an empty output list gives nullopt and
    // not an empty set, because an empty set would read as a source that offers no channel.
    for (const auto& run : runs) {
        if (!preprocessingRunMatches(run, *runID, recordingID)) continue;
        if (!run.inputContract || run.inputContract->outputChannelIndexes.empty()) return std::nullopt;
        return std::set<std::int64_t>(run.inputContract->outputChannelIndexes.begin(),
                                      run.inputContract->outputChannelIndexes.end());
    }
    return std::nullopt;
}

std::set<std::int64_t> restrictChannelSelection(const std::set<std::int64_t>& selection,
                                                const std::optional<std::set<std::int64_t>>& offered,
                                                const std::vector<std::int64_t>& eligible) {
    // With offered {2, 3} and eligible {1, 2, 3}, allowed is {2, 3}: the selection {1, 2} becomes
    // {2}, while {1} keeps nothing and becomes {2, 3}. A selection that was empty on entry is
    // filled the same way.
    if (!offered) return selection;
    const std::set<std::int64_t> eligibleSet(eligible.begin(), eligible.end());
    std::set<std::int64_t> allowed;
    for (std::int64_t index : *offered)
        if (eligibleSet.count(index) != 0) allowed.insert(index);
    if (allowed.empty()) return selection;
    std::set<std::int64_t> kept;
    for (std::int64_t index : selection)
        if (allowed.count(index) != 0) kept.insert(index);
    return kept.empty() ? allowed : kept;
}

bool isReadableAnalysisChannel(const EDFChannel& channel) {
    return !channel.isAnnotationChannel && channel.hasValidCalibration();
}

bool isUnitExcludedChannel(const EDFChannel& channel) {
    // An unreadable channel gives false here, so false alone does not mean the channel can be
    // analysed; code that needs that must also ask isReadableAnalysisChannel, as loadRaw does.
    if (!isReadableAnalysisChannel(channel)) return false;
    // A trigger flag that is not set counts as false, which leaves the decision to the unit.
    return channel.isTriggerStatusChannel.value_or(false) || !microvoltScale(channel.physicalDimension);
}

std::vector<std::int64_t> analyzableChannelIndexes(const std::vector<std::int64_t>& requested,
                                                   const Recording& recording) {
    std::unordered_set<std::int64_t> excluded;
    for (const auto& channel : recording.channels)
        if (isUnitExcludedChannel(channel)) excluded.insert(channel.index);
    // With nothing to leave out, the request is returned as it came.
    if (excluded.empty()) return requested;
    std::vector<std::int64_t> out;
    for (std::int64_t index : requested)
        if (excluded.count(index) == 0) out.push_back(index);
    return out;
}

std::vector<std::int64_t> selectedAnalyzableChannelIndexes(const Recording& recording) {
    std::vector<std::int64_t> list;
    for (const auto& channel : recording.selectedSignalChannels()) list.push_back(channel.index);
    // The fallback depends on the selection being empty, not on its being unusable: a selection
    // holding just a temperature channel skips this block and ends as an empty list. Channels
    // without a voltage unit that get in here are removed by the last line.
    if (list.empty()) {
        for (const auto& channel : recording.channels)
            if (isReadableAnalysisChannel(channel) && !channel.isTriggerStatusChannel.value_or(false))
                list.push_back(channel.index);
    }
    return analyzableChannelIndexes(list, recording);
}

std::vector<std::int64_t> montageReadChannelIndexes(const std::vector<std::int64_t>& requested,
                                                    const Recording& recording) {
    std::unordered_set<std::int64_t> readable;
    for (const auto& channel : recording.channels)
        if (isReadableAnalysisChannel(channel)) readable.insert(channel.index);
    // A recording that lists no channels has nothing to check an index against, so each index is
    // then accepted.
    const bool anyChannel = !recording.channels.empty();
    auto counts = [&](std::int64_t index) { return !anyChannel || readable.count(index) != 0; };

    std::set<std::int64_t> result;
    for (std::int64_t index : requested)
        if (counts(index)) result.insert(index);
    // Stops before the montage step, so a reference or an averaging set is not read when no
    // requested channel remains.
    if (result.empty()) return {};
    if (const auto& montage = recording.montagePreset) {
        if (montage->mode == MontageMode::referential && montage->referenceChannelIndex &&
            counts(*montage->referenceChannelIndex))
            result.insert(*montage->referenceChannelIndex);
        // The average is over every eligible channel of the selection, not only the requested
        // ones: one requested row under Average Reference needs all of them read.
        if (montage->mode == MontageMode::averageReference)
            for (std::int64_t index : recording.selectedSignalChannelIndexes())
                if (counts(index)) result.insert(index);
        if (montage->mode == MontageMode::bipolar) {
            for (const auto& pair : montage->bipolarPairs) {
                // A difference needs both ends, so a pair with one unreadable end adds neither.
                if (!counts(pair.firstChannelIndex) || !counts(pair.secondChannelIndex)) continue;
                // One requested end brings in the other: a request of {1} with the pair 1-2 reads
                // {1, 2}. The set grows during the loop, so a following pair 2-3 then adds 3 as
                // well.
                if (result.count(pair.firstChannelIndex) != 0 || result.count(pair.secondChannelIndex) != 0) {
                    result.insert(pair.firstChannelIndex);
                    result.insert(pair.secondChannelIndex);
                }
            }
        }
    }
    // The set has already sorted the indexes and dropped repeats.
    return {result.begin(), result.end()};
}

std::vector<std::string> infraslowSourceWarnings(const AnalysisDataSourceSnapshot& source) {
    if (source.kind != AnalysisDataSourceKind::processed) return {};
    std::string text;
    // Steps and warnings become one text, joined by spaces; the words searched for contain no
    // space, so none can be formed across the end of one entry and the start of the next.
    std::vector<std::string> all = source.preprocessingSteps;
    all.insert(all.end(), source.preprocessingWarnings.begin(), source.preprocessingWarnings.end());
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i > 0) text += ' ';
        text += all[i];
    }
    // Lower case makes the search ignore the case of the labels. The unsigned char parameter
    // matters because std::tolower is undefined for negative values, which bytes of non-ASCII text
    // can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The first hit returns, so the caution appears once however many steps call for it.
    for (std::string_view needle : {"high-pass", "detrend", "asr", "ica"})
        if (text.find(needle) != std::string::npos) return {std::string(kInfraslowSourceWarning)};
    return {};
}

std::string recordingAnalysisLabel(const Recording& recording) {
    // The trimmed text is a view into the recording's id, so the return builds a string of its
    // own.
    const std::string_view trimmed = text::trimmedWhitespace(recording.anonymizedRecordingId);
    return trimmed.empty() ? "Recording " + recording.id.text() : std::string(trimmed);
}

AnalysisChannelMetadata analysisChannelMetadata(const SignalTrace& trace, std::int64_t sampleCount,
                                                std::optional<std::string> algorithmVersion) {
    AnalysisChannelMetadata m;
    m.channelID = trace.id();
    m.channelIndex = trace.channelIndex;
    // A trace without an original unit reports its present unit for both fields.
    m.originalUnit = trace.originalUnit ? *trace.originalUnit : trace.unit;
    m.normalizedAmplitudeUnit = trace.unit;
    m.unitScaleToMicrovolts = trace.unitScaleToMicrovolts;
    m.sampleRate = trace.sampleRate;
    m.actualStartTime = trace.startTime;
    // The end is exclusive and follows from the count passed in, not from the trace's own size:
    // 512 samples at 256 Hz from 10 s end at 12 s. The rate must not be zero, or the time is not
    // finite.
    m.actualEndTime = trace.startTime + static_cast<double>(sampleCount) / trace.sampleRate;
    m.firstSampleIndex = trace.firstSampleIndex;
    m.sampleCount = sampleCount;
    m.algorithmVersion = std::move(algorithmVersion);
    return m;
}

AnalysisChannelMetadata analysisChannelMetadata(const PowerSpectrumChannelResult& spectrum,
                                                std::optional<std::string> algorithmVersion) {
    AnalysisChannelMetadata m;
    m.channelID = spectrum.id();
    m.channelIndex = spectrum.channelIndex;
    m.originalUnit = spectrum.originalUnit;
    m.normalizedAmplitudeUnit = spectrum.normalizedAmplitudeUnit;
    m.unitScaleToMicrovolts = spectrum.unitScaleToMicrovolts;
    m.sampleRate = spectrum.sampleRate;
    m.actualStartTime = spectrum.actualStartTime;
    m.actualEndTime = spectrum.actualEndTime;
    m.firstSampleIndex = spectrum.firstSampleIndex;
    m.sampleCount = spectrum.sampleCount;
    m.algorithmVersion = algorithmVersion ? std::move(algorithmVersion) : spectrum.algorithmVersion;
    return m;
}

}  // namespace nevo
