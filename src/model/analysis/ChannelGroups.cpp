/*
 * Cleans the name of a channel group and builds the preset a recording starts with. The name is
 * first cut to its length limit and then freed of control characters. The preset splits the
 * selected channels, or failing those the usable ones, into up to two groups of four.
 */
#include "model/analysis/ChannelGroups.h"

#include <algorithm>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "base/Text.h"

namespace nevo {

namespace {

RegionDefinition indexGroup(std::string name, std::vector<std::int64_t> indexes) {
    RegionDefinition group;
    group.id = Uuid::random();
    group.name = std::move(name);
    group.channelIndexes = std::move(indexes);
    return group;
}

}  // namespace

std::string cleanedChannelGroupName(std::string_view name) {
    icu::UnicodeString text = text::unicode(name);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Counts characters as a reader sees them, so a letter with a combining accent is one and is
    // not split. If ICU cannot supply the iterator, the name stays uncut but is still cleaned.
    if (U_SUCCESS(status) && characters) {
        characters->setText(text);
        std::int32_t cut = characters->first();
        for (std::int32_t count = 0; count < kChannelGroupNameCharacterLimit; ++count) {
            const std::int32_t next = characters->next();
            if (next == icu::BreakIterator::DONE) break;
            cut = next;
        }
        text.truncate(cut);
    }
    icu::UnicodeString out;
    for (std::int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        const auto type = u_charType(c);
        // The zero-width joiners are format characters too, but a space in their place would break
        // up joined emoji and some scripts. A tab does become a space.
        const bool joiner = c == 0x200C || c == 0x200D;
        out.append((type == U_CONTROL_CHAR || type == U_FORMAT_CHAR) && !joiner ? UChar32(0x20) : c);
    }
    return text::utf8(out);
}

RegionPreset RegionPreset::defaultPreset(const Recording& recording, Timestamp createdAt) {
    std::vector<std::int64_t> candidates = recording.selectedSignalChannelIndexes();
    if (candidates.empty()) {
        for (const auto& channel : recording.channels) {
            if (!channel.isAnnotationChannel && channel.hasValidCalibration())
                candidates.push_back(channel.index);
        }
    }

    // Both ends are clamped, so with six candidates take(4, 4) returns the last two.
    const auto take = [&](std::size_t from, std::size_t count) {
        const std::size_t begin = std::min(from, candidates.size());
        const std::size_t end = std::min(from + count, candidates.size());
        return std::vector<std::int64_t>(candidates.begin() + static_cast<std::ptrdiff_t>(begin),
                                         candidates.begin() + static_cast<std::ptrdiff_t>(end));
    };
    std::vector<std::int64_t> a = take(0, 4);
    // From five candidates on, B gets the fifth to eighth; with fewer it repeats A. The copy has
    // to be made before a is moved below.
    std::vector<std::int64_t> b = candidates.size() >= 5 ? take(4, 4) : a;

    RegionPreset preset;
    preset.id = Uuid::random();
    preset.name = "Default Channel Groups";
    preset.recordingId = recording.id;
    if (!a.empty()) preset.regions.push_back(indexGroup("Channel Group A", std::move(a)));
    if (!b.empty()) preset.regions.push_back(indexGroup("Channel Group B", std::move(b)));
    // Without candidates both groups are empty, and this one keeps the preset from having no
    // group.
    if (preset.regions.empty()) preset.regions.push_back(indexGroup("All Selected Channels", {}));
    preset.allowsChannelsInMultipleRegions = false;
    preset.createdAt = createdAt;
    preset.updatedAt = createdAt;
    return preset;
}

}  // namespace nevo
