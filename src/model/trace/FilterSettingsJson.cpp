/*
 * Reads and writes the filter settings through one field table, with the downsampling option
 * stored as its raw text. The reader is lenient about an unknown rate but not about a value of the
 * wrong type.
 */
#include "model/trace/FilterSettings.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const DownsampleOption& value) {
    out = Json(std::string(toRaw(value)));
}

void fromJson(const Json& in, DownsampleOption& value) {
    // This check must come first, because get_ref below needs a string. After it, "256 Hz"
    // matches, while "256 hz" reads as native.
    if (!in.is_string()) json::typeMismatch("a text");
    // An unknown rate never makes a document unreadable: it reads as no downsampling.
    value = downsampleOptionFromRaw(in.get_ref<const std::string&>()).value_or(DownsampleOption::native);
}

namespace {
// The switches are optional because their absence carries meaning: with both missing, `kind` alone
// decides the filter.
constexpr auto kFilterSettingsFields = json::fields(
    json::required("kind", &FilterSettings::kind), json::required("highPassHz", &FilterSettings::highPassHz),
    json::required("lowPassHz", &FilterSettings::lowPassHz),
    json::required("downsample", &FilterSettings::downsample),
    json::optional("highPassEnabled", &FilterSettings::highPassEnabled),
    json::optional("lowPassEnabled", &FilterSettings::lowPassEnabled),
    json::optional("notchHz", &FilterSettings::notchHz), json::optional("notchQ", &FilterSettings::notchQ));
}  // namespace

void toJson(Json& out, const FilterSettings& value) {
    out = json::writeFields(value, kFilterSettingsFields);
}

void fromJson(const Json& in, FilterSettings& value) {
    json::readFields(in, value, kFilterSettingsFields);
}

}  // namespace nevo
