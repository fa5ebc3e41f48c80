#pragma once

// The electrode map of a recording: which scalp sites it has and whether the viewer's rows show
// them, the lines of recorded and montage pairs between sites, depth and strip shafts, the channels
// with no place on the head and the rows that cannot be drawn, with two texts about the montage.
// Plain values, rebuilt whenever the recording, its rows or its layout change; never stored.
//
// Also: the viewer's rows as the map sees them, the site catalogs a map may draw on, and the rules
// that place one channel (word lists, label operations, classification) and build the whole map.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/EnumTable.h"
#include "model/edf/EDFHeader.h"
#include "model/recording/ElectrodeLayoutRecord.h"
#include "model/recording/Recording.h"
#include "model/trace/MontageRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

enum class ScalpRegion { prefrontal, frontal, central, temporal, parietal, occipital, midline, earOrMastoid };
NEVO_ENUM_TEXTS(ScalpRegion, {ScalpRegion::prefrontal, "Prefrontal"}, {ScalpRegion::frontal, "Frontal"},
                {ScalpRegion::central, "Central"}, {ScalpRegion::temporal, "Temporal"},
                {ScalpRegion::parietal, "Parietal"}, {ScalpRegion::occipital, "Occipital"},
                {ScalpRegion::midline, "Midline"}, {ScalpRegion::earOrMastoid, "Ear or mastoid"});
inline constexpr auto kAllScalpRegions = enums::allCases<ScalpRegion>();

// The lobe under a label (never midline) and its region (midline for a name ending in Z).
ScalpRegion scalpLobe(std::string_view label);
ScalpRegion scalpRegion(std::string_view label);

enum class ScalpSide { left, right, midline };
NEVO_ENUM_TEXTS(ScalpSide, {ScalpSide::left, "Left"}, {ScalpSide::right, "Right"},
                {ScalpSide::midline, "Midline"});

// One viewer row as the map sees it: "channel-<index>" or a bipolar pair's identifier, its label
// and the recording channels it is computed from.
struct ElectrodeMapRow {
    std::string id;
    std::string label;
    std::vector<std::int64_t> channelIndexes;

    bool operator==(const ElectrodeMapRow&) const = default;

    // The rows the viewer would show for the recording under its montage, without samples.
    static std::vector<ElectrodeMapRow> rows(const Recording& recording);
    // One row per loaded trace, in the same order.
    static std::vector<ElectrodeMapRow> rows(const std::vector<SignalTrace>& traces,
                                             const std::optional<MontagePreset>& montage);
};

// The places on the head picture a map may draw an electrode.
struct ScalpSiteCatalog {
    struct Site {
        std::string id;
        std::vector<std::string> names;  // upper case, most preferred first
        double x = 0;                    // toward the right ear; |x| < 1e-9 stored as 0
        double y = 0;                    // toward the nose
        ScalpRegion region = ScalpRegion::central;
        ScalpRegion lobe = ScalpRegion::central;
        ScalpSide side = ScalpSide::midline;
        bool isStandard1020 = false;

        bool operator==(const Site&) const = default;
    };

    std::vector<Site> sites;  // front to back, then left to right
    std::map<std::string, std::string> siteIDByCanonical;
    std::map<std::string, Site> siteByID;
    std::set<std::string> knownLabels;
    std::map<std::string, std::string> siteIDByCompactLabel;  // layout catalogs only
    bool isProjected = false;
    bool drawsMissingStandardPositions = false;

    ScalpSiteCatalog() = default;
    // Sorts the sites and derives the two site dictionaries.
    ScalpSiteCatalog(std::vector<Site> sites, std::set<std::string> knownLabels,
                     std::map<std::string, std::string> siteIDByCompactLabel, bool isProjected,
                     bool drawsMissingStandardPositions);
    // One site per group of labels at one position (to nine decimals), its names by rank.
    ScalpSiteCatalog(const std::map<std::string, std::pair<double, double>>& flatPositions, bool isProjected,
                     const std::function<int(const std::string&)>& nameRank);
    // The sites of a recording's placed layout, projected from its 3-D positions.
    explicit ScalpSiteCatalog(const RecordingElectrodeLayout& layout);

    // The flat catalog of the 69 standard positions; built once and shared.
    static const ScalpSiteCatalog& standard();
    // The projected catalog of the 10-10 labels of the head model; built once and shared.
    static const ScalpSiteCatalog& spherical();

    static const std::set<std::string>& standard1020Labels();
    // The 10-10 and ear labels with a point, in label order, each with its lobe.
    struct Direction {
        double x = 0, y = 0, z = 0;
        ScalpRegion lobe = ScalpRegion::central;
    };
    static const std::vector<Direction>& standardDirections();

    bool operator==(const ScalpSiteCatalog&) const = default;
};

struct ElectrodeMap {
    enum class Presence { shown, notShown, missing };

