#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "base/Files.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/WaveformExport.h"
#include "figures/FigureFiles.h"
#include "figures/FigureTestSupport.h"
#include "model/edf/EDFHeader.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

namespace fs = std::filesystem;
namespace engine = ResearchExportEngine;
using figures::Path;
using figures::Rect;

SignalTrace trace(std::vector<double> samples, double rate = 4, double start = 0, std::string unit = "uV") {
    SignalTrace t;
    t.label = "Fp1";
    t.unit = std::move(unit);
    t.sampleRate = rate;
    t.startTime = start;
    t.samples = std::move(samples);
    return t;
}

std::vector<figures::Point> pointsOf(const Path& path) {
    std::vector<figures::Point> out;
    for (const auto& e : path.elements()) out.push_back(e.points[0]);
    return out;
}

TEST(FigureTimeAxis, TicksByScale) {
    struct Case {
        int maximum;
        double start, end;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases{
        {6, 0, 30, {"00:00", "00:05", "00:10", "00:15", "00:20", "00:25", "00:30"}},
        {6, 0, 2, {"0.0 s", "0.5 s", "1.0 s", "1.5 s", "2.0 s"}},
        {3, 0, 6, {"0 s", "2 s", "4 s", "6 s"}},
        {3, 3530, 3700, {"59:00", "01:00:00", "01:01:00"}},  // 60 s steps; from an hour on with hours
        {6, -1e-12, 2, {"0.0 s", "0.5 s", "1.0 s", "1.5 s", "2.0 s"}},  // never "-0.0 s"
        {6, 5, 5, {}},
        {6, 0, std::numeric_limits<double>::infinity(), {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> labels;
        for (const auto& t : FigureTimeAxis::ticks(c.maximum, c.start, c.end)) labels.push_back(t.label);
        EXPECT_EQ(labels, c.labels) << c.start << "-" << c.end;
    }
    const auto week = FigureTimeAxis::ticks(6, 0, 7 * 86400);
    ASSERT_GE(week.size(), 2u);
    EXPECT_EQ(week[1].time - week[0].time, 172800);
}

TEST(FigureHelpers, CentredBinRangeAndPanelPath) {
    EXPECT_EQ(centredBinRange({1, 2, 3}), (std::pair<double, double>{0.5, 3.5}));
    EXPECT_EQ(centredBinRange({5}), (std::pair<double, double>{4.5, 5.5}));
    EXPECT_EQ(centredBinRange({}), (std::pair<double, double>{0, 1}));
    EXPECT_EQ(centredBinRange({3, 3}), (std::pair<double, double>{2.5, 3.5}));

    PreprocessingFigureContract::Panel panel;
    panel.xLower = 10, panel.xUpper = 20, panel.yLower = -1, panel.yUpper = 1;
    const Rect r{100, 50, 200, 80};
    const auto points = pointsOf(engine::panelLinePath({{10, -1}, {20, 1}, {15, 0}}, panel, r));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], (figures::Point{100, 130}));  // bottom left
    EXPECT_EQ(points[1], (figures::Point{300, 50}));   // top right
    EXPECT_EQ(points[2], (figures::Point{200, 90}));
    EXPECT_TRUE(engine::panelLinePath({}, panel, r).empty());
}

TEST(WaveformFigure, CanvasHeightsAndLabels) {
    const engine::WaveformFigureLayout layout;
    EXPECT_EQ(layout.canvasHeight(0), 420);
    EXPECT_EQ(layout.canvasHeight(2), 460);
    EXPECT_EQ(layout.canvasHeight(10), 1228);

    ExportWindowContext c;
    EXPECT_EQ(engine::waveformRowLabel(trace({1}), c), "Fp1\nuV\nCalibrated voltage");
    c.autoFit = true;
    EXPECT_EQ(engine::waveformRowLabel(trace({1}), c), "Fp1\nuV\nAuto-fit | no shared scale");
    EXPECT_EQ(engine::waveformRowLabel(trace({1}, 4, 0, " "), c),
              "Fp1\nUncalibrated | shape only\nblank unit");

    Recording r = testing::minimalRecording();
    c.startTime = 12.5;
    c.duration = 90;
    c.traces = {trace({1}, 256), trace({1}, 512)};
    const auto info = engine::waveformInformationLines(r, c);
    ASSERT_EQ(info.size(), 7u);
    EXPECT_EQ(info[0], "Anonymised ID: QVR-AB000000");
    EXPECT_EQ(info[1], "Channels: Fp1, Fp1");
    EXPECT_EQ(info[2], "Window: 12.50-102.50 s (1 min)");
    EXPECT_EQ(info[3], "Sample rate: 256 Hz; 512 Hz");
    EXPECT_EQ(info[5], "Polarity: Negative up (drawing only; samples keep their sign)");
}

TEST(WaveformFigure, TracePathHalfOpenViewportAndPolarity) {
    ExportWindowContext c;
    c.startTime = 1;
    c.duration = 1;  // samples at 0.75 ... 2.25 s at 4 Hz: 1.0 is drawn, 2.0 is not
    const Rect row{0, 0, 400, 100};
    const SignalTrace t = trace({9, 10, 20, 30, 40, 50, 60}, 4, 0.75);
    const auto points = pointsOf(engine::tracePath(t, c, row));
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points.front().x, 0);
    EXPECT_EQ(points.back().x, 300);
    // 100 uV scale at gain 1: 100 uV spans 0.44 of the row; negative up draws positive values down.
    EXPECT_DOUBLE_EQ(points[0].y, 50 + 44 * 0.1);
    c.polarity = WaveformPolarity::positiveUp;
    EXPECT_DOUBLE_EQ(pointsOf(engine::tracePath(t, c, row))[0].y, 50 - 44 * 0.1);
    // Held one row (at most 80 points) past the row's edge, 1 point inside, as on screen.
    EXPECT_EQ(pointsOf(engine::tracePath(trace({1e6, 1e6}, 4, 1), c, row))[0].y, -79);
    // An all-zero trace under auto-fit lies on the midline; a single sample draws nothing.
    c.autoFit = true;
    for (const auto& p : pointsOf(engine::tracePath(trace({0, 0, 0}, 4, 1), c, row))) EXPECT_EQ(p.y, 50);
    EXPECT_TRUE(engine::tracePath(trace({1}, 4, 1), c, row).empty());
    c.duration = 0;
    EXPECT_TRUE(engine::tracePath(t, c, row).empty());
}

