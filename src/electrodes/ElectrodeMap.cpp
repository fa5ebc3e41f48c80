/*
 * Supplies what an electrode map draws and lists: scalp sites placed on a flat head picture, short
 * texts for electrodes and shafts, and rows that tie a displayed trace to the channels it is made
 * from. The two catalog constructors that compute sites, one from flat positions and one from a
 * recording's own 3D layout, end by handing them to the first constructor, which sorts them and
 * fills the lookup tables. Region, lobe and side come from the label where it can be read, and
 * from the position otherwise. Rows come either from a recording's selection and montage, before
 * any trace exists, or from finished traces; both use the same row ids. The shared catalogs and
 * label sets are built on first use and not changed afterwards.
 */
#include "electrodes/ElectrodeMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/Numbers.h"
#include "electrodes/ElectrodeLabels.h"
#include "electrodes/ElectrodeNamingGuess.h"
#include "electrodes/ScalpSphericalLayout.h"
#include "model/trace/VoltageUnits.h"
#include "signal/ScalpLabels.h"

namespace nevo {

namespace {

// Changes ASCII letters only, so the result does not depend on the locale and the bytes of UTF-8
// characters pass through untouched.
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Compares exactly, so the caller must pass an upper-case label.
bool isEarLabel(std::string_view u) {
    return u == "A1" || u == "A2" || u == "M1" || u == "M2";
}

// Rounding leaves a midline electrode with an x such as 6e-17, because the cosine of 90 degrees is
// not exactly 0 in floating point. sideOf tests against exact zero and would call that electrode
// right-sided, so x goes through here first.
double snapped(double x) {
    return std::fabs(x) < 1e-9 ? 0 : x;
}

// There is no tolerance here: the smallest nonzero x already counts as left or right, which is why
// callers snap x beforehand.
ScalpSide sideOf(double x) {
    if (x < 0) return ScalpSide::left;
    if (x > 0) return ScalpSide::right;
    return ScalpSide::midline;
}

// The head-picture point of a unit-sphere point: radius the polar angle over 90 degrees.
std::pair<double, double> projected(double x, double y, double z) {
    // Rounding can push z just past 1, where acos returns NaN, hence the clamp. The vertex (z = 1)
    // lands at radius 0, the equator (z = 0) at 90 / 90 = 1, and points below the equator fall
    // outside the unit circle, up to radius 2.
    const double theta = std::acos(std::clamp(z, -1.0, 1.0));
    // On the vertical axis x and y carry no direction, so the angle is fixed at 0 instead of
    // depending on rounding noise or the sign of a zero.
    const double phi = std::fabs(x) <= 1e-12 && std::fabs(y) <= 1e-12 ? 0.0 : std::atan2(y, x);
    const double r = theta * 180.0 / std::numbers::pi / 90.0;
    return {r * std::cos(phi), r * std::sin(phi)};
}

const std::set<std::string>& tenFiveAndEarLabels() {
    static const std::set<std::string> labels = [] {
        std::set<std::string> s(ScalpSphericalLayout::tenFiveLabels().begin(),
                                ScalpSphericalLayout::tenFiveLabels().end());
        s.insert(ScalpSphericalLayout::earLabels().begin(), ScalpSphericalLayout::earLabels().end());
        return s;
    }();
    return labels;
}

// Contact numbers as runs: "1–3, 5".
std::string contactNumberText(std::vector<std::int64_t> numbers) {
    // The runs below are found by comparing neighbours, so the numbers must be sorted first; the
    // parameter is a copy and the caller's order survives. Repeated numbers are not merged: 1, 1,
    // 2 gives "1, 1–2".
    std::sort(numbers.begin(), numbers.end());
    std::string text;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        // The test against the largest value comes first because adding 1 to it would overflow a
        // signed integer, which is undefined behaviour.
        while (j + 1 < numbers.size() && numbers[j] < std::numeric_limits<std::int64_t>::max() &&
               numbers[j + 1] == numbers[j] + 1)
            ++j;
        if (!text.empty()) text += ", ";
        text += numbers::integer(numbers[i]);
        if (j > i) text += "\u2013" + numbers::integer(numbers[j]);
        // j is the last member of the run, so the next run starts one past it; a lone number has j
        // equal to i.
        i = j + 1;
    }
    return text;
}

std::string count(std::size_t n) {
    return numbers::integer(static_cast<std::int64_t>(n));
}

}  // namespace

// ---- regions ----------------------------------------------------------------------------------

