// Annotation reading over a staged, de-identified copy: the EDF+/BDF+ annotation signal and the
// BDF trigger Status channel. Both readers read only the one channel they need from each data
// record, into one buffer kept for the whole file, and never throw: whatever goes wrong with the
// file gives an empty list, so an import never fails because of its annotations.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <unordered_set>

#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "import/AnonymizationService.h"
#include "model/edf/IdentifyingText.h"
#include "model/edf/TALGrammar.h"

namespace nevo {
namespace {

constexpr std::size_t kAnnotationCap = 4000;
constexpr std::int64_t kCancellationStride = 256;  // trigger records between cancellation checks
constexpr char kTextSeparator = 0x14;
constexpr char kDurationSeparator = 0x15;
constexpr std::string_view kRedacted = "[redacted]";

// The pieces of `text` between the separators; empty pieces dropped when `dropEmpty`.
std::vector<std::string_view> split(std::string_view text, char separator, bool dropEmpty) {
    std::vector<std::string_view> out;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        const std::string_view piece =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!dropEmpty || !piece.empty()) out.push_back(piece);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

// One annotation text as shown: UTF-8 (Latin-1 for the bytes that are not), canonical form,
// trimmed, runs of white space made one space, and "[redacted]" when it looks identifying.
std::string shownText(std::string_view bytes) {
    const std::string decoded = text::nfc(text::utf8WithLatin1Fallback(bytes));
    return text::nfc(safeDisplayText(decoded, kRedacted));
}

// The byte position of (record, offset within a record) in the file; none when the header's
// numbers overflow or give a negative position.
std::optional<std::int64_t> recordPosition(const EDFHeader& header, std::int64_t record,
                                           std::int64_t offsetInRecord) {
    std::int64_t position = 0;
    if (__builtin_mul_overflow(record, header.bytesPerDataRecord, &position) ||
        __builtin_add_overflow(position, header.headerBytes, &position) ||
        __builtin_add_overflow(position, offsetInRecord, &position) || position < 0)
        return std::nullopt;
    return position;
}

// The channel's offset within a data record and its size there, when the header holds them
// consistently (inside one record, at least one byte).
struct ChannelSpan {
    std::int64_t offset = 0;
    std::int64_t bytes = 0;
};
std::optional<ChannelSpan> channelSpan(const EDFHeader& header, const EDFChannel& channel,
                                       std::int64_t bytesPerSample) {
    if (channel.index < 0 || channel.index >= static_cast<std::int64_t>(header.channelRecordOffsets.size()))
        return std::nullopt;
    ChannelSpan span;
    span.offset = header.channelRecordOffsets[static_cast<std::size_t>(channel.index)];
    std::int64_t end = 0;
    if (channel.samplesPerDataRecord <= 0 || bytesPerSample <= 0 ||
        __builtin_mul_overflow(channel.samplesPerDataRecord, bytesPerSample, &span.bytes) ||
        span.offset < 0 || __builtin_add_overflow(span.offset, span.bytes, &end) ||
        end > header.bytesPerDataRecord)
        return std::nullopt;
    return span;
}

// A buffer for one record's channel bytes: never larger than the file, so a header that claims
// huge records does not make a huge allocation.
std::string channelBuffer(const files::ReadOnlyFile& file, std::int64_t channelBytes) {
    const std::int64_t size = std::max<std::int64_t>(0, file.size());
    return std::string(static_cast<std::size_t>(std::min(channelBytes, size)), '\0');
}

bool onsetBefore(const EDFAnnotation& a, const EDFAnnotation& b) {
    // NaN sorts last, so the order stays a strict weak ordering whatever the caller passes.
    const bool aNaN = std::isnan(a.onsetSeconds);
    const bool bNaN = std::isnan(b.onsetSeconds);
    if (aNaN || bNaN) return !aNaN && bNaN;
    return a.onsetSeconds < b.onsetSeconds;
}

}  // namespace

std::optional<EDFAnnotation> AnonymizationService::parseTAL(std::string_view tal) {
    try {
        const std::vector<std::string_view> parts = split(tal, kTextSeparator, true);
        if (parts.empty()) return std::nullopt;
        const std::vector<std::string_view> timing = split(parts.front(), kDurationSeparator, false);
        const std::optional<double> onset = tal::parseOnset(timing.front());
        if (!onset) return std::nullopt;
        const std::optional<double> duration =
            timing.size() > 1 ? tal::parseDuration(timing[1]) : std::nullopt;

        std::string joined;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const std::string shown = shownText(parts[i]);
            if (shown.empty()) continue;
            if (!joined.empty()) joined += ", ";
            joined += shown;
        }
        if (joined.empty()) return std::nullopt;

        EDFAnnotation annotation;
        annotation.id = Uuid::random();
        annotation.onsetSeconds = *onset;
        annotation.durationSeconds = duration;
        annotation.text = std::move(joined);
        annotation.source = AnnotationSource::edfPlus;
        return annotation;
    } catch (...) {
        return std::nullopt;
    }
}

std::vector<EDFAnnotation> AnonymizationService::parseAnnotationRecord(std::string_view bytes) {
    try {
        std::vector<EDFAnnotation> out;
        for (const std::string_view tal : split(bytes, '\0', true))
            if (auto annotation = parseTAL(tal)) out.push_back(std::move(*annotation));
        return out;
    } catch (...) {
        return {};
    }
}

