// The saved-result viewer on screen, found by objectNames: a spectrum run saved with its scalp
// topography inside workspace panels and in the compact layout, a band power timeline run's six
// trends, and a time-domain run's chart and lines, with the notes handed to the enclosing page.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cmath>
#include <memory>

#include "analysispages/RecordingOverviewTexts.h"
#include "analysispages/ui/SavedResultViewerModel.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/KitPaletteObject.h"
#include "support/QtTestMain.h"

namespace {

// Searches depth first and tests an item before its children, so the first match in child order
// wins. QQuickItem's isVisible is the effective state, which a hidden ancestor also clears, so
// null means the name is absent or not shown; the tests rely on that for both presence and
// absence. An item scrolled or clipped out of sight still counts as visible.
QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name && root->isVisible()) return root;
    for (auto* child : root->childItems())
        if (auto* found = findItem(child, name)) return found;
    return nullptr;
}

// The visible text items below `root`, in view order.
void texts(QQuickItem* root, QStringList& out) {
    if (!root || !root->isVisible()) return;
    // Takes Text and the types derived from it, such as Label. TextInput and TextEdit are separate
    // classes and add nothing to the list.
    if (root->inherits("QQuickText")) out.append(root->property("text").toString());
    // The order is that of childItems, not of positions on screen; the first() and last() checks
    // on the compact layout rest on it.
    for (auto* child : root->childItems()) texts(child, out);
}

// The curve and the band powers are set independently of each other, nothing integrates the curve,
// so `alpha` is exactly the alpha band power that the tests read back as text.
nevo::PowerSpectrumChannelResult spectrumChannel(const std::string& label, std::int64_t index, double alpha) {
    nevo::PowerSpectrumChannelResult channel;
    channel.channelIndex = index;
    channel.channelLabel = label;
    channel.sampleRate = 256;
    for (int i = 1; i <= 80; ++i) {
        channel.frequencies.push_back(i * 0.5);
        // Frequencies run from 0.5 to 40 in steps of 0.5; starting at i = 1 avoids a division by
        // zero. The bump covers distances from 10 strictly below 2, so 8.5 to 11.5 are raised and
        // 8 and 12 are not. With alpha 8 the value at 10 is 1 + 8 = 9.
        channel.powerSpectralDensity.push_back(10.0 / (i * 0.5) + (std::fabs(i * 0.5 - 10) < 2 ? alpha : 0));
    }
    for (const auto band : nevo::kAllPowerSpectrumFrequencyBands) {
        nevo::PowerSpectrumBandPower value;
        value.band = band;
        value.absolutePower = band == nevo::PowerSpectrumFrequencyBand::alpha ? alpha : 2.5;
        value.relativePower = 0.1;
        // Infraslow keeps both validities unset, so one band per channel exercises the wording for
        // a value without any, "Legacy result requires review". Giving it a validity would break
        // the note and compact line expectations.
        if (band != nevo::PowerSpectrumFrequencyBand::infraslow) {
            value.validity = nevo::AnalysisResultValidity{"valid", std::nullopt, "research-integrity-2"};
            value.relativeValidity = value.validity;
        }
        channel.bandPowers.push_back(value);
    }
    return channel;
}

