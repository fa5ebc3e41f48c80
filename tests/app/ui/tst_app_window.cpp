#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "app/ui/EEG_NevoscanApp.h"

class AppWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensOneTitledWindowWithRootView() {
        EEG_NevoscanApp app;
        QVERIFY(app.load());
        QCOMPARE(app.engine().rootObjects().size(), 1);
        auto* window = qobject_cast<QQuickWindow*>(app.engine().rootObjects().first());
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("EEG Nevoscan"));
        QVERIFY(window->findChild<QQuickItem*>(QStringLiteral("RootView")));
        QVERIFY(QTest::qWaitForWindowExposed(window));

        const QImage shot = window->grabWindow();
        QVERIFY(!shot.isNull());
        QCOMPARE(shot.size(), window->size() * window->devicePixelRatio());
        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(shot.save(dir + QStringLiteral("/app-window.png")));
        }
    }
};

QTEST_MAIN(AppWindowTest)
#include "tst_app_window.moc"
