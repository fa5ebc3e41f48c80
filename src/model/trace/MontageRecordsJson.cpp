/*
 * Maps montage records to and from JSON through constant field tables, one per record type. Each
 * table is used by both the writer and the reader of its type, so the two directions cannot drift
 * apart. A preset contains a list of pairs, so the JSON of a preset depends on the pair mapping as
 * well.
 */
#include "model/trace/MontageRecords.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
constexpr auto kBipolarPairFields = json::fields(
    json::required("id", &BipolarPair::id),
    json::required("firstChannelIndex", &BipolarPair::firstChannelIndex),
    json::required("secondChannelIndex", &BipolarPair::secondChannelIndex),
    json::required("outputLabel", &BipolarPair::outputLabel), json::required("order", &BipolarPair::order));
}  // namespace

void toJson(Json& out, const BipolarPair& value) {
    out = json::writeFields(value, kBipolarPairFields);
}

void fromJson(const Json& in, BipolarPair& value) {
    json::readFields(in, value, kBipolarPairFields);
}

namespace {
// referenceChannelIndex is the one std::optional member of the preset and the one entry marked
// optional; a new member needs an entry here to be written and read.
constexpr auto kMontagePresetFields =
    json::fields(json::required("id", &MontagePreset::id), json::required("name", &MontagePreset::name),
                 json::required("mode", &MontagePreset::mode),
                 json::optional("referenceChannelIndex", &MontagePreset::referenceChannelIndex),
                 json::required("hideReferenceChannel", &MontagePreset::hideReferenceChannel),
                 json::required("bipolarPairs", &MontagePreset::bipolarPairs),
                 json::required("selectedChannelIndexes", &MontagePreset::selectedChannelIndexes),
                 json::required("createdAt", &MontagePreset::createdAt),
                 json::required("updatedAt", &MontagePreset::updatedAt));
}  // namespace

void toJson(Json& out, const MontagePreset& value) {
    out = json::writeFields(value, kMontagePresetFields);
}

// Does not itself sort or renumber bipolarPairs.
void fromJson(const Json& in, MontagePreset& value) {
    json::readFields(in, value, kMontagePresetFields);
}

}  // namespace nevo
