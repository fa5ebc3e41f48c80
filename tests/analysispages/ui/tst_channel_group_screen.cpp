// The Channel Group Band Power Comparison page on screen, driven by its objectNames: setup edits
// only show the draft notice until Compute replaces the result; the metric, power and log-scale
// controls and the mapping text redraw or wait without a compute; the groups editor's chips,
// bulk buttons, added groups and imported mapping; the inference inputs; and the disclosures
// keeping their open or closed state when the layout rebuilds the setup.

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <memory>

#include "PageTestSupport.h"
#include "analysispages/AnalysisLaunch.h"
#include "analysispages/AnalysisPageAppModelAdapter.h"
#include "analysispages/ui/RegionalBandPowerComparisonPageModel.h"
#include "app/ui/AppModelObject.h"
#include "base/Settings.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/KitPaletteObject.h"
#include "kit/ui/QmlModuleFiles.h"
#include "support/EdfTestFile.h"
#include "support/QtTestMain.h"

namespace ap = nevo::analysispages;
using nevo::testing::clickCentre;
using nevo::testing::findShownItem;
using nevo::testing::libraryRecording;
using nevo::testing::saveToLibrary;
using nevo::testing::showPage;

namespace {

// Must match the page's notice word for word, because contains() on a string list compares whole
// entries, not parts of them.
const QString kDraft = QStringLiteral(
    "Draft changed. Figures and exports still describe the previous completed result; recompute to apply "
    "controls.");

}  // namespace

