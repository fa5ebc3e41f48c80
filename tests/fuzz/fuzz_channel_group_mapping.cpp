// Feeds arbitrary bytes as a pasted channel-to-group table for a recording of eight channels. The
// import never throws; every group it makes names channels of the recording, and every resolved
// channel appears in a group at most once unless the preset allows channels in several groups.
// A crash, an escaped exception or a sanitizer report is a finding.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "analysis/ChannelGroupMappingImport.h"
#include "base/Text.h"
#include "support/RecordingFixture.h"

namespace {

using namespace nevo;

const Recording& recording() {
    static const Recording r = [] {
        Recording made = testing::minimalRecording();
        made.channels.clear();
        const char* labels[] = {"Fp1", "Fp2", "F3", "F4", "C3", "Cz", "O1", "EEG O1-REF"};
        for (std::int64_t i = 0; i < 8; ++i) made.channels.push_back(testing::channel(i, labels[i]));
        return made;
    }();
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto [preset, warnings] = regionPresetFromCSVMapping(text, recording(), "Imported");
    std::set<std::int64_t> seen;
    for (const RegionDefinition& region : preset.regions) {
        if (!text::isValidUtf8(region.name)) std::abort();
        std::set<std::int64_t> inRegion;
        for (const std::int64_t index : region.channelIndexes) {
            if (index < 0 || index >= 8 || !inRegion.insert(index).second) std::abort();
            if (!seen.insert(index).second && !preset.allowsChannelsInMultipleRegions) std::abort();
        }
    }
    for (const std::string& warning : warnings)
        if (!text::isValidUtf8(warning)) std::abort();
    return 0;
}
