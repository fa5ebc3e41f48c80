// The Research Handoff panel on screen: a custom-range handoff of a BDF recording (its Status
// channel left out) that lands in the store and shows its card; mixed rates refused before any
// work; a generation that goes on and is recorded after its panel closes; the keys.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>

#include "exportpanels/ExportPanelsFakes.h"
#include "exportpanels/ui/ResearchHandoffPanelModel.h"
#include "exportpanels/ui/ResearchScopeEditorModel.h"
#include "kit/ui/QtConversions.h"
#include "support/QtTestMain.h"
#include "support/TestExecutors.h"

namespace ep = nevo::exportpanels;

namespace {

QQuickItem* find(QQuickItem* root, const QString& name) {
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = find(child, name)) return found;
    return nullptr;
}

}  // namespace

class ResearchHandoffPanelTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* panel_ = nullptr;
    ResearchHandoffPanelModel* state_ = nullptr;
    std::shared_ptr<nevo::testing::FakeExportApp> app_;
    std::shared_ptr<nevo::testing::FakeHandoffEngine> engine_handoff_;
    std::shared_ptr<nevo::testing::QueuedExecutor> executor_;
    std::shared_ptr<ep::ExportService> service_;

    void open(const nevo::Recording& recording, std::optional<nevo::Uuid> preferredRun = std::nullopt) {
        QQmlComponent component(&engine_);
        component.setData(QByteArrayLiteral("import QtQuick\nimport QtQuick.Window\n"
                                            "import Nevoscan.ExportPanels\n"
                                            "Window { width: 1100; height: 760; visible: true\n"
                                            "  ResearchHandoffPanel { anchors.fill: parent } }"),
                          QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(window_, qPrintable(component.errorString()));
        panel_ = item("ResearchHandoffPanel");
        QVERIFY(panel_);
        state_ = panel_->property("model").value<ResearchHandoffPanelModel*>();
        QVERIFY(state_);
        state_->setApplication(app_, executor_, engine_handoff_, service_);
        nevo::workspace::ResearchHandoffPageInputs inputs;
        inputs.recording = recording;
        inputs.preferredPreprocessingRunID = preferredRun;
        state_->setPageInputs(inputs);
        QVERIFY(state_->found());
        window_->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    QQuickItem* item(const QString& name) {
        QQuickItem* root = window_->contentItem();
        while (root->parentItem()) root = root->parentItem();
        return find(root, name);
    }
    bool shown(const QString& name) {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    void click(const QString& name) {
        QQuickItem* target = item(name);
        QVERIFY2(target && target->isVisible(), qPrintable(name));
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre.toPoint());
    }
    QString text(const QString& name) {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    // Runs the queued work until nothing is left.
    void drive() {
        while (!executor_->background.empty() || !executor_->main.empty()) {
            executor_->runBackground();
            executor_->runMain();
        }
    }
    void chooseCustomRange(double start, double end) {
        state_->editor()->chooseKind(QStringLiteral("Custom Segment"));
        state_->editor()->setCustomRange(start, end);
    }

private slots:
    void init() {
        app_ = std::make_shared<nevo::testing::FakeExportApp>();
        engine_handoff_ = std::make_shared<nevo::testing::FakeHandoffEngine>();
        executor_ = std::make_shared<nevo::testing::QueuedExecutor>();
        service_ = ep::ExportService::make(executor_);
    }
    void cleanup() {
        window_.reset();
        service_.reset();
    }

    // A custom range of a BDF recording: the Status channel is never offered and is named in the
    // footnote; the handoff carries the EEG channels, lands in the store, and shows its card.
    void customRangeHandoffOfABdfRecording() {
        open(nevo::testing::handoffRecording());
        if (QTest::currentTestFailed()) return;
        QVERIFY(shown("ResearchScopeChannel-0"));
        QVERIFY(!item("ResearchScopeChannel-3"));
        QVERIFY(text("AnalysisNonVoltageChannelsNote").contains(QStringLiteral("Status")));
        QCOMPARE(text("ResearchScopeChannelsDisclosureSummary"), QStringLiteral("3 of 3"));
        chooseCustomRange(10, 20);
        QVERIFY(shown("ResearchHandoffSummary"));
        QCOMPARE(item("ResearchHandoffSummary")->property("title").toString(),
                 QStringLiteral("Selected Data Range: Custom Segment | 10.00-20.00 s"));
        QVERIFY(!shown("ResearchHandoffGeneratedCard"));

        click("GenerateResearchHandoffButton");
        QVERIFY(state_->isGenerating());
        QVERIFY(shown("CancelResearchHandoffGenerationButton"));
        QVERIFY(!item("GenerateResearchHandoffButton")->isEnabled());
        QCOMPARE(text("ResearchHandoffStatus"),
                 QStringLiteral("Loading the complete selected data range. It will not be truncated…"));
        drive();
        QVERIFY(!state_->isGenerating());
        QCOMPARE(engine_handoff_->loads.size(), std::size_t(1));
        QCOMPARE(engine_handoff_->loads[0].channelIndexes, (std::vector<std::int64_t>{0, 1, 2}));
        QCOMPARE(engine_handoff_->loads[0].start, 10.0);
        QCOMPARE(app_->records.size(), std::size_t(1));
        QCOMPARE(text("ResearchHandoffStatus"),
                 QStringLiteral("Generated locally from Custom Segment, 10.00-20.00 s."));
        QTRY_VERIFY(shown("ResearchHandoffGeneratedCard"));
        QCOMPARE(item("ResearchHandoffGenerated-Files")->property("value").toString(),
                 QStringLiteral("3 completed files"));
        // The card offers the stored folder, not the written one.
        const QUrl stored = state_->artifact().toMap().value("url").toUrl();
        QVERIFY(stored.toLocalFile().startsWith(QStringLiteral("/durable/Exports/")));
        QVERIFY(shown("WorkspaceExportShowInFolder"));
        QCOMPARE(text("ResearchHandoffPanelDone"), QStringLiteral("Done"));
        // Save As… copies a folder into the chosen one, and never over a folder of its name.
        QTemporaryDir target;
        const auto written = engine_handoff_->folder.path() / "research-handoff-1";
        const QUrl source = QUrl::fromLocalFile(nevo::qt::pathText(written));
        const QUrl into = QUrl::fromLocalFile(target.path());
        QVERIFY(state_->saveArtifactCopy(source, into));
        QVERIFY(std::filesystem::exists(nevo::qt::path(target.path()) / "research-handoff-1" / "README.md"));
        QVERIFY(!state_->saveArtifactCopy(source, into));
        // The card says where the handoff is: the app's storage, then the copy the dialog made.
        QCOMPARE(
            text("WorkspaceExportPlace"),
            QStringLiteral("Kept in EEG Nevoscan\u2019s export storage. Show in Folder opens its folder."));
        QObject* saveAs = panel_->findChild<QObject*>(QStringLiteral("ResearchHandoffSaveAs"));
        QVERIFY(saveAs);
        QSignalSpy copied(saveAs, SIGNAL(saved(QUrl)));
        QTemporaryDir second;
        saveAs->setProperty("source", source);
        QMetaObject::invokeMethod(saveAs, "copyInto", Q_ARG(QVariant, QUrl::fromLocalFile(second.path())));
        QCOMPARE(copied.size(), 1);
        const QUrl copy = QUrl::fromLocalFile(second.path() + QStringLiteral("/research-handoff-1"));
        QCOMPARE(copied[0][0].toUrl(), copy);
        // The stored folder's copy (the fake store keeps no files there): the card names it.
        saveAs->setProperty("source", stored);
        QMetaObject::invokeMethod(saveAs, "saved", Q_ARG(QUrl, copy));
        QCOMPARE(text("WorkspaceExportPlace"),
                 QStringLiteral("Copy saved to ") + copy.toLocalFile() +
                     QStringLiteral(". The original stays in EEG Nevoscan\u2019s export storage."));
        if (const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR"); !shots.isEmpty())
            window_->grabWindow().save(shots + QStringLiteral("/research-handoff-copy-saved.png"));
    }

    // Channels of different rates are refused with the sentence before anything is loaded.
    void mixedRatesAreRefusedBeforeAnyWork() {
        nevo::Recording recording = nevo::testing::handoffRecording();
        recording.channels[1].sampleRate = 128;
        open(recording);
        if (QTest::currentTestFailed()) return;
        chooseCustomRange(0, 5);
        click("GenerateResearchHandoffButton");
        QVERIFY(!state_->isGenerating());
        QVERIFY(text("ResearchHandoffStatus").contains(QStringLiteral("Fp2=128.000 Hz")));
        drive();
        QVERIFY(engine_handoff_->loads.empty());
        QVERIFY(app_->records.empty());
    }

    // Closing the panel mid-run: nothing breaks and the handoff is still recorded.
    void closingMidRunStillRecordsTheHandoff() {
        open(nevo::testing::handoffRecording());
        if (QTest::currentTestFailed()) return;
        chooseCustomRange(0, 5);
        click("GenerateResearchHandoffButton");
        QVERIFY(state_->isGenerating());
        executor_->runBackground();
        window_.reset();
        drive();
        QCOMPARE(app_->records.size(), std::size_t(1));
    }

    // A run deleted since it was chosen: "Unavailable run", its caution, Generate off, and Raw is
    // used only once the user picks it.
    void deletedRunBlocksUntilRawIsChosen() {
        open(nevo::testing::handoffRecording(), nevo::Uuid::random());
        if (QTest::currentTestFailed()) return;
        chooseCustomRange(0, 5);
        QCOMPARE(state_->sourceSummary(), QStringLiteral("Unavailable run"));
        QVERIFY(shown("ResearchHandoffUnavailableRunNote"));
        QVERIFY(!item("GenerateResearchHandoffButton")->isEnabled());
        state_->generate();
        QVERIFY(!state_->isGenerating());
        click("ResearchHandoffDataSourcePicker");
        QObject* menu = window_->findChild<QObject*>(QStringLiteral("ResearchHandoffDataSourceMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QQuickItem* raw = item("ResearchHandoffDataSource-raw");
        QVERIFY(raw);
        QMetaObject::invokeMethod(raw, "triggered");
        QCOMPARE(state_->sourceSummary(), QStringLiteral("Raw | Original Recording Data (default)"));
        QVERIFY(!shown("ResearchHandoffUnavailableRunNote"));
        QVERIFY(item("GenerateResearchHandoffButton")->isEnabled());
    }

    // "Recording Files" and "Analysis Results" (the module picker's Start Analysis panel) of the
    // menu are pushed over the panel; their Back returns.
    void individualExportsArePushedAndBackReturns() {
        open(nevo::testing::handoffRecording());
        if (QTest::currentTestFailed()) return;
        // Without a viewer window the menu offers no "Current Viewer Window".
        QCOMPARE(state_->individualExports().size(), 2);
        const std::pair<QString, QString> pushes[] = {
            {QStringLiteral("recordingFiles"), QStringLiteral("RecordingFilesPanel")},
            {QStringLiteral("analysisResults"), QStringLiteral("AnalysisScopePanel")}};
        for (const auto& [raw, shownPanel] : pushes) {
            state_->chooseIndividualExport(raw);
            QVERIFY2(shown(shownPanel), qPrintable(raw));
            QVERIFY(!shown("ResearchHandoffPanelFooter"));
            click(shownPanel + QStringLiteral("Back"));
            QVERIFY(!item(shownPanel));
            QVERIFY(shown("ResearchHandoffPanelFooter"));
        }
    }

    // Return generates; Escape closes; a range past the end disables Generate with its error.
    void keysAndARangeError() {
        open(nevo::testing::handoffRecording());
        if (QTest::currentTestFailed()) return;
        chooseCustomRange(100, 500);
        QVERIFY(shown("ResearchHandoffRangeError"));
        QVERIFY(!shown("ResearchHandoffSummary"));
        QVERIFY(!item("GenerateResearchHandoffButton")->isEnabled());
        QTest::keyClick(window_.get(), Qt::Key_Return);
        QVERIFY(!state_->isGenerating());
        chooseCustomRange(0, 5);
        QTest::keyClick(window_.get(), Qt::Key_Return);
        QVERIFY(state_->isGenerating());
        drive();
        QSignalSpy closes(panel_, SIGNAL(close()));
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        QCOMPARE(closes.count(), 1);
        QCOMPARE(app_->records.size(), std::size_t(1));
    }
};

NEVOSCAN_QTEST_MAIN(ResearchHandoffPanelTest)
#include "tst_research_handoff_panel.moc"