// A window far denser than the row's pixels is drawn from each column's first, lowest, highest
// and last value: the path grows with the columns, not the samples, and one-sample spikes of
// either sign still reach the edges of the row. A gap between recorded pieces stays open.
TEST(WaveformFigure, DenseTracePathIsAColumnEnvelopeKeepingSpikes) {
    ExportWindowContext c;
    c.startTime = 0;
    c.duration = 400;
    const Rect row{10, 0, 400, 100};
    std::vector<double> samples(200000, 0.0);
    samples[12345] = 1e5;    // up to the top (negative up draws it down: the bottom)
    samples[120000] = -1e5;  // the other edge, 340 s in
    SignalTrace t = trace(samples, 500, 0);
    // A second piece starting 300 s in: samples 100000 ... 199999 lie at 300 s and after.
    t.pieces = std::vector<SignalTracePiece>{{0, 0, std::nullopt}, {100000, 300, std::nullopt}};

    const Path path = engine::tracePath(t, c, row);
    const auto points = pointsOf(path);
    EXPECT_LE(points.size(), 4u * 800u);
    double lowest = 1e9, highest = -1e9;
    for (const auto& p : points) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        EXPECT_GE(p.x, row.minX());
        EXPECT_LT(p.x, row.maxX());
    }
    EXPECT_EQ(lowest, -79);
    EXPECT_EQ(highest, 179);
    // One sub-path per piece: the stretch from 200 s to 300 s holds no sample and is not bridged.
    std::size_t moves = 0;
    for (const auto& e : path.elements()) moves += e.verb == Path::Verb::move;
    EXPECT_EQ(moves, 2u);
    for (const auto& p : points) EXPECT_FALSE(p.x > row.minX() + 201 && p.x < row.minX() + 299) << p.x;
}

