// The preprocessing runs page's view-model: the list newest first, a rename with the draft as
// typed, a duplicate standing first, deleting the chosen run from the table, and a report of
// another run clearing the result shown under the first.

#include <QTest>
#include <memory>

#include "kit/ui/QtConversions.h"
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
};

QTEST_MAIN(PreprocessingRunsTest)
#include "tst_preprocessing_runs.moc"
