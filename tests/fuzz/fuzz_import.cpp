// Feeds arbitrary bytes as a picked file through the import's file steps: the header reader,
// every sample of every signal, then a copy de-identified with each annotation policy and read
// again. A refusal of the original must be an ImportError. A file the header reader accepts must
// survive de-identification: the copy keeps its size, its layout, its record onsets, every data
// byte outside the annotation signals and so every sample, and a second de-identification finds
// nothing left to change. Anything else that escapes, a crash, a sanitizer report or a huge
// allocation is a finding.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Files.h"
#include "export/EDFDeidentifier.h"
#include "model/edf/EDFHeader.h"
#include "model/trace/ScientificSignalError.h"
#include "signal/EDFParser.h"
#include "signal/SignalDataReader.h"

namespace {

using nevo::EDFDeidentifier;
using nevo::EDFHeader;

const std::filesystem::path& folder() {
    static const nevo::files::ScopedTempDirectory dir("fuzz-import");
    return dir.path();
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

std::string readFile(const std::filesystem::path& path) {
    const auto bytes = nevo::files::readWholeFile(path);
    if (!bytes) std::abort();
    return *bytes;
}

void require(bool condition) {
    if (!condition) std::abort();
}

// What reading every sample gave: the samples (compared bit for bit, NaN included) and start
// time of each trace per window, or the refusal of a window.
struct Reading {
    std::vector<std::string> windows;
    bool operator==(const Reading&) const = default;
};

Reading readEverySample(const std::filesystem::path& path, const EDFHeader& h) {
    std::vector<std::int64_t> channels;
    for (const auto& c : h.channels)
        if (!c.isAnnotationChannel && c.hasValidCalibration()) channels.push_back(c.index);
    std::vector<std::pair<double, double>> windows;
    if (h.discontinuousSegments) {
        for (const auto& s : *h.discontinuousSegments)
            windows.emplace_back(s.startSeconds, s.durationSeconds);
    } else {
        windows.emplace_back(0, static_cast<double>(h.numberOfDataRecords) * h.durationOfDataRecord);
    }
    const nevo::SignalDataReader reader(path, h);
    Reading out;
    for (const auto& [start, duration] : windows) {
        std::string window;
        try {
            for (const auto& t : reader.read(channels, start, duration)) {
                window += std::to_string(t.channelIndex) + "@";
                window.append(reinterpret_cast<const char*>(&t.startTime), sizeof t.startTime);
                window.append(reinterpret_cast<const char*>(t.samples.data()),
                              t.samples.size() * sizeof(double));
            }
        } catch (const nevo::ScientificSignalError& e) {
            window = std::string("refused: ") + e.what();
        } catch (const nevo::ImportError& e) {
            window = std::string("failed: ") + e.what();
        }
        out.windows.push_back(std::move(window));
    }
    return out;
}

// The header values a de-identified copy must keep (labels and the identifying texts change).
void requireSameLayoutAndTiming(const EDFHeader& a, const EDFHeader& b) {
    require(a.version == b.version && a.headerBytes == b.headerBytes && a.reserved == b.reserved &&
            a.numberOfDataRecords == b.numberOfDataRecords &&
            a.durationOfDataRecord == b.durationOfDataRecord && a.numberOfSignals == b.numberOfSignals &&
            a.bytesPerSample == b.bytesPerSample && a.channelRecordOffsets == b.channelRecordOffsets &&
            a.bytesPerDataRecord == b.bytesPerDataRecord &&
            a.firstRecordOnsetSeconds == b.firstRecordOnsetSeconds &&
            a.recordOnsetsSeconds == b.recordOnsetsSeconds &&
            a.discontinuousSegments == b.discontinuousSegments && a.skippedRecords == b.skippedRecords &&
            a.channels.size() == b.channels.size());
    for (std::size_t i = 0; i < a.channels.size(); ++i) {
        const auto& x = a.channels[i];
        const auto& y = b.channels[i];
        require(x.index == y.index && x.isAnnotationChannel == y.isAnnotationChannel &&
                x.isTriggerStatusChannel == y.isTriggerStatusChannel &&
                x.samplesPerDataRecord == y.samplesPerDataRecord &&
                x.physicalDimension == y.physicalDimension && x.physicalMin == y.physicalMin &&
                x.physicalMax == y.physicalMax && x.digitalMin == y.digitalMin &&
                x.digitalMax == y.digitalMax && x.bytesPerSample == y.bytesPerSample);
    }
}

// Every data byte outside the annotation signals, and every byte after the records, is the same.
void requireSameData(const std::string& before, const std::string& after, const EDFHeader& h) {
    require(before.size() == after.size());
    const auto dataStart =
        static_cast<std::size_t>(h.headerBytes + h.numberOfDataRecords * h.bytesPerDataRecord);
    require(before.compare(dataStart, std::string::npos, after, dataStart, std::string::npos) == 0);
    for (std::int64_t r = 0; r < h.numberOfDataRecords; ++r) {
        for (std::size_t i = 0; i < h.channels.size(); ++i) {
            const auto& c = h.channels[i];
            if (c.isAnnotationChannel) continue;
            const auto at = static_cast<std::size_t>(h.headerBytes + r * h.bytesPerDataRecord +
                                                     h.channelRecordOffsets[i]);
            const auto bytes = static_cast<std::size_t>(c.samplesPerDataRecord * h.bytesPerSample);
            require(before.compare(at, bytes, after, at, bytes) == 0);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto picked = folder() / "picked.edf";
    writeFile(picked, input);
    EDFHeader h;
    try {
        h = nevo::EDFParser::parseHeader(picked);
    } catch (const nevo::ImportError&) {
        return 0;
    }
    const Reading samples = readEverySample(picked, h);

    for (const auto policy : {EDFDeidentifier::AnnotationTextPolicy::redactFlagged,
                              EDFDeidentifier::AnnotationTextPolicy::removeAll}) {
        const auto copy = folder() / "copy.edf";
        writeFile(copy, input);
        const EDFDeidentifier deidentifier{policy};
        deidentifier.deidentify(copy, h);
        const std::string once = readFile(copy);
        requireSameData(input, once, h);

        const EDFHeader again = nevo::EDFParser::parseHeader(copy);  // an ImportError here is a finding
        requireSameLayoutAndTiming(h, again);
        require(readEverySample(copy, again) == samples);

        // Nothing identifying is left for a second run, and it changes no byte.
        require(deidentifier.deidentify(copy, again) == EDFDeidentifier::Result{});
        require(readFile(copy) == once);
    }
    return 0;
}
