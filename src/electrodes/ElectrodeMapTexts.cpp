/*
 * Turns the electrode map, its rows and the current selection or focus into display text and list
 * rows. Small helpers join names, shorten numbered runs and count rows; the description, detail
 * and list functions build on them, so a change of wording in a helper reaches several places.
 * Nothing is cached: each call searches the map it is given, and a focus whose item is not found
 * there yields nullopt. The geometry of a shaft's rod is computed at the end, independently of the
 * texts.
 */
#include "electrodes/ElectrodeMapTexts.h"

#include <algorithm>
#include <charconv>
#include <map>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace nevo {

// With limit 3, three items read "a, b and c" and five read "a, b, c and 2 more". A single item is
// returned before the limit is looked at. The limit should be at least 1, since the cut form puts
// the first limit items before the "and".
std::string joinedListText(const std::vector<std::string>& items, std::size_t limit) {
    if (items.empty()) return {};
    if (items.size() == 1) return items.front();
    auto join = [&](std::size_t count) {
        std::string out;
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) out += ", ";
            out += items[i];
        }
        return out;
    };
    // Within the limit the last item is held back from the join, so that it can follow "and"
    // instead of a comma.
    if (items.size() <= limit) return join(items.size() - 1) + " and " + items.back();
    return join(limit) + " and " + std::to_string(items.size() - limit) + " more";
}

