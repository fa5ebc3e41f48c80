#pragma once

// A page of compact figures and tables, 600 pt wide: the page title and subtitle, every figure
// with its title, note, caption, chart and legend, then the tables. One drawing (drawPage) makes
// the PNG, the PDF, the SVG and the printed page; pageHeight is the same arithmetic without
// drawing.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compact/charts/PhoneChartSurface.h"

namespace nevo::compact::charts {

struct PhoneChartLegendItem {
    std::string title;
    DynamicColour colour;
    bool isLine = false;  // a short line instead of a dot
};

struct PhoneFigureLink {
    std::string title;
    std::string identifier;
};

struct PhoneFigure {
    std::string title;
    std::optional<std::string> caption;
    std::optional<std::string> info;
    double height = 200;  // the chart's, on screen and on the page
    std::vector<PhoneChartLegendItem> legend;
    std::optional<std::string> note;
    std::optional<PhoneFigureLink> link;
    // Draws the chart into (0, 0, size) of the surface.
    std::function<void(PhoneChartSurface&, Size)> draw;
    // A chart read by touch (the spectrum): the value a finger at x reads, and the chart drawn
    // with that reading. Absent for charts without a reading.
    std::function<double(double x, Size)> readingAt;
    std::function<void(PhoneChartSurface&, Size, double reading)> drawReading;
    std::function<std::string(double reading)> readingText;
    // Draw it on a background thread on screen.
    bool heavy = false;
    std::string accessibleName;
    std::string accessibleValue;
};

struct PhoneSheetTable {
    struct Row {
        std::string name;
        std::vector<std::string> values;
    };
    std::string title;
    std::optional<std::string> caption;
    std::vector<std::string> columns;
    std::vector<Row> rows;
};

struct PhoneFigurePageContent {
    std::string title;
    std::string subtitle;
    std::vector<PhoneFigure> figures;
    std::vector<PhoneSheetTable> tables;
};

namespace figure_page {

inline constexpr double kWidth = 600;
inline constexpr double kMargin = 28;
inline constexpr double kContentWidth = kWidth - 2 * kMargin;  // 544

extern const PhoneChartFont pageTitleFont;     // 17 bold
extern const PhoneChartFont pageSubtitleFont;  // 11.5 regular
extern const PhoneChartFont blockTitleFont;    // 15 semibold
extern const PhoneChartFont captionFont;       // 11.5 regular
extern const PhoneChartFont legendFont;        // 11.5 regular
extern const PhoneChartFont headingFont;       // 9.5 semibold
extern const PhoneChartFont valueFont;         // 11 regular, monospaced digits
extern const PhoneChartFont rowNameFont;       // 11 semibold

// The legend's rows: an item wraps to a new row only when the row already holds items and the
// item would reach past the content width.
std::size_t legendRows(const std::vector<PhoneChartLegendItem>& items, double contentWidth = kContentWidth);
// The y of the table's last baseline (the heading's when it has no rows).
double tableHeight(const PhoneSheetTable& table, double y, double width = kContentWidth);
double drawTable(const PhoneSheetTable& table, PhoneChartSurface& surface, double y,
                 double width = kContentWidth);
// The right edge of value column j of a table of `count` columns.
double columnEnd(std::size_t j, std::size_t count, double width = kContentWidth);

double pageHeight(const std::vector<PhoneFigure>& figures, const std::vector<PhoneSheetTable>& tables);
// Draws the page and returns its height (pageHeight's).
double drawPage(const PhoneFigurePageContent& page, PhoneChartSurface& surface, double width = kWidth);

enum class Kind { png, pdf, svg };
std::string_view kindText(Kind kind);  // "png", "pdf", "svg": also the file extensions
std::optional<Kind> kindNamed(std::string_view text);
inline constexpr Kind kAllKinds[] = {Kind::png, Kind::pdf, Kind::svg};

// The PNG is drawn at 3 pixels a point (1800 px wide); a page too tall for that gets the largest
// scale that fits instead, never a refusal. Absent when the page cannot be rendered.
inline constexpr double kPngScale = 3;
std::optional<std::string> pngData(const PhoneFigurePageContent& page);
// One page of 600 x height pt with vector text and shapes.
std::optional<std::string> pdfData(const PhoneFigurePageContent& page);
// The SVG document, UTF-8, in the light look.
std::string svgData(const PhoneFigurePageContent& page);
std::optional<std::string> data(Kind kind, const PhoneFigurePageContent& page);

// Writes the page as `stem.kind` into `folder`, replacing nothing (the folder is a fresh one of
// figure_files::folder). A page that cannot be rendered is ImportError::signalReadFailed; a write
// that fails is the file layer's FileError.
std::filesystem::path writeFile(Kind kind, const PhoneFigurePageContent& page,
                                const std::filesystem::path& folder, std::string_view stem);

}  // namespace figure_page

}  // namespace nevo::compact::charts
