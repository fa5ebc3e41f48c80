// Where a recording was viewed, in the whole application over fresh Documents, offscreen: the
// compact viewer closed at a place, and a wide recording tab closed at another, are what the Home
// tab's continue card and activity, the recording page and the viewer's recents show, and what
// recordings.json holds after a relaunch.

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/ui/AppModelObject.h"
#include "app/ui/AppSettings.h"
#include "app/ui/EEG_NevoscanApp.h"
#include "base/Files.h"
#include "compact/ui/CompactAppFixture.h"
#include "compact/ui/viewer/CompactViewerModel.h"
#include "kit/ui/QtConversions.h"
#include "store/RecordingLibrary.h"
#include "support/QtTestMain.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerPagingModel.h"
#include "viewer/ui/ViewerUiFixture.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace fs = std::filesystem;

using compact_fixture::centreOf;
using compact_fixture::shown;
using nevo::testing::waitFor;

// Runs the application on a temporary Documents folder holding one recording, and follows its last
// viewed second from a closed viewer into the pages that show it. The slots run in the order they
// are declared and share the application, the window and the recording, so the second test starts
// from the place the first one left. Items are found by name and their models read through
// properties. Because the interface catches up through the event loop, most steps poll with
// waitFor before they look further.
class CompactViewingPlaceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<nevo::files::ScopedTempDirectory> temp_;
    // Held here as well as by the application, so the same settings object outlives app_.reset()
    // and is handed to the next launch.
    std::shared_ptr<AppSettings> settings_;
    std::unique_ptr<EEG_NevoscanApp> app_;
    // Not owned: it is a root object of app_'s engine and goes away with app_, so it has to be
    // cleared or looked up again whenever app_ is replaced.
    QQuickWindow* window_ = nullptr;
    // Fixed, because the EDF file's name, the library entry and the wide tab's identifier are all
    // built from it.
    const nevo::Uuid id_ = *nevo::Uuid::parse("7B000000-0000-4000-8000-000000000001");

    fs::path documents() const { return temp_->path() / "Documents"; }

    // Builds the application over documents() and finds its window, returning false if loading
    // fails, the first root object is not a window or the window is never exposed. An earlier
    // application must be reset before calling this: the new one is constructed before the
    // assignment would destroy the old, and both would then be running on one folder.
    bool launch(QSize size) {
        EEG_NevoscanApp::Options options;
        options.documents = documents();
        options.settings = settings_;
        options.arguments = {QStringLiteral("eeg-nevoscan"), QStringLiteral("--ui-testing")};
        app_ = std::make_unique<EEG_NevoscanApp>(options);
        if (!app_->load()) return false;
        window_ = qobject_cast<QQuickWindow*>(app_->engine().rootObjects().value(0));
        if (!window_) return false;
        // Sized before it is shown, so the first exposure already has the layout the test asked
        // for.
        window_->resize(size);
        window_->show();
        return QTest::qWaitForWindowExposed(window_);
    }

    // Starts one level above the content item when it has a parent, so that the content item's
    // siblings are searched too.
    QQuickItem* item(const QString& name) const {
        QQuickItem* root = window_->contentItem()->parentItem() ? window_->contentItem()->parentItem()
                                                                : window_->contentItem();
        return shown(root, name);
    }
    // An item that is not shown reads as an empty string, which lets waitFor poll this before the
    // page exists.
    QString textOf(const QString& name) const {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    bool click(const QString& name) const {
        QQuickItem* target = item(name);
        if (!target) return false;
        QTest::mouseClick(window_, Qt::LeftButton, {}, centreOf(target));
        return true;
    }
    // Points into the model's own list, so it is looked up afresh for each check instead of being
    // kept while the application runs.
    const nevo::Recording* recording() const {
        for (const nevo::Recording& r : app_->appModel()->model().recordings())
            if (r.id == id_) return &r;
        return nullptr;
    }
    // The viewer screen an item holds (its `viewer`), once it shows a read window.
    static ViewerModel* loadedViewer(QQuickItem* holder) {
        // Null until the screen has appeared, its read has finished and it has rows. Callers poll
        // for a non-null result before moving the window start, so that they do not page a viewer
        // that is still loading.
        auto* viewer = holder ? holder->property("viewer").value<ViewerModel*>() : nullptr;
        return viewer && viewer->hasAppeared() && !viewer->paging()->isLoading() && viewer->rowCount() > 0
                   ? viewer
                   : nullptr;
    }
    // The compact viewer's own model, its recents among them.
    CompactViewerModel* compactViewer() const {
        QQuickItem* host = item(QStringLiteral("PhoneViewerHost"));
        return host ? host->property("model").value<CompactViewerModel*>() : nullptr;
    }
    // With NEVOSCAN_SCREENSHOT_DIR set, the window as it is now.
    void grab(const QString& file) const {
        const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (shots.isEmpty()) return;
        QDir().mkpath(shots);
        window_->grabWindow().save(shots + QLatin1Char('/') + file);
    }
    // The page's model is used as a plain QObject, by property and method name, so its type is not
    // needed here.
    QObject* recordingPage() const {
        QQuickItem* preview = item(QStringLiteral("RecordingPreview"));
        return preview ? preview->property("model").value<QObject*>() : nullptr;
    }
    QString placeOnRecordingPage() const {
        QObject* page = recordingPage();
        return page ? page->property("placeText").toString() : QString();
    }
    QStringList activityDetails() const {
        QQuickItem* activity = item(QStringLiteral("PhoneHomeActivity"));
        QObject* home = activity ? activity->property("home").value<QObject*>() : nullptr;
        QStringList details;
        if (!home) return details;
        for (const QVariant& row :
             nevo::testing::listRows(home->property("activityRows").value<QAbstractItemModel*>()))
            details << row.toMap().value(QStringLiteral("detail")).toString();
        return details;
    }

private slots:
    // One recording of ten minutes, opened before and never paged.
    void initTestCase() {
        // The folder comes first: the settings file and documents() both lie inside it.
        temp_ = std::make_unique<nevo::files::ScopedTempDirectory>("compact-viewing-place");
        settings_ =
            std::make_shared<AppSettings>(QString::fromStdString((temp_->path() / "settings.json").string()));
        // The folder must exist before the EDF file is written into it.
        fs::create_directories(documents() / "Recordings");
        nevo::testing::EdfTestFile file = nevo::testing::sineChannels(2, 600);
        file.channels[0].label = "Fz";
        file.channels[1].label = "Cz";
        const fs::path path = documents() / ("Recordings/" + id_.text() + ".edf");
        file.write(path);
        // The entry is built from the header of the file just written, so the library and the file
        // agree on the channels.
        nevo::Recording r = nevo::testing::recordingOf(nevo::EDFParser::parseHeader(path), id_,
                                                       "Evening Rest", "QVR-00000001", 600, 1'735'689'600);
        // Opened but with no viewed place set, which is the state the first test expects to read
        // as 00:00.
        r.lastOpenedAt = nevo::Timestamp::fromUnixSeconds(1'735'700'000);
        // Saved before the launch, so the recording is already in the library when the application
        // loads.
        nevo::store::RecordingLibrary(documents()).save({r});
        QVERIFY(launch({390, 844}));
    }
    void cleanupTestCase() {
        // The application goes before the folder its files are in.
        app_.reset();
        temp_.reset();
    }

    // Closed in the compact viewer at 07:57, the recording continues there: the card, its play
    // button, the activity, the recording page and, reopened from it, the viewer's recents.
    void theCompactViewerKeepsWhereItWasClosed() {
        // A recording without a viewed place is still offered on the card, at its beginning.
        QVERIFY(waitFor(
            [&] { return textOf(QStringLiteral("HomeContinuePosition")) == QLatin1String("00:00"); }));
        QVERIFY(!activityDetails().join(QLatin1Char('|')).contains(QLatin1String("Viewed to")));
        QVERIFY(click(QStringLiteral("HomeContinuePlay")));
        ViewerModel* viewer = nullptr;
        // The condition assigns viewer as it polls, so the pointer is set once the wait succeeds.
        QVERIFY(waitFor([&] { return (viewer = loadedViewer(item(QStringLiteral("PhoneViewerHost")))); }));
        // 477 s is 7 × 60 + 57, the 07:57 read below.
        viewer->paging()->setWindowStart(477);
        QVERIFY(click(QStringLiteral("ViewerBackButton")));
        // The viewer is gone from here on; its pointer is assigned again before the next use.
        QVERIFY(waitFor([&] { return !item(QStringLiteral("PhoneViewerHost")); }));

        QVERIFY(waitFor(
            [&] { return textOf(QStringLiteral("HomeContinuePosition")) == QLatin1String("07:57"); }));
        // The stored value is the exact second, not one read back from the card's text.
        QCOMPARE(recording()->lastViewedSeconds, std::optional(477.0));
        QCOMPARE(item(QStringLiteral("HomeContinuePlay"))->property("accessibleName").toString(),
                 QStringLiteral("Continue at 07:57"));
        QVERIFY(activityDetails().contains(QStringLiteral("Viewed to 07:57")));
        grab(QStringLiteral("compact-continue-card-after-viewing.png"));

        QVERIFY(click(QStringLiteral("HomeContinueDetails")));
        QVERIFY(waitFor([&] { return placeOnRecordingPage() == QLatin1String("07:57"); }));
        // The page's Open Viewer, as its button activates it.
        QVERIFY(QMetaObject::invokeMethod(recordingPage(), "openViewer"));
        QVERIFY(waitFor([&] { return (viewer = loadedViewer(item(QStringLiteral("PhoneViewerHost")))); }));
        // Reopening starts five seconds ahead of the kept place, 477 - 5 = 472, while the recents
        // still name 07:57 itself.
        QCOMPARE(viewer->paging()->windowStart(), 472.0);
        const QVariantList recents = compactViewer()->recents();
        QCOMPARE(recents.size(), 1);
        QCOMPARE(recents.at(0).toMap().value(QStringLiteral("place")).toString(), QStringLiteral("at 07:57"));
        // Closed again further on, the page follows.
        viewer->paging()->setWindowStart(530);
        QVERIFY(click(QStringLiteral("ViewerBackButton")));
        // 530 s is 8 × 60 + 50. The page was open beneath the viewer, so it has to update without
        // being opened again.
        QVERIFY(waitFor([&] { return placeOnRecordingPage() == QLatin1String("08:50"); }));
        // (The page's own slide in runs on the scene graph's animators: the picture waits for it.)
        if (!qEnvironmentVariableIsEmpty("NEVOSCAN_SCREENSHOT_DIR")) {
            QTest::qWait(600);
            grab(QStringLiteral("compact-recording-page-after-viewing.png"));
        }
    }

    // A wide window's recording tab closed at 05:00 keeps that place too: the compact card shows
    // it, and so does the next launch, from recordings.json.
    void aWideTabKeepsWhereItWasClosedAcrossARelaunch() {
        // Resizing the running window swaps the layouts, so the wide shell has to be waited for
        // before its model can be read.
        window_->resize(1280, 800);
        QQuickItem* shell = nullptr;
        QVERIFY(waitFor([&] { return (shell = item(QStringLiteral("WorkspaceShell"))); }));
        auto* workspace = shell->property("workspace").value<WorkspaceWindowModel*>();
        QVERIFY(workspace);
        QVERIFY(workspace->openRecordingTab(nevo::qt::quuid(id_)));
        ViewerModel* viewer = nullptr;
        QVERIFY(waitFor([&] { return (viewer = loadedViewer(item(QStringLiteral("ViewerPage")))); }));
        viewer->paging()->setWindowStart(300);
        // The tab identifier is the prefix and the bare id. QUuid writes lower case, giving
        // recording:7b000000-0000-4000-8000-000000000001.
        workspace->closeTab(QStringLiteral("recording:") +
                            nevo::qt::quuid(id_).toString(QUuid::WithoutBraces));
        // The first test left 530 here, so reaching 300 shows that closing the tab wrote a new
        // place.
        QVERIFY(waitFor([&] { return recording()->lastViewedSeconds == 300.0; }));

        window_->resize(390, 844);
        QVERIFY(waitFor(
            [&] { return textOf(QStringLiteral("HomeContinuePosition")) == QLatin1String("05:00"); }));

        // Taken down before the library is read, so the check sees what the application left on
        // disk; window_ went with it.
        app_.reset();
        window_ = nullptr;
        const auto stored = nevo::store::RecordingLibrary(documents()).load();
        QCOMPARE(stored.size(), std::size_t(1));
        QCOMPARE(stored[0].lastViewedSeconds, std::optional(300.0));
        // Same folder and settings object, new application: the 05:00 below can only have come
        // from what was stored.
        QVERIFY(launch({390, 844}));
        QVERIFY(waitFor(
            [&] { return textOf(QStringLiteral("HomeContinuePosition")) == QLatin1String("05:00"); }));
    }
};

NEVOSCAN_QTEST_MAIN(CompactViewingPlaceTest)
#include "tst_compact_viewing_place.moc"
