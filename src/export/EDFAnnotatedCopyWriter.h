#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Cancellation.h"
#include "base/Errors.h"
#include "model/edf/EDFHeader.h"

namespace nevo {

struct EDFSegmentPlan;
struct PreprocessingRun;
struct Recording;

// Copies of a stored EDF/EDF+/BDF/BDF+ recording whose annotation signals are replaced by one new
// annotation signal, and the annotation-signal plan and header builder every writer shares.
struct EDFAnnotatedCopyWriter {
    // One annotation to write. Its TAL carries onsetSeconds plus the plan's time offset.
    struct Entry {
        double onsetSeconds = 0;
        std::optional<double> durationSeconds;
        std::string text;
        bool operator==(const Entry&) const = default;
    };

    // The planned annotation signal of one file: capacityBytes per record (a multiple of the
    // bytes per sample) and every record's bytes, each exactly capacityBytes long.
    struct Layout {
        std::int64_t capacityBytes = 0;
        std::vector<std::string> recordBytes;
        bool operator==(const Layout&) const = default;
    };

    class WriterError : public UserFacingError {
    public:
        enum class Code { unreadableRecord, noSignals, annotationsTooLarge };
        explicit WriterError(Code code, std::int64_t recordIndex = 0);
        Code code() const { return code_; }
        std::int64_t recordIndex() const { return recordIndex_; }  // unreadableRecord, from 0
        static std::string sentence(Code code, std::int64_t recordIndex);

    private:
        Code code_;
        std::int64_t recordIndex_;
    };

    // Plans the annotation signal before any byte is written. Throws WriterError (noSignals,
    // annotationsTooLarge).
    static Layout layout(const std::vector<Entry>& entries, const std::vector<double>& recordOnsets,
                         int bytesPerSample, bool discontinuous, double timeOffset, double recordDuration);

    // The header of a copy: the source's fixed fields, the kept channels' fields byte for byte (with
    // the given prefiltering texts and samples-per-record values replaced, keyed by channel index)
    // and the new annotation signal last. `sourceHeaderBytes` is the source's first headerBytes bytes.
    static std::string copyHeader(std::string_view sourceHeaderBytes, const EDFHeader& header,
                                  const std::vector<EDFChannel>& keptChannels,
                                  std::int64_t annotationSamplesPerRecord,
                                  std::optional<std::int64_t> recordCount = std::nullopt,
                                  std::optional<bool> discontinuous = std::nullopt,
                                  const std::map<std::int64_t, std::string>& prefilteringOverrides = {},
                                  const std::map<std::int64_t, std::int64_t>& samplesPerRecordOverrides = {});

    // The onset of every data record: the header's list when it holds one per record, else evenly
    // spaced from the first record's onset.
    static std::vector<double> recordOnsets(const EDFHeader& header);

    // True when the source's reserved field, upper-cased, begins with "EDF+D" or "BDF+D".
    static bool isDiscontinuous(const EDFHeader& header);

    static std::string annotationTAL(const Entry& entry, double timeOffset);
    static std::string timekeepingTAL(double onset);         // continuous files
    static std::string preciseTimekeepingTAL(double onset);  // discontinuous files, up to 12 decimals
    // Control characters (Cc, Cf) become spaces, then trimmed; empty gives "Annotation".
    static std::string annotationText(std::string_view text);

    // Writes the copy. The destination is replaced in one step once the copy is complete; on failure
    // it is left as it was. Throws WriterError, files::FileError, std::system_error, CancelledError.
    static void write(const std::filesystem::path& sourceURL, const EDFHeader& header,
                      const std::vector<Entry>& entries, const std::filesystem::path& destinationURL,
                      const CancellationToken& cancel = {});

    // ---- copies of a saved preprocessing run's signal (EDFCleanedCopy.cpp) ----

    struct CleanedCopyResult {
        std::int64_t clippedSamples = 0;
        double blockSeconds = 0;  // records per block x record duration
    };
    // The planned segment as the run changes it, 24-bit BDF+ in microvolts (channels that are not
    // voltages keep their unit and codes). The destination is replaced in one step once complete;
    // on failure it is left as it was. Throws EDFSegmentError, ScientificSignalError, WriterError,
    // file errors and CancelledError.
    static CleanedCopyResult writeCleanedCopy(const EDFSegmentPlan& plan, const Recording& recording,
                                              const PreprocessingRun& run,
                                              const std::filesystem::path& source, const EDFHeader& header,
                                              const std::vector<Entry>& annotations,
                                              const std::filesystem::path& destination,
                                              const CancellationToken& cancel = {});
    // "%.3f" down to "%.0f", the first text of at most 8 characters; none when even "%.0f" is
    // longer (a limit is never cut: that would change the calibration).
    static std::optional<std::string> physicalLimitText(double value);
    // "N:50Hz ICA cleaned: IC00 IC03 removed", or "Preprocessed in EEG Nevoscan" after the notch part.
    static std::string cleaningNote(const PreprocessingRun& run);
    // "EEG Nevoscan: Cleaned with ICA (" + the run's change summary + ")".
    static std::string cleaningAnnotationText(const PreprocessingRun& run);
};

}  // namespace nevo
