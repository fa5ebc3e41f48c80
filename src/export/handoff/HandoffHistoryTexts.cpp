/*
 * Turns preprocessing history and channel review into the texts an export carries. A saved run
 * takes precedence throughout: when one is given, the legacy lines and the recording's own review
 * are not consulted. Without a run, legacy lines pass through the retired-word test, and a fixed
 * note stands in for what was removed. Channel statuses are limited to traces that are not
 * derived.
 */
#include "export/handoff/HandoffHistoryTexts.h"

#include <algorithm>
#include <array>
#include <set>

#include "model/edf/IdentifyingText.h"
#include "model/preprocessing/PreprocessingRunSource.h"
#include "preprocessing/BadChannelScanTexts.h"
#include "preprocessing/BadChannelSuggestions.h"

namespace nevo::ResearchExportEngine {

// This is a plain substring search, so a word such as "typical" also matches through its "ica".
// Adding a short entry to the list therefore widens what is dropped from old records.
bool isRetiredHistoryText(std::string_view text) {
    static constexpr std::array<std::string_view, 6> kWords = {
        "asr", "ica", "suggested bad", "drift score", "drift detection", "automatic bad"};
    std::string lower(text);
    // Only A to Z are folded, independent of the locale, so the bytes of multi-byte characters
    // stay as they are.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return std::any_of(kWords.begin(), kWords.end(),
                       [&](std::string_view w) { return lower.find(w) != std::string::npos; });
}

// The set only answers whether a line was seen before; the output vector keeps the order, so b, a,
// b becomes b, a.
std::vector<std::string> uniqueLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const std::string& line : lines)
        if (seen.insert(line).second) out.push_back(line);
    return out;
}

std::vector<std::string> preprocessingSteps(const PreprocessingRun* run,
                                            const std::vector<std::string>& legacy) {
    if (run) return preprocessingStepLabels(run->steps, run->legacyAuditNote());
    // Nothing recorded must stay distinct from everything retired: an empty list gives no lines,
    // while a list holding only retired texts gives the note.
    if (legacy.empty()) return {};
    std::vector<std::string> kept;
    for (const std::string& text : legacy)
        if (!isRetiredHistoryText(text)) kept.push_back(text);
    if (kept.empty()) return {std::string(kRetiredHistoryNote)};
    return kept;
}

// Unlike the steps, a single dropped line is enough to add the note here. For example, "ICA
// applied", "Flat signal", "Flat signal" gives "Flat signal" followed by the note.
std::vector<std::string> preprocessingWarnings(const PreprocessingRun* run,
                                               const std::vector<std::string>& legacy) {
    if (run)
        return preprocessingSourceWarnings(run->warnings, run->legacyAuditNote(),
                                           run->inputContract.has_value());
    std::vector<std::string> kept;
    bool dropped = false;
    for (const std::string& text : legacy) {
        if (isRetiredHistoryText(text))
            dropped = true;
        else
            kept.push_back(text);
    }
    if (dropped) kept.emplace_back(kRetiredHistoryNote);
    return uniqueLines(kept);
}

namespace {

// Joins the measurements as "title: value (limit x)" with semicolons between them, and gives an
// empty text when the suggestion has no measurements.
std::string reasonText(const SuggestedBadChannel& suggestion) {
    std::string text;
    if (!suggestion.measurements) return text;
    for (const BadChannelMeasurement& m : *suggestion.measurements) {
        if (!text.empty()) text += "; ";
        text += std::string(criterionTitle(m.criterion)) + ": " + valueText(m) + " (limit " +
                limitText(m.criterion, m.limit) + ")";
    }
    return text;
}

}  // namespace

std::map<std::int64_t, ChannelStatus> handoffChannelStatuses(const Recording& recording,
                                                             const std::vector<SignalTrace>& traces,
                                                             const PreprocessingRun* run) {
    // A run or review can name channels that are not among the exported traces, so each index is
    // tested against this set before it gets a status.
    std::set<std::int64_t> eligible;
    for (const SignalTrace& t : traces)
        if (!t.derivedChannelID) eligible.insert(t.channelIndex);
    std::map<std::int64_t, ChannelStatus> statuses;
    // A rebuilt channel is reported as good, with a description saying that its data were
    // interpolated. The function returns here even if the run rebuilt nothing, so marks in the
    // recording's review never mix with a processed signal.
    if (run) {
        if (run->inputContract && run->inputContract->interpolatedChannelIndexes)
            for (const std::int64_t index : *run->inputContract->interpolatedChannelIndexes)
                if (eligible.contains(index))
                    statuses[index] = ChannelStatus{"good", std::string(kRebuiltChannelDescription)};
        return statuses;
    }
    if (!recording.badChannelReview) return statuses;
    const RecordingBadChannelReview& review = *recording.badChannelReview;
    const std::vector<SuggestedBadChannel> suggestions = suggestedBadChannels(review);
    std::map<std::int64_t, std::string> reasons;
    for (const SuggestedBadChannel& s : suggestions) reasons[s.channelIndex] = reasonText(s);
    for (const std::int64_t index : review.markedBad) {
        if (!eligible.contains(index)) continue;
        // The measured reason goes before the user's note, and either may be absent. With neither,
        // the description is just the opening phrase without a colon.
        std::vector<std::string> parts;
        if (const auto r = reasons.find(index); r != reasons.end() && !r->second.empty())
            parts.push_back(r->second);
        // The note is the user's own text: screened as every exported user text is.
        if (const auto n = review.notes.find(index); n != review.notes.end()) {
            // Screening happens before the emptiness test, so a note that comes back empty adds no
            // dangling separator.
            std::string note = safeDisplayText(n->second, "[redacted]");
            if (!note.empty()) parts.push_back(std::move(note));
        }
        std::string description = "Marked bad in EEG Nevoscan";
        if (!parts.empty()) {
            description += ": " + parts.front();
            for (std::size_t i = 1; i < parts.size(); ++i) description += "; " + parts[i];
        }
        statuses[index] = ChannelStatus{"bad", description};
    }
    // A suggestion without a decision keeps the status "good", so it is not treated as a bad
    // channel; only the description mentions it. The lookup in reasons finds an entry each time,
    // because the map was filled from this same list.
    for (const SuggestedBadChannel& s : suggestions)
        if (s.userDecision == SuggestedBadChannelDecision::pending && eligible.contains(s.channelIndex))
            statuses[s.channelIndex] =
                ChannelStatus{"good", "Suggested bad, not decided: " + reasons[s.channelIndex]};
    return statuses;
}

}  // namespace nevo::ResearchExportEngine
