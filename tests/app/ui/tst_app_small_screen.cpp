// The application window on a phone-sized screen (390 x 844 points): the first launch's frame
// (900 x 714 by the screen's size) and a frame stored on a larger screen both come back cut to
// the screen, so the window fits it and shows the compact layout.

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <filesystem>
#include <memory>

#include "app/ui/AppSettings.h"
#include "app/ui/EEG_NevoscanApp.h"
#include "app/ui/RootViewModel.h"
#include "base/Files.h"
#include "support/OffscreenScreen.h"
#include "support/QtTestMain.h"

namespace fs = std::filesystem;

class AppSmallScreenTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { nevo::testing::useOffscreenScreen({390, 844}); }

private:
    std::unique_ptr<nevo::files::ScopedTempDirectory> temp_;
    std::shared_ptr<AppSettings> settings_;

    std::unique_ptr<EEG_NevoscanApp> launch() {
        EEG_NevoscanApp::Options options;
        options.documents = temp_->path() / "Documents";
        fs::create_directories(*options.documents);
        options.settings = settings_;
        options.arguments = {QStringLiteral("eeg-nevoscan"), QStringLiteral("--ui-testing")};
        auto app = std::make_unique<EEG_NevoscanApp>(options);
        if (!app->load()) return nullptr;
        return app;
    }

    static QQuickWindow* windowOf(EEG_NevoscanApp& app) {
        return qobject_cast<QQuickWindow*>(app.engine().rootObjects().value(0));
    }

    static QQuickItem* shownItem(QQuickItem* root, const QString& name) {
        if (!root || !root->isVisible()) return nullptr;
        if (root->objectName() == name) return root;
        for (QQuickItem* child : root->childItems())
            if (QQuickItem* found = shownItem(child, name)) return found;
        return nullptr;
    }

    // "" when the window is `frame` and shows the compact layout; otherwise what is wrong.
    static QString fitsCompact(EEG_NevoscanApp& app, QRect frame) {
        QQuickWindow* window = windowOf(app);
        if (!window || !QTest::qWaitForWindowExposed(window)) return QStringLiteral("no window");
        if (window->geometry() != frame)
            return QStringLiteral("the window is %1,%2 %3 x %4")
                .arg(window->x())
                .arg(window->y())
                .arg(window->width())
                .arg(window->height());
        if (app.rootModel()->usesWorkspaceLayout()) return QStringLiteral("the wide layout");
        if (!QTest::qWaitFor([&] { return shownItem(window->contentItem(), QStringLiteral("MainTabView")); }))
            return QStringLiteral("no compact tab view");
        return {};
    }

private slots:
    void init() {
        if (!nevo::testing::screenIs({390, 844})) QSKIP("needs the offscreen platform's 390 x 844 screen");
        temp_ = std::make_unique<nevo::files::ScopedTempDirectory>("app-small-screen");
        settings_ =
            std::make_shared<AppSettings>(QString::fromStdString((temp_->path() / "settings.json").string()));
    }

    void cleanup() {
        settings_.reset();
        temp_.reset();
    }

    void theFirstAndTheRestoredFrameFitTheScreen() {
        {
            const auto app = launch();
            QVERIFY(app);
            const QString problem = fitsCompact(*app, QRect(0, 44, 390, 714));
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        // Stored on a larger screen: cut to this one's width, its height and place kept.
        settings_->setValue("windowFrameX", 200LL);
        settings_->setValue("windowFrameY", 60LL);
        settings_->setValue("windowFrameWidth", 1100LL);
        settings_->setValue("windowFrameHeight", 700LL);
        {
            const auto app = launch();
            QVERIFY(app);
            const QString problem = fitsCompact(*app, QRect(0, 60, 390, 700));
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        // Taller than the screen as well: the whole screen.
        settings_->setValue("windowFrameHeight", 1000LL);
        const auto app = launch();
        QVERIFY(app);
        const QString problem = fitsCompact(*app, QRect(0, 0, 390, 844));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

NEVOSCAN_QTEST_MAIN(AppSmallScreenTest)
#include "tst_app_small_screen.moc"
