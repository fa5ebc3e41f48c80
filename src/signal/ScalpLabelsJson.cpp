/*
 * Converts a label resolution to and from a JSON object; each function spells out the five keys
 * itself, so renaming one means changing both.
 */
#include "signal/ScalpLabels.h"

#include "base/json/Json.h"

namespace nevo {

void toJson(json::Json& out, const ScalpLabelResolution& value) {
    out = json::ObjectWriter()
              .put("originalLabel", value.originalLabel)
              .put("canonicalLabel", value.canonicalLabel)
              .put("normalizedCandidate", value.normalizedCandidate)
              .put("status", value.status)
              .put("warning", value.warning)
              .take();
}

// Fields are assigned one by one, so a read that throws partway leaves the earlier fields of value
// replaced and the later ones untouched.
void fromJson(const json::Json& in, ScalpLabelResolution& value) {
    const json::ObjectReader reader(in);
    value.originalLabel = reader.required<std::string>("originalLabel");
    value.canonicalLabel = reader.optional<std::string>("canonicalLabel");
    value.normalizedCandidate = reader.required<std::string>("normalizedCandidate");
    value.status = reader.required<ScalpLabelResolutionStatus>("status");
    value.warning = reader.optional<std::string>("warning");
}

}  // namespace nevo
