#include "model/preprocessing/PreprocessingInputContract.h"

namespace nevo {

void toJson(json::Json& out, const PreprocessingInputContract& value) {
    out = json::ObjectWriter()
              .put("schemaVersion", value.schemaVersion)
              .put("algorithmVersion", value.algorithmVersion)
              .put("inputChannelIndexes", value.inputChannelIndexes)
              .put("referenceChannelIndexes", value.referenceChannelIndexes)
              .put("outputChannelIndexes", value.outputChannelIndexes)
              .put("excludedChannelIndexes", value.excludedChannelIndexes)
              .put("originalUnitsByIndex", value.originalUnitsByIndex)
              .put("interpolatedChannelIndexes", value.interpolatedChannelIndexes)
              .take();
}

void fromJson(const json::Json& in, PreprocessingInputContract& value) {
    const json::ObjectReader reader(in);
    PreprocessingInputContract v;
    reader.required("schemaVersion", v.schemaVersion);
    reader.required("algorithmVersion", v.algorithmVersion);
    reader.required("inputChannelIndexes", v.inputChannelIndexes);
    reader.required("referenceChannelIndexes", v.referenceChannelIndexes);
    reader.required("outputChannelIndexes", v.outputChannelIndexes);
    reader.required("excludedChannelIndexes", v.excludedChannelIndexes);
    reader.required("originalUnitsByIndex", v.originalUnitsByIndex);
    reader.optional("interpolatedChannelIndexes", v.interpolatedChannelIndexes);
    value = std::move(v);
}

}  // namespace nevo
