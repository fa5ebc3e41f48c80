/*
 * Writes signal samples as long-format CSV, either read from the stored recording or taken from
 * the traces of a displayed window. For stored data it first works out which recorded stretches
 * the range covers, cuts them into pieces per channel, and then reads and emits piece by piece, so
 * a long recording need not be loaded at once. The displayed window already has its traces and
 * reads no recording. Both kinds put a block of comment lines ahead of the data, built by the same
 * helper.
 */
#include "export/engine/SignalCsvExports.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "export/engine/ExportCsvHeaders.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/LongSignalCsv.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/ViewStateTexts.h"
#include "model/edf/RecordingTimeline.h"
#include "signal/SignalDataReader.h"

namespace nevo::ResearchExportEngine {

namespace fs = std::filesystem;

namespace {

// About a million samples of one channel per read.
constexpr double kSamplesPerRead = 1 << 20;

// The order is fixed for both exports: preamble, processing state, unit policy, context rows, then
// the requested start and duration. Context is empty for the stored-signal export.
std::vector<std::string> sharedComments(std::vector<std::string> lines, const std::string& processingState,
                                        const std::vector<std::pair<std::string, std::string>>& context,
                                        double start, double duration) {
    lines.push_back(commentLine("processing_state", processingState));
    lines.emplace_back(amplitudeUnitPolicyLine);
    for (const auto& [key, value] : context) lines.push_back(commentLine(key, value));
    lines.push_back("# start_seconds," + secondsText(start));
    lines.push_back("# duration_seconds," + secondsText(duration));
    return lines;
}

// A duration d with start + d == end in floating point (the reader's own sum), when one lies
// within a few steps of end - start.
std::optional<double> exactDuration(double start, double end) {
    // Subtraction rounds, so start + (end - start) can miss end by a last digit, and a seam that
    // is slightly off could repeat or drop a sample. Each pass moves d by one representable value
    // toward the target; the limit of 64 ends the search when no value fits.
    double d = end - start;
    for (int i = 0; i < 64; ++i) {
        const double sum = start + d;
        if (sum == end) return d;
        d = std::nextafter(d, sum < end ? std::numeric_limits<double>::infinity()
                                        : -std::numeric_limits<double>::infinity());
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::pair<double, double>> readPieces(double start, double end, double rate,
                                                  double samplesPerPiece) {
    std::vector<std::pair<double, double>> out;
    // Written as a negation so that a NaN bound also gives no pieces.
    if (!(start < end)) return out;
    // At 256 Hz, 1048576 samples make a step of 4096 s, so 0 to 10000 s is cut into pieces
    // starting at 0, 4096 and 8192, the last 1808 s long. Without a usable rate the step is the
    // whole range.
    const double step = rate > 0 && std::isfinite(rate) ? samplesPerPiece / rate : end - start;
    double from = start;
    for (std::int64_t k = 1; from < end; ++k) {
        // Seams are computed from the start, not from the previous seam, so rounding does not
        // build up. The test below also ends the cutting when the step is too small to move past
        // from, which would otherwise loop forever.
        double to = start + static_cast<double>(k) * step;
        if (!(to < end) || !(to > from)) to = end;
        const std::optional<double> d = exactDuration(from, to);
        if (!d) {
            // No exact seam here: read the rest in one piece.
            out.emplace_back(from, end - from);
            break;
        }
        out.emplace_back(from, *d);
        from = to;
    }
    return out;
}

std::vector<std::string> selectedChannelsCSVComments(const Recording& recording, double start,
                                                     double duration) {
    return sharedComments(csvPreamble(recording, "Signal CSV"), "Original selected channels", {}, start,
                          duration);
}

// The preamble keeps the type "Signal CSV" here too; the processing state and the context rows
// describe the view that was exported.
std::vector<std::string> displayedWindowCSVComments(const Recording& recording,
                                                    const ExportWindowContext& context) {
    return sharedComments(csvPreamble(recording, "Signal CSV"), viewStateNote(recording, context),
                          displayedWindowStateRows(recording, context), context.startTime, context.duration);
}

// Keeps the first occurrence of a repeated index, so a channel is not written twice. Positions in
// this list are the channel numbers used by the read plan and the writer callback.
std::vector<std::int64_t> selectedChannelsForCSV(const Recording& recording) {
    std::vector<std::int64_t> out;
    for (const std::int64_t c : recording.selectedSignalChannelIndexes())
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
}

ResearchExportArtifact exportSelectedChannelsCSV(const Recording& recording, const fs::path& storedFile,
                                                 const EDFHeader& header, double start, double duration,
                                                 const CancellationToken& cancel) {
    const fs::path url = exportFileURL(recording, "selected-channels", "csv");
    writeSelectedChannelsCSV(recording, storedFile, header, start, duration, url, kSamplesPerRead, cancel);
    return ResearchExportArtifact::make("Signal CSV", url);
}

void writeSelectedChannelsCSV(const Recording& recording, const fs::path& storedFile, const EDFHeader& header,
                              double start, double duration, const fs::path& url, double samplesPerRead,
                              const CancellationToken& cancel) {
    const std::vector<std::int64_t> channels = selectedChannelsForCSV(recording);
    const SignalDataReader reader(storedFile, header);

    // The recorded stretches of the range, each read in pieces.
    std::vector<std::pair<double, double>> stretches;
    const bool segmented = header.discontinuousSegments && !header.discontinuousSegments->empty();
    if (!segmented) {
        // Clamped to the recording's end as the reader clamps it, so no empty reads follow.
        const double recordingEnd =
            header.numberOfDataRecords >= 1
                ? static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord
                : 0;
        // With 100 records of 1 s, a request for 10 s from 95 s becomes 95 to 100. A start past
        // the end gives a reversed stretch, for which readPieces returns nothing.
        stretches.emplace_back(start, std::min(start + duration, recordingEnd));
    } else {
        const auto& segments = *header.discontinuousSegments;
        double end = 0;
        // Takes the last segment as the latest one, so the segments must be in time order.
        if (header.numberOfDataRecords >= 1)
            end = segments.back().startSeconds + segments.back().durationSeconds;
        const double from = std::max(start, 0.0);
        const double to = std::min(start + duration, end);
        // A range inside one segment is passed on with the caller's own start and length.
        // Otherwise it is split by segment, so that no piece spans a gap between recorded
        // stretches.
        if (containingSegment(segments, from, to)) {
            stretches.emplace_back(start, start + duration);
        } else {
            for (const TimeSpan& range : segmentRanges(segments, from, to)) stretches.push_back(range);
        }
    }

    // Read failures surface inside the atomic write, which then leaves no file behind.
    std::vector<std::vector<std::pair<double, double>>> plan(channels.size());
    // Planned per channel because rates can differ: at 512 Hz a piece covers half the time it does
    // at 256 Hz. An index missing from the header keeps rate 0, and each stretch is then one read.
    for (std::size_t c = 0; c < channels.size(); ++c) {
        double rate = 0;
        for (const EDFChannel& ch : header.channels)
            if (ch.index == channels[c]) rate = ch.sampleRate;
        for (const auto& [from, to] : stretches)
            for (const auto& piece : readPieces(from, to, rate, samplesPerRead)) plan[c].push_back(piece);
    }

    writeLongSignalCSVStreamed(
        channels.size(),
        [&](std::size_t c, const LongSignalPieceSink& emit) {
            // Each piece is emitted before the next is read, in time order within the channel. The
            // cancellation token goes to the reader as well as the writer, so a long read can also
            // be stopped.
            for (std::size_t k = 0; k < plan[c].size(); ++k) {
                for (const SignalTrace& t :
                     reader.read({channels[c]}, plan[c][k].first, plan[c][k].second, cancel))
                    emit(t);
            }
        },
        url, selectedChannelsCSVComments(recording, start, duration), cancel);
}

// Needs neither the stored file nor its header: the samples written are the traces held in the
// context, and the comments describe that same context.
ResearchExportArtifact exportDisplayedWindowCSV(const Recording& recording,
                                                const ExportWindowContext& context,
                                                const CancellationToken& cancel) {
    const std::vector<std::string> comments = displayedWindowCSVComments(recording, context);
    const fs::path url = exportFileURL(recording, "displayed-window", "csv");
    writeLongSignalCSV(context.traces, url, comments, cancel);
    return ResearchExportArtifact::make("Displayed Window CSV", url);
}

}  // namespace nevo::ResearchExportEngine
