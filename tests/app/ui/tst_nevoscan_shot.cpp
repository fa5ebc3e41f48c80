#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <memory>

#include "base/Files.h"
#include "store/RecordingLibrary.h"
#include "store/ResearchWorkspaceStore.h"
#include "support/BlinkRecording.h"
#include "support/EdfTestFile.h"
#include "support/QtTestMain.h"

// The screenshot tool as outside checks run it: exact arguments, exit codes, the image written.
class NevoscanShotTest : public QObject {
    Q_OBJECT

    std::unique_ptr<nevo::files::ScopedTempDirectory> temp_;

    static QString tool() {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/nevoscan-shot");
    }

    int run(const QStringList& arguments, QString* errors = nullptr) {
        QProcess process;
        process.start(tool(), arguments);
        process.waitForFinished(-1);
        if (errors) *errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QString path(const char* name) const { return QString::fromStdString((temp_->path() / name).string()); }

    // One 60-s recording of four channels, stored in `root`'s library.
    static void storeShotRecording(const std::filesystem::path& root) {
        nevo::testing::EdfTestFile file;
        file.records = 60;
        for (int c = 0; c < 4; ++c) {
            nevo::testing::EdfTestSignal signal;
            signal.label = "E" + std::to_string(c);
            signal.samplesPerRecord = 128;
            file.channels.push_back(signal);
        }
        nevo::Recording recording;
        recording.id = nevo::Uuid::parse("5A000000-0000-4000-8000-000000000001").value();
        recording.displayName = "Shot";
        recording.anonymizedRecordingId = "QVR-00000001";
        recording.sandboxRelativePath = "Recordings/" + recording.id.text() + ".edf";
        recording.durationSeconds = 60;
        recording.channels = file.header().channels;
        recording.channelCount = 4;
        recording.selectedChannelIndexes = {0, 1, 2, 3};
        recording.importedAt = nevo::Timestamp::fromUnixSeconds(1'735'689'600);
        std::filesystem::create_directories(root / "Recordings");
        file.write(root / recording.sandboxRelativePath);
        nevo::store::RecordingLibrary(root).save({recording});
    }

private slots:
    void initTestCase() {
        // Sanitizer builds leave the test tools out.
        if (!QFile::exists(tool())) QSKIP("nevoscan-shot is not built here");
    }

    void init() {
        temp_ = std::make_unique<nevo::files::ScopedTempDirectory>("shot");
        std::filesystem::create_directories(temp_->path() / "root");
    }

    void writesAGrabOfTheRequestedSize() {
        QCOMPARE(run({"--root", path("root"), "--out", path("light.png")}), 0);
        QCOMPARE(QImage(path("light.png")).size(), QSize(1280, 800));
        QCOMPARE(run({"--dark", "--root", path("root"), "--size", "900x700", "--out", path("dark.png")}), 0);
        const QImage dark(path("dark.png"));
        QCOMPARE(dark.size(), QSize(900, 700));
        // The dark appearance: the window's ground is dark.
        QVERIFY(QColor(dark.pixel(5, dark.height() - 5)).lightness() < 80);
        QVERIFY(QColor(QImage(path("light.png")).pixel(5, 795)).lightness() > 180);
    }

    // The splash alone at its card's size, mid-way; the welcome over fresh Documents.
    void grabsTheSplashAndTheWelcome() {
        QCOMPARE(run({"--root", path("root"), "--out", path("splash.png"), "--splash", "0.5"}), 0);
        const QImage splash(path("splash.png"));
        QCOMPARE(splash.size() / splash.devicePixelRatio(), QSize(660, 400));
        // The card's dark ground left of the text.
        QVERIFY(QColor(splash.pixel(splash.width() / 40, splash.height() / 2)).lightness() < 60);
        QCOMPARE(
            run({"--root", path("root"), "--out", path("welcome.png"), "--welcome", "3", "--style", "glass"}),
            0);
        QCOMPARE(QImage(path("welcome.png")).size(), QSize(1280, 800));
    }

    // A compact --size shows the tab bar: --tab brings a tab to the front, --welcome shows the
    // compact welcome's page, --gallery the kit's test-only pages, clicks reach compact views by
    // their identifiers, and --stay keeps the window open after the grab.
    void theCompactLayoutsTabsWelcomeAndGallery() {
        const QString root = path("root");
        QCOMPARE(run({"--root", root, "--size", "390x844", "--out", path("home.png")}), 0);
        QCOMPARE(
            run({"--root", root, "--size", "390x844", "--tab", "settings", "--out", path("settings.png")}),
            0);
        const QImage home(path("home.png"));
        const QImage settings(path("settings.png"));
        QCOMPARE(home.size() / home.devicePixelRatio(), QSize(390, 844));
        QVERIFY(home != settings);
        // The Settings tab's symbol is tinted in the accent only while it is chosen.
        const auto blueness = [](const QImage& image) {
            const double r = image.devicePixelRatio();
            int blue = 0;
            for (int x = int(322 * r); x < int(360 * r); ++x)
                for (int y = int(795 * r); y < int(820 * r); ++y) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.blue() > 200 && c.red() < 80) ++blue;
                }
            return blue;
        };
        QVERIFY(blueness(settings) > 10);
        QCOMPARE(blueness(home), 0);
        // A row of the tab by its identifier: the Privacy page over the tab.
        QCOMPARE(run({"--root", root, "--size", "390x844", "--tab", "settings", "--click", "SettingsPrivacy",
                      "--out", path("privacy.png")}),
                 0);
        QVERIFY(QImage(path("privacy.png")) != settings);

        QCOMPARE(run({"--root", root, "--size", "390x844", "--welcome", "3", "--dark", "--out",
                      path("welcome.png")}),
                 0);
        const QImage welcome(path("welcome.png"));
        QCOMPARE(welcome.size() / welcome.devicePixelRatio(), QSize(390, 844));
        QVERIFY(QColor(welcome.pixel(5, welcome.height() / 2)).lightness() < 40);  // the dark page ground

        QCOMPARE(run({"--root", root, "--size", "390x844", "--gallery", "kit", "--out", path("gallery.png")}),
                 0);
        QCOMPARE(run({"--root", root, "--size", "844x390", "--gallery", "kit:4", "--out", path("sheet.png")}),
                 0);
        QCOMPARE(QImage(path("sheet.png")).size() / QImage(path("sheet.png")).devicePixelRatio(),
                 QSize(844, 390));
        QVERIFY(QImage(path("gallery.png")) != home);
        // The result-page gallery: its figures page, and the export sheet over it.
        QCOMPARE(
            run({"--root", root, "--size", "390x844", "--gallery", "results", "--out", path("results.png")}),
            0);
        QCOMPARE(run({"--root", root, "--size", "390x844", "--gallery", "results:export", "--out",
                      path("results-export.png")}),
                 0);
        QVERIFY(QImage(path("results.png")) != QImage(path("results-export.png")));
        QVERIFY(QImage(path("results.png")) != home);

        // --stay: the grab is written and the window stays until it is closed.
        QProcess stay;
        stay.start(tool(), {"--root", root, "--size", "390x844", "--stay", "--out", path("stay.png")});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path("stay.png")), 60000);
        QTest::qWait(500);
        QCOMPARE(stay.state(), QProcess::Running);
        stay.terminate();
        QVERIFY(stay.waitForFinished(10000));
    }

    // In a compact window --open pushes the recording's page on Home, --start-analysis opens its
    // Start Analysis sheet over it; --pulled raises the page's panel.
    void theCompactRecordingPageAndItsStartAnalysisSheet() {
        storeShotRecording(temp_->path() / "root");
        const QString root = path("root");
        QCOMPARE(run({"--root", root, "--size", "390x844", "--out", path("home.png")}), 0);
        QCOMPARE(run({"--root", root, "--size", "390x844", "--open", "0", "--out", path("page.png")}), 0);
        QCOMPARE(run({"--root", root, "--size", "390x844", "--open", "0", "--pulled", "--out",
                      path("pulled.png")}),
                 0);
        QCOMPARE(run({"--root", root, "--size", "390x844", "--open", "0", "--start-analysis", "--out",
                      path("start.png")}),
                 0);
        const QImage home(path("home.png"));
        const QImage page(path("page.png"));
        const QImage start(path("start.png"));
        QCOMPARE(page.size() / page.devicePixelRatio(), QSize(390, 844));
        QVERIFY(page != home);
        QVERIFY(start != page);
        // The page's dark preview ground at its top, under the title bar.
        QVERIFY(QColor(page.pixel(int(200 * page.devicePixelRatio()), int(60 * page.devicePixelRatio())))
                    .lightness() < 80);
    }

    // In a compact window --analysis MODULE brings the Analysis tab to the front and pushes that
    // module's compact page for the --open recording; an unknown module title exits 2.
    void theCompactAnalysisModulePage() {
        storeShotRecording(temp_->path() / "root");
        const QString root = path("root");
        QCOMPARE(run({"--root", root, "--size", "390x844", "--tab", "analysis", "--out", path("tab.png")}),
                 0);
        QCOMPARE(run({"--root", root, "--size", "390x844", "--open", "0", "--analysis", "Spectrogram",
                      "--out", path("module.png")}),
                 0);
        const QImage tab(path("tab.png"));
        const QImage module(path("module.png"));
        QCOMPARE(module.size() / module.devicePixelRatio(), QSize(390, 844));
        QVERIFY(module != tab);
        // An unknown title is refused with the arguments.
        QCOMPARE(run({"--root", root, "--size", "390x844", "--open", "0", "--analysis", "Spectrograms",
                      "--out", path("none.png")}),
                 2);
        QVERIFY(!QFile::exists(path("none.png")));
    }

    // --sheet opens a recording sheet over the compact recording page by its name, "export" the
    // chooser and "files" the Recording Files page; --handoff-stage generates a handoff.
    void theCompactRecordingSheets() {
        storeShotRecording(temp_->path() / "root");
        const QString root = path("root");
        QCOMPARE(run({"--root", root, "--size", "390x844", "--open", "0", "--out", path("page.png")}), 0);
        const QImage page(path("page.png"));
        for (const char* sheet : {"handoff", "files", "export", "montagePairs"}) {
            const QString out = path(sheet) + QStringLiteral(".png");
            QCOMPARE(run({"--root", root, "--size", "390x844", "--open", "0", "--sheet",
                          QString::fromLatin1(sheet), "--out", out}),
                     0);
            QVERIFY2(QImage(out) != page, sheet);
        }
        QCOMPARE(run({"--root", root, "--size", "390x844", "--open", "0", "--sheet", "handoff",
                      "--handoff-stage", "result", "--out", path("result.png")}),
                 0);
        QVERIFY(QImage(path("result.png")) != QImage(path("handoff.png")));
    }

    // --viewer opens the recording's full-window compact viewer (with --window and --channels);
    // --modal raises a viewer flag, which opens its panel, and --viewer-panel opens one by kind.
    void theCompactViewerAndItsPanels() {
        storeShotRecording(temp_->path() / "root");
        const QString root = path("root");
        QCOMPARE(run({"--root", root, "--size", "390x844", "--open", "0", "--out", path("page.png")}), 0);
        QCOMPARE(run({"--root", root, "--size", "390x844", "--open", "0", "--viewer", "--window", "2", "5",
                      "--channels", "2", "--out", path("viewer.png")}),
                 0);
        QCOMPARE(run({"--root", root, "--size", "390x844", "--open", "0", "--viewer", "--modal", "showGoTo",
                      "--out", path("goto.png")}),
                 0);
        QCOMPARE(run({"--root", root, "--size", "844x390", "--open", "0", "--viewer", "--viewer-panel",
                      "more", "--out", path("more.png")}),
                 0);
        const QImage page(path("page.png"));
        const QImage viewer(path("viewer.png"));
        const QImage goTo(path("goto.png"));
        const QImage more(path("more.png"));
        QCOMPARE(viewer.size() / viewer.devicePixelRatio(), QSize(390, 844));
        QCOMPARE(more.size() / more.devicePixelRatio(), QSize(844, 390));
        QVERIFY(viewer != page);
        QVERIFY(goTo != viewer);
        // The bottom-sheet panel's card over the lower traces.
        QVERIFY(
            QColor(goTo.pixel(int(195 * goTo.devicePixelRatio()), int(700 * goTo.devicePixelRatio()))) !=
            QColor(viewer.pixel(int(195 * viewer.devicePixelRatio()), int(700 * viewer.devicePixelRatio()))));
    }

    // In a compact window --prepare pushes the compact Prepare Signal page of the --open recording
    // and --prepare-step shows its step: each step a picture of its own.
    void theCompactPrepareSignalPageAtAStep() {
        storeShotRecording(temp_->path() / "root");
        const QString root = path("root");
        QCOMPARE(run({"--root", root, "--size", "390x844", "--open", "0", "--prepare", "0", "5",
                      "--prepare-step", "0", "--out", path("step0.png")}),
                 0);
        QCOMPARE(run({"--root", root, "--size", "390x844", "--open", "0", "--prepare", "0", "5",
                      "--prepare-step", "2", "--out", path("step2.png")}),
                 0);
        const QImage first(path("step0.png"));
        const QImage third(path("step2.png"));
        QCOMPARE(first.size() / first.devicePixelRatio(), QSize(390, 844));
        QVERIFY(first != third);
    }

    // ---- the compact Batch Handoff page ----
    // In a compact window --batch-step N opens the new batch job sheet at step N (each step a
    // picture of its own), stopping at a step whose Continue is off; --batch-job needs a finished
    // job and a compact window, and leaves out --batch-step.
    void theCompactBatchWizardAtAStepAndTheJobPage() {
        storeShotRecording(temp_->path() / "root");
        const QString root = path("root");
        QCOMPARE(run({"--root", root, "--size", "390x844", "--batch-step", "1", "--out", path("b1.png")}), 0);
        QCOMPARE(run({"--root", root, "--size", "390x844", "--batch-step", "4", "--out", path("b4.png")}), 0);
        QCOMPARE(run({"--root", root, "--size", "390x844", "--batch-step", "6", "--out", path("b6.png")}), 0);
        const QImage first(path("b1.png"));
        QCOMPARE(first.size() / first.devicePixelRatio(), QSize(390, 844));
        QVERIFY(first != QImage(path("b4.png")));
        QVERIFY(QImage(path("b4.png")) != QImage(path("b6.png")));
        QString errors;
        QCOMPARE(run({"--root", root, "--size", "390x844", "--batch-job", "--out", path("j.png")}, &errors),
                 1);
        QVERIFY2(errors.contains(QStringLiteral("no finished batch job")), qPrintable(errors));
        const QList<QStringList> bad = {
            {"--root", root, "--out", path("x.png"), "--batch-job"},  // a wide window
            {"--root", root, "--out", path("x.png"), "--size", "390x844", "--batch-job", "--batch-step", "2"},
            {"--root", root, "--out", path("x.png"), "--size", "390x844", "--batch-step", "7"},
            {"--root", root, "--out", path("x.png"), "--size", "390x844", "--batch-step", "2", "--open", "0"},
        };
        for (const QStringList& arguments : bad) QCOMPARE(run(arguments), 2);
    }

    // A menu of the menu bar opened over a Home section, after a click on an item by its name;
    // a name or title that is not on screen fails.
    void opensAMenuAfterClicksOverASection() {
        QString errors;
        QVERIFY2(run({"--root", path("root"), "--out", path("menu.png"), "--section", "Settings", "--click",
                      "LibraryEmptyImportButton", "--menu", "Help"},
                     &errors) == 1,
                 qPrintable(errors));  // the empty library is not shown over Settings
        QVERIFY(errors.contains(QStringLiteral("LibraryEmptyImportButton")));
        QCOMPARE(run({"--root", path("root"), "--out", path("menu.png"), "--section", "User Guide", "--menu",
                      "Help"}),
                 0);
        const QImage withMenu(path("menu.png"));
        QCOMPARE(run({"--root", path("root"), "--out", path("plain.png"), "--section", "User Guide"}), 0);
        QVERIFY(withMenu != QImage(path("plain.png")));
        QCOMPARE(run({"--root", path("root"), "--out", path("x.png"), "--menu", "Edit"}, &errors), 1);
        QVERIFY(errors.contains(QStringLiteral("--menu Edit")));
    }

    // --click reaches the compact controls a tap reaches, each changing what the grab shows: the
    // recording page's Tools word, the display card's row segment once its chip opened it, a
    // stepper of the viewer's filter panel, and the Save Window card's Save, which stores the
    // window in the workspace.
    void clicksReachWhatATapReaches() {
        storeShotRecording(temp_->path() / "root");
        const QString root = path("root");
        const auto grab = [&](const QStringList& steps, const QString& name) {
            const QString out = path(qPrintable(name + QStringLiteral(".png")));
            QString errors;
            const int code =
                run(QStringList{"--root", root, "--size", "390x844", "--open", "0", "--out", out} + steps,
                    &errors);
            if (code != 0) qWarning() << name << errors;
            return code == 0 ? QImage(out) : QImage();
        };
        const QStringList viewer = {"--viewer"};
        const struct {
            const char* name;
            QStringList opening;
            QString control;
        } cases[] = {
            {"tools", {}, "PhoneSwitch-Tools"},
            {"rows", viewer + QStringList{"--click", "ViewerWindowMenu"}, "ViewerRows-8"},
            {"highpass", viewer + QStringList{"--viewer-panel", "filter"}, "ViewerHighPassUp"},
            {"save", viewer + QStringList{"--viewer-panel", "saveWindow"}, "WindowPanelSave"},
        };
        for (const auto& c : cases) {
            const QString name = QString::fromLatin1(c.name);
            const QImage before = grab(c.opening, name + QStringLiteral("-before"));
            const QImage after =
                grab(c.opening + QStringList{"--click", c.control}, name + QStringLiteral("-after"));
            QVERIFY2(!before.isNull() && !after.isNull(), c.name);
            QVERIFY2(after != before, qPrintable(c.control));
        }
        // Only the run that clicked Save stored a window.
        QCOMPARE(nevo::store::ResearchWorkspaceStore(temp_->path() / "root").load().savedWindows.size(),
                 std::size_t(1));
    }

    // --workspace pushes a page of the compact Workspace tab; project and run take the newest
    // record and fail without one.
    void theCompactWorkspacePages() {
        const QString root = path("root");
        QCOMPARE(
            run({"--root", root, "--size", "390x844", "--tab", "workspace", "--out", path("ws-home.png")}),
            0);
        QCOMPARE(run({"--root", root, "--size", "390x844", "--workspace", "history", "--out",
                      path("ws-history.png")}),
                 0);
        QCOMPARE(run({"--root", root, "--size", "390x844", "--workspace", "preprocessing", "--out",
                      path("ws-preprocessing.png")}),
                 0);
        const QImage home(path("ws-home.png"));
        const QImage history(path("ws-history.png"));
        QCOMPARE(history.size() / history.devicePixelRatio(), QSize(390, 844));
        QVERIFY(home != history);
        QVERIFY(history != QImage(path("ws-preprocessing.png")));
        QString errors;
        QCOMPARE(run({"--root", root, "--size", "390x844", "--workspace", "run", "--out", path("ws-run.png")},
                     &errors),
                 1);
        QVERIFY(errors.contains(QStringLiteral("holds none")));
    }

    void refusesBadArgumentsWithExitTwo() {
        const QString root = path("root");
        const QString out = path("x.png");
        const QList<QStringList> bad = {
            {},
            {"--root", root},
            {"--out", out},
            {"--root", root, "--out", out, "--size", "1280"},
            {"--root", root, "--out", out, "--size", "0x800"},
            {"--root", root, "--out", out, "--open", "-1"},
            {"--root", root, "--out", out, "--open", "first"},
            {"--root", root, "--out", out, "--select", "-2"},
            {"--root", root, "--out", out, "--page"},
            {"--root", root, "--out", out, "--welcome", "4"},
            {"--root", root, "--out", out, "--splash", "-1"},
            {"--root", root, "--out", out, "--style", "frosted"},
            {"--root", root, "--out", out, "--welcome", "0", "--splash", "0.5"},
            {"--root", root, "--out", out, "--tab", "settings"},  // a wide window has no tab bar
            {"--root", root, "--out", out, "--size", "390x844", "--tab", "library"},
            {"--root", root, "--out", out, "--workspace", "history"},  // a wide window has no Workspace tab
            {"--root", root, "--out", out, "--size", "390x844", "--workspace", "runs"},
            {"--root", root, "--out", out, "--size", "390x844", "--workspace", "history", "--tab", "home"},
            {"--root", root, "--out", out, "--size", "390x844", "--tab", "home", "--open", "0"},
            {"--root", root, "--out", out, "--open", "0", "--pulled"},  // a wide window has no recording page
            {"--root", root, "--out", out, "--size", "390x844", "--pulled"},
            {"--root", root, "--out", out, "--size", "390x844", "--open", "0", "--sheet", "viewer"},
            {"--root", root, "--out", out, "--open", "0", "--sheet", "handoff"},  // a wide window
            {"--root", root, "--out", out, "--size", "390x844", "--open", "0", "--sheet", "segment",
             "--handoff-stage", "result"},
            {"--root", root, "--out", out, "--open", "0", "--viewer"},  // a wide window has no compact viewer
            {"--root", root, "--out", out, "--size", "390x844", "--viewer"},
            {"--root", root, "--out", out, "--size", "390x844", "--open", "0", "--viewer-panel", "more"},
            {"--root", root, "--out", out, "--size", "390x844", "--open", "0", "--viewer", "--viewer-panel",
             "menu"},
            {"--root", root, "--out", out, "--size", "390x844", "--open", "0", "--modal", "showGoTo"},
            {"--root", root, "--out", out, "--open", "0", "--prepare", "0", "5", "--prepare-step",
             "1"},  // wide
            {"--root", root, "--out", out, "--size", "390x844", "--open", "0", "--prepare-step", "2"},
            {"--root", root, "--out", out, "--size", "390x844", "--open", "0", "--analysis", "Spectrogram",
             "--window", "0", "5"},  // the compact page opens on the tab's context
            {"--root", root, "--out", out, "--size", "390x844", "--analysis", "Spectrogram"},
            {"--root", root, "--out", out, "--size", "390x844", "--open", "0", "--prepare", "0", "5",
             "--prepare-step", "5"},
            {"--root", root, "--out", out, "--gallery", "kit:9"},
            {"--root", root, "--out", out, "--gallery", "widgets"},
            {"--root", root, "--out", out, "--gallery", "results:charts"},
            {"--root", root, "--out", out, "--gallery", "results", "--open", "0"},
            {"--root", root, "--out", out, "--gallery", "kit", "--legal"},
            {"--root", root, "--out", out, "--verbose"},
            {"--root", path("missing"), "--out", out},
            {"--root", root, "--out", out, "--open", "0", "--window", "5"},
            {"--root", root, "--out", out, "--open", "0", "--window", "a", "10"},
            {"--root", root, "--out", out, "--open", "0", "--window", "0", "0"},
            {"--root", root, "--out", out, "--open", "0", "--window", "-1", "10"},
            {"--root", root, "--out", out, "--open", "0", "--channels", "0"},
            {"--root", root, "--out", out, "--open", "0", "--channels", "two"},
            {"--root", root, "--out", out, "--window", "0", "10"},
            {"--root", root, "--out", out, "--channels", "2"},
            {"--root", root, "--out", out, "--tools"},
            {"--root", root, "--out", out, "--import", path("missing.edf")},
            {"--root", root, "--out", out, "--analysis", "Time-Domain Signal Metrics"},
            {"--root", root, "--out", out, "--open", "0", "--analysis", "Amplitude Party"},
            {"--root", root, "--out", out, "--open", "0", "--section", "Tables"},
            {"--root", root, "--out", out, "--open", "0", "--analysis", "Time-Domain Signal Metrics",
             "--section", "Notes"},
            {"--root", root, "--out", out, "--open", "0", "--analysis", "Time-Domain Signal Metrics",
             "--state", "busy"},
            {"--root", root, "--out", out, "--open", "0", "--analysis", "Time-Domain Signal Metrics",
             "--cursor", "3"},
            {"--root", root, "--out", out, "--open", "0", "--analysis", "Recording Overview", "--cursor",
             "-1"},
            {"--root", root, "--out", out, "--open", "0", "--expand"},
            {"--root", root, "--out", out, "--state", "computing"},
            {"--root", root, "--out", out, "--section", "Nowhere"},
            {"--root", root, "--out", out, "--click"},
            {"--root", root, "--out", out, "--menu"},
            {"--root", root, "--out", out, "--saved-run", "-1"},
            {"--root", root, "--out", out, "--saved-run", "newest"},
            {"--root", root, "--out", out, "--open", "0", "--saved-run", "0"},
            {"--root", root, "--out", out, "--prepare", "0", "10"},
            {"--root", root, "--out", out, "--open", "0", "--prepare", "a", "10"},
            {"--root", root, "--out", out, "--open", "0", "--prepare", "0", "0"},
            {"--root", root, "--out", out, "--open", "0", "--suggest"},
            {"--root", root, "--out", out, "--start-analysis"},
            {"--root", root, "--out", out, "--analysis-picker", "modules"},
            {"--root", root, "--out", out, "--set", "customEnd=5"},
            {"--root", root, "--out", out, "--figure", "badChannel"},
            {"--root", root, "--out", out, "--figure", "badChannels", "--step", "0"},
            {"--root", root, "--out", out, "--figure", "badChannels", "--step", "7"},
            {"--root", root, "--out", out, "--figure", "drawing", "--step", "two"},
            {"--root", root, "--out", out, "--step", "1"},
            {"--root", root, "--out", out, "--figure", "windows", "--guide", "start"},
        };
        for (const QStringList& arguments : bad) {
            QString errors;
            QCOMPARE(run(arguments, &errors), 2);
            QVERIFY2(errors.contains(QStringLiteral("usage: nevoscan-shot")),
                     qPrintable(arguments.join(' ')));
        }
        QVERIFY(!QFile::exists(out));
    }

    // A guide figure in its article, its step lit: the lit grab differs from the unlit one.
    void aGuideFigureIsGrabbedInItsArticle() {
        QString errors;
        QVERIFY2(
            run({"--root", path("root"), "--out", path("figure.png"), "--figure", "icaDetail"}, &errors) == 0,
            qPrintable(errors));
        QVERIFY2(run({"--root", path("root"), "--out", path("lit.png"), "--figure", "icaDetail", "--step",
                      "1", "--dark", "--size", "900x700"},
                     &errors) == 0,
                 qPrintable(errors));
        QCOMPARE(QImage(path("figure.png")).size(), QSize(1280, 800));
        QCOMPARE(QImage(path("lit.png")).size(), QSize(900, 700));
    }

    // In a compact window --guide, --guide-search and --figure open the compact guide's cover: its
    // home, an article, the results, and the article of a figure with a step lit; a key or a step
    // the compact guide does not have exits 2.
    void theCompactGuideIsGrabbedInItsCover() {
        QString errors;
        const QString root = path("root");
        const QList<QStringList> good = {
            {"--guide", "start"},
            {"--guide", "Topics:Touch and Hold, and Swipe: Menus and Delete", "--app-version", "1.2"},
            {"--guide", "start", "--guide-search", "bad channels", "--dark"},
            {"--figure", "handoffSource", "--step", "4"},
        };
        for (const QStringList& flags : good) {
            QVERIFY2(run(QStringList{"--root", root, "--size", "390x844", "--out", path("guide.png")} + flags,
                         &errors) == 0,
                     qPrintable(flags.join(' ') + ": " + errors));
            QCOMPARE(QImage(path("guide.png")).size(), QSize(390, 844));
        }
        const QList<QStringList> bad = {
            {"--guide", "Topics:Keyboard Shortcuts on iPad and Mac"},  // hidden in the compact guide
            {"--figure", "drawing"},
            {"--figure", "handoffRange", "--step", "2"},
        };
        for (const QStringList& flags : bad)
            QCOMPARE(
                run(QStringList{"--root", root, "--size", "390x844", "--out", path("guide.png")} + flags), 2);
    }

    // A recording opened at a chosen window with its first two channels: the choice is stored
    // as the Channels panel would store it, and the viewer took the window (the tool fails when
    // no viewer is on screen to take it).
    void windowAndChannelsChooseWhatTheViewerShows() {
        const std::filesystem::path root = temp_->path() / "root";
        storeShotRecording(root);

        QString errors;
        const int code = run({"--root", path("root"), "--out", path("window.png"), "--size", "940x600",
                              "--open", "0", "--window", "20", "5", "--channels", "2"},
                             &errors);
        QVERIFY2(code == 0, qPrintable(errors));
        QCOMPARE(QImage(path("window.png")).size(), QSize(940, 600));
        const auto stored = nevo::store::RecordingLibrary(root).load();
        QCOMPARE(stored.size(), std::size_t(1));
        QCOMPARE(stored.front().selectedChannelIndexes, (std::vector<std::int64_t>{0, 1}));
    }

    // The Prepare Signal page of a recording at a chosen window, previewed: the grab is written
    // once the window has loaded (the tool fails when no window comes).
    void thePrepareSignalPageIsGrabbedWithItsWindow() {
        const std::filesystem::path root = temp_->path() / "root";
        nevo::testing::EdfTestFile file;
        file.records = 40;
        for (int c = 0; c < 3; ++c) {
            nevo::testing::EdfTestSignal signal;
            signal.label = "C" + std::to_string(c + 3);
            signal.samplesPerRecord = 128;
            signal.digital = [c](std::int64_t i) {
                return static_cast<std::int64_t>(std::lround(400 * std::sin(2 * M_PI * (8 + c) * i / 128.0)));
            };
            file.channels.push_back(signal);
        }
        nevo::Recording recording;
        recording.id = nevo::Uuid::parse("5A000000-0000-4000-8000-000000000014").value();
        recording.displayName = "Prepare";
        recording.anonymizedRecordingId = "QVR-00000014";
        recording.sandboxRelativePath = "Recordings/" + recording.id.text() + ".edf";
        recording.durationSeconds = 40;
        recording.channels = file.header().channels;
        recording.channelCount = 3;
        recording.selectedChannelIndexes = {0, 1, 2};
        recording.importedAt = nevo::Timestamp::fromUnixSeconds(1'735'689'600);
        std::filesystem::create_directories(root / "Recordings");
        file.write(root / recording.sandboxRelativePath);
        nevo::store::RecordingLibrary(root).save({recording});

        QString errors;
        const int code = run({"--root", path("root"), "--out", path("prepare.png"), "--size", "1200x800",
                              "--open", "0", "--prepare", "10", "8", "--suggest", "--preview"},
                             &errors);
        QVERIFY2(code == 0, qPrintable(errors));
        QCOMPARE(QImage(path("prepare.png")).size(), QSize(1200, 800));
        // The viewer's Prepare Signal sheet holds the same page.
        const int sheet = run({"--root", path("root"), "--out", path("prepare-sheet.png"), "--size",
                               "1200x800", "--open", "0", "--modal", "showPrepareSignal"},
                              &errors);
        QVERIFY2(sheet == 0, qPrintable(errors));
        // Three channels are too few for ICA: the review cannot be shown, and the tool says why.
        const int refused = run({"--root", path("root"), "--out", path("prepare-ica.png"), "--open", "0",
                                 "--prepare", "0", "8", "--ica", "list"},
                                &errors);
        QCOMPARE(refused, 1);
        QVERIFY2(errors.contains(QStringLiteral("ICA needs at least 8 good scalp channels")),
                 qPrintable(errors));
    }

    // The component review of a fit on the blink recording, as a grid once its maps are drawn.
    void theICAReviewIsGrabbedWithItsMaps() {
        const std::filesystem::path root = temp_->path() / "blinks";
        namespace b = nevo::testing::blinks;
        const auto file = b::edfOf(b::synthetic(150 * static_cast<std::int64_t>(b::kRate)), 150);
        nevo::Recording recording;
        recording.id = nevo::Uuid::parse("5A000000-0000-4000-8000-000000000020").value();
        recording.displayName = "Blinks";
        recording.anonymizedRecordingId = "QVR-00000020";
        recording.sandboxRelativePath = "Recordings/" + recording.id.text() + ".edf";
        recording.durationSeconds = 150;
        recording.channels = file.header().channels;
        recording.channelCount = static_cast<std::int64_t>(recording.channels.size());
        for (const auto& c : recording.channels) recording.selectedChannelIndexes.push_back(c.index);
        recording.importedAt = nevo::Timestamp::fromUnixSeconds(1'735'689'600);
        std::filesystem::create_directories(root / "Recordings");
        file.write(root / recording.sandboxRelativePath);
        nevo::store::RecordingLibrary(root).save({recording});

        QString errors;
        const int code = run({"--root", path("blinks"), "--out", path("ica-grid.png"), "--size", "1400x900",
                              "--open", "0", "--prepare", "0", "10", "--ica", "grid"},
                             &errors);
        QVERIFY2(code == 0, qPrintable(errors));
        QCOMPARE(QImage(path("ica-grid.png")).size(), QSize(1400, 900));
    }

    // A module page over the recording's custom segment, its Tables section shown: the grab
    // is written once the page has computed (the tool fails when no page comes up).
    void anAnalysisPageIsGrabbedOnceComputed() {
        const std::filesystem::path root = temp_->path() / "root";
        nevo::testing::EdfTestFile file;
        file.records = 30;
        nevo::testing::EdfTestSignal signal;
        signal.label = "Cz";
        signal.samplesPerRecord = 128;
        file.channels.push_back(signal);
        nevo::Recording recording;
        recording.id = nevo::Uuid::parse("5A000000-0000-4000-8000-000000000002").value();
        recording.displayName = "Module";
        recording.anonymizedRecordingId = "QVR-00000002";
        recording.sandboxRelativePath = "Recordings/" + recording.id.text() + ".edf";
        recording.durationSeconds = 30;
        recording.channels = file.header().channels;
        recording.channelCount = 1;
        recording.selectedChannelIndexes = {0};
        recording.importedAt = nevo::Timestamp::fromUnixSeconds(1'735'689'600);
        std::filesystem::create_directories(root / "Recordings");
        file.write(root / recording.sandboxRelativePath);
        nevo::store::RecordingLibrary(root).save({recording});

        QString errors;
        const int code =
            run({"--root", path("root"), "--out", path("module.png"), "--size", "900x700", "--open", "0",
                 "--analysis", "Time-Domain Signal Metrics", "--window", "5", "10", "--section", "Tables"},
                &errors);
        QVERIFY2(code == 0, qPrintable(errors));
        QCOMPARE(QImage(path("module.png")).size(), QSize(900, 700));
        // The overview with its cursor placed and its groups open.
        QCOMPARE(run({"--root", path("root"), "--out", path("overview.png"), "--size", "900x700", "--open",
                      "0", "--analysis", "Recording Overview", "--cursor", "12.5", "--expand"},
                     &errors),
                 0);
        QCOMPARE(QImage(path("overview.png")).size(), QSize(900, 700));

        // A saved run in the saved-result viewer; an index past the saved runs fails.
        QCOMPARE(run({"--root", path("root"), "--out", path("saving.png"), "--open", "0", "--analysis",
                      "Time-Domain Signal Metrics", "--click", "SaveTimeDomainAnalysisRunButton"},
                     &errors),
                 0);
        QVERIFY2(run({"--root", path("root"), "--out", path("saved.png"), "--size", "900x700", "--saved-run",
                      "0", "--click", "SavedTimeDomainMetricChart"},
                     &errors) == 0,
                 qPrintable(errors));
        QCOMPARE(QImage(path("saved.png")).size(), QSize(900, 700));
        QCOMPARE(run({"--root", path("root"), "--out", path("past.png"), "--saved-run", "1"}, &errors), 1);
        QVERIFY2(errors.contains(QStringLiteral("holds 1 saved runs")), qPrintable(errors));
        QVERIFY(!QFile::exists(path("past.png")));
    }

    // A picked file opens its panel, which is what the grab shows; a file the import leaves out
    // opens none, and the tool says so.
    void anImportedFileIsGrabbedInItsPanel() {
        nevo::testing::EdfTestFile file;
        file.records = 10;
        nevo::testing::EdfTestSignal signal;
        signal.label = "Fz";
        signal.samplesPerRecord = 64;
        file.channels.push_back(signal);
        file.write(temp_->path() / "picked.edf");
        QString errors;
        QVERIFY2(run({"--root", path("root"), "--out", path("panel.png"), "--import", path("picked.edf")},
                     &errors) == 0,
                 qPrintable(errors));
        QCOMPARE(QImage(path("panel.png")).size(), QSize(1280, 800));

        nevo::files::writeAtomically(temp_->path() / "notes.pdf", "%PDF-1.4");
        QCOMPARE(
            run({"--root", path("root"), "--out", path("none.png"), "--import", path("notes.pdf")}, &errors),
            1);
        QVERIFY(errors.contains(QStringLiteral("opened no panel")));
        QVERIFY(!QFile::exists(path("none.png")));
    }

    void anIndexPastTheLibraryFails() {
        QString errors;
        QCOMPARE(run({"--root", path("root"), "--out", path("x.png"), "--open", "0"}, &errors), 1);
        QVERIFY(!errors.isEmpty());
        QVERIFY(!QFile::exists(path("x.png")));
    }

    // A file chosen on the Recording Files sheet lands in the application's durable store.
    void aRecordingFileIsSavedFromTheSheet() {
        const std::filesystem::path root = temp_->path() / "root";
        storeShotRecording(root);
        QString errors;
        QVERIFY2(run({"--root", path("root"), "--out", path("saved.png"), "--size", "1280x800", "--select",
                      "0", "--column-sheet", "recordingFiles", "--click", "RecordingFiles-metadataJSON"},
                     &errors) == 0,
                 qPrintable(errors));
        // The grab waits for the run, so the file is in the store when the tool ends.
        int stored = 0;
        if (std::filesystem::exists(root / "ResearchExports"))
            for (const auto& e : std::filesystem::recursive_directory_iterator(root / "ResearchExports"))
                if (e.is_regular_file() && e.path().filename().string().find("metadata") != std::string::npos)
                    ++stored;
        QCOMPARE(stored, 1);
    }

    // The Start Analysis panel from the recording column and from a viewer's window, and the
    // pickers' page; a module chosen and Analyze clicked open its page tab and close the sheet.
    void theStartAnalysisPanelAndThePickersAreGrabbed() {
        const std::filesystem::path root = temp_->path() / "root";
        storeShotRecording(root);
        const QList<QStringList> grabs = {
            {"--open", "0", "--start-analysis"},
            {"--open", "0", "--start-analysis", "--window", "10", "20", "--dark"},
            {"--open", "0", "--start-analysis", "--set", "customStart=50", "--set", "customEnd=20"},
            {"--open", "0", "--start-analysis", "--click", "AnalysisScopeModule-Spectrogram", "--click",
             "AnalyzeSelectedScopeButton"},
            {"--analysis-picker", "module"},
            {"--analysis-picker", "handoff", "--size", "500x700"},
        };
        for (const QStringList& grab : grabs) {
            QString errors;
            QVERIFY2(
                run(QStringList{"--root", path("root"), "--out", path("start.png")} + grab, &errors) == 0,
                qPrintable(grab.join(' ') + ": " + errors));
            QVERIFY(!QImage(path("start.png")).isNull());
        }
        // The panel's view-model takes only what it has.
        QString errors;
        QCOMPARE(run({"--root", path("root"), "--out", path("start.png"), "--open", "0", "--start-analysis",
                      "--set", "unknownChoice=1"},
                     &errors),
                 1);
    }

    // The Recording Files sheet of the recording column, light and dark.
    void recordingFilesSheetShows() {
        const std::filesystem::path root = temp_->path() / "root";
        storeShotRecording(root);
        for (const bool dark : {false, true}) {
            QStringList arguments{
                "--root",         path("root"),    "--out",    path(dark ? "files-dark.png" : "files.png"),
                "--size",         "1280x800",      "--select", "0",
                "--column-sheet", "recordingFiles"};
            if (dark) arguments.prepend("--dark");
            QString errors;
            QVERIFY2(run(arguments, &errors) == 0, qPrintable(errors));
            const QImage shot(path(dark ? "files-dark.png" : "files.png"));
            QCOMPARE(shot.size(), QSize(1280, 800));
            const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
            if (!dir.isEmpty()) {
                QDir().mkpath(dir);
                QVERIFY(shot.save(dir + (dark ? "/recording-files-dark.png" : "/recording-files.png")));
            }
        }
    }
};

NEVOSCAN_QTEST_GUILESS_MAIN(NevoscanShotTest)
#include "tst_nevoscan_shot.moc"
