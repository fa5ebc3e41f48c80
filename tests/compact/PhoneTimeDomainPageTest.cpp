// The compact Time-Domain Signal Metrics page over a real page core showing a saved result: its
// "Amplitude Range" figure is the kit's range rows (a channel wholly below zero keeps its highest
// value as a marker with its text), its height follows the rows shown, and the figure page the
// PNG, PDF and SVG files are drawn from holds the same drawing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysispages/TimeDomainMetricsPage.h"
#include "compact/analysis/PhoneModulePage.h"
#include "compact/charts/PhoneChartSurface.h"
#include "compact/charts/PhoneCharts.h"
#include "figures/FigureKit.h"
#include "figures/FigureRangeRows.h"
#include "figures/FigureTestSupport.h"
#include "model/research/CompletedAnalysisSnapshot.h"
#include "support/RecordingFixture.h"
#include "support/TestExecutors.h"

namespace nevo::compact {
namespace {

namespace ap = analysispages;
using figures::testing::RecordingSurface;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const std::string kMinus = "\xE2\x88\x92";

class FakeModel final : public ap::AnalysisPageAppModel {
public:
    std::vector<PreprocessingRun> runs;
    const std::vector<PreprocessingRun>& preprocessingRuns() const override { return runs; }
    EDFHeader header(const Recording&) override { return {}; }
    std::filesystem::path recordingFile(const Recording&) const override { return "/missing/recording.edf"; }
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid&) const override { return {}; }
    bool saveAnalysisRun(const AnalysisRunRecord&) override { return true; }
    bool saveExportRecord(const LocalExportRecord&) override { return true; }
    std::optional<LocalExportRecord> exportRecord(const Uuid&) const override { return std::nullopt; }
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord&) override {
        return std::nullopt;
    }
};

struct Channel {
    const char* label;
    double lowest;
    double highest;
};

// The page content of a saved time-domain run over these channels.
struct SavedPage {
    std::shared_ptr<FakeModel> model = std::make_shared<FakeModel>();
    std::shared_ptr<nevo::testing::QueuedExecutor> executor =
        std::make_shared<nevo::testing::QueuedExecutor>();
    std::unique_ptr<PhoneModuleContent> content;

    explicit SavedPage(const std::vector<Channel>& channels) {
        AnalysisLaunchContext context;
        context.recording = nevo::testing::minimalRecording();
        context.recording.channels.clear();
        TimeDomainAnalysis result;
        result.parameters.startTime = 10;
        result.parameters.duration = 30;
        for (std::size_t i = 0; i < channels.size(); ++i) {
            context.recording.channels.push_back(
                nevo::testing::channel(static_cast<std::int64_t>(i), channels[i].label));
            TimeDomainChannelMetrics m;
            m.channelIndex = static_cast<std::int64_t>(i);
            m.channelLabel = channels[i].label;
            m.minimumAmplitude = channels[i].lowest;
            m.maximumAmplitude = channels[i].highest;
            m.peakToPeakAmplitude = channels[i].highest - channels[i].lowest;
            m.rmsAmplitude = 10;
            result.channelResults.push_back(m);
            result.parameters.selectedChannelLabels.emplace_back(channels[i].label);
        }
        context.recording.durationSeconds = 60;
        AnalysisRunRecord run;
        run.id = Uuid::random();
        run.recordingId = context.recording.id;
        run.analysisModule = ResearchAnalysisKind::timeDomain;
        run.title = "Time-Domain Signal Metrics";
        run.completedSnapshot = CompletedAnalysisSnapshot{result};
        auto core = ap::TimeDomainMetricsPage::make(context, run, {model, executor, {}, false, {}});
        content = makeTimeDomainContent(core, run);
    }
    ~SavedPage() {
        content.reset();
        auto background = std::move(executor->background);
        auto main = std::move(executor->main);
    }

    const charts::PhoneFigure* figure(const ModulePage& page, const std::string& title) const {
        for (const auto& f : page.figures)
            if (f.title == title) return &f;
        return nullptr;
    }
};

const figures::testing::DrawnText* textOf(const RecordingSurface& s, const std::string& text) {
    for (const auto& t : s.texts)
        if (t.text == text) return &t;
    return nullptr;
}

