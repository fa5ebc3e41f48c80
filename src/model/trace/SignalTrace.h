#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json/JsonFwd.h"

namespace nevo {

// One continuous piece inside a trace that was joined from several recorded pieces.
struct SignalTracePiece {
    std::int64_t sampleOffset = 0;                 // index in the trace's samples where the piece begins
    double startTime = 0;                          // time of the piece's first sample, s
    std::optional<std::int64_t> firstSampleIndex;  // the piece's first sample in the channel numbering

    bool operator==(const SignalTracePiece&) const = default;
};

// A trace's piece as a half-open range of sample positions with its start time.
struct SignalTracePieceSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    double startTime = 0;
    std::optional<std::int64_t> firstSampleIndex;

    bool operator==(const SignalTracePieceSpan&) const = default;
};

// Samples of one channel (or one derived channel) over a window. Times are on the recording's
// timeline: 0 s is the onset of the file's first data record.
struct SignalTrace {
    int channelIndex = 0;                     // index of the EDF signal
    std::string label;                        // channel label
    double sampleRate = 0;                    // Hz
    double startTime = 0;                     // time of the first sample, s
    std::vector<double> samples;              // values in `unit`
    std::string unit;                         // the file's physical dimension as read, "uV" after conversion
    std::optional<std::string> originalUnit;  // the file's physical dimension
    std::optional<double> unitScaleToMicrovolts;          // factor applied by the conversion to microvolts
    std::optional<std::int64_t> firstSampleIndex;         // first sample in the channel's sample numbering
    std::optional<double> requestedStartTime;             // requested window start, before clipping
    std::optional<double> requestedEndTime;               // requested start plus duration, before clipping
    std::optional<double> edfTimeOriginSeconds;           // the header's first record onset
    std::optional<std::string> derivedChannelID;          // identity of a derived row
    std::optional<std::vector<SignalTracePiece>> pieces;  // present on traces joined from pieces

    bool operator==(const SignalTrace&) const = default;

    // The trace identity key: derivedChannelID when present, else "channel-" + channelIndex.
    std::string id() const;

    // With more than one piece, one span per piece in order (never ending before it begins);
    // otherwise one span over all samples with the trace's own start time and first index.
    std::vector<SignalTracePieceSpan> pieceSpans() const;

    // One trace per non-empty piece (pieces absent on each); a trace without several pieces
    // gives itself.
    std::vector<SignalTrace> continuousPieces() const;

    // Time on the timeline of sample position i.
    double timeOfSample(std::int64_t i) const;

    // Joins the windows loaded for consecutive recorded pieces of one range (in time order) into
    // one trace per identity key, in the order the keys first appear; traces without samples are
    // skipped. Several traces of one key become one trace with their samples concatenated and one
    // piece each; the requested start and end become `start` and `end`. Nothing is clipped.
    static std::vector<SignalTrace> joinedPieces(const std::vector<std::vector<SignalTrace>>& windows,
                                                 double start, double end);
};

void toJson(json::Json& out, const SignalTracePiece& value);
void fromJson(const json::Json& in, SignalTracePiece& value);
void toJson(json::Json& out, const SignalTrace& value);
void fromJson(const json::Json& in, SignalTrace& value);

}  // namespace nevo