namespace {

// The leading letters and the whole number after them; none when either part is missing.
std::optional<std::pair<std::string, long long>> splitName(const std::string& name) {
    // The letter run, by the Unicode letter property, over the UTF-8 text.
    std::int32_t at = 0;
    // The ICU macro below works with 32-bit signed offsets, hence the conversion from size_t.
    const auto length = static_cast<std::int32_t>(name.size());
    while (at < length) {
        std::int32_t next = at;
        UChar32 c = 0;
        // Moves next past one code point and sets c negative on malformed UTF-8, which ends the
        // run just as a non-letter does. at follows only after the letter is accepted, so it
        // always rests on a code point boundary and the later substr cannot cut a character in
        // two.
        U8_NEXT(name.data(), next, length, c);
        if (c < 0 || !u_isalpha(c)) break;
        at = next;
    }
    if (at == 0) return std::nullopt;
    const std::string rest = name.substr(static_cast<std::size_t>(at));
    if (rest.empty()) return std::nullopt;
    // One sign may precede the number, so "A-1" splits into "A" and −1; a sign with no digits
    // after it is rejected.
    std::size_t digitsFrom = rest[0] == '+' || rest[0] == '-' ? 1 : 0;
    if (digitsFrom >= rest.size()) return std::nullopt;
    // Only ASCII digits may follow, to the very end: "A1" passes, while "A1b" and "A1-A2" do not.
    if (!std::all_of(rest.begin() + static_cast<std::ptrdiff_t>(digitsFrom), rest.end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over here.
    const char* begin = rest.data() + (rest[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, rest.data() + rest.size(), value);
    // A number too large for long long is reported as an error, and the name then counts as having
    // no number.
    if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return std::pair{name.substr(0, static_cast<std::size_t>(at)), value};
}

}  // namespace

// Shortens a run to its ends: "A1", "A2", "A3" become "A1 to A3". The run must rise by exactly one
// and keep the same letters, in the order given; "A1", "A2", "A4" fall back to "A1, A2 and A4".
// Numbers are compared as values, so "A09", "A10", "A11" still form a run. One or two names are
// always listed, and an empty list gives an empty text.
std::string compactNameRangeText(const std::vector<std::string>& names) {
    if (names.size() <= 2) return joinedListText(names, 3);
    std::optional<std::pair<std::string, long long>> previous;
    for (const auto& name : names) {
        const auto split = splitName(name);
        // One name that does not split or does not continue the run sends the whole list to the
        // plain form; there are no partial ranges.
        if (!split ||
            (previous && (split->first != previous->first || split->second != previous->second + 1)))
            return joinedListText(names, 3);
        previous = split;
    }
    return names.front() + " to " + names.back();
}

std::string electrodeMapRowCountText(std::size_t count) {
    if (count == 0) return "Not shown in the Viewer";
    if (count == 1) return "1 row in the Viewer";
    return std::to_string(count) + " rows in the Viewer";
}

// Tries the clicked electrode first: if its rows are exactly the selected ones, the title is that
// electrode with its place. Otherwise the title is made from the names of the selected rows, and
// the subtitle gives their count.
std::optional<ElectrodeMapDescription> electrodeMapSelectionDescription(
    const ElectrodeMap& map, const std::vector<ElectrodeMapRow>& rows,
    const std::set<std::string>& selectedRowIDs, const std::optional<std::string>& clickedElectrodeID) {
    // Collected in the order of rows rather than of the set, which sorts ids as text and would put
    // "A10" before "A2"; the range text needs neighbours side by side. The pointers refer to
    // elements of rows and are used only during this call.
    std::vector<const ElectrodeMapRow*> selected;
    for (const auto& row : rows)
        if (selectedRowIDs.count(row.id)) selected.push_back(&row);
    // Selected ids that match no row are dropped, so a selection made up of such ids counts as
    // none.
    if (selected.empty()) return std::nullopt;
    std::set<std::string> selectedIDs;
    std::vector<std::string> labels;
    for (const auto* row : selected) {
        selectedIDs.insert(row->id);
        labels.push_back(row->label);
    }
    if (clickedElectrodeID) {
        const auto e = std::find_if(map.electrodes.begin(), map.electrodes.end(),
                                    [&](const auto& x) { return x.id == *clickedElectrodeID; });
        // Compared as sets, so order and repeats in rowIDs do not matter. The other side is
        // selectedIDs, not selectedRowIDs, so ids without a row cannot spoil the match. Adding one
        // more row to the selection ends it, and the general title below takes over.
        if (e != map.electrodes.end() && !e->rowIDs.empty() &&
            std::set<std::string>(e->rowIDs.begin(), e->rowIDs.end()) == selectedIDs)
            return ElectrodeMapDescription{e->name + ", " + e->placeText(),
                                           joinedListText(labels, 3) + " selected"};
    }
    std::vector<std::string> names;
    for (const auto* row : selected) {
        // Looks in ownRowIDs, not rowIDs, and takes the first electrode that lists the row. A row
        // with no owner goes by its own label, which may also stop the names from forming a range.
        const auto owner = std::find_if(map.electrodes.begin(), map.electrodes.end(), [&](const auto& e) {
            return std::find(e.ownRowIDs.begin(), e.ownRowIDs.end(), row->id) != e.ownRowIDs.end();
        });
        names.push_back(owner != map.electrodes.end() ? owner->name : row->label);
    }
    const std::string count =
        selected.size() == 1 ? "1 row selected" : std::to_string(selected.size()) + " rows selected";
    return ElectrodeMapDescription{compactNameRangeText(names), count};
}

// Gives the short title and subtitle for a focus, with at most three row labels spelled out;
// electrodeMapFocusDetailText gives the full sentence for the same focus. The two search the map
// in the same way, so they return nullopt for the same focuses.
std::optional<ElectrodeMapDescription> electrodeMapFocusDescription(
    const ElectrodeMap& map, const ElectrodeMapFocus& focus, const std::vector<ElectrodeMapRow>& rows) {
    using Kind = ElectrodeMapFocus::Kind;
    switch (focus.kind) {
        case Kind::electrode: {
            const auto e = std::find_if(map.electrodes.begin(), map.electrodes.end(),
                                        [&](const auto& x) { return x.id == focus.id; });
            if (e == map.electrodes.end()) return std::nullopt;
            std::string subtitle;
            if (e->presence == ElectrodeMap::Presence::shown) {
                std::vector<std::string> labels;
                for (const auto& id : e->rowIDs) {
                    const auto row =
                        std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.id == id; });
                    // An id without a row is skipped, and if no label is left the subtitle falls
                    // back to "In this recording" instead of a bare "Rows".
                    if (row != rows.end()) labels.push_back(row->label);
                }
                subtitle = labels.empty() ? "In this recording" : "Rows " + joinedListText(labels, 3);
            } else if (e->presence == ElectrodeMap::Presence::notShown) {
                subtitle = "In this recording, not shown";
            } else {
                subtitle = "Not in this recording";
            }
            return ElectrodeMapDescription{e->name + ", " + e->placeText(), subtitle};
        }
        case Kind::line: {
            const auto l = std::find_if(map.lines.begin(), map.lines.end(),
                                        [&](const auto& x) { return x.id == focus.id; });
            if (l == map.lines.end()) return std::nullopt;
            return ElectrodeMapDescription{
                l->fromName + " to " + l->toName,
                "Row " + l->rowLabel + (l->isRecordedPair ? ", recorded as a pair" : "")};
        }
        case Kind::shaft: {
            const auto s = std::find_if(map.shafts.begin(), map.shafts.end(),
                                        [&](const auto& x) { return x.id == focus.id; });
            if (s == map.shafts.end()) return std::nullopt;
            return ElectrodeMapDescription{s->id, s->summaryText()};
        }
        case Kind::channel: {
            const auto c = std::find_if(map.otherChannels.begin(), map.otherChannels.end(),
                                        [&](const auto& x) { return x.channelIndex == focus.channelIndex; });
            if (c == map.otherChannels.end()) return std::nullopt;
            return ElectrodeMapDescription{c->label, c->note};
        }
        case Kind::pairNotDrawn: {
            const auto p = std::find_if(map.pairsNotDrawn.begin(), map.pairsNotDrawn.end(),
                                        [&](const auto& x) { return x.id == focus.id; });
            if (p == map.pairsNotDrawn.end()) return std::nullopt;
            return ElectrodeMapDescription{p->label, p->note};
        }
    }
    return std::nullopt;
}

namespace {

// Lists the items in full, with neither a limit nor an "and", unlike joinedListText; an empty list
// gives an empty text.
std::string commaJoined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) {
        if (!out.empty()) out += ", ";
        out += item;
    }
    return out;
}