// The rows follow the viewer's rule. A DC-coupled channel (-766 ... -734 µV) under auto-fit is
// centred on its row with half its range at 0.42 of the row, not a flat line at the row's edge;
// calibrated at 100 µV, its offset takes it past its row into the next by no more than the
// allowance of one row (at most 80 points).
TEST(WaveformFigure, RowsFollowTheViewersFitAndAllowance) {
    ExportWindowContext c;
    c.startTime = 0;
    c.duration = 25;
    const Rect row{0, 200, 400, 80};
    std::vector<double> v;
    for (int i = 0; i < 100; ++i) v.push_back(-750 + 16 * std::sin(i * 0.5));
    const double lo = *std::min_element(v.begin(), v.end()), hi = *std::max_element(v.begin(), v.end());
    c.autoFit = true;
    double top = 1e9, bottom = -1e9;
    for (const auto& p : pointsOf(engine::tracePath(trace(v), c, row)))
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    const double k = 0.42 * row.height / ((hi - lo) / 2);
    EXPECT_NEAR(top, row.midY() - k * (hi - lo) / 2, 1e-9);
    EXPECT_NEAR(bottom, row.midY() + k * (hi - lo) / 2, 1e-9);
    c.autoFit = false;
    // Negative up: the negative offset is drawn upwards, into the row above.
    for (const auto& p : pointsOf(engine::tracePath(trace(v), c, row))) EXPECT_EQ(p.y, row.minY() - 80 + 1);
    // A row of 40 points lets a trace run 40 points past its edges.
    const Rect low{0, 100, 400, 40};
    for (const auto& p : pointsOf(engine::tracePath(trace(v), c, low))) EXPECT_EQ(p.y, low.minY() - 40 + 1);
}

// The figure labels its time axis under the last row with the ticks' clock times, and the traces
// are drawn inside the rows' area (a wave running past the first or last row is cut there).
TEST(WaveformFigure, TimeAxisLabelsAndTheRowsArea) {
    const Recording r = testing::minimalRecording();
    ExportWindowContext c;
    c.startTime = 10;
    c.duration = 10;  // ticks every 2 s
    c.traces = {trace(std::vector<double>(2560, 5), 256, 10),
                trace(std::vector<double>(2560, -900), 256, 10)};
    figures::testing::RecordingSurface s;
    engine::drawWaveformFigure(s, r, c);
    const engine::WaveformFigureLayout l;
    const double lastPlotBottom = l.firstRowTop + 2 * l.rowHeight - 8;
    std::vector<std::string> labels;
    for (const auto& d : s.texts)
        if (d.at.y == lastPlotBottom + 12) labels.push_back(d.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"00:10", "00:12", "00:14", "00:16", "00:18", "00:20"}));
    ASSERT_EQ(s.clips.size(), 1u);
    EXPECT_EQ(s.clips[0].minY(), l.firstRowTop);
    EXPECT_EQ(s.clips[0].maxY(), l.firstRowTop + 2 * l.rowHeight);
}

TEST(WaveformFigure, GridOffsetsFollowTheWindowLength) {
    EXPECT_EQ(engine::timeAxisTickOffsets(0.5, 5).first, 1);
    EXPECT_EQ(engine::timeAxisTickOffsets(0.5, 5).second, (std::vector<double>{0.5, 1.5, 2.5, 3.5, 4.5}));
    EXPECT_EQ(engine::timeAxisTickOffsets(0, 30).first, 5);
    EXPECT_EQ(engine::timeAxisTickOffsets(0, 600).first, 60);
    EXPECT_TRUE(engine::timeAxisTickOffsets(0, 0).second.empty());
}

