#pragma once

// Which tag a user-guide entry carries beside its title: "NEW" when it was added in the running
// version, the older version it was added in, or none.

#include <optional>
#include <string>

namespace nevo::kit {

// major.minor: at most the first two parts, each trimmed of blanks (not of line breaks), ".0" after a single
// part
// ("2" -> "2.0", "1.3.2" -> "1.3"); a text whose first part is empty gives "".
std::string normalizedReleaseVersion(const std::string& version);

// Part by part as integers, empty parts dropped ("1..3" is 1.3), missing or non-numeric parts
// counting 0 (1.9 < 1.10): <0, 0, >0.
int compareReleaseVersions(const std::string& a, const std::string& b);

enum class ReleaseTagKind { none, isNew, version };

struct ReleaseTag {
    ReleaseTagKind kind = ReleaseTagKind::none;
    std::string version;  // the normalised version a version tag shows

    bool operator==(const ReleaseTag&) const = default;
};

// `runningVersion` is the application's short version; empty when it has none. An entry whose
// version normalises to "" (an empty text, ".5") gets no tag rather than an empty capsule.
ReleaseTag releaseTag(const std::optional<std::string>& addedIn, const std::string& runningVersion);

}  // namespace nevo::kit
