#include "model/viewer/ViewerRecords.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const ViewerRowDisplay& value) {
    out = ObjectWriter()
              .put("gainFactor", value.gainFactor)
              .put("inverted", value.inverted)
              .put("colorName", value.colorName)
              .take();
}

void fromJson(const Json& in, ViewerRowDisplay& value) {
    const ObjectReader o(in);
    ViewerRowDisplay v;
    o.required("gainFactor", v.gainFactor);
    o.required("inverted", v.inverted);
    o.optional("colorName", v.colorName);
    value = std::move(v);
}

void toJson(Json& out, const TraceDrawingPoint& value) {
    out = ObjectWriter().put("t", value.t).put("y", value.y).take();
}

void fromJson(const Json& in, TraceDrawingPoint& value) {
    const ObjectReader o(in);
    TraceDrawingPoint v;
    o.required("t", v.t);
    o.required("y", v.y);
    value = v;
}

void toJson(Json& out, const TraceDrawingStroke& value) {
    out = ObjectWriter()
              .put("id", value.id)
              .put("tool", value.tool)
              .put("color", value.color)
              .put("width", value.width)
              .put("anchorTraceID", value.anchorTraceID)
              .put("points", value.points)
              .put("createdAt", value.createdAt)
              .take();
}

void fromJson(const Json& in, TraceDrawingStroke& value) {
    const ObjectReader o(in);
    TraceDrawingStroke v;
    o.required("id", v.id);
    o.required("tool", v.tool);
    o.required("color", v.color);
    o.required("width", v.width);
    o.required("anchorTraceID", v.anchorTraceID);
    o.required("points", v.points);
    o.required("createdAt", v.createdAt);
    value = std::move(v);
}

void toJson(Json& out, const WaveformReferenceRulerPosition& value) {
    out = ObjectWriter().put("x", value.x).put("y", value.y).take();
}

void fromJson(const Json& in, WaveformReferenceRulerPosition& value) {
    const ObjectReader o(in);
    WaveformReferenceRulerPosition v;
    o.required("x", v.x);
    o.required("y", v.y);
    value = v;
}

void toJson(Json& out, const WaveformReferenceRulerState& value) {
    out = ObjectWriter()
              .put("isVisible", value.isVisible)
              .put("normalizedPosition", value.normalizedPosition)
              .take();
}

void fromJson(const Json& in, WaveformReferenceRulerState& value) {
    const ObjectReader o(in);
    WaveformReferenceRulerState v;
    o.required("isVisible", v.isVisible);
    o.required("normalizedPosition", v.normalizedPosition);
    value = v;
}

void toJson(Json& out, const WaveformCaliperState& value) {
    out = ObjectWriter()
              .put("isVisible", value.isVisible)
              .put("normalizedA", value.normalizedA)
              .put("normalizedB", value.normalizedB)
              .take();
}

void fromJson(const Json& in, WaveformCaliperState& value) {
    const ObjectReader o(in);
    WaveformCaliperState v;
    o.required("isVisible", v.isVisible);
    o.required("normalizedA", v.normalizedA);
    o.required("normalizedB", v.normalizedB);
    value = v;
}

}  // namespace nevo
