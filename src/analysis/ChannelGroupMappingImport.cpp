/*
 * Parses a pasted table into a preset by looking up each row's channel label in the recording. The
 * size limits are checked first, then the header decides which columns to read, then each row
 * either adds a channel index to a named group, is skipped, or counts as unresolved. Labels and
 * header names are compared in lower case. The preset's identity is filled in at the start, so the
 * early returns still carry its id, name and recording.
 */
#include "analysis/ChannelGroupMappingImport.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "base/Numbers.h"
#include "base/Text.h"

namespace nevo {

namespace {

// The views point into the given text, which must outlive them.
std::vector<std::string_view> nonBlankLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // CR LF ends two lines, the second one empty, and the blank-line test below drops it. The
        // loop runs one step past the last character so that a final line without a line break is
        // taken too.
        if (i < text.size() && text[i] != '\n' && text[i] != '\r' && text[i] != '\v' && text[i] != '\f')
            continue;
        std::string_view line = text.substr(begin, i - begin);
        if (!text::trimmedWhitespace(line).empty()) lines.push_back(line);
        begin = i + 1;
    }
    return lines;
}

std::string lowercased(std::string_view s) {
    icu::UnicodeString u = text::unicode(s);
    u.toLower(icu::Locale::getRoot());
    return text::utf8(u);
}

// "2,480": digits in threes, as the warnings print their counts.
std::string withThousands(std::size_t count) {
    std::string digits = numbers::integer(static_cast<std::int64_t>(count));
    // Inserting from the right leaves the earlier positions valid: 1234567 becomes 1234,567 and
    // then 1,234,567.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

std::string unresolvedRemainder(std::size_t count) {
    if (count == 1) return "And 1 more channel label is missing or ambiguous; that row was not imported.";
    return "And " + withThousands(count) +
           " more channel labels are missing or ambiguous; those rows were not imported.";
}

std::optional<std::size_t> column(const std::vector<std::string>& header, std::string_view name) {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return i;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> channelGroupMappingRefusal(std::string_view text) {
    if (text.size() > kChannelGroupMappingByteLimit)
        return "CSV mapping is too large: at most 1 MiB of text can be imported.";
    // One line more than the row limit is allowed, for the header.
    if (const auto lines = nonBlankLines(text); lines.size() > kChannelGroupMappingRowLimit + 1)
        return "CSV mapping has too many rows: at most 10,000 rows can be imported.";
    return std::nullopt;
}

std::vector<std::string> splitCSVLine(std::string_view line) {
    std::vector<std::string> fields;
    std::string current;
    bool quoted = false;
    for (char c : line) {
        // With "A, left",Temporal the comma inside the quotes stays in its field, giving the two
        // fields A, left and Temporal.
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back(text::trimmedWhitespace(current));
            current.clear();
        } else {
            current += c;
        }
    }
    fields.emplace_back(text::trimmedWhitespace(current));
    for (auto& f : fields) f = text::nfc(f);
    return fields;
}

std::pair<RegionPreset, std::vector<std::string>> regionPresetFromCSVMapping(std::string_view mappingText,
                                                                             const Recording& recording,
                                                                             const std::string& presetName) {
    const Timestamp now = Timestamp::now();
    RegionPreset preset;
    preset.id = Uuid::random();
    preset.name = presetName;
    preset.recordingId = recording.id;
    preset.createdAt = now;
    preset.updatedAt = now;

    if (auto refusal = channelGroupMappingRefusal(mappingText)) return {preset, {std::move(*refusal)}};
    const std::vector<std::string_view> lines = nonBlankLines(mappingText);
    if (lines.empty()) return {preset, {"CSV mapping is empty."}};
    std::vector<std::string> header = splitCSVLine(lines.front());
    for (auto& field : header) field = lowercased(field);
    const std::optional<std::size_t> channelColumn = column(header, "channel");
    std::optional<std::size_t> groupColumn;
    // The first name found wins, so channel_group is used even when a legacy column stands to its
    // left.
    for (std::string_view name : {"channel_group", "group", "structure", "region"}) {
        groupColumn = column(header, name);
        if (groupColumn) break;
    }
    if (!channelColumn || !groupColumn)
        return {preset,
                {"CSV mapping must include channel and channel_group columns. Legacy structure and region "
                 "columns "
                 "are also accepted."}};

    // Holds all indexes of a label, since a label shared by two channels, in whatever letter case,
    // must be refused rather than resolved to one of them.
    std::map<std::string, std::vector<std::int64_t>> byLabel;
    for (const auto& channel : recording.channels)
        byLabel[lowercased(channel.label)].push_back(channel.index);

    std::vector<std::string> warnings;
    std::size_t unresolved = 0;
    std::map<std::string, std::set<std::int64_t>> groups;  // ordered by name
    // With the channel in column 0 and the group in column 2, a row needs three fields; a shorter
    // one is skipped without a warning.
    const std::size_t needed = std::max(*channelColumn, *groupColumn) + 1;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> row = splitCSVLine(lines[i]);
        if (row.size() < needed) continue;
        // Cleaned first, so a name of control characters only counts as empty.
        std::string name(text::trimmedWhitespace(cleanedChannelGroupName(row[*groupColumn])));
        if (name.empty()) continue;
        const std::string& label = row[*channelColumn];
        const auto found = byLabel.find(lowercased(label));
        if (found == byLabel.end() || found->second.size() != 1) {
            // Counting goes on past the limit: 23 unresolved rows give 20 warnings and one line
            // for the other 3.
            if (++unresolved <= kChannelGroupMappingWarningLimit)
                warnings.push_back(
                    "Channel label " + label +
                    " is missing or ambiguous; select a stable channel index to resolve it. This row "
                    "was not imported.");
            continue;
        }
        // The set drops repeated rows and yields the indexes in ascending order.
        groups[std::move(name)].insert(found->second.front());
    }
    if (unresolved > kChannelGroupMappingWarningLimit)
        warnings.push_back(unresolvedRemainder(unresolved - kChannelGroupMappingWarningLimit));
    for (const auto& [name, indexes] : groups) {
        RegionDefinition region;
        region.id = Uuid::random();
        region.name = name;
        region.channelIndexes.assign(indexes.begin(), indexes.end());
        preset.regions.push_back(std::move(region));
    }
    preset.allowsChannelsInMultipleRegions = true;
    return {preset, warnings};
}

}  // namespace nevo
