#pragma once

// The three kinds of annotation a recording carries (read from the file, added by the user, the
// user's edits of file annotations) and the merged list the user sees. The file annotations are
// never changed: an edit or a deletion is an override keyed by the annotation's id.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"

namespace nevo {

enum class AnnotationSource { edfPlus, local, bdfPlus, statusTrigger };
NEVO_ENUM_TEXTS(AnnotationSource, {AnnotationSource::edfPlus, "EDF+"}, {AnnotationSource::local, "Local"},
                {AnnotationSource::bdfPlus, "BDF+"}, {AnnotationSource::statusTrigger, "BDF Status"});

enum class AnnotationKind { note, event, artifact, stimulus, other };
NEVO_ENUM_TEXTS(AnnotationKind, {AnnotationKind::note, "Note"}, {AnnotationKind::event, "Event"},
                {AnnotationKind::artifact, "Artifact"}, {AnnotationKind::stimulus, "Stimulus"},
                {AnnotationKind::other, "Other"});

// One annotation read from the file at import.
struct EDFAnnotation {
    Uuid id;
    double onsetSeconds = 0;  // on the recording's time axis
    std::optional<double> durationSeconds;
    std::string text;
    AnnotationSource source = AnnotationSource::edfPlus;
    std::optional<double> originalEDFOnsetSeconds;  // the onset exactly as the file states it

    bool operator==(const EDFAnnotation&) const = default;
};

// An annotation the user added.
struct LocalNote {
    Uuid id;
    double onsetSeconds = 0;
    std::optional<double> durationSeconds;
    std::string text;
    std::vector<std::int64_t> linkedChannelIndexes;
    Timestamp createdAt;
    std::optional<AnnotationKind> kind;  // absent shows as a note
    std::optional<Timestamp> updatedAt;

    bool operator==(const LocalNote&) const = default;
};

// The user's edit or deletion of one file annotation.
struct AnnotationOverride {
    Uuid annotationID;
    bool isDeleted = false;
    double onsetSeconds = 0;  // for a deletion: the onset shown when it was deleted
    std::optional<double> durationSeconds;
    std::string text;
    std::optional<AnnotationKind> kind;  // absent shows as an event
    Timestamp editedAt;

    bool operator==(const AnnotationOverride&) const = default;
};

// One entry of the merged list; built on demand, never stored.
struct ReviewAnnotation {
    enum class Origin { file, fileEdited, added };

    Uuid id;
    double onsetSeconds = 0;
    std::optional<double> durationSeconds;
    std::string text;
    AnnotationKind kind = AnnotationKind::event;
    Origin origin = Origin::file;
    std::optional<double> originalEDFOnsetSeconds;
    std::optional<AnnotationSource> fileSource;

    bool operator==(const ReviewAnnotation&) const = default;
};
// "From file", "Edited", "Added here": the labels the annotation list shows.
NEVO_ENUM_TEXTS(ReviewAnnotation::Origin, {ReviewAnnotation::Origin::file, "From file"},
                {ReviewAnnotation::Origin::fileEdited, "Edited"},
                {ReviewAnnotation::Origin::added, "Added here"});
inline std::optional<ReviewAnnotation::Origin> reviewOriginFromRaw(std::string_view raw) {
    return enums::parse<ReviewAnnotation::Origin>(raw);
}

// The merge over a recording's annotation fields. `Recording` exposes the same operations on its
// own fields; these take the fields directly.
namespace annotations {

// Later overrides of one annotation win.
std::map<Uuid, AnnotationOverride> overridesByAnnotationID(
    const std::optional<std::vector<AnnotationOverride>>& overrides);
// The file annotations as shown, deleted ones left out, in stored order.
std::vector<ReviewAnnotation> fileReviewAnnotations(
    const std::vector<EDFAnnotation>& annotations,
    const std::optional<std::vector<AnnotationOverride>>& overrides);
// The notes as shown, in stored order.
std::vector<ReviewAnnotation> localNoteAnnotations(const std::vector<LocalNote>& notes);
// File annotations then notes, sorted stably by onset, then by text (code points of the NFC form).
std::vector<ReviewAnnotation> mergedReviewAnnotations(
    const std::vector<EDFAnnotation>& annotations, const std::vector<LocalNote>& notes,
    const std::optional<std::vector<AnnotationOverride>>& overrides);
// Sorts in place by onset, then by text; equal entries keep their order.
void sortForDisplay(std::vector<ReviewAnnotation>& entries);
// The file annotations an override deletes, in stored order.
std::vector<EDFAnnotation> deletedFileAnnotations(
    const std::vector<EDFAnnotation>& annotations,
    const std::optional<std::vector<AnnotationOverride>>& overrides);

// Replaces every override of the same annotation by `override`, appended at the end.
void setOverride(std::optional<std::vector<AnnotationOverride>>& overrides,
                 const AnnotationOverride& override);
// Removes the first note with the id, or records the deletion of the file annotation shown with
// it; an unknown id or an annotation deleted already changes nothing.
void deleteAnnotation(std::vector<LocalNote>& notes, const std::vector<EDFAnnotation>& annotations,
                      std::optional<std::vector<AnnotationOverride>>& overrides, const Uuid& id,
                      Timestamp at);
// Removes every override of the annotation: it shows again exactly as in the file.
void restoreAnnotation(std::optional<std::vector<AnnotationOverride>>& overrides, const Uuid& id);

}  // namespace annotations

void toJson(json::Json& out, const EDFAnnotation& value);
void fromJson(const json::Json& in, EDFAnnotation& value);
void toJson(json::Json& out, const LocalNote& value);
void fromJson(const json::Json& in, LocalNote& value);
void toJson(json::Json& out, const AnnotationOverride& value);
void fromJson(const json::Json& in, AnnotationOverride& value);

}  // namespace nevo