nevo::AnalysisRunRecord spectrumRun() {
    nevo::PowerSpectrumAnalysis analysis;
    analysis.id = nevo::Uuid::random();
    analysis.computedAt = nevo::Timestamp::fromUnixSeconds(1'735'724'000);
    // Distinct alpha powers let a displayed number be traced to its channel: 8 µV² comes from Cz
    // and 16 µV² from O1. The index ends up in object names, so SavedBandPowerBlock-channel-3
    // belongs to T4.
    analysis.channelResults = {spectrumChannel("Fp1", 0, 4), spectrumChannel("Cz", 1, 8),
                               spectrumChannel("O1", 2, 16), spectrumChannel("T4", 3, 6)};
    nevo::AnalysisRunRecord run;
    run.completedSnapshot = nevo::CompletedAnalysisSnapshot{analysis};
    // The saved view asks for the topography in either layout, so its absence from the compact one
    // is down to the layout and not to the settings.
    run.completedFigureSettings = std::map<std::string, std::string>{{"view", "Scalp Topography"}};
    return run;
}

nevo::AnalysisRunRecord timelineRun() {
    nevo::BandPowerTimelineAnalysis analysis;
    analysis.id = nevo::Uuid::random();
    analysis.parameters.duration = 60;
    // Without a coverage description the viewer has to fall back to the note "Legacy coverage
    // unknown", which the timeline test expects.
    analysis.parameters.coverageDescription.reset();
    nevo::BandPowerTimelineChannelResult channel;
    channel.channelLabel = "Cz";
    for (int b = 0; b < 6; ++b) {
        nevo::BandPowerTimelineBin bin;
        // Six bins of 10 tile the duration of 60 without gaps, starting at 0, 10 and so on up to
        // 50.
        bin.startTime = b * 10;
        bin.duration = 10;
        // Only the band powers are borrowed from the spectrum builder. Absolute alpha climbs from
        // 4 to 9 over the bins, while the relative power stays 0.1 in each, so the saved Relative
        // mode plots constant values.
        bin.bandPowers = spectrumChannel("Cz", 0, 4 + b).bandPowers;
        channel.bins.push_back(bin);
    }
    analysis.channelResults = {channel};
    nevo::AnalysisRunRecord run;
    run.completedSnapshot = nevo::CompletedAnalysisSnapshot{analysis};
    run.completedFigureSettings = std::map<std::string, std::string>{{"displayMode", "Relative"}};
    return run;
}

nevo::AnalysisRunRecord timeDomainRun() {
    nevo::TimeDomainAnalysis analysis;
    analysis.id = nevo::Uuid::random();
    // An unset source is what turns the start of the source line into "Legacy source unknown"; the
    // spectrum run leaves its source at the default and reads "Raw" instead.
    analysis.parameters.dataSource.reset();
    for (int c = 0; c < 3; ++c) {
        nevo::TimeDomainChannelMetrics metrics;
        metrics.channelIndex = c;
        metrics.channelLabel = "E" + std::to_string(c);
        // The amplitudes step with the channel and agree with each other: E2 has RMS 12 and a
        // range from -20 to 22, which is its peak to peak of 42.
        metrics.rmsAmplitude = 10 + c;
        metrics.peakToPeakAmplitude = 40 + c;
        metrics.minimumAmplitude = -20;
        metrics.maximumAmplitude = 20 + c;
        metrics.meanAmplitude = 0.25;
        analysis.channelResults.push_back(metrics);
    }
    nevo::AnalysisRunRecord run;
    run.completedSnapshot = nevo::CompletedAnalysisSnapshot{analysis};
    return run;
}

// An overview of an average row over two channels, 20 columns of 8 frequencies, saved with its
// colours scaled per row; `complete` false leaves one cell out of the grid.
nevo::AnalysisRunRecord overviewRun(bool complete) {
    nevo::RecordingOverviewAnalysis analysis;
    analysis.computedAt = nevo::Timestamp::fromUnixSeconds(1'735'724'000);
    analysis.parameters.duration = 200;
    analysis.parameters.windowCount = 40;
    for (int f = 0; f < 8; ++f) analysis.frequencies.push_back(1 + 4 * f);
    // The columns lie back to back from 0 to 200, the last one starting at 190, and so fill the
    // duration set above.
    for (int c = 0; c < 20; ++c) analysis.columns.push_back({c * 10.0, c * 10.0 + 10, 2});
    nevo::RecordingOverviewRow average;
    // The id is the key the test passes to toggleGroup, while the label is the part that appears
    // in the heat map's object name.
    average.id = "average";
    average.label = "Average";
    average.kind = nevo::RecordingOverviewRowKind::average;
    average.lowerDB = -10;
    average.upperDB = 10;
    analysis.rows.push_back(average);
    for (int c = 0; c < 2; ++c) {
        nevo::RecordingOverviewRow row;
        row.id = "channel-" + std::to_string(c);
        row.label = c == 0 ? "Fz" : "Pz";
        row.channelIndex = c;
        row.lowerDB = -10;
        row.upperDB = 10;
        analysis.rows.push_back(row);
    }
    analysis.sharedLowerDB = -10;
    analysis.sharedUpperDB = 10;
    // A full grid has 3 × 20 × 8 = 480 cells and the incomplete one 479, so changing the rows,
    // columns or frequencies above means changing this product too. The sine stays within ±8,
    // inside the row limits of ±10.
    for (std::size_t i = 0; i < 3 * 20 * 8 - (complete ? 0 : 1); ++i)
        analysis.power.values.push_back(static_cast<float>(std::sin(0.1 * static_cast<double>(i)) * 8));
    nevo::AnalysisRunRecord run;
    run.completedSnapshot = nevo::CompletedAnalysisSnapshot{analysis};
    run.completedFigureSettings = std::map<std::string, std::string>{{"colourScale", "perRow"}};
    return run;
}

// Two groups over two windows in four bands, saved with a linear axis and relative power.
nevo::AnalysisRunRecord channelGroupRun() {
    using Band = nevo::PowerSpectrumFrequencyBand;
    nevo::RegionalBandPowerAnalysis analysis;
    analysis.id = nevo::Uuid::random();
    analysis.parameters.selectedBands = {Band::delta, Band::theta, Band::alpha, Band::beta};
    for (const char* label : {"Rest", "Task"}) {
        nevo::RegionalAnalysisWindow window;
        window.id = nevo::Uuid::random();
        window.label = label;
        analysis.parameters.windows.push_back(window);
    }
    const nevo::AnalysisResultValidity valid{"valid", std::nullopt, "research-integrity-2"};
    for (const char* group : {"Frontal", "Occipital"}) {
        // Made once per group, outside the window loop, so that the summaries of both windows
        // refer to the same group. Two groups, two windows and four bands give 16 summaries.
        const nevo::Uuid id = nevo::Uuid::random();
        for (const auto& window : analysis.parameters.windows)
            for (const Band band : analysis.parameters.selectedBands) {
                nevo::RegionalBandPowerSummary summary;
                summary.windowLabel = window.label;
                summary.windowID = window.id;
                summary.regionName = group;
                summary.regionID = id;
                summary.band = band;
                // The power depends on the band alone, so it is equal across windows and groups.
                // Beta has the enum value 4, which gives the 3 + 4 = 7 µV² the test looks for.
                summary.meanAbsolutePower = 3 + static_cast<int>(band);
                summary.semAbsolutePower = 0.5;
                summary.meanRelativePower = 0.2;
                summary.semRelativePower = 0.02;
                summary.channelCount = 2;
                summary.validChannelCount = 2;
                summary.validity = valid;
                summary.relativeValidity = valid;
                analysis.regionSummaries.push_back(summary);
            }
    }
    nevo::AnalysisRunRecord run;
    run.completedSnapshot = nevo::CompletedAnalysisSnapshot{analysis};
    run.completedFigureSettings =
        std::map<std::string, std::string>{{"displayMode", "Relative"}, {"logScale", "false"}};
    return run;
}

}  // namespace

// Each test builds a run, hands it to show and then inspects the live item tree, the collected
// notes or the viewer model. The four members belong to the latest show.
class SavedResultViewerTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QQuickItem> page_;
    std::unique_ptr<SavedResultViewerModel> viewer_;

    // The run in the viewer on a page that collects its notes, inside workspace panels or not.
    void show(const nevo::AnalysisRunRecord& run, bool workspace) {
        viewer_ = std::make_unique<SavedResultViewerModel>(std::make_shared<GuiThreadExecutor>());
        // viewer_ owns the model; explicit C++ ownership keeps the QML garbage collector from
        // deleting it as well.
        QQmlEngine::setObjectOwnership(viewer_.get(), QQmlEngine::CppOwnership);
        // The run is in place before the page exists, so the page's bindings find it on their
        // first evaluation.
        viewer_->setRun(run);
        engine_ = std::make_unique<QQmlEngine>();
        QQmlComponent component(engine_.get());
        // The page exposes the collected notes as `notes`, which noteIds reads back. The URL
        // serves as the base for relative names and as the label in error messages; the source is
        // the text given here, so nothing has to exist at that address.
        component.setData(R"(
import QtQuick
import Nevoscan.Kit
import Nevoscan.AnalysisPages
Item {
    id: page
    property var viewer
    property bool workspace
    readonly property var notes: page.KitInfoHost.notes
    KitEnvironment.usesWorkspacePanels: workspace
    KitInfoHost.collects: true
    SavedResultViewer { width: page.width; model: page.viewer }
}
)",
                          QUrl(QStringLiteral("qrc:/tests/SavedRunPage.qml")));
        // Initial properties are set before creation completes, so the viewer does not pass
        // through a state with a null model.
        page_.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{"viewer", QVariant::fromValue<QObject*>(viewer_.get())}, {"workspace", workspace}})));
        QVERIFY2(page_, qPrintable(component.errorString()));
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(1000, 1800);
        // This sets the visual parent only; page_ still owns the item, and cleanup therefore frees
        // it before the window.
        page_->setParentItem(window_->contentItem());
        page_->setSize(QSizeF(1000, 1800));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // Gives the event loop time for layout and delayed updates, since many checks read sizes
        // and items without retrying.
        QTest::qWait(50);
    }
    QQuickItem* item(const QString& name) { return findItem(window_->contentItem(), name); }
    // A look at the screen, kept when the run names a folder for it.
    void grab(const QString& name) {
        // The grab is taken and checked on each call, so a failed grab fails the test even when no
        // folder is set. With one, the name "overview" becomes saved-result-viewer-overview.png.
        const QImage image = window_->grabWindow();
        QVERIFY(!image.isNull());
        if (const QByteArray dir = qgetenv("NEVOSCAN_SCREENSHOT_DIR"); !dir.isEmpty())
            image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/saved-result-viewer-") + name + ".png");
    }
    // Limited to the snapshot block, so text elsewhere on the page is left out; if the block is
    // not shown the list is empty.
    QStringList shownTexts() {
        QStringList out;
        texts(item(QStringLiteral("SavedAnalysisCompletedSnapshot")), out);
        return out;
    }
    QStringList noteIds() {
        QStringList ids;
        for (const QVariant& note : page_->property("notes").toList())
            ids.append(note.toMap().value("id").toString());
        return ids;
    }

