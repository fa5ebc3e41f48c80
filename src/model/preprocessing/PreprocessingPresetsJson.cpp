/*
 * Stores and loads a preset through one field table shared by both directions. The settings map
 * travels whole, so keys the typed settings view does not know are kept.
 */
#include "model/preprocessing/PreprocessingPresets.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// The infraslow flag and the steps are read as saved, so editing only the settings in stored JSON
// does not update them.
constexpr auto kPreprocessingPresetFields = json::fields(
    json::required("id", &PreprocessingPreset::id), json::required("name", &PreprocessingPreset::name),
    json::required("summary", &PreprocessingPreset::summary),
    json::required("steps", &PreprocessingPreset::steps),
    json::required("settings", &PreprocessingPreset::settings),
    json::required("isInfraslowSafe", &PreprocessingPreset::isInfraslowSafe),
    json::required("createdAt", &PreprocessingPreset::createdAt),
    json::required("updatedAt", &PreprocessingPreset::updatedAt));
}  // namespace

void toJson(Json& out, const PreprocessingPreset& value) {
    out = json::writeFields(value, kPreprocessingPresetFields);
}

void fromJson(const Json& in, PreprocessingPreset& value) {
    json::readFields(in, value, kPreprocessingPresetFields);
}

}  // namespace nevo
