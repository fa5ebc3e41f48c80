/*
 * Converts the steps of a saved run and their time windows to JSON and back, using one key table
 * per record for both directions. A step holds a list of windows, so a change to the window table
 * also changes how steps are stored.
 */
#include "model/preprocessing/PreprocessingSteps.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
constexpr auto kPreprocessingWindowRecordFields =
    json::fields(json::required("id", &PreprocessingWindowRecord::id),
                 json::required("startTime", &PreprocessingWindowRecord::startTime),
                 json::required("duration", &PreprocessingWindowRecord::duration),
                 json::required("label", &PreprocessingWindowRecord::label));
}  // namespace

void toJson(Json& out, const PreprocessingWindowRecord& v) {
    out = json::writeFields(v, kPreprocessingWindowRecordFields);
}

void fromJson(const Json& in, PreprocessingWindowRecord& v) {
    json::readFields(in, v, kPreprocessingWindowRecordFields);
}

namespace {
// The id has to be stored because a new record starts with a random one, and a step read back
// would otherwise get another identity. The parameters matter beyond display:
// isLegacyPreprocessingStep looks there for "icaVersion" and "detectorVersion", so an ICA step
// that lost its key would turn into history and vanish from the step lines.
constexpr auto kPreprocessingStepRecordFields =
    json::fields(json::required("id", &PreprocessingStepRecord::id),
                 json::required("kind", &PreprocessingStepRecord::kind),
                 json::required("summary", &PreprocessingStepRecord::summary),
                 json::required("parameters", &PreprocessingStepRecord::parameters),
                 json::required("affectedChannels", &PreprocessingStepRecord::affectedChannels),
                 json::required("affectedWindows", &PreprocessingStepRecord::affectedWindows),
                 json::required("affectedComponents", &PreprocessingStepRecord::affectedComponents),
                 json::required("warnings", &PreprocessingStepRecord::warnings));
}  // namespace

void toJson(Json& out, const PreprocessingStepRecord& v) {
    out = json::writeFields(v, kPreprocessingStepRecordFields);
}

void fromJson(const Json& in, PreprocessingStepRecord& v) {
    json::readFields(in, v, kPreprocessingStepRecordFields);
}

}  // namespace nevo
