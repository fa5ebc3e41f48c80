/*
 * Freezes which channels, reference and units a preprocessing run works on, and later checks that
 * a recording still provides them. fixedReferenceInputContract sorts the inputs and derives the
 * reference, output and unit entries from them. requireReplayableRun reads those entries back in a
 * fixed order of checks, where later checks rely on what earlier ones established. Both sides turn
 * a channel index into its unit key with the same function, so the two must change together.
 */
#include "signal/InputContract.h"

#include <algorithm>
#include <set>

#include "base/Numbers.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"

namespace nevo {

namespace {

// A linear search, so the list may be unsorted. The excluded and interpolated lists are searched
// here in the order the caller gave them.
bool contains(const std::vector<std::int64_t>& list, std::int64_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Sorting has to come first because std::unique drops only neighbouring repeats: {3, 1, 2, 3}
// becomes {1, 2, 3, 3}, then {1, 2, 3}.
std::vector<std::int64_t> sortedUnique(std::vector<std::int64_t> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

}  // namespace

// With inputs {3, 1, 2, 3}, excluded {2, 7} and interpolated {2}, the inputs become {1, 2, 3}, the
// kept ones {1, 3} and the rebuilt one {2}. The outputs are then {1, 2, 3}, a common average uses
// {1, 3}, and 7 stays listed as excluded.
PreprocessingInputContract fixedReferenceInputContract(
    const std::vector<std::int64_t>& inputChannelIndexes,
    const std::vector<std::int64_t>& excludedChannelIndexes,
    const std::optional<PreprocessingReferenceSettings>& reference, const Recording& recording,
    const std::vector<std::int64_t>& interpolatedChannelIndexes) {
    PreprocessingInputContract contract;
    contract.schemaVersion = 1;
    contract.algorithmVersion = std::string(kFixedReferenceInputAlgorithm);
    contract.inputChannelIndexes = sortedUnique(inputChannelIndexes);

    std::vector<std::int64_t> kept;
    std::vector<std::int64_t> rebuilt;
    // An excluded input that is not interpolated lands in neither list and so leaves the outputs.
    // An interpolated index that was not excluded counts as kept, not as rebuilt.
    for (const auto index : contract.inputChannelIndexes) {
        if (!contains(excludedChannelIndexes, index))
            kept.push_back(index);
        else if (contains(interpolatedChannelIndexes, index))
            rebuilt.push_back(index);
    }

    if (reference) {
        switch (reference->method) {
            case PreprocessingReferenceMethod::keepCurrent:
                break;
            case PreprocessingReferenceMethod::commonAverage:
                // Rebuilt channels stay out of the average.
                contract.referenceChannelIndexes = kept;
                break;
            case PreprocessingReferenceMethod::selectedChannels:
            case PreprocessingReferenceMethod::linkedMastoids:
                // Taken as given, without sorting or a check against the inputs;
                // requireReplayableRun refuses a reference that is no input or is excluded.
                contract.referenceChannelIndexes = reference->referenceChannelIndexes;
                break;
        }
    }

    contract.outputChannelIndexes = kept;
    // The two lists are disjoint and free of repeats, since the loop above puts each input in at
    // most one of them. Appending and sorting therefore cannot produce a duplicate output.
    contract.outputChannelIndexes.insert(contract.outputChannelIndexes.end(), rebuilt.begin(), rebuilt.end());
    std::sort(contract.outputChannelIndexes.begin(), contract.outputChannelIndexes.end());

    contract.excludedChannelIndexes = excludedChannelIndexes;
    std::sort(contract.excludedChannelIndexes.begin(), contract.excludedChannelIndexes.end());

    for (const auto& channel : recording.channels)
        if (contains(contract.inputChannelIndexes, channel.index))
            contract.originalUnitsByIndex[numbers::integer(channel.index)] = channel.physicalDimension;

    // Set only when something was rebuilt. The move is possible here because the outputs have
    // already taken their copy of the list.
    if (!rebuilt.empty()) contract.interpolatedChannelIndexes = std::move(rebuilt);
    return contract;
}

PreprocessingRun requireReplayableRun(const PreprocessingRun& run, const Recording& recording) {
    // 1. Only a run frozen by the current rule, with nothing kept as history, is replayed.
    if (!run.inputContract || run.inputContract->schemaVersion != 1 || run.asrResult || run.icaResult ||
        run.sourceData.kind != AnalysisDataSourceKind::raw)
        throw ScientificSignalError::legacyRecipe();
    // Dereferencing is valid only after the check above, which throws when the contract is absent.
    const auto& contract = *run.inputContract;

    // 2. Every frozen input is still a signal channel of the recording.
    std::vector<const EDFChannel*> inputs;
    std::set<std::int64_t> found;
    for (const auto& channel : recording.channels) {
        if (channel.isAnnotationChannel || !contains(contract.inputChannelIndexes, channel.index)) continue;
        inputs.push_back(&channel);
        found.insert(channel.index);
    }
    // Compared as sets, so the order of the recording's channels does not matter. The separate
    // test for no inputs is needed because a contract with an empty input list would otherwise
    // match an empty set.
    const std::set<std::int64_t> frozen(contract.inputChannelIndexes.begin(),
                                        contract.inputChannelIndexes.end());
    if (inputs.empty() || found != frozen)
        throw ScientificSignalError::missingInput("one or more frozen inputs were deleted");

    // 3. The reference is made of inputs that were kept.
    for (const auto index : contract.referenceChannelIndexes)
        if (!contains(contract.inputChannelIndexes, index) ||
            contains(contract.excludedChannelIndexes, index))
            throw ScientificSignalError::missingInput("a required reference is absent or excluded");

    // 4. A change of reference needs a reference and one sample grid.
    if (run.referenceSettings && run.referenceSettings->method != PreprocessingReferenceMethod::keepCurrent) {
        // This happens, for example, when a common average was frozen with every input excluded.
        if (contract.referenceChannelIndexes.empty())
            throw ScientificSignalError::missingInput("reference set is empty");
        // Exactly one rate among the kept inputs; none at all fails too, and so does a rate that
        // equals nothing (NaN), which a set of doubles could not even hold.
        std::optional<double> rate;
        bool oneRate = true;
        for (const auto* channel : inputs) {
            if (contains(contract.excludedChannelIndexes, channel->index)) continue;
            if (!rate) rate = channel->sampleRate;
            // Rates are compared exactly with that of the first kept input: 256, 256, 512 fails at
            // the third.
            oneRate = oneRate && channel->sampleRate == *rate;
        }
        if (!rate || !oneRate)
            throw ScientificSignalError::invalidGrid("mixed sample rates in reference inputs");
    }

    // 5. Every input is still a voltage in the unit it was frozen with, to the character.
    for (const auto* channel : inputs) {
        // Covers excluded inputs too. This test comes before the comparison with the frozen unit,
        // so a unit that can no longer be converted is reported as unsupported, not as changed.
        if (!microvoltScale(channel->physicalDimension))
            throw ScientificSignalError::unsupportedUnit(channel->label, channel->physicalDimension);
        const auto key = numbers::integer(channel->index);
        const auto unit = contract.originalUnitsByIndex.find(key);
        if (unit == contract.originalUnitsByIndex.end() || unit->second != channel->physicalDimension)
            throw ScientificSignalError::missingInput("unit metadata changed for channel " + key);
    }
    return run;
}

}  // namespace nevo