ScalpRegion scalpLobe(std::string_view label) {
    // The order of the tests matters: the ear labels, FP, and P7 and P8 are exceptions that the
    // first-letter switch would otherwise sort under the default, frontal or parietal.
    const std::string u = upper(label);
    if (isEarLabel(u)) return ScalpRegion::earOrMastoid;
    if (u.starts_with("FP")) return ScalpRegion::prefrontal;
    if (u == "P7" || u == "P8") return ScalpRegion::temporal;
    // Dropping the A turns AF3 into F3, so it is judged by its F. The view points into u, which
    // must stay alive until the switch is done.
    const std::string_view s = u.starts_with("AF") ? std::string_view(u).substr(1) : std::string_view(u);
    // An empty label has no front() to read, so it gets the same answer as an unknown letter.
    if (s.empty()) return ScalpRegion::frontal;
    // For two-letter prefixes the first letter decides: FC and FT count as frontal, CP as central,
    // TP as temporal and PO as parietal.
    switch (s.front()) {
        case 'F':
            return ScalpRegion::frontal;
        case 'C':
            return ScalpRegion::central;
        case 'T':
            return ScalpRegion::temporal;
        case 'P':
            return ScalpRegion::parietal;
        case 'O':
        case 'I':
            return ScalpRegion::occipital;
        case 'N':
            return ScalpRegion::prefrontal;
        default:
            return ScalpRegion::frontal;
    }
}

// A trailing Z wins over the lobe, so CZ is midline here while scalpLobe still calls it central.
// Sites store both answers, and placeText needs both.
ScalpRegion scalpRegion(std::string_view label) {
    const std::string u = upper(label);
    if (isEarLabel(u)) return ScalpRegion::earOrMastoid;
    if (!u.empty() && u.back() == 'Z') return ScalpRegion::midline;
    return scalpLobe(label);
}

// ---- records' texts -----------------------------------------------------------------------------

std::string ElectrodeMap::Electrode::placeText() const {
    // The region of a midline site may itself be midline, which would say the word twice, so the
    // lobe is named instead.
    if (side == ScalpSide::midline) return "midline " + lower(toRaw(lobe));
    return lower(toRaw(side)) + " " + lower(toRaw(region));
}

std::string ElectrodeMap::Electrode::accessibilityText() const {
    std::string text = name + ", " + placeText() + ", ";
    switch (presence) {
        case Presence::shown:
            text += "in this recording";
            break;
        case Presence::notShown:
            text += "in this recording, not shown in the Viewer";
            break;
        case Presence::missing:
            text += "not in this recording";
            break;
    }
    // Independent of presence, so a reference electrode that is hidden or missing is still
    // announced as the reference.
    if (isReference) text += ", reference";
    return text;
}

std::string ElectrodeMap::Shaft::summaryText() const {
    std::string text;
    // Single contacts are counted by contact number, other shafts by channel, because a channel
    // there can span several contacts: three channels over contacts 1 to 4 read "3 channels,
    // contacts 1–4".
    if (isSingleContacts)
        text = contactNumbers.size() == 1 ? "1 contact: " : count(contactNumbers.size()) + " contacts: ";
    else
        text = channelLabels.size() == 1 ? "1 channel, contacts "
                                         : count(channelLabels.size()) + " channels, contacts ";
    return text + contactNumberText(contactNumbers);
}

// A recorded pair gives its two sites in first, second order; a placement that is neither a site
// nor a pair gives an empty list.
std::vector<std::string> ElectrodeMap::siteIDs(const Placement& placement) {
    if (const auto* site = std::get_if<Site>(&placement)) return {site->id};
    if (const auto* pair = std::get_if<RecordedPair>(&placement)) return {pair->first, pair->second};
    return {};
}

// ---- site catalogs --------------------------------------------------------------------------------

ScalpSiteCatalog::ScalpSiteCatalog(std::vector<Site> sitesIn, std::set<std::string> known,
                                   std::map<std::string, std::string> compact, bool projected,
                                   bool drawsMissing)
    : sites(std::move(sitesIn)),
      knownLabels(std::move(known)),
      siteIDByCompactLabel(std::move(compact)),
      isProjected(projected),
      drawsMissingStandardPositions(drawsMissing) {
    // Reading order for the head picture: front to back, since y grows toward the nose, then left
    // to right. The stable sort keeps the given order for sites at the same point.
    std::stable_sort(sites.begin(), sites.end(), [](const Site& a, const Site& b) {
        if (a.y != b.y) return a.y > b.y;
        return a.x < b.x;
    });
    // Runs after the sort, so if two sites share a name or id, the later one in reading order
    // takes the entry. siteByID holds copies; changing an element of sites afterwards would not
    // reach it.
    for (const auto& site : sites) {
        for (const auto& name : site.names) siteIDByCanonical[name] = site.id;
        siteByID[site.id] = site;
    }
}

