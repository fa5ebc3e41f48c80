// The compact recording page in QML, offscreen at 390 x 844 over a fake application: the
// workflow panel raised by a 120-point drag but not by an 80-point one and its frame on screen,
// the scrubber's drag, a second request for the shown recording, a recording deleted under its
// page, a tampered saved run.

#include <QTest>

#include "support/QtTestMain.h"
#include "compact/ui/CompactHomeScene.h"
#include "compact/ui/recording/PhoneRecordingPageModel.h"
#include "kit/ui/QtConversions.h"
#include "workspacepages/WorkspacePagesFixture.h"

using nevo::compact::testing::centreOf;
using nevo::compact::testing::CompactHomeScene;

class CompactRecordingPageTest : public QObject, protected CompactHomeScene {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startScene()); }
    void init() { startCase(); }
    void cleanup() { endCase(); }
    void cleanupTestCase() { endScene(); }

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

    // Asked again for the recording it already shows (the start's catch-up arriving after the
    // change itself pushed the page), the home view keeps the page opened from it.
    void aSecondRequestForTheShownRecordingKeepsThePageOpenedFromIt() {
        library(1);
        app_->setRecordingToPresent(app_->recordingList[0].id);
        QQuickItem* view = showHome();
        QVERIFY(view);
        QTRY_VERIFY(item("PhoneRecordingPageHost") != nullptr);
        waitForStacks();
        QQuickItem* stack = nullptr;
        for (QQuickItem* child : view->findChildren<QQuickItem*>())
            if (child->inherits("QQuickStackView") && child->property("depth").toInt() > 1) stack = child;
        QVERIFY(stack);  // the home's stack: its root and the recording's page
        auto* page = item("PhoneRecordingPageHost")->property("model").value<PhoneRecordingPageModel*>();
        QVERIFY(page);
        page->openFiles();
        QTRY_COMPARE(stack->property("depth").toInt(), 3);
        auto* opened = stack->property("currentItem").value<QQuickItem*>();
        QVERIFY(opened);
        QMetaObject::invokeMethod(view, "pushRecording",
                                  Q_ARG(QVariant, nevo::qt::idText(app_->recordingList[0].id)));
        waitForStacks();
        QCOMPARE(stack->property("depth").toInt(), 3);
        QCOMPARE(stack->property("currentItem").value<QQuickItem*>(), opened);
    }

    // The header's star toggles: an unstarred recording reads "Star" in a white outline, a tap
    // stores true and turns it gold, reading "Unstar"; a second tap removes the flag (absent, not
    // false) and the outline comes back.
    void theStarButtonStarsAndUnstars() {
        library(1);
        app_->setRecordingToPresent(app_->recordingList[0].id);
        QVERIFY(showHome());
        QTRY_VERIFY(item("RecordingStarButton") != nullptr);
        waitForStacks();
        QQuickItem* star = item("RecordingStarButton");
        QQuickItem* icon = nullptr;
        QQuickItem* area = nullptr;
        for (QQuickItem* child : star->childItems()) {
            if (child->property("name").isValid()) icon = child;
            if (child->property("accessibleName").isValid()) area = child;
        }
        QVERIFY(icon && area);
        const auto reads = [&](const char* symbol, const char* label) {
            return icon->property("name").toString() == QLatin1String(symbol) &&
                   area->property("accessibleName").toString() == QLatin1String(label);
        };
        QVERIFY(!app_->recordingList[0].isStarred.has_value());
        QVERIFY(reads("star", "Star"));
        tap(star);
        QTRY_COMPARE(app_->recordingList[0].isStarred, std::optional<bool>(true));
        QTRY_VERIFY(reads("star.fill", "Unstar"));
        tap(star);
        QTRY_VERIFY(!app_->recordingList[0].isStarred.has_value());
        QTRY_VERIFY(reads("star", "Star"));
        tap(star);
        QTRY_COMPARE(app_->recordingList[0].isStarred, std::optional<bool>(true));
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
};

NEVOSCAN_QTEST_MAIN(CompactRecordingPageTest)
#include "tst_compact_recording_page.moc"
