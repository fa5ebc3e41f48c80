#pragma once

// Conversion of an inspected CSV file and the user's choices into one EDF+ or BDF+ file. Values
// are copied as they stand (the unit only names them); irregular headband timing is kept as the
// record onsets of an EDF+D/BDF+D file, never by moving or inventing samples.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "export/EDFPlusFileWriter.h"
#include "import/CSVImport.h"

namespace nevo::CSVImport {

struct Report {
    EDFPlusFileWriter::SampleFormat format = EDFPlusFileWriter::SampleFormat::edf16;
    std::int64_t channelCount = 0;
    double sampleRate = 0;
    double recordDuration = 0;
    std::int64_t recordCount = 0;
    std::int64_t storedSamples = 0;
    std::int64_t leftOutSamples = 0;
    std::int64_t gapCount = 0;
    std::int64_t annotationCount = 0;
    bool isDiscontinuous = false;
    double largestStep = 0;
    std::string unit;
    // The channel labels as written into the file's header, in choice order.
    std::vector<std::string> labels;
    // Headband rows with EEG values that had no readable timestamp (the inspection's count).
    std::int64_t rowsWithoutTime = 0;
    bool operator==(const Report&) const = default;
};

struct RecordLayout {
    double recordDuration = 0;
    std::int64_t samplesPerRecord = 0;
    std::int64_t leftOutSamples = 0;
    bool operator==(const RecordLayout&) const = default;
};

// A new location for a converted file in the working folder (".bdf" or ".edf").
std::filesystem::path outputURL(EDFPlusFileWriter::SampleFormat format);

// The stretches of consecutive samples: the headband timing's runs, else one run of every row.
std::vector<Run> conversionRuns(const Inspection& inspection);
std::optional<RecordLayout> recordLayout(const Inspection& inspection, double rate);
// Every EEG column of the layout lies within the row and holds a number.
bool isSampleRow(const MuseLayout& layout, const std::vector<ByteRange>& cells, bool decimalComma);
std::vector<EDFPlusFileWriter::Signal> writerSignals(const std::vector<std::string>& labels,
                                                     const std::vector<ColumnSummary>& summaries,
                                                     const std::vector<ChannelChoice>& choices, Unit unit,
                                                     std::int64_t samplesPerRecord);
std::vector<EDFPlusFileWriter::Annotation> writerAnnotations(const Inspection& inspection,
                                                             bool includeDetections);
// "CSV, converted on this device to EDF+" / "Muse headband CSV, converted on this device to BDF+, 3 gaps
// kept" (and ", 12 rows without a timestamp left out" when there were such rows).
std::string conversionNoteText(const Report& report, bool isMuse);

// Throws ImportError (before the output is created), the writer's errors, file errors and
// CancelledError. A partly written output is left to the caller.
Report convert(const std::filesystem::path& source, const Inspection& inspection,
               const std::vector<ChannelChoice>& choices, Unit unit, bool includeDetections,
               double sampleRate, const std::filesystem::path& output,
               const std::function<void(double)>& progress = {}, const CancellationToken& cancel = {});

}  // namespace nevo::CSVImport