// Labels that share a position become one site with several names, so a spot known by two names is
// drawn once and can be found under either.
ScalpSiteCatalog::ScalpSiteCatalog(const std::map<std::string, std::pair<double, double>>& flatPositions,
                                   bool projected, const std::function<int(const std::string&)>& nameRank) {
    std::map<std::string, std::vector<std::string>> groups;
    std::set<std::string> known;
    for (const auto& [label, point] : flatPositions) {
        // The key is the position written with nine decimals, so tiny rounding differences between
        // two computed positions normally do not split a site.
        groups[numbers::fixed(point.first, 9) + "," + numbers::fixed(point.second, 9)].push_back(label);
        known.insert(label);
    }
    std::vector<Site> made;
    for (auto& [key, names] : groups) {
        // The lowest rank comes first and becomes the site's id; equal ranks fall back to
        // alphabetical order, which keeps the chosen id the same from run to run.
        std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
            const int ra = nameRank(a), rb = nameRank(b);
            return ra != rb ? ra < rb : a < b;
        });
        Site site;
        site.id = names.front();
        site.names = names;
        const auto& point = flatPositions.at(site.id);
        // x must be snapped before sideOf reads it a few lines below.
        site.x = snapped(point.first);
        site.y = point.second;
        site.region = scalpRegion(site.id);
        site.lobe = scalpLobe(site.id);
        site.side = sideOf(site.x);
        site.isStandard1020 = standard1020Labels().contains(site.id);
        made.push_back(std::move(site));
    }
    *this = ScalpSiteCatalog(std::move(made), std::move(known), {}, projected, true);
}

ScalpSiteCatalog::ScalpSiteCatalog(const RecordingElectrodeLayout& layout) {
    std::vector<std::string> names;
    for (const auto& position : layout.positions) names.push_back(position.name.value_or(position.label));
    // The naming system is judged from all names together, so one electrode that happens to be
    // called C3 in a differently named cap does not by itself make its label meaningful.
    const bool standardNames = isStandardSystem(ElectrodeNamingGuess::guess(names).system);

    std::vector<Site> made;
    std::set<std::string> ids;
    std::set<std::string> canonicals;
    std::map<std::string, std::string> compact;
    for (const auto& position : layout.positions) {
        // Only the direction from the origin matters, so the file's unit drops out later. The
        // check below is written as !(length > 0) so that a NaN length, for which every comparison
        // is false, is skipped together with zero.
        const double length =
            std::sqrt(position.x * position.x + position.y * position.y + position.z * position.z);
        // A length that is not finite (an infinite coordinate) has no direction either.
        if (!(length > 0) || !std::isfinite(length)) continue;
        const std::string canonical = canonicalElectrodeLabel(position.label);
        // The first usable position wins for a repeated label. Because this follows the length
        // check, an entry without a direction does not block a later one with the same label.
        if (canonical.empty() || !canonicals.insert(canonical).second) continue;
        const std::string id = position.name.value_or(position.label);
        // Recorded before the duplicate id check on purpose of the lookup: if labels E1 and E2 are
        // both named Cz, both lead to the site Cz, which keeps the position of the first.
        compact[canonical] = id;
        if (!ids.insert(id).second) continue;

        const double ux = position.x / length, uy = position.y / length, uz = position.z / length;
        const auto [px, py] = projected(ux, uy, uz);
        Site site;
        site.id = id;
        site.names = {canonical};
        site.x = snapped(px);
        site.y = py;
        bool resolved = false;
        if (standardNames) {
            const auto resolution = ScalpLabelResolution::resolve(id, tenFiveAndEarLabels());
            if (resolution.status == ScalpLabelResolutionStatus::recognized && resolution.canonicalLabel) {
                const std::string& l = *resolution.canonicalLabel;
                site.region = scalpRegion(l);
                site.lobe = scalpLobe(l);
                // A name ending in Z is midline even when its measured x is slightly off centre;
                // for other names the measured x decides, not the number in the name.
                site.side =
                    !l.empty() && (l.back() == 'Z' || l.back() == 'z') ? ScalpSide::midline : sideOf(site.x);
                resolved = true;
            }
        }
        if (!resolved) {
            // The value kept if there are no standard directions to compare with.
            ScalpRegion lobe = ScalpRegion::central;
            double best = -std::numeric_limits<double>::infinity();
            for (const auto& direction : standardDirections()) {
                // Between unit vectors the dot product is the cosine of the angle, so the largest
                // value marks the nearest standard electrode, whose lobe is borrowed.
                const double dot = direction.x * ux + direction.y * uy + direction.z * uz;
                if (dot > best) {
                    best = dot;
                    lobe = direction.lobe;
                }
            }
            site.region = lobe;
            site.lobe = lobe;
            // Measured positions rarely hit x = 0 exactly, so a band counts as midline: 0.02 of
            // the picture radius, which is 0.02 × 90 = 1.8 degrees near the vertex.
            site.side =
                std::fabs(px) < 0.02 ? ScalpSide::midline : (site.x < 0 ? ScalpSide::left : ScalpSide::right);
        }
        made.push_back(std::move(site));
    }
    *this = ScalpSiteCatalog(std::move(made), {}, std::move(compact), true, false);
}

