#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "signal/EDFParser.h"

#include "base/Files.h"
#include "base/Text.h"
#include "model/edf/IdentifyingText.h"
#include "model/edf/TALGrammar.h"

namespace nevo {
namespace {

using Code = ImportError::Code;

[[noreturn]] void fail(Code code) {
    throw ImportError(code);
}

// The base file with this parser's errors: std::system_error with the failed call's errno.
class HeaderFile {
public:
    explicit HeaderFile(const std::filesystem::path& file) : file_(open(file)) {}

    // Reads up to `size` bytes at `offset`; fewer only at the end of the file.
    std::size_t readAt(std::int64_t offset, char* into, std::size_t size) const {
        return translated("cannot read", [&] { return file_.readAt(offset, std::span<char>(into, size)); });
    }
    std::optional<std::int64_t> size() const {
        try {
            return file_.size();
        } catch (const files::FileError&) {
            return std::nullopt;
        }
    }
    std::int64_t sizeOrThrow() const {
        return translated("cannot read the size of", [&] { return file_.size(); });
    }

private:
    static files::ReadOnlyFile open(const std::filesystem::path& file) {
        try {
            return files::ReadOnlyFile(file);
        } catch (const files::FileError& e) {
            throw systemError(e, "cannot open", file);
        }
    }
    static std::system_error systemError(const files::FileError& e, const char* what,
                                         const std::filesystem::path& file) {
        return std::system_error(e.errorNumber(), std::generic_category(),
                                 std::string(what) + " " + file.string());
    }
    template <class Read>
    auto translated(const char* what, Read&& read) const -> decltype(read()) {
        try {
            return read();
        } catch (const files::FileError& e) {
            throw systemError(e, what, file_.path());
        }
    }

