#pragma once

// The compact channel groups editor without Qt: a private working copy of the channel-group
// page's preset in which groups are added, renamed, deleted and filled from channel chips, a
// saved preset is loaded, and the switch "Allow channels in more than one group" is set. Nothing
// is stored here: "Done" and "Save as Preset" hand the copy back to the page (finish, saveAs),
// "Cancel" drops it.
//
// Members are named by their option ids ("channel-3", or a bipolar derivation's upper-case id). A
// group without `channelIDs` is read through its `channelIndexes`; every chip toggle rewrites the
// groups it touches with both. Ids of channels the recording lacks stay in a group but are
// neither shown nor counted.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Uuid.h"
#include "model/analysis/ChannelGroups.h"
#include "model/recording/Recording.h"
#include "model/trace/MontageRecords.h"

namespace nevo::compact {

class PhoneChannelGroupsEditor {
public:
    // One group as its row shows it.
    struct Row {
        Uuid id;
        std::string name;
        std::string members;  // the present members' labels joined by spaces, or "No channels"
        std::int64_t count = 0;
        bool isOpen = false;
        std::string identifier;  // "ChannelGroup-" and the name

        bool operator==(const Row&) const = default;
    };
    // One chip of the open group.
    struct Chip {
        std::string id;
        std::string label;
        bool chosen = false;
        std::string identifier;  // "GroupChip-" and the label

        bool operator==(const Chip&) const = default;
    };
    // A pending one-line prompt.
    struct NameRequest {
        enum class Kind { rename, saveAsPreset };
        Kind kind = Kind::rename;
        std::string title;        // "Rename Group", "Save as Preset"
        std::string actionTitle;  // "Rename", "Save"
        std::string initial;
        std::optional<Uuid> group;  // the group renamed

        bool operator==(const NameRequest&) const = default;
    };

    // `pairs` are offered instead of the recording's channels when there are any.
    PhoneChannelGroupsEditor(const Recording& recording, RegionPreset preset,
                             const std::vector<BipolarPair>& pairs,
                             std::vector<RegionPreset::Loaded> loadable);

    const RegionPreset& preset() const { return preset_; }
    const std::vector<RegionMember>& options() const { return options_; }
    const std::vector<RegionPreset::Loaded>& loadable() const { return loadable_; }
    const std::optional<Uuid>& open() const { return open_; }
    const std::optional<std::string>& loadedLine() const { return loadedLine_; }
    const std::optional<NameRequest>& nameRequest() const { return nameRequest_; }

    // Its `channelIDs` when present, else "channel-" and each index.
    static std::vector<std::string> memberIDs(const RegionDefinition& group);
    // The indexes of the options named, without repeats, ascending.
    std::vector<std::int64_t> channelIndexes(const std::vector<std::string>& ids) const;
    std::vector<Row> rows() const;
    // The chips of the open group; none when no group is open.
    std::vector<Chip> chips() const;
    // The loadable entry shown as chosen: its preset's id is the working copy's.
    bool isLoaded(std::size_t entry) const;

    // "Channel Group " and the count after adding; opens the new group.
    void addGroup();
    void toggleOpen(const Uuid& group);
    void rename(const Uuid& group, const std::string& name);
    void remove(const Uuid& group);
    // A chip's tap: with the switch off, adding a channel takes it from every other group.
    void toggle(const std::string& memberID, const Uuid& group);
    void setAllowsChannelsInMultipleGroups(bool allows);
    void load(std::size_t entry);

    // The prompts: opened by the row's "Rename…" and by "Save as Preset…", closed by confirm or
    // cancel. A text that is empty or only white space cannot be confirmed.
    void requestRename(const Uuid& group);
    void requestSaveAsPreset();
    void cancelNameRequest() { nameRequest_.reset(); }
    static bool canConfirm(const std::string& text);
    // Confirms the pending prompt with the text as typed: a rename changes the working copy and
    // returns none; a save-as returns the copy, named, to hand back for saving.
    std::optional<RegionPreset> confirmNameRequest(const std::string& text);

    // "Done": the working copy.
    const RegionPreset& finish() const { return preset_; }
    // The working copy under the given name.
    RegionPreset saveAs(const std::string& name);

private:
    RegionDefinition* group(const Uuid& id);
    std::vector<std::string> presentIDs(const RegionDefinition& group) const;
    void rewrite(RegionDefinition& group, std::vector<std::string> ids) const;

    std::vector<RegionMember> options_;
    RegionPreset preset_;
    std::vector<RegionPreset::Loaded> loadable_;
    std::optional<Uuid> open_;
    std::optional<std::string> loadedLine_;
    std::optional<NameRequest> nameRequest_;
};

}  // namespace nevo::compact