// Lookups are case sensitive and the entries are upper case. The set has T7, T8, P7 and P8, not
// the older names T3, T4, T5 and T6 for the same places.
const std::set<std::string>& ScalpSiteCatalog::standard1020Labels() {
    static const std::set<std::string> labels{"FP1", "FPZ", "FP2", "F7", "F3", "FZ", "F4",
                                              "F8",  "T7",  "C3",  "CZ", "C4", "T8", "P7",
                                              "P3",  "PZ",  "P4",  "P8", "O1", "OZ", "O2"};
    return labels;
}

const ScalpSiteCatalog& ScalpSiteCatalog::standard() {
    static const ScalpSiteCatalog catalog = [] {
        const auto table = standardScalpPositions();
        std::map<std::string, std::pair<double, double>> flat;
        for (const auto& [label, position] : table) flat[label] = {position.x, position.y};
        // Ranks names that share a spot: the set above first, then other labels the table files
        // under 10-20, then the rest. Capturing the local table by reference works because the
        // constructor calls this function only while it runs and does not keep it.
        return ScalpSiteCatalog(flat, false, [&](const std::string& name) {
            if (standard1020Labels().contains(name)) return 0;
            const auto found = table.find(name);
            return found != table.end() && found->second.system == "10-20" ? 1 : 2;
        });
    }();
    return catalog;
}

const ScalpSiteCatalog& ScalpSiteCatalog::spherical() {
    static const ScalpSiteCatalog catalog = [] {
        std::map<std::string, std::pair<double, double>> flat;
        const auto& table = ScalpSphericalLayout::positions();
        for (const auto& label : ScalpSphericalLayout::tenTenLabels()) {
            // The table is searched by the upper-case label, but the site keeps the label as
            // listed. A label without a position is left out.
            const auto found = table.find(upper(label));
            if (found == table.end()) continue;
            flat[label] = projected(found->second.x, found->second.y, found->second.z);
        }
        return ScalpSiteCatalog(flat, true, [](const std::string& name) {
            if (standard1020Labels().contains(name)) return 0;
            return ElectrodeNamingGuess::tenTwentyLabels().contains(name) ? 1 : 2;
        });
    }();
    return catalog;
}

// Reference directions for electrodes whose names say nothing. The ear labels are included so that
// an electrode near an ear can be classed as ear or mastoid and not forced into a scalp lobe.
const std::vector<ScalpSiteCatalog::Direction>& ScalpSiteCatalog::standardDirections() {
    static const std::vector<Direction> directions = [] {
        std::set<std::string> labels(ScalpSphericalLayout::tenTenLabels().begin(),
                                     ScalpSphericalLayout::tenTenLabels().end());
        labels.insert(ScalpSphericalLayout::earLabels().begin(), ScalpSphericalLayout::earLabels().end());
        std::vector<Direction> out;
        const auto& table = ScalpSphericalLayout::positions();
        for (const auto& label : labels) {
            const auto found = table.find(upper(label));
            if (found == table.end()) continue;
            out.push_back({found->second.x, found->second.y, found->second.z, scalpLobe(label)});
        }
        return out;
    }();
    return directions;
}

// ---- rows ---------------------------------------------------------------------------------------

