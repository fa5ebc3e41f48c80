/*
 * Converts the viewer's records to and from JSON objects. Each record has one constexpr table that
 * pairs JSON keys with members, and its toJson and fromJson hand over that same table, so both
 * directions agree on the keys and on which of them are required. A new member takes part only
 * once it is added to its table.
 */
#include "model/viewer/ViewerRecords.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// Row names are not part of this record. colorName is the one field here marked optional, matching
// its std::optional member; a renamed key would no longer match JSON written earlier.
constexpr auto kViewerRowDisplayFields =
    json::fields(json::required("gainFactor", &ViewerRowDisplay::gainFactor),
                 json::required("inverted", &ViewerRowDisplay::inverted),
                 json::optional("colorName", &ViewerRowDisplay::colorName));
}  // namespace

void toJson(Json& out, const ViewerRowDisplay& value) {
    // The whole value is assigned, so whatever out held before is replaced.
    out = json::writeFields(value, kViewerRowDisplayFields);
}

void fromJson(const Json& in, ViewerRowDisplay& value) {
    json::readFields(in, value, kViewerRowDisplayFields);
}

namespace {
constexpr auto kTraceDrawingPointFields =
    json::fields(json::required("t", &TraceDrawingPoint::t), json::required("y", &TraceDrawingPoint::y));
}  // namespace

void toJson(Json& out, const TraceDrawingPoint& value) {
    out = json::writeFields(value, kTraceDrawingPointFields);
}

void fromJson(const Json& in, TraceDrawingPoint& value) {
    json::readFields(in, value, kTraceDrawingPointFields);
}

namespace {
// width is the member as it stands, before the highlighter's factor of 4.5; that factor and the
// opacity are constants and have no key. points holds TraceDrawingPoint values, which have their
// own table above.
constexpr auto kTraceDrawingStrokeFields = json::fields(
    json::required("id", &TraceDrawingStroke::id), json::required("tool", &TraceDrawingStroke::tool),
    json::required("color", &TraceDrawingStroke::color), json::required("width", &TraceDrawingStroke::width),
    json::required("anchorTraceID", &TraceDrawingStroke::anchorTraceID),
    json::required("points", &TraceDrawingStroke::points),
    json::required("createdAt", &TraceDrawingStroke::createdAt));
}  // namespace

void toJson(Json& out, const TraceDrawingStroke& value) {
    out = json::writeFields(value, kTraceDrawingStrokeFields);
}

void fromJson(const Json& in, TraceDrawingStroke& value) {
    json::readFields(in, value, kTraceDrawingStrokeFields);
}

namespace {
constexpr auto kWaveformReferenceRulerPositionFields =
    json::fields(json::required("x", &WaveformReferenceRulerPosition::x),
                 json::required("y", &WaveformReferenceRulerPosition::y));
}  // namespace

void toJson(Json& out, const WaveformReferenceRulerPosition& value) {
    out = json::writeFields(value, kWaveformReferenceRulerPositionFields);
}

void fromJson(const Json& in, WaveformReferenceRulerPosition& value) {
    json::readFields(in, value, kWaveformReferenceRulerPositionFields);
}

namespace {
// The position is a single field of its own record type here, whereas the settings store keeps x
// and y under two separate keys.
constexpr auto kWaveformReferenceRulerStateFields =
    json::fields(json::required("isVisible", &WaveformReferenceRulerState::isVisible),
                 json::required("normalizedPosition", &WaveformReferenceRulerState::normalizedPosition));
}  // namespace

void toJson(Json& out, const WaveformReferenceRulerState& value) {
    out = json::writeFields(value, kWaveformReferenceRulerStateFields);
}

void fromJson(const Json& in, WaveformReferenceRulerState& value) {
    json::readFields(in, value, kWaveformReferenceRulerStateFields);
}

namespace {
// These keys are separate from the viewerSettingsKeys names. The clamping to 0 ... 1 belongs to
// WaveformCaliperState::load and is not part of this table.
constexpr auto kWaveformCaliperStateFields =
    json::fields(json::required("isVisible", &WaveformCaliperState::isVisible),
                 json::required("normalizedA", &WaveformCaliperState::normalizedA),
                 json::required("normalizedB", &WaveformCaliperState::normalizedB));
}  // namespace

void toJson(Json& out, const WaveformCaliperState& value) {
    out = json::writeFields(value, kWaveformCaliperStateFields);
}

void fromJson(const Json& in, WaveformCaliperState& value) {
    json::readFields(in, value, kWaveformCaliperStateFields);
}

}  // namespace nevo
