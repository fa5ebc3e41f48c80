// The Start Analysis panel and the recording pickers on screen: the panel's columns at 659 and
// 660 points, a module row's click, double-click and Return, Return and Analyze on the panel, the
// blocked launch and Cancel; the module picker's panel (its defaults, the remembered choices,
// its back or close); the picker table's column sets at 519 and 520 points, its empty state, and
// a picked row pushing the panel.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "exportpanels/ExportPanelAppModel.h"
#include "exportpanels/ui/AnalysisRecordingPickerModel.h"
#include "exportpanels/ui/StartAnalysisPanelModel.h"
#include "kit/ui/QtConversions.h"
#include "support/QtTestMain.h"
#include "support/RecordingFixture.h"
#include "workspace/WorkspacePages.h"

namespace ep = nevo::exportpanels;

namespace {

// Searches depth first and returns the first match, hidden items included; a null root gives null.
// A window is not matched by its own name but is entered through its content item.
QQuickItem* find(QObject* root, const QString& name) {
    if (auto* item = qobject_cast<QQuickItem*>(root); item && item->objectName() == name) return item;
    if (auto* window = qobject_cast<QQuickWindow*>(root))
        if (QQuickItem* found = find(window->contentItem(), name)) return found;
    // Follows the visual children, not the QObject children, because delegates made by a repeater
    // or view hang in the visual tree and may have another owner.
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = find(child, name)) return found;
    return nullptr;
}

// Channel list, channel count and selection are all set to three so that they agree. The 600 s
// length is twice the 300 s the panel chooses at first, so a default range can be told from the
// whole recording.
nevo::Recording analysisRecording() {
    nevo::Recording r = nevo::testing::minimalRecording();
    r.displayName = "Sleep 01";
    r.durationSeconds = 600;
    r.channels.clear();
    for (int i = 0; i < 3; ++i) r.channels.push_back(nevo::testing::channel(i, "E" + std::to_string(i)));
    r.channelCount = 3;
    r.selectedChannelIndexes = {0, 1, 2};
    return r;
}

// Answers from two public fields that a test may change before it opens a panel. The rest of the
// interface gives empty answers, as these tests launch analyses and export nothing.
class FakeLauncherModel final : public ep::ExportPanelAppModel {
public:
    nevo::Recording recording = analysisRecording();
    std::vector<nevo::PreprocessingRun> runs;

    std::vector<nevo::PreprocessingRun> preprocessingRuns(const nevo::Uuid&) const override { return runs; }
    std::optional<nevo::Recording> currentRecording(const nevo::Uuid& id) const override {
        // Any other id gives nothing, so a panel that reports found() must have been handed this
        // recording's id.
        return id == recording.id ? std::optional(recording) : std::nullopt;
    }
    std::filesystem::path recordingFile(const nevo::Recording&) const override { return {}; }
    std::function<nevo::EDFHeader()> headerRead(const nevo::Recording&) override { return {}; }
    void saveExportRecordInBackground(const nevo::LocalExportRecord&, const nevo::CancellationToken&,
                                      std::function<void(bool)> done) override {
        // Answers at once with a failure, so that a caller's callback is not left waiting.
        done(false);
    }
    std::optional<nevo::LocalExportRecord> exportRecord(const nevo::Uuid&) const override { return {}; }
    std::optional<std::filesystem::path> savedExportURL(const nevo::LocalExportRecord&) override {
        return {};
    }
    std::optional<std::string> activeError() const override { return {}; }
};

}  // namespace

