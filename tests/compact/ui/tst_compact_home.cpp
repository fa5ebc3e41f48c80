// The compact Home tab, the recording page and the Start Analysis sheet in QML, offscreen at
// 390 x 844 over a fake application: the import controls off during a library recovery, the
// import card's batch title, the library's no-match text, one open swipe row at a time, the delete
// confirmation's texts, a row tap pushing the recording page and Back clearing the request; the
// workflow panel raised by a 120-point drag but not by an 80-point one, the scrubber's drag, a
// recording deleted under its page, a tampered saved run; the window strip's edge caught 15 points
// outside it but not 25.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStyleHints>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "support/QtTestMain.h"
#include "compact/FakeHomeApp.h"
#include "compact/ui/analysis/PhoneStartAnalysisModel.h"
#include "compact/ui/home/PhoneHomeModel.h"
#include "compact/ui/kit/PhonePaletteObject.h"
#include "compact/ui/recording/PhoneRecordingPageModel.h"
#include "kit/ui/QtConversions.h"
#include "kit/ui/KitPaletteObject.h"
#include "support/TestExecutors.h"
#include "workspacepages/WorkspacePagesFixture.h"

using nevo::compact::PhoneHomeChange;
using nevo::compact::testing::FakeHomeApp;
using nevo::compact::testing::recordingNamed;
using nevo::compact::testing::subjectNamed;

namespace {

const nevo::Timestamp kNow = *nevo::Timestamp::fromCivil(2025, 3, 12, 14, 0, 0);

QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

QObject* findObject(QObject* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QObject* child : root->children())
        if (QObject* found = findObject(child, name)) return found;
    return nullptr;
}

QPoint centreOf(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

}  // namespace

class CompactHomeTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QObject> root_;
    QList<QQmlError> warnings_;
    std::shared_ptr<FakeHomeApp> app_;
    std::shared_ptr<nevo::testing::PoolExecutor> executor_;
    std::unique_ptr<PhoneHomeModel> home_;

    void makeHome() {
        root_.reset();
        home_ = std::make_unique<PhoneHomeModel>(app_);
        home_->setPageContext(executor_, {}, nullptr);
        home_->setClock([] { return kNow; }, nevo::kit::PhoneCalendar{"UTC"});
    }
    // Makes `qml` (its imports added) inside the window with `home` as the Home model.
    QQuickItem* show(const QByteArray& qml, const QVariantMap& properties = {}) {
        warnings_.clear();
        root_.reset();
        QQmlComponent component(&engine_);
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Nevoscan.Compact\n" + qml,
                          QUrl(QStringLiteral("qrc:/test/CompactHome.qml")));
        if (!component.isReady()) {
            qWarning() << component.errors();
            return nullptr;
        }
        QVariantMap given = properties;
        given.insert(QStringLiteral("home"), QVariant::fromValue(home_.get()));
        root_.reset(component.createWithInitialProperties(given));
        if (!root_) {
            qWarning() << component.errors();
            return nullptr;
        }
        auto* item = qobject_cast<QQuickItem*>(root_.get());
        item->setParentItem(window_->contentItem());
        item->setSize(window_->size());
        QCoreApplication::processEvents();
        for (const auto& w : warnings_) qWarning().noquote() << w.toString();
        return item;
    }
    QQuickItem* showHome() { return show("PhoneHomeView {}"); }
    QQuickItem* item(const QString& name) {
        QQuickItem* found = findItem(window_->contentItem(), name);
        if (!found && window_->contentItem()->parentItem())
            found = findItem(window_->contentItem()->parentItem(), name);  // popups' items
        return found;
    }
    void settle() {
        for (int i = 0; i < 20; ++i) {
            executor_->runMainPending();
            QTest::qWait(5);
        }
    }
    void press(QPoint at) { QTest::mousePress(window_.get(), Qt::LeftButton, {}, at); }
    void tap(QQuickItem* target) {
        // Apart from the previous click by more than the double-click interval.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(target));
        QCoreApplication::processEvents();
    }
    // A slow drag that stops before it lets go: no flick.
    void drag(QPoint from, int dx, int dy, int steps = 16) {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        QTest::mouseMove(window_.get(), from);
        QTest::mousePress(window_.get(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(window_.get(), from + QPoint(dx * i / steps, dy * i / steps), 16);
        QTest::qWait(120);
        QTest::mouseMove(window_.get(), from + QPoint(dx, dy), 16);
        QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, from + QPoint(dx, dy), 16);
        QCoreApplication::processEvents();
    }
    // Until no stack of the view is in a transition.
    void waitForStacks() {
        QTRY_VERIFY_WITH_TIMEOUT(
            [this] {
                for (QQuickItem* stack : window_->contentItem()->findChildren<QQuickItem*>())
                    if (stack->inherits("QQuickStackView") && stack->property("busy").toBool()) return false;
                return true;
            }(),
            3000);
    }
    QString textOf(const QString& name) {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    void library(int count) {
        app_->recordingList.clear();
        for (int i = 0; i < count; ++i) {
            auto r = recordingNamed(i + 1, "Night " + std::to_string(i + 1), 1'741'780'000 + i);
            r.durationSeconds = 600 + i;
            app_->recordingList.push_back(r);
        }
        app_->notify(PhoneHomeChange::recordings);
    }

private slots:
    void initTestCase() {
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);
        connect(&engine_, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& w) { warnings_ << w; });
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(390, 844);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        executor_ = std::make_shared<nevo::testing::PoolExecutor>(2);
    }
    void init() {
        window_->resize(390, 844);
        app_ = std::make_shared<FakeHomeApp>();
        makeHome();
    }
    void cleanup() {
        root_.reset();
        home_.reset();
    }
    void cleanupTestCase() { window_.reset(); }

    void recoveryTurnsTheImportControlsOff() {
        app_->recoveryRequired = true;
        home_->refresh();
        QVERIFY(showHome());
        QVERIFY2(warnings_.isEmpty(),
                 qPrintable(warnings_.isEmpty() ? QString() : warnings_.first().toString()));
        QQuickItem* empty = item("HomeEmptyState");
        QVERIFY(empty && empty->isVisible());
        QVERIFY(!empty->isEnabled());  // the Import button and the sample link with it
        QVERIFY(item("HomeImportButton") && !item("HomeImportButton")->isEnabled());
        QVERIFY(item("HomeOpenSampleRecording") && !item("HomeOpenSampleRecording")->isEnabled());
        auto* menuImport = findObject(root_.get(), "HomeImportRecordings");
        QVERIFY(menuImport);
        QCOMPARE(menuImport->property("enabled").toBool(), false);

        app_->recoveryRequired = false;
        app_->notify(PhoneHomeChange::importState);
        QTRY_VERIFY(empty->isEnabled());
        QCOMPARE(menuImport->property("enabled").toBool(), true);
    }

    void theImportCardCountsTheBatch() {
        library(2);
        app_->importing = true;
        app_->batchTotal = 5;
        app_->batchPosition = 3;
        app_->fileName = "night_03.edf";
        app_->fraction = 0.4;
        app_->notify(PhoneHomeChange::importState);
        QVERIFY(showHome());
        QVERIFY(item("HomeImportProgress") && item("HomeImportProgress")->isVisible());
        QCOMPARE(textOf("HomeImportTitle"), QStringLiteral("Importing 3 of 5"));
        QCOMPARE(textOf("HomeImportLine"), QStringLiteral("night_03.edf"));
        tap(item("CancelImportButton"));
        QCOMPARE(app_->cancelled, std::optional<bool>(true));
    }

    // At 320 points the header's words give way: "+" stays on screen 18 points from the edge and
    // the words end before the User Guide button, cut; at 390 they are whole.
    void theTabHeaderKeepsItsButtonsOnScreenAtThreeHundredTwenty() {
        const auto headerAt = [&](QSize size) {
            window_->resize(size);
            QVERIFY(showHome());
            QTRY_VERIFY(item("HomeAddMenu") != nullptr);
            QQuickItem* add = item("HomeAddMenu");
            QQuickItem* guide = item("HomeUserGuide");
            QQuickItem* library = item("PhoneSwitch-Library");
            QVERIFY(guide && library);
            QTRY_VERIFY(qAbs(add->mapToScene(QPointF(add->width(), 0)).x() - (size.width() - 18)) < 1);
            QVERIFY(library->mapToScene(QPointF(library->width(), 0)).x() <=
                    guide->mapToScene(QPointF()).x());
            QQuickItem* words = nullptr;
            for (QQuickItem* child : library->childItems())
                if (child->property("truncated").isValid()) words = child;
            QVERIFY(words);
            QCOMPARE(words->property("truncated").toBool(), size.width() < 390);
            QCOMPARE(words->property("lineCount").toInt(), 1);
        };
        headerAt(QSize(320, 568));
        headerAt(QSize(390, 844));
    }

    // A name of 10,000 characters (spaces in it) and a long right-to-left one: one line, cut with
    // an ellipsis inside its place, on the continue card, the library row, the page's header and
    // its title bar.
    void longAndRightToLeftNamesStayOnOneElidedLine() {
        QString arabic;
        for (int i = 0; i < 4; ++i) arabic += QStringLiteral("تسجيل النوم الليلي للمريض الأول ");
        const QString longName = QStringLiteral("Night recording ").repeated(625);
        QCOMPARE(longName.size(), 10000);
        for (const QString& name : {longName, arabic.trimmed()}) {
            library(1);
            app_->recordingList[0].displayName = name.toStdString();
            app_->recordingList[0].lastOpenedAt = kNow;
            app_->notify(PhoneHomeChange::recordings);
            makeHome();
            home_->refresh();
            const auto oneCutLine = [&](const QString& objectName, double right) {
                QQuickItem* text = item(objectName);
                QVERIFY2(text && text->isVisible(), qPrintable(objectName));
                QCOMPARE(text->property("lineCount").toInt(), 1);
                QVERIFY2(text->property("truncated").toBool(), qPrintable(objectName));
                QVERIFY(text->height() < 32);
                QVERIFY(text->mapToScene(QPointF(text->width(), 0)).x() <= right + 0.5);
            };
            QVERIFY(showHome());
            QTRY_VERIFY(item("HomeContinueName") != nullptr);
            oneCutLine("HomeContinueName", 390);
            home_->setPage(1);
            QTRY_VERIFY(item("LibraryRowName") != nullptr);
            oneCutLine("LibraryRowName", item("LibraryRowDuration")->mapToScene(QPointF()).x());
            app_->setRecordingToPresent(app_->recordingList[0].id);
            QTRY_VERIFY(item("RecordingPageName") != nullptr);
            waitForStacks();
            oneCutLine("RecordingPageName",
                       item("RecordingOpenViewerPrimaryButton")->mapToScene(QPointF()).x());
            oneCutLine("RecordingTitleBarName", 390 - 110);
            app_->setRecordingToPresent(std::nullopt);
            QTRY_VERIFY(item("PhoneRecordingPage") == nullptr || !item("PhoneRecordingPage")->isVisible());
        }
    }

    void aSearchWithoutMatchesSaysSo() {
        library(3);
        home_->setPage(1);
        QVERIFY(showHome());
        QVERIFY(!item("HomeRecordingsNoMatches")->isVisible());
        home_->setSearchText(QStringLiteral("zebra"));
        QTRY_VERIFY(item("HomeRecordingsNoMatches")->isVisible());
        QCOMPARE(textOf("HomeRecordingsNoMatches"), home_->noMatchText());
        QVERIFY(textOf("HomeRecordingsNoMatches").contains(QStringLiteral("zebra")));
        QVERIFY(warnings_.isEmpty());
    }

    void oneSwipeRowIsOpenAtATime() {
        library(3);
        home_->setPage(1);
        QVERIFY(showHome());
        QTRY_VERIFY(item("LibraryRow-Night 1") != nullptr);
        QQuickItem* first = item("LibraryRow-Night 1");
        QQuickItem* second = item("LibraryRow-Night 2");
        QVERIFY(first && second);
        drag(centreOf(first) + QPoint(60, 0), -120, 0, 12);
        QTRY_VERIFY(!home_->openRow().isEmpty());
        const QString firstOpen = home_->openRow();
        drag(centreOf(second) + QPoint(60, 0), -120, 0, 12);
        QTRY_VERIFY(home_->openRow() != firstOpen);
        QVERIFY(!home_->openRow().isEmpty());
        // Exactly one row reads as open.
        int open = 0;
        for (const QString& name :
             {QStringLiteral("Night 1"), QStringLiteral("Night 2"), QStringLiteral("Night 3")}) {
            QQuickItem* row = item("LibraryRow-" + name);
            for (QQuickItem* up = row; up; up = up->parentItem())
                if (up->property("isOpen").isValid() && up->property("rowID").isValid()) {
                    if (up->property("isOpen").toBool()) ++open;
                    break;
                }
        }
        QCOMPARE(open, 1);
    }

    void theDeleteConfirmationNamesTheRecording() {
        library(2);
        home_->setPage(1);
        QVERIFY(showHome());
        home_->requestDelete(nevo::qt::quuid(app_->recordingList[0].id));
        auto* confirmation = findObject(root_.get(), "HomeDeleteRecordings");
        QVERIFY(confirmation);
        QTRY_VERIFY(confirmation->property("visible").toBool());
        QCOMPARE(confirmation->property("title").toString(), QStringLiteral("Delete this recording?"));
        QCOMPARE(confirmation->property("title").toString(), home_->deleteRecordingsTitle());
        QCOMPARE(confirmation->property("message").toString(), home_->deleteRecordingsMessage());
        QMetaObject::invokeMethod(confirmation, "choose", Q_ARG(QVariant, 1));
        QTRY_COMPARE(app_->deleted.size(), std::size_t(1));
    }

    void aRowTapPushesTheRecordingPageAndBackClearsIt() {
        library(2);
        home_->setPage(1);
        QQuickItem* view = showHome();
        QVERIFY(view);
        QTRY_VERIFY(item("LibraryRow-Night 2") != nullptr);
        tap(item("LibraryRow-Night 2"));
        QTRY_VERIFY(item("PhoneRecordingPage") != nullptr);
        QCOMPARE(home_->presentedRecordingId(), nevo::qt::idText(app_->recordingList[1].id));
        QCOMPARE(view->property("hidesTabBar").toBool(), true);
        QCOMPARE(textOf("RecordingPageName"), QStringLiteral("Night 2"));
        QVERIFY2(warnings_.isEmpty(),
                 qPrintable(warnings_.isEmpty() ? QString() : warnings_.first().toString()));
        waitForStacks();
        QQuickItem* back = item("RecordingBack");
        QVERIFY(back);
        tap(back);
        QTRY_VERIFY(home_->presentedRecordingId().isEmpty());
        QTRY_VERIFY(item("PhoneRecordingPage") == nullptr || !item("PhoneRecordingPage")->isVisible());
        QCOMPARE(view->property("hidesTabBar").toBool(), false);
    }

    void thePanelRisesPastOneHundredPointsAndTheScrubberMovesThePlace() {
        library(1);
        app_->recordingList[0].durationSeconds = 600;
        app_->notify(PhoneHomeChange::recordings);
        app_->setRecordingToPresent(app_->recordingList[0].id);
        QVERIFY(showHome());
        QTRY_VERIFY(item("PhoneRecordingPage") != nullptr);
        QTRY_VERIFY(item("RecordingPanelGrabber") != nullptr);
        waitForStacks();
        QQuickItem* host = item("PhoneRecordingPageHost");
        auto* page = host->property("model").value<PhoneRecordingPageModel*>();
        QVERIFY(page);
        QCOMPARE(page->pulledUp(), false);

        const QPoint grabber = centreOf(item("RecordingPanelGrabber"));
        drag(grabber, 0, -80);
        QTRY_VERIFY(!page->isDragging());
        QCOMPARE(page->pulledUp(), false);
        drag(grabber, 0, -120);
        QTRY_VERIFY(!page->isDragging());
        QCOMPARE(page->pulledUp(), true);
        tap(item("RecordingPanelGrabber"));
        QTRY_COMPARE(page->pulledUp(), false);
        QTRY_COMPARE(item("RecordingWorkflowPanel")->y(), 250.0);  // sprung back below the scrubber

        // The scrubber: a press at the track's middle puts the place at half the recording.
        QQuickItem* scrubber = item("RecordingPreviewScrubber");
        QVERIFY(scrubber);
        const QPoint middle = centreOf(scrubber);
        press(middle);
        QTest::mouseMove(window_.get(), middle + QPoint(25, 0), 16);
        QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, middle + QPoint(25, 0), 16);
        const double expected = (scrubber->width() / 2 + 25) / scrubber->width() * 600;
        QTRY_VERIFY(qAbs(page->place() - expected) < 3);
        QCOMPARE(page->placeText(), QString::fromStdString(nevo::kit::phoneClockText(page->place())));
    }

    // On screen, not only in the model: the panel's top at 250 - 200 K, the preview 264 - 188 K
    // tall and fading out by K = 0.5, the title bar's name fading in after it, the action bar gone
    // once raised; the panel follows the finger while it drags.
    void theRaisedPanelTakesItsFrameOnScreen() {
        library(1);
        app_->setRecordingToPresent(app_->recordingList[0].id);
        QVERIFY(showHome());
        QTRY_VERIFY(item("RecordingPanelGrabber") != nullptr);
        waitForStacks();
        QQuickItem* host = item("PhoneRecordingPageHost");
        QQuickItem* panel = item("RecordingWorkflowPanel");
        QQuickItem* preview = item("RecordingPreview");
        QQuickItem* name = item("RecordingTitleBarName");
        QVERIFY(host && panel && preview && name);
        const double height = host->height();
        QCOMPARE(height, 844.0);
        const auto checkFrame = [&](double k) {
            QTRY_COMPARE(panel->y(), 250 - 200 * k);
            QCOMPARE(panel->height(), height - (250 - 200 * k));
            QCOMPARE(preview->height(), 264 - 188 * k);
            QCOMPARE(preview->opacity(), std::max(0.0, 1 - 2 * k));
            QCOMPARE(name->opacity(), std::max(0.0, 2 * k - 1));
        };
        checkFrame(0);
        QVERIFY(item("RecordingActionBar") && item("RecordingActionBar")->isVisible());

        // Held 100 points up: half way, the panel under the finger.
        const QPoint grabber = centreOf(item("RecordingPanelGrabber"));
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        QTest::mousePress(window_.get(), Qt::LeftButton, {}, grabber);
        for (int i = 1; i <= 10; ++i) QTest::mouseMove(window_.get(), grabber - QPoint(0, 10 * i), 16);
        QTRY_VERIFY(qAbs(panel->y() - 150) < 1.5);
        QVERIFY(preview->opacity() < 0.02);
        QTest::qWait(150);
        QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, grabber - QPoint(0, 100), 16);
        // A rested finger at 100 points is no flick: back down.
        checkFrame(0);

        drag(grabber, 0, -120);
        auto* page = host->property("model").value<PhoneRecordingPageModel*>();
        QTRY_COMPARE(page->pulledUp(), true);
        checkFrame(1);
        QVERIFY(item("RecordingActionBar") == nullptr || !item("RecordingActionBar")->isVisible());
        QVERIFY(!preview->isEnabled());

        // The grabber's tap lowers it again, springing back to the low frame.
        tap(item("RecordingPanelGrabber"));
        checkFrame(0);
        QVERIFY(preview->isEnabled());
    }

    void aRecordingDeletedUnderItsPageIsUnavailable() {
        library(1);
        app_->setRecordingToPresent(app_->recordingList[0].id);
        QVERIFY(showHome());
        QTRY_VERIFY(item("PhoneRecordingPage") != nullptr);
        app_->recordingList.clear();
        app_->notify(PhoneHomeChange::recordings);
        QTRY_VERIFY(item("PhoneUnavailablePage") != nullptr);
        QQuickItem* unavailable = item("PhoneUnavailablePage");
        QCOMPARE(unavailable->property("title").toString(), QStringLiteral("Recording Unavailable"));
        QVERIFY(!item("PhoneRecordingPage")->isVisible());
    }

    void aTamperedSavedRunIsNotShown() {
        const auto recording = nevo::testing::sectionRecording(1, "Night", 120, 1'700'000'000);
        app_->recordingList = {recording};
        auto tampered = nevo::testing::sealedSpectrumRun(recording, {0, 1});
        std::get<nevo::PowerSpectrumAnalysis>(tampered.completedSnapshot->mutableResult())
            .channelResults[0]
            .powerSpectralDensity[0] = 9;
        app_->runs = {tampered};
        QVERIFY(show("PhoneSavedRunPage {}", {{QStringLiteral("runId"), nevo::qt::idText(tampered.id)}}));
        for (int i = 0; i < 400 && !item("SavedRunNotVerified"); ++i) settle();
        QQuickItem* failed = item("SavedRunNotVerified");
        QVERIFY(failed);
        QCOMPARE(failed->property("title").toString(), QStringLiteral("Saved Result Not Verified"));
        QVERIFY(failed->property("line").toString().startsWith(
            QStringLiteral("Saved result checksum mismatch.")));
        QVERIFY(item("SavedRunResultPage") == nullptr);
    }

    void theStripCatchesAnEdgeFifteenPointsOutButNotTwentyFive() {
        auto r = nevo::testing::sectionRecording(1, "Night", 1200, 1'700'000'000);
        app_->recordingList = {r};
        PhoneStartAnalysisModel launcher(app_, r);
        launcher.chooseKind(QStringLiteral("Custom Segment"));
        launcher.commitEnd(QStringLiteral("10:00"));
        launcher.commitStart(QStringLiteral("5:00"));
        QCOMPARE(launcher.stripStart(), 300.0);
        QCOMPARE(launcher.stripDuration(), 300.0);
        QVERIFY(
            show("Item { id: host; property var home; required property PhoneStartAnalysisModel launcher\n"
                 "PhoneStartAnalysisSheet { launcher: host.launcher } }",
                 {{QStringLiteral("launcher"), QVariant::fromValue(&launcher)}}));
        QTRY_VERIFY(item("AnalysisScopeStrip") != nullptr && item("AnalysisScopeStrip")->isVisible());
        QTRY_VERIFY(item("AnalysisScopeStrip")->width() > 100);
        QObject* sheet = findObject(root_.get(), "PhoneStartAnalysisSheet");
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTRY_COMPARE(sheet->property("dragDown").toDouble(), 0.0);
        QQuickItem* strip = item("AnalysisScopeStrip");
        const double k = strip->width() / 1200;
        const QPoint left = strip->mapToScene(QPointF(300 * k, strip->height() / 2)).toPoint();
        // 15 points outside the leading edge: the edge moves, the end stays.
        drag(left - QPoint(15, 0), -30, 0, 8);
        QTRY_VERIFY(launcher.stripStart() < 300);
        QCOMPARE(launcher.stripStart() + launcher.stripDuration(), 600.0);
        const double movedStart = launcher.stripStart();
        // 25 points outside it: the whole window moves, keeping its length.
        const double length = launcher.stripDuration();
        const QPoint newLeft = strip->mapToScene(QPointF(movedStart * k, strip->height() / 2)).toPoint();
        drag(newLeft - QPoint(25, 0), 20, 0, 8);
        QTRY_VERIFY(launcher.stripStart() > movedStart);
        QVERIFY(qAbs(launcher.stripDuration() - length) < 1e-6);
    }
};

NEVOSCAN_QTEST_MAIN(CompactHomeTest)
#include "tst_compact_home.moc"
