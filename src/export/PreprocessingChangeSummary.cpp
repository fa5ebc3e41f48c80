/*
 * Describes a preprocessing run by collecting one short phrase per step that has an effect and
 * joining them with semicolons. The order is fixed: ICA removal, channels left out, channels
 * rebuilt, drift and notch filtering, then reference. Steps that are absent or set to do nothing
 * add no phrase, and an empty list gives the fixed no-change sentence.
 */
#include "export/PreprocessingChangeSummary.h"

#include <algorithm>
#include <set>

#include "export/EDFWriteFormat.h"
#include "model/quality/ChannelReviews.h"

namespace nevo {

namespace {

// Changes only A to Z, independent of locale, so the bytes of UTF-8 characters pass through
// untouched.
std::string lowercasedAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string icaItem(const PreprocessingICARemoval& removal) {
    std::vector<std::int64_t> removed = removal.removed;
    std::sort(removed.begin(), removed.end());
    const auto& scores = removal.decomposition.scores;
    // A vector rather than a map, so groups keep the order of their lowest component index.
    // Removing 5, 3 and 0, with 0 and 3 labelled eye and 5 muscle, lists eye first.
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;  // label word, names
    for (std::int64_t i : removed) {
        // A component without a score falls under "other" instead of reading past the end.
        const std::string word = i >= 0 && static_cast<std::size_t>(i) < scores.size()
                                     ? lowercasedAscii(title(scores[static_cast<std::size_t>(i)].label))
                                     : "other";
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == word; });
        if (group == groups.end()) {
            groups.emplace_back(word, std::vector<std::string>{});
            // Adding to the vector may move its storage, so the iterator is taken again.
            group = groups.end() - 1;
        }
        group->second.push_back(icaComponentName(i));
    }
    std::vector<std::string> texts;
    for (const auto& [word, names] : groups) texts.push_back(joinedAsPhrase(names) + " " + word);
    std::string joined;
    // From three groups on, semicolons separate them, since the names inside a group already use
    // commas and "and".
    if (texts.size() <= 2) {
        joined = joinedAsPhrase(texts);
    } else {
        for (std::size_t i = 0; i < texts.size(); ++i) joined += (i ? "; " : "") + texts[i];
    }
    return "ICA, " + joined + " removed";
}

}  // namespace

std::string joinedAsPhrase(const std::vector<std::string>& items) {
    if (items.empty()) return {};
    if (items.size() == 1) return items[0];
    std::string out;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) out += (i ? ", " : "") + items[i];
    return out + " and " + items.back();
}

std::string preprocessingChangeSummary(const PreprocessingRun& run) {
    std::vector<std::string> items;
    if (run.icaRemoval) items.push_back(icaItem(*run.icaRemoval));

    // Stays empty when the run has no input contract or no interpolated list; every confirmed bad
    // channel then counts as left out.
    std::set<std::int64_t> rebuiltSet;
    if (run.inputContract && run.inputContract->interpolatedChannelIndexes)
        rebuiltSet.insert(run.inputContract->interpolatedChannelIndexes->begin(),
                          run.inputContract->interpolatedChannelIndexes->end());
    std::vector<std::string> leftOut;
    std::vector<std::string> rebuilt;
    for (const BadChannelMark& mark : run.badChannels) {
        // Marks the user has not confirmed are not mentioned at all.
        if (!mark.confirmedByUser) continue;
        (rebuiltSet.count(mark.channelIndex) ? rebuilt : leftOut).push_back(mark.channelLabel);
    }
    if (!leftOut.empty()) items.push_back(joinedAsPhrase(leftOut) + " left out");
    if (!rebuilt.empty()) items.push_back(joinedAsPhrase(rebuilt) + " rebuilt");

    if (run.driftSettings) {
        const DriftDetrendSettings& d = *run.driftSettings;
        // A cutoff of zero means no high-pass phrase, the same as no cutoff.
        if (d.highPassCutoffHz && *d.highPassCutoffHz > 0)
            items.push_back("high-pass " + compactDecimal(*d.highPassCutoffHz) + " Hz");
        if (d.method != DetrendMethod::none) items.push_back(lowercasedAscii(toRaw(d.method)) + " detrend");
        if (d.notchHz) items.push_back("notch " + compactDecimal(*d.notchHz) + " Hz");
    }
    if (run.referenceSettings && run.referenceSettings->method != PreprocessingReferenceMethod::keepCurrent)
        items.push_back(lowercasedAscii(toRaw(run.referenceSettings->method)));

    if (items.empty()) return "No change to the signal";
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "; " : "") + items[i];
    return out;
}

}  // namespace nevo