    files::ReadOnlyFile file_;
};

// C-locale strtod over the whole text.
std::optional<double> parseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const unsigned char first = static_cast<unsigned char>(text[0]);
    if (first == ' ' || (first >= 0x09 && first <= 0x0D)) return std::nullopt;
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char* end = nullptr;
    const double value = strtod_l(text.c_str(), &end, cLocale);
    if (end == text.c_str() || end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

// An optional sign followed by one or more digits, inside the signed 64-bit range.
std::optional<std::int64_t> parseDecimalInteger(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    // Accumulate negatively so that the minimum value is reachable.
    std::int64_t value = 0;
    constexpr std::int64_t minValue = std::numeric_limits<std::int64_t>::min();
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        if (value < (minValue + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == minValue) return std::nullopt;
        value = -value;
    }
    return value;
}

// Field access on a header buffer.
class Fields {
public:
    explicit Fields(std::string_view buffer) : buffer_(buffer) {}

    std::string text(std::int64_t offset, std::int64_t width, bool utf8First = false) const {
        if (offset < 0 || width < 1 || offset > static_cast<std::int64_t>(buffer_.size()) ||
            width > static_cast<std::int64_t>(buffer_.size()) - offset)
            return {};
        std::string_view raw =
            buffer_.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(width));
        std::string decoded = utf8First ? text::utf8OrLatin1(raw) : text::latin1ToUtf8(raw);
        std::erase(decoded, '\0');
        // In canonical form: a unit or label spelled decomposed is the same text as one composed.
        return text::nfc(text::trimmedWhitespace(decoded));
    }
    std::int64_t integer(std::int64_t offset, std::int64_t width) const {
        const auto v = parseDecimalInteger(text(offset, width));
        if (!v) fail(Code::invalidHeader);
        return *v;
    }
    double number(std::int64_t offset, std::int64_t width) const {
        const auto v = parseNumber(text(offset, width));
        if (!v) fail(Code::invalidHeader);
        return *v;
    }

private:
    std::string_view buffer_;
};

bool checkedMul(std::int64_t a, std::int64_t b, std::int64_t& out) {
    return !__builtin_mul_overflow(a, b, &out);
}
bool checkedAdd(std::int64_t a, std::int64_t b, std::int64_t& out) {
    return !__builtin_add_overflow(a, b, &out);
}

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Spacing of doubles at x: 2^(exponent(x) - 52); absent for zero, subnormal or non-finite x.
std::optional<double> ulp(double x) {
    if (std::fpclassify(x) != FP_NORMAL) return std::nullopt;
    int exponent = 0;
    std::frexp(x, &exponent);  // x = m * 2^exponent with 0.5 <= |m| < 1
    return std::ldexp(1.0, exponent - 1 - 52);
}

double onsetTolerance(double expected, double floor) {
    const auto u = ulp(expected);
    return u ? std::max(8 * *u, floor) : floor;
}

// The longest onset text the time-keeping scan reads. A sign, the ten digits of an onset within
// kOnsetLimitSeconds and a fraction to well below a nanosecond take about 25 characters; a block
// whose first 0x14 lies further in does not start with an onset, so the scan never holds more
// than this of a record, however large its annotation signal is.
constexpr std::size_t kOnsetTextLimit = 64;

// Every record onset, and every record's end (onset plus the record duration), lies within
// +-1e9 s (about 31.7 years) of the file's start time. That is longer than any real recording,
// EDF+D files with gaps of days or months included, yet keeps the timeline's arithmetic sound: segment
// starts, gaps and ends computed from such onsets are finite, and doubles near 1e9 still resolve 0.12
// microseconds, far finer than the microsecond by which records may jitter, so neighbouring records stay
// apart and the grouping tolerances keep their meaning.
constexpr double kOnsetLimitSeconds = 1e9;

// The time-keeping onset of one record: the annotation block's text up to the first 0x14, read
// in one bounded piece; it must follow the TAL onset grammar (sign, decimal digits) and lie,
// with the record's end, inside the onset limit.
double readRecordOnset(const HeaderFile& file, std::int64_t blockOffset, std::int64_t blockBytes,
                       double recordDuration) {
    char text[kOnsetTextLimit + 1];
    const auto want =
        static_cast<std::size_t>(std::min<std::int64_t>(blockBytes, static_cast<std::int64_t>(sizeof text)));
    const std::size_t got = file.readAt(blockOffset, text, want);
    const void* stop = std::memchr(text, 0x14, got);
    if (!stop) fail(Code::invalidEDFTimekeeping);
    const auto value = tal::parseOnset(
        std::string_view(text, static_cast<std::size_t>(static_cast<const char*>(stop) - text)));
    if (!value || !(std::fabs(*value) <= kOnsetLimitSeconds) ||
        !(std::fabs(*value + recordDuration) <= kOnsetLimitSeconds))
        fail(Code::invalidEDFTimekeeping);
    return *value;
}

}  // namespace

RecordGrouping groupRecordOnsets(const std::vector<double>& onsets, double recordDuration) {
    RecordGrouping out;
    if (onsets.empty()) return out;
    std::int64_t first = 0;
    std::int64_t count = 1;
    double start = 0;
    double expected = onsets[0] + recordDuration;
    const auto close = [&] {
        out.segments.push_back(
            RecordedSegment{first, count, start, static_cast<double>(count) * recordDuration});
    };
    for (std::size_t j = 1; j < onsets.size(); ++j) {
        const auto jj = static_cast<std::int64_t>(j);
        const double tolerance = onsetTolerance(expected, 1e-6);
        const double delta = onsets[j] - expected;
        if (delta < -tolerance) {
            out.skippedRecords.push_back(jj);
        } else if (delta <= tolerance && jj == first + count) {
            ++count;
            expected = onsets[j] + recordDuration;
        } else {
            close();
            first = jj;
            count = 1;
            start = onsets[j] - onsets[0];
            expected = onsets[j] + recordDuration;
        }
    }
    close();
    return out;
}

EDFHeader EDFParser::parseHeader(const std::filesystem::path& path, const CancellationToken& cancel) {
    const HeaderFile file(path);

    std::string fixedPart(256, '\0');
    if (file.readAt(0, fixedPart.data(), fixedPart.size()) < 256) fail(Code::corruptHeader);
    const Fields fixed(fixedPart);

    EDFHeader h;
    const bool bdf =
        static_cast<unsigned char>(fixedPart[0]) == 0xFF && fixedPart.compare(1, 7, "BIOSEMI") == 0;
    if (bdf) {
        h.version = fixed.text(0, 8);  // Latin-1: "\u00FFBIOSEMI"
        h.bytesPerSample = 3;
    } else {
        h.version = fixed.text(0, 8);
        if (h.version != "0") fail(Code::unsupportedFile);
        h.bytesPerSample = 2;
    }

    h.patientIdentification = fixed.text(8, 80);
    h.recordingIdentification = fixed.text(88, 80);
    h.startDate = fixed.text(168, 8);
    h.startTime = fixed.text(176, 8);
    h.headerBytes = fixed.integer(184, 8);
    h.reserved = fixed.text(192, 44);
    h.numberOfDataRecords = fixed.integer(236, 8);
    h.durationOfDataRecord = fixed.number(244, 8);
    h.numberOfSignals = fixed.integer(252, 4);

    const std::string reservedUpper = upperAscii(h.reserved);
    const bool discontinuous = startsWith(reservedUpper, "EDF+D") || startsWith(reservedUpper, "BDF+D");
    const bool continuousPlus = startsWith(reservedUpper, "EDF+C") || startsWith(reservedUpper, "BDF+C");

    if (!(h.headerBytes >= 256 && h.numberOfSignals >= 1 && std::isfinite(h.durationOfDataRecord) &&
          h.durationOfDataRecord > 0))
        fail(Code::invalidHeader);
    // The signal count field has four digits, so this cannot overflow; the header buffer below
    // is sized by it (at most 2.5 MB), never by headerBytes.
    const std::int64_t ns = h.numberOfSignals;
    const std::int64_t neededHeader = 256 * (ns + 1);
    if (h.headerBytes < neededHeader) fail(Code::corruptHeader);

    // A file too short for the signal part is refused before any buffer is sized for it.
    if (const auto size = file.size(); size && *size < neededHeader) fail(Code::corruptHeader);
    std::string headerPart(static_cast<std::size_t>(neededHeader), '\0');
    if (file.readAt(0, headerPart.data(), headerPart.size()) < headerPart.size()) fail(Code::corruptHeader);
    const Fields fields(headerPart);

    std::int64_t runningBytes = 0;
    h.channels.reserve(static_cast<std::size_t>(ns));
    h.channelRecordOffsets.reserve(static_cast<std::size_t>(ns));
    for (std::int64_t i = 0; i < ns; ++i) {
        const std::string rawLabel = fields.text(256 + 16 * i, 16);
        EDFChannel c;
        c.index = i;
        c.physicalDimension = fields.text(256 + 96 * ns + 8 * i, 8, true);
        c.physicalMin = fields.number(256 + 104 * ns + 8 * i, 8);
        c.physicalMax = fields.number(256 + 112 * ns + 8 * i, 8);
        c.digitalMin = fields.integer(256 + 120 * ns + 8 * i, 8);
        c.digitalMax = fields.integer(256 + 128 * ns + 8 * i, 8);
        const std::string rawPrefiltering = fields.text(256 + 136 * ns + 80 * i, 80);
        c.samplesPerDataRecord = parseDecimalInteger(fields.text(256 + 216 * ns + 8 * i, 8)).value_or(0);

        c.label = safeChannelLabel(rawLabel, i);
        std::string prefiltering = safeDisplayText(rawPrefiltering, "");
        if (!prefiltering.empty()) c.prefiltering = std::move(prefiltering);
        c.sampleRate = static_cast<double>(c.samplesPerDataRecord) / h.durationOfDataRecord;
        if (!(std::isfinite(c.sampleRate) && c.samplesPerDataRecord >= 1 && std::isfinite(c.physicalMin) &&
              std::isfinite(c.physicalMax)))
            fail(Code::invalidHeader);

        h.channelRecordOffsets.push_back(runningBytes);
        std::int64_t blockBytes = 0;
        if (!checkedMul(c.samplesPerDataRecord, h.bytesPerSample, blockBytes) ||
            !checkedAdd(runningBytes, blockBytes, runningBytes))
            fail(Code::corruptHeader);

        c.isAnnotationChannel = isAnnotationLabel(rawLabel);
        if (bdf) {
            c.bytesPerSample = 3;
            if (!c.isAnnotationChannel && upperAscii(rawLabel) == "STATUS") c.isTriggerStatusChannel = true;
        }
        c.id = Uuid::random();
        h.channels.push_back(std::move(c));
    }
    h.bytesPerDataRecord = runningBytes;

    if (h.numberOfDataRecords < 0) {
        const std::int64_t size = file.size().value_or(0);
        if (h.bytesPerDataRecord < 1) fail(Code::invalidHeader);
        const std::int64_t dataBytes = std::max<std::int64_t>(size - h.headerBytes, 0);
        if (dataBytes % h.bytesPerDataRecord != 0) fail(Code::corruptHeader);
        h.numberOfDataRecords = dataBytes / h.bytesPerDataRecord;
    } else if (h.bytesPerDataRecord < 1) {
        fail(Code::invalidHeader);
    }
    // Every record lasts a finite time; so must all of them together, or the recording's length,
    // its end and every time near it are infinite.
    if (!std::isfinite(static_cast<double>(h.numberOfDataRecords) * h.durationOfDataRecord))
        fail(Code::invalidHeader);
    std::int64_t expectedSize = 0;
    if (!checkedMul(h.numberOfDataRecords, h.bytesPerDataRecord, expectedSize) ||
        !checkedAdd(expectedSize, h.headerBytes, expectedSize))
        fail(Code::corruptHeader);
    if (file.sizeOrThrow() < expectedSize) fail(Code::corruptHeader);

    // Time-keeping of EDF+ and BDF+ files.
    std::optional<std::size_t> annotation;
    for (std::size_t i = 0; i < h.channels.size(); ++i)
        if (h.channels[i].isAnnotationChannel) {
            annotation = i;
            break;
        }
    if (!annotation) {
        if (discontinuous) fail(Code::invalidEDFTimekeeping);
        return h;
    }
    if (!discontinuous && !continuousPlus) return h;

    // The record count is bounded by the file size checked above, so the onset list is too.
    std::vector<double> onsets;
    onsets.reserve(static_cast<std::size_t>(std::min<std::int64_t>(h.numberOfDataRecords, 1 << 16)));
    const std::int64_t annotationOffset = h.channelRecordOffsets[*annotation];
    const std::int64_t annotationBytes = h.channels[*annotation].samplesPerDataRecord * h.bytesPerSample;
    for (std::int64_t k = 0; k < h.numberOfDataRecords; ++k) {
        if (k % 512 == 0) cancel.throwIfCancelled();
        onsets.push_back(readRecordOnset(file, h.headerBytes + k * h.bytesPerDataRecord + annotationOffset,
                                         annotationBytes, h.durationOfDataRecord));
    }

    if (onsets.empty()) {
        h.firstRecordOnsetSeconds = 0;
        if (discontinuous) {
            h.discontinuousSegments.emplace();
            h.recordOnsetsSeconds.emplace();
        }
        return h;
    }
    if (!discontinuous) {
        for (std::size_t k = 0; k < onsets.size(); ++k) {
            const double expected = onsets[0] + h.durationOfDataRecord * static_cast<double>(k);
            if (!(std::fabs(onsets[k] - expected) <= onsetTolerance(expected, 1e-9)))
                fail(Code::invalidEDFTimekeeping);
        }
        h.firstRecordOnsetSeconds = onsets[0];
        return h;
    }
    h.firstRecordOnsetSeconds = onsets[0];
    RecordGrouping grouping = groupRecordOnsets(onsets, h.durationOfDataRecord);
    h.recordOnsetsSeconds = std::move(onsets);
    h.discontinuousSegments = std::move(grouping.segments);
    if (!grouping.skippedRecords.empty()) h.skippedRecords = std::move(grouping.skippedRecords);
    return h;
}

}  // namespace nevo
