// Feeds arbitrary bytes as a file to the EDF/BDF header reader and walks the timeline of what it
// returns. A refusal must be an ImportError; anything else that escapes, a crash, a sanitizer
// report or a huge allocation is a finding.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

#include "model/edf/EDFHeader.h"
#include "signal/EDFParser.h"
#include "model/common/ModelTexts.h"
#include "model/edf/RecordingTimeline.h"
#include "model/trace/ScientificSignalError.h"

namespace {

// The folder is made on the first call and its path kept for the life of the process, so each
// input overwrites the one before instead of leaving a new file. An unset or empty TMPDIR falls
// back to /tmp.
const std::string& inputPath() {
    static const std::string path = [] {
        const char* base = std::getenv("TMPDIR");
        std::string dir = std::string(base && *base ? base : "/tmp") + "/nevoscan-fuzz-XXXXXX";
        // mkdtemp fills in the six X characters in place, so dir has to be a writable string and
        // names the real folder only after this call.
        if (!::mkdtemp(dir.data())) std::abort();
        return dir + "/input.edf";
    }();
    return path;
}

void writeInput(const std::uint8_t* data, std::size_t size) {
    // Without O_TRUNC a short input would keep the tail of a longer one before it, and the bound
    // on the record bytes would be checked against the wrong size.
    const int fd = ::open(inputPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    std::size_t done = 0;
    while (done < size) {
        // write may take fewer bytes than it was offered, so the loop goes on from done. An empty
        // input skips the loop and leaves an empty file.
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeInput(data, size);
    nevo::EDFHeader h;
    try {
        h = nevo::EDFParser::parseHeader(inputPath());
    } catch (const nevo::ImportError&) {
        return 0;
    }
    // Invariants of an accepted header.
    if (h.numberOfSignals < 1 || static_cast<std::int64_t>(h.channels.size()) != h.numberOfSignals ||
        h.channelRecordOffsets.size() != h.channels.size() || h.bytesPerDataRecord < 1 ||
        !(h.durationOfDataRecord > 0) || h.numberOfDataRecords < 0 ||
        h.headerBytes + h.numberOfDataRecords * h.bytesPerDataRecord > static_cast<std::int64_t>(size))
        std::abort();
    for (const auto& c : h.channels) {
        // A channel without samples in a record or without a label counts as a finding; the calls
        // after this are made only to run them on hostile values.
        if (c.samplesPerDataRecord < 1 || c.label.empty()) std::abort();
        (void)c.sampleRateLabel();
        (void)c.hasValidCalibration();
        (void)nevo::hertzText(c.sampleRate);
    }
    if (h.discontinuousSegments) {
        const auto& segments = *h.discontinuousSegments;
        (void)nevo::gapSummary(nevo::recordingGaps(segments));
        const auto junctions = nevo::recordingJunctions(segments);
        (void)nevo::skippedRecordsNotice(
            h.skippedRecords ? static_cast<std::int64_t>(h.skippedRecords->size()) : 0, junctions);
        (void)nevo::describeGapCrossing(segments, 0, 1e6);
        try {
            // The range reaches far past what a small input can hold, so a ScientificSignalError
            // is an allowed answer; another exception type would escape and be reported.
            h.requireContinuousRange(0, 1e12);
        } catch (const nevo::ScientificSignalError&) {
        }
    }
    return 0;
}
