/*
 * Builds the list of possible electrode placements for a recording and picks one to suggest.
 * Channels are first reduced to usable electrode labels, which are then matched against the
 * recording's own layout, the sites read from the names, the built-in caps and the saved layouts.
 * Each source that fits becomes a candidate holding positions plus the placed and unplaced labels.
 * The order of the list matters, because best keeps the earlier candidate when two are otherwise
 * equal. A chosen candidate is turned into a layout for the recording by recordingLayout, except
 * one from names.
 */
#include "electrodes/ElectrodePlacementCandidate.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "electrodes/ElectrodeLabels.h"
#include "electrodes/ElectrodeNamingGuess.h"
#include "electrodes/ScalpSphericalLayout.h"

namespace nevo {
namespace {

using Candidate = ElectrodePlacementCandidate;

std::string upper(std::string s) {
    // Changes only ASCII a to z, leaving the bytes of multi-byte UTF-8 characters untouched.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Lower is better. It only breaks ties in best between candidates that place the same number of
// labels.
int preference(const Candidate::Source& s) {
    if (std::holds_alternative<Candidate::Names>(s)) return 0;
    if (std::holds_alternative<Candidate::BuiltIn>(s)) return 1;
    if (std::holds_alternative<Candidate::Saved>(s)) return 2;
    return 3;  // current and imported
}

// Empties the match, so any count needed from it must be read before this call. Title, source and
// file details stay as the caller sets them.
void take(Candidate& c, Candidate::Match&& m) {
    c.positions = std::move(m.positions);
    c.placedLabels = std::move(m.placedLabels);
    c.unplacedLabels = std::move(m.unplacedLabels);
}

}  // namespace

std::vector<std::string> electrodeChannelLabels(const std::vector<EDFChannel>& channels) {
    std::vector<std::string> out;
    for (const EDFChannel& ch : channels) {
        if (ch.isAnnotationChannel) continue;
        // Equal physical limits leave no scale to convert samples with. Limits in reverse order
        // are accepted, since only equality is ruled out.
        if (!std::isfinite(ch.physicalMin) || !std::isfinite(ch.physicalMax) ||
            ch.physicalMin == ch.physicalMax)
            continue;
        if (ch.digitalMin >= ch.digitalMax) continue;
        // The digital limits must fit the sample width: signed 24-bit for three-byte samples,
        // signed 16-bit otherwise. The maximum needs no check against low, because it is already
        // known to exceed the minimum.
        const bool wide = ch.bytesPerSample == 3;
        const std::int64_t low = wide ? -8388608 : -32768;
        const std::int64_t high = wide ? 8388607 : 32767;
        if (ch.digitalMin < low || ch.digitalMin > high || ch.digitalMax > high) continue;
        if (isNonScalpLabel(ch.label)) continue;
        out.push_back(ch.label);
    }
    return out;
}

// Matches by canonical label, first against the positions' labels and then against their optional
// names. Placed and unplaced labels keep the order of the input, and together they account for
// every label given.
Candidate::Match ElectrodePlacementCandidate::matchLabels(
    const std::vector<RecordingElectrodeLayout::Position>& positions,
    const std::vector<std::string>& labels) {
    std::map<std::string, const RecordingElectrodeLayout::Position*> byLabel;
    std::map<std::string, const RecordingElectrodeLayout::Position*> byName;
    for (const auto& p : positions) {
        // emplace keeps the first entry, so when two positions share a canonical label the earlier
        // one wins. The maps hold pointers into positions, which is not changed while they are in
        // use.
        byLabel.emplace(canonicalElectrodeLabel(p.label), &p);
        if (p.name) byName.emplace(canonicalElectrodeLabel(*p.name), &p);
    }
    Match m;
    for (const std::string& label : labels) {
        const std::string key = canonicalElectrodeLabel(label);
        const RecordingElectrodeLayout::Position* found = nullptr;
        if (const auto it = byLabel.find(key); it != byLabel.end())
            found = it->second;
        else if (const auto jt = byName.find(key); jt != byName.end())
            found = jt->second;
        if (!found) {
            m.unplacedLabels.push_back(label);
            continue;
        }
        // The result carries the recording's own label with the layout's coordinates and name, so
        // it can be looked up by channel afterwards.
        m.positions.push_back({label, found->x, found->y, found->z, found->name});
        m.placedLabels.push_back(label);
    }
    return m;
}

std::vector<Candidate> ElectrodePlacementCandidate::candidates(const Recording& recording,
                                                               const std::vector<SavedElectrodeLayout>& saved,
                                                               const ElectrodeResourceBundle& bundle) {
    const std::vector<std::string> labels = electrodeChannelLabels(recording.channels);
    if (labels.empty()) return {};
    const ElectrodeNamingGuess guess = ElectrodeNamingGuess::guess(labels);
    std::vector<Candidate> list;

    // The recording's existing layout is listed however few labels it matches; the caps and saved
    // layouts below must place at least half.
    if (const auto& layout = recording.electrodeLayout) {
        Candidate c;
        c.id = "current";
        c.source = Current{};
        c.title = layout->capName ? *layout->capName : layout->fileName ? *layout->fileName : "Placed layout";
        c.fileName = layout->fileName;
        c.fileFormat = layout->fileFormat;
        take(c, matchLabels(layout->positions, labels));
        c.mirrored = layout->mirrored.value_or(false);
        c.axesTurned = layout->axesTurned.value_or(false);
        list.push_back(std::move(c));
    }

    // Only standard site names give a position by themselves. This candidate takes the split into
    // placed and unplaced from the guess instead of calling matchLabels.
    if (isStandardSystem(guess.system)) {
        Candidate c;
        c.id = "names";
        c.source = Names{};
        c.title = "From the names (" + std::string(toRaw(guess.system)) + ")";
        for (const auto& [label, canonical] : guess.placed) {
            const auto it = ScalpSphericalLayout::positions().find(upper(canonical));
            if (it == ScalpSphericalLayout::positions().end()) continue;
            c.positions.push_back({label, it->second.x, it->second.y, it->second.z, std::nullopt});
        }
        for (const auto& p : guess.placed) c.placedLabels.push_back(p.label);
        c.unplacedLabels = guess.unplaced;
        list.push_back(std::move(c));
    }

    const auto allCaps = enums::allCases<BuiltInElectrodeLayout>();
    std::vector<BuiltInElectrodeLayout> caps(allCaps.begin(), allCaps.end());
    const auto matched = BuiltInCaps::matching(guess);
    // Smaller caps come first, and the stable sort keeps caps of equal size in their declared
    // order. The cap that fits the guess then moves to the front, so in best it wins a tie with
    // the other caps.
    std::stable_sort(caps.begin(), caps.end(), [](BuiltInElectrodeLayout a, BuiltInElectrodeLayout b) {
        return BuiltInCaps::electrodeCount(a) < BuiltInCaps::electrodeCount(b);
    });
    if (matched) {
        std::erase(caps, *matched);
        caps.insert(caps.begin(), *matched);
    }
    for (const BuiltInElectrodeLayout cap : caps) {
        const auto positions = BuiltInCaps::positions(cap, bundle);
        if (!positions) continue;
        Match m = matchLabels(*positions, labels);
        const std::size_t placed = m.placedLabels.size();
        // Doubling the count avoids rounding: with 5 labels, 3 must be placed, since 2 gives 4,
        // which is below 5.
        if (2 * placed < labels.size()) continue;
        // Allows one placed label more than the cap's electrode count: a cap of 32 may place 33
        // labels but not 34.
        if (static_cast<std::size_t>(BuiltInCaps::electrodeCount(cap)) + 1 < placed) continue;
        Candidate c;
        c.id = "builtin-" + std::string(toRaw(cap));
        c.source = BuiltIn{cap};
        c.title = std::string(BuiltInCaps::title(cap));
        take(c, std::move(m));
        list.push_back(std::move(c));
    }

    for (const SavedElectrodeLayout& layout : saved) {
        Match m = matchLabels(layout.positions, labels);
        // The same half rule as for the caps, but without a limit from an electrode count.
        if (2 * m.placedLabels.size() < labels.size()) continue;
        Candidate c;
        c.id = "saved-" + layout.id.text();
        c.source = Saved{layout.id};
        c.title = layout.title;
        c.fileName = layout.fileName;
        c.fileFormat = layout.fileFormat;
        take(c, std::move(m));
        c.mirrored = layout.mirrored.value_or(false);
        c.axesTurned = layout.axesTurned.value_or(false);
        list.push_back(std::move(c));
    }
    return list;
}

// A current layout wins outright, even if another candidate places more labels. Otherwise the most
// placed labels win, then the lower preference, then the earlier position in the list. If names
// and a cap both place 19, names is chosen, but a saved layout placing 20 beats both. An empty
// list gives none.
std::optional<Candidate> ElectrodePlacementCandidate::best(const std::vector<Candidate>& list) {
    for (const Candidate& c : list)
        if (std::holds_alternative<Current>(c.source)) return c;
    const Candidate* chosen = nullptr;
    for (const Candidate& c : list) {
        if (!chosen || c.placedLabels.size() > chosen->placedLabels.size() ||
            (c.placedLabels.size() == chosen->placedLabels.size() &&
             preference(c.source) < preference(chosen->source)))
            chosen = &c;
    }
    return chosen ? std::optional<Candidate>(*chosen) : std::nullopt;
}

std::string ElectrodePlacementCandidate::placedCountText() const {
    const std::size_t placed = placedLabels.size();
    const std::size_t total = placed + unplacedLabels.size();
    // The total decides the singular, so one channel left unplaced reads "0 of 1 channel".
    if (total == 1) return std::to_string(placed) + " of 1 channel";
    return std::to_string(placed) + " of " + std::to_string(total) + " channels";
}

std::optional<RecordingElectrodeLayout> ElectrodePlacementCandidate::recordingLayout(
    Timestamp confirmedAt) const {
    if (std::holds_alternative<Names>(source)) return std::nullopt;
    RecordingElectrodeLayout layout;
    layout.source = RecordingElectrodeLayout::Source::positionFile;
    layout.fileName = fileName;
    layout.fileFormat = fileFormat;
    // Storing the title as the cap name means candidates shows the same title when it later lists
    // this layout as the current one.
    layout.capName = title;
    layout.positions = positions;
    // Set only when true; candidates reads an absent flag as false, so nothing is lost by leaving
    // it out.
    if (mirrored) layout.mirrored = true;
    if (axesTurned) layout.axesTurned = true;
    layout.confirmedAt = confirmedAt;
    return layout;
}

}  // namespace nevo
