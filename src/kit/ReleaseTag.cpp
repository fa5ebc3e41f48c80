#include "kit/ReleaseTag.h"

#include <vector>

#include "base/Numbers.h"
#include "base/Text.h"

namespace nevo::workspace::kit {
namespace {

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    std::string::size_type begin = 0;
    while (true) {
        const auto dot = text.find('.', begin);
        parts.push_back(text.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin));
        if (dot == std::string::npos) break;
        begin = dot + 1;
    }
    return parts;
}

long long partValue(const std::vector<std::string>& parts, std::size_t i) {
    if (i >= parts.size()) return 0;
    return numbers::parseInteger(parts[i]).value_or(0);
}

}  // namespace

std::string normalizedReleaseVersion(const std::string& version) {
    std::vector<std::string> parts = split(version);
    if (parts.size() > 2) parts.resize(2);
    for (std::string& part : parts) part = std::string(text::trimmedWhitespace(part));
    if (parts.front().empty()) return {};
    if (parts.size() == 1) return parts.front() + ".0";
    return parts[0] + "." + parts[1];
}

int compareReleaseVersions(const std::string& a, const std::string& b) {
    const std::vector<std::string> pa = split(a);
    const std::vector<std::string> pb = split(b);
    const std::size_t n = std::max(pa.size(), pb.size());
    for (std::size_t i = 0; i < n; ++i) {
        const long long x = partValue(pa, i);
        const long long y = partValue(pb, i);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

ReleaseTag releaseTag(const std::optional<std::string>& addedIn, const std::string& runningVersion) {
    const std::string running = normalizedReleaseVersion(runningVersion);
    if (!addedIn || running.empty()) return {};
    const std::string added = normalizedReleaseVersion(*addedIn);
    if (added.empty()) return {};
    if (added == running) return {ReleaseTagKind::isNew, {}};
    if (compareReleaseVersions(added, running) < 0) return {ReleaseTagKind::version, added};
    return {};
}

}  // namespace nevo::workspace::kit
