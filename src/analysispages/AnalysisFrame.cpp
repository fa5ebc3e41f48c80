/*
 * Decides what an analysis page shows and where, as functions that keep no state and get
 * everything through their arguments. Status and flags select the accessory, the banner, the page
 * in view and the blocks on it, in a wide and a narrow form; the narrow form reuses resultsArea()
 * for its figures and tables. Other functions compute the geometry of the parameter columns and of
 * a wrapping flow from heights and sizes supplied by callbacks. The rest prepares the title row,
 * the status line and the merged notices.
 */
#include "analysispages/AnalysisFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "base/Numbers.h"
#include "import/SafetyNoticeList.h"

namespace nevo::analysispages {

StatusAccessory statusAccessory(const AnalysisWorkspaceStatus& status) {
    switch (status.kind) {
        case AnalysisWorkspaceStatus::Case::computing:
            return StatusAccessory::spinnerAndCancel;
        case AnalysisWorkspaceStatus::Case::needsRecompute:
            return StatusAccessory::recomputeButton;
        case AnalysisWorkspaceStatus::Case::upToDate:
            return StatusAccessory::upToDateChip;
        case AnalysisWorkspaceStatus::Case::noResult:
            return StatusAccessory::none;
    }
    return StatusAccessory::none;
}

// Only a running computation and an outdated result get a banner; the default covers both upToDate
// and noResult.
StatusBanner statusBanner(const AnalysisWorkspaceStatus& status) {
    switch (status.kind) {
        case AnalysisWorkspaceStatus::Case::computing:
            return StatusBanner::progressPanel;
        case AnalysisWorkspaceStatus::Case::needsRecompute:
            return StatusBanner::recomputePrompt;
        default:
            return StatusBanner::none;
    }
}

double clampedProgress(double progress) {
    // NaN and both infinities count as no progress, so positive infinity gives 0 and not 1.
    if (!std::isfinite(progress) || progress <= 0) return 0;
    return progress > 1 ? 1 : progress;
}

std::string recomputeProgressText(double progress) {
    // Rounding down keeps "100 %" for real completion: 0.999 reads as 99. Clamping first keeps the
    // value between 0 and 100, so the cast to an integer is always defined.
    const auto percent = static_cast<long long>(std::floor(clampedProgress(progress) * 100));
    return std::to_string(percent) + " % done";
}

// The order of the two tests matters: figures fall back to tables, and the second test then sends
// tables on to parameters. With neither figures nor tables, a choice of figures therefore ends at
// parameters, which needs no flag.
AnalysisResultsPage displayedWidePage(AnalysisResultsPage chosen, const AnalysisFrameFlags& flags) {
    AnalysisResultsPage shown = chosen;
    if (shown == AnalysisResultsPage::figures && !flags.hasFigures) shown = AnalysisResultsPage::tables;
    if (shown == AnalysisResultsPage::tables && !flags.hasTables) shown = AnalysisResultsPage::parameters;
    return shown;
}

AnalysisNarrowPage displayedNarrowPage(const std::optional<AnalysisNarrowPage>& chosen,
                                       const AnalysisFrameFlags& flags) {
    // No choice yet: the page opens on setup if the flags ask for it, otherwise on figures or,
    // without them, on tables. Once a choice exists, opensOnSetup no longer matters.
    if (!chosen) {
        if (flags.opensOnSetup) return AnalysisNarrowPage::setup;
        return flags.hasFigures ? AnalysisNarrowPage::figures : AnalysisNarrowPage::tables;
    }
    // Unlike the wide form, tables is the last fallback here and hasTables is not consulted,
    // because the narrow tables page also carries the parameters.
    if (*chosen == AnalysisNarrowPage::figures && !flags.hasFigures) return AnalysisNarrowPage::tables;
    return *chosen;
}

namespace {

// Runs after the list is complete, since the divider depends on the final count: every entry but
// the last gets one. If the shown page is not in the list, no entry is on.
void finishEntries(std::vector<PageControlEntry>& entries, int shown) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].isOn = entries[i].page == shown;
        entries[i].showsDivider = i + 1 < entries.size();
    }
}

}  // namespace