    struct Electrode {
        std::string id;
        std::string name;
        double x = 0;
        double y = 0;
        ScalpRegion region = ScalpRegion::central;
        ScalpRegion lobe = ScalpRegion::central;
        ScalpSide side = ScalpSide::midline;
        Presence presence = Presence::missing;
        bool isStandard1020 = false;
        std::vector<std::string> channelLabels;
        std::vector<std::string> rowIDs;
        std::vector<std::string> ownRowIDs;
        bool isReference = false;

        bool operator==(const Electrode&) const = default;

        // "left frontal", "midline central".
        std::string placeText() const;
        // "Cz, midline central, in this recording, reference".
        std::string accessibilityText() const;
    };

    struct Line {
        std::string id;
        std::string rowLabel;
        std::string fromID;
        std::string toID;
        std::string fromName;
        std::string toName;
        bool isRecordedPair = false;

        bool operator==(const Line&) const = default;
    };

    struct Shaft {
        std::string id;
        std::vector<std::int64_t> contactNumbers;
        std::vector<std::string> channelLabels;
        std::vector<std::int64_t> channelIndexes;
        std::vector<std::string> rowIDs;
        bool isSingleContacts = true;

        bool operator==(const Shaft&) const = default;

        // "8 contacts: 1–8", "3 channels, contacts 1–4".
        std::string summaryText() const;
    };

    struct ListedRow {
        std::string id;
        std::string label;
        std::string note;

        bool operator==(const ListedRow&) const = default;
    };

    struct ListedChannel {
        std::int64_t channelIndex = 0;
        std::string label;
        std::string note;
        std::vector<std::string> rowIDs;

        bool operator==(const ListedChannel&) const = default;
    };

    // How the build places one channel.
    struct Site {
        std::string id;
        std::string name;
        bool operator==(const Site&) const = default;
    };
    struct RecordedPair {
        std::string first;
        std::string second;
        std::string firstName;
        std::string secondName;
        bool operator==(const RecordedPair&) const = default;
    };
    struct Contact {
        std::string prefix;
        std::vector<std::int64_t> numbers;
        bool operator==(const Contact&) const = default;
    };
    struct Other {
        std::string note;
        bool operator==(const Other&) const = default;
    };
    using Placement = std::variant<Site, RecordedPair, Contact, Other>;
    // The site ids a placement touches: a site's id, a pair's two; none for the others.
    static std::vector<std::string> siteIDs(const Placement& placement);

    bool showsHead = false;
    bool isProjected = false;
    bool isFromLayout = false;
    std::vector<Electrode> electrodes;
    std::vector<Line> lines;
    std::string montageTitle;
    std::string montageSummary;
    std::vector<Shaft> shafts;
    std::vector<ListedChannel> otherChannels;
    std::vector<ListedRow> pairsNotDrawn;
    std::vector<ScalpRegion> regionsInRecording;

    bool operator==(const ElectrodeMap&) const = default;

    // Never fails.
    static ElectrodeMap build(const std::vector<EDFChannel>& channels,
                              const std::optional<MontagePreset>& montage,
                              const std::vector<ElectrodeMapRow>& rows, const ScalpSiteCatalog& catalog);

    // ---- the label operations and one channel's placement ----
    struct ContactName {
        std::string prefix;
        std::int64_t number = 0;
        bool operator==(const ContactName&) const = default;
    };
    struct ContactPair {
        std::string prefix;
        std::int64_t first = 0;
        std::int64_t second = 0;
        bool operator==(const ContactPair&) const = default;
    };
    // The label's words without leading type words ("EEG", "POL", ...), joined without spaces.
    static std::string coreLabel(std::string_view label);
    static bool isNonElectrodeLabel(std::string_view label);
    static std::optional<ContactName> parseContact(std::string_view text);
    static std::optional<ContactName> parseContactWithReference(std::string_view text);
    static std::optional<ContactPair> parseContactPair(std::string_view text);
    // The whole name is a 10-20 style name (letters, then 1 to 12 or Z), in any letter case.
    static bool matchesTenTwentyPattern(std::string_view name);
    // "FP1" -> "Fp1", "CZ" -> "Cz".
    static std::string siteDisplayName(std::string_view id);
    static Placement classifyChannel(const EDFChannel& channel, const ScalpSiteCatalog& catalog);
};

NEVO_ENUM_TEXTS(ElectrodeMap::Presence, {ElectrodeMap::Presence::shown, "shown"},
                {ElectrodeMap::Presence::notShown, "notShown"}, {ElectrodeMap::Presence::missing, "missing"});

}  // namespace nevo

// A row hashes its id, its label, the number of its channels and then each channel index.
template <>
struct std::hash<nevo::ElectrodeMapRow> {
    std::size_t operator()(const nevo::ElectrodeMapRow& row) const noexcept {
        std::size_t h = std::hash<std::string>{}(row.id);
        const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<std::string>{}(row.label));
        mix(row.channelIndexes.size());
        for (std::int64_t index : row.channelIndexes) mix(std::hash<std::int64_t>{}(index));
        return h;
    }
};
