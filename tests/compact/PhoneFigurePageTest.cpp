// The figure page: its geometry and height, its tables and legends, and the three files one
// drawing makes (PNG, PDF, SVG), checked against their readers (Cairo's PNG reader, poppler,
// librsvg and xmllint).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "base/Errors.h"
#include "base/Files.h"
#include "compact/analysis/PhoneFigureFiles.h"
#include "compact/charts/PhoneChartInk.h"
#include "compact/charts/PhoneChartSamples.h"
#include "compact/charts/PhoneFigurePage.h"
#include "figures/FigureFiles.h"

namespace nevo::compact::charts {
namespace {

using namespace figure_page;

// Checks one page drawing from two sides. The geometry tests compare pageHeight, tableHeight and
// legendRows with sums written out by hand, and read text positions from TextLog, which keeps the
// texts and drops the shapes. The file tests write a page in the three formats, read it back with
// outside tools and compare pixels, so pdfinfo, pdftoppm, rsvg-convert and xmllint must be on the
// path.
PhoneFigure plainFigure(double height) {
    PhoneFigure f;
    f.title = "Figure";
    f.height = height;
    f.draw = [](PhoneChartSurface& s, Size size) {
        s.fill(rectPath({0, 0, size.width, size.height}), ink::series(0).withAlpha(0.2));
    };
    return f;
}

// An SVG surface that also records the texts it is given, for positions.
struct TextLog final : PhoneChartSurface {
    struct Text {
        std::string text;
        TextAnchor anchor;
        Point at;
    };
    std::vector<Text> texts;
    // The sum of the translations now open. Adding it to a point turns a figure's own coordinates
    // into page coordinates.
    double dx = 0, dy = 0;
    void fill(const Path&, const DynamicColour&) override {}
    void stroke(const Path&, const DynamicColour&, const StrokeStyle&) override {}
    void text(std::string_view t, const PhoneChartFont&, const DynamicColour&, TextAnchor a,
              Point at) override {
        texts.push_back({std::string(t), a, {at.x + dx, at.y + dy}});
    }
    void image(const Image&, const Rect&, bool) override {}
    void fill(const Path&, const std::vector<PhoneGradientStop>&, Point, Point) override {}
    // The block has to run even though the shape is ignored, or texts drawn inside a clip would be
    // missing from the log.
    void clip(const Path&, const Block& b) override { b(*this); }
    // Offsets nest: a move by 28 inside a move by 10 logs its origin at 38. Taking the offset off
    // again puts later siblings back in place.
    void translate(double x, double y, const Block& b) override {
        dx += x;
        dy += y;
        b(*this);
        dx -= x;
        dy -= y;
    }
    bool dark() const override { return false; }
    // Gives the first text that matches in full, or null. The pointer leads into texts, so drawing
    // more on this log can invalidate it.
    const Text* find(const std::string& t) const {
        for (const Text& x : texts)
            if (x.text == t) return &x;
        return nullptr;
    }
};

// Returns what the command wrote to standard output. The exit status is dropped and a pipe that
// can't open gives an empty string, so a failed tool shows up as text the caller doesn't find.
std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PhoneFigurePage, HeightsOfTheEdgeCases) {
    // An empty page is 24 shorter than 84.5 + 28, the space around a first block, so those 24
    // count only when there is a block.
    EXPECT_EQ(pageHeight({}, {}), 88.5);
    // 84.5 down to the block, 15 for the title, 10 of gap, the 200 of the drawing and 28 at the
    // bottom make 337.5.
    EXPECT_EQ(pageHeight({plainFigure(200)}, {}), 337.5);
    PhoneFigure captioned = plainFigure(200);
    captioned.caption = "under the title";
    EXPECT_EQ(pageHeight({captioned}, {}), 337.5 + 15.5);
    PhoneFigure legend = plainFigure(200);
    legend.legend = {{"Fp1", ink::series(0), true}, {"Fp2", ink::series(1), false}};
    // One legend row costs 10 above, 11.5 for itself and 4 below.
    EXPECT_EQ(pageHeight({legend}, {}), 337.5 + 25.5);
    PhoneSheetTable three{"T", std::nullopt, {"A"}, {{"a", {"1"}}, {"b", {"2"}}, {"c", {"3"}}}};
    // tableHeight takes the table's top and returns its bottom: 15 + 18 before the rows and 3 x 22
    // for them make 99. With no columns or rows the first two parts remain, 33.
    EXPECT_EQ(tableHeight(three, 100), 100 + 99);
    EXPECT_EQ(pageHeight({}, {three}), 84.5 + 99 + 28);
    EXPECT_EQ(tableHeight(PhoneSheetTable{"T", {}, {}, {}}, 0), 33);
}

TEST(PhoneFigurePage, LegendRowsWrapOnlyAfterItems) {
    // An item's room is its label's width plus 34.
    const double w = legendFont.width("Item") + 34;
    std::vector<PhoneChartLegendItem> items(3, {"Item", ink::series(0), false});
    EXPECT_EQ(legendRows(items, 3 * w), 1u);      // exactly filling the row stays on it
    EXPECT_EQ(legendRows(items, 3 * w - 1), 2u);  // the third one wraps
    EXPECT_EQ(legendRows({{std::string(400, 'W'), ink::series(0), false}}, 100),
              1u);  // a first item never wraps
    // The wide item can't join A, so it opens a second row and overfills it, and B then opens a
    // third.
    EXPECT_EQ(legendRows({{"A", {}, false}, {std::string(400, 'W'), {}, false}, {"B", {}, false}}, 100), 3u);
    EXPECT_EQ(legendRows({}, 100), 0u);
    PhoneFigure two = plainFigure(100);
    two.legend = std::vector<PhoneChartLegendItem>(40, {"Channel", ink::series(0), false});
    const std::size_t rows = legendRows(two.legend);
    // With a single row the 19.5 term below would be zero and the height of wrapped rows would go
    // unchecked.
    ASSERT_GT(rows, 1u);
    EXPECT_EQ(pageHeight({two}, {}), 84.5 + 15 + 10 + 100 + 10 + 11.5 + double(rows - 1) * 19.5 + 4 + 28);
}

TEST(PhoneFigurePage, TableColumnsAndValuesBeyondThem) {
    // The last column ends at 572 and four columns step back from it by 118.5. Zero columns gives
    // the same end as one, so that case has a defined position too.
    EXPECT_EQ(columnEnd(0, 1), 572);
    EXPECT_EQ(columnEnd(0, 0), 572);
    const std::vector<double> ends = {columnEnd(0, 4), columnEnd(1, 4), columnEnd(2, 4), columnEnd(3, 4)};
    EXPECT_EQ(ends, (std::vector<double>{216.5, 335, 453.5, 572}));
    PhoneSheetTable table{
        "Band power", std::string("µV²"), {"Delta", "µ"}, {{"Fp1", {"1.00", "2.00", "9.99"}}}};
    TextLog log;
    const double last = drawTable(table, log, 100);
    EXPECT_EQ(last, 100 + 15 + 18 + 22);
    EXPECT_EQ(log.find("DELTA")->at.x, columnEnd(0, 2));
    // Unicode upper-casing would turn this sign into the Greek capital that looks like M and so
    // change the unit.
    EXPECT_NE(log.find("µ"), nullptr);  // the micro sign stays as it is in capitals
    EXPECT_EQ(log.find("µV²")->at.x, 28 + blockTitleFont.width("Band power") + 8);
    EXPECT_EQ(log.find("9.99"), nullptr);  // no column of its own
    EXPECT_EQ(log.find("2.00")->anchor, TextAnchor::trailing);
}

TEST(PhoneFigurePage, PageGeometry) {
    PhoneFigurePageContent page;
    page.title = "Title";
    page.subtitle = "Subtitle";
    PhoneFigure f = plainFigure(50);
    f.title = "Chart";
    f.note = "note";
    f.caption = "caption";
    f.legend = {{"Fp1", ink::series(0), true}};
    f.draw = [](PhoneChartSurface& s, Size size) {
        s.text("origin", PhoneChartFont::tick, ink::tick(), TextAnchor::leading, {0, 0});
        s.text("corner", PhoneChartFont::tick, ink::tick(), TextAnchor::leading, {size.width, size.height});
    };
    page.figures = {f};
    TextLog log;
    EXPECT_EQ(drawPage(page, log), pageHeight(page.figures, {}));
    EXPECT_EQ(log.find("Title")->at.y, 45);
    EXPECT_EQ(log.find("Subtitle")->at.y, 62.5);
    EXPECT_EQ(log.find("Chart")->at.y, 84.5 + 15);
    EXPECT_EQ(log.find("note")->at.x, 572);
    EXPECT_EQ(log.find("caption")->at.y, 84.5 + 15 + 15.5);
    EXPECT_EQ(log.find("origin")->at.x, 28);
    // Positions add up from the top: title at 99.5, caption at 115, drawing area from 125. The
    // legend text then lands at 125 + 50 + 21.5 = 196.5, where 21.5 is the 10 of gap and 11.5 of
    // row from the height sums.
    EXPECT_EQ(log.find("origin")->at.y, 84.5 + 15 + 15.5 + 10);
    EXPECT_EQ(log.find("corner")->at.x, 28 + 544);
    EXPECT_EQ(log.find("Fp1")->at.x, 48);
    EXPECT_EQ(log.find("Fp1")->at.y, 84.5 + 15 + 15.5 + 10 + 50 + 21.5);
}

TEST(PhoneFigurePage, PageHeightIsWhatDrawingReturnsForRandomPages) {
    std::mt19937 random(66);
    std::uniform_int_distribution<int> count(0, 4);
    std::uniform_int_distribution<int> letters(0, 60);
    std::uniform_real_distribution<double> height(0, 300);
    for (int trial = 0; trial < 200; ++trial) {
        PhoneFigurePageContent page;
        for (int i = count(random); i > 0; --i) {
            // Most thirds have no exact binary form, so the exact comparison below can also notice
            // drawPage and pageHeight adding the same terms in a different order.
            PhoneFigure f = plainFigure(std::round(height(random) * 3) / 3);
            if (random() % 2) f.caption = "c";
            if (random() % 3) f.note = "n";
            for (int k = count(random) * 3; k > 0; --k)
                f.legend.push_back({std::string(letters(random), 'x'), {}, random() % 2 == 0});
            page.figures.push_back(f);
        }
        for (int i = count(random); i > 0; --i) {
            // Columns run from 0 to 4 while each row has two values, so rows come out both shorter
            // and longer than the header.
            PhoneSheetTable t{"t", std::nullopt, std::vector<std::string>(count(random), "c"), {}};
            for (int k = count(random); k > 0; --k) t.rows.push_back({"r", {"1", "2"}});
            page.tables.push_back(t);
        }
        PhoneSVGSurface svg;
        ASSERT_EQ(drawPage(page, svg), pageHeight(page.figures, page.tables)) << trial;
    }
}

// ---- the files ----

// The fraction of pixels two RGBA images of one size differ in by more than `tolerance`.
double differingShare(const Image& a, const Image& b, int tolerance) {
    // Counts pixels and not channels: the break stops at the first of red, green and blue that
    // differs, and alpha isn't compared. b is read at a's indexes, so it must be at least as long,
    // and a must hold a pixel or the division is 0/0.
    std::size_t off = 0;
    for (std::size_t i = 0; i < a.bytes.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a.bytes[i + c]) - int(b.bytes[i + c])) > tolerance) {
                ++off;
                break;
            }
    return double(off) / double(a.bytes.size() / 4);
}

