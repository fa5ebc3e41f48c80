/*
 * Picks the name shown for a montage and keeps bipolar pairs in order. Both pair functions take
 * the list by value and return it with `order` equal to each pair's position, counted from 0.
 */
#include "model/trace/MontageRecords.h"

#include <algorithm>

#include "base/Text.h"

namespace nevo {

namespace {

std::vector<BipolarPair> numberedByPosition(std::vector<BipolarPair> pairs) {
    for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i].order = static_cast<std::int64_t>(i);
    return pairs;
}

}  // namespace

bool isGivenMontageName(std::string_view name) {
    const std::string_view trimmed = text::trimmedWhitespace(name);
    if (trimmed.empty()) return true;
    return std::any_of(allMontageModes.begin(), allMontageModes.end(),
                       [&](MontageMode m) { return enums::toRaw(m) == trimmed; });
}

// A name that merely repeats a mode's text is not trusted: the preset's own mode is shown, even if
// the name is that of another mode.
std::string montageShownName(const MontagePreset& preset) {
    const std::string_view trimmed = text::trimmedWhitespace(preset.name);
    if (!isGivenMontageName(trimmed)) return std::string(trimmed);
    if (trimmed.empty() && preset.mode == MontageMode::original) return {};
    return std::string(enums::toRaw(preset.mode));
}

// The sort is stable, so pairs with equal `order` keep their list sequence: orders 5, 2, 2 become
// 2, 0, 1.
std::vector<BipolarPair> BipolarPair::renumbered(std::vector<BipolarPair> pairs) {
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const BipolarPair& a, const BipolarPair& b) { return a.order < b.order; });
    return numberedByPosition(std::move(pairs));
}

std::vector<BipolarPair> BipolarPair::movingPair(std::vector<BipolarPair> pairs, const Uuid& id,
                                                 std::int64_t offset) {
    std::vector<BipolarPair> ordered = renumbered(std::move(pairs));
    const auto found =
        std::find_if(ordered.begin(), ordered.end(), [&](const BipolarPair& p) { return p.id == id; });
    // An unknown id moves nothing, but the list still comes back renumbered.
    if (found == ordered.end()) return ordered;
    const auto i = static_cast<std::int64_t>(found - ordered.begin());
    const auto last = static_cast<std::int64_t>(ordered.size()) - 1;
    // Offsets far outside the list saturate instead of overflowing.
    std::int64_t t = offset > last - i ? last : (offset < -i ? -1 : i + offset);
    if (t < 0) {
        if (i == 0) return ordered;
        t = 0;
    }
    if (t == i) return ordered;
    BipolarPair moving = std::move(ordered[static_cast<std::size_t>(i)]);
    // `t` is the position in the finished list. Moving B in A B C D by 2 gives t = 3; erasing
    // leaves A C D, and inserting at 3 gives A C D B.
    ordered.erase(ordered.begin() + i);
    ordered.insert(ordered.begin() + t, std::move(moving));
    // Sorting by `order` here would undo the move, since the pairs still carry their old numbers.
    return numberedByPosition(std::move(ordered));
}

}  // namespace nevo