namespace {

// Both conditions are needed: a unit that converts to microvolts and no trigger mark. An unset
// trigger flag counts as not a trigger.
bool isVoltageChannel(const EDFChannel& channel) {
    return microvoltScale(channel.physicalDimension).has_value() &&
           !channel.isTriggerStatusChannel.value_or(false);
}

// The id depends only on the channel index. Average and referential rows use the same form, so a
// channel keeps its row id when the montage switches among these modes.
ElectrodeMapRow plainRow(const EDFChannel& channel) {
    return {"channel-" + numbers::integer(channel.index), channel.label, {channel.index}};
}

// The channels a montage reads for the requested ones: those, the reference of a referential
// montage and both inputs of every bipolar pair that uses a requested channel; ascending, once each.
std::vector<std::int64_t> readIndexes(const std::vector<std::int64_t>& requested,
                                      const std::optional<MontagePreset>& montage) {
    std::set<std::int64_t> indexes(requested.begin(), requested.end());
    // Pairs are tested against this snapshot, not the growing set. With pairs 1-2, 2-3 and 3-4 and
    // only channel 1 requested, the result is 1 and 2; testing the growing set would pull in 3 and
    // 4 as well.
    const std::set<std::int64_t> asked = indexes;
    if (montage && montage->mode == MontageMode::referential && montage->referenceChannelIndex)
        indexes.insert(*montage->referenceChannelIndex);
    if (montage && montage->mode == MontageMode::bipolar)
        for (const auto& pair : montage->bipolarPairs)
            if (asked.contains(pair.firstChannelIndex) || asked.contains(pair.secondChannelIndex)) {
                indexes.insert(pair.firstChannelIndex);
                indexes.insert(pair.secondChannelIndex);
            }
    return {indexes.begin(), indexes.end()};
}

}  // namespace

