// The Recording Files panel on screen: its tiles, a run that lands a file in the store and
// offers it (Save As… outside the store, never over a file without a yes; Show in Folder only of
// a verified file), cancelling, and the keys of a presented panel.

#include <QDesktopServices>
#include <QDir>
#include <QScopeGuard>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "exportpanels/ExportPanelFakes.h"
#include "exportpanels/ui/RecordingFilesPanelModel.h"
#include "kit/ui/QtConversions.h"
#include "kit/ui/KitPaletteObject.h"
#include "support/QtTestMain.h"
#include "support/RecordingFixture.h"
#include "support/TestExecutors.h"

namespace fs = std::filesystem;

namespace {

// Through the visual tree too: a repeater's items are not its QObject children.
QQuickItem* find(QObject* root, const QString& name) {
    if (auto* item = qobject_cast<QQuickItem*>(root); item && item->objectName() == name) return item;
    if (auto* window = qobject_cast<QQuickWindow*>(root))
        if (QQuickItem* found = find(window->contentItem(), name)) return found;
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = find(child, name)) return found;
    return nullptr;
}

// The visible button of the window titled `text` (a dialog's buttons have no objectName).
QQuickItem* buttonTitled(QQuickItem* root, const QString& text) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->inherits("QQuickAbstractButton") && root->property("text").toString() == text) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = buttonTitled(child, text)) return found;
    return nullptr;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

class ExportPanelsTest : public QObject {
    Q_OBJECT

public slots:
    // What the desktop was asked to open.
    void openedByDesktop(const QUrl& url) { opened_.append(url); }

private:
    QList<QUrl> opened_;

    QQmlEngine engine_;
    fs::path temporary_;
    fs::path store_;
    std::shared_ptr<nevo::testing::FakeExportModel> model_;
    std::shared_ptr<nevo::testing::FakeWriters> writers_;
    std::shared_ptr<nevo::testing::QueuedExecutor> executor_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* panel_ = nullptr;
    RecordingFilesPanelModel* state_ = nullptr;