// The engine is declared first and so outlives the window made from it. panel_ and launcher_ only
// point into that window and are valid as long as window_ holds it.
class StartAnalysisTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    std::shared_ptr<FakeLauncherModel> model_;
    // Outlives the single panel: cleanup() leaves it alone and init() empties it, so a second
    // panel in the same test sees what the first one left, while the next test starts without
    // choices.
    ep::AnalysisScopeLauncherMemory memory_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* panel_ = nullptr;
    StartAnalysisPanelModel* launcher_ = nullptr;

    // Builds a window of the given width around a piece of QML. A failed check returns from here
    // only, so callers ask currentTestFailed() before they touch window_.
    void make(const QByteArray& body, int width) {
        QQmlComponent component(&engine_);
        component.setData(
            "import QtQuick\nimport QtQuick.Window\nimport Nevoscan.ExportPanels\n"
            "Window { width: " +
                QByteArray::number(width) + "; height: 760; visible: true\n" + body + " }",
            QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(window_, qPrintable(component.errorString()));
        // The Return key tests need the window to be active, as key events go to its focused item.
        window_->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    // The panel, not presented unless asked, with a close action.
    void openPanel(int width, bool presented = false) {
        make("StartAnalysisPanel { anchors.fill: parent; hasClose: true; isPresented: " +
                 QByteArray(presented ? "true" : "false") + " }",
             width);
        // A window that could not be made is already recorded as a failure; going on would search
        // a null window.
        if (QTest::currentTestFailed()) return;
        panel_ = find(window_.get(), QStringLiteral("AnalysisScopePanel"));
        QVERIFY(panel_);
        launcher_ = panel_->property("model").value<StartAnalysisPanelModel*>();
        QVERIFY(launcher_);
        // The memory is attached before the recording id is set, because the remembered choices
        // belong to a recording and have to be at hand when it arrives.
        launcher_->setMemory(&memory_);
        launcher_->setApplication(model_);
        launcher_->setRecordingId(nevo::qt::idText(model_->recording.id));
        // The fake answers directly, so no waiting is needed. The short wait after it lets layout
        // and bindings settle before positions are read.
        QVERIFY(launcher_->found());
        QTest::qWait(20);
    }
    QQuickItem* item(const QString& name) {
        QQuickItem* found = find(window_.get(), name);
        // Leaves the missing name in the log; the null result alone would not tell which item was
        // asked for.
        if (!found) qWarning("no item named %s", qPrintable(name));
        return found;
    }
    // Gives no warning, unlike item(), because being absent is a proper answer here: a missing
    // item and a hidden one both count as not shown.
    bool shown(const QString& name) {
        QQuickItem* found = find(window_.get(), name);
        return found && found->isVisible();
    }
    QPoint centre(QQuickItem* target) {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    void click(const QString& name) {
        QQuickItem* target = item(name);
        // Visibility is checked but not whether the item is enabled, so a click on a disabled item
        // would pass this line and simply have no effect.
        QVERIFY2(target && target->isVisible(), qPrintable(name));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre(target));
    }

private slots:
    void init() {
        model_ = std::make_shared<FakeLauncherModel>();
        memory_.clear();
    }
    // Also called by hand between two panels of one test and then again by Qt Test, so it must
    // bear being repeated. The two plain pointers are cleared because the window they point into
    // is gone.
    void cleanup() {
        window_.reset();
        panel_ = nullptr;
        launcher_ = nullptr;
    }

    // Stacked below 660 points, side by side from 660 on.
    void columnsSideBySideFrom660() {
        // One point apart on purpose: 659 must stack and 660 must not, which pins the limit itself
        // and shows that 660 belongs to the wide side.
        for (const auto& [width, sideBySide] : {std::pair(659, false), std::pair(660, true)}) {
            openPanel(width);
            if (QTest::currentTestFailed()) return;
            QCOMPARE(item("AnalysisScopeColumns")->property("sideBySide").toBool(), sideBySide);
            // Left and Stacked exclude each other, so a layout that showed both arrangements, or
            // neither, would fail at one of the widths.
            QCOMPARE(shown("WorkspacePanelColumnsLeft"), sideBySide);
            QCOMPARE(shown("WorkspacePanelColumnsStacked"), !sideBySide);
            QVERIFY(shown("AnalysisScopeModule-Recording Overview"));
            QVERIFY(shown("AnalysisScopeChannelsHeader"));
            cleanup();
        }
    }

    // A click chooses; a double-click, Return on the row or on the panel opens (pushed here: no
    // window), and the back clears it. Nothing is remembered on this route.
    void clickChoosesDoubleClickAndReturnOpen() {
        openPanel(900);
        if (QTest::currentTestFailed()) return;
        // The default range is the first 300 s of the 600 s recording, hence "00:00 to 05:00" and
        // "5 min", with all three channels and no saved run.
        QCOMPARE(item("AnalysisScopeSummary")->property("text").toString(),
                 QStringLiteral("00:00 to 05:00 | 5 min | 3 channels | Raw"));
        QVERIFY(shown("AnalyzeSelectedScopeButton"));
        QVERIFY(!shown("AnalysisScopePanelCancel"));  // not presented

        click("AnalysisScopeModule-Spectrogram");
        QCOMPARE(launcher_->moduleTitle(), QStringLiteral("Spectrogram"));
        // A single click changes the chosen module and must not open it as well.
        QVERIFY(launcher_->pushedModule().isEmpty());

        QTest::mouseDClick(window_.get(), Qt::LeftButton, {},
                           centre(item("AnalysisScopeModule-Band Power Timeline")));
        // No page opener was set, so the module is pushed inside the panel; with one set, as in
        // the next test, the same choice leaves pushedModule empty.
        QCOMPARE(launcher_->pushedModule(), QStringLiteral("Band Power Timeline"));
        QVERIFY(shown("AnalysisScopePushedModule"));
        click("AnalysisScopePushedModuleBack");
        QVERIFY(launcher_->pushedModule().isEmpty());
        QVERIFY(launcher_->state() && !launcher_->state()->openedWorkspaceContext);

        // Return on a focused row opens that row.
        click("AnalysisScopeModule-Time-Domain Signal Metrics");
        QCOMPARE(launcher_->moduleTitle(), QStringLiteral("Time-Domain Signal Metrics"));
        // The click before has given the row the focus, so this Return is handled by the row.
        QTest::keyClick(window_.get(), Qt::Key_Return);
        QCOMPARE(launcher_->pushedModule(), QStringLiteral("Time-Domain Signal Metrics"));
        // The pushed module has to be taken away first, otherwise the next Return would not be
        // tried on the launcher's own panel.
        launcher_->popPushedModule();

        // Return on the panel is Analyze's.
        launcher_->chooseModule(QStringLiteral("Recording Overview"));
        // The focus is put on the columns and not on a row, so that the key reaches the panel's
        // handler.
        item("AnalysisScopeColumns")->forceActiveFocus();
        QTest::keyClick(window_.get(), Qt::Key_Return);
        QCOMPARE(launcher_->pushedModule(), QStringLiteral("Recording Overview"));
        // Three modules were opened above, all by pushing, and none of them left choices behind.
        QCOMPARE(memory_.size(), size_t(0));
    }

    // With page actions: Analyze opens the module's page tab and the panel closes behind it; the
    // next panel of the recording starts from the choices it left.
    void aPageTabRemembersTheChoicesForTheNextPanel() {
        openPanel(900, true);
        if (QTest::currentTestFailed()) return;
        // The opener captures this list by reference, so it is declared outside the panel's
        // lifetime and is still there when the click calls back.
        std::vector<nevo::workspace::WorkspacePageRequest> opened;
        launcher_->setPageOpener(
            [&](const nevo::workspace::WorkspacePageRequest& r) { opened.push_back(r); });
        // launched is declared in QML and has no C++ member to point to, so it is named by text.
        // The spy has to exist before the click it counts.
        QSignalSpy launched(panel_, SIGNAL(launched()));
        click("AnalysisScopeModule-Aperiodic / Spectral Slope Analysis");
        // All three channels start selected, so this click takes one away; that is why the second
        // panel reads "2 channels".
        click("AnalysisScopeChannel-1");
        click("AnalyzeSelectedScopeButton");
        QCOMPARE(opened.size(), size_t(1));
        QCOMPARE(opened.front().kind, nevo::workspace::WorkspacePageKind::analysisModule(
                                          nevo::ResearchAnalysisKind::aperiodicSpectralSlope));
        QCOMPARE(launched.count(), 1);
        // Handing the module to the opener replaces the push; doing both would show it twice.
        QVERIFY(launcher_->pushedModule().isEmpty());
        // Destroys the first panel completely, so what the second one knows can only have come
        // through memory_.
        cleanup();

        openPanel(900, true);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(launcher_->moduleTitle(), QStringLiteral("Aperiodic / Spectral Slope Analysis"));
        QCOMPARE(item("AnalysisScopeSummary")->property("text").toString(),
                 QStringLiteral("00:00 to 05:00 | 5 min | 2 channels | Raw"));
        QVERIFY(shown("AnalysisScopePanelCancel"));
    }

    // A host that has just saved a run starts the panel on it: the run is the data source and the
    // remembered choices of the recording (raw, another module) are not read; back to "raw", they are.
    void aGivenDataSourceStartsTheChoices() {
        nevo::PreprocessingRun run;
        run.id = nevo::Uuid::random();
        run.recordingId = model_->recording.id;
        run.name = "ICA cleaned";
        run.inputContract = nevo::PreprocessingInputContract{};
        // The run puts out the same three channel indexes that the recording has, so switching to
        // it does not leave the selection without valid channels.
        run.inputContract->outputChannelIndexes = {0, 1, 2};
        model_->runs = {run};
        ep::LauncherChoices remembered;
        remembered.module = nevo::analysispages::ResearchAnalysisModule::spectrogram;
        remembered.range.customEnd = 60;
        remembered.range.channelIndexes = {0, 1, 2};
        // Stored before the panel opens, with a module and an end of 60 s that differ from the
        // defaults, so it shows whether the memory was read.
        memory_.remember(model_->recording.id, remembered);

        openPanel(900, true);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(launcher_->dataSourceId(), QStringLiteral("raw"));
        // This first look proves that the memory is used on a plain start; without it, the change
        // to the default module below would prove nothing.
        QCOMPARE(launcher_->moduleTitle(), QStringLiteral("Spectrogram"));
        const QString id = nevo::qt::idText(run.id);
        launcher_->setInitialDataSourceId(id);
        QCOMPARE(launcher_->dataSourceId(), id);
        // The default module, the same one a panel without remembered choices starts on, and not
        // the remembered Spectrogram.
        QCOMPARE(launcher_->moduleTitle(), QStringLiteral("Power Spectral Analysis"));
        QVERIFY(!launcher_->showsMissingRunNote());
        // An empty id stands for no given source, which brings back "raw" together with the
        // remembered module.
        launcher_->setInitialDataSourceId(QString());
        QCOMPARE(launcher_->dataSourceId(), QStringLiteral("raw"));
        QCOMPARE(launcher_->moduleTitle(), QStringLiteral("Spectrogram"));
    }

    // No channel: the caution, the resolver's sentence, Analyze disabled under its other name;
    // neither Return nor a double-click opens anything.
    void aBlockedLaunchOpensNothing() {
        openPanel(900, true);
        if (QTest::currentTestFailed()) return;
        click("AnalysisScopeChannelsDisclosureNone");
        QVERIFY(shown("AnalysisScopeEmptyChannelsWarning"));
        QVERIFY(shown("AnalyzeSelectedScopeButton-Disabled"));
        // The button changes its name when blocked, so both names are checked: the disabled one is
        // there and the working one is not.
        QVERIFY(!shown("AnalyzeSelectedScopeButton"));
        QVERIFY(!item("AnalyzeSelectedScopeButton-Disabled")->isEnabled());
        QCOMPARE(item("AnalysisScopeRangeErrorText")->property("text").toString(),
                 QStringLiteral("Select at least one valid signal channel."));
        QVERIFY(!shown("AnalysisScopeSummary"));
        QTest::keyClick(window_.get(), Qt::Key_Return);
        // Sent straight to the row's middle; the row can still be seen, and it is the launch
        // behind the double-click that has to be refused.
        QTest::mouseDClick(window_.get(), Qt::LeftButton, {},
                           centre(item("AnalysisScopeModule-Spectrogram")));
        QVERIFY(launcher_->pushedModule().isEmpty());

        // A saved run that has gone: its caution, the footer's sentence, the source kept.
        const QString gone = QStringLiteral("ABCDEF00-0000-4000-8000-0000000000AA");
        // The channels are brought back first, so the missing run is the only thing left that
        // blocks the launch and its sentence can be told from the one above.
        launcher_->selectAllChannels();
        launcher_->chooseDataSource(gone);
        QVERIFY(shown("AnalysisScopeInvalidProcessedSource"));
        QCOMPARE(item("AnalysisScopeRangeErrorText")->property("text").toString(),
                 QStringLiteral("Choose a valid Analysis Range."));
        // Appearing again must not swap the missing source for "raw"; the user's choice stays
        // until it is changed.
        launcher_->appear();
        QCOMPARE(launcher_->dataSourceId(), gone);

        // Presented with a close action: Cancel closes.
        QSignalSpy closes(panel_, SIGNAL(close()));
        click("AnalysisScopePanelCancel");
        QCOMPARE(closes.count(), 1);
    }

    // The module picker shows the panel for its recording from the defaults, or at once from the
    // remembered choices; inside a host's stack its back dismisses it, standing alone its close.
    void modulePickerPanel() {
        // The order of the rounds matters: the first runs with an empty memory and checks the
        // defaults, the second reads the choices stored at the end of the first.
        for (const bool standsAlone : {false, true}) {
            make("AnalysisModulePickerView { anchors.fill: parent; standsAlone: " +
                     QByteArray(standsAlone ? "true" : "false") + " }",
                 900);
            if (QTest::currentTestFailed()) return;
            QQuickItem* view = item("AnalysisModulePickerView");
            QVERIFY(view);
            panel_ = item("AnalysisScopePanel");
            QVERIFY(panel_);
            launcher_ = panel_->property("model").value<StartAnalysisPanelModel*>();
            QVERIFY(launcher_);
            // The picker creates its own panel, so the steps of openPanel are repeated here on
            // that panel, in the same order.
            launcher_->setMemory(&memory_);
            launcher_->setApplication(model_);
            launcher_->setRecordingId(nevo::qt::idText(model_->recording.id));
            QVERIFY(launcher_->found());
            QTest::qWait(20);
            if (!standsAlone) {
                QCOMPARE(launcher_->customStart(), 0.0);
                QCOMPARE(launcher_->customEnd(), 300.0);
                QCOMPARE(launcher_->selectedChannelCount(), 3);
                QCOMPARE(launcher_->dataSourceId(), QStringLiteral("raw"));
                QCOMPARE(launcher_->moduleTitle(), QStringLiteral("Power Spectral Analysis"));
            } else {
                // The remembered 30 to 90 s and one channel replace the defaults of 0 to 300 s and
                // three channels seen in the round before.
                QCOMPARE(launcher_->customStart(), 30.0);
                QCOMPARE(launcher_->customEnd(), 90.0);
                QCOMPARE(launcher_->selectedChannelCount(), 1);
                QCOMPARE(launcher_->moduleTitle(), QStringLiteral("Spectrogram"));
            }
            // Back and Close exclude each other, and Cancel comes with Close; a picker inside a
            // stack offers only the way back.
            QCOMPARE(shown("AnalysisScopePanelBack"), !standsAlone);
            QCOMPARE(shown("AnalysisScopePanelClose"), standsAlone);
            QCOMPARE(shown("AnalysisScopePanelCancel"), standsAlone);
            QSignalSpy dismisses(view, SIGNAL(dismiss()));
            click(standsAlone ? "AnalysisScopePanelClose" : "AnalysisScopePanelBack");
            QCOMPARE(dismisses.count(), 1);
            cleanup();

            // The second round finds these choices remembered for the recording.
            ep::LauncherChoices remembered;
            remembered.range.kind = nevo::ResearchScopeKind::customSegment;
            remembered.range.customStart = 30;
            remembered.range.customEnd = 90;
            remembered.range.channelIndexes = {1};
            remembered.module = ep::ResearchAnalysisModule::spectrogram;
            // Written after the window is gone, so no living panel can alter it; the store after
            // the second round has no reader and is emptied by init().
            memory_.remember(model_->recording.id, remembered);
        }
    }

    // Four columns from 520 points (margins included), three below; no header row when empty; a
    // picked row of the analysis picker pushes the panel for its recording.
    void pickerTableAt519And520() {
        for (const auto& [width, wide] : {std::pair(519, false), std::pair(520, true)}) {
            make("AnalysisRecordingPickerPage { anchors.fill: parent }", width);
            if (QTest::currentTestFailed()) return;
            // The page is looked up by name first because first() must not be called on an empty
            // list. It is the window's one declared item, so the first child is the page whose
            // model is wanted.
            auto* picker =
                find(window_.get(), QStringLiteral("AnalysisRecordingPickerPage"))
                    ? qobject_cast<AnalysisRecordingPickerModel*>(
                          window_->contentItem()->childItems().first()->property("model").value<QObject*>())
                    : nullptr;
            QVERIFY(picker);
            picker->setRecordings({model_->recording});
            QTest::qWait(20);
            QVERIFY(shown("AnalysisRecordingTableHeader"));
            // The ID column is the one that gives way: at 519 it is gone and three remain, at 520
            // it is the fourth. The channels column is expected at both widths.
            QCOMPARE(shown("AnalysisRecordingColumn-ANONYMISED ID"), wide);
            QVERIFY(shown("AnalysisRecordingColumn-CHANNELS"));
            QVERIFY(shown("AnalysisRecording-Sleep 01"));
            cleanup();
        }

        make("AnalysisRecordingPickerPage { anchors.fill: parent }", 700);
        if (QTest::currentTestFailed()) return;
        QQuickItem* page = window_->contentItem()->childItems().first();
        auto* picker = qobject_cast<AnalysisRecordingPickerModel*>(page->property("model").value<QObject*>());
        QVERIFY(picker);
        // An empty list is set explicitly, so the empty state is shown because there are no
        // recordings and not because none were given yet.
        picker->setRecordings({});
        QTest::qWait(20);
        QVERIFY(shown("AnalysisRecordingPickerEmpty"));
        QVERIFY(!shown("AnalysisRecordingTableHeader"));
        QCOMPARE(item("WorkspaceColumnPageTitle")->property("text").toString(),
                 QStringLiteral("Start Analysis"));

        picker->setRecordings({model_->recording});
        QTest::qWait(20);
        click("AnalysisRecording-Sleep 01");
        // Leaves time for the push that follows the click before the stack is looked at.
        QTest::qWait(50);
        auto* stack = page->property("stack").value<QObject*>();
        QVERIFY(stack);
        // Depth 2 is the table at the bottom with the panel on top of it; the table stays in the
        // stack and can be returned to.
        QCOMPARE(stack->property("depth").toInt(), 2);
        QVERIFY(shown("AnalysisScopePanel"));
    }
};

NEVOSCAN_QTEST_MAIN(StartAnalysisTest)
#include "tst_start_analysis.moc"
