/*
 * Runs the application in a window on a 1440 x 900 offscreen screen and checks what its user meets
 * there, from the first launch through looks, menus and forms to quitting. A test starts the
 * application with launch(), finds items by object name, acts on them with keys, clicks, signals
 * or properties, and then reads the models, the items or a grabbed picture. The settings object
 * belongs to the fixture and not to the application, so a second launch in one test plays a
 * relaunch. The launch curtain, the notifications and the import handlers are shared by the whole
 * process and outlast a test, which makes the order of the tests matter for them.
 */
#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QPalette>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "app/ImportMenuHandlers.h"
#include "app/ui/LaunchCurtainObject.h"
#include "app/ui/AppEnvironment.h"
#include "app/ui/AppModelObject.h"
#include "app/ui/AppNotifications.h"
#include "app/ui/AppSettings.h"
#include "app/ui/EEG_NevoscanApp.h"
#include "app/FirstWindowSize.h"
#include "app/ui/RootViewModel.h"
#include "kit/ui/QmlAttached.h"
#include "kit/ui/QmlModuleFiles.h"
#include "settings/ui/FeedbackFormModel.h"
#include "settings/ui/WebsiteUpdater.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "base/Files.h"
#include "kit/ui/KitPaletteObject.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "support/OffscreenScreen.h"
#include "support/QtTestMain.h"

namespace fs = std::filesystem;

namespace {

// Turns the event loop until `done` holds. It has no time limit of its own, unlike QTRY_VERIFY, so
// it suits conditions that are bound to come; one that does not come is ended by Qt Test's
// watchdog and not by a failed check here.
template <class Predicate>
void processEventsUntil(Predicate done) {
    // The condition is asked before events are handled, so one that already holds returns with no
    // turn of the event loop.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
}

// The contrast ratio of two colours (WCAG 2: 1 for equal colours, 21 for black on white).
double contrast(const QColor& a, const QColor& b) {
    // Relative luminance: each channel is brought from its sRGB coding to linear light and then
    // weighted by how bright the eye finds it. The weights add up to 1, so white gives 1 and black
    // 0; a mid grey of 0.5 gives about 0.214, not 0.5.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The larger luminance goes on top, so the order of the two colours does not matter, and the
    // 0.05 keeps the divisor above zero for black. On a black ground a text needs a luminance of
    // 0.175 to reach 4.5: (0.175 + 0.05) / 0.05.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour of the window's pixel at `item`'s point `at`.
QColor pixelAt(const QImage& shot, QQuickItem* item, QPointF at) {
    // Items are placed in logical points and the grabbed picture in device pixels, hence the
    // scale: at a ratio of 2 the scene point (10, 4) is read at pixel (20, 8).
    const QPointF scene = item->mapToScene(at);
    const double scale = item->window()->devicePixelRatio();
    // The point has to lie inside the picture. Outside it QImage gives back an invalid colour, and
    // a contrast worked out from that would mean nothing.
    return shot.pixelColor(qRound(scene.x() * scale), qRound(scene.y() * scale));
}

// Writes a picture of the window for a person to look at, and does so when NEVOSCAN_SCREENSHOT_DIR
// is set; an ordinary run leaves no files. A failing QVERIFY here records the failure and leaves
// this helper, while the calling test goes on.
void saveShot(QQuickWindow* window, const QString& name) {
    const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    QVERIFY(window->grabWindow().save(dir + QLatin1Char('/') + name));
}

}  // namespace

// The fixture. Qt Test runs the private slots in the order they are declared, with init() and
// cleanup() around each test, so folders and settings are new for a test while the process, its
// singletons and its palette carry on.
class AppWindowTest : public QObject {
    Q_OBJECT

public:
    // A desktop's screen, where the window's first frame is the wide layout's (the platform's own
    // 800 x 600 screen would give a compact window).
    static void initMain() { nevo::testing::useOffscreenScreen({1440, 900}); }

private:
    // Lasts for the whole run: the environment variables set in initTestCase() point into it, so
    // cleanup() leaves it alone.
    std::unique_ptr<nevo::files::ScopedTempDirectory> configHome_;
    // One test's folder, holding its settings.json and its Documents. Launches within the same
    // test share it.
    std::unique_ptr<nevo::files::ScopedTempDirectory> temp_;
    // Handed to each application that launch() makes and kept here as well, so a test can read
    // what a closed application stored, or change it before the next launch.
    std::shared_ptr<AppSettings> settings_;

    // Makes and loads an application on this test's folder and settings, and returns null when
    // loading fails. The updater is passed as a plain pointer and stays the caller's, so it has to
    // outlive the application. The default arguments carry no automation flag, which is what lets
    // the first-run tests meet the welcome.
    std::unique_ptr<EEG_NevoscanApp> launch(
        QStringList arguments = {QStringLiteral("eeg-nevoscan")}, WebsiteUpdater* updater = nullptr,
        nevo::feedback::EndpointPolicy feedbackPolicy = nevo::feedback::EndpointPolicy::httpsOnly) {
        EEG_NevoscanApp::Options options;
        options.updater = updater;
        options.feedbackPolicy = feedbackPolicy;
        // The folder lies under temp_, so a second launch finds the recordings of the first, while
        // another test starts with an empty library.
        options.documents = temp_->path() / "Documents";
        fs::create_directories(*options.documents);
        options.settings = settings_;
        options.arguments = arguments;
        auto app = std::make_unique<EEG_NevoscanApp>(options);
        if (!app->load()) return nullptr;
        return app;
    }

    // Gives null when there is no root object: value(0) of an empty list is a null pointer, and
    // the cast passes it on.
    static QQuickWindow* windowOf(EEG_NevoscanApp& app) {
        return qobject_cast<QQuickWindow*>(app.engine().rootObjects().value(0));
    }

    // Searches by QObject parentage and finds hidden items too, so it serves for checking that
    // something is there but not shown. What a loader made may not be reachable this way;
    // shownItem() is for that.
    static QQuickItem* item(QQuickWindow* window, const QString& name) {
        return window->findChild<QQuickItem*>(name);
    }

    // A visible item by name through the item tree (items of loaders are not QObject children).
    static QQuickItem* shownItem(QQuickItem* root, const QString& name) {
        // isVisible() already takes the parents into account, so a hidden item ends the search of
        // its whole branch. A null root is an ordinary "not found", which lets callers repeat the
        // search while the window is still being built.
        if (!root || !root->isVisible()) return nullptr;
        if (root->objectName() == name) return root;
        // Depth first in the order of the children: of two shown items with the same name, the
        // first one met is returned.
        for (QQuickItem* child : root->childItems())
            if (QQuickItem* found = shownItem(child, name)) return found;
        return nullptr;
    }

    // Reads the card's own `shown` flag and not its visibility or opacity, so the answer is right
    // at once after a key press, without waiting for a fade. With no card the answer is false.
    static bool welcomeShown(QQuickWindow* window) {
        QQuickItem* card = item(window, QStringLiteral("WorkspaceWelcomeCard"));
        return card && card->property("shown").toBool();
    }

private slots:
    void initTestCase() {
        // The update plug-in keeps its settings in the user's folder: this run's own.
        configHome_ = std::make_unique<nevo::files::ScopedTempDirectory>("app-window-config");
        // Set here, before a test makes its first application, so that the plug-in cannot have
        // looked in the real user's folder already.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(configHome_->path().string()));
        // Points at a folder that is not made here, which keeps settings installed for the whole
        // system out of the run as well.
        qputenv("XDG_CONFIG_DIRS", QByteArray::fromStdString((configHome_->path() / "none").string()));
        // The pointer hovers the controls, as on a desktop (the offscreen platform has no mouse).
        qputenv("QT_QUICK_CONTROLS_HOVER_ENABLED", "1");
    }

