#include "model/trace/FilterSettings.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const DownsampleOption& value) {
    out = Json(std::string(toRaw(value)));
}

void fromJson(const Json& in, DownsampleOption& value) {
    if (!in.is_string()) json::typeMismatch("a text");
    // An unknown rate never makes a document unreadable: it reads as no downsampling.
    value = downsampleOptionFromRaw(in.get_ref<const std::string&>()).value_or(DownsampleOption::native);
}

void toJson(Json& out, const FilterSettings& value) {
    out = ObjectWriter()
              .put("kind", value.kind)
              .put("highPassHz", value.highPassHz)
              .put("lowPassHz", value.lowPassHz)
              .put("downsample", value.downsample)
              .put("highPassEnabled", value.highPassEnabled)
              .put("lowPassEnabled", value.lowPassEnabled)
              .put("notchHz", value.notchHz)
              .put("notchQ", value.notchQ)
              .take();
}

void fromJson(const Json& in, FilterSettings& value) {
    const ObjectReader o(in);
    FilterSettings v;
    o.required("kind", v.kind);
    o.required("highPassHz", v.highPassHz);
    o.required("lowPassHz", v.lowPassHz);
    o.required("downsample", v.downsample);
    o.optional("highPassEnabled", v.highPassEnabled);
    o.optional("lowPassEnabled", v.lowPassEnabled);
    o.optional("notchHz", v.notchHz);
    o.optional("notchQ", v.notchQ);
    value = std::move(v);
}

}  // namespace nevo
