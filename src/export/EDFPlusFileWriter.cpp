/*
 * Writes an EDF+ or BDF+ file one data record at a time. The constructor checks the record onsets
 * and physical ranges, places the annotations in their records, opens the output and writes the
 * header, which already states the final record count. writeRecord() then encodes samples into a
 * shared pending buffer, which flush() hands to the atomic file writer. Exactly one writeRecord()
 * call per onset must come before finish(), which commits the file. An object destroyed before
 * that discards its output.
 */
#include "export/EDFPlusFileWriter.h"

#include <cmath>

#include "base/Files.h"
#include "base/Numbers.h"

namespace nevo {
namespace {

// Pending bytes that trigger a flush, so that small records do not each cost a write.
constexpr std::size_t kFlushBytes = 1 << 20;

// The shortest text that reads back as the value, with ".0" after a whole number (1 gives 1.0).
std::string durationText(double value) {
    std::string text = numbers::shortest(value);
    // Any character besides digits and a minus sign, such as a point or an exponent's e, leaves
    // the text alone: 0.5 stays 0.5.
    if (text.find_first_not_of("-0123456789") == std::string::npos) text += ".0";
    return text;
}

[[noreturn]] void throwWriteFailure() {
    throw files::FileError("The file could not be written.");
}

// The header has no separators: a reader finds a field by its byte position alone, so each one
// must fill its width.
void appendField(std::string& out, std::string_view text, std::size_t width) {
    out += paddedField(printableHeaderText(text), width);
}

}  // namespace

EDFPlusFileWriter::WriterError::WriterError(Code code, std::string sentence, double duration,
                                            std::string label, std::int64_t expected)
    : UserFacingError(sentence),
      code_(code),
      duration_(duration),
      label_(std::move(label)),
      expected_(expected) {}

// For the codes that carry no detail. Any code other than noSignals and recordOrder gets the
// "already finished" sentence, so errors with a duration, label or count go through the factories
// below.
EDFPlusFileWriter::WriterError::WriterError(Code code)
    : WriterError(code,
                  code == Code::noSignals     ? "There is no signal to write."
                  : code == Code::recordOrder ? "Data record onsets must not go back in time or overlap."
                                              : "The file is already finished.",
                  0, {}, 0) {}

EDFPlusFileWriter::WriterError EDFPlusFileWriter::WriterError::recordDurationDoesNotFit(double duration) {
    return WriterError(Code::recordDurationDoesNotFit,
                       "A data record of " + durationText(duration) +
                           " s cannot be written exactly in the EDF header's 8 characters.",
                       duration, {}, 0);
}

EDFPlusFileWriter::WriterError EDFPlusFileWriter::WriterError::physicalRangeDoesNotFit(
    const std::string& label) {
    return WriterError(Code::physicalRangeDoesNotFit,
                       "The values of " + label + " are too large to write in the EDF header's 8 characters.",
                       0, label, 0);
}

EDFPlusFileWriter::WriterError EDFPlusFileWriter::WriterError::wrongRecord(std::int64_t expected) {
    return WriterError(Code::wrongRecord, "The file needs " + numbers::integer(expected) + " data records.",
                       0, {}, expected);
}

EDFPlusFileWriter::WriterError EDFPlusFileWriter::WriterError::wrongSampleCount(const std::string& signal) {
    return WriterError(Code::wrongSampleCount,
                       "A data record of " + signal + " has the wrong number of samples.", 0, signal, 0);
}

// Picks the shortest listed record duration, not below m, that holds a whole number of samples at
// rate r and fits the header. With r = 256 and m = 0.1, 0.1 s would hold 25.6 samples and is
// passed over; 0.125 s holds 32 and is returned. None when r is not a positive finite number or no
// candidate fits.
std::optional<EDFPlusFileWriter::RecordLayout> EDFPlusFileWriter::recordLayout(double r, double m) {
    if (!std::isfinite(r) || !(r > 0)) return std::nullopt;
    // Capped at the longest candidate, so a minimum of 30 still lets 10 s be tried.
    const double floorDuration = m > 10 ? 10 : m;
    for (const double c : {0.1, 0.125, 0.2, 0.25, 0.5, 1.0, 2.0, 4.0, 5.0, 8.0, 10.0}) {
        if (c < floorDuration) continue;
        const double s = c * r;
        const double k = std::round(s);
        if (k < 1) continue;
        // Durations such as 0.1 are inexact in binary, so a product may miss its whole number by
        // rounding. The tolerance grows with the product, from 1e-9 upward.
        if (std::fabs(s - k) > (s >= 1 ? s * 1e-9 : 1e-9)) continue;
        if (!headerNumberText(c)) continue;
        return RecordLayout{c, static_cast<std::int64_t>(k)};
    }
    return std::nullopt;
}

// Builds 256 fixed bytes plus 256 per signal, counting the annotation signal added here: two data
// signals give 1024 bytes.
std::string EDFPlusFileWriter::header(SampleFormat format, const std::vector<Signal>& signalList,
                                      std::int64_t recordCount, double recordDuration, bool discontinuous,
                                      std::int64_t annotationSamplesPerRecord) {
    const auto ns = static_cast<std::int64_t>(signalList.size());
    std::string out;
    out.reserve(static_cast<std::size_t>(256 * (ns + 2)));
    out += versionField(format);
    appendField(out, "X X X X", 80);
    appendField(out, "Startdate X X X X", 80);
    appendField(out, "01.01.85", 8);
    appendField(out, "00.00.00", 8);
    appendField(out, numbers::integer(256 * (ns + 2)), 8);
    appendField(
        out, std::string(format == SampleFormat::bdf24 ? "BDF" : "EDF") + (discontinuous ? "+D" : "+C"), 44);
    appendField(out, numbers::integer(recordCount), 8);
    appendField(out, headerNumberText(recordDuration).value_or("1"), 8);
    appendField(out, numbers::integer(ns + 1), 4);
    // Signal fields are stored by kind, all labels first, then all transducers, so the field loop
    // is the outer one. The annotation signal comes last in each group, matching its place at the
    // end of each record in writeRecord().
    for (std::size_t field = 0; field < kSignalFieldWidths.size(); ++field) {
        const std::size_t width = kSignalFieldWidths[field];
        for (const Signal& s : signalList) {
            switch (field) {
                case 0:
                    appendField(out, s.label, width);
                    break;
                case 1:
                    appendField(out, s.transducer, width);
                    break;
                case 2:
                    appendField(out, s.physicalDimension, width);
                    break;
                case 3:
                    appendField(out, headerNumberText(s.physicalMin).value_or("0"), width);
                    break;
                case 4:
                    appendField(out, headerNumberText(s.physicalMax).value_or("1"), width);
                    break;
                case 5:
                    appendField(out, numbers::integer(digitalMinimum(format)), width);
                    break;
                case 6:
                    appendField(out, numbers::integer(digitalMaximum(format)), width);
                    break;
                case kPrefilteringField:
                    appendField(out, s.prefiltering, width);
                    break;
                case kSamplesPerRecordField:
                    appendField(out, numbers::integer(s.samplesPerRecord), width);
                    break;
                default:
                    out.append(width, ' ');
                    break;
            }
        }
        appendField(out, annotationSignalFieldText(field, format, annotationSamplesPerRecord), width);
    }
    return out;
}

EDFPlusFileWriter::EDFPlusFileWriter(const std::filesystem::path& url, SampleFormat format,
                                     std::vector<double> recordOnsets, const std::vector<Signal>& signalList,
                                     const std::vector<Annotation>& annotations, double recordDuration)
    : format_(format), recordDuration_(recordDuration) {
    if (signalList.empty() || recordOnsets.empty()) throw WriterError(WriterError::Code::noSignals);
    if (!(recordDuration > 0) || !headerNumberText(recordDuration))
        throw WriterError::recordDurationDoesNotFit(recordDuration);
    for (std::size_t i = 0; i < recordOnsets.size(); ++i) {
        // A non-finite onset has no place on the time line (and no TAL text).
        if (!std::isfinite(recordOnsets[i])) throw WriterError(WriterError::Code::recordOrder);
        // Gaps are allowed, overlaps beyond a microsecond are not: with 1 s records, a record at 0
        // may be followed by one at 1 or 5 but not 0.9.
        if (i > 0 && recordOnsets[i] < recordOnsets[i - 1] + recordDuration - 1e-6)
            throw WriterError(WriterError::Code::recordOrder);
    }
    recordCount_ = static_cast<std::int64_t>(recordOnsets.size());
    // Compared with an even grid from the first onset, not with the previous record, so small
    // drifts add up. A late first onset alone does not make the file discontinuous.
    for (std::size_t i = 0; i < recordOnsets.size(); ++i)
        if (std::fabs(recordOnsets[i] - (recordOnsets[0] + static_cast<double>(i) * recordDuration)) > 1e-6)
            isDiscontinuous_ = true;

    signals_.reserve(signalList.size());
    // The fitted limits go into both the header and the encoders; scaling with the unfitted ones
    // would make the stored codes disagree with the header.
    for (const Signal& s : signalList) {
        Signal fitted = s;
        const auto lo = fittedPhysicalLimit(s.physicalMin, true);
        const auto hi = fittedPhysicalLimit(s.physicalMax, false);
        if (!lo || !hi) throw WriterError::physicalRangeDoesNotFit(s.label);
        fitted.physicalMin = *lo;
        fitted.physicalMax = *hi;
        // Scaling needs a range above zero, so a flat signal gets its upper limit raised by at
        // least 1: limits of 5 and 5 aim for 6, and 2000000 twice aims for 2000002.
        if (!(*lo < *hi)) {
            const double wider = *lo + std::max(std::fabs(*lo) * 1e-6, 1.0);
            fitted.physicalMax = fittedPhysicalLimit(wider, false).value_or(*lo + 1);
        }
        signals_.push_back(std::move(fitted));
    }

    std::vector<EDFAnnotatedCopyWriter::Entry> entries;
    entries.reserve(annotations.size());
    for (const Annotation& a : annotations) entries.push_back({a.onsetSeconds, a.durationSeconds, a.text});
    // Needs isDiscontinuous_ settled above, and must precede the header, which states the
    // annotation capacity.
    layout_ = EDFAnnotatedCopyWriter::layout(entries, recordOnsets, bytesPerSample(format), isDiscontinuous_,
                                             0, recordDuration);

    encoders_.reserve(signals_.size());
    // Every record has this same size: two signals of 256 samples in 24 bits take 1536 bytes plus
    // the annotation capacity.
    recordBytes_ = static_cast<std::size_t>(layout_.capacityBytes);
    for (const Signal& s : signals_) {
        encoders_.emplace_back(s.physicalMin, s.physicalMax, digitalMinimum(format), digitalMaximum(format));
        recordBytes_ +=
            static_cast<std::size_t>(s.samplesPerRecord) * static_cast<std::size_t>(bytesPerSample(format));
    }

    // Only now the file system: the atomic writer's temporary sibling, which finish() commits.
    file_.emplace(url);
    // The header counts the annotation signal in samples, so its byte capacity is divided by the
    // sample size.
    pending_ = header(format, signals_, recordCount_, recordDuration, isDiscontinuous_,
                      layout_.capacityBytes / bytesPerSample(format));
    // Room for one record beyond the flush threshold, which saves reallocating as records are
    // appended.
    pending_.reserve(kFlushBytes + recordBytes_);
    try {
        flush();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws.
        closeAndDiscard();
        throw;
    }
}

EDFPlusFileWriter::~EDFPlusFileWriter() {
    if (!isFinished_) closeAndDiscard();
}

// Drops the file writer without committing; a later flush() then throws.
void EDFPlusFileWriter::closeAndDiscard() noexcept {
    file_.reset();
}

void EDFPlusFileWriter::flush() {
    if (!file_) throwWriteFailure();
    const std::uint64_t before = file_->written();
    try {
        file_->write(pending_);
    } catch (const files::FileError&) {
        // If 400 of 1000 bytes went out before the failure, the other 600 stay pending and a later
        // flush resumes there.
        pending_.erase(0, static_cast<std::size_t>(file_->written() - before));  // not written twice
        throw;
    }
    pending_.clear();
}

// Takes one vector per signal, in constructor order. All checks come before the buffer is touched,
// so a refused record leaves no partial bytes and does not use up its onset.
void EDFPlusFileWriter::writeRecord(std::span<const std::vector<double>> samples) {
    if (isFinished_) throw WriterError(WriterError::Code::finished);
    if (written_ >= recordCount_) throw WriterError::wrongRecord(recordCount_);
    if (samples.size() != signals_.size())
        throw WriterError::wrongSampleCount(signals_.empty() ? std::string() : signals_.front().label);
    for (std::size_t i = 0; i < signals_.size(); ++i)
        if (static_cast<std::int64_t>(samples[i].size()) != signals_[i].samplesPerRecord)
            throw WriterError::wrongSampleCount(signals_[i].label);

    const std::size_t start = pending_.size();
    // The new bytes start as zero, so any the annotation text does not reach stay NUL.
    pending_.resize(start + recordBytes_);
    auto* out = reinterpret_cast<unsigned char*>(pending_.data() + start);
    const bool wide = format_ == SampleFormat::bdf24;
    for (std::size_t i = 0; i < signals_.size(); ++i) {
        const PhysicalToDigital& encode = encoders_[i];
        for (const double x : samples[i]) {
            // Stored low byte first. The unsigned conversion keeps the two's complement bits of a
            // negative code: -2 becomes FE FF in 16 bits, FE FF FF in 24.
            const auto d = static_cast<std::uint32_t>(encode(x));
            *out++ = static_cast<unsigned char>(d & 0xFF);
            *out++ = static_cast<unsigned char>((d >> 8) & 0xFF);
            if (wide) *out++ = static_cast<unsigned char>((d >> 16) & 0xFF);
        }
    }
    const std::string& annotation = layout_.recordBytes[static_cast<std::size_t>(written_)];
    std::copy(annotation.begin(), annotation.end(), out);
    // Counted before the flush: if that throws, the record is already in the buffer and must not
    // be passed again.
    ++written_;
    if (pending_.size() >= kFlushBytes) flush();
}

// Refuses to commit until the record count promised in the header is reached; calling it again
// after success does nothing.
void EDFPlusFileWriter::finish() {
    if (isFinished_) return;
    if (written_ != recordCount_) throw WriterError::wrongRecord(recordCount_);
    flush();
    file_->commit();
    file_.reset();
    // Set only after the commit, so if an earlier step throws, the destructor still discards the
    // output.
    isFinished_ = true;
}

}  // namespace nevo