figures::Rect boundsOf(const figures::Path& path) {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const auto& e : path.elements()) {
        const int n = e.verb == figures::Path::Verb::curve ? 3 : e.verb == figures::Path::Verb::close ? 0 : 1;
        for (int i = 0; i < n; ++i) {
            x0 = std::min(x0, e.points[i].x);
            y0 = std::min(y0, e.points[i].y);
            x1 = std::max(x1, e.points[i].x);
            y1 = std::max(y1, e.points[i].y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The fills of 3 x 12 points: the markers of values on the other side of zero.
std::vector<const figures::testing::DrawnPath*> markers(const RecordingSurface& s) {
    std::vector<const figures::testing::DrawnPath*> out;
    for (const auto& p : s.paths) {
        if (p.stroke) continue;
        const auto box = boundsOf(p.path);
        if (std::abs(box.width - 3) < 1e-6 && std::abs(box.height - 12) < 1e-6) out.push_back(&p);
    }
    return out;
}

TEST(PhoneTimeDomainPage, AmplitudeRangeIsTheKitsRangeRows) {
    const SavedPage saved({{"Fp1", -611, -446}, {"O1", -40, 55}, {"Cz", 5, 30}, {"T3", kNaN, 20}});
    ASSERT_TRUE(saved.content);
    const ModulePage page = saved.content->page();
    const charts::PhoneFigure* range = saved.figure(page, "Amplitude Range");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->height, 25.0 * 4 + 22);
    ASSERT_EQ(range->legend.size(), 2u);
    EXPECT_EQ(range->legend[0].title, "Lowest");
    EXPECT_EQ(range->legend[0].colour, figures::ink::lowest());
    EXPECT_EQ(range->legend[1].colour, figures::ink::highest());
    EXPECT_EQ(range->accessibleValue.rfind(
                  "Fp1 lowest -611, highest -446; O1 lowest -40, highest 55; Cz lowest 5, highest 30; ", 0),
              0u);

    RecordingSurface drawn;
    {
        charts::PhoneCanvasSurface canvas(drawn, false);
        range->draw(canvas, {360, range->height});
    }
    // The same drawing as the kit's range rows in the compact look, its texts measured alike.
    figures::FigureRangeRows kit;
    kit.look = figures::FigureBarsLook::phone();
    kit.rows = {{"Fp1", -611, -446}, {"O1", -40, 55}, {"Cz", 5, 30}, {"T3", kNaN, 20}};
    RecordingSurface expected;
    {
        charts::PhoneCanvasSurface canvas(expected, false);
        charts::drawFigureKit(canvas, [&](figures::Surface& surface) { kit.draw(surface, 360, false); });
    }
    ASSERT_EQ(drawn.texts.size(), expected.texts.size());
    for (std::size_t i = 0; i < drawn.texts.size(); ++i) {
        EXPECT_EQ(drawn.texts[i].text, expected.texts[i].text);
        EXPECT_EQ(drawn.texts[i].colour, expected.texts[i].colour) << drawn.texts[i].text;
    }
    EXPECT_EQ(drawn.paths.size(), expected.paths.size());

    // Every finite value is written beside its end, in its own ink: a channel below zero keeps its
    // highest value, as a marker and a text.
    const figures::Colour lowest = figures::ink::lowest().light;
    const figures::Colour highest = figures::ink::highest().light;
    for (const auto& [text, colour] :
         std::vector<std::pair<std::string, figures::Colour>>{{kMinus + "611", lowest},
                                                              {kMinus + "446", highest},
                                                              {kMinus + "40", lowest},
                                                              {"55", highest},
                                                              {"5", lowest},
                                                              {"30", highest},
                                                              {"20", highest}}) {
        const auto* t = textOf(drawn, text);
        ASSERT_NE(t, nullptr) << text;
        EXPECT_EQ(t->colour, colour) << text;
    }
    // Markers: Fp1's highest (below zero) and Cz's lowest (above it), nothing for T3's lowest.
    const auto marks = markers(drawn);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->colour, highest);  // Fp1's highest at -446, on row 0
    EXPECT_EQ(marks[1]->colour, lowest);   // Cz's lowest at 5, on row 2
    EXPECT_NEAR(boundsOf(marks[0]->path).midY(), 12.5, 1e-9);
    EXPECT_NEAR(boundsOf(marks[1]->path).midY(), 62.5, 1e-9);
    // Fp1's marker stands left of zero, Cz's right of it.
    const auto* zero = textOf(drawn, "0");
    ASSERT_NE(zero, nullptr);
    EXPECT_LT(boundsOf(marks[0]->path).midX(), zero->at.x);
    EXPECT_GT(boundsOf(marks[1]->path).midX(), zero->at.x);
}

// At most 24 channels are drawn, and the figure is as high as the rows it shows.
TEST(PhoneTimeDomainPage, AmplitudeRangeShowsTheFirstTwentyFourChannels) {
    std::vector<Channel> channels;
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> out;
        for (int i = 0; i < 30; ++i) out.push_back("E" + std::to_string(i + 1));
        return out;
    }();
    for (int i = 0; i < 30; ++i)
        channels.push_back({labels[static_cast<std::size_t>(i)].c_str(), -1.0 - i, 1.0 + i});
    const SavedPage saved(channels);
    const ModulePage page = saved.content->page();
    const auto* range = saved.figure(page, "Amplitude Range");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->height, 25.0 * 24 + 22);
    RecordingSurface drawn;
    charts::PhoneCanvasSurface canvas(drawn, false);
    range->draw(canvas, {360, range->height});
    EXPECT_NE(textOf(drawn, "E24"), nullptr);
    EXPECT_EQ(textOf(drawn, "E25"), nullptr);
    const auto* summary = saved.figure(page, "Amplitude Summary");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->height, 17.0 * 30 + 20);

    // The figure page the files are drawn from holds the same figure.
    const auto file = filePageOf(*saved.content, page, {});
    const auto found =
        std::find_if(file.figures.begin(), file.figures.end(),
                     [](const charts::PhoneFigure& f) { return f.title == "Amplitude Range"; });
    ASSERT_NE(found, file.figures.end());
    RecordingSurface filed;
    charts::PhoneCanvasSurface fileCanvas(filed, false);
    found->draw(fileCanvas, {360, found->height});
    ASSERT_EQ(filed.texts.size(), drawn.texts.size());
    for (std::size_t i = 0; i < filed.texts.size(); ++i) EXPECT_EQ(filed.texts[i].text, drawn.texts[i].text);
}

}  // namespace
}  // namespace nevo::compact
