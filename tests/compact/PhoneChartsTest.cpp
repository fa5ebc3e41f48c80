// The compact charts' drawing surface, the SVG writer, the tick and label rules and the charts'
// geometry, checked on a surface that records what is drawn.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "base/Files.h"
#include "base/Numbers.h"
#include "compact/charts/PhoneChartInk.h"
#include "compact/charts/PhoneChartSamples.h"
#include "compact/charts/PhoneCharts.h"
#include "compact/charts/PhoneChartSurface.h"
#include "figures/FigureKit.h"

namespace nevo::compact::charts {
namespace {

// Values that a chart or the number writer may be handed by bad data. Infinity also serves as the
// starting bound in xRange.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// What a chart draws, in order, with colours resolved in the light look.
class RecordingChartSurface final : public PhoneChartSurface {
public:
    // The position is stored with the current translation added, so tests compare surface
    // coordinates whatever block the text was drawn in.
    struct Text {
        std::string text;
        PhoneChartFont font;
        Colour colour;
        TextAnchor anchor;
        Point at;
    };
    // A fill has no stroke style and a stroke has one; tests tell the two apart by that alone. The
    // gradient flag marks a fill made from colour stops.
    struct Shape {
        Path path;
        Colour colour;
        std::optional<StrokeStyle> stroke;
        bool gradient = false;
    };
    std::vector<Text> texts;
    std::vector<Shape> shapes;
    std::vector<Rect> images;
    int clips = 0;
    // The sum of the translations now in force. It is zero outside any translate block.
    double dx = 0, dy = 0;

    void fill(const Path& path, const DynamicColour& colour) override {
        shapes.push_back({moved(path), colour.light, std::nullopt});
    }
    void stroke(const Path& path, const DynamicColour& colour, const StrokeStyle& style) override {
        shapes.push_back({moved(path), colour.light, style});
    }
    void text(std::string_view text, const PhoneChartFont& font, const DynamicColour& colour,
              TextAnchor anchor, Point at) override {
        texts.push_back({std::string(text), font, colour.light, anchor, {at.x + dx, at.y + dy}});
    }
    void image(const Image&, const Rect& rect, bool) override { images.push_back(rect); }
    // Only the last stop's colour is kept, as one colour stands for the gradient. The check for an
    // empty list is needed because back() on an empty vector is undefined.
    void fill(const Path& path, const std::vector<PhoneGradientStop>& g, Point, Point) override {
        shapes.push_back({moved(path), g.empty() ? Colour{} : g.back().colour.light, std::nullopt, true});
    }
    // Clips are counted but not applied. Shapes drawn inside keep their full extent, so xRange
    // reports the geometry the chart asked for and not what would remain visible.
    void clip(const Path&, const Block& block) override {
        ++clips;
        block(*this);
    }
    // The offset is added before the block and taken off after it, so nested translations add up
    // and later drawing is back where it was. The block has to run in between, not be kept for
    // later.
    void translate(double x, double y, const Block& block) override {
        dx += x;
        dy += y;
        block(*this);
        dx -= x;
        dy -= y;
    }
    // Has to agree with the recorded colours, which are all the light ones.
    bool dark() const override { return false; }
    using PhoneChartSurface::stroke;

