// The Channel Group Band Power Comparison page as QML sees it, over the application model and the
// real engines: the first appearance computes once, edits only mark a draft until Recompute, the
// display settings and the metric redraw without a compute, a pasted mapping replaces the groups,
// and the page file loads in the frame with its summary rows and band panels.

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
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
#include "app/ui/QmlTypes.h"
#include "base/Settings.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/KitPaletteObject.h"
#include "support/EdfTestFile.h"

namespace ap = nevo::analysispages;
using nevo::testing::findVisibleItem;
using nevo::testing::libraryRecording;
using nevo::testing::saveToLibrary;
using nevo::testing::showPage;

// Drives the page model directly and reads back its list models, its status and the items on
// screen. Each test calls start, which saves a recording in a temporary library, opens it through
// the application model, wraps the compare engine in a counter and shows the page until its first
// compute is done. The tests then call the model's setters and weigh the compute count, the result
// revision and the frame's status against each other. cleanup takes the whole set-up down after
// each test, so every test builds its own library, page and view.
class RegionalBandPowerComparisonPageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> docs_;
    std::unique_ptr<AppModelObject> app_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickView> view_;
    // Not owned through this pointer: the page is built with owner_ as its owner and goes with it,
    // so cleanup clears the pointer right after resetting owner_.
    RegionalBandPowerComparisonPageModel* page_ = nullptr;
    std::unique_ptr<QObject> owner_;
    // Raised by the wrapper that start puts around the compare engine. It stands at 1 once start
    // is done, because showing the page computes once.
    int computes_ = 0;

    // A 60-s recording of four 128-Hz channels, opened as from the Analysis tab on the module;
    // `bipolar` reads it through two bipolar pairs.
    void start(bool bipolar = false) {
        docs_ = std::make_unique<QTemporaryDir>();
        QVERIFY(docs_->isValid());
        const std::filesystem::path root = docs_->path().toStdString();
        nevo::testing::EdfTestFile file;
        file.records = 60;
        for (const char* label : {"Fp1", "Fp2", "Cz", "Pz"}) {
            nevo::testing::EdfTestSignal signal;
            signal.label = label;
            signal.samplesPerRecord = 128;
            // The signal being built is not in the list yet, so the list's size is its index: the
            // four labels get sines of 4, 7, 10 and 13 Hz.
            const double f = 4.0 + 3.0 * static_cast<double>(file.channels.size());
            signal.digital = [f](std::int64_t i) {
                return static_cast<std::int64_t>(std::lround(300 * std::sin(2 * M_PI * f * i / 128.0)));
            };
            file.channels.push_back(signal);
        }
        nevo::Recording recording = libraryRecording(file, "Groups", "QVR-00000005", 60, 4);
        if (bipolar) {
            nevo::MontagePreset montage;
            montage.id = nevo::Uuid::random();
            montage.name = "Bipolar";
            montage.mode = nevo::MontageMode::bipolar;
            // The pairs refer to channels by their place in the label list above: 0 and 1 are Fp1
            // and Fp2, 2 and 3 are Cz and Pz.
            montage.bipolarPairs = {{nevo::Uuid::random(), 0, 1, "Fp1-Fp2", 0},
                                    {nevo::Uuid::random(), 2, 3, "Cz-Pz", 1}};
            recording.montagePreset = montage;
        }
        // The recording has to be in the library before the application model is built, because
        // the model is expected to list it at once.
        saveToLibrary(root, file, recording);

        app_ = std::make_unique<AppModelObject>(root, std::make_shared<nevo::InMemorySettings>(),
                                                std::make_shared<GuiThreadExecutor>());
        // Also guards the front() call below, which needs at least one recording.
        QCOMPARE(app_->recordingCount(), 1);
        // The palette is a shared instance, so the look is set at each start and does not depend
        // on what ran before.
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));

        computes_ = 0;
        auto engines = ap::RegionalBandPowerComparisonPageEngines::standard();
        // The capture copies the standard engine before the wrapper takes its place, so the
        // wrapper counts the call and hands it on instead of calling itself. This must happen
        // before the page is built, since the page receives the engines in its constructor.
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
        // Keeps the QML engine from deleting the page, which owner_ already deletes.
        QQmlEngine::setObjectOwnership(page_, QQmlEngine::CppOwnership);

        engine_ = std::make_unique<QQmlEngine>();
        // The view only borrows the engine, so the engine must outlive it.
        view_ = std::make_unique<QQuickView>(engine_.get(), nullptr);
        // showPage answers with an error text, empty on success, which the check below prints if
        // the page fails to load.
        const QString shown = showPage(
            *view_, page_, QStringLiteral("qrc:/analysispages/ui/qml/RegionalBandPowerComparisonPage.qml"),
            QSize(1100, 760));
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        waitUntilComputed();
    }

    // Waits up to 60 s for the compute to end, then runs the event loop a little longer so that
    // bindings and delegates can catch up with the new result.
    void waitUntilComputed() {
        QTRY_VERIFY_WITH_TIMEOUT(!page_->frame()->isComputing(), 60'000);
        QTest::qWait(50);
    }
    QQuickItem* item(const QString& name) { return findVisibleItem(view_->contentItem(), name); }

private slots:
    void initTestCase() { registerNevoscanQmlTypes(); }
    void cleanup() {
        // The order matters: the view goes before the engine it borrows, both go before the page
        // they show, the page before the application model its adapter refers to, and the
        // temporary folder last. Left to the members' own destruction, owner_ would go first,
        // while the view still showed its page.
        view_.reset();
        engine_.reset();
        owner_.reset();
        page_ = nullptr;
        app_.reset();
        docs_.reset();
    }

    void editsAreADraftAndTheDisplayRedrawsWithoutComputing() {
        start();
        QCOMPARE(computes_, 1);
        QCOMPARE(page_->frame()->statusKind(), QStringLiteral("upToDate"));
        QVERIFY(page_->hasResult());
        QCOMPARE(page_->summaryRows()->rowCount(), 2 * 6);  // one group, two windows, six bands
        QVERIFY(!page_->groupedBarsChart().isEmpty());
        QVERIFY(item(QStringLiteral("StructuralBandPowerGroupedBarPlot")));
        // A copy taken before the display edits, to compare with the redrawn figure further down.
        const ChartFigure bars = page_->groupedBarsChart();
        QVERIFY(item(QStringLiteral("StructuralWindow-Window B")));
        QCOMPARE(page_->frame()->subtitle(), QStringLiteral("Groups | 2 windows | 1 channel group"));
        QCOMPARE(page_->parameterRows()->rowCount(), 17);
        QCOMPARE(page_->summaryTable()->rowCount(), 2 * 6);
        if (const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR"); !dir.isEmpty())
            view_->grabWindow().save(dir + QStringLiteral("/channel-group-page.png"));
        // Revisions are compared relative to this one, so the test does not depend on the number
        // the first result gets.
        const int revision = page_->resultRevision();

        // The figures' captions follow the metric in place: the rows stay, their texts change.
        QAbstractListModel* comparisons = page_->windowComparisonBlocks();
        const int comparisonCount = comparisons->rowCount();
        // The spies are set before the display edits, so they see each change those cause: at
        // least one dataChanged and no rowsRemoved mean that the captions were updated in place.
        QSignalSpy captionsChanged(comparisons, &QAbstractItemModel::dataChanged);
        QSignalSpy captionsRemoved(comparisons, &QAbstractItemModel::rowsRemoved);
        page_->setDisplayMode(QStringLiteral("Relative"));
        page_->setComparisonMetric(QStringLiteral("decibel"));
        page_->setLogScale(false);
        QCOMPARE(page_->groupedBarBlock()
                     .value(QStringLiteral("captionLines"))
                     .toStringList()
                     .join('\n')
                     .contains(QStringLiteral("scale = linear")),
                 true);
        QCOMPARE(comparisons->rowCount(), comparisonCount);
        QVERIFY(captionsChanged.count() >= 1);
        QCOMPARE(captionsRemoved.count(), 0);
        // The model is read as QML reads it, by role name; key() turns the name back into the role
        // number that data() needs.
        QCOMPARE(comparisons->data(comparisons->index(1), comparisons->roleNames().key("figureBlock"))
                     .toMap()
                     .value(QStringLiteral("captionLines"))
                     .toStringList()
                     .join('\n')
                     .contains(QStringLiteral("dB change color intensity")),
                 true);
        // Gives a compute wrongly queued by one of the setters time to start before the count is
        // checked.
        QTest::qWait(50);
        QCOMPARE(computes_, 1);
        QCOMPARE(page_->frame()->statusKind(), QStringLiteral("upToDate"));
        QVERIFY(!(page_->groupedBarsChart() == bars));  // redrawn for the new settings
        // The note follows setLogScale(false). It is built from pointer and length, so it does not
        // rely on a closing null character.
        QCOMPARE(page_->groupedBarsNote(), QString::fromUtf8(nevo::figures::kFacetNoteLinear.data(),
                                                             nevo::figures::kFacetNoteLinear.size()));

        page_->addWindow();
        QCOMPARE(page_->windows()->rowCount(), 3);
        QCOMPARE(page_->frame()->subtitle(), QStringLiteral("Groups | 3 windows | 1 channel group"));
        QCOMPARE(page_->frame()->statusKind(), QStringLiteral("needsRecompute"));
        QTest::qWait(50);
        QCOMPARE(computes_, 1);
        page_->recompute();
        waitUntilComputed();
        QCOMPARE(computes_, 2);
        // One recompute gives exactly one new revision, and the added window brings the rows from
        // 2 x 6 = 12 to 3 x 6 = 18.
        QCOMPARE(page_->resultRevision(), revision + 1);
        QCOMPARE(page_->summaryRows()->rowCount(), 3 * 6);
    }

    void aPastedMappingReplacesTheGroups() {
        start();
        // The recording has no channel Xx, and Cz is left out of the mapping; neither keeps the
        // import from making its two groups.
        page_->setMappingText(
            QStringLiteral("channel,channel_group\nFp1,Frontal\nFp2,Frontal\nPz,Parietal\nXx,Parietal\n"));
        QCOMPARE(page_->groups()->rowCount(), 1);  // nothing until imported
        page_->importMapping();
        QTRY_COMPARE(page_->groups()->rowCount(), 2);  // read on the background side
        QCOMPARE(page_->presetName(), QStringLiteral("Imported Channel Group Mapping"));
        QCOMPARE(page_->frame()->statusKind(), QStringLiteral("needsRecompute"));
        QVERIFY(!page_->frame()->property("statusMessages").toStringList().isEmpty());
        page_->recompute();
        waitUntilComputed();
        // Two groups, two windows and six bands make 24 rows.
        QCOMPARE(page_->summaryRows()->rowCount(), 2 * 2 * 6);
    }

    void membersSwitchByTheirIdsAndWindowsByTheirs() {
        start();
        // Looks a value up by role name, so the checks do not depend on role numbers.
        auto role = [](RecordListModel* list, int row, const char* name) {
            const auto roles = list->roleNames();
            return list->data(list->index(row), roles.key(name));
        };
        page_->addGroup();
        QCOMPARE(page_->groups()->rowCount(), 2);
        const QString second = role(page_->groups(), 1, "id").toString();
        QCOMPARE(role(page_->members(), 3, "id").toString(), QStringLiteral("channel-3"));
        // With multiple membership off, a channel belongs to one group at a time: adding
        // channel-3, which is Pz, to the second group takes it out of the first.
        page_->setMember(second, QStringLiteral("channel-3"), true);
        QVERIFY(role(page_->groups(), 1, "memberIds").toStringList().contains(QStringLiteral("channel-3")));
        QVERIFY(!role(page_->groups(), 0, "memberIds").toStringList().contains(QStringLiteral("channel-3")));
        page_->setAllowsMultipleMembership(true);
        page_->setMember(role(page_->groups(), 0, "id").toString(), QStringLiteral("channel-3"), true);
        QVERIFY(role(page_->groups(), 1, "memberIds").toStringList().contains(QStringLiteral("channel-3")));
        // Counts channels, not memberships: the first group has all four again and the second
        // still has channel-3, five memberships over four different channels.
        QCOMPARE(page_->selectedChannelCount(), 4);

        // The id is read once and used for every edit, so the edits reach this window whatever its
        // label is by then.
        const QString b = role(page_->windows(), 1, "id").toString();
        page_->setWindowLabel(b, QStringLiteral("Task"));
        page_->setWindowStart(b, 30);
        QCOMPARE(role(page_->windows(), 1, "label").toString(), QStringLiteral("Task"));
        QCOMPARE(role(page_->windows(), 1, "startTime").toDouble(), 30.0);
        page_->removeWindow(b);
        QCOMPARE(page_->windows()->rowCount(), 1);
        QCOMPARE(page_->frame()->statusKind(), QStringLiteral("needsRecompute"));
    }

    void underBipolarPairsAGroupWithoutPairIdsIsLegacy() {
        start(true);
        // Asks the model anew on each call, so the same expression shows the value before and
        // after an edit.
        auto role = [this](int row, const char* name) {
            const auto roles = page_->groups()->roleNames();
            return page_->groups()->data(page_->groups()->index(row), roles.key(name));
        };
        QVERIFY(page_->isBipolarMode());
        QCOMPARE(role(0, "isLegacy").toBool(), false);
        // The members are the two derived pairs, not the four recorded channels.
        QCOMPARE(role(0, "memberCount").toInt(), 2);
        page_->addGroup();
        QCOMPARE(role(1, "isLegacy").toBool(), true);  // no derived-output ids yet
        QCOMPARE(role(1, "memberCount").toInt(), 0);
        QTRY_VERIFY(item(QStringLiteral("ChannelGroupLegacyNote-") + role(1, "id").toString()));
        // The first group's member ids are pair ids here, so borrowing one gives the new group its
        // first pair and ends its legacy state.
        page_->setMember(role(1, "id").toString(), role(0, "memberIds").toStringList().front(), true);
        QCOMPARE(role(1, "isLegacy").toBool(), false);
        QCOMPARE(role(1, "memberCount").toInt(), 1);
    }
};

// Runs the private slots as tests in the order they are declared, with initTestCase once at the
// start and cleanup after each test. The helpers sit outside that section so that they are not run
// as tests.
QTEST_MAIN(RegionalBandPowerComparisonPageTest)
#include "tst_channel_group_page.moc"
