/*
 * Builds the list of rows the overview panel shows from an analysis and the set of expanded
 * groups. Summary rows come in the analysis's order, each followed by its member channels when
 * expanded; with everything shown, channels belonging to no summary are added at the end. Without
 * summaries, the channels alone are listed at a larger height. Rows refer back to the analysis by
 * index, and gaps and frequency labels are settled last, once the first and last rows are known.
 */
#include "analysis/overview/RecordingOverviewPanelRows.h"

#include <algorithm>

#include "base/Numbers.h"

namespace nevo {

namespace {

constexpr std::string_view kShaftPrefix = "shaft-";

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.rfind(prefix, 0) == 0;
}

// "shaft-LA" gives "LA", while an id such as "left" gives nothing, which later leaves the member
// labels unshortened.
std::optional<std::string> shaftName(const std::string& id) {
    if (startsWith(id, kShaftPrefix)) return id.substr(kShaftPrefix.size());
    return std::nullopt;
}

// Changes ASCII letters only, byte for byte, so positions in the result match those in the
// original text.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

// Trims the label, drops a leading "EEG " and removes the prefix from each part between dashes: "
// EEG LA1-LA2 " with prefix "LA" becomes "1-2". Without a prefix the label is returned untouched,
// spaces included.
std::string shortenedMemberLabel(const std::string& label, const std::optional<std::string>& prefix) {
    if (!prefix || prefix->empty()) return label;
    const auto first = label.find_first_not_of(" \t");
    std::string t =
        first == std::string::npos ? "" : label.substr(first, label.find_last_not_of(" \t") - first + 1);
    // The test ignores case, but the cut is made in the original text, so the remaining letters
    // keep their case.
    if (startsWith(upper(t), "EEG ")) t = t.substr(4);
    std::string out;
    std::size_t from = 0;
    while (true) {
        const std::size_t dash = t.find('-', from);
        std::string piece = t.substr(from, dash == std::string::npos ? std::string::npos : dash - from);
        // A part that equals the prefix is left alone, since nothing would remain of it: "LA-LA2"
        // becomes "LA-2". This comparison respects case.
        if (startsWith(piece, *prefix) && piece.size() > prefix->size()) piece = piece.substr(prefix->size());
        out += piece;
        if (dash == std::string::npos) break;
        out += "-";
        from = dash + 1;
    }
    return out;
}

std::vector<RecordingOverviewPanelRow> recordingOverviewPanelRows(
    const RecordingOverviewAnalysis& analysis, const std::set<std::string>& expandedIds, bool showAll,
    const RecordingOverviewPanelRowSizes& sizes) {
    const auto& rows = analysis.rows;
    std::vector<std::size_t> channels, summaries;
    // Splits the rows into two index lists that keep the analysis's order.
    for (std::size_t i = 0; i < rows.size(); ++i) (rows[i].isSummary() ? summaries : channels).push_back(i);

    std::vector<RecordingOverviewPanelRow> out;
    // The name may be shortened, but the spoken name and the identifier use the full label, so "1"
    // on two different shafts can still be told apart.
    const auto channelRow = [&](std::size_t m, std::string name, double gap) {
        RecordingOverviewPanelRow row;
        row.index = static_cast<std::int64_t>(m);
        row.id = rows[m].id;
        row.name = std::move(name);
        row.spokenName = rows[m].label;
        row.height = sizes.channelHeight;
        row.gapAfter = gap;
        row.identifier = "RecordingOverviewHeatmap-" + rows[m].label;
        return row;
    };

    // There is nothing to expand here, so `expandedIds` and `showAll` have no effect.
    if (summaries.empty()) {
        for (const std::size_t i : channels) {
            RecordingOverviewPanelRow row = channelRow(i, rows[i].label, sizes.rowGap);
            row.height = kRecordingOverviewLargeRowHeight;
            out.push_back(std::move(row));
        }
    } else {
        const std::size_t k = summaries.size();
        // Fewer than four summaries share 300 points, at most 110 each: one or two get 110, three
        // get 100. The given size is the lower limit, and from four on it applies unchanged.
        const double summaryHeight =
            k < 4 ? std::max(sizes.summaryHeight, std::min(300.0 / static_cast<double>(k), 110.0))
                  : sizes.summaryHeight;
        std::set<std::size_t> covered;
        for (const std::size_t s : summaries) {
            const RecordingOverviewRow& r = rows[s];
            std::vector<std::size_t> members;
            // An average takes in every channel, other summaries those carrying their id as group.
            // A channel can therefore appear under both when both are expanded.
            for (const std::size_t c : channels)
                if (r.kind == RecordingOverviewRowKind::average || rows[c].groupID == r.id)
                    members.push_back(c);
            covered.insert(members.begin(), members.end());
            // A summary without members stays closed even when its id is in the set.
            const bool expanded = !members.empty() && (showAll || expandedIds.count(r.id) != 0);

            std::string name;
            std::string noun;
            if (r.kind == RecordingOverviewRowKind::average) {
                name = "Average";
                noun = "channel";
            } else if (r.id == "left" || r.id == "right" || r.id == "midline") {
                name = r.id == "left" ? "Left" : r.id == "right" ? "Right" : "Midline";
                noun = "channel";
            } else {
                name = shaftName(r.id).value_or(r.label);
                // The members count as pairs only if each label contains a dash; one without makes
                // them contacts. `all_of` is true for an empty list, hence the separate check,
                // which yields "0 contacts".
                const bool pairs =
                    !members.empty() && std::all_of(members.begin(), members.end(), [&](std::size_t m) {
                        return rows[m].label.find('-') != std::string::npos;
                    });
                noun = pairs ? "pair" : "contact";
            }
            RecordingOverviewPanelRow row;
            row.index = static_cast<std::int64_t>(s);
            row.id = r.id;
            row.name = name;
            row.detail = members.size() == 1
                             ? "1 " + noun
                             : numbers::integer(static_cast<std::int64_t>(members.size())) + " " + noun + "s";
            row.spokenName = r.label;
            row.isSummary = true;
            row.isExpandable = !members.empty();
            row.isExpanded = expanded;
            row.height = summaryHeight;
            row.gapAfter = sizes.rowGap;
            row.identifier = r.kind == RecordingOverviewRowKind::average
                                 ? "RecordingOverviewHeatmap-Average"
                                 : "RecordingOverviewHeatmap-Group-" + r.id;
            out.push_back(std::move(row));
            if (expanded) {
                // Empty for summaries that are not shafts, so their members keep full labels.
                const std::optional<std::string> prefix = shaftName(r.id);
                // The last member gets the wider gap that closes the group.
                for (std::size_t i = 0; i < members.size(); ++i)
                    out.push_back(channelRow(members[i], shortenedMemberLabel(rows[members[i]].label, prefix),
                                             i + 1 == members.size() ? sizes.groupEndGap : sizes.channelGap));
            }
        }
        if (showAll) {
            std::vector<std::size_t> rest;
            // Once an average is present, all channels are covered and nothing is left over here.
            for (const std::size_t c : channels)
                if (covered.count(c) == 0) rest.push_back(c);
            for (std::size_t i = 0; i < rest.size(); ++i)
                out.push_back(channelRow(rest[i], rows[rest[i]].label,
                                         i + 1 == rest.size() ? sizes.groupEndGap : sizes.channelGap));
        }
    }
    // `front()` and `back()` need at least one row. The top row carries the frequency labels, and
    // the bottom one loses its gap so the list ends flush.
    if (!out.empty()) {
        out.front().showsFrequencyLabels = true;
        out.back().gapAfter = 0;
    }
    return out;
}

}  // namespace nevo