TEST(PhoneFigureFileWriters, OneDrawingThreeFiles) {
    PhoneFigurePageContent page = samplePage();
    page.tables.clear();  // the files hold the figures; printing adds the tables
    const double height = pageHeight(page.figures, {});
    files::ScopedTempDirectory dir("figure-files");
    const auto png = writeFile(Kind::png, page, dir.path(), "page");
    const auto pdf = writeFile(Kind::pdf, page, dir.path(), "page");
    const auto svg = writeFile(Kind::svg, page, dir.path(), "page");
    EXPECT_EQ(png.filename(), "page.png");

    const auto pixels = figures::decodePng(readFile(png));
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 1800);
    // Three pixels per point: 600 wide gives 1800, and a height that ends within a pixel rounds up
    // so that its last part keeps a row.
    EXPECT_EQ(pixels->height, static_cast<std::int64_t>(std::ceil(height * 3)));

    const std::string info = run("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    std::ostringstream size;
    // The search is literal, so the spaces and the number format have to match pdfinfo's. The
    // stream prints the height with its default six significant digits.
    size << "Page size:       600 x " << height << " pts";
    EXPECT_NE(info.find(size.str()), std::string::npos) << info;

    const std::string document = readFile(svg);
    EXPECT_NE(document.back(), '\n');
    EXPECT_EQ(std::system(("xmllint --noout '" + svg.string() + "'").c_str()), 0);
    // Light colours only: the light grid and never the dark one.
    EXPECT_NE(document.find(PhoneSVGSurface::colour(ink::grid().light).first), std::string::npos);
    EXPECT_EQ(document.find(PhoneSVGSurface::colour(ink::grid().dark).first), std::string::npos);

    // The PDF through poppler at 216 dpi and the SVG through librsvg at 3x show the PNG's page.
    ASSERT_EQ(std::system(("pdftoppm -r 216 -singlefile -png '" + pdf.string() + "' '" +
                           (dir.path() / "from-pdf").string() + "'")
                              .c_str()),
              0);
    ASSERT_EQ(std::system(("rsvg-convert -z 3 -o '" + (dir.path() / "from-svg.png").string() + "' '" +
                           svg.string() + "'")
                              .c_str()),
              0);
    // Both pictures have the PNG's scale, as a PDF point is 1/72 inch and 216 dpi is three pixels
    // per point. pdftoppm adds .png itself and -singlefile leaves out the page number, which gives
    // the first name.
    for (const char* name : {"from-pdf.png", "from-svg.png"}) {
        const auto other = figures::decodePng(readFile(dir.path() / name));
        ASSERT_TRUE(other) << name;
        ASSERT_EQ(other->width, pixels->width) << name;
        ASSERT_LE(std::abs(other->height - pixels->height), 1) << name;
        Image same = *other;
        same.height = std::min(other->height, pixels->height);
        // Cropping drops whole rows from the end, at four bytes a pixel, and leaves both images
        // the equal length that differingShare needs.
        same.bytes.resize(std::size_t(same.width * same.height * 4));
        Image mine = *pixels;
        mine.height = same.height;
        mine.bytes.resize(same.bytes.size());
        // Text is set in other faces by the other renderers; shapes and pictures agree.
        EXPECT_LT(differingShare(mine, same, 80), 0.03) << name;
    }
}