// Works the page through real clicks on named items and checks what the screen then shows against
// the page model. start builds a library, an application model and a page whose compare engine is
// counted, and returns after the first compute; click, textOf, item and groupRole are the tests'
// hands and eyes from there on. Since the screen follows the model through the event loop, checks
// after a click mostly poll with the QTRY macros, while checks that nothing was computed first
// wait a moment. cleanup undoes start after each test.
class ChannelGroupScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> docs_;
    std::unique_ptr<AppModelObject> app_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickView> view_;
    std::unique_ptr<QObject> owner_;
    // Belongs to owner_, which is passed to its constructor; valid only between start and cleanup.
    RegionalBandPowerComparisonPageModel* page_ = nullptr;
    int computes_ = 0;

    // 60 s of four 128-Hz channels, opened as from the Analysis tab; tall enough that every card
    // of both columns is on screen.
    void start() {
        docs_ = std::make_unique<QTemporaryDir>();
        QVERIFY(docs_->isValid());
        const std::filesystem::path root = docs_->path().toStdString();
        nevo::testing::EdfTestFile file;
        file.records = 60;
        for (const char* label : {"Fp1", "Fp2", "Cz", "Pz"}) {
            nevo::testing::EdfTestSignal signal;
            signal.label = label;
            signal.samplesPerRecord = 128;
            // Read before the push_back below, so the size counts the earlier channels only: Fp1
            // gets 4 Hz, Fp2 7, Cz 10 and Pz 13.
            const double f = 4.0 + 3.0 * static_cast<double>(file.channels.size());
            signal.digital = [f](std::int64_t i) {
                // 128 samples make one second, so i / 128.0 is the time in seconds; the sine
                // swings between -300 and 300 digital units.
                return static_cast<std::int64_t>(std::lround(300 * std::sin(2 * M_PI * f * i / 128.0)));
            };
            file.channels.push_back(signal);
        }
        nevo::Recording recording = libraryRecording(file, "Groups", "QVR-00000007", 60, 4);
        saveToLibrary(root, file, recording);
        app_ = std::make_unique<AppModelObject>(root, std::make_shared<nevo::InMemorySettings>(),
                                                std::make_shared<GuiThreadExecutor>());
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));

        computes_ = 0;
        auto engines = ap::RegionalBandPowerComparisonPageEngines::standard();
        // Holds a copy of the standard engine and stands in for it, so each compute the page
        // starts is counted and still gives a real result.
        engines.compare = [this, compare = engines.compare](auto&&... args) {
            ++computes_;
            return compare(args...);
        };
        owner_ = std::make_unique<QObject>();
        auto context = ap::analysisTabDefault(app_->model().recordings().front());
        context.visibleDuration = 20;
        page_ = new RegionalBandPowerComparisonPageModel(
            context, std::make_shared<ap::AnalysisPageAppModelAdapter>(app_->model()),
            std::make_shared<GuiThreadExecutor>(), owner_.get(), std::nullopt, engines);
        // The page has a C++ owner, so the QML engine must not delete it as well.
        QQmlEngine::setObjectOwnership(page_, QQmlEngine::CppOwnership);
        engine_ = std::make_unique<QQmlEngine>();
        view_ = std::make_unique<QQuickView>(engine_.get(), nullptr);
        // An empty answer means the page loaded; otherwise the text says what went wrong. The
        // width of 1300 gives the wide layout, which the disclosure test leaves and returns to.
        const QString shown =
            showPage(*view_, page_,
                     nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.AnalysisPages"),
                                            QStringLiteral("RegionalBandPowerComparisonPage.qml"))
                         .toString(),
                     QSize(1300, 3200));
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        settle();
        // Checked here so that every test can count from 1: a later value of 1 means that none of
        // its steps computed.
        QCOMPARE(computes_, 1);
    }

    // Call it after anything that may compute: it polls until the frame is idle, for at most 60 s,
    // then leaves 60 ms for the items to follow.
    void settle() {
        QTRY_VERIFY_WITH_TIMEOUT(!page_->frame()->isComputing(), 60'000);
        QTest::qWait(60);
    }
    // Gives null when no such item is shown, which the tests also use to check that something is
    // closed or gone.
    QQuickItem* item(const QString& name) { return findShownItem(view_->contentItem(), name); }
    // A missing item gives a marker text with its name, so a failed comparison says which item was
    // not there instead of crashing on a null pointer.
    QString textOf(const QString& name) {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }
    // A disabled control would ignore the click without a sign, so both its presence and its
    // enabled state are checked first. The short wait lets the click's handlers run before the
    // caller goes on.
    void click(const QString& name) {
        QQuickItem* target = item(name);
        QVERIFY2(target, qPrintable(name));
        QVERIFY2(target->isEnabled(), qPrintable(name + " is disabled"));
        clickCentre(view_.get(), target);
        QTest::qWait(30);
    }
    // Finds the role number by its name and returns the value as text, whatever its type, so a
    // member count of one is compared as "1". An unknown role gives an empty string.
    QString groupRole(int row, const char* role) {
        const auto roles = page_->groups()->roleNames();
        for (auto it = roles.begin(); it != roles.end(); ++it)
            if (it.value() == role)
                return page_->groups()->data(page_->groups()->index(row), it.key()).toString();
        return {};
    }

private slots:
    void cleanup() {
        // Takes things down from the user to the used: view, engine, page through owner_,
        // application model, and the temporary folder when nothing reads it any more.
        view_.reset();
        engine_.reset();
        owner_.reset();
        page_ = nullptr;
        app_.reset();
        docs_.reset();
    }

    void editsShowTheDraftUntilComputeReplacesTheResult() {
        start();
        QCOMPARE(page_->frame()->statusKind(), QStringLiteral("upToDate"));
        QVERIFY(item(QStringLiteral("StructuralGroupedBarPlotCard")));
        QVERIFY(item(QStringLiteral("StructuralWindow-Window A")));
        QVERIFY(item(QStringLiteral("RemoveStructuralWindow-Window B")));
        QCOMPARE(textOf(QStringLiteral("ChannelGroupSetup-Windows-Summary")), QStringLiteral("2"));
        QCOMPARE(textOf(QStringLiteral("StructuralBandCount")), QStringLiteral("6 of 6"));
        // The shown result is followed by its revision: it must stay at this number through all
        // the edits and rise by one with the compute.
        const int revision = page_->resultRevision();

        // Each compute-relevant edit: a draft, no compute, the shown result kept.
        const QStringList edits{"AddStructuralWindowButton", "StructuralBand-Gamma",
                                "StructuralOverlapPicker-75%", "AddChannelGroupButton"};
        // The edits add up, since nothing is reset between them: the loop ends with a third
        // window, Gamma off, 75% overlap and a second group.
        for (const QString& edit : edits) {
            click(edit);
            QTRY_COMPARE(page_->frame()->statusKind(), QStringLiteral("needsRecompute"));
            QVERIFY2(page_->frame()->statusMessages().contains(kDraft), qPrintable(edit));
            QVERIFY(item(QStringLiteral("AnalysisDirtyRecomputeButton")));
            QCOMPARE(page_->resultRevision(), revision);
            QVERIFY(item(QStringLiteral("StructuralGroupedBarPlotCard")));
        }
        // A compute started late by one of the edits would show up in the count after this wait.
        QTest::qWait(100);
        QCOMPARE(computes_, 1);
        QCOMPARE(page_->overlap(), QStringLiteral("75%"));
        // The summaries already describe the draft, not the shown result: 2 + 1 windows, 6 - 1
        // bands and 1 + 1 groups.
        QCOMPARE(textOf(QStringLiteral("ChannelGroupSetup-Windows-Summary")), QStringLiteral("3"));
        QCOMPARE(textOf(QStringLiteral("ChannelGroupSetup-Bands-Summary")), QStringLiteral("5 bands"));
        QCOMPARE(textOf(QStringLiteral("StructuralBandCount")), QStringLiteral("5 of 6"));
        QCOMPARE(textOf(QStringLiteral("ChannelGroupSetup-Groups-Summary")), QStringLiteral("2"));
        QVERIFY(item(QStringLiteral("StructuralWindow-Window C")));
        QVERIFY(item(QStringLiteral("StructuralInfraslowBandWarning")));

        // The new group is empty, so the compute keeps the result; a member makes it computable.
        click(QStringLiteral("ChannelGroupMember-") + groupRole(1, "id") + QStringLiteral("-0"));
        QTRY_COMPARE(groupRole(1, "memberCount"), QStringLiteral("1"));
        click(QStringLiteral("ComputeStructuralBandPowerButton"));
        settle();
        QCOMPARE(computes_, 2);
        QCOMPARE(page_->resultRevision(), revision + 1);
        QCOMPARE(page_->frame()->statusKind(), QStringLiteral("upToDate"));
        // 3 x 2 x 5 = 30 rows, so the one compute took in the added window, the added group and
        // the dropped band together.
        QCOMPARE(page_->summaryRows()->rowCount(), 3 * 2 * 5);  // windows x groups x bands
        QVERIFY(!item(QStringLiteral("AnalysisDirtyRecomputeButton")));
    }

    void displayControlsRedrawWithoutComputing() {
        start();
        const int revision = page_->resultRevision();
        // Reads the figure held by the chart item on screen, not the model's, so a difference
        // shows that the redraw has reached the item.
        auto figureOf = [this](const QString& name) {
            QQuickItem* chart = item(name);
            return chart ? chart->property("figure") : QVariant();
        };
        const QVariant comparison = figureOf(QStringLiteral("WindowDifferenceBarPlot"));
        QVERIFY(comparison.isValid());
        click(QStringLiteral("StructuralComparisonMetricPicker-dB change"));
        QTRY_COMPARE(page_->comparisonMetric(), QStringLiteral("decibel"));
        QTRY_VERIFY(figureOf(QStringLiteral("WindowDifferenceBarPlot")) != comparison);

        // The bar chart's item is named after its block's identifier, so the name is taken from
        // the model instead of being written out here.
        const QString barsName = page_->groupedBarBlock().value(QStringLiteral("identifier")).toString();
        const QVariant bars = figureOf(barsName);
        QVERIFY(bars.isValid());
        click(QStringLiteral("StructuralPowerPicker-Relative"));
        QTRY_COMPARE(page_->displayMode(), QStringLiteral("Relative"));
        // The log scale is on at the start, so one click turns it off.
        click(QStringLiteral("StructuralLogScaleToggle"));
        QTRY_VERIFY(!page_->logScale());
        QTRY_VERIFY(figureOf(barsName) != bars);

        // Typed mapping text waits for Import.
        page_->setMappingText(QStringLiteral("channel,channel_group\nFp1,Frontal\n"));
        QTRY_VERIFY(
            textOf(QStringLiteral("StructureMappingCSVEditor")).contains(QStringLiteral("Fp1,Frontal")));

        // Leaves time for a compute that a control might have queued; then count, revision and
        // status must all be as they were after start.
        QTest::qWait(100);
        QCOMPARE(computes_, 1);
        QCOMPARE(page_->resultRevision(), revision);
        QCOMPARE(page_->frame()->statusKind(), QStringLiteral("upToDate"));
    }

    void theGroupsEditorEditsMembersAndImportsAMapping() {
        start();
        const QString group = groupRole(0, "id");
        QVERIFY(item(QStringLiteral("ChannelGroup-") + group));
        // The new library has no saved presets, so the menu says so and cannot be opened.
        QCOMPARE(textOf(QStringLiteral("StructureLoadPresetMenu")), QStringLiteral("None Saved"));
        QVERIFY(!item(QStringLiteral("StructureLoadPresetMenu"))->isEnabled());
        QCOMPARE(textOf(QStringLiteral("StructuralBandPowerSelectedChannelCount")),
                 QStringLiteral("4/4 selected"));
        // All four channels are members already, so there is nothing left to select; Clear is
        // disabled in the same way once the count is 0.
        QVERIFY(!item(QStringLiteral("StructuralBandPowerSelectAllChannels"))->isEnabled());

        // Index 2 is Cz. The chip works as a switch: clicking a member takes it out, which leaves
        // 3 of 4.
        click(QStringLiteral("ChannelGroupMember-") + group + QStringLiteral("-2"));
        QTRY_COMPARE(textOf(QStringLiteral("StructuralBandPowerSelectedChannelCount")),
                     QStringLiteral("3/4 selected"));
        QCOMPARE(textOf(QStringLiteral("ChannelGroup-") + group + QStringLiteral("-Summary")),
                 QStringLiteral("3 members"));
        click(QStringLiteral("StructuralBandPowerClearAllChannels"));
        QTRY_COMPARE(textOf(QStringLiteral("StructuralBandPowerSelectedChannelCount")),
                     QStringLiteral("0/4 selected"));
        QVERIFY(!item(QStringLiteral("StructuralBandPowerClearAllChannels"))->isEnabled());
        // Brings all four channels back, so the import below starts from a full group and its
        // effect on the members is plain.
        click(QStringLiteral("StructuralBandPowerSelectAllChannels"));
        QTRY_COMPARE(textOf(QStringLiteral("StructuralBandPowerSelectedChannelCount")),
                     QStringLiteral("4/4 selected"));

        page_->setMappingText(
            QStringLiteral("channel,channel_group\nFp1,Frontal\nFp2,Frontal\nPz,Parietal\n"));
        // The import finishes after the click, so the group count is polled; the checks after it
        // rely on the new groups being there.
        click(QStringLiteral("ImportStructureCSVMappingButton"));
        QTRY_COMPARE(page_->groups()->rowCount(), 2);
        QTRY_COMPARE(textOf(QStringLiteral("ChannelGroupSetup-Groups-Summary")), QStringLiteral("2"));
        // The group ids are read again because the import has replaced the groups, so the id kept
        // in group may no longer exist. Rows follow the mapping's order: Frontal with Fp1 and Fp2,
        // then Parietal with Pz alone, which also tests the singular.
        QCOMPARE(textOf(QStringLiteral("ChannelGroup-") + groupRole(0, "id") + QStringLiteral("-Summary")),
                 QStringLiteral("2 members"));
        QCOMPARE(textOf(QStringLiteral("ChannelGroup-") + groupRole(1, "id") + QStringLiteral("-Summary")),
                 QStringLiteral("1 member"));
        QCOMPARE(textOf(QStringLiteral("StructurePresetName")),
                 QStringLiteral("Imported Channel Group Mapping"));
        QCOMPARE(page_->frame()->statusKind(), QStringLiteral("needsRecompute"));

        // The inference inputs show with the switch; their menus follow the windows, groups and bands.
        QVERIFY(!item(QStringLiteral("PairedSubjectInferenceInputs")));
        click(QStringLiteral("PairedSubjectInferenceEnabled"));
        QTRY_VERIFY(page_->inferenceEnabled());
        QTRY_VERIFY(item(QStringLiteral("PairedSubjectInferenceInputs")));
        QCOMPARE(textOf(QStringLiteral("ChannelGroupSetup-Inference-Summary")), QStringLiteral("On"));
        // The baseline menu has one entry besides the two windows, and the group menu one besides
        // the two groups; the band menu lists just the six bands.
        QCOMPARE(item(QStringLiteral("PairedSubjectBaseline"))->property("count").toInt(), 1 + 2);
        QCOMPARE(item(QStringLiteral("PairedSubjectGroup"))->property("count").toInt(), 1 + 2);
        QCOMPARE(item(QStringLiteral("PairedSubjectBand"))->property("count").toInt(), 6);
        click(QStringLiteral("StructuralBand-Delta"));
        // The menu follows the draft at once, without a compute: Delta is off, so 5 of the 6 bands
        // remain.
        QTRY_COMPARE(item(QStringLiteral("PairedSubjectBand"))->property("count").toInt(), 5);
        QTest::qWait(50);
        // Member edits, import, inference switch and band change together still leave only the
        // first compute.
        QCOMPARE(computes_, 1);
    }

    void disclosuresKeepTheirStateAcrossLayouts() {
        start();
        // The windows section starts open, so the click below closes it.
        QVERIFY(item(QStringLiteral("ChannelGroupSetup-Windows-Content")));
        click(QStringLiteral("ChannelGroupSetup-Windows"));
        QTRY_VERIFY(!item(QStringLiteral("ChannelGroupSetup-Windows-Content")));
        QVERIFY(!item(QStringLiteral("AddStructuralWindowButton")));
        // Used both as the name of the group's own disclosure and as the start of its content's
        // name. Closing a second, different disclosure shows that each keeps its own state.
        const QString group = QStringLiteral("ChannelGroup-") + groupRole(0, "id");
        click(group);
        QTRY_VERIFY(!item(group + QStringLiteral("-Content")));

        // The narrow layout builds its own setup section; the states carry over, and back.
        view_->resize(600, 3200);
        QTRY_VERIFY(!page_->frame()->isWide());
        // The narrow layout shows one section at a time, so setup has to be chosen before its
        // items can be found.
        page_->frame()->chooseNarrowSection(QStringLiteral("setup"));
        // Waiting for an open section proves that the narrow setup has been built; without it, the
        // two checks for missing content below would also pass on an empty page.
        QTRY_VERIFY(item(QStringLiteral("ChannelGroupSetup-Bands-Content")));
        QVERIFY(!item(QStringLiteral("ChannelGroupSetup-Windows-Content")));
        QVERIFY(!item(group + QStringLiteral("-Content")));
        // Opened again while narrow, so the return to the wide layout must bring back this newer
        // state and not the one it had when it was left.
        click(QStringLiteral("ChannelGroupSetup-Windows"));
        QTRY_VERIFY(item(QStringLiteral("AddStructuralWindowButton")));

        view_->resize(1300, 3200);
        QTRY_VERIFY(page_->frame()->isWide());
        QTRY_VERIFY(item(QStringLiteral("ChannelGroupSetup-Windows-Content")));
        QVERIFY(!item(group + QStringLiteral("-Content")));
        // A compute keeps them too.
        page_->recompute();
        settle();
        QVERIFY(item(QStringLiteral("ChannelGroupSetup-Windows-Content")));
        QVERIFY(!item(group + QStringLiteral("-Content")));
    }
};

NEVOSCAN_QTEST_MAIN(ChannelGroupScreenTest)
#include "tst_channel_group_screen.moc"
