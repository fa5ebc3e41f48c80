/*
 * Builds the short texts that describe a saved preprocessing run, for the facts list and for the
 * chip. The facts are derived from the run's ICA removal, its bad-channel marks and its input
 * contract; the chip texts need only a count. Nothing is stored or changed.
 */
#include "viewer/CleanedRunTexts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "base/Numbers.h"
#include "export/PreprocessingChangeSummary.h"
#include "model/quality/ChannelReviews.h"

namespace nevo {

std::string removedComponentsText(const PreprocessingRun& run) {
    if (!run.icaRemoval) return "No ICA";
    return removedComponentsText(run.icaRemoval->decomposition, run.icaRemoval->removed);
}

std::string removedComponentsText(const ICADecomposition& decomposition, std::vector<std::int64_t> removed) {
    // Sorts the function's own copy, so the caller's order stays as it was.
    std::sort(removed.begin(), removed.end());
    const auto& scores = decomposition.scores;
    std::vector<std::string> items;
    for (const auto i : removed) {
        char name[32];
        // Pads to two digits and lets longer indexes grow: 3 gives IC03 and 112 gives IC112. The
        // buffer holds any 64-bit value.
        std::snprintf(name, sizeof name, "IC%02lld", static_cast<long long>(i));
        std::string item = name;
        // The sign is tested before the cast, as a negative index would turn into a huge unsigned
        // one. An index without a score keeps its bare name.
        if (i >= 0 && static_cast<std::size_t>(i) < scores.size()) {
            std::string label(title(scores[static_cast<std::size_t>(i)].label));
            // tolower is undefined for negative values other than EOF, hence the step through
            // unsigned char.
            for (auto& c : label) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            item += " " + label;
        }
        items.push_back(std::move(item));
    }
    return joinedAsPhrase(items);
}

std::string badChannelsText(const PreprocessingRun& run) {
    std::set<std::int64_t> rebuiltSet;
    // Without a contract or its interpolated indexes the set stays empty, and each confirmed
    // channel counts as left out.
    if (run.inputContract && run.inputContract->interpolatedChannelIndexes)
        rebuiltSet.insert(run.inputContract->interpolatedChannelIndexes->begin(),
                          run.inputContract->interpolatedChannelIndexes->end());
    std::vector<std::string> leftOut, rebuilt;
    bool any = false;
    for (const auto& mark : run.badChannels) {
        // Unconfirmed marks are not reported; a run with only such marks reads "None marked".
        if (!mark.confirmedByUser) continue;
        any = true;
        (rebuiltSet.count(mark.channelIndex) ? rebuilt : leftOut).push_back(mark.channelLabel);
    }
    if (!any) return "None marked";
    std::string out;
    if (!leftOut.empty()) out = joinedAsPhrase(leftOut) + " left out";
    // The comma is added only after a first part. With T4 at index 3, F8 at index 7 and 7
    // interpolated, the text is "T4 left out, F8 rebuilt".
    if (!rebuilt.empty()) out += (out.empty() ? "" : ", ") + joinedAsPhrase(rebuilt) + " rebuilt";
    return out;
}

CleanedRunFacts cleanedRunFacts(const PreprocessingRun& run) {
    return {"Saved Preprocessing Run | " + run.name, removedComponentsText(run), badChannelsText(run)};
}

std::string cleanedChipText(std::optional<std::int64_t> removedCount, bool isTight) {
    // Only an absent count gives this wording; a count of zero still reads as ICA cleaned.
    if (!removedCount) return "Preprocessed";
    const std::string n = numbers::integer(*removedCount);
    return isTight ? "ICA | " + n : "ICA cleaned | " + n + " removed";
}

std::string cleanedChipSpokenText(std::optional<std::int64_t> removedCount) {
    if (!removedCount) return "Preprocessed signal";
    return "ICA cleaned, " + numbers::integer(*removedCount) + " components removed";
}

}  // namespace nevo
