/*
 * Turns the measured page size, one state flag and a text measurer into a complete
 * PreparePageLayout, with no state kept between calls. The figure rules start from the page width,
 * take off the side column and margins, and compare what is left with fixed thresholds. The action
 * bar and window fields instead add up text, padding and spacing and test whether the sum fits.
 * derive() runs both kinds of rule and collects the results, while the single rules can also be
 * called alone and give the same answers.
 */
#include "prepare/PreparePageLayout.h"

#include <algorithm>
#include <cmath>

#include "kit/KitLayout.h"
#include "prepare/PreparePageActions.h"

namespace nevo::prepare {

namespace {

// The side column as the figures' rules count it: the steps column and its rule.
double sideColumnWidth(double pageWidth) {
    // The negated comparison also sends a NaN width here. Below 660 points the columns are
    // stacked, so nothing is taken from the figures.
    if (!(pageWidth >= kSideBySideMinimumWidth)) return 0;
    // Half the page limits the column until 708 points, where 322 + 2 * 16 = 354 takes over. At
    // 660 this gives 330 + 1 = 331, and from 708 on it stays 355.
    return std::min(pageWidth * 0.5, kStepsColumnWidth + 2 * kPageMargin) + 1;
}

// The review rules see at most the widest the figures column grows.
std::optional<double> reviewWidth(double pageWidth) {
    const auto r = figuresContentWidth(pageWidth);
    if (!r) return std::nullopt;
    return std::min(*r, kFiguresMaximumWidth);
}

// The action bar sits outside the compact controls of the page's content, inside its panel.
constexpr kit::ChromeEnvironment kBarEnvironment{std::nullopt, false, true};
// Stands between neighbouring items of a bar row, including on both sides of the flexible gap.
constexpr double kBarSpacing = 8;
constexpr double kBarGap = 8;  // a flexible space at its smallest
constexpr double kBarSymbolWidth = 14;
constexpr double kSymbolTextSpacing = 6;
constexpr double kPickArrowWidth = 9;

// Rounds up to whole points, so a fractional text width is never counted as smaller than it is.
double measured(const TextMeasurer& measure, std::string_view text, const kit::Font& font) {
    return std::ceil(measure(text, font));
}

// The chrome supplies both the font and the padding, so the text must be measured with the font of
// the same prominence as the button.
double buttonWidth(const TextMeasurer& measure, std::string_view title, bool prominent) {
    const auto chrome =
        kit::controlChrome({false, prominent, std::nullopt, true, false, false}, kBarEnvironment);
    return measured(measure, title, chrome.font) + 2 * chrome.horizontalPadding;
}

double runsButtonWidth(const TextMeasurer& measure, bool withTitle) {
    const auto chrome = kit::controlChrome({false, false, std::nullopt, true, true, false}, kBarEnvironment);
    double content = kBarSymbolWidth;
    if (withTitle) content += kSymbolTextSpacing + measured(measure, actionTexts::viewRuns, chrome.font);
    return content + 2 * chrome.horizontalPadding;
}

// A menu's pick label: its value in semibold, the arrow 6 points after it.
double pickLabelWidth(const TextMeasurer& measure, std::string_view value) {
    const auto chrome = kit::controlChrome({}, kBarEnvironment);
    const kit::Font font{chrome.font.size, kit::FontWeight::semibold};
    return measured(measure, value, font) + kSymbolTextSpacing + kPickArrowWidth +
           2 * chrome.horizontalPadding;
}

// Adds the items and one spacing between neighbours: {100, 8, 50} gives 158 + 2 * 8 = 174. The
// test for an empty list keeps the unsigned size from wrapping around when 1 is subtracted.
double rowWidth(const std::vector<double>& items) {
    double sum = 0;
    for (const double w : items) sum += w;
    return sum + kBarSpacing * static_cast<double>(items.size() > 0 ? items.size() - 1 : 0);
}

constexpr double kWindowFieldWidth = 74;
constexpr double kWindowRowSpacing = 6;
constexpr double kWindowRowPadding = 12;
constexpr kit::Font kPageFont{13, kit::FontWeight::regular};

}  // namespace

bool panelFrameIsNarrow(double frameWidth) {
    return frameWidth > 0 && frameWidth < 480;
}

// At 659 points the result is 659 - 0 - 32 = 627, but at 660 it falls to 660 - 331 - 32 = 297.
// Callers must therefore not assume that a wider page leaves more room.
std::optional<double> figuresContentWidth(double pageWidth) {
    if (!(pageWidth > 0)) return std::nullopt;
    const double r = pageWidth - sideColumnWidth(pageWidth) - 2 * kPageMargin;
    if (!(r > 0)) return std::nullopt;
    return r;
}

// True for page widths from 572 up to 660, false just after the side column appears, and true
// again from 927, where 927 - 355 - 32 = 540.
bool figurePairsInRow(double pageWidth) {
    const auto c = reviewWidth(pageWidth);
    return c && *c >= 540;
}

bool suggestionsBesideMap(double pageWidth) {
    const auto c = reviewWidth(pageWidth);
    // The terms besides the width add up to 638, so the card moves beside the map from a content
    // width of 838, which is a page width of 1225. The 638 in reviewMapSize() is the same sum and
    // must change together with it.
    return c && *c - 8 - 590 - 40 >= 200;
}

double reviewMapSize(double pageWidth) {
    const auto c = reviewWidth(pageWidth);
    if (!c) return 300;
    const double beside = *c - 638;
    // Beside the card the map takes what the card leaves; otherwise it has the full width less 40.
    // A content width of 838 gives 200, while 837 gives 797, which the next line cuts to 300. A
    // width of 297 gives 257.
    const double size = beside >= 200 ? beside : *c - 40;
    return std::max(std::min(size, 300.0), 120.0);
}

// An unmeasured page counts as not narrow, because the missing width makes the whole condition
// false.
bool figuresColumnIsNarrow(double pageWidth) {
    const auto c = reviewWidth(pageWidth);
    return c && *c < 590;
}

double figureHeight(PageSize size) {
    // A height of 900 gives (900 - 432) * 0.5 = 234. Heights up to 616 end at the lower limit of
    // 92, and heights from 1072 at the upper limit of 320.
    if (size.width >= kSideBySideMinimumWidth && size.height > 0)
        return std::max(std::min((size.height - 32 - 400) * 0.5, 320.0), 92.0);
    return 150;
}

// Sums the smallest width at which a form can stand, with the flexible gap at 8 points. The state
// matters because the two Save titles differ in length, so the same page may need another form
// when ICA is to be applied.
double actionBarNaturalWidth(ActionBarArrangement arrangement, const PreparePageLayoutState& state,
                             const TextMeasurer& measure) {
    const double presets = pickLabelWidth(measure, actionTexts::presets);
    const double report = pickLabelWidth(measure, actionTexts::exportReport);
    const double handoff = buttonWidth(measure, actionTexts::addToHandoff, false);
    const double analysis = buttonWidth(measure, actionTexts::useInAnalysis, false);
    const double save = buttonWidth(
        measure, state.saveAppliesICA ? actionTexts::applyICAAndSave : actionTexts::saveRun, true);
    switch (arrangement) {
        case ActionBarArrangement::titled:
        case ActionBarArrangement::iconOnlyRuns: {
            const double runs = runsButtonWidth(measure, arrangement == ActionBarArrangement::titled);
            return rowWidth({runs, presets, kBarGap, report, handoff, analysis, save});
        }
        case ActionBarArrangement::twoRows:
            // The two rows share one panel, so the wider of them decides.
            return std::max(rowWidth({runsButtonWidth(measure, true), presets, kBarGap, report}),
                            rowWidth({handoff, analysis, kBarGap, save}));
        case ActionBarArrangement::moreMenu:
            return rowWidth({pickLabelWidth(measure, actionTexts::more), kBarGap, save});
    }
    return 0;
}

// The fixed parts are 24 for padding, 24 for four spacings, 148 for two fields and 8 for the gap,
// 204 in all before the two labels.
double windowFieldsRowWidth(const TextMeasurer& measure) {
    // "Start", its field, a flexible space, "Duration", its field.
    return 2 * kWindowRowPadding + 4 * kWindowRowSpacing + 2 * kWindowFieldWidth + 8 +
           measured(measure, "Start", kPageFont) + measured(measure, "Duration", kPageFont);
}

PreparePageLayout PreparePageLayout::derive(const PreparePageLayoutState& state, PageSize size,
                                            const TextMeasurer& measure) {
    PreparePageLayout out;
    out.size = size;
    const double w = size.width;
    const auto columns = kit::panelColumnsLayout(w, kStepsColumnWidth, false, kSideBySideMinimumWidth);
    out.columnsSideBySide = columns.sideBySide;
    // Stacked columns give the steps the whole page width. The margins come off next, and the
    // result is held at zero for pages narrower than 32 points.
    const double stepsOuter = columns.sideBySide ? columns.leftWidth : w;
    out.stepsContentWidth = std::max(stepsOuter - 2 * kPageMargin, 0.0);
    out.figuresContentWidth = prepare::figuresContentWidth(w);
    out.figureHeight = prepare::figureHeight(size);
    out.figurePairsInRow = prepare::figurePairsInRow(w);
    out.suggestionsBesideMap = prepare::suggestionsBesideMap(w);
    out.reviewMapSize = prepare::reviewMapSize(w);
    out.figuresColumnIsNarrow = prepare::figuresColumnIsNarrow(w);
    out.statusLineStacked = w > 0 && w < 560;

    // Before the first measurement every form counts as fitting.
    if (w > 0) {
        const double available = w - 2 * kPageMargin;
        // The fallback is set first and is not measured: it stays when none of the three wider
        // forms fits. The list order is the order of preference, so the loop has to stop at the
        // first fit.
        out.actionBar = ActionBarArrangement::moreMenu;
        for (const auto arrangement : {ActionBarArrangement::titled, ActionBarArrangement::iconOnlyRuns,
                                       ActionBarArrangement::twoRows})
            if (actionBarNaturalWidth(arrangement, state, measure) <= available) {
                out.actionBar = arrangement;
                break;
            }
        // Compares with the steps column and not the page, so stepsContentWidth must already be
        // set.
        out.windowFields = windowFieldsRowWidth(measure) <= out.stepsContentWidth ? WindowFieldsForm::row
                                                                                  : WindowFieldsForm::stacked;
    }
    return out;
}

}  // namespace nevo::prepare
