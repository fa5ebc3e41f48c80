/*
 * Converts projects to and from JSON through one field table shared by both directions, without
 * looking up the identifiers it carries.
 */
#include "model/research/ResearchProject.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// Every member has an entry and every entry is required, so a project with nothing in a list must
// still have that list's key. A new required key would make projects stored before it unreadable.
constexpr auto kResearchProjectFields =
    json::fields(json::required("id", &ResearchProject::id), json::required("name", &ResearchProject::name),
                 json::required("note", &ResearchProject::note),
                 json::required("recordingIds", &ResearchProject::recordingIds),
                 json::required("analysisRunIds", &ResearchProject::analysisRunIds),
                 json::required("exportRecordIds", &ResearchProject::exportRecordIds),
                 json::required("parameterPresetIds", &ResearchProject::parameterPresetIds),
                 json::required("excludedWindowIds", &ResearchProject::excludedWindowIds),
                 json::required("createdAt", &ResearchProject::createdAt),
                 json::required("updatedAt", &ResearchProject::updatedAt));
}  // namespace

// Writes updatedAt as held; whoever edits a project has to set it beforehand.
void toJson(Json& out, const ResearchProject& value) {
    out = json::writeFields(value, kResearchProjectFields);
}

void fromJson(const Json& in, ResearchProject& value) {
    json::readFields(in, value, kResearchProjectFields);
}

}  // namespace nevo
