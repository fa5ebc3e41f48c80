#include "model/recording/ElectrodeLayoutRecord.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const RecordingElectrodeLayout::Position& value) {
    out = ObjectWriter()
              .put("label", value.label)
              .put("x", value.x)
              .put("y", value.y)
              .put("z", value.z)
              .put("name", value.name)
              .take();
}

void fromJson(const Json& in, RecordingElectrodeLayout::Position& value) {
    const ObjectReader o(in);
    RecordingElectrodeLayout::Position v;
    o.required("label", v.label);
    o.required("x", v.x);
    o.required("y", v.y);
    o.required("z", v.z);
    o.optional("name", v.name);
    value = std::move(v);
}

void toJson(Json& out, const RecordingElectrodeLayout& value) {
    out = ObjectWriter()
              .put("source", value.source)
              .put("fileName", value.fileName)
              .put("fileFormat", value.fileFormat)
              .put("capName", value.capName)
              .put("positions", value.positions)
              .put("mirrored", value.mirrored)
              .put("axesTurned", value.axesTurned)
              .put("confirmedAt", value.confirmedAt)
              .take();
}

void fromJson(const Json& in, RecordingElectrodeLayout& value) {
    const ObjectReader o(in);
    RecordingElectrodeLayout v;
    o.required("source", v.source);
    o.optional("fileName", v.fileName);
    o.optional("fileFormat", v.fileFormat);
    o.optional("capName", v.capName);
    o.required("positions", v.positions);
    o.optional("mirrored", v.mirrored);
    o.optional("axesTurned", v.axesTurned);
    o.required("confirmedAt", v.confirmedAt);
    value = std::move(v);
}

}  // namespace nevo