std::vector<PageControlEntry> wideSectionEntries(const AnalysisFrameFlags& flags, AnalysisResultsPage shown) {
    std::vector<PageControlEntry> entries;
    entries.push_back({static_cast<int>(AnalysisResultsPage::figures), "Figures", "AnalysisSegment-Figures",
                       flags.hasFigures});
    // Figures stays in the list even without figures and carries the flag instead, while Tables is
    // left out altogether. Without tables the control thus has two entries, and Parameters follows
    // Figures directly.
    if (flags.hasTables)
        entries.push_back({static_cast<int>(AnalysisResultsPage::tables), "Tables",
                           "AnalysisSegment-Tables & Export", true});
    entries.push_back({static_cast<int>(AnalysisResultsPage::parameters), "Parameters",
                       "AnalysisSegment-Parameters", true});
    finishEntries(entries, static_cast<int>(shown));
    return entries;
}

// The list always has three entries. Their page numbers come from AnalysisNarrowPage, so they must
// be compared with a narrow page and not with one from the wide control.
std::vector<PageControlEntry> narrowSectionEntries(const AnalysisFrameFlags& flags,
                                                   AnalysisNarrowPage shown) {
    std::vector<PageControlEntry> entries{
        {static_cast<int>(AnalysisNarrowPage::setup), "Setup", "AnalysisSegment-Controls", true},
        {static_cast<int>(AnalysisNarrowPage::figures), "Figures", "AnalysisSegment-Figures",
         flags.hasFigures},
        {static_cast<int>(AnalysisNarrowPage::tables), "Tables", "AnalysisSegment-Tables & Export", true},
    };
    finishEntries(entries, static_cast<int>(shown));
    return entries;
}

std::vector<FrameBlock> resultsArea(AnalysisResultsPage section, const AnalysisWorkspaceStatus& status,
                                    const AnalysisFrameFlags& flags) {
    // While computing, the card replaces the whole area, including any earlier result.
    if (status.isComputing()) return {FrameBlock::computingCard};
    std::vector<FrameBlock> blocks;
    // The card is placed ahead of the section's own blocks and does not replace them.
    if (!flags.hasResult) blocks.push_back(FrameBlock::noResultCard);
    switch (section) {
        case AnalysisResultsPage::figures:
            blocks.push_back(FrameBlock::figures);
            break;
        case AnalysisResultsPage::tables:
            blocks.push_back(FrameBlock::tables);
            break;
        case AnalysisResultsPage::parameters:
            // Without a tables page in the wide control, the tables block moves here, above the
            // parameters, so that it stays reachable.
            if (!flags.hasTables) blocks.push_back(FrameBlock::tables);
            blocks.push_back(FrameBlock::parameters);
            break;
    }
    return blocks;
}

std::vector<FrameBlock> narrowSection(AnalysisNarrowPage section, const AnalysisWorkspaceStatus& status,
                                      const AnalysisFrameFlags& flags) {
    switch (section) {
        case AnalysisNarrowPage::setup:
            return {FrameBlock::setup};
        case AnalysisNarrowPage::figures:
            return resultsArea(AnalysisResultsPage::figures, status, flags);
        case AnalysisNarrowPage::tables: {
            auto blocks = resultsArea(AnalysisResultsPage::tables, status, flags);
            // Narrow pages have no parameters page of their own, so the block is appended to
            // tables. With no result the order is noResultCard, tables, parameters. While
            // computing, the computing card stands alone.
            if (!status.isComputing()) blocks.push_back(FrameBlock::parameters);
            return blocks;
        }
    }
    return {};
}

