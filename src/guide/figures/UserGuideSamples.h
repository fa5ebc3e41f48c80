#pragma once

// The user guide's fixed sample data: a sample recording with its channels, a bad-channel scan
// with suggestions, a bad-stretch scan, a synthetic ICA decomposition with its component traces
// and scalp-map images, and the electrode maps the guide's pictures show. Everything is made from
// the app's own model types and services and from one fixed random seed, so every launch builds
// the same values, bit for bit (the channel and suggestion identifiers aside, which are new per
// build). Nothing here reads or writes a file or a setting.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Uuid.h"
#include "electrodes/ElectrodeMap.h"
#include "figures/Surface.h"
#include "model/edf/EDFHeader.h"
#include "model/quality/BadStretchScan.h"
#include "model/quality/ChannelReviews.h"
#include "model/quality/ICADecomposition.h"
#include "model/recording/Recording.h"
#include "preprocessing/ICADecomposer.h"

namespace nevo::guide::figures {

// The 33 labels of the sample recording; the mixed case ("Af3", not "AF3") is part of the data.
inline constexpr std::array<std::string_view, 33> kUserGuideChannelLabels{
    "Fp1", "Fpz", "Fp2", "Af3", "Af4", "F7", "F3",  "Fz",  "F4",  "F8",  "Fc5",
    "Fc1", "Fc2", "Fc6", "T7",  "C3",  "Cz", "C4",  "T8",  "Cp5", "Cp1", "Cp2",
    "Cp6", "P7",  "P3",  "Pz",  "P4",  "P8", "Po3", "Po4", "O1",  "Oz",  "O2"};

// The 19 channels of the sample decomposition, in its channel order.
inline constexpr std::array<std::string_view, 19> kUserGuideICAChannelLabels{
    "Fp1", "Fp2", "F7", "F3", "Fz", "F4", "F8", "T7", "C3", "Cz",
    "C4",  "T8",  "P7", "P3", "Pz", "P4", "P8", "O1", "O2"};

// The 64 labels of the sample cap (the bad-channel scan and the cap's electrode map).
inline constexpr std::array<std::string_view, 64> kUserGuideCapLabels{
    "Fc5", "Fc3", "Fc1", "Fcz", "Fc2", "Fc4", "Fc6", "C5",  "C3",  "C1",  "Cz",  "C2",  "C4",
    "C6",  "Cp5", "Cp3", "Cp1", "Cpz", "Cp2", "Cp4", "Cp6", "Fp1", "Fpz", "Fp2", "Af7", "Af3",
    "Afz", "Af4", "Af8", "F7",  "F5",  "F3",  "F1",  "Fz",  "F2",  "F4",  "F6",  "F8",  "Ft7",
    "Ft8", "T7",  "T8",  "T9",  "T10", "Tp7", "Tp8", "P7",  "P5",  "P3",  "P1",  "Pz",  "P2",
    "P4",  "P6",  "P8",  "Po7", "Po3", "Poz", "Po4", "Po8", "O1",  "Oz",  "O2",  "Iz"};

// The fixed identifier of the sample recording and the seed of its synthetic sources.
inline constexpr std::string_view kUserGuideRecordingID = "6E1C0D3A-1B7E-4F0A-9C55-0000000000A1";
inline constexpr std::uint64_t kUserGuideSampleSeed = 1229;

// One synthetic ICA source: a weight per channel of kUserGuideICAChannelLabels (centred and
// scaled) and its course, 1,280 samples at 128 Hz.
struct UserGuideSampleSource {
    std::vector<double> map;
    std::vector<float> course;

    bool operator==(const UserGuideSampleSource&) const = default;
};

// The opening state of the ICA-steps and clean-flow pictures.
struct UserGuideRemovalState {
    std::vector<std::int64_t> removed;  // component indexes, ascending
    std::int64_t selected = 0;
    bool showsGrid = false;

    bool operator==(const UserGuideRemovalState&) const = default;
};

struct UserGuideSamples {
    std::vector<EDFChannel> channels;  // 33, named by kUserGuideChannelLabels
    Recording recording;               // "Recordings/sample.edf" with kUserGuideRecordingID
    // 18 to 178 per recognised scalp label of the sample channels, keyed by the channel's label.
    std::map<std::string, double> electrodeValues;
    std::vector<SuggestedBadChannel> badChannelSuggestions;  // of a 64-channel scan, standard
    BadStretchScanSummary stretchScan;                       // 300 s over 19 channels
    std::vector<UserGuideSampleSource> sources;              // 18, strongest first
    ICADecomposition decomposition;                          // the sources over 19 channels
    ICAComponentTraces traces;                               // 10 s at 128 Hz
    // One 120 x 120 scalp-map image per component index (absent where it could not be made).
    std::map<std::int64_t, ::nevo::figures::Image> componentImages;
    std::optional<ElectrodeMap> recordingMap;  // of `channels`
    std::optional<ElectrodeMap> capMap;        // of 32 channels named by the first 32 cap labels
    UserGuideRemovalState removalStart;

    // "18 components from 19 channels".
    std::string componentLine() const;

    bool operator==(const UserGuideSamples&) const = default;
};

// The electrode value of each label that resolves to a recognised scalp site with a standard head
// position, keyed by the label as given: 18 at and in front of the line where y / r = 0.55, rising
// towards the back of the head to at most 178. Other labels have no entry.
std::map<std::string, double> userGuideElectrodeValues(std::span<const std::string_view> labels);

// Builds the whole sample data; `newID` gives the channel identifiers.
UserGuideSamples buildUserGuideSamples(const std::function<Uuid()>& newID);
// The same with random channel identifiers.
UserGuideSamples buildUserGuideSamples();

}  // namespace nevo::guide::figures
