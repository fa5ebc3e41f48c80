/*
 * Copies an EDF or BDF recording record by record, leaving out its annotation channels and adding
 * one new annotation signal that holds the given entries. write first has layout choose the size
 * of that signal and the exact bytes it gets in each record, then builds the header with
 * copyHeader, and finally streams the kept channels' bytes unchanged, followed by the planned
 * bytes. The capacity from layout sets both the sample count in the header and the bytes added to
 * each record, so the two must come from the same plan. Entries that cannot fit are reported
 * before the source is opened.
 */
#include "export/EDFAnnotatedCopyWriter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "export/EDFWriteFormat.h"
#include "export/RecordingSourceFile.h"

namespace nevo {
namespace {

// In an EDF+ annotation list (TAL), 0x14 closes the onset part and each text, and 0x15 comes
// before a duration.
constexpr char kTALSeparator = 0x14;
constexpr char kDurationMark = 0x15;

// EDF+ wants an explicit sign on every onset, so zero and positive values get a plus. The caller
// passes the text of the absolute value.
std::string signedMagnitude(double t, const std::string& magnitudeText) {
    return (t < 0 ? "-" : "+") + magnitudeText;
}

// Two separators in a row enclose an empty text, which is how EDF+ marks the list that gives a
// record's own start time.
std::string timekeepingEnd(std::string tal) {
    tal.push_back(kTALSeparator);
    tal.push_back(kTALSeparator);
    tal.push_back('\0');
    return tal;
}

// Finds the record an entry belongs to by time, as an index from 0 to n - 1. Continuous recordings
// divide the onset, counted from the first record's start, by the record duration: onset 5 with
// 2-second records gives record 2. Discontinuous ones search the record onsets, which must be
// ascending: with records at 0, 1 and 10, time 5 falls in the gap and goes to record 1.
std::int64_t homeRecord(const std::vector<double>& onsets, double onset, bool discontinuous,
                        double timeOffset, double duration) {
    const auto n = static_cast<std::int64_t>(onsets.size());
    if (!discontinuous) {
        const double h = std::floor(onset / duration);
        if (!(h > 0)) return 0;  // also NaN
        // The limit is compared as a double before the cast, so a huge or infinite onset never
        // reaches the integer conversion.
        return h >= static_cast<double>(n - 1) ? n - 1 : static_cast<std::int64_t>(h);
    }
    const double o = onset + timeOffset;
    if (n < 2 || !(onsets[0] <= o)) return 0;
    // The small tolerance lets an onset that rounding left just below a record's start still count
    // as in that record.
    const auto it = std::upper_bound(onsets.begin(), onsets.end(), o + 1e-9);
    return std::max<std::int64_t>(0, (it - onsets.begin()) - 1);
}

}  // namespace

EDFAnnotatedCopyWriter::WriterError::WriterError(Code code, std::int64_t recordIndex)
    : UserFacingError(sentence(code, recordIndex)), code_(code), recordIndex_(recordIndex) {}

// The index counts from zero and the sentence from one, so index 0 reads as data record 1. The
// other two codes ignore it.
std::string EDFAnnotatedCopyWriter::WriterError::sentence(Code code, std::int64_t recordIndex) {
    switch (code) {
        case Code::unreadableRecord:
            return "Data record " + numbers::integer(recordIndex + 1) +
                   " could not be read, so no copy was written.";
        case Code::noSignals:
            return "The recording has no signals to copy.";
        case Code::annotationsTooLarge:
            return "The annotations are too large to fit in an EDF+ annotation signal.";
    }
    return {};
}

std::string EDFAnnotatedCopyWriter::timekeepingTAL(double onset) {
    return timekeepingEnd(signedMagnitude(onset, compactDecimal(std::fabs(onset))));
}

// Writes up to 12 decimals and strips the trailing zeros, so 1.5 becomes "+1.5" and 5 becomes
// "+5". layout uses this form for discontinuous recordings, where a record's start cannot be
// worked out from its number.
std::string EDFAnnotatedCopyWriter::preciseTimekeepingTAL(double onset) {
    std::string text = numbers::fixed(std::fabs(onset), 12);
    // Zeros are stripped only after a decimal point; otherwise 10 would shrink to 1.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    if (text.empty()) text = "0";
    return timekeepingEnd(signedMagnitude(onset, text));
}

// Turns control and format characters into spaces, so a 0x14, 0x15 or NUL inside the text cannot
// end the annotation early. Line breaks become spaces too, and a text with nothing left gets a
// placeholder word.
std::string EDFAnnotatedCopyWriter::annotationText(std::string_view text) {
    const icu::UnicodeString u = text::unicode(text);
    icu::UnicodeString cleaned;
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
        const UChar32 c = u.char32At(i);
        const auto type = u_charType(c);
        cleaned.append(type == U_CONTROL_CHAR || type == U_FORMAT_CHAR ? UChar32(0x20) : c);
    }
    const icu::UnicodeString trimmed = text::trimmedWhitespace(cleaned);
    if (trimmed.isEmpty()) return "Annotation";
    return text::utf8(trimmed);
}

