/*
 * Saves and restores the input contract of a run through a single table of keys and members, used
 * for both directions.
 */
#include "model/preprocessing/PreprocessingInputContract.h"

#include "base/json/JsonFields.h"

namespace nevo {

namespace {
// originalUnitsByIndex is keyed by index text, so channel 3 has the key "3".
// interpolatedChannelIndexes alone may be missing on reading; an absent list is a different value
// from an empty one when contracts are compared.
constexpr auto kPreprocessingInputContractFields = json::fields(
    json::required("schemaVersion", &PreprocessingInputContract::schemaVersion),
    json::required("algorithmVersion", &PreprocessingInputContract::algorithmVersion),
    json::required("inputChannelIndexes", &PreprocessingInputContract::inputChannelIndexes),
    json::required("referenceChannelIndexes", &PreprocessingInputContract::referenceChannelIndexes),
    json::required("outputChannelIndexes", &PreprocessingInputContract::outputChannelIndexes),
    json::required("excludedChannelIndexes", &PreprocessingInputContract::excludedChannelIndexes),
    json::required("originalUnitsByIndex", &PreprocessingInputContract::originalUnitsByIndex),
    json::optional("interpolatedChannelIndexes", &PreprocessingInputContract::interpolatedChannelIndexes));
}  // namespace

void toJson(json::Json& out, const PreprocessingInputContract& value) {
    out = json::writeFields(value, kPreprocessingInputContractFields);
}

void fromJson(const json::Json& in, PreprocessingInputContract& value) {
    json::readFields(in, value, kPreprocessingInputContractFields);
}

}  // namespace nevo
