/*
 * Converts channel groups and saved sets of them to and from JSON. Each type has one field table
 * that pairs a key with a member, and its toJson and fromJson both hand on that same table, so the
 * two directions can't disagree on a key or on whether it is required.
 */
#include "model/analysis/ChannelGroups.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
constexpr auto kRegionDefinitionFields =
    json::fields(json::required("id", &RegionDefinition::id), json::required("name", &RegionDefinition::name),
                 json::required("channelIndexes", &RegionDefinition::channelIndexes),
                 json::optional("channelIDs", &RegionDefinition::channelIDs),
                 json::optional("channelLabels", &RegionDefinition::channelLabels));
}  // namespace

void toJson(Json& out, const RegionDefinition& v) {
    out = json::writeFields(v, kRegionDefinitionFields);
}

void fromJson(const Json& in, RegionDefinition& v) {
    json::readFields(in, v, kRegionDefinitionFields);
}

namespace {
// A member added to RegionPreset but not listed here stays out of the JSON although the defaulted
// operator== still compares it, so a preset might not come back equal.
constexpr auto kRegionPresetFields = json::fields(
    json::required("id", &RegionPreset::id), json::required("name", &RegionPreset::name),
    json::optional("recordingId", &RegionPreset::recordingId),
    json::required("regions", &RegionPreset::regions),
    json::required("allowsChannelsInMultipleRegions", &RegionPreset::allowsChannelsInMultipleRegions),
    json::required("createdAt", &RegionPreset::createdAt),
    json::required("updatedAt", &RegionPreset::updatedAt));
}  // namespace

void toJson(Json& out, const RegionPreset& v) {
    out = json::writeFields(v, kRegionPresetFields);
}

void fromJson(const Json& in, RegionPreset& v) {
    json::readFields(in, v, kRegionPresetFields);
}

}  // namespace nevo
