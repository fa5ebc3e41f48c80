#include "model/recording/Annotations.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const EDFAnnotation& v) {
    out = ObjectWriter()
              .put("id", v.id)
              .put("onsetSeconds", v.onsetSeconds)
              .put("durationSeconds", v.durationSeconds)
              .put("text", v.text)
              .put("source", v.source)
              .put("originalEDFOnsetSeconds", v.originalEDFOnsetSeconds)
              .take();
}

void fromJson(const Json& in, EDFAnnotation& v) {
    ObjectReader o(in);
    o.required("id", v.id);
    o.required("onsetSeconds", v.onsetSeconds);
    o.optional("durationSeconds", v.durationSeconds);
    o.required("text", v.text);
    o.required("source", v.source);
    o.optional("originalEDFOnsetSeconds", v.originalEDFOnsetSeconds);
}

void toJson(Json& out, const LocalNote& v) {
    out = ObjectWriter()
              .put("id", v.id)
              .put("onsetSeconds", v.onsetSeconds)
              .put("durationSeconds", v.durationSeconds)
              .put("text", v.text)
              .put("linkedChannelIndexes", v.linkedChannelIndexes)
              .put("createdAt", v.createdAt)
              .put("kind", v.kind)
              .put("updatedAt", v.updatedAt)
              .take();
}

void fromJson(const Json& in, LocalNote& v) {
    ObjectReader o(in);
    o.required("id", v.id);
    o.required("onsetSeconds", v.onsetSeconds);
    o.optional("durationSeconds", v.durationSeconds);
    o.required("text", v.text);
    o.required("linkedChannelIndexes", v.linkedChannelIndexes);
    o.required("createdAt", v.createdAt);
    o.optional("kind", v.kind);
    o.optional("updatedAt", v.updatedAt);
}

void toJson(Json& out, const AnnotationOverride& v) {
    out = ObjectWriter()
              .put("annotationID", v.annotationID)
              .put("isDeleted", v.isDeleted)
              .put("onsetSeconds", v.onsetSeconds)
              .put("durationSeconds", v.durationSeconds)
              .put("text", v.text)
              .put("kind", v.kind)
              .put("editedAt", v.editedAt)
              .take();
}

void fromJson(const Json& in, AnnotationOverride& v) {
    ObjectReader o(in);
    o.required("annotationID", v.annotationID);
    o.required("isDeleted", v.isDeleted);
    o.required("onsetSeconds", v.onsetSeconds);
    o.optional("durationSeconds", v.durationSeconds);
    o.required("text", v.text);
    o.optional("kind", v.kind);
    o.required("editedAt", v.editedAt);
}

}  // namespace nevo
