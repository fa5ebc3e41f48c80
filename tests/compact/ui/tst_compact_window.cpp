// The window's two layouts, offscreen: the compact tab view below 900 x 600 points with its tabs
// in order, a drop that brings Home to the front (the alert naming a file gone before it was
// read), the wide shell at 1280 x 800 and the compact layout again at 390 x 844 with an open naming
// sheet kept, the tabs of an empty library, the layout's picker and the launch curtain.

#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "app/ui/AppModelObject.h"
#include "app/ui/RootViewModel.h"
#include "compact/ui/CompactWindowModel.h"
#include "support/EdfTestFile.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "compact/ui/CompactAppFixture.h"
#include "support/QtTestMain.h"

using compact_fixture::CompactApp;

namespace {

QObject* tabModelOf(const CompactApp& app) {
    QQuickItem* tabs = app.item(QStringLiteral("MainTabView"));
    return tabs ? tabs->property("tabModel").value<QObject*>() : nullptr;
}

QString selectedTab(const CompactApp& app) {
    QObject* model = tabModelOf(app);
    return model ? model->property("selectedTab").toString() : QString();
}

// Drags `files` over the window's middle and drops them, as the desktop's file manager does.
void dropFiles(QQuickWindow* window, const QList<QUrl>& files) {
    QMimeData data;
    data.setUrls(files);
    const QPoint at(window->width() / 2, window->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
}

}  // namespace

class CompactWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theTabsAreInOrderAndADropGoesToHome() {
        CompactApp app;
        QVERIFY(app.window());
        QVERIFY(!app.app().rootModel()->usesWorkspaceLayout());
        QVERIFY(app.item(QStringLiteral("MainTabView")));
        QVERIFY(!app.item(QStringLiteral("WorkspaceShellLoader")));
        QCOMPARE(selectedTab(app), QStringLiteral("home"));
        // Home, Analysis, Workspace and Settings from left to right.
        qreal previous = -1;
        for (const char* name :
             {"MainTab-home", "MainTab-analysis", "MainTab-workspace", "MainTab-settings"}) {
            QQuickItem* tab = app.item(QString::fromLatin1(name));
            QVERIFY2(tab, name);
            const qreal x = tab->mapToScene(QPointF(0, 0)).x();
            QVERIFY(x > previous);
            previous = x;
        }
        QVERIFY(app.click(QStringLiteral("MainTab-settings")));
        QCOMPARE(selectedTab(app), QStringLiteral("settings"));
        QVERIFY(app.item(QStringLiteral("PhoneSettingsPage")));

        // A file that is gone before it is read: Home comes to the front and the alert names it.
        const auto gone = app.folder() / "Gone Session.edf";
        dropFiles(app.window(), {QUrl::fromLocalFile(QString::fromStdString(gone.string()))});
        QTRY_COMPARE(selectedTab(app), QStringLiteral("home"));
        QTRY_VERIFY(app.app().appModel()->hasActiveError());
        QVERIFY(app.app().appModel()->activeError().contains(QStringLiteral("Gone Session.edf")));
        QTRY_VERIFY(app.popupShown(QStringLiteral("AppErrorAlert")));
    }

    void wideAtTwelveEightyAndCompactAgainWithTheNamingSheetKept() {
        CompactApp app({QStringLiteral("eeg-nevoscan"), QStringLiteral("--ui-testing")}, {1280, 800});
        QVERIFY(app.window());
        QVERIFY(app.app().rootModel()->usesWorkspaceLayout());
        QTRY_VERIFY(app.item(QStringLiteral("WorkspaceShellLoader")));
        QVERIFY(!app.item(QStringLiteral("MainTabView")));

        // A staged import waits for its name.
        nevo::testing::EdfTestFile file;
        file.records = 10;
        nevo::testing::EdfTestSignal signal;
        signal.label = "Fz";
        signal.samplesPerRecord = 64;
        file.channels.push_back(signal);
        const auto picked = app.folder() / "Evening.edf";
        file.write(picked);
        app.app().appModel()->importFiles({QString::fromStdString(picked.string())});
        QTRY_VERIFY(app.app().appModel()->hasPendingDraft());
        QTRY_VERIFY(app.popupShown(QStringLiteral("NameRecordingSheet")));

        app.resize({390, 844});
        QTRY_VERIFY(app.item(QStringLiteral("MainTabView")));
        QVERIFY(!app.item(QStringLiteral("WorkspaceShellLoader")));
        QVERIFY(app.app().appModel()->hasPendingDraft());
        // The compact Home tab's own naming sheet over the same draft.
        QTRY_VERIFY(app.popupShown(QStringLiteral("PhoneNameRecordingSheet")));
        QVERIFY(!app.popupShown(QStringLiteral("NameRecordingSheet")));
        // The layout's least sizes: 899.5 is compact, 900 x 600 wide.
        app.resize({900, 600});
        QTRY_VERIFY(app.item(QStringLiteral("WorkspaceShellLoader")));
        app.resize({899, 600});
        QTRY_VERIFY(app.item(QStringLiteral("MainTabView")));
        app.resize({1280, 800});
        QTRY_VERIFY(app.item(QStringLiteral("WorkspaceShellLoader")));
        QVERIFY(app.popupShown(QStringLiteral("NameRecordingSheet")));
        // Each layout starts afresh: the compact one comes back on Home.
        app.resize({390, 844});
        QTRY_VERIFY(app.item(QStringLiteral("MainTabView")));
        QCOMPARE(selectedTab(app), QStringLiteral("home"));
    }

    void everyTabOfAnEmptyLibraryShowsItsPage() {
        CompactApp app;
        QVERIFY(app.window());
        QCOMPARE(app.app().appModel()->recordingCount(), 0);
        for (const char* tab : {"home", "analysis", "workspace", "settings"}) {
            QVERIFY(QMetaObject::invokeMethod(tabModelOf(app), "select",
                                              Q_ARG(QString, QString::fromLatin1(tab))));
            app.settle();
            QVERIFY2(app.item(QStringLiteral("MainTabPage-") + QString::fromLatin1(tab)), tab);
        }
        QVERIFY(!app.app().appModel()->hasActiveError());
    }

    void theApplicationsPickerRequestReachesTheCompactLayoutOnce() {
        CompactApp app;
        QVERIFY(app.window());
        QSignalSpy requests(app.app().rootModel()->compactModel(),
                            &CompactWindowModel::importPickerRequested);
        app.app().appModel()->requestImportPicker();
        QCOMPARE(requests.count(), 1);
        // The wide layout is not asked.
        QVERIFY(!app.app().rootModel()->workspaceModel()->isImporterPresented());
    }

    void theLaunchCurtainIsHiddenUntilShownThenGoesByItself() {
        CompactApp app;
        QVERIFY(app.window());
        QObject* curtain = app.window()->findChild<QObject*>(QStringLiteral("PhoneLaunchCurtain"));
        QVERIFY(curtain);
        QVERIFY(!curtain->property("isShown").toBool());
        QVERIFY(!app.item(QStringLiteral("PhoneLaunchCurtain")));
        curtain->setProperty("isShown", true);
        QVERIFY(app.item(QStringLiteral("PhoneLaunchCurtain")));
        QTRY_VERIFY_WITH_TIMEOUT(!curtain->property("isShown").toBool(), 5000);
        QVERIFY(!app.item(QStringLiteral("PhoneLaunchCurtain")));
    }
};

NEVOSCAN_QTEST_MAIN(CompactWindowTest)
#include "tst_compact_window.moc"
