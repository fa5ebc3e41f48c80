#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/Files.h"
#include "figures/FigureTestSupport.h"
#include "figures/WaveformFigure.h"
#include "model/common/ModelTexts.h"
#include "model/edf/EDFHeader.h"
#include "support/FileFaults.h"

namespace nevo::figures {
namespace {

using testing::RecordingSurface;

constexpr Colour kInk = Colour::grey(0.07);
constexpr Colour kMuted = Colour::grey(0.42);
constexpr Colour kAnnotation{0.49, 0.23, 0.93, 1};

SignalTrace trace(std::string label, std::vector<double> samples, double rate = 100, std::string unit = "uV",
                  double start = 0) {
    SignalTrace t;
    t.label = std::move(label);
    t.channelIndex = 0;
    t.sampleRate = rate;
    t.startTime = start;
    t.samples = std::move(samples);
    t.unit = std::move(unit);
    return t;
}

ExportWindowContext window(double start, double duration, std::vector<SignalTrace> traces = {}) {
    ExportWindowContext c;
    c.startTime = start;
    c.duration = duration;
    c.traces = std::move(traces);
    return c;
}

std::vector<Point> pointsOf(const Path& path) {
    std::vector<Point> out;
    for (const auto& e : path.elements()) out.push_back(e.points[0]);
    return out;
}

TEST(WaveformFigure, CanvasGrowsWithTheTracesWithinTheRowLimits) {
    struct Case {
        std::size_t traces;
        bool brand;
        double rowHeight;
        double height;
    };
    for (const Case& c : {Case{0, false, 72, 212}, Case{1, false, 72, 212}, Case{1, true, 72, 238},
                          Case{10, false, 62, 760}, Case{30, false, 30, 1040}, Case{100, false, 30, 3140}}) {
        const auto l = WaveformFigureLayout::forTraces(c.traces, c.brand);
        EXPECT_DOUBLE_EQ(l.rowHeight, c.rowHeight) << c.traces;
        EXPECT_DOUBLE_EQ(l.canvasHeight, c.height) << c.traces;
        EXPECT_EQ(l.plot, (Rect{120, 66, 1052, c.rowHeight * std::max<double>(c.traces, 1)}));
    }
}

TEST(WaveformFigure, TimeGridTicksFollowTheWindowLength) {
    EXPECT_EQ(waveformTimeStep(10), 1);
    EXPECT_EQ(waveformTimeStep(60), 5);
    EXPECT_EQ(waveformTimeStep(3600), 300);
    EXPECT_EQ(waveformTimeStep(86400), 1200);

    RecordingSurface s;
    WaveformFigureExporter{}.draw(s, window(0, 10));
    std::vector<std::string> expected;
    for (int i = 0; i <= 10; ++i) expected.push_back(clockText(i));
    EXPECT_EQ(s.textsIn(kMuted, {10, FontWeight::regular}), expected);

    // A tick lies on the plot's right edge at the window end, its label centred under it.
    const testing::DrawnText* last = s.text("00:10");
    ASSERT_TRUE(last);
    EXPECT_DOUBLE_EQ(last->at.x + 0.5 * 10 * 5 / 2, 1172);
    EXPECT_DOUBLE_EQ(last->at.y, 66 + 72 + 8);

    // An endless or absurd window gives a bounded grid, never a hang.
    RecordingSurface wide;
    WaveformFigureExporter{}.draw(wide, window(1e300, 1e300));
    EXPECT_LE(wide.texts.size(), 10010u);
}

TEST(WaveformFigure, AnnotationsInsideTheWindowIncludingItsEnd) {
    auto c = window(0, 10);
    const std::string longText(60, 'x');
    c.annotationOverlays = {{Uuid::random(), 10, {}, "end"},
                            {Uuid::random(), 10.001, {}, "after"},
                            {Uuid::random(), 5, {}, longText}};
    RecordingSurface s;
    WaveformFigureExporter{}.draw(s, c);
    const auto texts = s.textsIn(kAnnotation, {10, FontWeight::semibold});
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "end");
    EXPECT_EQ(texts[1], std::string(45, 'x') + "...");
    EXPECT_DOUBLE_EQ(s.text("end")->at.x, 1172 + 4);
    const auto lines = s.strokesIn(kAnnotation);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->stroke->dash, (std::vector<double>{4, 3}));
    EXPECT_EQ(pointsOf(lines[0]->path), (std::vector<Point>{{1172, 48}, {1172, 138}}));

