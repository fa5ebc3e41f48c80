/*
 * Edits a working copy of a channel-group preset in memory: changes find their group by id, and
 * rows and chips are computed afresh from the copy on each call. The options, set at construction,
 * decide which members can be shown or toggled and in what order. Toggles write through one helper
 * that keeps a group's ids and indexes in step. A name prompt is pending state that a request
 * opens and a confirm or cancel clears.
 */
#include "compact/analysis/PhoneChannelGroupsEditor.h"

#include <algorithm>
#include <set>

#include "base/Text.h"

namespace nevo::compact {

namespace {

constexpr std::string_view kGroupDefaultName = "Channel Group ";
constexpr std::string_view kNoChannels = "No channels";

std::string channelID(std::int64_t index) {
    return "channel-" + std::to_string(index);
}

}  // namespace

PhoneChannelGroupsEditor::PhoneChannelGroupsEditor(const Recording& recording, RegionPreset preset,
                                                   const std::vector<BipolarPair>& pairs,
                                                   std::vector<RegionPreset::Loaded> loadable)
    : options_(RegionMember::members(recording, pairs)),
      preset_(std::move(preset)),
      loadable_(std::move(loadable)) {}

// A list that is present but empty means no members and does not fall back to the indexes. Without
// a list, indexes 0 and 3 give "channel-0" and "channel-3".
std::vector<std::string> PhoneChannelGroupsEditor::memberIDs(const RegionDefinition& group) {
    if (group.channelIDs) return *group.channelIDs;
    std::vector<std::string> ids;
    ids.reserve(group.channelIndexes.size());
    for (const auto index : group.channelIndexes) ids.push_back(channelID(index));
    return ids;
}

// An id that matches no option gives no index; the set sorts the indexes and merges options that
// share one.
std::vector<std::int64_t> PhoneChannelGroupsEditor::channelIndexes(
    const std::vector<std::string>& ids) const {
    const std::set<std::string> wanted(ids.begin(), ids.end());
    std::set<std::int64_t> indexes;
    for (const auto& option : options_)
        if (wanted.contains(option.id)) indexes.insert(option.index);
    return {indexes.begin(), indexes.end()};
}

std::vector<std::string> PhoneChannelGroupsEditor::presentIDs(const RegionDefinition& group) const {
    const auto ids = memberIDs(group);
    const std::set<std::string> members(ids.begin(), ids.end());
    std::vector<std::string> present;
    for (const auto& option : options_)
        if (members.contains(option.id)) present.push_back(option.id);
    return present;
}

std::vector<PhoneChannelGroupsEditor::Row> PhoneChannelGroupsEditor::rows() const {
    std::vector<Row> rows;
    rows.reserve(preset_.regions.size());
    for (const auto& group : preset_.regions) {
        const auto ids = memberIDs(group);
        const std::set<std::string> members(ids.begin(), ids.end());
        Row row{group.id, group.name, {}, 0, open_ == group.id, "ChannelGroup-" + group.name};
        // Walking the options rather than the stored ids puts the labels in option order and
        // leaves out members the recording lacks.
        for (const auto& option : options_) {
            if (!members.contains(option.id)) continue;
            if (row.count > 0) row.members += ' ';
            row.members += option.label;
            ++row.count;
        }
        if (row.count == 0) row.members = std::string(kNoChannels);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<PhoneChannelGroupsEditor::Chip> PhoneChannelGroupsEditor::chips() const {
    if (!open_) return {};
    const auto found = std::find_if(preset_.regions.begin(), preset_.regions.end(),
                                    [&](const RegionDefinition& g) { return g.id == *open_; });
    // The open id can outlast its group, since removing a group leaves it set; it then gives no
    // chips.
    if (found == preset_.regions.end()) return {};
    const auto ids = memberIDs(*found);
    const std::set<std::string> chosen(ids.begin(), ids.end());
    std::vector<Chip> chips;
    chips.reserve(options_.size());
    for (const auto& option : options_)
        chips.push_back({option.id, option.label, chosen.contains(option.id), "GroupChip-" + option.label});
    return chips;
}

// Editing or renaming the copy keeps its preset id, so the loaded entry stays chosen afterwards.
bool PhoneChannelGroupsEditor::isLoaded(std::size_t entry) const {
    return entry < loadable_.size() && loadable_[entry].preset.id == preset_.id;
}

// The pointer leads into the regions vector: do not keep it across adding or removing a group or
// loading a preset.
RegionDefinition* PhoneChannelGroupsEditor::group(const Uuid& id) {
    for (auto& g : preset_.regions)
        if (g.id == id) return &g;
    return nullptr;
}

// The indexes must be worked out before the ids are moved away.
void PhoneChannelGroupsEditor::rewrite(RegionDefinition& group, std::vector<std::string> ids) const {
    group.channelIndexes = channelIndexes(ids);
    group.channelIDs = std::move(ids);
}

void PhoneChannelGroupsEditor::addGroup() {
    RegionDefinition group;
    group.id = Uuid::random();
    group.name = std::string(kGroupDefaultName) + std::to_string(preset_.regions.size() + 1);
    // An empty list rather than none, so that the new group is read by ids from the start.
    group.channelIDs = std::vector<std::string>{};
    open_ = group.id;
    preset_.regions.push_back(std::move(group));
}

void PhoneChannelGroupsEditor::toggleOpen(const Uuid& group) {
    if (open_ == group)
        open_.reset();
    else
        open_ = group;
}

void PhoneChannelGroupsEditor::rename(const Uuid& id, const std::string& name) {
    if (auto* g = group(id)) g->name = name;
}

void PhoneChannelGroupsEditor::remove(const Uuid& id) {
    std::erase_if(preset_.regions, [&](const RegionDefinition& g) { return g.id == id; });
}

// With the switch off, a channel joining one group first leaves the others. If A holds channel-1
// and B holds channel-2, tapping channel-1 in B leaves A empty and B with channel-2, channel-1. An
// id that is not an option, or an unknown group, changes nothing.
void PhoneChannelGroupsEditor::toggle(const std::string& memberID, const Uuid& id) {
    const bool isOption = std::any_of(options_.begin(), options_.end(),
                                      [&](const RegionMember& option) { return option.id == memberID; });
    if (!isOption) return;
    RegionDefinition* tapped = group(id);
    if (!tapped) return;
    auto members = memberIDs(*tapped);
    const bool wasMember = std::find(members.begin(), members.end(), memberID) != members.end();
    if (!wasMember && !preset_.allowsChannelsInMultipleRegions) {
        for (auto& other : preset_.regions) {
            if (&other == tapped) continue;
            auto ids = memberIDs(other);
            std::erase(ids, memberID);
            rewrite(other, std::move(ids));
        }
    }
    // Erasing first removes every copy of the id, so a toggle ends with exactly one entry or none.
    std::erase(members, memberID);
    if (!wasMember) members.push_back(memberID);
    rewrite(*tapped, std::move(members));
}

// Channels already in several groups stay there; the flag is read only when a toggle adds one.
void PhoneChannelGroupsEditor::setAllowsChannelsInMultipleGroups(bool allows) {
    preset_.allowsChannelsInMultipleRegions = allows;
}

void PhoneChannelGroupsEditor::load(std::size_t entry) {
    if (entry >= loadable_.size()) return;
    preset_ = loadable_[entry].preset;
    // The open id belonged to the replaced preset's groups.
    open_.reset();
    loadedLine_ = loadable_[entry].summary();
}

void PhoneChannelGroupsEditor::requestRename(const Uuid& id) {
    const auto* g = group(id);
    if (!g) return;
    nameRequest_ = NameRequest{NameRequest::Kind::rename, "Rename Group", "Rename", g->name, id};
}

void PhoneChannelGroupsEditor::requestSaveAsPreset() {
    nameRequest_ = NameRequest{NameRequest::Kind::saveAsPreset, "Save as Preset", "Save", preset_.name, {}};
}

bool PhoneChannelGroupsEditor::canConfirm(const std::string& text) {
    return !text::trimmedWhitespace(std::string_view(text)).empty();
}

// A blank text leaves the prompt pending. Otherwise the request is taken out first, so the prompt
// is closed whichever kind it was.
std::optional<RegionPreset> PhoneChannelGroupsEditor::confirmNameRequest(const std::string& text) {
    if (!nameRequest_ || !canConfirm(text)) return std::nullopt;
    const NameRequest request = *std::exchange(nameRequest_, std::nullopt);
    if (request.kind == NameRequest::Kind::saveAsPreset) return saveAs(text);
    if (request.group) rename(*request.group, text);
    return std::nullopt;
}

// The working copy takes the name too, so a later finish also returns it under that name.
RegionPreset PhoneChannelGroupsEditor::saveAs(const std::string& name) {
    preset_.name = name;
    return preset_;
}

}  // namespace nevo::compact
