#pragma once

// The Workspace section's overview as QML sees it: what the section shows (the overview, a
// destination page or an item page), its widths from the measured width, the recovery card with
// its two actions, the summary tiles, the eight newest saved items (a RecordList whose handoff
// lines read their files' presence from a cache filled off the GUI thread), the boxes, and the
// detail column of the selected item (a preprocessing run with its report exports and actions,
// a handoff with its files' state, an analysis run by id, or the unavailable and "No Longer
// Saved" states). Choosing the section again (`returnCount`) goes back while a page is open.
// It is given the window (`workspace`), whose context supplies the application's view and the
// executor. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

#include "base/Subscription.h"
#include "kit/ui/PropertyNotices.h"
#include "kit/ui/RecordList.h"
#include "workspacepages/WorkspaceAssetsAppModel.h"
#include "workspacepages/overview/OverviewPage.h"

class WorkspaceWindowModel;
Q_MOC_INCLUDE("workspace/ui/WorkspaceWindowModel.h")
namespace nevo {
class Executor;
namespace workspacepages {
class AssetAvailabilityCache;
}
}  // namespace nevo

struct OverviewRecentRow {
    QString itemId, kind, title, recordingLabel, kindName, saved, savedHelp, status, identifier, spoken;
    bool selected = false;
    bool operator==(const OverviewRecentRow&) const = default;
};

// A tile of the summary.
struct OverviewTileRow {
    QString destination, title, symbol, label, identifier;
    qlonglong count = 0;
    bool isChosen = false;
    bool operator==(const OverviewTileRow&) const = default;
};
// A box of destinations.
struct OverviewBoxRow {
    QString key, title;
    QVariantList rows;
    bool hasBatchEntry = false;
    bool operator==(const OverviewBoxRow&) const = default;
};

class WorkspaceOverviewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY inputsChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY inputsChanged)
    Q_PROPERTY(int returnCount READ returnCount WRITE setReturnCount NOTIFY inputsChanged)
    // "overview", "destination" or "itemPage".
    Q_PROPERTY(QString shown READ shown NOTIFY placeChanged)
    Q_PROPERTY(QString destination READ destination NOTIFY placeChanged)
    Q_PROPERTY(QVariantMap openedItem READ openedItem NOTIFY placeChanged)
    Q_PROPERTY(bool showsDetail READ showsDetail NOTIFY placeChanged)
    Q_PROPERTY(double detailColumnWidth READ detailColumnWidth NOTIFY layoutChanged)
    Q_PROPERTY(double pageWidth READ pageWidth NOTIFY layoutChanged)  // -1 before measuring
    Q_PROPERTY(int boxesPerRow READ boxesPerRow NOTIFY layoutChanged)
    Q_PROPERTY(int summaryColumns READ summaryColumns NOTIFY layoutChanged)
    Q_PROPERTY(int tileNameLines READ tileNameLines NOTIFY layoutChanged)
    Q_PROPERTY(QStringList recentTitles READ recentTitles NOTIFY contentChanged)
    Q_PROPERTY(bool showsKind READ showsKind NOTIFY layoutChanged)
    Q_PROPERTY(bool recoveryShown READ recoveryShown NOTIFY contentChanged)
    Q_PROPERTY(QString activeError READ activeError NOTIFY contentChanged)
    // The summary's tiles (roles destination, title, symbol, label, identifier, count, isChosen),
    // keyed by destination.
    Q_PROPERTY(RecordListModel* tiles READ tiles CONSTANT)
    // The boxes (roles key, title, rows: [{destination, title, symbol, value, isLast, identifier}],
    // hasBatchEntry), keyed by key.
    Q_PROPERTY(RecordListModel* boxes READ boxes CONSTANT)
    Q_PROPERTY(RecordListModel* recent READ recent CONSTANT)
    Q_PROPERTY(int recentCount READ recentCount NOTIFY contentChanged)
    // {columnKind: "analysis"|"preprocessing"|"handoff"|"unavailable"|"noLongerSaved", itemId,
    //  sourceId, title, unavailableTitle, chips [{text, tone, tip}], mainTitle, mainSymbol,
    //  facts [{label, symbol, value, stacked, isLast}], caution, recordingId, hasActions,
    //  handoffIdentifier, availabilityReason, result {status, artifact {title, url}}}
    Q_PROPERTY(QVariantMap selected READ selected NOTIFY placeChanged)

