/*
 * Interprets a trace that may have been joined from several recorded pieces. A list of two or more
 * pieces gives each piece its own start time; with no list or a single entry, the trace's own
 * start time and first index apply. Splitting a trace relies on the spans computed here, while the
 * time lookup reads the piece list directly.
 */
#include "model/trace/SignalTrace.h"

#include <algorithm>

namespace nevo {

std::string SignalTrace::id() const {
    if (derivedChannelID) return *derivedChannelID;
    return "channel-" + std::to_string(channelIndex);
}

std::vector<SignalTracePieceSpan> SignalTrace::pieceSpans() const {
    const auto n = static_cast<std::int64_t>(samples.size());
    std::vector<SignalTracePieceSpan> spans;
    if (pieces && pieces->size() > 1) {
        spans.reserve(pieces->size());
        for (std::size_t p = 0; p < pieces->size(); ++p) {
            const SignalTracePiece& piece = (*pieces)[p];
            // Offsets outside the samples (a damaged joined trace) are kept inside them.
            const std::int64_t begin = std::clamp<std::int64_t>(piece.sampleOffset, 0, n);
            // A piece ends where the next begins, the last at the end of the samples: offsets 0
            // and 4 in 10 samples give [0, 4) and [4, 10).
            const std::int64_t next = p + 1 < pieces->size() ? (*pieces)[p + 1].sampleOffset : n;
            // With begin as the lower bound, a next offset that lies earlier gives an empty span
            // instead of a negative length.
            const std::int64_t end = std::clamp<std::int64_t>(next, begin, n);
            spans.push_back({static_cast<std::size_t>(begin), static_cast<std::size_t>(end), piece.startTime,
                             piece.firstSampleIndex});
        }
    } else {
        spans.push_back({0, static_cast<std::size_t>(n), startTime, firstSampleIndex});
    }
    return spans;
}

std::vector<SignalTrace> SignalTrace::continuousPieces() const {
    if (!pieces || pieces->size() <= 1) return {*this};
    std::vector<SignalTrace> out;
    for (const SignalTracePieceSpan& span : pieceSpans()) {
        if (span.end <= span.begin) continue;
        // Fields are copied one by one to avoid copying all samples for each piece; a new member
        // of SignalTrace must be added here too. pieces stays absent, which marks the result as
        // continuous.
        SignalTrace piece;
        piece.channelIndex = channelIndex;
        piece.label = label;
        piece.sampleRate = sampleRate;
        piece.startTime = span.startTime;
        piece.samples.assign(samples.begin() + static_cast<std::ptrdiff_t>(span.begin),
                             samples.begin() + static_cast<std::ptrdiff_t>(span.end));
        piece.unit = unit;
        piece.originalUnit = originalUnit;
        piece.unitScaleToMicrovolts = unitScaleToMicrovolts;
        piece.firstSampleIndex = span.firstSampleIndex;
        piece.requestedStartTime = requestedStartTime;
        piece.requestedEndTime = requestedEndTime;
        piece.edfTimeOriginSeconds = edfTimeOriginSeconds;
        piece.derivedChannelID = derivedChannelID;
        out.push_back(std::move(piece));
    }
    return out;
}

double SignalTrace::timeOfSample(std::int64_t i) const {
    if (pieces && pieces->size() > 1) {
        // Starting from the first piece covers positions before its offset. Otherwise the last
        // listed piece starting at or before i wins: at 100 Hz, with pieces at offset 0 (0 s) and
        // offset 200 (10 s), position 250 is 10 + 50 / 100 = 10.5 s.
        const SignalTracePiece* chosen = &pieces->front();
        for (const SignalTracePiece& piece : *pieces)
            if (piece.sampleOffset <= i) chosen = &piece;
        return chosen->startTime + static_cast<double>(i - chosen->sampleOffset) / sampleRate;
    }
    return startTime + static_cast<double>(i) / sampleRate;
}

}  // namespace nevo
