#pragma once

// A named group of workspace records. A project holds only the identifiers of the records it
// groups, never copies; it checks nothing (repeats and identifiers of records that no longer
// exist are kept, in stored order).

#include <string>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"

namespace nevo {

struct ResearchProject {
    Uuid id = Uuid::random();
    std::string name;
    std::string note;
    std::vector<Uuid> recordingIds;
    std::vector<Uuid> analysisRunIds;
    std::vector<Uuid> exportRecordIds;
    std::vector<Uuid> parameterPresetIds;
    std::vector<Uuid> excludedWindowIds;
    Timestamp createdAt;
    Timestamp updatedAt;

    bool operator==(const ResearchProject&) const = default;
};

// Every key is required; every list is always written, empty as [].
void toJson(json::Json& out, const ResearchProject& value);
void fromJson(const json::Json& in, ResearchProject& value);

}  // namespace nevo
