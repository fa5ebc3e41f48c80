// Feeds arbitrary bytes as a CSV file to the inspection and, when it accepts the file, converts
// every usable column at the suggested rate (or 256 Hz). A refusal must be an ImportError or an
// error of the EDF writer; anything else that escapes, a crash, a sanitizer report or a huge
// allocation is a finding. Files live in a private temporary folder of this process.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "base/Files.h"
#include "import/CSVConversion.h"
#include "import/CSVImport.h"

namespace {

using namespace nevo;
using namespace nevo::CSVImport;

const files::ScopedTempDirectory& folder() {
    static const files::ScopedTempDirectory dir("fuzz-csv");
    return dir;
}

void writeInput(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// Invariants of an accepted inspection.
void check(const Inspection& in) {
    if (in.headers.empty() || in.columns.size() != in.headers.size() || in.rowCount < 0 || in.bytes < 1)
        std::abort();
    for (std::size_t i = 0; i < in.columns.size(); ++i) {
        const ColumnSummary& c = in.columns[i];
        if (c.index != static_cast<int>(i) || in.headers[i].empty() || c.name != in.headers[i]) std::abort();
        if (c.numeric > 0 && !(c.minimum <= c.maximum)) std::abort();
        (void)c.problem();
    }
    if (in.suggestedSampleRate && !(*in.suggestedSampleRate > 0)) std::abort();
    if (in.muse) {
        const MuseTiming& t = *in.muse;
        (void)t.gapsText();
        (void)t.timestampsText();
        (void)t.clockText();
        (void)t.markersText();
        (void)t.missingRowsText();
        std::int64_t samples = 0;
        for (const Run& r : t.runs) samples += r.sampleCount;
        if (samples != t.sampleCount || in.rowCount != t.sampleCount) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path input = folder().path() / "input.csv";
    const std::filesystem::path output = folder().path() / "output.edf";
    writeInput(input, data, size);
    Inspection in;
    try {
        in = inspect(input);
    } catch (const CSVImport::ImportError&) {
        return 0;
    }
    check(in);

    std::vector<ChannelChoice> choices;
    if (const auto* muse = std::get_if<Muse>(&in.kind)) {
        for (int c : muse->layout.eegColumns)
            choices.push_back({c, museChannelLabel(in.headers[static_cast<std::size_t>(c)])});
    } else {
        for (const ColumnSummary& s : in.columns)
            if (!s.problem() && s.index != in.timeColumn) choices.push_back({s.index, s.name});
    }
    if (choices.empty() || choices.size() > 64) return 0;
    try {
        const Report r =
            convert(input, in, choices, Unit::microvolt, true, in.suggestedSampleRate.value_or(256), output);
        if (r.channelCount != static_cast<std::int64_t>(choices.size()) || r.recordCount < 1 ||
            r.storedSamples < 1)
            std::abort();
        (void)conversionNoteText(r, std::holds_alternative<Muse>(in.kind));
    } catch (const CSVImport::ImportError&) {
    } catch (const EDFPlusFileWriter::WriterError&) {
    }
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    return 0;
}
