#include "model/analysis/ChannelGroups.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const RegionDefinition& v) {
    out = ObjectWriter()
              .put("id", v.id)
              .put("name", v.name)
              .put("channelIndexes", v.channelIndexes)
              .put("channelIDs", v.channelIDs)
              .put("channelLabels", v.channelLabels)
              .take();
}

void fromJson(const Json& in, RegionDefinition& v) {
    ObjectReader o(in);
    o.required("id", v.id);
    o.required("name", v.name);
    o.required("channelIndexes", v.channelIndexes);
    o.optional("channelIDs", v.channelIDs);
    o.optional("channelLabels", v.channelLabels);
}

void toJson(Json& out, const RegionPreset& v) {
    out = ObjectWriter()
              .put("id", v.id)
              .put("name", v.name)
              .put("recordingId", v.recordingId)
              .put("regions", v.regions)
              .put("allowsChannelsInMultipleRegions", v.allowsChannelsInMultipleRegions)
              .put("createdAt", v.createdAt)
              .put("updatedAt", v.updatedAt)
              .take();
}

void fromJson(const Json& in, RegionPreset& v) {
    ObjectReader o(in);
    o.required("id", v.id);
    o.required("name", v.name);
    o.optional("recordingId", v.recordingId);
    o.required("regions", v.regions);
    o.required("allowsChannelsInMultipleRegions", v.allowsChannelsInMultipleRegions);
    o.required("createdAt", v.createdAt);
    o.required("updatedAt", v.updatedAt);
}

}  // namespace nevo
