#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Files.h"
#include "export/EDFAnnotatedCopyWriter.h"
#include "export/EDFWriteFormat.h"

namespace nevo {

// Writes a new EDF+ (16-bit) or BDF+ (24-bit) file record by record from samples in physical
// units. The header carries anonymous identification fields; the annotation signal is planned when
// the writer is made. The file is written under a temporary sibling name and put in place by
// finish(); a writer released before finish() removes its temporary file and leaves any file at
// the target as it was.
class EDFPlusFileWriter {
public:
    using SampleFormat = EDFSampleFormat;

    struct Signal {
        std::string label;
        std::string transducer;
        std::string physicalDimension;
        double physicalMin = 0;
        double physicalMax = 0;
        std::string prefiltering;
        std::int64_t samplesPerRecord = 0;
        bool operator==(const Signal&) const = default;
    };

    struct Annotation {
        double onsetSeconds = 0;  // in the time base of the record onsets
        std::optional<double> durationSeconds;
        std::string text;
        bool operator==(const Annotation&) const = default;
    };

    class WriterError : public UserFacingError {
    public:
        enum class Code {
            recordDurationDoesNotFit,
            physicalRangeDoesNotFit,
            wrongRecord,
            wrongSampleCount,
            noSignals,
            recordOrder,
            finished
        };
        static WriterError recordDurationDoesNotFit(double duration);
        static WriterError physicalRangeDoesNotFit(const std::string& label);
        static WriterError wrongRecord(std::int64_t expected);
        static WriterError wrongSampleCount(const std::string& signal);
        explicit WriterError(Code code);  // the cases without payload

        Code code() const { return code_; }
        double duration() const { return duration_; }
        const std::string& label() const { return label_; }
        std::int64_t expected() const { return expected_; }
        bool operator==(const WriterError& o) const {
            return code_ == o.code_ && duration_ == o.duration_ && label_ == o.label_ &&
                   expected_ == o.expected_;
        }

    private:
        WriterError(Code code, std::string sentence, double duration, std::string label,
                    std::int64_t expected);
        Code code_;
        double duration_ = 0;
        std::string label_;
        std::int64_t expected_ = 0;
    };

    struct RecordLayout {
        double recordDuration = 0;
        std::int64_t samplesPerRecord = 0;
        bool operator==(const RecordLayout&) const = default;
    };
    // A record duration (from 0.1 to 10 s, not below minimumDuration unless that is above 10 s)
    // holding a whole number of samples at the rate; none when no candidate fits.
    static std::optional<RecordLayout> recordLayout(double sampleRate, double minimumDuration);

    // Checks everything and plans the annotation signal before the file system is touched, then
    // writes the header. Throws WriterError, EDFAnnotatedCopyWriter::WriterError (annotationsTooLarge)
    // and files::FileError.
    EDFPlusFileWriter(const std::filesystem::path& url, SampleFormat format, std::vector<double> recordOnsets,
                      const std::vector<Signal>& signalList, const std::vector<Annotation>& annotations,
                      double recordDuration);
    ~EDFPlusFileWriter();
    EDFPlusFileWriter(const EDFPlusFileWriter&) = delete;
    EDFPlusFileWriter& operator=(const EDFPlusFileWriter&) = delete;

    // One data record: one array of physical values per signal, each of its samplesPerRecord values.
    // A wrong count leaves the writer as it was, so the record can be written again.
    void writeRecord(std::span<const std::vector<double>> samples);
    void writeRecord(const std::vector<std::vector<double>>& samples) {
        writeRecord(std::span<const std::vector<double>>(samples));
    }
    // Completes the file once every declared record was written; a second call does nothing.
    void finish();

    SampleFormat format() const { return format_; }
    double recordDuration() const { return recordDuration_; }
    const std::vector<Signal>& fittedSignals() const { return signals_; }  // with the fitted physical ranges
    std::int64_t recordCount() const { return recordCount_; }
    bool isDiscontinuous() const { return isDiscontinuous_; }
    const EDFAnnotatedCopyWriter::Layout& layout() const { return layout_; }
    std::int64_t written() const { return written_; }
    bool isFinished() const { return isFinished_; }

    // The header of a new file with these signals (anonymous fields, annotation signal last).
    static std::string header(SampleFormat format, const std::vector<Signal>& signalList,
                              std::int64_t recordCount, double recordDuration, bool discontinuous,
                              std::int64_t annotationSamplesPerRecord);

private:
    void flush();
    void closeAndDiscard() noexcept;

    SampleFormat format_;
    double recordDuration_ = 0;
    std::vector<Signal> signals_;
    std::int64_t recordCount_ = 0;
    bool isDiscontinuous_ = false;
    EDFAnnotatedCopyWriter::Layout layout_;
    std::optional<files::AtomicFileWriter> file_;  // from the first byte written to the commit
    std::int64_t written_ = 0;
    bool isFinished_ = false;
    std::string pending_;
    std::vector<PhysicalToDigital> encoders_;
    std::size_t recordBytes_ = 0;
};

}  // namespace nevo