// The names that 10-20 used before the 10-10 renaming, shown beside a missing electrode.
const char* formerElectrodeName(const std::string& name) {
    // Matched exactly, including case; a name outside the table gives nullptr, which the caller
    // must test. The returned pointer is to a string literal, so it stays valid for the life of
    // the program.
    static const std::pair<const char*, const char*> names[] = {
        {"T7", "T3"}, {"P7", "T5"}, {"T8", "T4"}, {"P8", "T6"}};
    for (const auto& [current, former] : names)
        if (name == current) return former;
    return nullptr;
}

}  // namespace

// Writes whole sentences. A shown electrode might read "Cz, midline central: Cz. Rows: Cz-Pz.",
// followed by a note if it is the reference; its labels are not cut at three.
std::optional<std::string> electrodeMapFocusDetailText(const ElectrodeMap& map,
                                                       const ElectrodeMapFocus& focus,
                                                       const std::vector<ElectrodeMapRow>& rows) {
    using Kind = ElectrodeMapFocus::Kind;
    using Presence = ElectrodeMap::Presence;
    switch (focus.kind) {
        case Kind::electrode: {
            const auto e = std::find_if(map.electrodes.begin(), map.electrodes.end(),
                                        [&](const auto& x) { return x.id == focus.id; });
            if (e == map.electrodes.end()) return std::nullopt;
            const std::string head = e->name;
            if (e->presence == Presence::shown) {
                std::vector<std::string> labels;
                for (const auto& id : e->rowIDs) {
                    const auto row =
                        std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.id == id; });
                    if (row != rows.end()) labels.push_back(row->label);
                }
                return head + ", " + e->placeText() + ": " + commaJoined(e->channelLabels) +
                       ". Rows: " + commaJoined(labels) + "." +
                       (e->isReference ? " It is the reference." : "");
            }
            if (e->presence == Presence::notShown)
                return head + ", " + e->placeText() + ": in this recording (" +
                       commaJoined(e->channelLabels) + "), not shown in the Viewer. Choose it in Channels.";
            // The two other presences have returned by now, so this is an electrode missing from
            // the recording. T7 becomes "T7 (T3)" before its place; a name without a former one
            // gets no brackets.
            const char* former = formerElectrodeName(e->name);
            return head + (former ? std::string(" (") + former + ")" : std::string()) + ", " +
                   e->placeText() + ": not in this recording.";
        }
        case Kind::line: {
            const auto l = std::find_if(map.lines.begin(), map.lines.end(),
                                        [&](const auto& x) { return x.id == focus.id; });
            if (l == map.lines.end()) return std::nullopt;
            return l->fromName + " to " + l->toName + ": row " + l->rowLabel +
                   (l->isRecordedPair ? ", recorded as a pair in the file." : ".");
        }
        case Kind::shaft: {
            const auto s = std::find_if(map.shafts.begin(), map.shafts.end(),
                                        [&](const auto& x) { return x.id == focus.id; });
            if (s == map.shafts.end()) return std::nullopt;
            return s->id + ": " + s->summaryText() + ". " + electrodeMapRowCountText(s->rowIDs.size()) + ".";
        }
        case Kind::channel: {
            const auto c = std::find_if(map.otherChannels.begin(), map.otherChannels.end(),
                                        [&](const auto& x) { return x.channelIndex == focus.channelIndex; });
            if (c == map.otherChannels.end()) return std::nullopt;
            return c->label + ": " + c->note + ". " + electrodeMapRowCountText(c->rowIDs.size()) + ".";
        }
        case Kind::pairNotDrawn: {
            const auto p = std::find_if(map.pairsNotDrawn.begin(), map.pairsNotDrawn.end(),
                                        [&](const auto& x) { return x.id == focus.id; });
            if (p == map.pairsNotDrawn.end()) return std::nullopt;
            return p->label + ": " + p->note + ".";
        }
    }
    return std::nullopt;
}