// Onset 10 with offset 2 and duration 3 gives "+12", 0x15, "3", 0x14, the text, 0x14 and NUL. A
// missing, zero, negative or NaN duration leaves out the 0x15 part.
std::string EDFAnnotatedCopyWriter::annotationTAL(const Entry& entry, double timeOffset) {
    const double o = entry.onsetSeconds + timeOffset;
    std::string tal = signedMagnitude(o, compactDecimal(std::fabs(o)));
    if (entry.durationSeconds && *entry.durationSeconds > 0) {
        tal.push_back(kDurationMark);
        tal += compactDecimal(*entry.durationSeconds);
    }
    tal.push_back(kTALSeparator);
    tal += annotationText(entry.text);
    tal.push_back(kTALSeparator);
    tal.push_back('\0');
    return tal;
}

// Finds one capacity that serves all records, then fills each record with its timekeeping list,
// the annotations placed there and NUL padding. An annotation goes into its home record or, when
// that is full, the next later one with room; its own onset text keeps the time right wherever it
// is stored.
EDFAnnotatedCopyWriter::Layout EDFAnnotatedCopyWriter::layout(const std::vector<Entry>& entries,
                                                              const std::vector<double>& recordOnsets,
                                                              int bytesPerSample, bool discontinuous,
                                                              double timeOffset, double recordDuration) {
    const auto n = static_cast<std::int64_t>(recordOnsets.size());
    if (n == 0 || !(recordDuration > 0) || bytesPerSample <= 0)
        throw WriterError(WriterError::Code::noSignals);
    const std::int64_t b = bytesPerSample;

    std::vector<std::string> timekeeping(static_cast<std::size_t>(n));
    std::size_t longestTimekeeping = 0;
    std::size_t total = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = recordOnsets[static_cast<std::size_t>(i)];
        auto& tal = timekeeping[static_cast<std::size_t>(i)];
        tal = discontinuous ? preciseTimekeepingTAL(t) : timekeepingTAL(t);
        longestTimekeeping = std::max(longestTimekeeping, tal.size());
        total += tal.size();
    }

    // Entries by onset, equal onsets in input order (a NaN onset sorts last).
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b2) {
        const double x = entries[a].onsetSeconds;
        const double y = entries[b2].onsetSeconds;
        // NaN compares false with everything, which would break the strict ordering that
        // stable_sort needs, so it is handled before the comparison.
        if (std::isnan(x)) return false;
        return std::isnan(y) || x < y;
    });
    std::vector<std::string> tals;
    std::vector<std::int64_t> homes;
    tals.reserve(order.size());
    homes.reserve(order.size());
    std::size_t longestAnnotation = 0;
    std::size_t shortestAnnotation = SIZE_MAX;
    for (const std::size_t i : order) {
        tals.push_back(annotationTAL(entries[i], timeOffset));
        homes.push_back(
            homeRecord(recordOnsets, entries[i].onsetSeconds, discontinuous, timeOffset, recordDuration));
        longestAnnotation = std::max(longestAnnotation, tals.back().size());
        shortestAnnotation = std::min(shortestAnnotation, tals.back().size());
        total += tals.back().size();
    }

    // The largest multiple of the sample size within 8192 bytes: 8192 for 2-byte samples, 8190 for
    // 3-byte ones. The capacity has to be a whole number of samples.
    const std::int64_t largest = b * (8192 / b);
    // Counts the longest annotation as sharing a record with the longest timekeeping list, so any
    // annotation fits into any record that holds nothing else.
    const auto need = static_cast<std::int64_t>(longestTimekeeping + longestAnnotation);
    if (need > largest) throw WriterError(WriterError::Code::annotationsTooLarge);
    const auto roundUp = [b](std::int64_t v) { return (v + b - 1) / b * b; };
    const auto perRecord =
        static_cast<std::int64_t>((total + static_cast<std::size_t>(n) - 1) / static_cast<std::size_t>(n));
    // Starts from the average load. With 5000 bytes over 20 records, need 60 and 3-byte samples,
    // 250 is the largest of the three and rounds up to 252.
    std::int64_t capacity = roundUp(std::min(largest, std::max<std::int64_t>({120, need, perRecord})));

    std::vector<std::int64_t> used(static_cast<std::size_t>(n));
    std::vector<std::int64_t> placedIn(tals.size());
    // Each pass places everything afresh at the current capacity. A failed pass doubles it, up to
    // the largest size, and a failure there is final.
    for (;;) {
        for (std::int64_t r = 0; r < n; ++r)
            used[static_cast<std::size_t>(r)] =
                static_cast<std::int64_t>(timekeeping[static_cast<std::size_t>(r)].size());
        // Records before firstOpen cannot take even the shortest TAL; used bytes only grow.
        std::int64_t firstOpen = 0;
        // Without entries the minimum is still SIZE_MAX, which must not enter the sums below.
        const auto shortest =
            static_cast<std::int64_t>(shortestAnnotation == SIZE_MAX ? 0 : shortestAnnotation);
        bool placedAll = true;
        for (std::size_t t = 0; t < tals.size(); ++t) {
            while (firstOpen < n && used[static_cast<std::size_t>(firstOpen)] + shortest > capacity)
                ++firstOpen;
            const auto len = static_cast<std::int64_t>(tals[t].size());
            std::int64_t r = std::max(homes[t], firstOpen);
            while (r < n && used[static_cast<std::size_t>(r)] + len > capacity) ++r;
            // The search only moves forward, so annotations crowded at the end can fail a pass
            // although earlier records have room.
            if (r == n) {
                placedAll = false;
                break;
            }
            used[static_cast<std::size_t>(r)] += len;
            placedIn[t] = r;
        }
        if (placedAll) break;
        if (capacity >= largest) throw WriterError(WriterError::Code::annotationsTooLarge);
        capacity = roundUp(std::min(capacity * 2, largest));
    }

    Layout out;
    out.capacityBytes = capacity;
    out.recordBytes = std::move(timekeeping);
    // Going through the lists in sorted order keeps each record's annotations in onset order,
    // after the timekeeping list that must come first.
    for (std::size_t t = 0; t < tals.size(); ++t)
        out.recordBytes[static_cast<std::size_t>(placedIn[t])] += tals[t];
    // No record holds more than the capacity here, so this only pads and never cuts.
    for (auto& bytes : out.recordBytes) bytes.resize(static_cast<std::size_t>(capacity), '\0');
    return out;
}