    EXPECT_EQ(waveformAnnotationText(std::string(48, 'y')), std::string(48, 'y'));
    // Characters, not bytes: 49 accented letters are cut after 45 of them.
    std::string accented;
    for (int i = 0; i < 49; ++i) accented += "é";
    std::string kept;
    for (int i = 0; i < 45; ++i) kept += "é";
    EXPECT_EQ(waveformAnnotationText(accented), kept + "...");
}

TEST(WaveformFigure, AmplitudeFollowsScaleUnitGainAndPolarity) {
    const auto l = WaveformFigureLayout::forTraces(1, false);
    const double centre = 66 + 36;
    struct Case {
        const char* unit;
        double value;
        WaveformPolarity polarity;
        double expectedOffset;  // y - centre
    };
    // 0.1 mV against the 100 µV scale at gain 1 reaches 0.42 of the row from the centre.
    for (const Case& c : {Case{"mV", 0.1, WaveformPolarity::negativeUp, 0.42 * 72},
                          Case{"mV", 0.1, WaveformPolarity::positiveUp, -0.42 * 72},
                          Case{"uV", 50, WaveformPolarity::negativeUp, 0.21 * 72},
                          Case{"uV", 1000, WaveformPolarity::negativeUp, 72 / 2.0}}) {  // clamped to the plot
        auto c0 = window(0, 1, {trace("A", std::vector<double>(100, c.value), 100, c.unit)});
        c0.polarity = c.polarity;
        const Path path = waveformTracePath(c0, c0.traces[0], 0, l);
        ASSERT_FALSE(path.empty());
        for (const Point& p : pointsOf(path))
            EXPECT_NEAR(p.y - centre, c.expectedOffset, 1e-9) << c.unit << c.value;
    }
}

TEST(WaveformFigure, AutoFitCentresEachRowOnItsRangeAsTheViewerDoes) {
    // A DC-coupled channel: -766 ... -734 µV. Fitted, its range spans 0.42 of the row either side
    // of the row's centre, not a flat line pinned to the plot's edge.
    const auto l = WaveformFigureLayout::forTraces(2, false);
    std::vector<double> v;
    for (int i = 0; i < 100; ++i) v.push_back(-750 + 16 * std::sin(i * 0.5));
    auto c = window(0, 1, {trace("A1", std::vector<double>(100, 3)), trace("A2", v)});
    c.autoFit = true;
    const Path path = waveformTracePath(c, c.traces[1], 1, l);
    ASSERT_FALSE(path.empty());
    double top = 1e9, bottom = -1e9;
    for (const Point& p : pointsOf(path)) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    const double centre = l.plot.minY() + 1.5 * l.rowHeight;
    const double lo = *std::min_element(v.begin(), v.end()), hi = *std::max_element(v.begin(), v.end());
    const double k = 0.42 * l.rowHeight / ((hi - lo) / 2);
    EXPECT_NEAR(top, centre - k * (hi - (lo + hi) / 2), 1e-9);
    EXPECT_NEAR(bottom, centre - k * (lo - (lo + hi) / 2), 1e-9);
    // A flat row stays on its centre line.
    for (const Point& p : pointsOf(waveformTracePath(c, c.traces[0], 0, l)))
        EXPECT_DOUBLE_EQ(p.y, l.plot.minY() + 0.5 * l.rowHeight);
}

TEST(WaveformFigure, ARowRunsIntoItsNeighboursNoFurtherThanOnScreen) {
    // Calibrated, a -766 µV offset lies far below its row: it is held one row (here 72 points,
    // under the 80-point cap) past the row's edge, 1 point inside, as the viewer holds it; the
    // plot's edge still bounds the last row.
    const auto l = WaveformFigureLayout::forTraces(4, false);
    auto c = window(0, 1,
                    {trace("A1", std::vector<double>(100, 0)), trace("A2", std::vector<double>(100, -766)),
                     trace("A3", std::vector<double>(100, 0)), trace("A4", std::vector<double>(100, 766))});
    c.polarity = WaveformPolarity::positiveUp;
    for (const Point& p : pointsOf(waveformTracePath(c, c.traces[1], 1, l)))
        EXPECT_DOUBLE_EQ(p.y, l.plot.minY() + 2 * l.rowHeight + l.rowHeight - 1);
    for (const Point& p : pointsOf(waveformTracePath(c, c.traces[3], 3, l)))
        EXPECT_DOUBLE_EQ(p.y, l.plot.minY() + 3 * l.rowHeight - l.rowHeight + 1);
    c.traces[3].samples.assign(100, -766);
    for (const Point& p : pointsOf(waveformTracePath(c, c.traces[3], 3, l)))
        EXPECT_DOUBLE_EQ(p.y, l.plot.maxY());
}

