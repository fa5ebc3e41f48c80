// The launch splash window, in a process of its own: the launch curtain finishes once per
// process.
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "app/ui/AppSettings.h"
#include "app/ui/EEG_NevoscanApp.h"
#include "app/ui/LaunchCurtainObject.h"
#include "app/ui/LaunchSplashWindow.h"
#include "app/ui/RootViewModel.h"
#include "base/Files.h"
#include "support/QtTestMain.h"

class LaunchSplashTest : public QObject {
    Q_OBJECT

private slots:
    void automationLeavesTheSplashOut() {
        QVERIFY(LaunchSplashWindow::shouldShow({QStringLiteral("eeg-nevoscan")}));
        QVERIFY(!LaunchSplashWindow::shouldShow(
            {QStringLiteral("eeg-nevoscan"), QStringLiteral("--ui-testing")}));
        QVERIFY(!LaunchSplashWindow::shouldShow(
            {QStringLiteral("eeg-nevoscan"), QStringLiteral("--review-script")}));
        qputenv("XCTestConfigurationFilePath", "x");
        QVERIFY(!LaunchSplashWindow::shouldShow({QStringLiteral("eeg-nevoscan")}));
        qunsetenv("XCTestConfigurationFilePath");
    }

    // Shown before the window loads, it floats over everything without taking the pointer, tells
    // the curtain it is on screen, and goes once the root view has appeared and the curtain has
    // been taken away (at the least 0.8 s after it came), after its bar completed and it faded.
    void theSplashShowsBeforeTheWindowAndGoesAfterTheCurtain() {
        nevo::files::ScopedTempDirectory temp("launch-splash");
        EEG_NevoscanApp::Options options;
        options.documents = temp.path() / "Documents";
        std::filesystem::create_directories(*options.documents);
        options.settings =
            std::make_shared<AppSettings>(QString::fromStdString((temp.path() / "settings.json").string()));
        options.arguments = QStringList{QStringLiteral("eeg-nevoscan")};
        EEG_NevoscanApp app(options);
        LaunchSplashWindow splash;
        QVERIFY(splash.show(app.engine(), RootViewModel::launchVersionLine()));
        QQuickWindow* window = splash.window();
        QVERIFY(window);
        QVERIFY(window->flags() & Qt::FramelessWindowHint);
        QVERIFY(window->flags() & Qt::WindowStaysOnTopHint);
        QVERIFY(window->flags() & Qt::WindowTransparentForInput);
        QCOMPARE(window->size(), QSize(660, 400));
        QCOMPARE(window->color(), QColor(Qt::transparent));
        // The card's bitmap has the pixels the window shows at its screen's density, no more.
        QQuickItem* cardImage = nullptr;
        for (QQuickItem* candidate : window->findChildren<QQuickItem*>())
            if (candidate->inherits("QQuickImage")) cardImage = candidate;
        QVERIFY(cardImage);
        QCOMPARE(cardImage->property("sourceSize").toSize(), window->size() * window->devicePixelRatio());
        QVERIFY(LaunchCurtainObject::instance()->isShowing());
        QSignalSpy gone(&splash, &LaunchSplashWindow::gone);
        QSignalSpy takeAway(LaunchCurtainObject::instance(), &LaunchCurtainObject::takeAway);
        QVERIFY(app.load());
        QVERIFY(gone.wait(5000));
        QCOMPARE(takeAway.count(), 1);
        QVERIFY(splash.hasGone());
        QVERIFY(!splash.window());
    }

    // The card: the logo runs past the right edge, the corners stay clear.
    void theCardIsDrawnOnceWithClearCorners() {
        const QImage card = LaunchSplashWindow::drawCard(QStringLiteral("Version 1.2.0"), 2);
        QCOMPARE(card.size(), QSize(1320, 800));
        QCOMPARE(qAlpha(card.pixel(1, 1)), 0);
        QCOMPARE(qAlpha(card.pixel(1318, 798)), 0);
        QCOMPARE(qAlpha(card.pixel(660, 400)), 255);
    }
};

NEVOSCAN_QTEST_MAIN(LaunchSplashTest)
#include "tst_launch_splash.moc"