// Uses the header's own onsets only when there is one for each data record. Otherwise records are
// evenly spaced: first onset 0.5 and duration 1 give 0.5, 1.5, 2.5 and so on.
std::vector<double> EDFAnnotatedCopyWriter::recordOnsets(const EDFHeader& header) {
    if (header.recordOnsetsSeconds &&
        static_cast<std::int64_t>(header.recordOnsetsSeconds->size()) == header.numberOfDataRecords)
        return *header.recordOnsetsSeconds;
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, header.numberOfDataRecords)));
    for (std::int64_t i = 0; i < header.numberOfDataRecords; ++i)
        out.push_back(header.firstRecordOnsetSeconds + static_cast<double>(i) * header.durationOfDataRecord);
    return out;
}

// Ignores ASCII case and looks only at the start of the reserved field, so text after the marker
// does no harm.
bool EDFAnnotatedCopyWriter::isDiscontinuous(const EDFHeader& header) {
    std::string upper = header.reserved;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper.starts_with("EDF+D") || upper.starts_with("BDF+D");
}

// Builds the header for the kept channels plus the new annotation signal. Both override maps are
// keyed by the channel's index in the source, not by its place in `kept`. Without a record count
// the source's field stays, and without a discontinuous flag the source header decides.
std::string EDFAnnotatedCopyWriter::copyHeader(
    std::string_view source, const EDFHeader& header, const std::vector<EDFChannel>& kept,
    std::int64_t annotationSamplesPerRecord, std::optional<std::int64_t> recordCount,
    std::optional<bool> discontinuous, const std::map<std::int64_t, std::string>& prefilteringOverrides,
    const std::map<std::int64_t, std::int64_t>& samplesPerRecordOverrides) {
    const auto k = static_cast<std::int64_t>(kept.size());
    const std::int64_t s = header.numberOfSignals;
    const EDFSampleFormat format =
        header.bytesPerSample == 3 ? EDFSampleFormat::bdf24 : EDFSampleFormat::edf16;
    // Bytes of the source at [offset, offset + width), spaces where the source is shorter.
    const auto sourceField = [&](std::size_t offset, std::size_t width) {
        std::string field =
            offset < source.size() ? std::string(source.substr(offset, width)) : std::string();
        field.resize(width, ' ');
        return field;
    };
    const auto asciiField = [](std::string_view text, std::size_t width) {
        return paddedField(asciiHeaderText(text), width);
    };

    std::string out = sourceField(0, 256);
    const bool plusD = discontinuous.value_or(isDiscontinuous(header));
    // The header has 256 bytes for the file and 256 for each signal: 3 kept channels and the
    // annotation signal make 1280.
    out.replace(184, 8, asciiField(numbers::integer(256 * (k + 2)), 8));
    // The copy always carries an annotation signal, so a plain EDF source is marked +C here.
    out.replace(
        192, 44,
        asciiField(std::string(format == EDFSampleFormat::bdf24 ? "BDF" : "EDF") + (plusD ? "+D" : "+C"),
                   44));
    if (recordCount) out.replace(236, 8, asciiField(numbers::integer(*recordCount), 8));
    out.replace(252, 4, asciiField(numbers::integer(k + 1), 4));

    // The header stores one field for all signals before the next field, hence the outer loop over
    // fields.
    std::size_t fieldStart = 256;  // offset of the field's array in the source
    for (std::size_t field = 0; field < kSignalFieldWidths.size(); ++field) {
        const std::size_t width = kSignalFieldWidths[field];
        for (const EDFChannel& ch : kept) {
            if (field == kReservedSignalField) {
                out.append(width, ' ');
            } else if (field == kPrefilteringField && prefilteringOverrides.contains(ch.index)) {
                out += asciiField(prefilteringOverrides.at(ch.index), width);
            } else if (field == kSamplesPerRecordField && samplesPerRecordOverrides.contains(ch.index)) {
                out += asciiField(numbers::integer(samplesPerRecordOverrides.at(ch.index)), width);
            } else {
                out += sourceField(fieldStart + static_cast<std::size_t>(ch.index) * width, width);
            }
        }
        // The annotation signal comes last in every array, matching write, which puts its bytes
        // after the kept channels in each record.
        out += asciiField(annotationSignalFieldText(field, format, annotationSamplesPerRecord), width);
        // Steps over all source signals, including the ones left out, because their entries still
        // take up room in the source arrays.
        fieldStart += width * static_cast<std::size_t>(std::max<std::int64_t>(0, s));
    }
    return out;
}