public:
    explicit WorkspaceOverviewModel(QObject* parent = nullptr);
    ~WorkspaceOverviewModel() override;

    // Outside a window (tests, tools): the application's view, the executor and, when given,
    // report writers in place of the research export engine's.
    void setApplication(std::shared_ptr<nevo::workspacepages::WorkspaceAssetsAppModel> model,
                        std::shared_ptr<nevo::Executor> executor,
                        std::optional<nevo::workspacepages::ReportWriters> writers = std::nullopt);
    const nevo::workspacepages::OverviewPageState& state() const { return state_; }

    WorkspaceWindowModel* workspace() const;
    void setWorkspace(WorkspaceWindowModel* workspace);
    double width() const { return state_.width; }
    void setWidth(double width);
    int returnCount() const { return returnCount_; }
    void setReturnCount(int count);
    QString shown() const;
    QString destination() const;
    QVariantMap openedItem() const;
    bool showsDetail() const;
    double detailColumnWidth() const { return state_.detailColumnWidth(); }
    double pageWidth() const { return state_.pageWidth().value_or(-1); }
    int boxesPerRow() const;
    int summaryColumns() const;
    int tileNameLines() const;
    QStringList recentTitles() const;
    bool showsKind() const;
    bool recoveryShown() const;
    QString activeError() const;
    RecordListModel* tiles() const { return tiles_; }
    const std::vector<OverviewTileRow>& tileRows() const { return tiles_->rows(); }
    RecordListModel* boxes() const { return boxes_; }
    const std::vector<OverviewBoxRow>& boxRows() const { return boxes_->rows(); }
    RecordListModel* recent() const { return rows_; }
    int recentCount() const { return static_cast<int>(recent_.size()); }
    QVariantMap selected() const;

    // The Continue Working row's column widths for a row of `width` (gap 10).
    Q_INVOKABLE QVariantList recentColumnWidths(double width) const;
    Q_INVOKABLE void openDestination(const QString& raw);
    Q_INVOKABLE void selectRecentItem(const QString& itemId);
    Q_INVOKABLE void openItemPage();
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void retryLoadingSavedData();
    Q_INVOKABLE void restorePreviousKnownGoodBackup();
    // The selected preprocessing run's reports: "csv", "json", "png" or "complete".
    Q_INVOKABLE void exportReport(const QString& format);
    Q_INVOKABLE void openRecording();
    Q_INVOKABLE void createHandoffFromRun();

signals:
    void inputsChanged();
    void placeChanged();
    void layoutChanged();
    void contentChanged();

private:
    void modelChanged();
    void rebuild();
    const nevo::workspacepages::WorkspaceActivityItem* selectedItem() const;
    // Whether the saved item a line names is still in the model's lists.
    bool sourceExists(const nevo::workspacepages::WorkspaceActivityItem& item) const;
    nevo::workspacepages::WorkspaceLists lists() const;
    double dateWidth() const;

    QPointer<WorkspaceWindowModel> workspace_;
    std::shared_ptr<nevo::workspacepages::WorkspaceAssetsAppModel> model_;
    std::shared_ptr<nevo::Executor> executor_;
    std::shared_ptr<nevo::workspacepages::AssetAvailabilityCache> availability_;
    nevo::workspacepages::ReportWriters writers_;
    nevo::Subscription subscription_;
    nevo::workspacepages::OverviewPageState state_;
    std::vector<nevo::workspacepages::WorkspaceActivityItem> recent_;
    // The selected preprocessing run's last report, kept while the same item stays selected.
    std::string resultItemId_;
    nevo::workspacepages::ExportResultState result_;
    int returnCount_ = -1;
    bool appeared_ = false;
    RecordList<OverviewRecentRow>* rows_;
    // After every change: the tiles and boxes follow, then QML hears what changed.
    void publish();
    RecordList<OverviewTileRow>* tiles_;
    RecordList<OverviewBoxRow>* boxes_;
    PropertyNotices notices_{
        this,
        {&WorkspaceOverviewModel::inputsChanged, &WorkspaceOverviewModel::placeChanged,
         &WorkspaceOverviewModel::layoutChanged, &WorkspaceOverviewModel::contentChanged}};
};
