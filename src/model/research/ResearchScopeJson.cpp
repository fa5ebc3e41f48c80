#include "model/research/ResearchScope.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const ResearchScopeSelection& value) {
    out = ObjectWriter()
              .put("recordingId", value.recordingId)
              .put("kind", value.kind)
              .put("startSeconds", value.startSeconds)
              .put("endSeconds", value.endSeconds)
              .put("savedWindowId", value.savedWindowId)
              .put("channelIndexes", value.channelIndexes)
              .put("entryContext", value.entryContext)
              .take();
}

void fromJson(const Json& in, ResearchScopeSelection& value) {
    const ObjectReader o(in);
    ResearchScopeSelection v;
    o.required("recordingId", v.recordingId);
    o.required("kind", v.kind);
    o.optional("startSeconds", v.startSeconds);
    o.optional("endSeconds", v.endSeconds);
    o.optional("savedWindowId", v.savedWindowId);
    o.required("channelIndexes", v.channelIndexes);
    o.required("entryContext", v.entryContext);
    value = std::move(v);
}

void toJson(Json& out, const ResolvedResearchScope& value) {
    out = ObjectWriter()
              .put("recordingId", value.recordingId)
              .put("kind", value.kind)
              .put("savedWindowId", value.savedWindowId)
              .put("startSeconds", value.startSeconds)
              .put("endSeconds", value.endSeconds)
              .put("durationSeconds", value.durationSeconds)
              .put("sampleStart", value.sampleStart)
              .put("estimatedSampleCount", value.estimatedSampleCount)
              .put("channelIndexes", value.channelIndexes)
              .put("estimatedCSVByteCount", value.estimatedCSVByteCount)
              .put("warnings", value.warnings)
              .take();
}

void fromJson(const Json& in, ResolvedResearchScope& value) {
    const ObjectReader o(in);
    ResolvedResearchScope v;
    o.required("recordingId", v.recordingId);
    o.required("kind", v.kind);
    o.optional("savedWindowId", v.savedWindowId);
    o.required("startSeconds", v.startSeconds);
    o.required("endSeconds", v.endSeconds);
    o.required("durationSeconds", v.durationSeconds);
    o.required("sampleStart", v.sampleStart);
    o.required("estimatedSampleCount", v.estimatedSampleCount);
    o.required("channelIndexes", v.channelIndexes);
    o.required("estimatedCSVByteCount", v.estimatedCSVByteCount);
    o.required("warnings", v.warnings);
    value = std::move(v);
}

void toJson(Json& out, const SavedResearchWindow& value) {
    out = ObjectWriter()
              .put("id", value.id)
              .put("recordingId", value.recordingId)
              .put("label", value.label)
              .put("start", value.start)
              .put("duration", value.duration)
              .put("channelIndexes", value.channelIndexes)
              .put("createdAt", value.createdAt)
              .put("updatedAt", value.updatedAt)
              .take();
}

void fromJson(const Json& in, SavedResearchWindow& value) {
    const ObjectReader o(in);
    SavedResearchWindow v;
    o.required("id", v.id);
    o.required("recordingId", v.recordingId);
    o.required("label", v.label);
    o.required("start", v.start);
    o.required("duration", v.duration);
    o.required("channelIndexes", v.channelIndexes);
    o.required("createdAt", v.createdAt);
    o.required("updatedAt", v.updatedAt);
    value = std::move(v);
}

}  // namespace nevo