    // The folder comes first because the settings file's path is built from it. The file does not
    // exist yet, so a test begins as a new installation.
    void init() {
        temp_ = std::make_unique<nevo::files::ScopedTempDirectory>("app-window");
        settings_ =
            std::make_shared<AppSettings>(QString::fromStdString((temp_->path() / "settings.json").string()));
    }

    // Also runs after a failed test. The applications are locals of the tests and gone by now; the
    // settings are let go before their folder is removed, so nothing is left that would write into
    // a deleted folder.
    void cleanup() {
        settings_.reset();
        temp_.reset();
    }

    void opensOneTitledWindowWithTheWorkspaceOrItsPlaceholder() {
        const auto app = launch();
        QVERIFY(app);
        QCOMPARE(app->engine().rootObjects().size(), 1);
        QQuickWindow* window = windowOf(*app);
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("EEG Nevoscan"));
        // The same minimum width of 320 comes back in
        // aRelaunchKeepsTheWindowSizeAndStartsAtHome(), where a narrower stored frame is widened
        // to it. Change the two together.
        QCOMPARE(window->minimumSize(), QSize(320, 568));
        QVERIFY(item(window, QStringLiteral("RootView")));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* loader = item(window, QStringLiteral("WorkspaceShellLoader"));
        auto* placeholder = item(window, QStringLiteral("EmptyWorkspacePage"));
        QVERIFY(loader && placeholder);
        // Either the shell is built in and loaded, or the empty page holds its place.
        QCOMPARE(placeholder->isVisible(), loader->property("item").value<QObject*>() == nullptr);
        // A grab is in device pixels: a window of 1320 x 770 points at a ratio of 2 gives a
        // picture of 2640 x 1540.
        const QImage shot = window->grabWindow();
        QCOMPARE(shot.size(), window->size() * window->devicePixelRatio());
        saveShot(window, QStringLiteral("app-window.png"));
    }

