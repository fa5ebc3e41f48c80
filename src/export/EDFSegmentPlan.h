#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "base/Errors.h"
#include "export/EDFAnnotatedCopyWriter.h"
#include "model/recording/Annotations.h"
#include "model/edf/EDFHeader.h"
#include "model/trace/MontageRecords.h"
#include "model/edf/RecordingTimeline.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

// Why a segment cannot be exported; what() is the sentence for the user.
class EDFSegmentError : public UserFacingError {
public:
    enum class Code {
        channelNotExportable,
        sampleRateNotAvailable,
        unreadableRecord,
        invalidRange,
        noChannels,
        noRecordedData
    };
    static EDFSegmentError channelNotExportable(const std::string& name);
    static EDFSegmentError sampleRateNotAvailable(const std::string& rateText);
    static EDFSegmentError unreadableRecord(std::int64_t record);
    explicit EDFSegmentError(Code code);  // the cases without payload

    Code code() const { return code_; }
    const std::string& text() const { return text_; }  // channel name or rate text
    std::int64_t record() const { return record_; }

private:
    EDFSegmentError(Code code, const std::string& sentence, std::string text, std::int64_t record);
    Code code_;
    std::string text_;
    std::int64_t record_ = 0;
};

// What the user asks for: a time range (seconds of recording time), channels and an optional lower rate.
struct EDFSegmentRequest {
    double startSeconds = 0;
    double endSeconds = 0;
    std::vector<std::int64_t> channelIndexes;
    std::optional<double> targetSampleRate;

    bool operator==(const EDFSegmentRequest&) const = default;

    // The source channels needed to reproduce the displayed traces (bipolar pairs by their id, the
    // referential reference for voltage traces), without repeats, ascending.
    static std::vector<std::int64_t> sourceChannelIndexes(const std::vector<SignalTrace>& traces,
                                                          const std::optional<MontagePreset>& montage);
};

struct EDFSegmentFilter {
    double targetSampleRate = 0;
    bool operator==(const EDFSegmentFilter&) const = default;
};

// One annotation of a segment, re-timed from the start of the copy and clipped to its edges.
struct EDFSegmentAnnotation {
    double onsetSeconds = 0;  // from the start of the copy
    std::optional<double> durationSeconds;
    std::string text;
    AnnotationKind kind = AnnotationKind::event;
    std::string source;  // "EDF+", "BDF+", "BDF Status" or "Local"
    std::string origin;  // "file", "edited" or "added"
    double originalOnsetSeconds = 0;
    std::optional<double> originalDurationSeconds;
    bool isCut = false;

    bool operator==(const EDFSegmentAnnotation&) const = default;
};

// A checked plan of whole data records, runs, gaps and per-channel rates for one segment export.
struct EDFSegmentPlan {
    struct Run {
        std::int64_t recordsBegin = 0;  // output positions [recordsBegin, recordsEnd)
        std::int64_t recordsEnd = 0;
        std::int64_t segmentFirstRecord = 0;
        std::int64_t segmentRecordCount = 0;
        bool operator==(const Run&) const = default;
    };

    struct Method {
        enum class Kind { lowPass, keepEvery, copy };
        Kind kind = Kind::copy;
        std::int64_t factor = 1;  // lowPass and keepEvery
        bool operator==(const Method&) const = default;
    };

    struct Channel {
        std::int64_t index = 0;
        std::string label;
        std::int64_t sourceSamplesPerRecord = 0;
        std::int64_t samplesPerRecord = 0;
        double sourceSampleRate = 0;
        double sampleRate = 0;
        Method method;
        bool operator==(const Channel&) const = default;
    };

    bool isBDF = false;
    double recordDuration = 0;
    double requestedStartSeconds = 0;
    double requestedEndSeconds = 0;
    double startSeconds = 0;
    double endSeconds = 0;
    std::vector<std::int64_t> sourceRecords;
    std::vector<double> recordOnsets;
    bool isDiscontinuous = false;
    std::vector<Run> runs;
    std::vector<RecordingGap> gaps;
    std::vector<Channel> channels;
    std::int64_t leftOutOverlappingRecords = 0;
    std::optional<EDFSegmentFilter> filter;
    std::optional<double> targetSampleRate;

    bool operator==(const EDFSegmentPlan&) const = default;

    // Builds the plan from the request and the source header alone. Throws EDFSegmentError.
    static EDFSegmentPlan make(const EDFSegmentRequest& request, const EDFHeader& header);

    // The lower whole rates (descending, none below 32 Hz) a request for these channels may name.
    static std::vector<double> availableTargetRates(const EDFHeader& header,
                                                    const std::vector<std::int64_t>& channelIndexes);

    std::int64_t estimatedFileBytes(std::int64_t annotationBytesPerRecord) const;

    // The annotations that fall into the copied records, sorted by onset, then text.
    std::vector<EDFSegmentAnnotation> segmentAnnotations(
        const std::vector<ReviewAnnotation>& annotations) const;

    // The block length a copy of the run's signal uses when the run fits a detrend per block
    // (linear or polynomial); nothing otherwise.
    std::optional<double> cleanedBlockSeconds(const PreprocessingRun& run) const;
    std::int64_t estimatedCleanedFileBytes(std::int64_t annotationBytesPerRecord) const;
    // What a copy of the run's signal will hold, one line each.
    std::vector<std::string> cleanedSummaryLines(const PreprocessingRun& run, std::int64_t annotationCount,
                                                 bool onlyCleaningAnnotation, std::int64_t cutAnnotationCount,
                                                 std::optional<double> blockSeconds) const;

    // The plan described for the user, one line each.
    std::vector<std::string> summaryLines(std::int64_t annotationCount, bool annotationsLeftOut,
                                          std::int64_t cutAnnotationCount) const;

    // Writes the planned segment (see EDFSegmentWriter.cpp); returns the number of clipped samples.
    std::int64_t writeSegment(const std::filesystem::path& source, const EDFHeader& header,
                              const std::vector<EDFAnnotatedCopyWriter::Entry>& annotations,
                              const std::filesystem::path& destination,
                              const CancellationToken& cancel = {}) const;
};

// "01:15.500" below one hour, else "1:02:05.250"; a negative time counts as 0.
std::string formatTimeWithMilliseconds(double seconds);
// "1st", "2nd", "3rd", "4th", "11th", ...
std::string ordinalText(std::int64_t n);
// The paragraph that explains downsampling by `factor` to the target rate.
std::string downsamplingExplanation(std::int64_t factor, double targetSampleRate);
// A file size as a file browser shows it: "Zero KB", "999 bytes", "12 KB", "1.5 MB", "1.23 GB".
std::string fileByteCountText(std::int64_t bytes);

// Appends one digital value as 2 or 3 little-endian two's-complement bytes.
void appendDigitalSample(std::int64_t value, int bytesPerSample, std::string& out);

}  // namespace nevo
