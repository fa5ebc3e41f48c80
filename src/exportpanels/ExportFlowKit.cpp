// The export flow panel kit's header controls, footer layouts and row rules.

#include "exportpanels/ExportFlowKit.h"

#include <algorithm>
#include <limits>

namespace nevo::exportpanels {

// Chooses one leading and one trailing control from where the panel stands. Places that match no
// branch keep the defaults of ExportFlowHeaderControls.
ExportFlowHeaderControls headerControls(const ExportFlowPlace& place, std::string_view identifier) {
    ExportFlowHeaderControls out;
    out.backIdentifier = std::string(identifier) + "Back";
    out.closeIdentifier = std::string(identifier) + "Close";
    // A presented panel never shows a column's back action.
    const bool hasColumnBack = place.columnBackTitle.has_value() && !place.isPresented;
    if (hasColumnBack) {
        out.leading = HeaderLeading::columnBack;
        out.columnBackTitle = *place.columnBackTitle;
    } else if (!place.hasOnClose && place.isPresented) {
        // A presented panel without a close action gets a back control, since neither a column's
        // back action nor a tab's close is offered to it.
        out.leading = HeaderLeading::back;
    }
    if (place.hasOnClose) {
        // With a column's back action already leading, the close control is left out, and the
        // tab's close is not considered either, because that branch requires that there is no
        // close action.
        if (!hasColumnBack) out.trailing = HeaderTrailing::close;
    } else if (!place.isPresented && place.hasTabClose) {
        out.trailing = HeaderTrailing::closeTab;
    }
    return out;
}

bool showsSubtitle(const std::optional<std::string>& subtitle) {
    return subtitle && !subtitle->empty();
}

// ---- footer ----

double footerHeight(double layoutHeight) {
    // The padding counts above and below the content, and the minimum applies to the padded sum
    // rather than to the content.
    return std::max(kFooterMinimumHeight, layoutHeight + 2 * kFooterVerticalPadding);
}

double footerLayoutWidth(double panelWidth) {
    return std::max(0.0, panelWidth - 2 * kFooterHorizontalPadding);
}

// Expects the note first and the actions second; any other number of subviews never fits. The
// limit is inclusive: ideal widths of 200 and 100 with a spacing of 12 fit at 312 but not at 311.
bool footerFitsSideBySide(const std::vector<LayoutSubview>& subviews, double spacing, double width) {
    if (subviews.size() != 2) return false;
    return subviews[0].ideal.width + spacing + subviews[1].ideal.width <= width;
}

namespace {

// The stacked heights of the note and the actions at `width`, with the spacing left out under a
// note of no height.
double stackedHeight(const std::vector<LayoutSubview>& subviews, double spacing, double width,
                     double& noteHeight, double& actionsHeight) {
    noteHeight = subviews[0].height(width);
    actionsHeight = subviews[1].height(width);
    return noteHeight + (noteHeight > 0 ? spacing : 0) + actionsHeight;
}

}  // namespace

// Measures the footer with the same fit test footerPlacements uses. The two must keep agreeing, or
// the height reserved here would not suit the arrangement placed later.
Size footerSize(const std::vector<LayoutSubview>& subviews, double spacing,
                std::optional<double> proposedWidth) {
    if (subviews.size() != 2) return {};
    // Without a proposal the width counts as infinite, so finite ideal sizes fit side by side and
    // the infinite value is not returned as a size.
    const double width = proposedWidth.value_or(std::numeric_limits<double>::infinity());
    if (footerFitsSideBySide(subviews, spacing, width)) {
        const double height = std::max(subviews[0].ideal.height, subviews[1].ideal.height);
        // A proposed width is taken in full, so the actions can sit at its far edge; otherwise the
        // footer is as wide as its content.
        return {proposedWidth ? *proposedWidth : subviews[0].ideal.width + spacing + subviews[1].ideal.width,
                height};
    }
    double hN = 0;
    double hA = 0;
    return {width, stackedHeight(subviews, spacing, width, hN, hA)};
}

std::vector<Placement> footerPlacements(const std::vector<LayoutSubview>& subviews, double spacing,
                                        const Rect& bounds) {
    if (subviews.size() != 2) return {};
    const LayoutSubview& note = subviews[0];
    const LayoutSubview& actions = subviews[1];
    if (footerFitsSideBySide(subviews, spacing, bounds.width)) {
        // Leading centre of the note on the bounds' leading edge, trailing centre of the actions
        // on the trailing edge, each at its ideal size.
        return {
            {0, {bounds.minX(), bounds.midY() - note.ideal.height / 2, note.ideal.width, note.ideal.height}},
            {1,
             {bounds.maxX() - actions.ideal.width, bounds.midY() - actions.ideal.height / 2,
              actions.ideal.width, actions.ideal.height}},
        };
    }
    double hN = 0;
    double hA = 0;
    // Called for the two heights it writes; the sum is not needed here. The note hangs from the
    // top and the actions stand on the bottom, so the spacing is whatever the bounds leave between
    // them. With heights of 40 and 30, a spacing of 8 and bounds 78 high, the note covers 0 to 40
    // and the actions 48 to 78.
    stackedHeight(subviews, spacing, bounds.width, hN, hA);
    return {
        {0, {bounds.minX(), bounds.minY(), bounds.width, hN}},
        {1, {bounds.maxX() - bounds.width, bounds.maxY() - hA, bounds.width, hA}},
    };
}

// ---- actions ----

std::vector<ActionRow> actionRows(const std::vector<Size>& idealSizes, double spacing, double maximumWidth) {
    // Starts with one empty row so that rows.back() is valid for the first item.
    std::vector<ActionRow> rows(1);
    double running = 0;
    for (std::size_t i = 0; i < idealSizes.size(); ++i) {
        const Size& size = idealSizes[i];
        // The running width already includes the spacing after the previous item. With three items
        // 100 wide, a spacing of 8 and a maximum of 210, the second ends at 208 and stays, while
        // the third would end at 316 and wraps. The test for a running width above zero lets an
        // item wider than the maximum stay in the row it opens.
        if (running > 0 && running + size.width > maximumWidth) {
            rows.emplace_back();
            running = 0;
        }
        rows.back().push_back({i, size});
        running += size.width + spacing;
    }
    // Drops the initial row when there were no items, so callers see an empty list instead of a
    // row without content.
    std::erase_if(rows, [](const ActionRow& row) { return row.empty(); });
    return rows;
}

double actionRowWidth(const ActionRow& row, double spacing) {
    double width = 0;
    for (const ActionItem& item : row) width += item.size.width;
    // The spacing lies only between items, so two items 100 wide with a spacing of 8 measure 208.
    // The check for an empty row is needed because size() is unsigned and subtracting one from
    // zero would wrap round.
    if (!row.empty()) width += spacing * static_cast<double>(row.size() - 1);
    return width;
}

double actionRowHeight(const ActionRow& row) {
    double height = 0;
    for (const ActionItem& item : row) height = std::max(height, item.size.height);
    return height;
}

// Reports the widest row rather than the proposed width, so the result can be narrower than the
// proposal, or wider when a single item exceeds it.
Size actionsSize(const std::vector<Size>& idealSizes, double spacing, double lineSpacing,
                 std::optional<double> proposedWidth) {
    const auto rows =
        actionRows(idealSizes, spacing, proposedWidth.value_or(std::numeric_limits<double>::infinity()));
    // Also guards the line count below, where an unsigned size of zero minus one would wrap round.
    if (rows.empty()) return {};
    Size out;
    for (const ActionRow& row : rows) {
        out.width = std::max(out.width, actionRowWidth(row, spacing));
        out.height += actionRowHeight(row);
    }
    out.height += lineSpacing * static_cast<double>(rows.size() - 1);
    return out;
}

// Breaks the rows again at the width of the bounds. Rows match those measured by actionsSize as
// long as the width leads to the same breaks. Each placement carries the item's index in
// idealSizes.
std::vector<Placement> actionsPlacements(const std::vector<Size>& idealSizes, double spacing,
                                         double lineSpacing, const Rect& bounds) {
    std::vector<Placement> out;
    double y = bounds.minY();
    for (const ActionRow& row : actionRows(idealSizes, spacing, bounds.width)) {
        const double rowHeight = actionRowHeight(row);
        // Rows are aligned to the trailing edge: a row 208 wide in bounds ending at 300 starts at
        // 92. A row wider than the bounds starts before their leading edge.
        double x = bounds.maxX() - actionRowWidth(row, spacing);
        for (const ActionItem& item : row) {
            // Centres each item on its row's height: an item 20 high in a row 30 high starts 5
            // below the row's top.
            out.push_back(
                {item.index,
                 {x, y + rowHeight * 0.5 - item.size.height / 2, item.size.width, item.size.height}});
            x += item.size.width + spacing;
        }
        y += rowHeight + lineSpacing;
    }
    return out;
}

// ---- choice rows ----

double choiceTextWidth(const ExportFlowChoiceRow& row, double rowWidth) {
    // Adds up what the text cannot use: the padding on both sides, the radio mark and the gap
    // after it. A symbol takes its own width and one more gap. The result stops at zero for very
    // narrow rows.
    double used = 2 * kRowHorizontalPadding + kRadioMarkWidth + kChoiceRowSpacing;
    if (row.systemImage) used += kChoiceRowSymbolWidth + kChoiceRowSpacing;
    return std::max(0.0, rowWidth - used);
}

ChoiceTextArrangement choiceTextArrangement(const ExportFlowChoiceRow& row, double rowWidth,
                                            const TextMeasurer& measure) {
    // Only a trailing detail makes the row's width matter. Title, gap and trailing detail must
    // together fit the text width for the wide form, and an exact fit still counts as wide.
    if (!row.trailingDetail) return ChoiceTextArrangement::stacked;
    const double wide = measure(row.title, kRowTitleFont) + kTrailingDetailSpacing +
                        measure(*row.trailingDetail, kRowDetailFont);
    return wide <= choiceTextWidth(row, rowWidth) ? ChoiceTextArrangement::wide
                                                  : ChoiceTextArrangement::narrow;
}

bool choiceRowShowsDetail(const ExportFlowChoiceRow& row) {
    // A trailing detail suppresses the ordinary one, so a row never shows both.
    return !row.trailingDetail && row.detail && !row.detail->empty();
}

double choiceRowVerticalPadding(const ExportFlowChoiceRow& row) {
    // Follows the same rule as choiceRowShowsDetail: the larger padding goes only to rows that
    // show their detail line. A change to one condition needs the same change in the other.
    if (row.trailingDetail) return 4;
    return row.detail && !row.detail->empty() ? 7 : 4;
}

std::string choiceRowAccessibilityLabel(const ExportFlowChoiceRow& row) {
    return row.detail ? row.title + ", " + *row.detail : row.title;
}

std::string_view choiceRowAccessibilityValue(bool isOn) {
    return isOn ? "Selected" : "Not selected";
}

// ---- marks, tiles, links ----

std::string_view radioMarkSymbol(bool isOn) {
    return isOn ? "largecircle.fill.circle" : "circle";
}

std::string tileTitleLine(const ExportFlowTileLabel& tile) {
    return tile.isBusy ? std::string("Generating\xE2\x80\xA6") : tile.title;
}

double tileSquareOpacity(bool isBusy) {
    return isBusy ? 0.06 : 1;
}

double linkStyleOpacity(bool enabled, bool pressed) {
    // Tested before the pressed state, so a disabled link stays at 0.4 even while it is pressed.
    if (!enabled) return 0.4;
    return pressed ? 0.55 : 1;
}

}  // namespace nevo::exportpanels
