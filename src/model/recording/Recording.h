#pragma once

// The stored description of one imported recording: where its de-identified copy lies, what the
// file's header said, and everything the user has added since. The copy itself is never changed
// after import; every later change lives in this record.
//
// The channel reviews (model/quality/ChannelReviews.h, with the ICA decomposition) and the viewer's
// row settings and drawings (model/viewer/ViewerRecords.h) are only named here, held in
// OptionalBoxes: a file that reads or writes them includes their header, the others never see it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/OptionalBox.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/recording/Annotations.h"
#include "model/edf/EDFHeader.h"
#include "model/recording/ElectrodeLayoutRecord.h"
#include "model/recording/WaveformAnnotationOverlay.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/MontageRecords.h"
#include "model/edf/RecordingTimeline.h"

namespace nevo {

struct RecordingBadChannelReview;
struct RecordingICAReview;
struct TraceDrawingStroke;
struct ViewerRowDisplay;

enum class RecordingFormat { edf, edfPlus, bdf, bdfPlus };
NEVO_ENUM_TEXTS(RecordingFormat, {RecordingFormat::edf, "EDF"}, {RecordingFormat::edfPlus, "EDF+"},
                {RecordingFormat::bdf, "BDF"}, {RecordingFormat::bdfPlus, "BDF+"});
// True for "BDF" and "BDF+": 24-bit samples.
bool isBDF(RecordingFormat value);

enum class AnonymizationStatus { anonymized, failed };
NEVO_ENUM_TEXTS(AnonymizationStatus, {AnonymizationStatus::anonymized, "Anonymised"},
                {AnonymizationStatus::failed, "Failed"});

struct Recording {
    Uuid id;
    std::optional<std::int64_t> storageSchemaVersion;  // 2 for every new import; carried as read
    std::string displayName;
    std::string researchNote;
    std::string anonymizedRecordingId;
    std::string sandboxRelativePath;  // the stored copy, relative to the Documents folder
    std::optional<std::string> originalFileNameHash;
    RecordingFormat format = RecordingFormat::edf;
    double durationSeconds = 0;
    std::optional<double> previewDurationSeconds;
    std::int64_t channelCount = 0;
    std::int64_t annotationCount = 0;
    Timestamp importedAt;
    std::optional<Timestamp> lastOpenedAt;
    std::optional<Timestamp> reviewedAt;
    AnonymizationStatus anonymizationStatus = AnonymizationStatus::anonymized;
    bool exactStartDateRetained = false;
    bool relativeStartTimeOnly = true;
    std::vector<EDFChannel> channels;  // every signal in file order, annotation signals included
    std::vector<std::int64_t> selectedChannelIndexes;  // may name no channel and may repeat
    std::optional<MontagePreset> montagePreset;
    std::vector<EDFAnnotation> annotations;  // from the file; never edited in place
    std::vector<LocalNote> localNotes;
    std::optional<std::vector<AnnotationOverride>> annotationOverrides;
    OptionalBox<std::map<std::string, ViewerRowDisplay>> rowDisplay;  // by trace identity key
    std::optional<std::vector<RecordedSegment>> recordedSegments;     // EDF+D / BDF+D only
    std::optional<std::int64_t> skippedRecordCount;
    std::optional<std::string> conversionNote;
    std::optional<double> viewerHighPassHz;
    std::optional<Uuid> patientID;
    std::optional<bool> isPinned;
    std::optional<bool> isStarred;
    OptionalBox<std::vector<TraceDrawingStroke>> drawings;
    std::optional<RecordingElectrodeLayout> electrodeLayout;
    OptionalBox<RecordingBadChannelReview> badChannelReview;
    OptionalBox<RecordingICAReview> icaReview;
    std::optional<double> lastViewedSeconds;
    std::optional<FilterSettings> viewerFilter;
    std::optional<double> viewerWindowSeconds;
    std::optional<double> viewerAmplitude;

    // Defaulted in Recording.cpp, where the boxed records are complete.
    Recording();
    Recording(const Recording&);
    Recording(Recording&&) noexcept;
    Recording& operator=(const Recording&);
    Recording& operator=(Recording&&) noexcept;
    ~Recording();
    bool operator==(const Recording&) const;

    // ---- derived values (never fail) ----

    // The selection limited to usable signal channels (not annotation signals, valid
    // calibration), in selection order with repeats kept.
    std::vector<std::int64_t> selectedSignalChannelIndexes() const;
    // The channels behind selectedSignalChannelIndexes(), one to one.
    std::vector<EDFChannel> selectedSignalChannels() const;
    // Signal channels whose calibration is unusable, in file order.
    std::vector<EDFChannel> invalidCalibrationChannels() const;
    // "EDF", "EDF+D", "BDF+D (24-bit)", ...
    std::string formatLabel() const;
    // The notice about data records left out because they overlap their predecessor.
    std::optional<std::string> skippedRecordsNote() const;
    // File annotations that came from the BDF Status trigger channel.
    std::int64_t statusEventCount() const;

    // The stored copy under the Documents folder. A path that is not relative, holds "." or
    // ".." segments or leads outside the folder gives nothing: it is treated as a missing file.
    std::optional<std::filesystem::path> fileURL(const std::filesystem::path& documentsRoot) const;

    // ---- annotations ----

    std::map<Uuid, AnnotationOverride> overridesByAnnotationID() const;
    std::vector<ReviewAnnotation> fileReviewAnnotations() const;
    std::vector<ReviewAnnotation> localNoteAnnotations() const;
    // The merged list in display order.
    std::vector<ReviewAnnotation> reviewAnnotations() const;
    std::vector<EDFAnnotation> deletedFileAnnotations() const;
    void setAnnotationOverride(const AnnotationOverride& override);
    void deleteAnnotation(const Uuid& id, Timestamp at);
    void restoreAnnotation(const Uuid& id);
};

void toJson(json::Json& out, const Recording& value);
void fromJson(const json::Json& in, Recording& value);

// JSON of the header and timeline records a recording holds.
void toJson(json::Json& out, const EDFChannel& value);
void fromJson(const json::Json& in, EDFChannel& value);
void toJson(json::Json& out, const RecordedSegment& value);
void fromJson(const json::Json& in, RecordedSegment& value);
void toJson(json::Json& out, const RecordingGap& value);
void fromJson(const json::Json& in, RecordingGap& value);

// "Fp1 (uV), Status (no unit)": each label as stored with its trimmed unit.
std::string channelUnitList(const std::vector<EDFChannel>& channels);

}  // namespace nevo