private slots:
    // A fixed appearance keeps the screenshots independent of the system's light or dark setting.
    void initTestCase() { KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light")); }
    // Qt Test calls this after each test, failed or not. The page goes before the engine that
    // created it, and the viewer last because the page's bindings read it; the members' implicit
    // destruction would start with the viewer.
    void cleanup() {
        page_.reset();
        window_.reset();
        engine_.reset();
        viewer_.reset();
    }

    void aSpectrumRunShowsItsTopographyOnlyInsideWorkspacePanels() {
        show(spectrumRun(), true);
        QVERIFY(item(QStringLiteral("SavedAnalysisCompletedSnapshot")));
        QTRY_COMPARE(noteIds(), QStringList{QStringLiteral("SavedResultUnchangedNote")});
        QVERIFY(item(QStringLiteral("SavedResultSourceLine"))
                    ->property("text")
                    .toString()
                    .startsWith(QStringLiteral("Raw | Original Recording Data | computed ")));
        QQuickItem* maps = item(QStringLiteral("SavedScalpTopography"));
        QVERIFY(maps);
        QVERIFY(maps->height() > 40);
        QQuickItem* plot = item(QStringLiteral("SavedResultSpectrumPlot"));
        QVERIFY(plot);
        QCOMPARE(plot->height(), 240.0);
        // Scene coordinates make the two comparable even if their parents differ: the maps sit
        // above the plot.
        QVERIFY(maps->mapToScene({0, 0}).y() < plot->mapToScene({0, 0}).y());
        QVERIFY(item(QStringLiteral("SavedBandPowerBlock-channel-3")));
        QQuickItem* notes = item(QStringLiteral("SavedBandPowerNotes"));
        QVERIFY(notes);
        // An exact match, so it also shows that the bands with a validity add no line of their
        // own.
        QCOMPARE(notes->property("text").toString(),
                 QStringLiteral("Infraslow: Legacy result requires review"));
        const QStringList shown = shownTexts();
        QVERIFY(shown.contains(QStringLiteral("8 µV²")));
        QVERIFY(!shown.contains(QStringLiteral("Immutable completed result")));
        grab(QStringLiteral("spectrum-workspace"));

        show(spectrumRun(), false);
        QVERIFY(item(QStringLiteral("SavedResultSpectrumPlot")));
        QVERIFY(!item(QStringLiteral("SavedScalpTopography")));
        QVERIFY(!item(QStringLiteral("SavedBandPowerBlock-channel-0")));
        // An empty list would satisfy a retrying check at once, so a plain wait gives late notes
        // the chance to arrive first.
        QTest::qWait(50);
        QVERIFY(noteIds().isEmpty());
        const QStringList compact = shownTexts();
        QCOMPARE(compact.first(), QStringLiteral("Immutable completed result"));
        QVERIFY(compact.contains(QStringLiteral("Infraslow: Unavailable — Legacy result requires review")));
        QVERIFY(compact.contains(QStringLiteral("Alpha: 16 µV²")));
        QVERIFY(compact.last().startsWith(
            QStringLiteral("Changing controls or recomputing creates a new result.")));
        grab(QStringLiteral("spectrum-compact"));
    }

    void aTimelineRunShowsSixTrendsInItsSavedMode() {
        show(timelineRun(), true);
        // The extra parentheses keep the preprocessor from splitting the braced list at its comma
        // into separate macro arguments.
        QTRY_COMPARE(noteIds(), (QStringList{QStringLiteral("SavedResultUnchangedNote"),
                                             QStringLiteral("SavedResultMethodNote")}));
        for (const char* band : {"infraslow", "delta", "theta", "alpha", "beta", "gamma"}) {
            QQuickItem* trend = item(QStringLiteral("SavedBandPowerTrend-") + QLatin1String(band));
            QVERIFY2(trend, band);
            QCOMPARE(trend->height(), 190.0);
        }
        const auto notes = page_->property("notes").toList();
        QCOMPARE(notes.at(1).toMap().value("text").toString(), QStringLiteral("Legacy coverage unknown"));
        QVERIFY(shownTexts().contains(QStringLiteral("Cz: 6 saved time bins")));
    }

    void anOverviewRunKeepsItsColourScaleAndOpensItsGroups() {
        show(overviewRun(true), true);
        QVERIFY(item(QStringLiteral("SavedRecordingOverviewFigure")));
        // The colour bar and heat maps are checked once the overview reports that rendering has
        // ended.
        QTRY_VERIFY(!viewer_->overview()->isRendering());
        QCOMPARE(viewer_->overview()->colourBarLabel(),
                 QStringLiteral("Colour scale, each row from its own 5th to its 95th percentile"));
        QVERIFY(item(QStringLiteral("RecordingOverviewHeatmap-Average")));
        // The group starts closed: the average is shown and its channels stay out of the visible
        // tree until toggleGroup.
        QVERIFY(!item(QStringLiteral("RecordingOverviewHeatmap-Fz")));
        QVERIFY(!item(QStringLiteral("RecordingOverviewOpenViewerButton")));
        QVERIFY(shownTexts().contains(
            QStringLiteral("3 saved rows × 20 time columns × 8 frequencies; 40 windows")));
        viewer_->overview()->toggleGroup(QStringLiteral("average"));
        QTRY_VERIFY(item(QStringLiteral("RecordingOverviewHeatmap-Fz")));
        QVERIFY(item(QStringLiteral("RecordingOverviewHeatmap-Pz")));
        // The cursor shows, but no viewer is there to open from it.
        viewer_->overview()->placeCursorAt(300, 800);
        QTRY_VERIFY(item(QStringLiteral("RecordingOverviewCursor")));
        QVERIFY(!item(QStringLiteral("RecordingOverviewOpenViewerButton")));
        grab(QStringLiteral("overview"));

        // One missing cell is enough to withhold the whole figure and show the unavailable text in
        // its place.
        show(overviewRun(false), true);
        QVERIFY(!item(QStringLiteral("RecordingOverviewHeatmap-Average")));
        QVERIFY(shownTexts().contains(
            QString::fromUtf8(nevo::analysispages::overview::kFigureUnavailable.data(),
                              nevo::analysispages::overview::kFigureUnavailable.size())));
    }

    void aChannelGroupRunShowsItsFacetsAndLines() {
        show(channelGroupRun(), true);
        QQuickItem* bars = item(QStringLiteral("SavedChannelGroupBars"));
        QVERIFY(bars);
        QVERIFY(bars->height() >= 330);
        // Four facets are wider than the column: the row scrolls.
        QVERIFY(bars->width() > 1000);
        QTRY_VERIFY(noteIds().contains(QStringLiteral("RegionalFacetNote")));
        const auto notes = page_->property("notes").toList();
        // The facet note comes last in collection order. A further note after it would break this
        // check, though not the one on the ids.
        QCOMPARE(notes.last().toMap().value("text").toString(),
                 QStringLiteral("Points = channels; bars = mean; whiskers = across-channel SEM."));
        // The text gives absolute power although the run was saved in Relative mode.
        QVERIFY(shownTexts().contains(QStringLiteral("Task | Occipital | Beta: 7 µV²")));
        grab(QStringLiteral("channel-group"));
    }

    void aTimeDomainRunWithoutItsSourceReadsLegacy() {
        show(timeDomainRun(), true);
        QQuickItem* chart = item(QStringLiteral("SavedTimeDomainMetricChart"));
        QVERIFY(chart);
        QVERIFY(chart->height() > 100);
        QVERIFY(item(QStringLiteral("SavedResultSourceLine"))
                    ->property("text")
                    .toString()
                    .startsWith(QStringLiteral("Legacy source unknown | computed ")));
        const QStringList shown = shownTexts();
        QVERIFY(shown.contains(QStringLiteral("E2: RMS 12; mean 0.25")));
        grab(QStringLiteral("time-domain"));
    }
};

NEVOSCAN_QTEST_MAIN(SavedResultViewerTest)
#include "tst_saved_result_viewer.moc"