TEST(WaveformFigure, AutoFitOrANonVoltageUnitDrawsTheNoteInsteadOfTheScaleBar) {
    const std::string note = "Auto-fit: amplitude not to scale";
    auto scaled = window(0, 10, {trace("A", {1, 2, 3})});
    auto fitted = scaled;
    fitted.autoFit = true;
    auto percent = window(0, 10, {trace("A", {1, 2, 3}), trace("B", {1, 2}, 100, "%")});
    for (const auto& [context, hasNote] : {std::pair{scaled, false}, std::pair{fitted, true},
                                           std::pair{percent, true}, std::pair{window(0, 10), true}}) {
        RecordingSurface s;
        WaveformFigureExporter{}.draw(s, context);
        EXPECT_EQ(s.text(note) != nullptr, hasNote);
        EXPECT_EQ(s.text("1 s") != nullptr, !hasNote);
    }
    RecordingSurface s;
    WaveformFigureExporter{}.draw(s, scaled);
    ASSERT_TRUE(s.text("100 µV"));
    // The bar: one second wide (105.2 points for a 10 s window) and 0.42 of the row tall.
    const auto bars = s.strokesIn(kInk);
    const auto bar =
        std::find_if(bars.begin(), bars.end(), [](const auto* p) { return p->stroke->width == 1.4; });
    ASSERT_NE(bar, bars.end());
    const double base = 66 + 72 + 58;
    EXPECT_EQ(pointsOf((*bar)->path),
              (std::vector<Point>{{1172 - 105.2, base}, {1172, base}, {1172, base - 0.42 * 72}}));
}

TEST(WaveformFigure, ANonFiniteSampleLiftsThePenAtItsColumn) {
    // 10 samples over a 1 s window: each sample in a column of its own.
    std::vector<double> v{0, 1, 2, NAN, 4, 5, 6, 7, 8, 9};
    const auto c = window(0, 1, {trace("A", v, 10)});
    const Path path = waveformTracePath(c, c.traces[0], 0, WaveformFigureLayout::forTraces(1, false));
    std::vector<Path::Verb> verbs;
    for (const auto& e : path.elements()) verbs.push_back(e.verb);
    using V = Path::Verb;
    EXPECT_EQ(verbs, (std::vector<V>{V::move, V::line, V::line, V::move, V::line, V::line, V::line, V::line,
                                     V::line}));
    // The column after the NaN starts the new stretch at its own sample.
    EXPECT_DOUBLE_EQ(path.elements()[3].points[0].x, 120 + 0.4 * 1052);
}

TEST(WaveformFigure, EachRecordedPieceIsPlacedByItsOwnStartAndNeverJoinedAcrossTheGap) {
    auto t = trace("A", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10);
    t.pieces = std::vector<SignalTracePiece>{{0, 0, {}}, {5, 0.7, {}}};  // 0.2 s missing after 0.4 s
    const auto c = window(0, 1.2, {t});
    const Path path = waveformTracePath(c, c.traces[0], 0, WaveformFigureLayout::forTraces(1, false));
    ASSERT_EQ(path.elements().size(), 10u);
    EXPECT_EQ(path.elements()[5].verb, Path::Verb::move);
    EXPECT_DOUBLE_EQ(path.elements()[5].points[0].x, 120 + (0.7 / 1.2) * 1052);
    for (std::size_t i : {1u, 4u, 6u, 9u}) EXPECT_EQ(path.elements()[i].verb, Path::Verb::line);
}