    void theLaunchCurtainCoversNothingUntilShownThenRunsItsIntroOrIsSkipped() {
        const auto app = launch();
        QVERIFY(app);
        QQuickWindow* window = windowOf(*app);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* curtain = item(window, QStringLiteral("PadLaunchCurtain"));
        QVERIFY(curtain);
        // At launch it covers nothing and takes no taps.
        QVERIFY(!curtain->property("isShown").toBool());
        // Checked apart from the curtain's own flag, since visibility and the enabled state are
        // what decide whether Qt draws the item and gives it input.
        QVERIFY(!curtain->isVisible());
        QVERIFY(!curtain->isEnabled());
        // The root view asked the curtain to finish; no curtain window was showing.
        QVERIFY(!LaunchCurtainObject::instance()->isFinishing());

        // Shown, it covers the window's content (below the menu bar) and goes by itself after its
        // intro.
        curtain->setProperty("isShown", true);
        QVERIFY(curtain->isVisible());
        auto* menuBar = window->property("menuBar").value<QQuickItem*>();
        QVERIFY(menuBar && menuBar->height() > 0);
        // The curtain fills the content and leaves the menu bar free. With a bar 30 points high, a
        // window of 1320 x 770 would need a curtain of 1320 x 740.
        QCOMPARE(curtain->size(), QSizeF(window->width(), window->height() - menuBar->height()));
        saveShot(window, QStringLiteral("launch-curtain.png"));
        // Nothing is pressed here, so the intro has to end through its own timers, within the five
        // seconds that QTRY_VERIFY waits by default.
        QTRY_VERIFY(!curtain->property("isShown").toBool());
        // The hiding step and the ground's fade run on separate timers: on a loaded machine the fade
        // may still be in its last frame when the curtain hides.
        QTRY_COMPARE(curtain->property("ground").toReal(), 0.0);

        // A tap skips it quickly.
        curtain->setProperty("ground", 1.0);
        // The first showing left the ground faded to 0, so it was set back to 1 before this second
        // showing.
        curtain->setProperty("isShown", true);
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, window->height() / 2));
        QTRY_VERIFY(!curtain->property("isShown").toBool());
        QVERIFY(!curtain->isVisible());
    }

    // The curtain object is one for the process. Earlier launches found no curtain showing and so
    // did not use up its single finish, as the test before this one checks. A test that needs an
    // unfinished curtain has to be declared above this one.
    void aShowingCurtainWindowGoesOnceTheRootViewHasAppeared() {
        auto* curtain = LaunchCurtainObject::instance();
        curtain->shown();
        QVERIFY(curtain->isShowing());
        // Connected before the launch, so that a signal sent while the application is loading is
        // counted too.
        QSignalSpy takeAway(curtain, &LaunchCurtainObject::takeAway);
        {
            const auto app = launch();
            QVERIFY(app);
            // The request to finish has been made by the time launch() returns, while taking the
            // curtain away needs the event loop. That is why the signal is waited for below and
            // this state is not.
            QVERIFY(curtain->isFinishing());
            QTRY_COMPARE(takeAway.count(), 1);
            QVERIFY(!curtain->isShowing());
        }
        // Finishing happens once per process: a later window changes nothing.
        curtain->shown();
        // After its one finish the object no longer takes up a call of shown(), so a second window
        // cannot bring the curtain back.
        QVERIFY(!curtain->isShowing());
        const auto later = launch();
        QVERIFY(later);
        // That nothing happens can be seen only after some time: the pause gives a wrong second
        // signal the chance to arrive before the count is compared.
        QTest::qWait(50);
        QCOMPARE(takeAway.count(), 1);
    }

    // Goes through three stages on one settings file: a first run that pages to the end and
    // finishes with the import, a relaunch where the stored flag keeps the welcome away, and a
    // request that brings it back.
    void firstRunShowsTheWelcomeOnceAndItPagesThrough() {
        {
            const auto app = launch();
            QVERIFY(app);
            QQuickWindow* window = windowOf(*app);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QVERIFY(welcomeShown(window));
            QVERIFY(item(window, QStringLiteral("WelcomeIntroduction")));
            QQuickItem* card = item(window, QStringLiteral("WorkspaceWelcomeCard"));
            processEventsUntil([&] { return card->opacity() == 1.0; });  // after the fade
            saveShot(window, QStringLiteral("welcome-light.png"));
            QObject* cardModel =
                item(window, QStringLiteral("WorkspaceWelcomeCard"))->property("cardModel").value<QObject*>();
            QVERIFY(cardModel);
            // The model counts pages from 0 and the label from 1: page 0 reads "Page 1 of 4" here,
            // and page 3 reads "Page 4 of 4" after the loop.
            QCOMPARE(cardModel->property("dotsLabel").toString(), QStringLiteral("Page 1 of 4"));
            QVERIFY(item(window, QStringLiteral("WelcomeContinue")));
            // Each page's picture is on screen with it: the mark, or the page's own layer.
            const auto pictureShown = [&] {
                // The picture's name is asked for again at each call, so the same check follows
                // the card from page to page.
                const QString picture = cardModel->property("shownPage").toMap().value("picture").toString();
                QQuickItem* shown =
                    shownItem(window->contentItem(), picture == QStringLiteral("mark")
                                                         ? QStringLiteral("WelcomeLogoMark")
                                                         : QStringLiteral("WelcomePictureLayer-") + picture);
                // A picture's layer is a holder with its content in `item`; the mark is the
                // picture itself. Looking at the content makes a holder that is shown but has
                // loaded nothing fail the check.
                QQuickItem* layer = shown && picture != QStringLiteral("mark")
                                        ? shown->property("item").value<QQuickItem*>()
                                        : shown;
                return layer && layer->isVisible() && layer->width() > 0 && layer->height() > 0;
            };
            QVERIFY(pictureShown());
            // Collects the name of each page's picture, beginning with the first page, for the
            // comparison after the loop.
            QStringList pictures{cardModel->property("shownPage").toMap().value("picture").toString()};
            // Three presses of Return lead from page 0 to page 3. With i at 0 the card has just
            // reached its second page, hence the i + 2 in the names.
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(window, Qt::Key_Return);
                QTest::qWait(300);  // the page's transitions
                saveShot(window, QStringLiteral("welcome-page-%1.png").arg(i + 2));
                QVERIFY2(pictureShown(), qPrintable(QStringLiteral("page %1").arg(i + 2)));
                pictures << cardModel->property("shownPage").toMap().value("picture").toString();
            }
            // Four names must be left once repeats are dropped, so no two pages may share a
            // picture.
            pictures.removeDuplicates();
            QCOMPARE(pictures.size(), 4);
            QCOMPARE(cardModel->property("page").toInt(), 3);
            QCOMPARE(cardModel->property("dotsLabel").toString(), QStringLiteral("Page 4 of 4"));
            auto* import = item(window, QStringLiteral("WelcomeImport"));
            QVERIFY(import);
            QCOMPARE(import->property("text").toString(), QStringLiteral("Import Recordings"));
            app->appModel()->setAppearance(QStringLiteral("dark"));
            QTest::qWait(300);  // the page dots' and pictures' transitions
            saveShot(window, QStringLiteral("welcome-dark.png"));

            // The import ending: the welcome is seen and gone, and without a workspace importer
            // the layout is asked for its picker once, after the pause.
            nevo::app::ImportMenuHandlers::workspace() = nullptr;
            // Started before the key press, so the measured time covers the whole pause and cannot
            // come out shorter than it.
            QElapsedTimer sinceClose;
            sinceClose.start();
            QTest::keyClick(window, Qt::Key_Return);
            QVERIFY(!welcomeShown(window));
            processEventsUntil([&] { return app->appModel()->importPickerRequest() > 0; });
            // Not before the pause (a coarse timer may fire up to a twentieth early); a loaded
            // machine may make it later, never sooner.
            QVERIFY(sinceClose.elapsed() >= RootViewModel::importDelayMs * 19 / 20);
            // Waits the length of the pause once more, so that a request made twice would show as
            // a count of 2.
            QTest::qWait(RootViewModel::importDelayMs);
            QCOMPARE(app->appModel()->importPickerRequest(), 1);
            QCOMPARE(settings_->boolValue("hasSeenWelcomeIntroduction"), std::optional<bool>(true));
        }
        // Written out and then read through a new settings object, so the relaunch depends on what
        // is in the file and not on values still held in memory.
        settings_->sync();
        settings_ =
            std::make_shared<AppSettings>(QString::fromStdString((temp_->path() / "settings.json").string()));
        // Launched without an automation argument, so the stored flag is the reason the welcome
        // stays away.
        const auto again = launch();
        QQuickWindow* window = windowOf(*again);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!welcomeShown(window));
        // Asked for again, it comes back on its first page; Escape skips it.
        AppNotifications::instance().postShowWelcomeAgain();
        // Checked with no turn of the event loop in between: the notification has to reach the
        // card within the call.
        QVERIFY(welcomeShown(window));
        QCOMPARE(item(window, QStringLiteral("WorkspaceWelcomeCard"))
                     ->property("cardModel")
                     .value<QObject*>()
                     ->property("page")
                     .toInt(),
                 0);
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!welcomeShown(window));
    }

    void automationArgumentsKeepTheWelcomeAway() {
        const auto app = launch({QStringLiteral("eeg-nevoscan"), QStringLiteral("--review-script")});
        QQuickWindow* window = windowOf(*app);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!welcomeShown(window));
        // Nothing at all is stored, not even false. An automated run therefore does not use up the
        // welcome, and a later ordinary launch with the same settings still counts as the first.
        QCOMPARE(settings_->boolValue("hasSeenWelcomeIntroduction"), std::nullopt);
    }

    void theActiveErrorShowsOneAlertThatOkClears() {
        const auto app = launch({QStringLiteral("--ui-testing")});
        QQuickWindow* window = windowOf(*app);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Looked up as a plain QObject because a popup is not a QQuickItem; item() and shownItem()
        // would not return it.
        auto* alert = window->findChild<QObject*>(QStringLiteral("AppErrorAlert"));
        QVERIFY(alert);
        QVERIFY(!alert->property("visible").toBool());
        app->appModel()->setActiveError(QStringLiteral("Recording was not saved. <b>x</b>"));
        QVERIFY(alert->property("visible").toBool());
        QCOMPARE(alert->property("title").toString(), QStringLiteral("EEG Nevoscan"));
        auto* message = window->findChild<QObject*>(QStringLiteral("AppErrorMessage"));
        // The message holds markup on purpose: the text must carry the tags as the characters they
        // are, with nothing removed or rewritten.
        QCOMPARE(message->property("text").toString(), QStringLiteral("Recording was not saved. <b>x</b>"));
        saveShot(window, QStringLiteral("alert.png"));
        // Its "OK", shown and inside the alert (each time it is shown).
        const auto okButton = [&]() -> QQuickItem* {
            // A popup is visible as soon as its opening begins and `opened` once that has ended.
            // Measuring earlier could catch the button while it is still moving or scaled.
            processEventsUntil([&] { return alert->property("opened").toBool(); });
            auto* footer = alert->property("footer").value<QQuickItem*>();
            auto* background = alert->property("background").value<QQuickItem*>();
            if (!footer || !background) return nullptr;
            const auto rect = [](const QQuickItem* i) {
                return i->mapRectToScene({0, 0, i->width(), i->height()});
            };
            // An item counts as the button when it reads "OK", is visible, has an area and lies
            // within the alert's background, with half a point allowed for rounding. Items without
            // a `text` property give an empty string here and are passed over.
            for (auto* button : footer->findChildren<QQuickItem*>())
                if (button->property("text").toString() == QStringLiteral("OK") && button->isVisible() &&
                    !rect(button).isEmpty() &&
                    rect(background).adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect(button)))
                    return button;
            return nullptr;
        };
        QVERIFY(okButton());
        // The first of three ways to close the alert: accepting it, closing it, and clicking its
        // button. After each of them the model must hold no error, or the next message would meet
        // an old one.
        QMetaObject::invokeMethod(alert, "accept");
        processEventsUntil([&] { return !alert->property("visible").toBool(); });
        QVERIFY(!app->appModel()->hasActiveError());
        // The next message shows the alert again; closing it any other way clears it too.
        app->appModel()->setActiveError(QStringLiteral("Export was not saved."));
        QVERIFY(alert->property("visible").toBool());
        QCOMPARE(message->property("text").toString(), QStringLiteral("Export was not saved."));
        QVERIFY(okButton());
        QMetaObject::invokeMethod(alert, "close");
        processEventsUntil([&] { return !alert->property("visible").toBool(); });
        QVERIFY(!app->appModel()->hasActiveError());
        // A third message: its "OK" clicked closes and clears it.
        app->appModel()->setActiveError(QStringLiteral("Import was not finished."));
        // Searched again for this opening, which also waits until the alert has fully opened; a
        // click during the transition could miss the button.
        QQuickItem* ok = okButton();
        QVERIFY(ok);
        QTest::mouseClick(window, Qt::LeftButton, {},
                          ok->mapToScene({ok->width() / 2, ok->height() / 2}).toPoint());
        processEventsUntil([&] { return !alert->property("visible").toBool(); });
        QVERIFY(!app->appModel()->hasActiveError());
    }

    // A swatch picked on the Settings page reaches the kit's controls in the next frame, and the
    // shell (with the page the user is on) is not rebuilt; Dark repaints the window and the page.
    void settingsLooksReachTheWindowAtOnceWithoutARebuild() {
        // The order matters: the page and the light ground colour are taken before the looks
        // change, because the later checks compare against them.
        const auto app = launch({QStringLiteral("--ui-testing")});
        QQuickWindow* window = windowOf(*app);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        app->rootModel()->workspaceModel()->showHomeSection(QStringLiteral("Settings"));
        QQuickItem* page = nullptr;
        processEventsUntil(
            [&] { return (page = shownItem(window->contentItem(), QStringLiteral("SettingsPage"))); });
        // The pickers' taps are the page test's; here the pickers say what was chosen.
        QQuickItem* accents = shownItem(window->contentItem(), QStringLiteral("AccentColorPicker"));
        // Both pickers are found by name on the page, and their `chosen` signals are sent
        // directly, which goes through the same connections as a tap without depending on where
        // the swatches lie.
        QQuickItem* appearances = shownItem(window->contentItem(), QStringLiteral("AppearancePicker"));
        QVERIFY(accents && appearances);
        QMetaObject::invokeMethod(accents, "chosen", Q_ARG(QString, QStringLiteral("red")));
        QCOMPARE(app->appModel()->accent(), QStringLiteral("red"));
        window->grabWindow();  // the next frame
        // The same pointer as before means the page was kept. A rebuilt shell would show a page
        // that looks alike but is another object.
        QCOMPARE(shownItem(window->contentItem(), QStringLiteral("SettingsPage")), page);
        // The border is a grouped property, so its colour is reached through an object of its own.
        // rgb() leaves the alpha out of the comparison.
        const auto accentOf = [](QQuickItem* item) {
            return item->property("border").value<QObject*>()->property("color").value<QColor>().rgb();
        };
        // With new settings the system appearance is the chosen one, so its ring is the one drawn
        // in the accent.
        QQuickItem* chosenRing = shownItem(window->contentItem(), QStringLiteral("Appearance-system"))
                                     ->findChild<QQuickItem*>(QStringLiteral("AppearanceSelectionRing"));
        QVERIFY(chosenRing);
        QCOMPARE(accentOf(chosenRing), QColor(0xFF, 0x3B, 0x30).rgb());
        QCOMPARE(app->rootModel()->accentColor().rgb(), QColor(0xFF, 0x3B, 0x30).rgb());

        const QColor lightGround = window->color();
        QMetaObject::invokeMethod(appearances, "chosen", Q_ARG(QString, QStringLiteral("dark")));
        QCOMPARE(app->appModel()->appearance(), QStringLiteral("dark"));
        // Compared with no wait: the window's colour has to follow the model within the call.
        QVERIFY(window->color() != lightGround);
        // The windows the application does not draw itself follow the process's palette.
        QVERIFY(QGuiApplication::palette().color(QPalette::Window).lightness() < 64);
        // The expected colour is asked from the kit's palette and not written out, so the check
        // stays right when the palette's dark value is changed.
        QCOMPARE(shownItem(window->contentItem(), QStringLiteral("WorkspaceSettingsContent"))
                     ->property("color")
                     .value<QColor>(),
                 KitPaletteObject::instance()->colorFor(QStringLiteral("workspacePageBackground"), true));
        saveShot(window, QStringLiteral("settings-dark-red.png"));
    }

    // Dark: the controls Qt draws for the window stay readable. A hovered item of a viewer toolbar
    // menu is light text on a dark bar (it was white on white), and the file dialog's title and
    // its folder path are light text on a dark ground.
    void darkMenusAndTheFileDialogAreReadable() {
        const auto app = launch({QStringLiteral("--ui-testing")});
        QQuickWindow* window = windowOf(*app);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        app->appModel()->setAppearance(QStringLiteral("dark"));
        // The pointer is moved before the click so that the control is hovered when it is pressed,
        // as with a real mouse. Hovering was switched on for the run in initTestCase().
        const auto clickOn = [&](QQuickItem* item) {
            const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
            QTest::mouseMove(window, centre);
            QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        };
        QQuickItem* sample = nullptr;
        // The search is repeated inside the condition, since the item may not exist at first; the
        // assignment keeps the last result for the click that follows.
        QTRY_VERIFY((sample = shownItem(window->contentItem(), QStringLiteral("HomeOpenSampleRecording"))) &&
                    sample->isEnabled());
        clickOn(sample);
        QQuickItem* windowMenu = nullptr;
        // A width above zero shows that the item has been laid out. Before that its centre would
        // be the wrong place to click.
        QTRY_VERIFY((windowMenu = shownItem(window->contentItem(), QStringLiteral("ViewerWindowMenu"))) &&
                    windowMenu->width() > 0);
        clickOn(windowMenu);
        QQuickItem* entry = nullptr;
        QObject* menu = nullptr;
        // The parts are tried in order, so the menu is asked for only once the entry is found, and
        // `opened` only once there is a menu.
        QTRY_VERIFY(
            (entry = shownItem(window->contentItem(), QStringLiteral("ViewerSaveCurrentWindowButton"))) &&
            (menu = entry->property("menu").value<QObject*>()) && menu->property("opened").toBool());
        // The entry gets its highlight from the pointer, so the pointer has to move there before
        // the picture is taken.
        QTest::mouseMove(window,
                         entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint());
        QTRY_VERIFY(entry->property("highlighted").toBool());
        {
            const QImage shot = window->grabWindow();
            // Read from the picture three points inside the left edge, where the bar is drawn and
            // the text has not begun.
            const QColor bar = pixelAt(shot, entry, QPointF(3, entry->height() / 2));
            // The text's colour comes from the item and not from a pixel, because the smoothed
            // edges of letters mix the ink with the ground.
            const QColor ink =
                entry->property("contentItem").value<QQuickItem*>()->property("color").value<QColor>();
            // 4.5 is the WCAG AA minimum for text of normal size. On failure both colours are
            // named, the ground first.
            QVERIFY2(contrast(bar, ink) >= 4.5,
                     qPrintable(bar.name() + QStringLiteral(" under ") + ink.name()));
            saveShot(window, QStringLiteral("viewer-menu-hovered-dark.png"));
        }
        // The menu is closed, and its end waited for, before the next one is opened: an open menu
        // would take the next click for itself.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());

        // The scale menu's note under its amplitude modes reads on the dark menu too.
        QQuickItem* scaleMenu = shownItem(window->contentItem(), QStringLiteral("ViewerAmplitudeMenu"));
        QVERIFY(scaleMenu);
        clickOn(scaleMenu);
        QQuickItem* note = nullptr;
        QTRY_VERIFY((note = shownItem(window->contentItem(), QStringLiteral("AmplitudeModeExplanation"))) &&
                    note->width() > 0 && !note->property("text").toString().isEmpty());
        {
            const QImage shot = window->grabWindow();
            // A point by the note's upper right corner, where the left-aligned lines of text are
            // least likely to reach.
            const QColor ground = pixelAt(shot, note, QPointF(note->width() - 2, 1));
            QColor ink = note->property("color").value<QColor>();
            // The ink may be partly transparent and the item faded as well, and the two multiply.
            // White ink of alpha 0.8 on a note of opacity 0.75 counts as 0.6; over a ground of 0.1
            // the eye sees 0.6 x 1 + 0.4 x 0.1 = 0.64, and that is the value to compare.
            ink.setAlphaF(ink.alphaF() * note->opacity());
            const QColor seen =
                QColor::fromRgbF(ink.redF() * ink.alphaF() + ground.redF() * (1 - ink.alphaF()),
                                 ink.greenF() * ink.alphaF() + ground.greenF() * (1 - ink.alphaF()),
                                 ink.blueF() * ink.alphaF() + ground.blueF() * (1 - ink.alphaF()));
            QVERIFY2(contrast(ground, seen) >= 4.5,
                     qPrintable(ground.name() + QStringLiteral(" under ") + seen.name()));
        }
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownItem(window->contentItem(), QStringLiteral("AmplitudeModeExplanation")));

        // A file dialog of the window, as the export panels open it.
        QQmlComponent component(&app->engine());
        // The source is given inline. The URL is its name in error messages and the base for
        // relative paths; nothing is read from it.
        component.setData(
            QByteArrayLiteral("import QtQuick\nimport QtQuick.Dialogs\n"
                              "FileDialog { fileMode: FileDialog.SaveFile; title: \"Save As\u2026\" }"),
            QUrl(QStringLiteral("qrc:/test/SaveAs.qml")));
        std::unique_ptr<QObject> dialog(component.create());
        QVERIFY2(dialog, qPrintable(component.errorString()));
        // The dialog needs a window to belong to. Without a native dialog Qt Quick draws its own
        // inside that window, which is why its title can be found in the window's item tree.
        dialog->setProperty("parentWindow", QVariant::fromValue<QWindow*>(window));
        dialog->setProperty("currentFolder",
                            QUrl::fromLocalFile(QString::fromStdString(temp_->path().string())));
        QMetaObject::invokeMethod(dialog.get(), "open");
        QQuickItem* title = nullptr;
        QTRY_VERIFY((title = shownItem(window->contentItem(), QStringLiteral("dialogTitleBarLabel"))) &&
                    title->width() > 0);
        // The folder path: the title's neighbour in the header; its folder names are buttons.
        QQuickItem* path = title->parentItem()->childItems().value(1);
        // The bar is picked by its position in Qt's own header, so its class is checked as well.
        // If that layout changes, the test stops here and not at a contrast of the wrong item;
        // value(1) is null when there is no second child.
        QVERIFY(path && path->inherits("QQuickFolderBreadcrumbBar"));
        // A std::function because the search calls itself, which a plain lambda cannot do by name.
        // The classes are compared by their names, since they are private to Qt.
        std::function<QQuickItem*(QQuickItem*)> firstFolder = [&](QQuickItem* at) -> QQuickItem* {
            if (at->isVisible() && at->inherits("QQuickAbstractButton") &&
                !at->property("text").toString().isEmpty())
                return at;
            for (QQuickItem* child : at->childItems())
                if (QQuickItem* found = firstFolder(child)) return found;
            return nullptr;
        };
        QQuickItem* folder = nullptr;
        QTRY_VERIFY((folder = firstFolder(path)) && folder->width() > 0);
        // One picture serves both comparisons below, and it is taken after the title and the
        // folder button have been laid out.
        const QImage shot = window->grabWindow();
        const QColor titleInk = title->property("color").value<QColor>();
        const QColor header = pixelAt(shot, title, QPointF(2, title->height() / 2));
        QVERIFY2(contrast(header, titleInk) >= 4.5,
                 qPrintable(header.name() + QStringLiteral(" under ") + titleInk.name()));
        const QColor ground = pixelAt(shot, folder, QPointF(2, 2));
        const QColor folderInk =
            folder->property("contentItem").value<QQuickItem*>()->property("color").value<QColor>();
        QVERIFY2(contrast(ground, folderInk) >= 4.5,
                 qPrintable(ground.name() + QStringLiteral(" under ") + folderInk.name()));
        saveShot(window, QStringLiteral("file-dialog-dark.png"));
        // Closed while the window is still there; the dialog object itself goes when its
        // unique_ptr does.
        QMetaObject::invokeMethod(dialog.get(), "reject");
    }

    // The Settings page's feedback form, sent through the application's service to a local
    // server (the tests' policy admits it): a refusal shows Failed and keeps the message; then
    // Sending, Sent, and only the message is cleared.
    void theSettingsFeedbackFormSends() {
        QTcpServer server;
        // Port 0 lets the system choose a free port, so runs side by side do not collide. The
        // number chosen goes into the endpoint setting below.
        QVERIFY(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
        QByteArray request;
        // The server's handlers hold this by reference, so assigning a new text later changes what
        // the next request is answered with.
        QByteArray answer = "HTTP/1.1 500 Oops\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* socket = server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [&request, &answer, socket] {
                // A request can arrive in several pieces, so they are gathered until it is whole.
                request += socket->readAll();
                // The request counts as whole once the blank line after its headers is in and the
                // last byte is the closing brace of its JSON body. This simple rule holds for a
                // body that is one object with nothing after it; another format would need the
                // length from the headers.
                if (request.indexOf("\r\n\r\n") < 0 || !request.endsWith("}")) return;
                socket->write(answer);
                // Closes once the answer has been written out, in keeping with the "Connection:
                // close" in both answers.
                socket->disconnectFromHost();
            });
        });
        // The address and the key are stored before the launch, so the form is configured from its
        // first use.
        settings_->setValue(
            std::string(nevo::feedback::endpointSettingKey),
            QStringLiteral("http://127.0.0.1:%1/feedback").arg(server.serverPort()).toStdString());
        settings_->setValue(std::string(nevo::feedback::apiKeySettingKey), std::string("local-key"));
        const auto app = launch({QStringLiteral("--ui-testing")}, nullptr,
                                nevo::feedback::EndpointPolicy::allowLoopbackHttp);
        QQuickWindow* window = windowOf(*app);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        app->rootModel()->workspaceModel()->showHomeSection(QStringLiteral("Settings"));
        QQuickItem* row = nullptr;
        processEventsUntil([&] {
            return (row = shownItem(window->contentItem(), QStringLiteral("SettingsSendFeedbackRow")));
        });
        QMetaObject::invokeMethod(row, "activated");
        processEventsUntil(
            [&] { return shownItem(window->contentItem(), QStringLiteral("SendFeedbackPage")); });
        FeedbackFormModel* form = app->settingsPage()->feedbackForm();
        QVERIFY(form && form->isConfigured());
        form->setContactEmail(QStringLiteral("reader@example.org"));
        form->setMessage(QStringLiteral("The spectrogram page is clear."));
        QVERIFY(form->canSubmit());
        form->send();
        // The wait ends on the end of sending, whatever the result; the checks that follow tell
        // that it was a refusal and that the message is still there to be sent again.
        QTRY_VERIFY(!form->isSubmitting());
        QVERIFY(!form->errorMessage().isEmpty());
        QCOMPARE(form->message(), QStringLiteral("The spectrogram page is clear."));
        saveShot(window, QStringLiteral("feedback-failed.png"));
        // Emptied so that the check of the message further down sees the second request and not
        // what the first one left.
        request.clear();
        answer = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
        form->send();
        // No event has been handled since send(), so the answer cannot be in yet and the form must
        // still be in its sending state.
        QVERIFY(form->isSubmitting());
        QTRY_COMPARE(form->statusMessage(), QStringLiteral("Feedback sent. Thank you."));
        QVERIFY(!form->isSubmitting());
        QCOMPARE(form->message(), QString());
        QCOMPARE(form->contactEmail(), QStringLiteral("reader@example.org"));
        // The quotes and the colon are written without spaces, so this also relies on the body
        // being compact JSON.
        QVERIFY(request.contains("\"message\":\"The spectrogram page is clear.\""));
        saveShot(window, QStringLiteral("feedback-sent.png"));
    }

    // "Check for Updates…" in the Help menu and the Settings page's button both open the update
    // plug-in's own window; the plug-in as built has no feed address and says so.
    void checkForUpdatesOpensThePlugInsWindow() {
        // Declared before the application and so destroyed after it, which the plain pointer given
        // to launch() needs.
        WebsiteUpdater updater(
            QStringLiteral(NEVOSCAN_BINARY_DIR "/lib/eeg-nevoscan/plugins/FreshetUpdater.so"));
        const auto app = launch({QStringLiteral("--ui-testing")}, &updater);
        QQuickWindow* window = windowOf(*app);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(updater.isAvailable());  // started when the root came on screen
        // Searched anew at each call, because the window does not exist until it is first asked
        // for. The cast at the end gives both returns the same pointer type.
        const auto updateWindow = [] {
            for (QWindow* w : QGuiApplication::topLevelWindows())
                if (w->objectName() == QLatin1String("FreshetUpdateWindow")) return w;
            return static_cast<QWindow*>(nullptr);
        };
        QVERIFY(!updateWindow());
        // The Help menu's last item, as a click on it would, once the menus' items are made (after
        // the first frame).
        QTRY_VERIFY(QQmlExpression(qmlContext(window), window, QStringLiteral("menuBar.itemsMade"))
                        .evaluate()
                        .toBool());
        // Menus are counted from 0, so menuAt(4) is the fifth, and count - 1 picks its last item.
        // Both expressions work only once the items are made, which was waited for above.
        QQmlExpression trigger(
            qmlContext(window), window,
            QStringLiteral("menuBar.menuAt(4).itemAt(menuBar.menuAt(4).count - 1).action.trigger()"));
        QQmlExpression title(qmlContext(window), window,
                             QStringLiteral("menuBar.menuAt(4).itemAt(menuBar.menuAt(4).count - 1).text"));
        // The item's text is checked before it is triggered, so a menu that has been rearranged
        // fails here and does not set off some other command.
        QCOMPARE(title.evaluate().toString(), QStringLiteral("Check for Updates…"));
        trigger.evaluate();
        QTRY_VERIFY(updateWindow() && updateWindow()->isVisible());
        QCOMPARE(updateWindow()
                     ->findChild<QObject*>(QStringLiteral("FreshetUpdateMessage"))
                     ->property("text")
                     .toString(),
                 QStringLiteral("Update checks are not set up in this build."));
        // Closing hides this window and leaves it among the top-level windows, since it is found
        // again right after. The second opening is therefore recognised by its visibility and not
        // by its existence.
        updateWindow()->close();
        QVERIFY(!updateWindow()->isVisible());
        app->rootModel()->workspaceModel()->showHomeSection(QStringLiteral("Settings"));
        QQuickItem* button = nullptr;
        processEventsUntil([&] {
            return (button =
                        shownItem(window->contentItem(), QStringLiteral("SettingsCheckForUpdatesButton")));
        });
        QVERIFY(button->isEnabled());
        QMetaObject::invokeMethod(button, "clicked");
        QTRY_VERIFY(updateWindow()->isVisible());
        saveShot(qobject_cast<QQuickWindow*>(updateWindow()), QStringLiteral("update-window.png"));
        updateWindow()->close();
    }

    // The window's content takes the effective accent as its highlight, in the appearance's
    // variant; gold shows as blue, and the system accent keeps the platform's highlight.
    void theRootIsTintedWithTheEffectiveAccent() {
        const auto app = launch({QStringLiteral("--ui-testing")});
        QQuickWindow* window = windowOf(*app);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        RootViewModel* root = app->rootModel();
        // Evaluated in the window's own QML context at each call, so it gives the colour that the
        // content finds after the latest change.
        const auto highlight = [&] {
            QQmlExpression expression(qmlContext(window), window, QStringLiteral("palette.highlight"));
            return expression.evaluate().value<QColor>();
        };
        struct Case {
            const char* accent;
            const char* appearance;
            // Empty when the accent brings no colour of its own and the platform's highlight
            // stays.
            std::optional<QColor> tint;
        };
        // Red stands here in both appearances because its two variants differ. Gold expects blue's
        // variants and still counts as a tint, while the system accent expects none.
        const Case cases[] = {
            {"red", "light", QColor(0xFF, 0x3B, 0x30)},      {"red", "dark", QColor(0xFF, 0x45, 0x3A)},
            {"graphite", "light", QColor(0x8E, 0x8E, 0x93)}, {"gold", "light", QColor(0x00, 0x7A, 0xFF)},
            {"gold", "dark", QColor(0x0A, 0x84, 0xFF)},      {"system", "light", std::nullopt},
        };
        for (const Case& c : cases) {
            app->appModel()->setAppearance(QString::fromLatin1(c.appearance));
            app->appModel()->setAccent(QString::fromLatin1(c.accent));
            // The platform's highlight is read inside the loop, after the appearance is set,
            // because the process's palette follows the appearance.
            const QColor expected = c.tint.value_or(QGuiApplication::palette().color(QPalette::Highlight));
            QCOMPARE(root->hasAccentTint(), c.tint.has_value());
            QCOMPARE(root->accentColor().rgb(), expected.rgb());
            QCOMPARE(highlight().rgb(), expected.rgb());
            if (QLatin1String(c.accent) == QLatin1String("red"))
                saveShot(window, QStringLiteral("root-accent-red-%1.png").arg(QLatin1String(c.appearance)));
        }
    }

    // A cover's close action reaches the items inside it, through a popup too; outside any cover
    // there is none.
    void aCoverHandsItsCloseActionToItsContent() {
        const auto app = launch({QStringLiteral("--ui-testing")});
        QQmlComponent component(&app->engine());
        // The names are the test's probes: `outside` has no cover above it, `inside` lies two
        // items deep in the cover, `shadowed` sits under an item that sets the action back to
        // undefined, and `popped` is in a popup, whose content does not hang below the cover in
        // the item tree.
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            import Nevoscan.App
            Item {
                id: top
                property int closed: 0
                property alias outside: outside
                property alias inside: inside
                property alias popped: popped
                property alias shadowed: shadowed
                property alias cover: cover
                Item { id: outside }
                Item {
                    id: cover
                    AppEnvironment.phoneCoverClose: function() { top.closed++ }
                    Item { Item { id: inside } }
                    Item { AppEnvironment.phoneCoverClose: undefined; Item { id: shadowed } }
                    Popup { Item { id: popped } }
                }
            })",
                          QUrl(QStringLiteral("qrc:/test/CoverHost.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> top(component.create());
        QVERIFY(top);
        // Gives the attached environment of the item behind one of the aliases above.
        const auto environment = [&](const char* name) {
            return nevo::qt::qmlAttached<AppEnvironment>(top->property(name).value<QObject*>(), true);
        };
        QVERIFY(environment("outside")->phoneCoverClose().isUndefined());
        // With no action to call, closeCover() answers false, so a caller can tell whether there
        // was a cover to close.
        QVERIFY(!environment("outside")->closeCover());
        QVERIFY(environment("shadowed")->phoneCoverClose().isUndefined());
        QVERIFY(environment("inside")->phoneCoverClose().isCallable());
        QVERIFY(environment("inside")->closeCover());
        QVERIFY(environment("popped")->closeCover());
        // The calls for `inside` and `popped` have each added one, and the call for `outside`
        // nothing.
        QCOMPARE(top->property("closed").toInt(), 2);
        // An empty QJSValue is undefined, so this takes the action away from the cover. The item
        // inside must lose it too, although it has already asked once: the value is followed and
        // not copied at first use.
        environment("cover")->setPhoneCoverClose(QJSValue());
        QVERIFY(!environment("inside")->closeCover());
    }

    void closingPanelsDiscardsTheSheetsAndTheRootHandlerAsksForThePicker() {
        const auto app = launch({QStringLiteral("--ui-testing")});
        QQuickWindow* window = windowOf(*app);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The handler is shared by the process, and an earlier window may have set it. With it
        // cleared, runImport() falls back on the root's handler, which shows as a request in the
        // application's model.
        nevo::app::ImportMenuHandlers::workspace() = nullptr;
        QVERIFY(nevo::app::ImportMenuHandlers::runImport());
        QCOMPARE(app->appModel()->importPickerRequest(), 1);
        // Nothing pending: closing the panels changes nothing.
        AppNotifications::instance().postWorkspaceClosePanels();
        QVERIFY(!app->appModel()->hasPendingDraft());
    }

    void metadataRowsKeepOneLineWhileBothTextsFit() {
        const auto app = launch({QStringLiteral("--ui-testing")});
        QQmlComponent component(&app->engine(), nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.App"),
                                                                       QStringLiteral("MetadataRow.qml")));
        // A component made from a URL may load in the background. The wait also ends on an error,
        // which the check of isReady() then reports with its text.
        processEventsUntil([&] { return !component.isLoading(); });
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> object(
            component.createWithInitialProperties({{QStringLiteral("label"), QStringLiteral("Channels")},
                                                   {QStringLiteral("value"), QStringLiteral("19")}}));
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* row = qobject_cast<QQuickItem*>(object.get());
        // Both texts fit into 400 points and not into 60. The row has to rearrange as its width is
        // set, since no frame is waited for between the two.
        row->setWidth(400);
        QVERIFY(row->property("oneLine").toBool());
        const qreal oneLineHeight = row->implicitHeight();
        row->setWidth(60);
        QVERIFY(!row->property("oneLine").toBool());
        QVERIFY(row->implicitHeight() > oneLineHeight);
        // Still 60 points wide: without the workspace's panels the row keeps one line whatever its
        // width.
        row->setProperty("usesWorkspacePanels", false);
        QVERIFY(row->property("oneLine").toBool());
    }

    void settingsHostNamesTheVersion() {
        const auto app = launch({QStringLiteral("--ui-testing")});
        // Thirteen characters: the twelve of the name and the space that parts it from the
        // version.
        QCOMPARE(app->rootModel()->appVersionTitle().left(13), QStringLiteral("EEG Nevoscan "));
        // The version, then the build number in parentheses when the build has one.
        const QString title = app->rootModel()->appVersionTitle();
        // A build without a number has to drop the parentheses as well, not leave an empty pair
        // behind.
        QVERIFY2(!title.contains(QStringLiteral("()")), qPrintable(title));
        QQmlComponent component(&app->engine(), nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.App"),
                                                                       QStringLiteral("SettingsView.qml")));
        processEventsUntil([&] { return !component.isLoading(); });
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> view(component.create());
        QVERIFY2(view, qPrintable(component.errorString()));
        QCOMPARE(view->objectName(), QStringLiteral("WorkspaceSettingsPage"));
        auto* version = view->findChild<QObject*>(QStringLiteral("SettingsVersion"));
        QVERIFY(version);
        // The page must show the same string that the root's model gives, so the version is put
        // together in one place.
        QCOMPARE(version->property("text").toString(), title);
    }

    // The application makes the window's model with its whole context; the shell reads it, it
    // stays across accent changes, and the application's request for the picker reaches it.
    void theApplicationMakesTheWindowModelAndItStaysAcrossAccentChanges() {
        const auto app = launch({QStringLiteral("--ui-testing")});
        QQuickWindow* window = windowOf(*app);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        WorkspaceWindowModel* workspace = app->rootModel()->workspaceModel();
        QVERIFY(workspace);
        const auto& context = workspace->context();
        // The parts of the context are pointers, and each of the five has to be set; the shell and
        // its pages work through them.
        QVERIFY(context.library && context.libraryPages && context.intake && context.activityStrips &&
                context.executor);
        QQuickItem* shell = item(window, QStringLiteral("WorkspaceShell"));
        QVERIFY(shell);
        // Compared as pointers: the shell has to use the very model the application made, not one
        // of its own.
        QCOMPARE(shell->property("workspace").value<QObject*>(), workspace);
        app->appModel()->setAccent(QStringLiteral("purple"));
        QCOMPARE(app->rootModel()->workspaceModel(), workspace);
        QVERIFY(!workspace->isImporterPresented());
        app->appModel()->requestImportPicker();
        // Seen with no turn of the event loop, so the request is passed on within the call.
        QVERIFY(workspace->isImporterPresented());
    }

    // A relaunch brings the window back at the size the last run left it; the tabs of the last
    // run are not reopened (a new window's workspace starts at Home).
    void aRelaunchKeepsTheWindowSizeAndStartsAtHome() {
        {
            const auto app = launch({QStringLiteral("--ui-testing")});
            QQuickWindow* window = windowOf(*app);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // The first size comes from the screen, once per installation.
            const QSize screen = window->screen()->size();
            const auto first = nevo::app::initialWindowFrame(screen.width(), screen.height());
            QCOMPARE(window->size(), QSize(int(first.width), int(first.height)));
            QCOMPARE(settings_->boolValue("macWindowInitialSizeApplied"), std::optional<bool>(true));
            window->resize(1100, 700);
            // The frame is stored some time after the resize, so the width is waited for. The
            // height is then compared without waiting, which relies on both being stored in one
            // step.
            QTRY_COMPARE(settings_->integerValue("windowFrameWidth"), std::optional<long long>(1100));
            QCOMPARE(settings_->integerValue("windowFrameHeight"), std::optional<long long>(700));
        }
        const auto again = launch({QStringLiteral("--ui-testing")});
        QQuickWindow* window = windowOf(*again);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(1100, 700));
        QCOMPARE(again->rootModel()->workspaceModel()->property("selectedTabKey").toString(),
                 QStringLiteral("home"));
        // A stored size below the window's minimum comes back at the minimum; a narrow one that
        // the compact layout shows stays as it was.
        settings_->setValue("windowFrameWidth", 300LL);
        // The stored frame is worked out from the settings at each call, so no further launch is
        // needed: 300 is raised to the minimum of 320 and the height of 700 stays. Below, 390 is
        // above the minimum and comes back unchanged.
        QCOMPARE(again->rootModel()->storedWindowFrame().size(), QSize(320, 700));
        settings_->setValue("windowFrameWidth", 390LL);
        QCOMPARE(again->rootModel()->storedWindowFrame().size(), QSize(390, 700));
    }

    // On fresh Documents the empty library leads to the sample recording, which opens in a tab.
    void theEmptyLibraryOpensTheSampleRecordingInATab() {
        const auto app = launch({QStringLiteral("--ui-testing")});
        QQuickWindow* window = windowOf(*app);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(shownItem(window->contentItem(), QStringLiteral("LibraryEmptyState")));
        QQuickItem* sample = shownItem(window->contentItem(), QStringLiteral("HomeOpenSampleRecording"));
        QVERIFY(sample);
        // The button may be shown before it can be used, and a click on a disabled one would be
        // lost.
        QTRY_VERIFY(sample->isEnabled());
        auto* workspace = app->rootModel()->workspaceModel();
        // Taken before the click, so that the one open recording found afterwards is owed to it.
        QCOMPARE(workspace->property("openRecordingCount").toInt(), 0);
        QTest::mouseClick(window, Qt::LeftButton, {},
                          sample->mapToScene(QPointF(sample->width() / 2, sample->height() / 2)).toPoint());
        processEventsUntil([&] { return workspace->property("openRecordingCount").toInt() == 1; });
        QCOMPARE(app->appModel()->recordingCount(), 1);
        QCOMPARE(workspace->property("selectedTabKind").toString(), QStringLiteral("recording"));
    }

    // The first launch sizes the window from the screen (on the test's 1440 x 900 screen,
    // 1320 x 770 centred across and 44 points down); a later launch without a stored frame keeps
    // the default size.
    void theFirstLaunchSizesTheWindowFromTheScreenOnce() {
        {
            const auto app = launch();
            QQuickWindow* window = windowOf(*app);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            const QSize screen = window->screen()->size();
            // Worked out with the application's own function, so this comparison holds on a screen
            // of another size too. The fixed numbers below check the function itself.
            const auto first = nevo::app::initialWindowFrame(screen.width(), screen.height());
            QCOMPARE(window->size(), QSize(int(first.width), int(first.height)));
            // The left edge of 60 is half of what the width leaves free: (1440 - 1320) / 2. On
            // another screen the numbers would differ, hence the condition.
            if (nevo::testing::screenIs({1440, 900})) QCOMPARE(window->geometry(), QRect(60, 44, 1320, 770));
        }
        // Takes away the stored frame and leaves macWindowInitialSizeApplied set. The next launch
        // then has no frame to restore and no first sizing to do, which leaves the default size.
        for (const char* key : {"windowFrameX", "windowFrameY", "windowFrameWidth", "windowFrameHeight"})
            settings_->remove(key);
        const auto again = launch();
        QQuickWindow* window = windowOf(*again);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(1280, 800));
    }

    // The table's shortcuts are made a turn after the first frame: a key pressed at that frame,
    // before they exist, still does its command, once.
    void aKeyPressedAtTheFirstFrameDoesItsCommand() {
        // The connections below are made before the window is waited for, because the first frame
        // comes during that wait and would otherwise be missed.
        const auto app = launch({QStringLiteral("--ui-testing")});
        QQuickWindow* window = windowOf(*app);
        WorkspaceWindowModel* workspace = app->rootModel()->workspaceModel();
        QVERIFY(window && workspace);
        QCOMPARE(workspace->homeSection(), QStringLiteral("Library"));
        // Starts as true so that the check further down fails unless the handler has run and found
        // the shortcuts not yet made.
        bool madeAtTheKey = true;
        int settingsShown = 0;
        // Counts arrivals at Settings, so a command carried out by both the early key handling and
        // the new shortcut would show as 2.
        connect(workspace, &WorkspaceWindowModel::homeSectionChanged, this, [&] {
            if (workspace->homeSection() == QStringLiteral("Settings")) ++settingsShown;
        });
        bool pressed = false;
        // A threaded render loop sends this signal from its own thread. With `this` as the context
        // the handler runs on the test's thread, where keys may be sent.
        connect(window, &QQuickWindow::frameSwapped, this, [&] {
            // Acts on the first frame alone. The flag is set before the key is sent, since the
            // click handles events and a further frame could call this again in the middle of it.
            if (std::exchange(pressed, true)) return;
            madeAtTheKey = window->property("shortcutsMade").toBool();
            QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
        });
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(pressed);
        QVERIFY(!madeAtTheKey);
        QCOMPARE(workspace->homeSection(), QStringLiteral("Settings"));
        QCOMPARE(settingsShown, 1);
        // Once they are made the window's shortcuts hold the keys again: the model takes none.
        QTRY_VERIFY(window->property("shortcutsMade").toBool());
        workspace->setHomeSection(QStringLiteral("Library"));
        // Sent straight to the window, past the shortcut handling that a key from the platform
        // goes through first. What is left is the window's own handling of keys, and that must now
        // do nothing.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Comma, Qt::ControlModifier);
        QCoreApplication::sendEvent(window, &press);
        QCOMPARE(workspace->homeSection(), QStringLiteral("Library"));
        QCOMPARE(settingsShown, 1);
    }

    // Ctrl+Q quits, also while an alert holds the window.
    void ctrlQQuits() {
        const auto app = launch({QStringLiteral("--ui-testing")});
        QQuickWindow* window = windowOf(*app);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The engine's request is watched here; the test process itself keeps running.
        QObject::disconnect(&app->engine(), &QQmlEngine::quit, QCoreApplication::instance(), nullptr);
        // Counts the engine's requests to quit. The count runs on through the test, so 1 and then
        // 2 stand for one request per key press.
        QSignalSpy quit(&app->engine(), &QQmlEngine::quit);
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        QTRY_COMPARE(quit.count(), 1);
        app->appModel()->setActiveError(QStringLiteral("Export was not saved."));
        // Waits for the alert to be fully open, so that it really holds the window's input when
        // the second Ctrl+Q is pressed.
        QTRY_VERIFY(
            window->findChild<QObject*>(QStringLiteral("AppErrorAlert"))->property("opened").toBool());
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        QTRY_COMPARE(quit.count(), 2);
    }

    // Needs no window: the mapping works on a settings object held in memory.
    void theStoredAccentDecidesTheSystemAccentIndex() {
        struct Case {
            std::optional<std::string> stored;
            // Empty when the key has to be absent afterwards.
            std::optional<long long> index;
        };
        // An accent with a system index gets it, as red gets 0 and pink 6. No choice and an
        // unknown name both end at blue's 4, while the system accent and gold leave no index at
        // all.
        const std::vector<Case> cases = {{std::nullopt, 4},
                                         {"blue", 4},
                                         {"system", std::nullopt},
                                         {"gold", std::nullopt},
                                         {"graphite", -1},
                                         {"red", 0},
                                         {"pink", 6},
                                         {"nonsense", 4}};
        for (const Case& c : cases) {
            nevo::InMemorySettings settings;
            // A value that no case expects, so each case must either overwrite or remove it; a
            // mapping that did nothing would leave 99 and fail.
            settings.setValue("AppleAccentColor", 99LL);
            if (c.stored) settings.setValue("appAccentColor", *c.stored);
            EEG_NevoscanApp::mapStoredAccent(settings);
            QCOMPARE(settings.integerValue("AppleAccentColor"), c.index);
            // The choice itself is left as it was.
            QCOMPARE(settings.stringValue("appAccentColor"), c.stored);
        }
    }
};

// The test class is declared in a .cpp file, so the code moc makes for it has to be included after
// the class; without that include its meta-object and slots would be missing at link time.
NEVOSCAN_QTEST_MAIN(AppWindowTest)
#include "tst_app_window.moc"