void EDFAnnotatedCopyWriter::write(const std::filesystem::path& sourceURL, const EDFHeader& header,
                                   const std::vector<Entry>& entries,
                                   const std::filesystem::path& destinationURL,
                                   const CancellationToken& cancel) {
    // The source's annotation channels are not copied, so their annotations reach the copy only if
    // they are in `entries`.
    std::vector<EDFChannel> kept;
    for (const EDFChannel& ch : header.channels)
        if (!ch.isAnnotationChannel) kept.push_back(ch);
    if (kept.empty() || header.numberOfDataRecords <= 0 || !(header.durationOfDataRecord > 0))
        throw WriterError(WriterError::Code::noSignals);

    // The first record's onset is passed as the time offset, so entry onsets are taken as relative
    // to the start of the first record.
    const Layout plan =
        layout(entries, recordOnsets(header), static_cast<int>(header.bytesPerSample),
               isDiscontinuous(header), header.firstRecordOnsetSeconds, header.durationOfDataRecord);

    const RecordingSourceFile source(sourceURL);
    std::string sourceHeader(static_cast<std::size_t>(std::max<std::int64_t>(0, header.headerBytes)), '\0');
    if (source.readAt(sourceHeader.data(), sourceHeader.size(), 0) < sourceHeader.size())
        throw WriterError(WriterError::Code::unreadableRecord, 0);

    // Where each kept channel's bytes lie in a source record, checked against the record size.
    struct Slice {
        std::size_t offset;
        std::size_t size;
    };
    std::vector<Slice> slices;
    std::size_t outRecordSize = static_cast<std::size_t>(plan.capacityBytes);
    const auto recordSize = static_cast<std::size_t>(header.bytesPerDataRecord);
    for (const EDFChannel& ch : kept) {
        const auto index = static_cast<std::size_t>(ch.index);
        if (index >= header.channelRecordOffsets.size())
            throw WriterError(WriterError::Code::unreadableRecord, 0);
        const Slice slice{static_cast<std::size_t>(header.channelRecordOffsets[index]),
                          static_cast<std::size_t>(ch.samplesPerDataRecord * header.bytesPerSample)};
        // A slice past the record's end would read bytes outside the record buffer, so such a
        // header is refused before any output.
        if (slice.offset + slice.size > recordSize) throw WriterError(WriterError::Code::unreadableRecord, 0);
        slices.push_back(slice);
        outRecordSize += slice.size;
    }

    // The division is exact because layout rounds the capacity to whole samples: 252 bytes of
    // 3-byte samples are 84.
    const std::string headerOut =
        copyHeader(sourceHeader, header, kept, plan.capacityBytes / header.bytesPerSample);
    constexpr std::size_t kBatchBytes = 1 << 20;
    files::writeAtomically(destinationURL, [&](const std::function<void(std::string_view)>& put) {
        put(headerOut);
        std::string record(recordSize, '\0');
        std::string batch;
        // The size is checked after a record is appended, so the batch can pass the limit by up to
        // one record; reserving that much avoids regrowth.
        batch.reserve(kBatchBytes + outRecordSize);
        for (std::int64_t i = 0; i < header.numberOfDataRecords; ++i) {
            if (i % 256 == 0) cancel.throwIfCancelled();
            const std::int64_t at = header.headerBytes + i * header.bytesPerDataRecord;
            // A short read counts as failure, since the buffer would still hold part of the
            // previous record.
            if (source.readAt(record.data(), recordSize, at) < recordSize)
                throw WriterError(WriterError::Code::unreadableRecord, i);
            for (const Slice& slice : slices) batch.append(record, slice.offset, slice.size);
            batch += plan.recordBytes[static_cast<std::size_t>(i)];
            if (batch.size() >= kBatchBytes) {
                put(batch);
                batch.clear();
            }
        }
        // Writes what is left since the last full batch.
        put(batch);
    });
}

}  // namespace nevo