TEST(WaveformFigure, PngSizeNameAndEncodingFailure) {
    const Recording r = testing::minimalRecording();
    ExportWindowContext c;
    c.duration = 2;
    c.traces = {trace({1, 2, 3, 4, 5, 6, 7, 8}), trace({8, 7, 6, 5, 4, 3, 2, 1}, 4, 0, "mV")};
    WaveformAnnotationOverlay o;
    o.onsetSeconds = 0.5;
    o.durationSeconds = 0.5;
    o.text = std::string(60, 'x');
    c.annotationOverlays.assign(10, o);
    const ResearchExportArtifact a = engine::exportWaveformPNG(r, c);
    EXPECT_EQ(a.title, "Current Waveform PNG");
    EXPECT_EQ(a.url.filename().string().rfind("QVR-AB000000-waveform-window-", 0), 0u);
    EXPECT_EQ(a.url.extension(), ".png");
    const auto image = figures::decodePng(files::readWholeFile(a.url).value_or(""));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3200);
    EXPECT_EQ(image->height, 920);

    std::size_t before = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(engine::temporaryDirectory())) ++before;
    {
        const figures::testing::ScopedPngEncodingFailure failing;
        try {
            engine::exportWaveformPNG(r, c);
            ADD_FAILURE() << "no error";
        } catch (const ImportError& e) {
            EXPECT_EQ(e.code(), ImportError::Code::signalReadFailed);
        }
    }
    std::size_t after = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(engine::temporaryDirectory())) ++after;
    EXPECT_EQ(after, before);
}

TEST(WaveformFigure, BandsDrawnSideBySideGiveThePixelsOfOnePage) {
    // Eight noisy traces at 256 Hz, one with spikes far beyond its row and one dense enough for
    // the column envelope, annotation bands and lines across the rows: the page drawn in bands of
    // rows, each leaving out what cannot reach it, has every pixel of the page drawn whole.
    const Recording r = testing::minimalRecording();
    for (const double seconds : {10.0, 150.0}) {
        ExportWindowContext c;
        c.startTime = 3;
        c.duration = seconds;
        std::uint64_t state = 7;
        for (int k = 0; k < 8; ++k) {
            std::vector<double> samples(static_cast<std::size_t>(256 * seconds));
            for (std::size_t i = 0; i < samples.size(); ++i) {
                state = state * 6364136223846793005ull + 1442695040888963407ull;
                samples[i] = static_cast<double>(state >> 40) / 16777216.0 * 120 - 60;
                if (k == 3 && i % 997 == 0) samples[i] = (i % 2 ? 1 : -1) * 5000.0;
            }
            c.traces.push_back(trace(std::move(samples), 256, 3));
            c.traces.back().label = "E" + std::to_string(k);
        }
        for (int a = 0; a < 4; ++a) {
            WaveformAnnotationOverlay o;
            o.onsetSeconds = 3 + seconds * (0.1 + 0.2 * a);
            o.durationSeconds = a % 2 ? seconds * 0.05 : 0;
            o.text = "mark " + std::to_string(a);
            c.annotationOverlays.push_back(o);
        }
        const engine::WaveformFigureLayout layout;
        const double height = layout.canvasHeight(c.traces.size());
        const figures::Drawing draw = [&](figures::Surface& s) {
            engine::drawWaveformFigure(s, r, c, layout);
        };
        const auto whole = figures::renderPng(layout.canvasWidth, height, 2, draw);
        const auto banded = figures::renderOpaquePngInBands(layout.canvasWidth, height, 2, draw);
        ASSERT_TRUE(whole && banded);
        const auto a = figures::decodePng(*whole);
        const auto b = figures::decodePng(*banded);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->height, a->height);
        EXPECT_GT(a->height, 1024);  // several bands
        EXPECT_TRUE(a->bytes == b->bytes) << seconds;
    }
}

TEST(WaveformFigure, PrintableFigureTitleAndNote) {
    Recording r = testing::minimalRecording();
    r.displayName = "Jane Roe";
    ExportWindowContext c;
    c.startTime = 65;
    c.duration = 10;
    c.traces = {trace({1, 2, 3, 4}, 4, 65)};
    const auto exporter = engine::printableWaveformExporter(r, c);
    EXPECT_EQ(exporter.title,
              "QVR-AB000000 | 01:05\xE2\x80\x93"
              "01:15");
    EXPECT_EQ(exporter.footer,
              "Montage: Original/reference as recorded | Display filter: none | 100 \xC2\xB5V scale | "
              "Negative up");
    EXPECT_EQ(exporter.brandName, "EEG Nevoscan");
    const std::string pdf = engine::printableWaveformFigure(r, c);
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_EQ(pdf.find("Jane"), std::string::npos);
}

}  // namespace
}  // namespace nevo
