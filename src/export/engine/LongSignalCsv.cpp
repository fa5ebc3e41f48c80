/*
 * Writes signal traces as a long CSV table, one row per sample, inside a single atomic file
 * replacement. Each trace is first split into continuous segments with their own start time and
 * recording index, and the rows are then formatted and handed over in blocks, which bounds the
 * text held in memory. One entry point has all traces at hand and checks them before the file is
 * begun; the other asks a producer for each channel piece by piece and keeps the running row
 * position between pieces.
 */
#include "export/engine/LongSignalCsv.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "base/Files.h"
#include "base/Numbers.h"
#include "export/engine/ExportTextTables.h"

namespace nevo::ResearchExportEngine {

namespace {

// A half-open range of positions in the trace's samples; the start time and the recording index
// belong to the sample at `begin`.
struct Segment {
    std::size_t begin = 0;
    std::size_t end = 0;
    double startTime = 0;
    std::int64_t firstIndex = 0;
};

[[noreturn]] void refuse() {
    throw files::FileError("The signal window could not be written.");
}

// round(rate x start), halves away from zero; refused when it does not fit 64 bits.
std::int64_t indexOfTime(double rate, double startTime) {
    const double value = std::round(rate * startTime);
    // The limits are 2^63 and -2^63. The lower one still fits a 64-bit integer, so only values
    // below it are refused, while the upper one itself is already too large.
    if (!std::isfinite(value) || value >= 9.2233720368547758e18 || value < -9.2233720368547758e18) refuse();
    return static_cast<std::int64_t>(value);
}

std::vector<Segment> segmentsOf(const SignalTrace& trace) {
    const std::size_t count = trace.samples.size();
    std::vector<Segment> out;
    // A list with a single piece counts as no list: the trace's own start time and first index are
    // used.
    if (trace.pieces && trace.pieces->size() >= 2) {
        const std::vector<SignalTracePiece>& pieces = *trace.pieces;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const std::int64_t offset = pieces[k].sampleOffset;
            if (offset < 0 || static_cast<std::uint64_t>(offset) > count) refuse();
            // A piece ends where the next begins, and the last one runs to the end of the samples:
            // offsets 0 and 500 in 800 samples give [0,500) and [500,800).
            const std::int64_t next =
                k + 1 < pieces.size() ? pieces[k + 1].sampleOffset : static_cast<std::int64_t>(count);
            if (next < 0 || static_cast<std::uint64_t>(next) > count) refuse();
            Segment s;
            s.begin = static_cast<std::size_t>(offset);
            // Should the next offset lie before this one, the segment becomes empty, so `end`
            // never falls below `begin`.
            s.end = std::max(s.begin, static_cast<std::size_t>(next));
            s.startTime = pieces[k].startTime;
            s.firstIndex = pieces[k].firstSampleIndex ? *pieces[k].firstSampleIndex
                                                      : indexOfTime(trace.sampleRate, s.startTime);
            out.push_back(s);
        }
    } else {
        out.push_back({0, count, trace.startTime,
                       trace.firstSampleIndex ? *trace.firstSampleIndex
                                              : indexOfTime(trace.sampleRate, trace.startTime)});
    }
    return out;
}

std::string headText(const std::vector<std::string>& commentLines) {
    std::string head;
    for (const std::string& line : commentLines) head += line + "\n";
    head += "channel_id,channel,sample_index,recording_sample_index,time_seconds,value,unit\n";
    return head;
}

// The rows of one trace's segments; `sampleIndexBase` is the position of the trace's first sample
// in the channel's rows.
void writeRows(const SignalTrace& trace, const std::vector<Segment>& segments, std::int64_t sampleIndexBase,
               const std::function<void(std::string_view)>& write, const CancellationToken& cancel) {
    // The text cells are the same in every row of a trace, so they are escaped once here and not
    // per sample.
    const std::string prefix = csvCell(trace.id()) + "," + csvCell(trace.label) + ",";
    const std::string suffix = "," + csvCell(trace.unit) + "\n";
    std::string block;
    for (const Segment& s : segments) {
        for (std::size_t from = s.begin; from < s.end; from += longSignalCSVBlockRows) {
            // Cancellation is looked at once per block; the exception leaves through the atomic
            // write.
            cancel.throwIfCancelled();
            const std::size_t to = std::min(s.end, from + longSignalCSVBlockRows);
            block.clear();
            for (std::size_t i = from; i < to; ++i) {
                // The sample index runs on across gaps, while the recording index and the time
                // restart from each segment. With a segment at position 500, start 20 s, first
                // index 5120 and 256 Hz, position 756 has offset 256 and gives 756, 5376 and 21 s.
                // Dividing the offset anew for each row keeps rounding errors from adding up.
                const auto offset = static_cast<std::int64_t>(i - s.begin);
                block += prefix;
                block += numbers::integer(sampleIndexBase + static_cast<std::int64_t>(i));
                block.push_back(',');
                block += numbers::integer(s.firstIndex + offset);
                block.push_back(',');
                // Numbers need neither quotes nor the formula rule of text cells.
                appendGeneralNumber(block, s.startTime + static_cast<double>(offset) / trace.sampleRate, 17);
                block.push_back(',');
                appendGeneralNumber(block, trace.samples[i], 17);
                block += suffix;
            }
            write(block);
        }
    }
}

}  // namespace

void writeLongSignalCSV(const std::vector<SignalTrace>& traces, const std::filesystem::path& target,
                        const std::vector<std::string>& commentLines, const CancellationToken& cancel) {
    // Check every trace before anything is written.
    std::vector<std::vector<Segment>> segments;
    segments.reserve(traces.size());
    for (const SignalTrace& trace : traces) segments.push_back(segmentsOf(trace));

    files::writeAtomically(target, [&](const std::function<void(std::string_view)>& write) {
        write(headText(commentLines));
        // Each trace is a whole channel here, so its row position starts at 0; segments[t] belongs
        // to traces[t].
        for (std::size_t t = 0; t < traces.size(); ++t) writeRows(traces[t], segments[t], 0, write, cancel);
    });
}

void writeLongSignalCSVStreamed(
    std::size_t channelCount,
    const std::function<void(std::size_t channel, const LongSignalPieceSink& emit)>& produce,
    const std::filesystem::path& target, const std::vector<std::string>& commentLines,
    const CancellationToken& cancel) {
    files::writeAtomically(target, [&](const std::function<void(std::string_view)>& write) {
        write(headText(commentLines));
        for (std::size_t c = 0; c < channelCount; ++c) {
            std::int64_t written = 0;
            // Pieces have to arrive in the order their rows should have. The sink refers to local
            // variables, so the producer must not keep it after returning. A piece is checked only
            // when it arrives, possibly after earlier rows were handed over.
            produce(c, [&](const SignalTrace& piece) {
                cancel.throwIfCancelled();
                writeRows(piece, segmentsOf(piece), written, write, cancel);
                // Counted after the rows are written: pieces of 1000 and 500 samples start at
                // sample index 0 and 1000.
                written += static_cast<std::int64_t>(piece.samples.size());
            });
        }
    });
}

}  // namespace nevo::ResearchExportEngine
