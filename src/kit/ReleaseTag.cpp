/*
 * Chooses the tag for an entry from the version it was added in and the version now running.
 * releaseTag shortens both to their first two parts, compares them as text to find an entry that
 * is new, then as numbers to find an older one. The default tag comes back when a version is
 * absent or has no first part, or when the entry belongs to a later version than the running one.
 */
#include "kit/ReleaseTag.h"

#include <string_view>
#include <vector>

#include "base/Numbers.h"

namespace nevo::kit {
namespace {

// Keeps empty pieces and returns at least one part even for an empty text, which is why
// normalizedReleaseVersion may call front() without a test.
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

// Blanks: spaces, tabs and the other horizontal white space; a line break is not one.
bool isBlank(const std::string& text, std::size_t at, std::size_t& length) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    // Set before anything is recognised, so the length means something only when the result is
    // true.
    length = 1;
    if (c == ' ' || c == '\t') return true;
    // U+00A0, U+1680, U+2000..U+200A, U+202F, U+205F, U+3000 in UTF-8
    const auto starts = [&](std::string_view bytes) { return text.compare(at, bytes.size(), bytes) == 0; };
    for (const std::string_view b :
         {std::string_view("\xC2\xA0"), std::string_view("\xE1\x9A\x80"), std::string_view("\xE2\x80\xAF"),
          std::string_view("\xE2\x81\x9F"), std::string_view("\xE3\x80\x80")})
        if (starts(b)) return length = b.size(), true;
    if (text.compare(at, 2, "\xE2\x80") == 0 && at + 2 < text.size()) {
        const unsigned char third = static_cast<unsigned char>(text[at + 2]);
        if (third >= 0x80 && third <= 0x8A) return length = 3, true;
    }
    return false;
}

std::string trimmedBlanks(const std::string& text) {
    std::size_t begin = 0, length = 0;
    while (begin < text.size() && isBlank(text, begin, length)) begin += length;
    std::size_t end = text.size();
    while (end > begin) {
        // the last blank ending at `end`: try each width a blank can have
        bool found = false;
        // UTF-8 cannot be trimmed backwards byte by byte, as a blank here takes one to three
        // bytes. The length must equal the width tried, so that the blank ends exactly at `end`.
        for (std::size_t width = 1; width <= 3 && width <= end - begin && !found; ++width)
            if (isBlank(text, end - width, length) && length == width) end -= width, found = true;
        if (!found) break;
    }
    return text.substr(begin, end - begin);
}

// A part beyond the end counts as 0, which makes "2" equal to "2.0"; so does a part that
// parseInteger cannot read.
long long partValue(const std::vector<std::string>& parts, std::size_t i) {
    if (i >= parts.size()) return 0;
    return numbers::parseInteger(parts[i]).value_or(0);
}

}  // namespace

// Gives "2.3" for "2.3.1" and "2.0" for "2". An empty result, as for ".5", marks a version that
// cannot be used, and releaseTag relies on it.
std::string normalizedReleaseVersion(const std::string& version) {
    std::vector<std::string> parts = split(version);
    if (parts.size() > 2) parts.resize(2);
    for (std::string& part : parts) part = trimmedBlanks(part);
    if (parts.front().empty()) return {};
    if (parts.size() == 1) return parts.front() + ".0";
    return parts[0] + "." + parts[1];
}

int compareReleaseVersions(const std::string& a, const std::string& b) {
    // Empty pieces do not count ("1..3" is 1.3).
    const auto numbered = [](const std::string& text) {
        std::vector<std::string> parts = split(text);
        std::erase_if(parts, [](const std::string& part) { return part.empty(); });
        return parts;
    };
    const std::vector<std::string> pa = numbered(a);
    const std::vector<std::string> pb = numbered(b);
    const std::size_t n = std::max(pa.size(), pb.size());
    for (std::size_t i = 0; i < n; ++i) {
        const long long x = partValue(pa, i);
        const long long y = partValue(pb, i);
        // The first difference decides, and by number: "1.10" comes after "1.9" because 10 is
        // greater than 9.
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

ReleaseTag releaseTag(const std::optional<std::string>& addedIn, const std::string& runningVersion) {
    const std::string running = normalizedReleaseVersion(runningVersion);
    if (!addedIn || running.empty()) return {};
    const std::string added = normalizedReleaseVersion(*addedIn);
    if (added.empty()) return {};
    // Both sides are already shortened, so an entry added in "2.3.1" counts as new while "2.3" or
    // "2.3.4" runs.
    if (added == running) return {ReleaseTagKind::isNew, {}};
    // Only strictly older entries carry their version: "2.9" does when "2.10" runs.
    if (compareReleaseVersions(added, running) < 0) return {ReleaseTagKind::version, added};
    return {};
}

}  // namespace nevo::kit
