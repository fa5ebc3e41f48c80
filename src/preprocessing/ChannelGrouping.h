#pragma once

// Sorts channels into summary groups by their labels alone: scalp names into the left and right
// hemispheres and the midline, depth and strip contacts by shaft (LAH1, LAH2 -> LAH), anything
// else into no group.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"

namespace nevo::ChannelGrouping {

enum class Kind { hemisphere, shaft, none };
NEVO_ENUM_TEXTS(Kind, {Kind::hemisphere, "hemisphere"}, {Kind::shaft, "shaft"}, {Kind::none, "none"});
inline std::optional<Kind> kindFromRaw(std::string_view raw) {
    return enums::parse<Kind>(raw);
}

struct Group {
    std::string id;                     // "left", "right", "midline", or "shaft-" and the shaft name
    std::string name;                   // "Left hemisphere", ..., or the shaft name as written
    std::vector<std::int64_t> members;  // positions in the label list, ascending

    bool operator==(const Group&) const = default;
};

struct Result {
    Kind kind = Kind::none;
    std::vector<Group> groups;
    std::vector<std::int64_t> ungrouped;

    bool operator==(const Result&) const = default;
};

Result group(const std::vector<std::string>& labels);
// The left-right coordinate on the built-in electrode table (negative on the left); a bipolar
// label of two known names lies at their mean.
std::optional<double> lateralPosition(std::string_view label);
// The letters before the contact number of a depth or strip contact label.
std::optional<std::string> shaftName(std::string_view label);

}  // namespace nevo::ChannelGrouping