TitleRowSlots titleRowSlots(bool isPresented, const std::optional<NavigationPlace>& place,
                            const std::optional<std::string>& columnBackTitle, bool hasTabClose) {
    TitleRowSlots slots;
    // A presented page takes its controls from its place alone and returns before the column title
    // and the tab flag are looked at. A pushed page gets Back, a root or standalone one gets a
    // close control, and an empty place matches neither comparison, leaving both out.
    if (isPresented) {
        if (place == NavigationPlace::pushed) {
            slots.back = TitleRowSlots::Back::dismiss;
            slots.backTitle = "Back";
        }
        if (place == NavigationPlace::root || place == NavigationPlace::standalone) slots.hasClose = true;
        return slots;
    }
    if (columnBackTitle) {
        slots.back = TitleRowSlots::Back::column;
        slots.backTitle = *columnBackTitle;
    }
    // Outside a presentation the close control exists only for a tab, and closesTab marks it as
    // such; the presented branch leaves that field at its default.
    slots.hasClose = hasTabClose;
    slots.closesTab = hasTabClose;
    return slots;
}

// Takes the first width that fits, so candidates must be listed by preference. For 300, 200 and
// 100 with 220 offered the result is 1. If nothing fits, the last index is returned (50 offered
// gives 2), and an empty list gives 0, which is not a usable index.
std::size_t firstFitting(const std::vector<double>& idealWidths, double offeredWidth) {
    for (std::size_t i = 0; i < idealWidths.size(); ++i)
        if (idealWidths[i] <= offeredWidth) return i;
    return idealWidths.empty() ? 0 : idealWidths.size() - 1;
}

ParameterColumnsPlan parameterColumnsPlan(std::size_t count, double width,
                                          const std::function<double(std::size_t, double)>& heightAt,
                                          double minimumColumnWidth, double columnSpacing,
                                          double rowSpacing) {
    // Two columns need room for both minimum widths plus the gap, and at least four items. With a
    // minimum of 200 and a spacing of 20, a width of 420 just suffices and gives columns of 200.
    const bool twoColumns = 2 * minimumColumnWidth + columnSpacing <= width && count >= 4;
    const double columnWidth = twoColumns ? (width - columnSpacing) / 2 : width;
    // The first column takes the extra item when the count is odd: 5 items split into 3 and 2.
    const std::size_t firstCount = twoColumns ? (count + 1) / 2 : count;
    ParameterColumnsPlan plan;
    double y = 0;
    double columnHeight = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (twoColumns && i == firstCount) {
            // At the switch to the second column, the first one's height is kept without the
            // spacing added after its last item. With rows of 30 and a spacing of 10, three items
            // leave y at 120 and a height of 110.
            columnHeight = std::max(columnHeight, y - rowSpacing);
            y = 0;
        }
        const int column = twoColumns && i >= firstCount ? 1 : 0;
        const double height = heightAt(i, columnWidth);
        plan.frames.push_back({column * (columnWidth + columnSpacing), y, columnWidth, height});
        y += height + rowSpacing;
    }
    // The plan is as high as the taller column. The 0.0 covers an empty list, where y - rowSpacing
    // would be negative.
    plan.height = std::max({0.0, columnHeight, y - rowSpacing});
    return plan;
}

// A missing or infinite proposal gives no width to divide, so the minimum column width stands in;
// a finite one is raised to at least 1.
double parameterColumnsWidth(const std::optional<double>& proposedWidth, double minimumColumnWidth) {
    if (!proposedWidth || !std::isfinite(*proposedWidth)) return minimumColumnWidth;
    return std::max(*proposedWidth, 1.0);
}