// moreText is set only when labels were cut, so nullopt means the list is complete. Three labels
// above the limit give the first kElectrodeMapChipLimit chips and "and 3 more". The early return
// also ensures that the copied range lies within labels.
ElectrodeMapChips electrodeMapChips(const std::vector<std::string>& labels, bool showsAll) {
    if (showsAll || labels.size() <= kElectrodeMapChipLimit) return {labels, std::nullopt};
    ElectrodeMapChips chips;
    chips.shown.assign(labels.begin(), labels.begin() + kElectrodeMapChipLimit);
    chips.moreText = "and " + std::to_string(labels.size() - kElectrodeMapChipLimit) + " more";
    return chips;
}

namespace {
// Gives each row but the last a separator. It has to run once the list is complete, because the
// last row is known only then.
void markSeparators(std::vector<ElectrodeMapListRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].hasSeparator = i + 1 < rows.size();
}
}  // namespace

std::vector<ElectrodeMapListRow> electrodeMapShaftRows(const ElectrodeMap& map) {
    std::vector<ElectrodeMapListRow> rows;
    for (const auto& s : map.shafts) {
        // Filled by position: the three {} are the texts set below, and the 0 is replaced by the
        // contact count. Reordering the members of ElectrodeMapListRow would shift these values
        // and those of the two functions that follow.
        ElectrodeMapListRow row{ElectrodeMapFocus::shaft(s.id), s.rowIDs, s.id, {}, {}, {}, 0, false};
        const auto n = s.contactNumbers.size();
        row.subtitle = n == 1 ? "1 contact" : std::to_string(n) + " contacts";
        row.accessibilityValue = s.summaryText() + ". " + electrodeMapRowCountText(s.rowIDs.size());
        row.identifier = "ElectrodeMapShaft-" + s.id;
        row.contacts = static_cast<int>(n);
        rows.push_back(std::move(row));
    }
    markSeparators(rows);
    return rows;
}

// The pair's id doubles as its single row id, and its note serves both as the visible subtitle and
// as the accessibility value. The contact count stays 0, as a pair has no rod.
std::vector<ElectrodeMapListRow> electrodeMapPairNotDrawnRows(const ElectrodeMap& map) {
    std::vector<ElectrodeMapListRow> rows;
    for (const auto& p : map.pairsNotDrawn)
        rows.push_back({ElectrodeMapFocus::pairNotDrawn(p.id),
                        {p.id},
                        p.label,
                        p.note,
                        p.note,
                        "ElectrodeMapPairNotDrawn-" + p.label,
                        0,
                        false});
    markSeparators(rows);
    return rows;
}

// Takes the channels themselves rather than the map, so a caller can pass a part of the list. The
// spoken value adds the row count to the note, which the visible subtitle leaves out.
std::vector<ElectrodeMapListRow> electrodeMapOtherChannelRows(
    const std::vector<ElectrodeMap::ListedChannel>& channels) {
    std::vector<ElectrodeMapListRow> rows;
    for (const auto& c : channels)
        rows.push_back({ElectrodeMapFocus::channel(c.channelIndex), c.rowIDs, c.label, c.note,
                        c.note + ". " + electrodeMapRowCountText(c.rowIDs.size()),
                        "ElectrodeMapOtherChannel-" + c.label, 0, false});
    markSeparators(rows);
    return rows;
}

// Lays the contacts out from the right: the last one is always 10 from the right edge, so rods of
// different lengths line up there. Five contacts at width 200 are 13 apart and sit at 138 to 190,
// with the line from 132 to 190. At width 60 the spacing shrinks to 40 / 4 = 10 and the first
// contact is at 10. A count below 1 returns the default geometry without contacts.
ShaftRodGeometry shaftRodGeometry(int count, double width) {
    ShaftRodGeometry g;
    if (count < 1) return g;
    // A single contact has no spacing, and treating it apart avoids a division by zero; it then
    // lands at width − 10.
    const double s = count == 1 ? 0 : std::min((width - 20) / (count - 1), 13.0);
    const double span = s * (count - 1);
    const double x0 = width - 10 - span;
    for (int i = 0; i < count; ++i) g.contactX.push_back(x0 + s * i);
    // The line starts 6 before the first contact and ends on the last one, so even a single
    // contact has a visible stub.
    g.lineStart = x0 - 6;
    g.lineEnd = x0 + span;
    return g;
}

}  // namespace nevo