    // Gives the first text that matches, or null. The pointer goes into the texts vector, so it is
    // good only until something more is drawn on this surface.
    const Text* find(const std::string& t) const {
        for (const Text& x : texts)
            if (x.text == t) return &x;
        return nullptr;
    }
    // Picks texts by their role, since ticks, labels and readings each have their own font. The
    // result keeps drawing order, which the tests compare as well.
    std::vector<std::string> textsIn(const PhoneChartFont& font) const {
        std::vector<std::string> out;
        for (const Text& t : texts)
            if (t.font == font) out.push_back(t.text);
        return out;
    }

private:
    // Shifts a copy of each element and rebuilds the path through its own calls, leaving the
    // chart's path untouched. A verb not handled in the switch would be missing from the recorded
    // path.
    Path moved(const Path& path) const {
        Path out;
        for (const Path::Element& e : path.elements()) {
            Path::Element m = e;
            for (Point& p : m.points) p = {p.x + dx, p.y + dy};
            switch (e.verb) {
                case Path::Verb::move:
                    out.moveTo(m.points[0]);
                    break;
                case Path::Verb::line:
                    out.lineTo(m.points[0]);
                    break;
                case Path::Verb::curve:
                    out.curveTo(m.points[0], m.points[1], m.points[2]);
                    break;
                case Path::Verb::close:
                    out.close();
                    break;
            }
        }
        return out;
    }
};

// The x range a path covers.
std::pair<double, double> xRange(const Path& path) {
    // The bounds start inside out, so the first point sets both. A path without points gives back
    // infinity and minus infinity.
    double lo = kInf, hi = -kInf;
    for (const auto& e : path.elements()) {
        // A close adds no point of its own; whatever its point slots hold must not widen the
        // range.
        if (e.verb == Path::Verb::close) continue;
        // A curve has two control points and an end point, and all three count. For a rounded
        // shape the range is therefore that of the control points, which can reach further than
        // the curve itself.
        const int n = e.verb == Path::Verb::curve ? 3 : 1;
        for (int i = 0; i < n; ++i) {
            lo = std::min(lo, e.points[i].x);
            hi = std::max(hi, e.points[i].x);
        }
    }
    return {lo, hi};
}

// xmllint's verdict on a document, or a skip when xmllint is missing.
bool wellFormed(const std::string& svg, const std::string& name) {
    // Has to stay in scope until the command has run, since the document is written inside it.
    files::ScopedTempDirectory dir("svg-check");
    const auto path = dir.path() / (name + ".svg");
    // The stream is a temporary, so it is flushed and closed at the end of this statement. Held in
    // a named variable, the text could still be in the buffer when xmllint opens the file.
    std::ofstream(path, std::ios::binary) << svg;
    // The quotes keep a path with spaces in one argument. The tool's messages are dropped because
    // only its exit status is used.
    const std::string command = "xmllint --noout '" + path.string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// ---- the SVG writer ----

TEST(PhoneSVGSurface, NumberTexts) {
    // Numbers are rounded to two decimals, and whole results lose the decimals: 2.004 gives "2"
    // while 1.5 keeps its zero as "1.50". Ties go away from zero, so 0.125 gives "0.13" and -0.005
    // gives "-0.01". A value that rounds to zero has no minus sign, and anything not finite
    // becomes "0", because SVG has no text for it.
    const std::vector<std::pair<double, std::string>> cases = {
        {2, "2"},        {2.004, "2"},      {1.5, "1.50"},        {0.5, "0.50"}, {7.999, "8"},
        {-0.001, "0"},   {kNaN, "0"},       {kInf, "0"},          {-kInf, "0"},  {-2.5, "-2.50"},
        {0.125, "0.13"}, {-0.005, "-0.01"}, {1234.56, "1234.56"}, {-0.0, "0"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(PhoneSVGSurface::number(value), text) << value;
}

TEST(PhoneSVGSurface, ColoursAndOpacity) {
    // Channels are scaled to 255 and rounded, so 0.5 is 127.5 and becomes 128, hex 80. Values
    // outside 0 to 1 are clamped and NaN counts as 0: {2, -1, NaN} is written as ff, 00, 00.
    EXPECT_EQ(PhoneSVGSurface::colour({1, 0, 0, 1}).first, "#ff0000");
    EXPECT_EQ(PhoneSVGSurface::colour({0.5, 0.5, 0.5, 1}).first, "#808080");
    EXPECT_EQ(PhoneSVGSurface::colour({2, -1, kNaN, 1}).first, "#ff0000");
    // Opacity is a separate attribute, written only when alpha is below 1. The first fill is
    // opaque and has none; the second has 0.35.
    PhoneSVGSurface svg;
    svg.fill(rectPath({0, 0, 1, 1}), DynamicColour::same({0, 0, 1, 1}));
    svg.fill(rectPath({0, 0, 1, 1}), DynamicColour::same({0, 0, 1, 0.35}));
    EXPECT_EQ(svg.body(),
              "<path d=\"M0 0 L1 0 L1 1 L0 1 Z\" fill=\"#0000ff\"/>\n"
              "<path d=\"M0 0 L1 0 L1 1 L0 1 Z\" fill=\"#0000ff\" fill-opacity=\"0.35\"/>\n");
}

TEST(PhoneSVGSurface, TheDocumentsOfTheEdgeCases) {
    // Sizes follow the same number rule as coordinates, so 600 stays whole and 88.5 becomes
    // "88.50", both in the height and in the view box.
    const std::string head =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"600\" "
        "height=\"88.50\" viewBox=\"0 0 600 88.50\" font-family=\"-apple-system, BlinkMacSystemFont, "
        "'Helvetica "
        "Neue', Helvetica, Arial, sans-serif\">\n";
    PhoneSVGSurface empty;
    EXPECT_EQ(empty.document(600, 88.5),
              head + "<defs></defs>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n</svg>");
    // The title is passed by pointer. Without one the document has no title element; with one the
    // element comes before the definitions.
    const std::string title = "";
    EXPECT_EQ(
        empty.document(600, 88.5, &title),
        head +
            "<title></title><defs></defs>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n</svg>");

    PhoneSVGSurface ids;
    // Gradients and clips draw from one counter, so the gradient is g1 and the clip after it c2.
    // Separate counters would work too, but the expected texts fix this one. Only the
    // half-transparent stop gets a stop-opacity.
    ids.fill(rectPath({0, 0, 2, 2}),
             {{DynamicColour::same({1, 1, 1, 1}), 0}, {DynamicColour::same({0, 0, 0, 0.5}), 1}}, {0, 0},
             {2, 0});
    ids.clip(rectPath({0, 0, 1, 1}), [](PhoneChartSurface& s) {
        // A default colour is opaque black, as the expected "#000000" without an opacity shows.
        s.fill(rectPath({0, 0, 1, 1}), DynamicColour::same({}));
    });
    EXPECT_EQ(
        ids.definitions(),
        "<linearGradient id=\"g1\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"2\" y2=\"0\">"
        "<stop offset=\"0\" stop-color=\"#ffffff\"/><stop offset=\"1\" stop-color=\"#000000\" "
        "stop-opacity=\"0.50\"/></linearGradient><clipPath id=\"c2\"><path d=\"M0 0 L1 0 L1 1 L0 1 "
        "Z\"/></clipPath>");
    EXPECT_EQ(ids.body(),
              "<path d=\"M0 0 L2 0 L2 2 L0 2 Z\" fill=\"url(#g1)\"/>\n<g clip-path=\"url(#c2)\">\n"
              "<path d=\"M0 0 L1 0 L1 1 L0 1 Z\" fill=\"#000000\"/>\n</g>\n");
    // After two definitions the counter reads 2, the last number given out and not the next one
    // free.
    EXPECT_EQ(ids.nextID(), 2);

    PhoneSVGSurface moved;
    // The shift goes into a group's transform and the coordinates inside stay as drawn, unlike the
    // recording surface above, which adds the shift to every point.
    moved.translate(28, 84.5, [](PhoneChartSurface& s) {
        s.fill(rectPath({0, 0, 1, 1}), DynamicColour::same({}));
    });
    EXPECT_EQ(
        moved.body(),
        "<g transform=\"translate(28 84.50)\"><path d=\"M0 0 L1 0 L1 1 L0 1 Z\" fill=\"#000000\"/>\n</g>\n");

    Path path;
    path.moveTo({0, 0}).lineTo({10, 0}).lineTo({10, 5.5}).close();
    EXPECT_EQ(PhoneSVGSurface::pathData(path), "M0 0 L10 0 L10 5.50 Z");
}

TEST(PhoneSVGSurface, StrokesWriteOnlyWhatDiffersFromThePlainLine) {
    PhoneSVGSurface svg;
    // This overload takes just a width. Everything else is then at its plain value, so no opacity,
    // dash, cap or join attribute is written.
    svg.stroke(linePath({0, 0}, {1, 0}), DynamicColour::same({0, 0, 0, 1}), 1);
    svg.stroke(linePath({0, 0}, {1, 0}), DynamicColour::same({0, 0, 0, 0.5}),
               StrokeStyle{1.3, LineCap::round, LineJoin::bevel, {3, 3}, 2});
    EXPECT_EQ(svg.body(),
              "<path d=\"M0 0 L1 0\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"/>\n"
              "<path d=\"M0 0 L1 0\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1.30\" "
              "stroke-opacity=\"0.50\" "
              "stroke-dasharray=\"3 3\" stroke-linecap=\"round\" stroke-linejoin=\"bevel\"/>\n");
}

TEST(PhoneSVGSurface, TextsEscapeAndDropWhatXmlForbids) {
    PhoneSVGSurface svg;
    // An apostrophe can stay as it is because the text is element content and the attributes use
    // double quotes. The regular weight of the tick font is left out too, while the semibold label
    // font below writes 600.
    svg.text("a<b & \"c\" 'd'", PhoneChartFont::tick, DynamicColour::same({0, 0, 0, 1}), TextAnchor::leading,
             {1, 2});
    svg.text("x", PhoneChartFont::label, DynamicColour::same({0, 0, 0, 1}), TextAnchor::trailing, {1, 2});
    svg.text("7", PhoneChartFont{11, FontWeight::regular, true}, DynamicColour::same({0, 0, 0, 0.5}),
             TextAnchor::centre, {1, 2});
    EXPECT_EQ(svg.body(),
              "<text x=\"1\" y=\"2\" font-size=\"9.50\" text-anchor=\"start\" fill=\"#000000\">a&lt;b &amp; "
              "&quot;c&quot; 'd'</text>\n"
              "<text x=\"1\" y=\"2\" font-size=\"9.50\" text-anchor=\"end\" fill=\"#000000\" "
              "font-weight=\"600\">x</text>\n"
              "<text x=\"1\" y=\"2\" font-size=\"11\" text-anchor=\"middle\" fill=\"#000000\" "
              "font-variant-numeric=\"tabular-nums\" fill-opacity=\"0.50\">7</text>\n");
    // The ampersand is escaped even where it already starts an entity. The function takes plain
    // text, so calling it twice on the same string would show the entity to the reader.
    EXPECT_EQ(PhoneSVGSurface::escaped("&lt;"), "&amp;lt;");
    // Control characters, a lone continuation byte, a cut sequence, an overlong form and a
    // surrogate are left out; the rest stays.
    EXPECT_EQ(chartText(std::string("a\x01\x1F"
                                    "b\x80"
                                    "c\xC3"
                                    "d\xC0\xAF"
                                    "e\xED\xA0\x80"
                                    "f\tg\xC2\xB5")),
              "abcdef\tg\xC2\xB5");
    // Mixes markup characters, a control character, two bytes that never occur in UTF-8, the end
    // marker of a CDATA section and a right-to-left override. It is used as a text and as the
    // title, so both ways into the document have to clean it.
    const std::string hostile = std::string("<&\"\x02\xFF\xFE]]>") + "\xE2\x80\xAE" + "right-to-left";
    PhoneSVGSurface page;
    page.text(hostile, PhoneChartFont::tick, DynamicColour::same({}), TextAnchor::leading, {0, 10});
    const std::string title = hostile;
    EXPECT_TRUE(wellFormed(page.document(100, 20, &title), "hostile"));
}

TEST(PhoneSVGSurface, FontWeights) {
    EXPECT_EQ(svgFontWeight(FontWeight::regular), 400);
    EXPECT_EQ(svgFontWeight(FontWeight::medium), 500);
    EXPECT_EQ(svgFontWeight(FontWeight::semibold), 600);
    EXPECT_EQ(svgFontWeight(FontWeight::bold), 700);
}

TEST(PhoneSVGSurface, ImagesArePngDataWithPixelatedRendering) {
    PhoneSVGSurface svg;
    // One opaque red pixel, in RGBA order.
    Image image{1, 1, {255, 0, 0, 255}};
    svg.image(image, {1, 2, 3, 4}, false);
    svg.image(Image{}, {0, 0, 1, 1}, true);  // not valid: left out
    // A search from the end limited to position 0 is a test for a prefix. It stops right after the
    // base64 form of the PNG signature, since the compressed bytes behind it may differ with the
    // encoder.
    EXPECT_EQ(svg.body().rfind("<image x=\"1\" y=\"2\" width=\"3\" height=\"4\" preserveAspectRatio=\"none\" "
                               "style=\"image-rendering:pixelated\" image-rendering=\"optimizeSpeed\" "
                               "xlink:href=\"data:image/png;base64,iVBORw0KGgo",
                               0),
              0u);
    // Each drawn element ends its line, so a single line break shows that the invalid image wrote
    // nothing.
    EXPECT_EQ(std::count(svg.body().begin(), svg.body().end(), '\n'), 1);
}

TEST(PhoneChartFont, WidthIsWholePointsAndTheSameOnEveryBackEnd) {
    // The sample has superscript characters of several bytes each. Widths are rounded up to whole
    // points, so layouts built on them land on the same positions whichever surface draws.
    const double w = PhoneChartFont::tick.width("10⁻²");
    EXPECT_GT(w, 0);
    EXPECT_EQ(w, std::ceil(w));
    EXPECT_EQ(PhoneChartFont::tick.width(""), 0);
    EXPECT_GT(PhoneChartFont::label.width("Occipital"), PhoneChartFont::label.width("Fp1"));
}

// ---- ticks and labels ----

TEST(PhoneChartTicks, NiceTickValues) {
    // The step is a quarter of the maximum, raised to the next of 1, 2, 2.5, 5 or 10 times a power
    // of ten. For 7 the quarter is 1.75, so the step is 2; for 12 it is 3, so the step is 5. Ticks
    // run to the first one at or above the maximum, which for 12 is 15. Zero, negative and
    // non-finite maxima give no ticks.
    const std::vector<std::pair<double, std::vector<double>>> cases = {
        {0, {}},
        {-1, {}},
        {kInf, {}},
        {kNaN, {}},
        {3, {0, 1, 2, 3}},
        {4, {0, 1, 2, 3, 4}},
        {7, {0, 2, 4, 6, 8}},
        {10, {0, 2.5, 5, 7.5, 10}},
        {12, {0, 5, 10, 15}},
        {45, {0, 20, 40, 60}},
        {80, {0, 20, 40, 60, 80}},
        {100, {0, 25, 50, 75, 100}},
        {1, {0, 0.25, 0.5, 0.75, 1}},
        {0.07, {0, 0.02, 0.04, 0.06, 0.08}},
    };
    for (const auto& [m, expected] : cases) {
        const std::vector<double> ticks = figures::niceTickValues(m);
        ASSERT_EQ(ticks.size(), expected.size()) << m;
        // Compared with a tolerance because multiples of steps such as 0.02 are not exact in
        // doubles.
        for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], expected[i], 1e-12) << m;
    }
}

TEST(PhoneChartTicks, TickLabelsAndPowersOfTen) {
    // Labels have six significant digits without trailing zeros. A value within a hair of a whole
    // number is shown as that number, so 0.0000000001 is "0", while 0.00001 is far enough away to
    // be written with an exponent. Negative zero keeps its sign.
    const std::vector<std::pair<double, std::string>> labels = {{2, "2"},
                                                                {2.5, "2.5"},
                                                                {0.1, "0.1"},
                                                                {2.0000000001, "2"},
                                                                {0.0000000001, "0"},
                                                                {0.30000000000000004, "0.3"},
                                                                {-3, "-3"},
                                                                {0.00001, "1e-05"},
                                                                {1234567.5, "1.23457e+06"},
                                                                {-0.0, "-0"}};
    for (const auto& [v, text] : labels) EXPECT_EQ(figures::tickLabelText(v), text) << v;
    const std::vector<std::pair<std::int64_t, std::string>> powers = {
        {-3, "10⁻³"}, {0, "10⁰"}, {2, "10²"}, {12, "10¹²"}, {-10, "10⁻¹⁰"}};
    for (const auto& [e, text] : powers) EXPECT_EQ(powerOfTenLabel(e), text) << e;
    // The smallest 64-bit integer has no positive counterpart, so negating it to write its digits
    // would overflow. The label falls back to a bare "10".
    EXPECT_EQ(powerOfTenLabel(std::numeric_limits<std::int64_t>::min()), "10");
}

// ---- spectrum ----

PhoneSpectrumChart spectrumOf(std::vector<double> ys) {
    PhoneSpectrumChart chart;
    PhoneSpectrumSeries s;
    // Frequencies are 1, 2, 3 and so on, one for each value. The y values are already powers of
    // ten: 0.5 lies between the labels 10⁰ and 10¹.
    for (std::size_t i = 0; i < ys.size(); ++i) s.points.push_back({double(i + 1), ys[i]});
    chart.series.push_back(s);
    return chart;
}

TEST(PhoneSpectrumChart, DecadeRanges) {
    // The lowest value is rounded down and the highest up to whole powers: -1.3 and 0.4 give -2
    // and 1. When both meet, as with 1 and 1, the top moves up by one so that the scale never has
    // zero height. With no usable value the range is -1 to 2.
    EXPECT_EQ(spectrumOf({-1.3, 0.4}).decadeRange(), (std::pair<std::int64_t, std::int64_t>{-2, 1}));
    EXPECT_EQ(spectrumOf({1, 1}).decadeRange(), (std::pair<std::int64_t, std::int64_t>{1, 2}));
    EXPECT_EQ(PhoneSpectrumChart{}.decadeRange(), (std::pair<std::int64_t, std::int64_t>{-1, 2}));
    PhoneSpectrumChart outside = spectrumOf({5, kNaN});
    // The points lie at 1 and 2 Hz, below the new lower edge, so none of them counts and the
    // default range is used.
    outside.lower = 10;
    EXPECT_EQ(outside.decadeRange(), (std::pair<std::int64_t, std::int64_t>{-1, 2}));
}

TEST(PhoneSpectrumChart, BandsLabelsMarksAndReading) {
    PhoneSpectrumChart chart = spectrumOf({0.5, 0.6});
    chart.showsBands = true;
    chart.xTicks = {0, 10, 20, 30, 40, 50};
    chart.marks = {{60, ink::series(1)}};
    const Size size{336, 218};
    const Rect plot = chart.plot(size);
    // On a 336 by 218 surface this leaves 30 points on the left for the power labels, 18 above for
    // the band letters, 6 on the right and 18 below for the frequency labels.
    EXPECT_EQ(plot, (Rect{30, 18, 300, 182}));
    RecordingChartSurface s;
    // The reading is shown with one decimal, so 9.96 rounds up to the "10.0 Hz" looked for below.
    chart.draw(s, plot, 9.96);
    // Five stripes; delta, alpha and gamma in the even shade; gamma to the right edge.
    std::vector<const RecordingChartSurface::Shape*> stripes;
    for (const auto& shape : s.shapes)
        if (!shape.stroke && (shape.colour == ink::bandEven().light || shape.colour == ink::bandOdd().light))
            stripes.push_back(&shape);
    ASSERT_EQ(stripes.size(), 5u);
    EXPECT_EQ(stripes[0]->colour, ink::bandEven().light);
    EXPECT_EQ(stripes[1]->colour, ink::bandOdd().light);
    EXPECT_NEAR(xRange(stripes[4]->path).second, plot.maxX(), 1e-9);
    EXPECT_EQ(s.textsIn(PhoneChartFont::tick),
              (std::vector<std::string>{"10⁰", "10¹", "0", "10", "20", "30", "40"}));  // 50 is beyond 45
    const auto* pill = s.find("10.0 Hz");
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->font, PhoneChartFont::reading);
    // The mark above the range still draws, right of the plot.
    bool markDrawn = false;
    // Marks are recognised by their dash pattern, as their colour may also be that of a series.
    for (const auto& shape : s.shapes)
        if (shape.stroke && shape.stroke->dash == markDash())
            markDrawn = xRange(shape.path).first > plot.maxX();
    EXPECT_TRUE(markDrawn);

    PhoneSpectrumChart narrow = spectrumOf({0.5});
    // The range 6 to 14 touches just three of the five bands, and only those get their letter.
    narrow.lower = 6;
    narrow.upper = 14;
    narrow.showsBands = true;
    RecordingChartSurface n;
    narrow.draw(n, narrow.plot(size), std::nullopt);
    std::vector<std::string> letters = n.textsIn(PhoneChartFont::label);
    EXPECT_EQ(letters, (std::vector<std::string>{"θ", "α", "β"}));
    // Positions outside the plot are held to the ends of the range, so a drag that leaves the
    // chart reads 6 or 14 and nothing beyond.
    EXPECT_EQ(narrow.frequencyAt(-50, size), 6);
    EXPECT_EQ(narrow.frequencyAt(1e6, size), 14);
    EXPECT_EQ(PhoneSpectrumChart{}.accessibleValue(), "0 to 45 Hz");
}

TEST(PhoneSpectrumChart, ThePillStaysInsideThePlot) {
    PhoneSpectrumChart chart = spectrumOf({0.5});
    const Rect plot{30, 8, 300, 100};
    // The pill is 60 points wide and centred on the reading: 22.5 Hz is at x 180, so it starts at
    // 150. At 0.5 Hz it would start near 3 and is held to the plot's left edge at 30; at 45 Hz it
    // is held to 270, so that it ends at 330.
    for (const auto& [reading, left] :
         std::vector<std::pair<double, double>>{{0.5, 30}, {45, 270}, {22.5, 150}}) {
        RecordingChartSurface s;
        chart.draw(s, plot, reading);
        // The pill is the last shape drawn, or the one before it when a stroke follows.
        const auto& pill = s.shapes.back().stroke ? s.shapes[s.shapes.size() - 2] : s.shapes.back();
        EXPECT_NEAR(xRange(pill.path).first, left, 1e-9) << reading;
    }
}

// ---- line, bar, row bars ----

TEST(PhoneLineChart, RunsGapsFillsAndAnchors) {
    PhoneLineChart chart;
    chart.left = 30;
    chart.maximum = 5;
    chart.yTicks = {0, 6};
    chart.xTicks = {{0, "a"}, {0.5, "b"}, {1, "c"}, {0.995, "d"}};
    PhoneLineSeries s;
    s.colour = ink::series(0);
    s.area = true;
    // The gap splits the series into a run of two points and a run of three. Each is drawn on its
    // own, so no line crosses the missing value.
    s.values = {1, 2, std::nullopt, 3, 4, 5};
    PhoneLineSeries lone;
    lone.values = {1, kNaN, 2};
    chart.series = {s, lone};
    RecordingChartSurface r;
    const Size size{130, 126};
    chart.draw(r, size);
    std::vector<const RecordingChartSurface::Shape*> lines, fills;
    for (const auto& shape : r.shapes) {
        // Setting alpha to 1 lets the faint fill match the series' colour as well as the line
        // does; having a stroke then tells the two apart.
        if (shape.colour.withAlpha(1) == ink::series(0).light)
            (shape.stroke ? lines : fills).push_back(&shape);
    }
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(fills.size(), 2u);  // each run its own fill, at a tenth of the line's opacity
    EXPECT_EQ(fills[0]->colour.alpha, 0.1);
    // The plot runs from 30 to 124, and six values put 18.8 points between neighbours. The first
    // run ends at the second value, a fifth of the way; the other starts at the fourth value,
    // three fifths along.
    EXPECT_EQ(xRange(lines[0]->path), (std::pair<double, double>{30, 30 + 94 * 0.2}));
    EXPECT_NEAR(xRange(lines[1]->path).first, 30 + 94 * 0.6, 1e-9);
    EXPECT_NEAR(xRange(lines[1]->path).second, 124, 1e-9);
    EXPECT_EQ(r.find("a")->anchor, TextAnchor::leading);
    EXPECT_EQ(r.find("b")->anchor, TextAnchor::centre);
    EXPECT_EQ(r.find("c")->anchor, TextAnchor::trailing);
    // A tick this close to the right end is treated as the end, or half its label would stick out
    // past the chart.
    EXPECT_EQ(r.find("d")->anchor, TextAnchor::trailing);
    EXPECT_LT(r.find("6")->at.y, 8);  // a tick above the maximum is drawn above the plot
    EXPECT_EQ(chart.accessibleName(), "2 lines over time");
}

TEST(PhoneRowBarChart, ScaleTicksAndRanges) {
    PhoneRowBarChart chart;
    chart.rows = {{"Fp1", 3.2, std::nullopt, ink::series(0)}, {"Cz", 7.9, std::nullopt, ink::series(1)}};
    // The largest value, 7.9, has a quarter just under 2, so the step is 2 and the top tick 8. The
    // bars are scaled to that tick, not to the largest value.
    EXPECT_EQ(chart.scaleTicks(), (std::vector<double>{0, 2, 4, 6, 8}));
    EXPECT_EQ(chart.scaleTop(chart.scaleTicks()), 8);
    PhoneRowBarChart none;
    // Without rows the scale is that of a maximum of 1, so an empty chart still has an axis.
    EXPECT_EQ(none.scaleTicks(), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    PhoneRowBarChart negative;
    negative.rows = {{"A", -2, std::nullopt, ink::series(0)}};
    // A largest value below zero gives no ticks. The top then falls back to 1, so that positions
    // are never divided by a missing or zero top.
    EXPECT_TRUE(negative.scaleTicks().empty());
    EXPECT_EQ(negative.scaleTop(negative.scaleTicks()), 1);
    // A range from 2 to 5 on ticks to 8 over 160 points spans 40 to 100 from the name column.
    PhoneRowBarChart range;
    range.ticks = std::vector<double>{0, 2, 4, 6, 8};
    range.rows = {{"Oz", 2, 5.0, ink::series(2)}};
    const double o = range.nameColumn();
    EXPECT_EQ(o, 34);
    // Positions are the value over the top times the bar area: 2 / 8 of 160 is 40, and 5 / 8 is
    // 100. Values below zero or above the top are held to the ends.
    EXPECT_EQ(range.x(2, o, 160, 8) - o, 40);
    EXPECT_EQ(range.x(5, o, 160, 8) - o, 100);
    EXPECT_EQ(range.x(-1, o, 160, 8), o);
    EXPECT_EQ(range.x(99, o, 160, 8), o + 160);
    PhoneRowBarChart three;
    three.rows.resize(3);
    EXPECT_EQ(three.height(), 71);
    PhoneRowBarChart named;
    named.rows = {{"Fp1", 1.5, std::nullopt, {}}, {"Cz", 2, std::nullopt, {}}, {"Oz", 1, 3.0, {}}};
    EXPECT_EQ(named.accessibleName(), "Fp1 1.50, Cz 2.00, Oz 1.00 to 3.00");
    // A zero value keeps a 10-point stub with its text after it.
    PhoneRowBarChart stub;
    stub.ticks = std::vector<double>{0, 1};
    stub.rows = {{"A", 0, std::nullopt, ink::series(0)}};
    RecordingChartSurface r;
    stub.draw(r, 200);
    // The bar starts at the name column's 34, keeps its 10 points although the value is zero, and
    // the text follows after a gap of 5.
    EXPECT_EQ(r.find("0.00")->at.x, 34 + 10 + 5);
}

// A full bar's value ends inside the chart, on a phone's width and on the least window's: the bar
// area gives up what a value wider than the 34-point room needs; a narrow value keeps the 34.
TEST(PhoneRowBarChart, AFullBarsValueStaysInsideTheChart) {
    for (const double width : {288.0, 220.0, 150.0}) {
        PhoneRowBarChart chart;
        chart.rows = {{"Fp1", 100, std::nullopt, ink::series(0)},
                      {"sine 8.5 Hz", 1012.5, std::nullopt, ink::series(1)}};
        // One decimal instead of the default two; the texts searched for below are written to
        // match.
        chart.format = [](double v) { return nevo::numbers::fixed(v, 1); };
        RecordingChartSurface r;
        chart.draw(r, width);
        for (const std::string value : {"100.0", "1012.5"}) {
            const auto* text = r.find(value);
            ASSERT_TRUE(text) << value;
            // The text's position is its left end, so its measured width is added to find where it
            // stops. The wider value, 1012.5, is the one that forces the bar area to shrink.
            EXPECT_LE(text->at.x + text->font.width(value), width) << value << " at " << width;
        }
    }
    PhoneRowBarChart narrow;
    narrow.rows = {{"A", 1, std::nullopt, ink::series(0)}};
    EXPECT_EQ(narrow.valueRoom(), 34);
}

TEST(PhoneBarChart, DrawsThroughTheFigureKitsBars) {
    PhoneBarChart chart;
    chart.groups = {"Fp1", "Fp2", "O1"};
    // The middle group has no value. The group names are drawn from their own list, so a missing
    // bar does not shift them.
    chart.series = {{ink::series(0), {1, std::nullopt, 3}}};
    RecordingChartSurface r;
    chart.draw(r, {300, 160});
    EXPECT_NE(r.find("Fp1"), nullptr);
    EXPECT_NE(r.find("O1"), nullptr);
    EXPECT_EQ(chart.accessibleName(), "Fp1, Fp2, O1");
    EXPECT_EQ(chart.figure().look.dash, (std::vector<double>{2, 4}));
}

// ---- heat map, colour bar, matrix ----

TEST(PhoneHeatMap, ImageRowsRunBottomUpAndMissingCellsAreTransparent) {
    // Maps a value to the same amount of red, green and blue, so the image bytes can be read back
    // as values: 0.5 is 128.
    const auto grey = [](double v) { return std::array<double, 3>{v, v, v}; };
    // The first data row is the bottom of the picture, but image bytes start at the top. The
    // second row, a missing cell and 0.5, therefore comes first in the bytes. A missing cell has
    // alpha 0, which keeps it apart from a real 0 drawn in opaque black.
    const auto image = heatMapImage({{0.0, 1.0}, {std::nullopt, 0.5}}, grey);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->bytes, (std::vector<std::uint8_t>{0, 0, 0, 0, 128, 128, 128, 255,  // top: missing, 0.5
                                                       0, 0, 0, 255, 255, 255, 255, 255}));
    // Values outside 0 to 1 take the colour of the nearer end: -3 is drawn as 0 and 7 as 1. NaN is
    // treated like a missing cell.
    const auto clamped = heatMapImage({{-3.0, 7.0, kNaN}}, grey);
    EXPECT_EQ(clamped->bytes, (std::vector<std::uint8_t>{0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 0}));
    // No rows and rows without columns both give no image, so callers have to check before they
    // draw.
    EXPECT_FALSE(heatMapImage({}, grey));
    EXPECT_FALSE(heatMapImage({{}, {}}, grey));
}

TEST(PhoneHeatMap, PictureTicksTagAndMarks) {
    PhoneHeatMap map;
    map.left = 30;
    map.xTicks = {{0, "s"}, {0.5, "m"}, {1, "e"}};
    map.tag = "Fp1";
    map.marks = {{0.5, ink::series(4), std::string("Blink")}};
    // The left margin of 30 is wider than the whole 20-point surface. The picture's width stops at
    // 1 instead of going negative.
    EXPECT_EQ(map.picture({20, 50}).width, 1);
    RecordingChartSurface r;
    map.draw(r, {134, 100});
    EXPECT_EQ(r.find("s")->anchor, TextAnchor::leading);
    EXPECT_EQ(r.find("m")->anchor, TextAnchor::centre);
    EXPECT_EQ(r.find("e")->anchor, TextAnchor::trailing);
    const double t = PhoneChartFont::tag.width("Fp1");
    const auto& pill = r.shapes.front();
    // The pill starts 6 points inside the plot's left edge at 30 and has 6 points of padding on
    // each side of the text, so the text itself starts at 42.
    EXPECT_EQ(xRange(pill.path), (std::pair<double, double>{36, 36 + t + 12}));
    EXPECT_EQ(r.find("Fp1")->at.x, 42);
    EXPECT_TRUE(r.images.empty());  // no picture: ticks, tag and marks only
}

TEST(PhoneMatrixChart, LayoutAndCellColours) {
    PhoneMatrixChart empty;
    EXPECT_EQ(empty.labelColumn(), 62);
    EXPECT_EQ(empty.height(), 30);
    PhoneMatrixChart four;
    four.rows = {"a", "b", "c", "d"};
    // An empty matrix is 30 high and four rows make 162, which is 33 points for each row on top of
    // the fixed 30.
    EXPECT_EQ(four.height(), 162);
    // The blended colour parts are compared with a tolerance because they come out of
    // floating-point sums; alpha is not blended and has to match exactly.
    const auto near = [](const Colour& a, const Colour& b) {
        return std::fabs(a.red - b.red) < 1e-9 && std::fabs(a.green - b.green) < 1e-9 &&
               std::fabs(a.blue - b.blue) < 1e-9 && a.alpha == b.alpha;
    };
    // The scale is centred on 1, drawn in near white, and reaches full red at 2.6 and full blue at
    // -0.6, both 1.6 away. Values further out keep the end colour. For 1.8 the way to red is 0.8 /
    // 1.6, half, which is the mix written out below.
    EXPECT_TRUE(near(PhoneMatrixChart::cellColour(1), {0.97, 0.97, 0.97, 1}));
    EXPECT_TRUE(near(PhoneMatrixChart::cellColour(2.6), {0.70, 0.09, 0.17, 1}));
    EXPECT_TRUE(near(PhoneMatrixChart::cellColour(9), {0.70, 0.09, 0.17, 1}));
    EXPECT_TRUE(near(PhoneMatrixChart::cellColour(-0.6), {0.13, 0.40, 0.67, 1}));
    EXPECT_TRUE(
        near(PhoneMatrixChart::cellColour(1.8),
             {0.97 + 0.5 * (0.70 - 0.97), 0.97 + 0.5 * (0.09 - 0.97), 0.97 + 0.5 * (0.17 - 0.97), 1}));
    PhoneMatrixChart m;
    m.rows = {"R"};
    m.columns = {"a", "b", "c", "d"};
    // Three values for four columns: the last cell has to be treated as missing and not read past
    // the end of the row. It appears as "d none" in the spoken text.
    m.values = {{1.0, 1.5, 2.0}};
    RecordingChartSurface r;
    m.draw(r, 300);
    EXPECT_EQ(r.find("1.00")->colour, ink::cellText().light);
    EXPECT_EQ(r.find("1.50")->colour, ink::cellText().light);
    // The text turns white once the cell is dark enough. At 1.5 the cell is about a third of the
    // way to full red and keeps the normal text colour; at 2.0 it is well past half.
    EXPECT_EQ(r.find("2.00")->colour, Colour::white());
    EXPECT_EQ(m.accessibleName(), "R: a 1.00, b 1.50, c 2.00, d none");
}

// ---- log-log ----

TEST(PhoneLogLogChart, RangesTicksAndThePeakWindow) {
    PhoneLogLogChart chart;
    // The point at 0.5 lies left of the chart's range and is left out, or its power of 5 would
    // raise the top. The others are widened to steps of 0.2 plus one more step: -1.93 goes to -2.0
    // and then -2.2, and 1.05 to 1.2 and then 1.4.
    chart.points = {{0.5, 5}, {2, -1.93}, {5, 1.05}};
    auto range = chart.powerRange();
    ASSERT_TRUE(range);
    EXPECT_NEAR(range->first, -2.2, 1e-9);
    EXPECT_NEAR(range->second, 1.4, 1e-9);
    RecordingChartSurface r;
    chart.draw(r, {300, 150});
    EXPECT_EQ(r.textsIn(PhoneChartFont::tick),
              (std::vector<std::string>{"10⁻²", "10⁻¹", "10⁰", "10¹", "1", "2", "5", "10", "20", "40"}));
    // 0.6 / 0.2 is just below 3 in doubles and floors to 2.
    PhoneLogLogChart floors;
    floors.points = {{2, 0.6}};
    EXPECT_NEAR(floors.powerRange()->first, 2 * 0.2 - 0.2, 1e-12);
    PhoneLogLogChart flat;
    // Bringing the upper edge down to 1 leaves no width to spread frequencies over. The chart then
    // draws nothing at all, not even its ticks.
    flat.upper = 1;
    flat.points = {{1, 1}};
    RecordingChartSurface none;
    flat.draw(none, {300, 150});
    EXPECT_TRUE(none.texts.empty() && none.shapes.empty());
    // Points within 0.45 ... 0.5 leave no whole power inside the range: no power tick at all.
    PhoneLogLogChart inside;
    inside.points = {{2, 0.45}, {3, 0.5}};
    RecordingChartSurface t;
    inside.draw(t, {300, 150});
    // The range here is 0.2 to 0.8, with no whole number in it. The frequency tick "10" is still
    // drawn and is two bytes long; a power label has superscript characters after it, so the
    // length tells them apart.
    for (const auto& text : t.texts)
        EXPECT_EQ(text.text.rfind("10", 0) == 0 && text.text.size() > 2, false) << text.text;
    // A peak window is strictly inside (f - 3.2, f + 3.8); the label stays 10.5 below the top.
    PhoneLogLogChart peak;
    for (double f = 1; f <= 45; f += 0.2) peak.points.push_back({f, 8});
    peak.fit = PhoneLogLogChart::Fit{10, 1, 2, 40};  // the label value 9.62 lies above the range
    peak.peak = PhoneLogLogChart::Peak{10, "alpha"};
    RecordingChartSurface p;
    peak.draw(p, {300, 150});
    // The plot's top is at 10. The label would belong higher up, above the plot, so it is held
    // 10.5 points below the edge instead.
    EXPECT_EQ(p.find("alpha")->at.y, 10 + 10.5);
}

TEST(PhoneShareBars, SegmentsAndColumns) {
    PhoneShareBars bars;
    bars.rows = {{"A", {{ink::band(0), 1}, {ink::band(1), 1}, {ink::band(2), 2}}, 0.234},
                 {"B", {}, std::nullopt}};
    RecordingChartSurface r;
    // The name column, the bars, the gap and the percentage column, added up so that the bars get
    // exactly 200 points and the expected edges are whole numbers.
    const double width = 32 + 200 + 8 + 30;
    bars.draw(r, width);
    ASSERT_EQ(r.shapes.size(), 3u);
    // Segments share the 200 points by their part of the row's total, so the values need not add
    // up to 1. With 1, 1 and 2 the total is 4 and the widths are 50, 50 and 100, each starting
    // where the last one ended.
    EXPECT_EQ(xRange(r.shapes[0].path), (std::pair<double, double>{32, 82}));
    EXPECT_EQ(xRange(r.shapes[1].path), (std::pair<double, double>{82, 132}));
    EXPECT_EQ(xRange(r.shapes[2].path), (std::pair<double, double>{132, 232}));
    EXPECT_EQ(r.find("23%")->anchor, TextAnchor::trailing);
    EXPECT_EQ(r.find("23%")->at.x, width);
    // One clip for each row, including row B, which has no segments and adds no shape. Its name is
    // still drawn.
    EXPECT_EQ(r.clips, 2);
    EXPECT_EQ(r.find("B")->at.y, 21 + 2 + 6 + 3.675);
}

}  // namespace
}  // namespace nevo::compact::charts
