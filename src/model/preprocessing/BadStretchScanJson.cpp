/*
 * Converts the bad-stretch scan summary, its windows and single stretches to JSON and back, and
 * offers a separate shape check for a summary. Reading a summary does not run that check, so code
 * that indexes into a window's over list should call hasValidShape first.
 */
#include "model/preprocessing/BadStretchScan.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

// True when each window holds exactly three entries in over. Sizes 3, 3, 2 give false at the third
// window; a summary without windows gives true. No other field is looked at.
bool BadStretchScanSummary::hasValidShape() const {
    for (const auto& w : windows) {
        if (w.over.size() != 3) return false;
    }
    return true;
}

void toJson(Json& out, const BadStretchScanSummary::Window& v) {
    out = ObjectWriter()
              .put("start", v.start)
              .put("duration", v.duration)
              .put("over", v.over)
              .put("largestZ", v.largestZ)
              .take();
}

void fromJson(const Json& in, BadStretchScanSummary::Window& v) {
    ObjectReader o(in);
    o.required("start", v.start);
    o.required("duration", v.duration);
    o.required("over", v.over);
    o.required("largestZ", v.largestZ);
}

void toJson(Json& out, const BadStretchScanSummary& v) {
    out = ObjectWriter()
              .put("version", v.version)
              .put("sampleRate", v.sampleRate)
              .put("channelIndexes", v.channelIndexes)
              .put("leftOut", v.leftOut)
              .put("windowCount", v.windowCount)
              .put("rangeStart", v.rangeStart)
              .put("rangeDuration", v.rangeDuration)
              .put("windows", v.windows)
              .take();
}

void fromJson(const Json& in, BadStretchScanSummary& v) {
    ObjectReader o(in);
    o.required("version", v.version);
    o.required("sampleRate", v.sampleRate);
    o.required("channelIndexes", v.channelIndexes);
    o.required("leftOut", v.leftOut);
    // The count is read on its own and not compared with the length of windows, so neither can be
    // taken from the other.
    o.required("windowCount", v.windowCount);
    o.required("rangeStart", v.rangeStart);
    o.required("rangeDuration", v.rangeDuration);
    o.required("windows", v.windows);
}

void toJson(Json& out, const BadStretch& v) {
    out = ObjectWriter()
              .put("start", v.start)
              .put("duration", v.duration)
              .put("channelShare", v.channelShare)
              .put("largestZ", v.largestZ)
              .take();
}

// All four fields are required, and none is checked for its range here.
void fromJson(const Json& in, BadStretch& v) {
    ObjectReader o(in);
    o.required("start", v.start);
    o.required("duration", v.duration);
    o.required("channelShare", v.channelShare);
    o.required("largestZ", v.largestZ);
}

}  // namespace nevo
