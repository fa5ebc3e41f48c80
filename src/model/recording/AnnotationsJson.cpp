/*
 * Converts file annotations, user notes and annotation overrides to and from JSON. Each type has
 * one constant table pairing a JSON key with a struct member, and its toJson and fromJson both go
 * through that table, so the keys written and the keys read can't drift apart. A new struct member
 * isn't stored until it is added to its table.
 */
#include "model/recording/Annotations.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// The two onsets are separate keys: onsetSeconds must be present, while the onset as stated by the
// file may be missing and is then an absent optional.
constexpr auto kEDFAnnotationFields = json::fields(
    json::required("id", &EDFAnnotation::id), json::required("onsetSeconds", &EDFAnnotation::onsetSeconds),
    json::optional("durationSeconds", &EDFAnnotation::durationSeconds),
    json::required("text", &EDFAnnotation::text), json::required("source", &EDFAnnotation::source),
    json::optional("originalEDFOnsetSeconds", &EDFAnnotation::originalEDFOnsetSeconds));
}  // namespace

void toJson(Json& out, const EDFAnnotation& v) {
    out = json::writeFields(v, kEDFAnnotationFields);
}

void fromJson(const Json& in, EDFAnnotation& v) {
    json::readFields(in, v, kEDFAnnotationFields);
}

namespace {
// linkedChannelIndexes is required, so a note linked to no channel needs an empty list rather than
// a missing key.
constexpr auto kLocalNoteFields = json::fields(
    json::required("id", &LocalNote::id), json::required("onsetSeconds", &LocalNote::onsetSeconds),
    json::optional("durationSeconds", &LocalNote::durationSeconds), json::required("text", &LocalNote::text),
    json::required("linkedChannelIndexes", &LocalNote::linkedChannelIndexes),
    json::required("createdAt", &LocalNote::createdAt), json::optional("kind", &LocalNote::kind),
    json::optional("updatedAt", &LocalNote::updatedAt));
}  // namespace

void toJson(Json& out, const LocalNote& v) {
    out = json::writeFields(v, kLocalNoteFields);
}

void fromJson(const Json& in, LocalNote& v) {
    json::readFields(in, v, kLocalNoteFields);
}

namespace {
// The onset and text are required even when isDeleted is true, so whoever records a deletion has
// to fill them too.
constexpr auto kAnnotationOverrideFields = json::fields(
    json::required("annotationID", &AnnotationOverride::annotationID),
    json::required("isDeleted", &AnnotationOverride::isDeleted),
    json::required("onsetSeconds", &AnnotationOverride::onsetSeconds),
    json::optional("durationSeconds", &AnnotationOverride::durationSeconds),
    json::required("text", &AnnotationOverride::text), json::optional("kind", &AnnotationOverride::kind),
    json::required("editedAt", &AnnotationOverride::editedAt));
}  // namespace

void toJson(Json& out, const AnnotationOverride& v) {
    out = json::writeFields(v, kAnnotationOverrideFields);
}

void fromJson(const Json& in, AnnotationOverride& v) {
    json::readFields(in, v, kAnnotationOverrideFields);
}

}  // namespace nevo
