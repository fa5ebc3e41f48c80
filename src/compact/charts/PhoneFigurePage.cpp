/*
 * Lays out a page from top to bottom by passing a running y through one block after another, and
 * turns the result into file bytes. The block functions take a surface pointer: with null they
 * only add up heights, otherwise they make the same steps and draw as they go. The PNG and PDF
 * paths run the measuring pass first because their renderers take the height up front, while the
 * SVG path takes its height from the drawing pass. writeFile sits on top, choosing the format
 * through data and storing the bytes. Any change to spacing must stay outside the surface checks,
 * or measured and drawn heights part.
 */
#include "compact/charts/PhoneFigurePage.h"

#include <algorithm>
#include <cmath>

#include "base/Files.h"
#include "base/Text.h"
#include "compact/charts/PhoneChartInk.h"
#include "figures/FigureFiles.h"
#include "model/edf/EDFHeader.h"

namespace nevo::compact::charts::figure_page {

// The header's extern declarations give these const objects external linkage; without them each
// would be local to this file and other users would not link.
const PhoneChartFont pageTitleFont{17, FontWeight::bold, false};
const PhoneChartFont pageSubtitleFont{11.5, FontWeight::regular, false};
const PhoneChartFont blockTitleFont{15, FontWeight::semibold, false};
const PhoneChartFont captionFont{11.5, FontWeight::regular, false};
const PhoneChartFont legendFont{11.5, FontWeight::regular, false};
const PhoneChartFont headingFont{9.5, FontWeight::semibold, false};
const PhoneChartFont valueFont{11, FontWeight::regular, true};
const PhoneChartFont rowNameFont{11, FontWeight::semibold, false};

namespace {

// Fixed, so the title and subtitle never shift the blocks, and the measuring pass can do without
// them.
constexpr double kFirstBlock = 84.5;
constexpr double kBlockGap = 24;
constexpr double kLegendRowStep = 11.5 + 8;
constexpr double kNameColumn = 70;

// The figure block from its top y to its end, drawn when a surface is given.
double figureBlock(const PhoneFigure& figure, double y, double contentWidth, PhoneChartSurface* surface) {
    const double right = kMargin + contentWidth;
    double b = y + 15;
    if (surface) {
        surface->text(figure.title, blockTitleFont, ink::primaryText(), TextAnchor::leading, {kMargin, b});
        if (figure.note)
            surface->text(*figure.note, captionFont, ink::secondaryText(), TextAnchor::trailing, {right, b});
    }
    if (figure.caption) {
        // The caption's line exists only when there is one: a block at y 84.5 has its title
        // baseline at 99.5 and its chart top at 109.5, or at 125 with a caption.
        b += 4 + 11.5;
        if (surface)
            surface->text(*figure.caption, captionFont, ink::secondaryText(), TextAnchor::leading,
                          {kMargin, b});
    }
    const double chartTop = b + 10;
    if (surface && figure.draw) {
        const Size size{contentWidth, figure.height};
        // The chart draws from its own origin, so the surface is moved for it. A figure without a
        // draw function still takes up its height below.
        surface->translate(kMargin, chartTop, [&](PhoneChartSurface& moved) { figure.draw(moved, size); });
    }
    const double chartEnd = chartTop + figure.height;
    if (figure.legend.empty()) return chartEnd;
    double baseline = chartEnd + 10 + 11.5;
    double used = 0;
    for (const PhoneChartLegendItem& item : figure.legend) {
        // The text starts 20 after the item's left edge, which leaves 14 of the 34 as the gap to
        // the next item.
        const double w = legendFont.width(item.title) + 34;
        // An item wider than the row stays on a row of its own: without the check on used, it
        // would first leave an empty row behind. legendRows repeats this rule, so change both
        // together.
        if (used > 0 && used + w > contentWidth) {
            baseline += kLegendRowStep;
            used = 0;
        }
        if (surface) {
            const double x = kMargin + used;
            if (item.isLine) {
                surface->stroke(linePath({x, baseline - 4}, {x + 14, baseline - 4}), item.colour,
                                StrokeStyle{2.5, LineCap::round, LineJoin::miter, {}, 0});
            } else {
                // The dot spans x + 3 to x + 11, centred on x + 7 and baseline - 4, the same
                // centre as the line sample.
                surface->fill(ellipsePath({x + 3, baseline - 8, 8, 8}), item.colour);
            }
            surface->text(item.title, legendFont, ink::strongText(), TextAnchor::leading, {x + 20, baseline});
        }
        used += w;
    }
    return baseline + 4;
}

// Returns the last baseline rather than a bottom edge. The heading sits 33 below y and each row
// adds 22, so three rows end at y + 99.
double tableBlock(const PhoneSheetTable& table, double y, double width, PhoneChartSurface* surface) {
    const double titleBaseline = y + 15;
    if (surface) {
        surface->text(table.title, blockTitleFont, ink::primaryText(), TextAnchor::leading,
                      {kMargin, titleBaseline});
        if (table.caption)
            surface->text(*table.caption, captionFont, ink::secondaryText(), TextAnchor::leading,
                          {kMargin + blockTitleFont.width(table.title) + 8, titleBaseline});
    }
    double r = titleBaseline + 18;
    const std::size_t n = table.columns.size();
    if (surface) {
        for (std::size_t j = 0; j < n; ++j)
            surface->text(text::headingUppercase(chartText(table.columns[j])), headingFont, ink::faintText(),
                          TextAnchor::trailing, {columnEnd(j, n, width), r});
    }
    for (const PhoneSheetTable::Row& row : table.rows) {
        if (surface)
            surface->stroke(linePath({kMargin, r + 7}, {kMargin + width, r + 7}), ink::grid(),
                            StrokeStyle{0.5, LineCap::butt, LineJoin::miter, {}, 0});
        // Advances before the surface check so that measuring counts the row too.
        r += 22;
        if (!surface) continue;
        surface->text(row.name, rowNameFont, ink::primaryText(), TextAnchor::leading, {kMargin, r});
        // A value without a column of its own is not drawn.
        for (std::size_t j = 0; j < std::min(n, row.values.size()); ++j)
            surface->text(row.values[j], valueFont, ink::primaryText(), TextAnchor::trailing,
                          {columnEnd(j, n, width), r});
    }
    return r;
}

// A null content skips the page title and subtitle without changing the height.
double page(const PhoneFigurePageContent* content, const std::vector<PhoneFigure>& figures,
            const std::vector<PhoneSheetTable>& tables, double width, PhoneChartSurface* surface) {
    const double contentWidth = width - 2 * kMargin;
    if (surface && content) {
        surface->text(content->title, pageTitleFont, ink::primaryText(), TextAnchor::leading, {kMargin, 45});
        surface->text(content->subtitle, pageSubtitleFont, ink::secondaryText(), TextAnchor::leading,
                      {kMargin, 62.5});
    }
    double y = kFirstBlock;
    for (const PhoneFigure& figure : figures) y = figureBlock(figure, y, contentWidth, surface) + kBlockGap;
    for (const PhoneSheetTable& table : tables) y = tableBlock(table, y, contentWidth, surface) + kBlockGap;
    // Swaps the gap after the last block for the bottom margin. One three-row table ends at 183.5
    // and gives 211.5; a page with no blocks gives 88.5.
    return y - kBlockGap + kMargin;
}

}  // namespace

// The width is the content width, without margins. With 544 and three columns each is 158 wide,
// ending at 256, 414 and 572, the last on the right margin. The count check also keeps a table
// with no columns from dividing by zero.
double columnEnd(std::size_t j, std::size_t count, double width) {
    const double cw = count >= 2 ? (width - kNameColumn) / double(count) : width - kNameColumn;
    return kMargin + kNameColumn + cw * double(j + 1);
}

std::size_t legendRows(const std::vector<PhoneChartLegendItem>& items, double contentWidth) {
    if (items.empty()) return 0;
    std::size_t rows = 1;
    double used = 0;
    for (const PhoneChartLegendItem& item : items) {
        const double w = legendFont.width(item.title) + 34;
        if (used > 0 && used + w > contentWidth) {
            ++rows;
            used = 0;
        }
        used += w;
    }
    return rows;
}

double tableHeight(const PhoneSheetTable& table, double y, double width) {
    return tableBlock(table, y, width, nullptr);
}

double drawTable(const PhoneSheetTable& table, PhoneChartSurface& surface, double y, double width) {
    return tableBlock(table, y, width, &surface);
}

// Measured at kWidth, so it matches drawPage at that width; another width can wrap the legends
// differently.
double pageHeight(const std::vector<PhoneFigure>& figures, const std::vector<PhoneSheetTable>& tables) {
    return page(nullptr, figures, tables, kWidth, nullptr);
}

double drawPage(const PhoneFigurePageContent& content, PhoneChartSurface& surface, double width) {
    return page(&content, content.figures, content.tables, width, &surface);
}

std::string_view kindText(Kind kind) {
    switch (kind) {
        case Kind::pdf:
            return "pdf";
        case Kind::svg:
            return "svg";
        case Kind::png:
            break;
    }
    // Outside the switch so that every path returns a value.
    return "png";
}

// The match is exact and case-sensitive: "pdf" is found, "PDF" is not.
std::optional<Kind> kindNamed(std::string_view text) {
    for (const Kind kind : kAllKinds)
        if (kindText(kind) == text) return kind;
    return std::nullopt;
}

namespace {

// The drawing holds a reference, so content must outlive every call of it.
figures::Drawing pageDrawing(const PhoneFigurePageContent& content) {
    return [&content](figures::Surface& surface) {
        PhoneCanvasSurface canvas(surface, false);
        drawPage(content, canvas);
    };
}

}  // namespace

std::optional<std::string> pngData(const PhoneFigurePageContent& content) {
    const double height = pageHeight(content.figures, content.tables);
    return figures::renderPng(kWidth, height, kPngScale, pageDrawing(content));
}

std::optional<std::string> pdfData(const PhoneFigurePageContent& content) {
    const double height = pageHeight(content.figures, content.tables);
    return figures::renderPdf(kWidth, height, {chartText(content.title)}, [&](figures::Surface& surface) {
        // Painted before the page, since it would cover anything drawn earlier.
        surface.fillRect({0, 0, kWidth, height}, Colour::white());
        PhoneCanvasSurface canvas(surface, false);
        drawPage(content, canvas);
    });
}

std::string svgData(const PhoneFigurePageContent& content) {
    PhoneSVGSurface svg;
    const double height = drawPage(content, svg);
    return svg.document(kWidth, height);
}

std::optional<std::string> data(Kind kind, const PhoneFigurePageContent& content) {
    switch (kind) {
        case Kind::pdf:
            return pdfData(content);
        case Kind::svg:
            return svgData(content);
        case Kind::png:
            break;
    }
    return pngData(content);
}

std::filesystem::path writeFile(Kind kind, const PhoneFigurePageContent& content,
                                const std::filesystem::path& folder, std::string_view stem) {
    const std::optional<std::string> bytes = data(kind, content);
    // Checked before the folder is touched, so a failed rendering leaves no file. Empty bytes
    // count as a failure too, which covers the SVG, whose function has no absent result.
    if (!bytes || bytes->empty()) throw ImportError(ImportError::Code::signalReadFailed);
    // The extension is appended, not replaced, so a stem with a dot keeps it: "a.b" as a PDF
    // becomes "a.b.pdf".
    std::filesystem::path target = folder / (std::string(stem) + "." + std::string(kindText(kind)));
    files::writeAtomically(target, *bytes);
    return target;
}

}  // namespace nevo::compact::charts::figure_page