TEST(PhoneFigureFileWriters, TallPagesShrinkAndEmptyPagesAreWritten) {
    PhoneFigurePageContent tall;
    // With the 137.5 of page around it this would be 36412.5 pixels high at three per point. The
    // width has to shrink with the height, and staying above 1400 keeps the scale over 2.3.
    tall.figures = {plainFigure(12000)};
    const auto png = pngData(tall);
    ASSERT_TRUE(png);
    const auto pixels = figures::decodePng(*png);
    ASSERT_TRUE(pixels);
    EXPECT_LT(pixels->width, 1800);
    EXPECT_LE(pixels->height, figures::maximumPixelSide);
    EXPECT_GT(pixels->width, 1400);

    PhoneFigurePageContent empty;
    files::ScopedTempDirectory dir("empty-page");
    for (const Kind kind : kAllKinds) {
        const auto path = writeFile(kind, empty, dir.path(), "empty");
        EXPECT_GT(std::filesystem::file_size(path), 0u) << kindText(kind);
    }
    EXPECT_EQ(figures::decodePng(readFile(dir.path() / "empty.png"))->height, 266);  // 88.5 x 3, rounded up
    EXPECT_EQ(kindNamed("svg"), Kind::svg);
    EXPECT_FALSE(kindNamed("SVG"));
}