// Works out the rows a montage would give without computing any signal: gather the channels it
// reads, build rows by mode, then drop those that do not belong to a selected channel.
std::vector<ElectrodeMapRow> ElectrodeMapRow::rows(const Recording& recording) {
    const std::set<std::int64_t> selected(recording.selectedChannelIndexes.begin(),
                                          recording.selectedChannelIndexes.end());
    if (selected.empty()) return {};
    std::vector<EDFChannel> shown;
    // An index with no matching channel in the recording is silently passed over.
    for (std::int64_t index :
         readIndexes(recording.selectedSignalChannelIndexes(), recording.montagePreset)) {
        const auto found = std::find_if(recording.channels.begin(), recording.channels.end(),
                                        [&](const EDFChannel& c) { return c.index == index; });
        if (found != recording.channels.end()) shown.push_back(*found);
    }
    // These pointers refer to elements of shown, so shown must not grow or be reordered from here
    // on.
    std::vector<const EDFChannel*> voltage;
    std::set<double> rates;
    for (const auto& channel : shown)
        if (isVoltageChannel(channel)) {
            voltage.push_back(&channel);
            rates.insert(channel.sampleRate);
        }

    std::vector<ElectrodeMapRow> rows;
    const auto& montage = recording.montagePreset;
    const MontageMode mode = montage ? montage->mode : MontageMode::original;
    switch (mode) {
        case MontageMode::original:
            for (const auto& channel : shown) rows.push_back(plainRow(channel));
            break;
        case MontageMode::averageReference: {
            // An average needs at least two voltage channels, all at one sample rate. With one at
            // 256 Hz and one at 512 Hz, the voltage channels get no row, while other channels
            // still appear as they are.
            const bool canAverage = voltage.size() >= 2 && rates.size() < 2;
            for (const auto& channel : shown) {
                if (!isVoltageChannel(channel))
                    rows.push_back(plainRow(channel));
                else if (canAverage)
                    rows.push_back({"channel-" + numbers::integer(channel.index),
                                    channel.label + "-Avg",
                                    {channel.index}});
            }
            break;
        }
        case MontageMode::referential: {
            // Searched among all the recording's channels; if none is set or found, the rows are
            // the same as with no montage.
            const EDFChannel* reference = nullptr;
            if (montage->referenceChannelIndex)
                for (const auto& channel : recording.channels)
                    if (channel.index == *montage->referenceChannelIndex) {
                        reference = &channel;
                        break;
                    }
            if (!reference) {
                for (const auto& channel : shown) rows.push_back(plainRow(channel));
                break;
            }
            std::map<std::int64_t, ElectrodeMapRow> referenced;
            // The reference must itself be a voltage channel that is shown. If it is not, or if
            // sample rates differ, referenced stays empty and the loop below yields rows for
            // non-voltage channels only.
            const bool referenceIsVoltage =
                std::any_of(voltage.begin(), voltage.end(),
                            [&](const EDFChannel* c) { return c->index == reference->index; });
            if (rates.size() <= 1 && referenceIsVoltage)
                for (const EDFChannel* c : voltage) {
                    // Without this the reference gets a row against itself, such as "A1-A1". Each
                    // referenced row lists just its own channel, not the reference.
                    if (montage->hideReferenceChannel && c->index == reference->index) continue;
                    referenced.emplace(c->index, ElectrodeMapRow{"channel-" + numbers::integer(c->index),
                                                                 c->label + "-" + reference->label,
                                                                 {c->index}});
                }
            for (const auto& channel : shown) {
                if (!isVoltageChannel(channel)) {
                    rows.push_back(plainRow(channel));
                } else if (const auto found = referenced.find(channel.index); found != referenced.end()) {
                    rows.push_back(found->second);
                }
            }
            break;
        }
        case MontageMode::bipolar: {
            // A copy, because the recording is const and the pairs need sorting by their order
            // field; pairs with equal order keep their stored sequence.
            auto pairs = montage->bipolarPairs;
            std::stable_sort(pairs.begin(), pairs.end(),
                             [](const BipolarPair& a, const BipolarPair& b) { return a.order < b.order; });
            // Returns null for a channel that is not shown or is not a voltage channel, and the
            // pair is then skipped.
            const auto voltageAt = [&](std::int64_t index) -> const EDFChannel* {
                for (const EDFChannel* c : voltage)
                    if (c->index == index) return c;
                return nullptr;
            };
            for (const auto& pair : pairs) {
                const EDFChannel* first = voltageAt(pair.firstChannelIndex);
                const EDFChannel* second = voltageAt(pair.secondChannelIndex);
                if (!first || !second || first->sampleRate != second->sampleRate) continue;
                std::vector<std::int64_t> indexes{pair.firstChannelIndex};
                // A pair of a channel with itself lists that index once.
                if (pair.secondChannelIndex != pair.firstChannelIndex)
                    indexes.push_back(pair.secondChannelIndex);
                rows.push_back({pair.id.text(), pair.outputLabel, indexes});
            }
            for (const auto& channel : shown)
                if (!isVoltageChannel(channel)) rows.push_back(plainRow(channel));
            break;
        }
    }
    // Channels read only as a reference or pair partner may have produced rows; this removes them.
    // The first channel decides: with only 3 selected, pair 3-7 stays, but with only 7 selected it
    // goes. The empty test must come before front().
    std::erase_if(rows, [&](const ElectrodeMapRow& row) {
        return row.channelIndexes.empty() || !selected.contains(row.channelIndexes.front());
    });
    return rows;
}

// Gives one row per trace, in trace order, with no filtering, since the traces already reflect
// what is displayed.
std::vector<ElectrodeMapRow> ElectrodeMapRow::rows(const std::vector<SignalTrace>& traces,
                                                   const std::optional<MontagePreset>& montage) {
    // Keyed by the same id text that bipolar rows use. The pointers refer to the caller's montage
    // and are used only during this call; if an id repeats, the first pair is kept.
    std::map<std::string, const BipolarPair*> pairs;
    if (montage)
        for (const auto& pair : montage->bipolarPairs) pairs.emplace(pair.id.text(), &pair);
    std::vector<ElectrodeMapRow> rows;
    rows.reserve(traces.size());
    for (const auto& trace : traces) {
        if (trace.derivedChannelID) {
            const auto found = pairs.find(*trace.derivedChannelID);
            if (found != pairs.end()) {
                std::vector<std::int64_t> indexes{found->second->firstChannelIndex};
                if (found->second->secondChannelIndex != found->second->firstChannelIndex)
                    indexes.push_back(found->second->secondChannelIndex);
                rows.push_back({*trace.derivedChannelID, trace.label, indexes});
            } else {
                // A derived trace that matches no pair keeps its derived id but can name only the
                // one channel stored in the trace.
                rows.push_back({*trace.derivedChannelID, trace.label, {trace.channelIndex}});
            }
            continue;
        }
        rows.push_back(
            {"channel-" + numbers::integer(trace.channelIndex), trace.label, {trace.channelIndex}});
    }
    return rows;
}

}  // namespace nevo