    void open(bool presented) {
        QQmlComponent component(&engine_);
        component.setData(
            QByteArrayLiteral("import QtQuick\nimport QtQuick.Window\n"
                              "import Nevoscan.ExportPanels\n"
                              "Window { width: 860; height: 640; visible: true\n"
                              "  RecordingFilesPanel { anchors.fill: parent; hasClose: true } }"),
            QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(window_, qPrintable(component.errorString()));
        panel_ = find(window_.get(), QStringLiteral("RecordingFilesPanel"));
        QVERIFY(panel_);
        panel_->setProperty("isPresented", presented);
        state_ = panel_->property("model").value<RecordingFilesPanelModel*>();
        QVERIFY(state_);
        state_->setApplication(model_, executor_, writers_);
        state_->setRecordingId(nevo::qt::idText(model_->current->id));
        window_->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QVERIFY(state_->found());
    }
    QQuickItem* item(const char* name) {
        QQuickItem* found = find(window_.get(), QString::fromLatin1(name));
        if (!found) qWarning("no item named %s", name);
        return found;
    }
    bool shown(const char* name) {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    void click(const char* name) {
        // A popup just opened is laid out on the next frame.
        QTest::qWait(30);
        QQuickItem* target = item(name);
        QVERIFY(target && target->isVisible());
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre.toPoint());
    }
    void drive() { nevo::testing::drive(*executor_, *model_); }
    // The user's account for this test: its home (with or without a documents folder) is `home`,
    // and no user-dirs file names another documents folder; the old one is back at the end.
    [[nodiscard]] auto accountAt(const fs::path& home) {
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QByteArray::fromStdString(home.string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / ".config").string()));
        return qScopeGuard([oldHome, oldConfig] {
            qputenv("HOME", oldHome);
            if (oldConfig.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", oldConfig);
        });
    }

private slots:
    void initTestCase() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openedByDesktop"); }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    void init() {
        temporary_ = nevo::testing::freshFolder("qt-written");
        store_ = nevo::testing::freshFolder("qt-store");
        model_ = std::make_shared<nevo::testing::FakeExportModel>(store_);
        model_->current = nevo::testing::minimalRecording();
        writers_ = std::make_shared<nevo::testing::FakeWriters>(temporary_);
        executor_ = std::make_shared<nevo::testing::QueuedExecutor>();
        opened_.clear();
    }
    void cleanup() {
        window_.reset();
        fs::remove_all(temporary_);
        fs::remove_all(store_);
    }

    // Not presented, nothing run yet: six tiles in order and no footer.
    void showsTilesAndNoFooterAtFirst() {
        open(false);
        if (QTest::currentTestFailed()) return;
        const QVariantList tiles = state_->tiles();
        QCOMPARE(tiles.size(), 6);
        QCOMPARE(tiles.first().toMap().value("title").toString(), QStringLiteral("Selected Channels CSV"));
        QCOMPARE(tiles.last().toMap().value("identifier").toString(),
                 QStringLiteral("RecordingFiles-annotationEventsTSV"));
        for (const char* name : {"RecordingFiles-selectedChannelsCSV", "RecordingFiles-metadataJSON",
                                 "RecordingFiles-annotationCSV", "RecordingFiles-anonymisedEDFCopy",
                                 "RecordingFiles-annotatedEDFCopy", "RecordingFiles-annotationEventsTSV",
                                 "DeidentifiedEDFRemoveAllAnnotationText"})
            QVERIFY2(shown(name), name);
        // No host answers the Segment entry yet: a row that opened nothing would not be offered.
        QVERIFY(!shown("RecordingFiles-segmentExport"));
        QVERIFY(!shown("RecordingFilesPanelFooter"));
        QVERIFY(!shown("RecordingFilesPanelDone"));
        QVERIFY(shown("RecordingFilesPanelClose"));
    }

    // A tile's run: every tile off while it runs, then the file in the store and offered.
    void aRunLandsTheFileInTheStore() {
        const fs::path home = temporary_ / "account";
        fs::create_directories(home / "Documents");
        const auto account = accountAt(home);
        open(true);
        if (QTest::currentTestFailed()) return;
        click("RecordingFiles-metadataJSON");
        QVERIFY(state_->isRunning());
        QVERIFY(shown("RecordingFilesPanelFooter"));
        QVERIFY(shown("RecordingFilesCancelExport"));
        QVERIFY(!item("RecordingFiles-annotationCSV")->isEnabled());
        QVERIFY(shown("RecordingFiles-metadataJSONBusy"));
        QCOMPARE(item("RecordingFilesStatus")->property("text").toString(),
                 QStringLiteral("Generating local recording file…"));
        drive();
        QVERIFY(!state_->isRunning());
        QCOMPARE(item("RecordingFilesStatus")->property("text").toString(), QStringLiteral("Saved locally."));
        QCOMPARE(item("RecordingFilesArtifactTitle")->property("text").toString(),
                 QStringLiteral("metadataJSON file"));
        QVERIFY(shown("WorkspaceExportSaveAs"));
        QVERIFY(shown("WorkspaceExportShowInFolder"));
        QVERIFY(item("RecordingFiles-annotationCSV")->isEnabled());
        const QUrl stored = state_->artifact().toMap().value("url").toUrl();
        QVERIFY(fs::exists(nevo::qt::path(stored.toLocalFile())));
        QVERIFY(fs::path(nevo::qt::path(stored.toLocalFile())).string().starts_with(store_.string()));
        const fs::path storedPath = nevo::qt::path(stored.toLocalFile());

        // Save As… proposes the documents folder and the file's name, never the store.
        click("WorkspaceExportSaveAs");
        QObject* saveAs = item("RecordingFilesSaveAs");
        QObject* picker = saveAs->findChild<QObject*>(QStringLiteral("ExportSaveAsPicker"));
        QVERIFY(picker && picker->property("visible").toBool());
        const QString documents = nevo::qt::pathText(home / "Documents");
        QCOMPARE(picker->property("currentFolder").toUrl(), QUrl::fromLocalFile(documents));
        QCOMPARE(
            picker->property("selectedFile").toUrl(),
            QUrl::fromLocalFile(QDir(documents).filePath(QString::fromStdString(storedPath.filename()))));
        QMetaObject::invokeMethod(picker, "reject");

        // The chosen place gets a copy; a file already there is kept until the user says Replace.
        const fs::path copy = temporary_ / "copy.json";
        const auto saveTo = [&](const fs::path& target) {
            QMetaObject::invokeMethod(saveAs, "saveTo",
                                      Q_ARG(QVariant, QUrl::fromLocalFile(nevo::qt::pathText(target))));
        };
        QVERIFY(item("WorkspaceExportPlace"));
        QCOMPARE(
            item("WorkspaceExportPlace")->property("text").toString(),
            QStringLiteral("Kept in EEG Nevoscan\u2019s export storage. Show in Folder opens its folder."));
        saveTo(copy);
        QCOMPARE(readText(copy), readText(storedPath));
        // The card names the copy's place once it is there.
        QCOMPARE(item("WorkspaceExportPlace")->property("text").toString(),
                 QStringLiteral("Copy saved to ") + nevo::qt::pathText(copy) +
                     QStringLiteral(". The original stays in EEG Nevoscan\u2019s export storage."));
        if (const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR"); !shots.isEmpty())
            window_->grabWindow().save(shots + QStringLiteral("/recording-files-copy-saved.png"));
        std::ofstream(copy) << "mine";
        saveTo(copy);
        QVERIFY(shown("ExportSaveAsReplace"));
        QCOMPARE(readText(copy), std::string("mine"));
        // With NEVOSCAN_SCREENSHOT_DIR set: the replace question, light and dark.
        const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            for (const char* look : {"light", "dark"}) {
                KitPaletteObject::instance()->setAppearanceText(QString::fromLatin1(look));
                QTest::qWait(100);
                window_->grabWindow().save(shots + QStringLiteral("/export-save-as-replace-") +
                                           QString::fromLatin1(look) + QStringLiteral(".png"));
            }
            KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
        }
        click("ExportSaveAsCancel");
        QVERIFY(!shown("ExportSaveAsReplace"));
        QCOMPARE(readText(copy), std::string("mine"));
        saveTo(copy);
        click("ExportSaveAsReplace");
        QCOMPARE(readText(copy), readText(storedPath));
        QVERIFY(!shown("ExportSaveAsReplace"));
        // A place that cannot be written says why and writes nothing.
        saveTo(temporary_ / "no-such-folder" / "copy.json");
        QVERIFY(shown("ExportSaveAsOK"));
        QVERIFY(item("ExportSaveAsAlertText")
                    ->property("text")
                    .toString()
                    .startsWith(QStringLiteral("The copy could not be saved. ")));
        click("ExportSaveAsOK");
        QVERIFY(!fs::exists(temporary_ / "no-such-folder"));
    }

    // Save As through the dialog itself, as a user types into its name field: a plain name, a
    // relative path and a full path each get the export's bytes at that place, with no alert. On an
    // account without a documents folder the dialog opens in the home folder, which exists.
    void saveAsWritesWhereTheTypedNameSays() {
        const fs::path home = temporary_ / "home";
        fs::create_directories(home / "sub");
        const auto account = accountAt(home);
        QVERIFY(!fs::exists(home / "Documents"));

        open(true);
        if (QTest::currentTestFailed()) return;
        click("RecordingFiles-metadataJSON");
        drive();
        const fs::path stored = nevo::qt::path(state_->artifact().toMap().value("url").toUrl().toLocalFile());
        QVERIFY(fs::exists(stored));

        const fs::path elsewhere = temporary_ / "elsewhere";
        fs::create_directories(elsewhere);
        struct Case {
            const char* what;
            QString typed;
            fs::path expected;
        };
        const Case cases[] = {
            {"a plain name", QStringLiteral("edited.json"), home / "edited.json"},
            {"a relative path", QStringLiteral("sub/nested.json"), home / "sub" / "nested.json"},
            {"a full path", nevo::qt::pathText(elsewhere / "full path.json"), elsewhere / "full path.json"},
        };
        for (const Case& c : cases) {
            click("WorkspaceExportSaveAs");
            QObject* picker =
                item("RecordingFilesSaveAs")->findChild<QObject*>(QStringLiteral("ExportSaveAsPicker"));
            QVERIFY2(picker && picker->property("visible").toBool(), c.what);
            QCOMPARE(picker->property("currentFolder").toUrl(),
                     QUrl::fromLocalFile(nevo::qt::pathText(home)));
            QQuickItem* field = nullptr;
            QTRY_VERIFY((field = item("fileNameTextField")) && field->isVisible() && field->width() > 0);
            QTRY_COMPARE(field->property("text").toString(),
                         QString::fromStdString(stored.filename().string()));
            click("fileNameTextField");
            QTRY_VERIFY(field->hasActiveFocus());
            QTest::keyClick(window_.get(), Qt::Key_A, Qt::ControlModifier);
            for (const QChar ch : c.typed) QTest::keyClick(window_.get(), ch.toLatin1());
            QCOMPARE(field->property("text").toString(), c.typed);
            QQuickItem* save = buttonTitled(window_->contentItem(), QStringLiteral("Save"));
            QVERIFY2(save && save->isEnabled(), c.what);
            const QPointF centre = save->mapToScene(QPointF(save->width() / 2, save->height() / 2));
            QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre.toPoint());
            QTRY_VERIFY2(!picker->property("visible").toBool(), c.what);
            if (QQuickItem* alert = find(window_.get(), QStringLiteral("ExportSaveAsAlertText"));
                alert && alert->isVisible())
                QFAIL(qPrintable(alert->property("text").toString()));
            QVERIFY2(fs::exists(c.expected), c.what);
            QCOMPARE(readText(c.expected), readText(stored));
        }
        QVERIFY(!fs::exists(home / "Documents"));
    }

    // Show in Folder opens the stored file's folder only once the store verified the file; a
    // changed file opens nothing and the footer says why.
    void showInFolderOpensOnlyAVerifiedFile() {
        open(true);
        if (QTest::currentTestFailed()) return;
        click("RecordingFiles-annotationCSV");
        drive();
        const fs::path stored = nevo::qt::path(state_->artifact().toMap().value("url").toUrl().toLocalFile());
        model_->verifyFailure = "The saved export changed after it was saved.";
        click("WorkspaceExportShowInFolder");
        QVERIFY(opened_.isEmpty());
        QCOMPARE(item("RecordingFilesStatus")->property("text").toString(),
                 QStringLiteral("The saved export changed after it was saved."));
        model_->verifyFailure.reset();
        click("WorkspaceExportShowInFolder");
        QCOMPARE(opened_, QList<QUrl>{QUrl::fromLocalFile(nevo::qt::pathText(stored.parent_path()))});
    }

    // The switch reaches the next run's input; Cancel Export saves nothing and says so.
    void switchAndCancel() {
        open(false);
        if (QTest::currentTestFailed()) return;
        click("DeidentifiedEDFRemoveAllAnnotationText");
        QVERIFY(state_->removeAllAnnotationText());
        click("RecordingFiles-anonymisedEDFCopy");
        drive();
        QVERIFY(writers_->lastRecordingInput.has_value());
        QVERIFY(writers_->lastRecordingInput->removeAllAnnotationText);
        QCOMPARE(model_->records.size(), size_t(1));
        click("RecordingFiles-annotationCSV");
        click("RecordingFilesCancelExport");
        QCOMPARE(state_->status().toString(), QStringLiteral("Cancelling…"));
        drive();
        QVERIFY(!state_->isRunning());
        QCOMPARE(model_->records.size(), size_t(1));
        // The earlier saved file is still offered.
        QVERIFY(shown("WorkspaceExportSaveAs"));
        QVERIFY(shown("RecordingFilesPanelFooter"));
    }

    // Presented with a close action: Done (Return) and the close button (Escape) close it.
    void returnAndEscapeClose() {
        open(true);
        if (QTest::currentTestFailed()) return;
        QVERIFY(shown("RecordingFilesPanelDone"));
        QVERIFY(shown("RecordingFilesPanelFooter"));
        QSignalSpy closes(panel_, SIGNAL(close()));
        QTest::keyClick(window_.get(), Qt::Key_Return);
        QCOMPARE(closes.count(), 1);
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        QCOMPARE(closes.count(), 2);
    }
};

NEVOSCAN_QTEST_MAIN(ExportPanelsTest)
#include "tst_export_panels.moc"
