/*
 * Converts a recording's electrode layout and its single positions to and from JSON. As with
 * annotations, one table per type serves both directions, and the layout's `positions` list holds
 * entries in the form the position table describes.
 */
#include "model/recording/ElectrodeLayoutRecord.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// The label and the three coordinates must be present, so a position with a missing coordinate is
// refused rather than placed at 0; the second name may be absent.
constexpr auto kRecordingElectrodeLayoutPositionFields =
    json::fields(json::required("label", &RecordingElectrodeLayout::Position::label),
                 json::required("x", &RecordingElectrodeLayout::Position::x),
                 json::required("y", &RecordingElectrodeLayout::Position::y),
                 json::required("z", &RecordingElectrodeLayout::Position::z),
                 json::optional("name", &RecordingElectrodeLayout::Position::name));
}  // namespace

void toJson(Json& out, const RecordingElectrodeLayout::Position& value) {
    out = json::writeFields(value, kRecordingElectrodeLayoutPositionFields);
}

void fromJson(const Json& in, RecordingElectrodeLayout::Position& value) {
    json::readFields(in, value, kRecordingElectrodeLayoutPositionFields);
}

namespace {
// The file name, format and cap name are optional because they depend on where the layout came
// from. The mirrored and axesTurned flags are optional too, and a missing key stays distinct from
// a stored false.
constexpr auto kRecordingElectrodeLayoutFields =
    json::fields(json::required("source", &RecordingElectrodeLayout::source),
                 json::optional("fileName", &RecordingElectrodeLayout::fileName),
                 json::optional("fileFormat", &RecordingElectrodeLayout::fileFormat),
                 json::optional("capName", &RecordingElectrodeLayout::capName),
                 json::required("positions", &RecordingElectrodeLayout::positions),
                 json::optional("mirrored", &RecordingElectrodeLayout::mirrored),
                 json::optional("axesTurned", &RecordingElectrodeLayout::axesTurned),
                 json::required("confirmedAt", &RecordingElectrodeLayout::confirmedAt));
}  // namespace

void toJson(Json& out, const RecordingElectrodeLayout& value) {
    out = json::writeFields(value, kRecordingElectrodeLayoutFields);
}

void fromJson(const Json& in, RecordingElectrodeLayout& value) {
    json::readFields(in, value, kRecordingElectrodeLayoutFields);
}

}  // namespace nevo
