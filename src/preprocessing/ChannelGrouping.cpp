/*
 * Sorts channel indexes into groups by reading their labels. The function group first tries
 * hemispheres, using the electrode coordinates from lateralPosition, then shafts, using the names
 * from shaftName, and otherwise leaves the channels ungrouped. A scheme is taken only if it covers
 * at least half of the labels, and hemispheres win when both would qualify. The label tables are
 * built once, on first use, and only read afterwards.
 */
#include "preprocessing/ChannelGrouping.h"

#include <algorithm>
#include <map>
#include <set>

#include "signal/ScalpLabels.h"

namespace nevo::ChannelGrouping {

namespace {

struct Table {
    std::map<std::string, ScalpPosition> positions = standardScalpPositions();
    std::set<std::string> known = standardScalpLabelSet();
};

const Table& table() {
    // The language initialises this static once even when several threads arrive together, and
    // references into it stay valid until the program ends.
    static const Table t;
    return t;
}

std::string upper(std::string_view text) {
    std::string out(text);
    // Only ASCII letters change, whatever the locale; other bytes pass through as they are.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives none both for an unrecognised label and for a recognised one that has no entry in the
// position table.
std::optional<double> knownX(std::string_view label) {
    const auto r = ScalpLabelResolution::resolve(label, table().known);
    if (r.status != ScalpLabelResolutionStatus::recognized || !r.canonicalLabel) return std::nullopt;
    const auto found = table().positions.find(*r.canonicalLabel);
    if (found == table().positions.end()) return std::nullopt;
    return found->second.x;
}

}  // namespace

std::optional<double> lateralPosition(std::string_view label) {
    // The whole label is tried first, so a name that resolves as it stands is not split at a dash.
    if (const auto x = knownX(label)) return x;
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    while (from <= label.size()) {
        const std::size_t dash = label.find('-', from);
        const std::size_t to = dash == std::string_view::npos ? label.size() : dash;
        // Empty pieces are dropped, so "F3--C3" still yields two. After a trailing dash, from
        // equals the label's size and the loop ends without adding a piece.
        if (to > from) pieces.push_back(label.substr(from, to - from));
        if (dash == std::string_view::npos) break;
        from = dash + 1;
    }
    if (pieces.size() != 2) return std::nullopt;
    const auto a = knownX(pieces[0]), b = knownX(pieces[1]);
    if (!a || !b) return std::nullopt;
    // Pieces at -0.5 and 0.5 average to 0, which group files under the midline.
    return (*a + *b) / 2;
}

std::optional<std::string> shaftName(std::string_view label) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!label.empty() && space(label.front())) label.remove_prefix(1);
    while (!label.empty() && space(label.back())) label.remove_suffix(1);
    // One leading "EEG " is removed in any letter case, so "eeg LAH1" is read as "LAH1".
    if (label.size() >= 4 && upper(label.substr(0, 4)) == "EEG ") label.remove_prefix(4);
    // Split at the first "-" only and keep the first piece that is not empty.
    const std::size_t dash = label.find('-');
    // Without a dash the whole label is taken, because npos as a length means up to the end.
    // "LAH1-LAH2" gives "LAH1", and "-LAH1" gives the part after the dash.
    std::string_view piece = label.substr(0, dash);
    if (piece.empty() && dash != std::string_view::npos) piece = label.substr(dash + 1);
    // A letter, then letters or apostrophes, then one or more digits, and nothing else.
    std::size_t i = 0;
    if (piece.empty() || !isLetter(piece[0])) return std::nullopt;
    ++i;
    while (i < piece.size() && (isLetter(piece[i]) || piece[i] == '\'')) ++i;
    const std::size_t digits = i;
    while (i < piece.size() && isDigit(piece[i])) ++i;
    // Rejects a label without digits, such as "LAH", and one with anything after them, such as
    // "LAH1x".
    if (i == digits || i != piece.size()) return std::nullopt;
    const std::string name(piece.substr(0, digits));
    static const std::set<std::string> never = {"ECG", "EKG",  "EMG",  "EOG", "RESP",
                                                "SPO", "PULS", "BEAT", "MKR", "TRIG"};
    // Compared in upper case and as a whole name, so "ecg1" is refused but "ECGX1" is not. The
    // returned name keeps its case, so "LAH1" and "lah2" belong to different shafts.
    if (never.count(upper(name))) return std::nullopt;
    return name;
}

// Whichever scheme wins, each index lands in exactly one place: one group's members or ungrouped.
Result group(const std::vector<std::string>& labels) {
    const auto n = static_cast<std::int64_t>(labels.size());
    Result out;
    std::vector<std::optional<double>> positions;
    std::int64_t p = 0;
    for (const auto& label : labels) {
        positions.push_back(lateralPosition(label));
        if (positions.back()) ++p;
    }
    // Of 5 labels, 3 with a known position are enough (6 >= 5) and 2 are not (4 < 5).
    if (p >= 2 && 2 * p >= n) {
        out.kind = Kind::hemisphere;
        Group left{"left", "Left hemisphere", {}}, right{"right", "Right hemisphere", {}},
            mid{"midline", "Midline", {}};
        for (std::int64_t i = 0; i < n; ++i) {
            const auto& x = positions[static_cast<std::size_t>(i)];
            if (!x)
                out.ungrouped.push_back(i);
            else if (*x > 1e-9)
                right.members.push_back(i);
            else if (*x < -1e-9)
                left.members.push_back(i);
            else
                mid.members.push_back(i);
        }
        // Looping over pointers lets the groups be moved out, and fixes their order as left,
        // right, midline; empty ones are omitted.
        for (auto* g : {&left, &right, &mid})
            if (!g->members.empty()) out.groups.push_back(std::move(*g));
        return out;
    }

    // A vector with a linear search keeps the shafts in the order in which their first contact
    // appears.
    std::vector<std::pair<std::string, std::vector<std::int64_t>>> shafts;
    for (std::int64_t i = 0; i < n; ++i) {
        const auto name = shaftName(labels[static_cast<std::size_t>(i)]);
        if (!name) continue;
        auto found =
            std::find_if(shafts.begin(), shafts.end(), [&](const auto& s) { return s.first == *name; });
        if (found == shafts.end()) {
            shafts.emplace_back(*name, std::vector<std::int64_t>{});
            // Adding an element may reallocate the vector, which invalidates the old iterator.
            found = shafts.end() - 1;
        }
        found->second.push_back(i);
    }
    std::vector<Group> kept;
    std::int64_t m = 0;
    for (const auto& [name, members] : shafts) {
        // A single contact does not make a shaft. With LAH1, LAH2, RAH1, RAH2 and X1, two shafts
        // are kept, m is 4 of 5, and X1 ends up ungrouped.
        if (members.size() < 2) continue;
        kept.push_back({"shaft-" + name, name, members});
        m += static_cast<std::int64_t>(members.size());
    }
    if (kept.size() >= 2 && 2 * m >= n) {
        out.kind = Kind::shaft;
        std::vector<bool> grouped(labels.size(), false);
        for (const auto& g : kept)
            for (const auto i : g.members) grouped[static_cast<std::size_t>(i)] = true;
        for (std::int64_t i = 0; i < n; ++i)
            if (!grouped[static_cast<std::size_t>(i)]) out.ungrouped.push_back(i);
        out.groups = std::move(kept);
        return out;
    }
    out.kind = Kind::none;
    for (std::int64_t i = 0; i < n; ++i) out.ungrouped.push_back(i);
    return out;
}

}  // namespace nevo::ChannelGrouping