TEST(PhoneFigureFileWriters, HostileTextsStayWholeAndWellFormed) {
    PhoneFigurePageContent page;
    const std::string rtl = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xE2\x80\xAE<&>";
    // XML 1.0 doesn't allow the control character 1, and FF isn't valid in UTF-8, so the title
    // can't go into the SVG byte for byte and still pass xmllint.
    page.title = std::string(10000, 'T') + rtl + "\x01\xFF";
    page.subtitle = rtl;
    PhoneFigure f = plainFigure(40);
    f.title = std::string(10000, 'F');
    f.legend = {{std::string(10000, 'L') + "\"", ink::series(0), false}};
    page.figures = {f};
    page.tables = {{rtl, rtl, {rtl}, {{std::string(10000, 'R'), {rtl}}}}};
    const std::string svg = svgData(page);
    EXPECT_NE(svg.find(std::string(10000, 'T')), std::string::npos);
    EXPECT_NE(svg.find(std::string(10000, 'L') + "&quot;"), std::string::npos);
    files::ScopedTempDirectory dir("hostile");
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // xmllint reads it.
    std::ofstream(dir.path() / "page.svg", std::ios::binary) << svg;
    EXPECT_EQ(std::system(("xmllint --noout '" + (dir.path() / "page.svg").string() + "'").c_str()), 0);
    EXPECT_TRUE(pngData(page));
    EXPECT_TRUE(pdfData(page));
    const std::string stem = figure_files::fileStem(page.title);
    EXPECT_LE(stem.size(), figure_files::kLongestStem);
}

TEST(PhoneFigureFileWriters, AFolderRemovedBeforeTheWriteIsAFileError) {
    files::ScopedTempDirectory dir("removed");
    const auto folder = figure_files::folder("Figures", dir.path());
    // The path is already chosen when the folder goes, as when it is deleted between picking and
    // writing. writeFile has to report that and not return a path to nothing.
    std::filesystem::remove_all(folder);
    EXPECT_THROW(writeFile(Kind::svg, samplePage(), folder, "page"), files::FileError);
}

}  // namespace
}  // namespace nevo::compact::charts