TEST(WaveformFigure, ALongTraceIsAnEnvelopeOfAtMostTwoPointsPerColumnThatKeepsItsSpike) {
    // One hour at 256 Hz with one sample far above the rest.
    std::vector<double> samples(3600 * 256, 0.0);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 10 * std::sin(0.05 * static_cast<double>(i));
    const std::size_t spike = 654321;
    samples[spike] = 200;
    auto c = window(0, 3600, {trace("Cz", samples, 256)});
    const auto l = WaveformFigureLayout::forTraces(1, false);
    const Path path = waveformTracePath(c, c.traces[0], 0, l);
    EXPECT_LE(path.elements().size(), 2u * 2104u);
    const double spikeX = 120 + (static_cast<double>(spike) / 256 / 3600) * 1052;
    bool found = false;
    for (const Point& p : pointsOf(path))
        if (std::fabs(p.x - spikeX) < 1e-9 && p.y >= l.plot.maxY() - 1e-9)
            found = true;  // negative up: drawn down
    EXPECT_TRUE(found);

    // The PNG shows it: a dark column reaching near the bottom of the row, where the sine never goes.
    const auto png =
        renderPng(1200, l.canvasHeight, 1, [&](Surface& s) { WaveformFigureExporter{}.draw(s, c); });
    ASSERT_TRUE(png);
    const auto image = decodePng(*png);
    ASSERT_TRUE(image);
    const auto darkness = [&](std::int64_t x, std::int64_t y) {
        return 255 - image->bytes[static_cast<std::size_t>((y * image->width + x) * 4)];
    };
    const auto x = static_cast<std::int64_t>(spikeX);
    int darkest = 0;
    for (std::int64_t dx = -1; dx <= 1; ++dx) darkest = std::max(darkest, darkness(x + dx, 130));
    EXPECT_GT(darkest, 100);
    EXPECT_LT(darkness(x + 20, 130), 20);
}

TEST(WaveformFigure, DrawingsFollowTheirRowAndTool) {
    auto c = window(0, 10, {trace("A", {1, 2}), trace("B", {1, 2})});
    c.traces[1].channelIndex = 1;
    TraceDrawingStroke dot;
    dot.tool = TraceDrawingStroke::Tool::pen;
    dot.color = "blue";
    dot.width = 3;
    dot.anchorTraceID = "channel-1";
    dot.points = {{5, 0.5}};
    TraceDrawingStroke stray = dot;
    stray.anchorTraceID = "channel-7";
    TraceDrawingStroke marker = dot;
    marker.tool = TraceDrawingStroke::Tool::highlighter;
    marker.color = "mauve";
    marker.anchorTraceID = "channel-0";
    marker.points = {{0, 0}, {10, 1}};
    c.drawings = {dot, stray, marker};

    RecordingSurface s;
    WaveformFigureExporter{}.draw(s, c);
    const auto l = WaveformFigureLayout::forTraces(2, false);
    ASSERT_FALSE(s.clips.empty());
    EXPECT_EQ(s.clips.back(), l.plot);
    std::vector<const testing::DrawnPath*> drawn;
    for (const auto& p : s.paths)
        if (p.stroke && p.stroke->cap == LineCap::round) drawn.push_back(&p);
    ASSERT_EQ(drawn.size(), 2u);  // the stroke of a missing row is left out
    const Point dotAt{120 + 0.5 * 1052, 66 + l.rowHeight + 0.5 * l.rowHeight};
    EXPECT_EQ(pointsOf(drawn[0]->path), (std::vector<Point>{dotAt, dotAt}));
    EXPECT_EQ(drawn[0]->stroke->width, 3);
    EXPECT_EQ(drawn[0]->colour, (Colour{0.04, 0.49, 1.0, 1}));
    EXPECT_EQ(drawn[1]->stroke->width, 3 * 4.5);
    EXPECT_EQ(drawn[1]->colour, (Colour{0.9, 0.33, 0.29, 0.38}));  // an unknown name draws red
}

TEST(WaveformFigure, RowLabelsEndLeftOfThePlotAndStayForTracesThatCannotBeDrawn) {
    auto c = window(0, 10, {trace("Fp1", {1}), trace("O2", {1, 2, 3}, 0)});
    RecordingSurface s;
    WaveformFigureExporter{.title = "Rec | 00:00–00:10", .footer = "notes", .brandName = "EEG Nevoscan"}.draw(
        s, c);
    const testing::DrawnText* label = s.text("Fp1");
    ASSERT_TRUE(label);
    EXPECT_DOUBLE_EQ(label->at.x + 0.5 * 11 * 3, 120 - 12);
    EXPECT_DOUBLE_EQ(label->at.y, 66 + 36 - 1.2 * 11 / 2);
    EXPECT_TRUE(s.text("O2"));
    // Neither trace can be drawn (one sample; no sample rate): no trace path at all.
    EXPECT_TRUE(std::none_of(s.paths.begin(), s.paths.end(),
                             [](const auto& p) { return p.stroke && p.stroke->width == 0.8; }));
    EXPECT_EQ(s.text("Rec | 00:00–00:10")->at, (Point{120, 14}));
    const auto l = WaveformFigureLayout::forTraces(2, true);
    EXPECT_EQ(s.text("notes")->at, (Point{120, l.canvasHeight - 26 - 26}));
    EXPECT_EQ(s.text("EEG Nevoscan")->at, (Point{120, l.canvasHeight - 26 + 3}));
}

