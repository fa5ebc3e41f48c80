/*
 * Builds the explanatory marks for a recording's bad channels from its review. A first pass covers
 * the channels marked bad, borrowing measurements from a matching suggestion, and a second adds
 * the suggestions still pending. Both write to one map keyed by channel index, and the second pass
 * skips channels already there, so their order decides which mark a channel gets. A separate
 * function lists the labels of one kind of mark.
 */
#include "viewer/ViewerBadMarks.h"

#include "model/quality/ChannelReviews.h"
#include "preprocessing/BadChannelScanTexts.h"
#include "preprocessing/BadChannelSuggestions.h"

namespace nevo {
namespace {

// Adds nothing when there is no suggestion or it carries no measurements, so callers need not
// check first.
void appendMeasurementLines(std::vector<std::string>& lines, const SuggestedBadChannel* suggestion) {
    if (!suggestion || !suggestion->measurements) return;
    for (const BadChannelMeasurement& m : *suggestion->measurements) lines.push_back(summaryLine(m));
}

}  // namespace

std::map<std::int64_t, ViewerBadChannelMark> badChannelMarksByChannel(
    const std::optional<RecordingBadChannelReview>& review,
    const std::map<std::int64_t, std::string>& labels) {
    std::map<std::int64_t, ViewerBadChannelMark> marks;
    if (!review) return marks;

    const std::vector<SuggestedBadChannel> suggested = suggestedBadChannels(*review);
    // The pointers refer to elements of suggested, which must stay unchanged while this map is in
    // use.
    std::map<std::int64_t, const SuggestedBadChannel*> byChannel;
    for (const SuggestedBadChannel& s : suggested) byChannel.emplace(s.channelIndex, &s);  // the first wins
    auto suggestionOf = [&](std::int64_t index) -> const SuggestedBadChannel* {
        const auto it = byChannel.find(index);
        return it == byChannel.end() ? nullptr : it->second;
    };

    for (std::int64_t index : review->markedBad) {
        const auto label = labels.find(index);
        // Skips channels without a label and repeated entries in markedBad.
        if (label == labels.end() || marks.count(index)) continue;
        ViewerBadChannelMark mark;
        mark.kind = ViewerBadChannelMark::Kind::bad;
        mark.lines.push_back(label->second + " bad");
        const SuggestedBadChannel* s = suggestionOf(index);
        // The suggestion's measurements serve as the reason whatever its decision was. Without
        // any, the mark counts as made by hand: label "Fz" with the note "loose" gives "Fz bad",
        // then "Marked by hand, loose".
        if (s && s->measurements && !s->measurements->empty()) {
            appendMeasurementLines(mark.lines, s);
        } else {
            const auto note = review->notes.find(index);
            mark.lines.push_back(note == review->notes.end() ? std::string("Marked by hand")
                                                             : "Marked by hand, " + note->second);
        }
        // The consequence depends on the review as a whole, so every bad mark ends with the same
        // line.
        mark.lines.push_back(review->interpolates ? "Rebuilt from the good channels in the result"
                                                  : "Left out of averages and ICA");
        marks.emplace(index, std::move(mark));
    }

    for (const SuggestedBadChannel& s : suggested) {
        // Suggestions already decided get no mark here. The count test also drops a second pending
        // suggestion for the same channel.
        if (s.userDecision != SuggestedBadChannelDecision::pending || marks.count(s.channelIndex)) continue;
        const auto label = labels.find(s.channelIndex);
        if (label == labels.end()) continue;
        ViewerBadChannelMark mark;
        mark.kind = ViewerBadChannelMark::Kind::suggested;
        mark.lines.push_back(label->second + " suggested");
        appendMeasurementLines(mark.lines, &s);
        mark.lines.push_back("Not decided: Review in Preprocess Signal");
        marks.emplace(s.channelIndex, std::move(mark));
    }
    return marks;
}

std::vector<std::string> badChannelMarkList(const std::map<std::int64_t, ViewerBadChannelMark>& marks,
                                            ViewerBadChannelMark::Kind kind,
                                            const std::map<std::int64_t, std::string>& labels) {
    std::vector<std::string> list;
    for (const auto& [index, mark] : marks) {  // the map runs in ascending index order
        if (mark.kind != kind) continue;
        const auto label = labels.find(index);
        // The labels may differ from those the marks were built with, so an index can lack one
        // here.
        if (label != labels.end()) list.push_back(label->second);
    }
    return list;
}

}  // namespace nevo
