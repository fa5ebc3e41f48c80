// The preprocessing runs page's view-model: the list newest first, a rename with the draft as
// typed, a duplicate standing first, deleting the chosen run from the table, and a report of
// another run clearing the result shown under the first; on screen, the way to the recording
// picker (beside the title or in the empty state, only with recordings) and a picked recording's
// one Prepare Signal tab; the runs in the kit's table.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

#include "app/ui/QmlTypes.h"
#include "kit/ui/QtConversions.h"
#include "store/LibraryPatient.h"
#include "support/TestExecutors.h"
#include "workspace/ui/WorkspaceWindowContext.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "workspacepages/WorkspacePagesFixture.h"
#include "workspacepages/ui/FakePagesModel.h"
#include "workspacepages/ui/PreprocessingRunsModel.h"

namespace {

nevo::PreprocessingRun runOf(const nevo::Recording& recording, std::string name, std::int64_t createdAt) {
    nevo::PreprocessingRun run;
    run.recordingId = recording.id;
    run.recordingAnonymizedId = recording.anonymizedRecordingId;
    run.name = std::move(name);
    run.createdAt = nevo::Timestamp::fromUnixSeconds(createdAt);
    run.inputContract = nevo::PreprocessingInputContract{};
    return run;
}

QString idOf(const nevo::PreprocessingRun& run) {
    return nevo::qt::text(run.id.text());
}

QQuickItem* find(QObject* root, const QString& name) {
    if (auto* item = qobject_cast<QQuickItem*>(root); item && item->objectName() == name) return item;
    if (auto* window = qobject_cast<QQuickWindow*>(root))
        if (QQuickItem* found = find(window->contentItem(), name)) return found;
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = find(child, name)) return found;
    return nullptr;
}

}  // namespace

class PreprocessingRunsTest : public QObject {
    Q_OBJECT

    std::shared_ptr<nevo::testing::FakePagesModel> model_;
    std::unique_ptr<PreprocessingRunsModel> page_;
    std::vector<std::string> written_;

    QStringList names() const {
        QStringList out;
        auto* rows = page_->runs();
        for (int i = 0; i < rows->rowCount(); ++i)
            out << rows->data(rows->index(i), Qt::UserRole + 2).toString();  // "name"
        return out;
    }

private slots:
    void initTestCase() { registerNevoscanQmlTypes(); }
    void init() {
        model_ = std::make_shared<nevo::testing::FakePagesModel>();
        const auto recording = nevo::testing::sectionRecording(1, "Sleep A", 600, 0);
        model_->recordingList = {recording};
        model_->preprocessing = {runOf(recording, "Older", 10), runOf(recording, "Newer", 20)};
        page_ = std::make_unique<PreprocessingRunsModel>();
        const auto writer = [this](std::string title) {
            return [this, title](const nevo::Recording&, const nevo::PreprocessingRun& run) {
                written_.push_back(title + ":" + run.name);
                return nevo::ResearchExportArtifact::make(title, "/tmp/" + run.name);
            };
        };
        page_->setApplication(
            model_, nevo::workspacepages::ReportWriters{
                        writer("Preprocessing Report CSV"), writer("Preprocessing Report JSON"),
                        writer("Preprocessing Report PNG"), writer("Complete Preprocessing Report")});
    }

    void renameDuplicateAndDelete() {
        QCOMPARE(names(), (QStringList{"Newer", "Older"}));
        const auto older = model_->preprocessing[0];
        page_->setDraftName(idOf(older), QStringLiteral("  Spaced  "));
        page_->renameRun(idOf(older));
        QCOMPARE(model_->renames.back(), std::string("  Spaced  "));  // passed on untrimmed
        page_->duplicateRun(idOf(model_->preprocessing[1]));
        model_->publish();
        QCOMPARE(names().first(), QStringLiteral("Newer Copy"));

        const QString copy = idOf(model_->preprocessing[0]);
        page_->selectRun(copy);
        QCOMPARE(page_->selectedRun().value("name").toString(), QStringLiteral("Newer Copy"));
        QCOMPARE(page_->deleteConfirmationTitle(copy), QString::fromUtf8("Delete \u201CNewer Copy\u201D?"));
        page_->deleteRunFromTable(copy);
        model_->publish();
        QCOMPARE(page_->selectedRun().value("name").toString(), QStringLiteral("Newer"));  // the first again
    }