// Places items from left to right and wraps them into lines. With a maximum of 100, a spacing of
// 10 and widths of 40, 40 and 30, the first two start at 0 and 50; the third would end at 130 and
// opens a new line, so widest is 90.
AnalysisFlowArrangement arrangeAnalysisFlow(const std::vector<FlowMeasure>& items, double maximumWidth,
                                            double spacing) {
    AnalysisFlowArrangement out;
    double x = 0;
    double y = 0;
    double lineHeight = 0;
    for (const auto& measure : items) {
        FlowItemSize size = measure(std::nullopt);
        // An item that is too wide at its natural size is measured again within the maximum,
        // because its height may change when it is narrowed; the width is capped in case the
        // second measure still exceeds the limit.
        if (size.width > maximumWidth) {
            const FlowItemSize again = measure(maximumWidth);
            size.width = std::min(maximumWidth, again.width);
            size.height = again.height;
        }
        // x already includes the gap after the previous item. The x > 0 test keeps an item that
        // fills the whole line from leaving an empty line before it.
        if (x > 0 && x + size.width > maximumWidth) {
            y += lineHeight + spacing;
            x = 0;
            lineHeight = 0;
        }
        out.frames.push_back({x, y, size.width, size.height});
        x += size.width + spacing;
        out.widest = std::max(out.widest, x - spacing);
        lineHeight = std::max(lineHeight, size.height);
    }
    // y is the top of the last line, whose height has not been added yet.
    out.height = items.empty() ? 0 : y + lineHeight;
    return out;
}

FlowItemSize analysisFlowSize(const std::vector<FlowMeasure>& items, std::optional<double> proposedWidth,
                              double spacing) {
    const bool bounded = proposedWidth && std::isfinite(*proposedWidth);
    // Without a finite proposal the limit is the largest double, so ordinary items stay on one
    // line and the widest line becomes the reported width. With one, the proposal itself is
    // reported, even if the lines are shorter.
    const double maximum = bounded ? std::max(*proposedWidth, 1.0) : std::numeric_limits<double>::max();
    const auto arranged = arrangeAnalysisFlow(items, maximum, spacing);
    return {bounded ? *proposedWidth : arranged.widest, arranged.height};
}

StatusLineContent statusLineContent(const std::vector<std::string>& messages,
                                    const std::optional<ResearchExportArtifact>& artifact,
                                    bool showsFileName) {
    StatusLineContent content;
    for (const auto& message : messages)
        if (!message.empty()) content.messages.push_back(message);
    content.artifact = artifact;
    if (artifact && showsFileName) content.fileName = artifact->url.filename().string();
    // Based on the filtered messages, so a list of empty strings with no artifact leaves the line
    // hidden.
    content.isVisible = !content.messages.empty() || artifact.has_value();
    return content;
}

std::string shareLabel(const ResearchExportArtifact& artifact) {
    return "Share " + artifact.title;
}

std::vector<PageNotice> groupedPageNotices(const std::vector<PageNotice>& sentences) {
    std::vector<std::string> texts;
    std::map<std::string, std::string> identifiers;  // first identifier of each trimmed sentence
    for (const auto& s : sentences) {
        texts.push_back(s.text);
        // First pass: each sentence goes through the list alone, to learn under which source
        // strings it will appear. emplace keeps an existing entry, so a repeated sentence retains
        // its first identifier.
        for (const auto& n : SafetyNoticeList::notices({s.text}))
            for (const auto& source : n.sources) identifiers.emplace(source, s.identifier);
    }
    std::vector<PageNotice> out;
    // Second pass: all sentences go in together so that they can be grouped. A group takes the
    // identifier of its first source, or an empty one if that source was not recorded in the first
    // pass.
    for (const auto& n : SafetyNoticeList::notices(texts)) {
        std::string identifier;
        if (!n.sources.empty())
            if (const auto it = identifiers.find(n.sources.front()); it != identifiers.end())
                identifier = it->second;
        out.push_back({n.text, identifier, n.spokenText});
    }
    return out;
}

// Zero gives an empty string, so a caller has no text to show, and one needs the singular form.
std::string moreNoticesText(std::size_t hidden) {
    if (hidden == 0) return {};
    if (hidden == 1) return "1 more notice";
    return numbers::integer(static_cast<std::int64_t>(hidden)) + " more notices";
}

}  // namespace nevo::analysispages
