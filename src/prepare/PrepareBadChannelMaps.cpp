/*
 * Turns page state and page width into plain view values: the review row, the simpler map row and
 * the status line, and also draws and hit-tests a head map. BadChannelReviewInputs::of copies what
 * the review needs out of the page, and badChannelReviewRow then works from that copy alone. Both
 * rows leave out a map on which no label finds a position, and their emptyText then supplies the
 * line to show.
 */
#include "prepare/PrepareBadChannelMaps.h"

#include <algorithm>

#include "electrodes/ScalpMapPicture.h"
#include "prepare/PrepareBadChannelTexts.h"
#include "prepare/PrepareSignalPage.h"

namespace nevo::prepare {

namespace {

constexpr double kSideColumnFrom = 660;
constexpr double kSideColumnMost = 354;
constexpr double kFigureMargins = 32;
constexpr double kContentMost = 2400;
constexpr double kWideContent = 540;
constexpr double kMapRowCardWidth = 176;
constexpr double kReviewCardExtra = 40;
constexpr double kStackedStatusBelow = 560;

std::optional<WorkspaceBadChannelMap> mapIfPlaced(WorkspaceBadChannelMap map) {
    if (scalpPositions(map.labels, map.layout).empty()) return std::nullopt;
    return map;
}

}  // namespace

// Reads userDecision, so the suggestions must already carry their decisions; a label suggested
// twice appears once.
std::set<std::string> pendingSuggestionLabels(const std::vector<SuggestedBadChannel>& suggestions) {
    std::set<std::string> out;
    for (const auto& s : suggestions)
        if (s.userDecision == SuggestedBadChannelDecision::pending) out.insert(s.channelLabel);
    return out;
}

BadChannelReviewInputs BadChannelReviewInputs::of(const PrepareSignalPage& page, bool beside, double mapSize,
                                                  bool narrow, std::string locale) {
    BadChannelReviewInputs in;
    for (const auto& c : page.signalChannels()) in.labels.push_back(c.label);
    in.placedLayout = page.electrodeLayout();
    in.markedBadLabels = page.markedBadLabels();
    in.suggestions = page.suggestedBadChannels();
    in.scan = page.state().badChannelScan;
    in.sensitivity = page.state().badChannelSensitivity;
    in.beside = beside;
    in.mapSize = mapSize;
    in.narrow = narrow;
    in.locale = std::move(locale);
    return in;
}

std::optional<std::string_view> BadChannelReviewRow::emptyText() const {
    if (map) return std::nullopt;
    return kNoPositionText;
}

BadChannelReviewRow badChannelReviewRow(const BadChannelReviewInputs& in) {
    BadChannelReviewRow row;
    row.beside = in.beside;
    row.mapSize = in.mapSize;
    if (in.beside) row.mapCardWidth = in.mapSize + kReviewCardExtra;
    row.mapCardFillsHeight = in.beside;
    row.map =
        mapIfPlaced({in.labels, in.markedBadLabels, in.placedLayout, pendingSuggestionLabels(in.suggestions),
                     /*namesMarked*/ true});
    std::optional<std::string> caption;
    // Without a scan the caption stays unset, so the card can tell no check from a check that
    // found nothing.
    if (in.scan) caption = suggestionsCaption(*in.scan, in.sensitivity, in.locale);
    row.suggestions =
        badChannelSuggestionsCard(in.suggestions, std::move(caption), in.sensitivity, in.narrow, in.beside);
    return row;
}

void BadChannelMapFigure::draw(figures::Surface& surface, double width, bool dark) const {
    const auto colours = ScalpHeadColours::forAppearance(dark);
    if (!side) {
        map.draw(surface, width, mapHeight, colours, pointed);
        return;
    }
    surface.save();
    // Centres the square: width 176 and side 112 give an offset of 32. A width below the side is
    // clamped to 0, so the square starts at the left edge. The save and restore around it keep the
    // shift from reaching later drawing.
    surface.translate(std::max(0.0, (width - *side) / 2), 0);
    map.draw(surface, *side, *side, colours, pointed);
    surface.restore();
}

std::optional<ScalpMapElectrode> BadChannelMapFigure::electrodeAt(double width,
                                                                  figures::Point location) const {
    // Must match the offset and the head size used in draw, or the pointer would find a different
    // electrode from the one under it. Only x is shifted, since draw moves the square sideways
    // only.
    const double x = side ? std::max(0.0, (width - *side) / 2) : 0;
    const auto head =
        side ? ScalpHeadGeometry::inView(*side, *side) : ScalpHeadGeometry::inView(width, mapHeight);
    ScalpMapPointer pointer;
    pointer.hover(map.electrodes(), {location.x - x, location.y}, head);
    return pointer.pointed;
}

bool badChannelMapRowIsWide(double w) {
    // Written as a negation so that NaN is refused along with zero and negative widths.
    if (!(w > 0)) return false;
    // At 659 there is no side column and the content is 627, which is wide. At 660 the column
    // takes 331 and leaves 297, which is not. The row turns wide again at 927, where 355 for the
    // column and 32 for margins leave 540.
    const double side = w >= kSideColumnFrom ? std::min(w * 0.5, kSideColumnMost) + 1 : 0;
    const double content = w - side - kFigureMargins;
    if (content < 0) return false;
    return std::min(content, kContentMost) >= kWideContent;
}

std::optional<std::string_view> BadChannelMapRow::emptyText() const {
    if (map) return std::nullopt;
    return kNoPositionText;
}

BadChannelMapRow badChannelMapRow(double pageWidth, const std::vector<std::string>& labels,
                                  const std::optional<RecordingElectrodeLayout>& placedLayout,
                                  const std::set<std::string>& markedBadLabels) {
    BadChannelMapRow row;
    row.wide = badChannelMapRowIsWide(pageWidth);
    if (row.wide) row.mapCardWidth = kMapRowCardWidth;
    row.map = mapIfPlaced({labels, markedBadLabels, placedLayout, {}, /*namesMarked*/ false});
    return row;
}

std::string PrepareStatusLine::shareLabel() const {
    return artifact ? "Share " + artifact->title : std::string();
}

std::optional<PrepareStatusLine> prepareStatusLine(double pageWidth,
                                                   const std::optional<std::string>& shownStatus,
                                                   const std::optional<ResearchExportArtifact>& artifact) {
    if (!shownStatus && !artifact) return std::nullopt;
    PrepareStatusLine line;
    line.text = shownStatus;
    line.artifact = artifact;
    // A width of zero or less counts as not stacked, and so does exactly 560.
    line.stacked = pageWidth > 0 && pageWidth < kStackedStatusBelow;
    return line;
}

}  // namespace nevo::prepare