std::vector<EDFAnnotation> AnonymizationService::sortedUniqueAnnotations(
    std::vector<EDFAnnotation> annotations) {
    std::stable_sort(annotations.begin(), annotations.end(), onsetBefore);
    std::unordered_set<std::string> seen;
    std::vector<EDFAnnotation> out;
    out.reserve(annotations.size());
    for (EDFAnnotation& a : annotations) {
        // + 0.0 makes -0 and 0, the same onset, one key.
        std::string key = numbers::shortest(a.onsetSeconds + 0.0);
        key.push_back('\0');
        key += a.text;
        if (seen.insert(std::move(key)).second) out.push_back(std::move(a));
    }
    return out;
}

std::vector<EDFAnnotation> AnonymizationService::readFileAnnotations(const std::filesystem::path& file,
                                                                     const EDFHeader& header,
                                                                     const CancellationToken& cancel) {
    try {
        const auto channel = std::find_if(header.channels.begin(), header.channels.end(),
                                          [](const EDFChannel& c) { return c.isAnnotationChannel; });
        if (channel == header.channels.end()) return {};
        const std::optional<ChannelSpan> span = channelSpan(header, *channel, header.bytesPerSample);
        if (!span) return {};
        const AnnotationSource source =
            header.bytesPerSample == 3 ? AnnotationSource::bdfPlus : AnnotationSource::edfPlus;

        const files::ReadOnlyFile input(file);
        std::string buffer = channelBuffer(input, span->bytes);
        std::vector<EDFAnnotation> collected;
        for (std::int64_t r = 0; r < header.numberOfDataRecords; ++r) {
            if (cancel.isCancelled()) return {};
            const std::optional<std::int64_t> position = recordPosition(header, r, span->offset);
            if (!position) return {};
            const std::size_t got = input.readAt(*position, std::span<char>(buffer));
            // Records lie one after another: once one starts past the end, so do all that follow.
            if (got == 0) break;
            std::vector<EDFAnnotation> found = parseAnnotationRecord(std::string_view(buffer.data(), got));
            bool full = false;
            for (EDFAnnotation& a : found) {
                a.source = source;
                a.originalEDFOnsetSeconds = a.onsetSeconds;
                a.onsetSeconds -= header.firstRecordOnsetSeconds;
                // Two finite onsets far apart can differ by more than a double holds.
                if (!std::isfinite(a.onsetSeconds)) continue;
                collected.push_back(std::move(a));
                if (collected.size() == kAnnotationCap) {
                    full = true;
                    break;
                }
            }
            if (full) break;
        }
        return sortedUniqueAnnotations(std::move(collected));
    } catch (...) {
        return {};
    }
}

std::vector<EDFAnnotation> AnonymizationService::readStatusTriggers(const std::filesystem::path& file,
                                                                    const EDFHeader& header,
                                                                    const CancellationToken& cancel) {
    try {
        const auto channel =
            std::find_if(header.channels.begin(), header.channels.end(), [](const EDFChannel& c) {
                return c.isTriggerStatusChannel.value_or(false) && !c.isAnnotationChannel;
            });
        if (channel == header.channels.end()) return {};
        const double rate = channel->sampleRate;
        if (channel->samplesPerDataRecord <= 0 || !(rate > 0) || !std::isfinite(rate)) return {};
        const std::int64_t bytesPerSample = channel->bytesPerSample.value_or(2);
        if (bytesPerSample < 2) return {};  // a code needs two bytes
        const std::optional<ChannelSpan> span = channelSpan(header, *channel, bytesPerSample);
        if (!span) return {};
        const std::int64_t samples = channel->samplesPerDataRecord;

        struct Run {
            std::int64_t firstRecord = 0;
            std::int64_t recordCount = 0;
            double startSample = 0;
        };
        std::vector<Run> runs;
        if (header.discontinuousSegments && !header.discontinuousSegments->empty()) {
            for (const RecordedSegment& s : *header.discontinuousSegments)
                runs.push_back({s.firstRecord, s.recordCount, std::round(rate * s.startSeconds)});
        } else if (header.numberOfDataRecords > 0) {
            runs.push_back({0, header.numberOfDataRecords, 0});
        } else {
            return {};
        }

        const files::ReadOnlyFile input(file);
        std::string buffer = channelBuffer(input, span->bytes);
        std::vector<EDFAnnotation> out;
        bool first = true;
        std::uint32_t previous = 0;
        for (const Run& run : runs) {
            for (std::int64_t k = 0; k < run.recordCount; ++k) {
                if (k % kCancellationStride == 0 && cancel.isCancelled()) return {};
                std::int64_t record = 0;
                if (__builtin_add_overflow(run.firstRecord, k, &record) || record < 0) return {};
                const std::optional<std::int64_t> position = recordPosition(header, record, span->offset);
                if (!position) return {};
                const std::size_t got = input.readAt(*position, std::span<char>(buffer));
                if (got == 0) return out;  // the file ends early: what was found so far
                if (static_cast<std::int64_t>(got) != span->bytes) break;  // a cut record ends the segment
                const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
                for (std::int64_t j = 0; j < samples; ++j) {
                    const unsigned char* sample = bytes + j * bytesPerSample;
                    const std::uint32_t code = sample[0] + 256u * sample[1];
                    const bool starts = !first && code != previous && code != 0;
                    first = false;
                    previous = code;
                    if (!starts) continue;
                    const double position = run.startSample +
                                            static_cast<double>(k) * static_cast<double>(samples) +
                                            static_cast<double>(j);
                    const double onset = position / rate;
                    if (!std::isfinite(onset)) continue;
                    EDFAnnotation a;
                    a.id = Uuid::random();
                    a.onsetSeconds = onset;
                    a.text = "Trigger " + numbers::integer(code);
                    a.source = AnnotationSource::statusTrigger;
                    out.push_back(std::move(a));
                    if (out.size() == kAnnotationCap) return out;
                }
            }
        }
        return out;
    } catch (...) {
        return {};
    }
}

}  // namespace nevo