    void aReportOfAnotherRunClearsTheShownResult() {
        const QString a = idOf(model_->preprocessing[0]), b = idOf(model_->preprocessing[1]);
        page_->selectRun(a);
        page_->exportReport(a, QStringLiteral("csv"));
        QCOMPARE(page_->selectedRun().value("result").toMap().value("status").toString(),
                 QStringLiteral("Generated preprocessing report."));
        model_->recordingList.clear();  // B's report finds no recording
        page_->exportReport(b, QStringLiteral("png"));
        page_->selectRun(a);
        QVERIFY(!page_->selectedRun().contains("result"));  // A's result is gone with B's start
        page_->selectRun(b);
        const QVariantMap result = page_->selectedRun().value("result").toMap();
        QCOMPARE(result.value("status").toString(),
                 QStringLiteral("Recording unavailable for report export."));
        QVERIFY(!result.contains("artifact"));
        QVERIFY(!page_->selectedRun().value("handoffAvailable").toBool());
        QCOMPARE(written_.size(), std::size_t(1));
    }

    void choosesARecordingToPreprocess() {
        struct Library final : nevo::workspace::WorkspaceLibrary {
            std::vector<nevo::Recording> list;
            std::vector<nevo::store::LibraryPatient> none;
            const std::vector<nevo::Recording>& recordings() const override { return list; }
            const std::vector<nevo::store::LibraryPatient>& patients() const override { return none; }
        };
        auto library = std::make_shared<Library>();
        library->list = model_->recordingList;
        WorkspaceWindowContext context;
        context.library = library;
        context.workspacePages = model_;
        context.executor = std::make_shared<nevo::testing::QueuedExecutor>();
        WorkspaceWindowModel workspace(context);

        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(QByteArrayLiteral("import QtQuick\nimport QtQuick.Window\n"
                                            "import \"qrc:/workspacepages/ui/qml/research\"\n"
                                            "Window { width: 1100; height: 800; visible: true\n"
                                            "  PreprocessingRunsPage { anchors.fill: parent } }"),
                          QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QQuickItem* page = find(window.get(), QStringLiteral("PreprocessingRunsPage"));
        QVERIFY(page);
        page->setProperty("workspace", QVariant::fromValue(&workspace));
        const auto shown = [&](const QString& name) {
            QQuickItem* item = find(window.get(), name);
            return item && item->isVisible();
        };
        const auto click = [&](const QString& name) {
            QQuickItem* target = find(window.get(), name);
            QVERIFY2(target && target->isVisible(), qPrintable(name));
            const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
            QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
        };

        // The runs in the kit's table, newest first; a click chooses the detail's run.
        QTRY_VERIFY(shown(QStringLiteral("PreprocessingRun-Newer")));
        QQuickItem* table = find(window.get(), QStringLiteral("PreprocessingRunsTable"));
        QVERIFY(table);
        QCOMPARE(table->property("visibleColumns").toList().size(), 5);
        auto* rows = table->property("rows").value<RecordListModel*>();
        QVERIFY(rows);
        QCOMPARE(rows->data(rows->index(0), rows->roleNames().key("record")).toMap().value("name").toString(),
                 QStringLiteral("Newer"));
        auto* runs = page->property("model").value<PreprocessingRunsModel*>();
        QVERIFY(runs);
        QCOMPARE(runs->selectedRun().value("name").toString(), QStringLiteral("Newer"));
        QTest::qWait(50);  // the table's rows settle at their widths
        click(QStringLiteral("PreprocessingRun-Older"));
        QTRY_COMPARE(runs->selectedRun().value("name").toString(), QStringLiteral("Older"));

        QTRY_VERIFY(shown(QStringLiteral("PreprocessingRunsChooseRecordingButton")));
        QCOMPARE(find(window.get(), QStringLiteral("PreprocessingRunsTitle"))->property("text").toString(),
                 QStringLiteral("Preprocessing Runs"));
        QVERIFY(!shown(QStringLiteral("PreprocessingRecordingPickerPage")));
        click(QStringLiteral("PreprocessingRunsChooseRecordingButton"));
        QTRY_VERIFY(shown(QStringLiteral("PreprocessingRecordingPickerPage")));
        const QString row = "PreprocessingRecording-" + nevo::qt::text(model_->recordingList[0].id.text());
        QTRY_VERIFY(shown(row));
        click(row);
        click(row);  // the same recording again: its tab is selected, no second one
        QCOMPARE(workspace.pageTabs()->rowCount(), 1);
        QCOMPARE(workspace.selectedTabKind(), QStringLiteral("page"));
        click(QStringLiteral("ListPageBack"));
        QTRY_VERIFY(!shown(QStringLiteral("PreprocessingRecordingPickerPage")));

        // No runs: the entry moves into the empty state; an empty library offers it nowhere.
        model_->preprocessing.clear();
        model_->publish();
        QTRY_VERIFY(shown(QStringLiteral("EmptyPreprocessingChooseRecordingButton")));
        QVERIFY(!shown(QStringLiteral("PreprocessingRunsChooseRecordingButton")));
        model_->recordingList.clear();
        model_->publish();
        QTRY_VERIFY(!shown(QStringLiteral("EmptyPreprocessingChooseRecordingButton")));
    }
};

QTEST_MAIN(PreprocessingRunsTest)
#include "tst_preprocessing_runs.moc"
