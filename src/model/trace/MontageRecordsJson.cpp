#include "model/trace/MontageRecords.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const BipolarPair& value) {
    out = ObjectWriter()
              .put("id", value.id)
              .put("firstChannelIndex", value.firstChannelIndex)
              .put("secondChannelIndex", value.secondChannelIndex)
              .put("outputLabel", value.outputLabel)
              .put("order", value.order)
              .take();
}

void fromJson(const Json& in, BipolarPair& value) {
    const ObjectReader o(in);
    BipolarPair v;
    o.required("id", v.id);
    o.required("firstChannelIndex", v.firstChannelIndex);
    o.required("secondChannelIndex", v.secondChannelIndex);
    o.required("outputLabel", v.outputLabel);
    o.required("order", v.order);
    value = std::move(v);
}

void toJson(Json& out, const MontagePreset& value) {
    out = ObjectWriter()
              .put("id", value.id)
              .put("name", value.name)
              .put("mode", value.mode)
              .put("referenceChannelIndex", value.referenceChannelIndex)
              .put("hideReferenceChannel", value.hideReferenceChannel)
              .put("bipolarPairs", value.bipolarPairs)
              .put("selectedChannelIndexes", value.selectedChannelIndexes)
              .put("createdAt", value.createdAt)
              .put("updatedAt", value.updatedAt)
              .take();
}

void fromJson(const Json& in, MontagePreset& value) {
    const ObjectReader o(in);
    MontagePreset v;
    o.required("id", v.id);
    o.required("name", v.name);
    o.required("mode", v.mode);
    o.optional("referenceChannelIndex", v.referenceChannelIndex);
    o.required("hideReferenceChannel", v.hideReferenceChannel);
    o.required("bipolarPairs", v.bipolarPairs);
    o.required("selectedChannelIndexes", v.selectedChannelIndexes);
    o.required("createdAt", v.createdAt);
    o.required("updatedAt", v.updatedAt);
    value = std::move(v);
}

}  // namespace nevo