ExportWindowContext sampleWindow() {
    std::vector<SignalTrace> traces;
    const char* labels[] = {"Fp1", "Fp2", "C3", "C4"};
    for (int k = 0; k < 4; ++k) {
        std::vector<double> v(2560);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = 40 * std::sin(2 * M_PI * (k + 1) * static_cast<double>(i) / 256.0) +
                   15 * std::sin(2 * M_PI * 10.3 * static_cast<double>(i) / 256.0);
        traces.push_back(trace(labels[k], v, 256));
        traces.back().channelIndex = k;
    }
    auto c = window(0, 10, traces);
    c.annotationOverlays = {{Uuid::random(), 3.5, {}, "Eyes closed"}};
    TraceDrawingStroke pen;
    pen.color = "green";
    pen.width = 2;
    pen.anchorTraceID = "channel-2";
    pen.points = {{6, 0.2}, {7, 0.8}, {8, 0.3}};
    c.drawings = {pen};
    return c;
}

const WaveformFigureExporter kExporter{.title = "REC-01 | 00:00–00:10",
                                       .footer =
                                           "Display filter off | EEG Nevoscan, for research and education, "
                                           "not a medical device",
                                       .brandName = std::nullopt,
                                       .brandMark = std::nullopt};

TEST(WaveformFigure, PageMatchesItsGolden) {
    const auto c = sampleWindow();
    const auto l = kExporter.layout(c);
    const auto png = renderPng(1200, l.canvasHeight, 0.5, [&](Surface& s) { kExporter.draw(s, c); });
    ASSERT_TRUE(png);
    testing::expectMatchesGolden(*png, "waveform-figure.png");
}

TEST(WaveformFigure, WritesPngAtThreeTimesAndPdfOfOnePage) {
    files::ScopedTempDirectory dir("waveform");
    const auto c = sampleWindow();
    kExporter.write(c, FigureFormat::png, dir.path() / "figure.png");
    const auto png = files::readWholeFile(dir.path() / "figure.png");
    ASSERT_TRUE(png);
    const auto image = decodePng(*png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3600);
    EXPECT_EQ(image->height, 3 * 428);  // four rows of 72 points

    kExporter.write(c, FigureFormat::pdf, dir.path() / "figure.pdf");
    const auto pdf = files::readWholeFile(dir.path() / "figure.pdf");
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->substr(0, 5), "%PDF-");
    EXPECT_NE(pdf->find("/MediaBox [ 0 0 1200 428 ]"), std::string::npos);
    EXPECT_EQ(kExporter.pdfData(c).substr(0, 5), "%PDF-");
}

TEST(WaveformFigure, FailuresWriteNothingAndSayWhy) {
    files::ScopedTempDirectory dir("waveform");
    const auto target = dir.path() / "figure.png";
    files::writeAtomically(target, "earlier");
    const auto c = sampleWindow();
    {
        figures::testing::ScopedPngEncodingFailure failing;
        try {
            kExporter.write(c, FigureFormat::png, target);
            FAIL() << "no error";
        } catch (const ImportError& e) {
            EXPECT_EQ(e.code(), ImportError::Code::signalReadFailed);
            EXPECT_STREQ(e.what(), "Signal viewing is unavailable for this window.");
        }
    }
    EXPECT_EQ(files::readWholeFile(target), "earlier");

    // A write that fails reports the file layer's error, not the signal sentence; the earlier
    // file stays whole and no temporary file is left.
    nevo::testing::SyncProbe probe;
    probe.failFiles = true;
    {
        files::testing::ScopedSystemCalls calls(probe.calls());
        EXPECT_THROW(kExporter.write(c, FigureFormat::png, target), files::FileError);
    }
    EXPECT_EQ(files::readWholeFile(target), "earlier");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u);
    EXPECT_THROW(kExporter.write(c, FigureFormat::pdf, dir.path() / "missing" / "figure.pdf"),
                 files::FileError);
}

TEST(WaveformFigure, AFigureOfManyTracesStaysWithinThePixelLimit) {
    std::vector<SignalTrace> traces(400, trace("X", {1, 2, 3}));
    const auto c = window(0, 10, traces);
    const auto l = kExporter.layout(c);
    EXPECT_DOUBLE_EQ(l.canvasHeight, 30 * 400 + 140);
    const double s = pngScale(1200, l.canvasHeight, 3);
    EXPECT_LT(s, 3);
    EXPECT_EQ(pixelSide(l.canvasHeight, s), maximumPixelSide);
}

}  // namespace
}  // namespace nevo::figures
