/*
 * Adapts one core slope page to QML through properties and invokable actions. Scalar reads and
 * writes mostly go straight to the page's controls, so a setting has one home and the model keeps
 * no second copy that could drift. The slope table, the two charts, the provenance detail and the
 * lists are held as members and handed out by their getters. One signal, changed(), serves every
 * property that is not CONSTANT, so a single emission makes QML read all of those again.
 */
#pragma once

// The Aperiodic / Spectral Slope page as QML sees it: the core page's controls (data source,
// window, channels, overlap, fit range, knee request), its two figures (the log-log fit and the
// residuals), the slope table, the parameter rows and the actions, and the frame it fills
// (`frame`). The knee request starts no compute. GUI thread only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <memory>

#include "analysispages/AnalysisPageAppModel.h"
#include "analysispages/AperiodicPage.h"
#include "analysispages/ui/AnalysisFrameModel.h"
#include "analysispages/ui/AnalysisTableValue.h"
#include "analysispages/ui/ChartItem.h"
#include "analysispages/ui/ProvenanceDetailValue.h"
#include "analysispages/ui/TimeDomainPageModel.h"
#include "base/Executor.h"
#include "kit/ui/RecordList.h"
#include "workspace/WorkspacePages.h"

// A property marked CONSTANT has to give the same value for the object's whole life, because QML
// does not watch it. The list models qualify since the pointer stays the same while the rows
// behind it change. A property whose value can move must carry the changed() notifier instead.
class AperiodicPageModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(AnalysisFrameModel* frame READ frame CONSTANT)
    Q_PROPERTY(QString module READ module CONSTANT)

    // ---- setup: data source ----
    Q_PROPERTY(QString dataSourceTitle READ dataSourceTitle NOTIFY changed)
    Q_PROPERTY(RecordListModel* dataSourceOptions READ dataSourceOptions CONSTANT)
    Q_PROPERTY(QStringList dataSourceWarnings READ dataSourceWarnings NOTIFY changed)

    // ---- setup: window ----
    Q_PROPERTY(QVariantList windowPresetOptions READ windowPresetOptions CONSTANT)
    Q_PROPERTY(QString windowPreset READ windowPreset WRITE setWindowPreset NOTIFY changed)
    Q_PROPERTY(bool isCustomWindow READ isCustomWindow NOTIFY changed)
    Q_PROPERTY(double customStart READ customStart WRITE setCustomStart NOTIFY changed)
    Q_PROPERTY(double customDuration READ customDuration WRITE setCustomDuration NOTIFY changed)
    Q_PROPERTY(bool isWindowUsable READ isWindowUsable NOTIFY changed)
    Q_PROPERTY(QString windowRangeText READ windowRangeText NOTIFY changed)
    Q_PROPERTY(QString windowRangeLabel READ windowRangeLabel NOTIFY changed)
    Q_PROPERTY(QString windowMessage READ windowMessage NOTIFY changed)

    // ---- setup: method ----
    // "0%", "25%", "50%", "75%".
    Q_PROPERTY(QString overlap READ overlap WRITE setOverlap NOTIFY changed)
    Q_PROPERTY(double fitLowerHz READ fitLowerHz WRITE setFitLowerHz NOTIFY changed)
    Q_PROPERTY(double fitUpperHz READ fitUpperHz WRITE setFitUpperHz NOTIFY changed)
    Q_PROPERTY(bool usesKneeModel READ usesKneeModel WRITE setUsesKneeModel NOTIFY changed)
    Q_PROPERTY(QStringList overlapOptions READ overlapOptions CONSTANT)
    Q_PROPERTY(QString infraslowWarning READ infraslowWarning CONSTANT)

    // ---- setup: channels ----
    Q_PROPERTY(RecordListModel* channels READ channels CONSTANT)
    Q_PROPERTY(QString channelCountText READ channelCountText NOTIFY changed)
    Q_PROPERTY(QString channelCountLabel READ channelCountLabel NOTIFY changed)
    Q_PROPERTY(bool canSelectAllChannels READ canSelectAllChannels NOTIFY changed)
    Q_PROPERTY(bool noChannelOn READ noChannelOn NOTIFY changed)
    Q_PROPERTY(QString nonVoltageNote READ nonVoltageNote NOTIFY changed)

    // ---- figures ----
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)

    // ---- tables, parameters ----
    Q_PROPERTY(QString tablesNote READ tablesNote CONSTANT)
    Q_PROPERTY(AnalysisTableValue slopeTable READ slopeTable NOTIFY changed)
    Q_PROPERTY(ChartFigure fitChart READ fitChart NOTIFY changed)
    Q_PROPERTY(QString fitCaption READ fitCaption NOTIFY changed)
    Q_PROPERTY(ChartFigure residualChart READ residualChart NOTIFY changed)
    Q_PROPERTY(QString residualCaption READ residualCaption NOTIFY changed)
    Q_PROPERTY(RecordListModel* parameterRows READ parameterRows CONSTANT)

    // ---- footer ----
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool canExport READ canExport NOTIFY changed)
    Q_PROPERTY(bool isHandoffEnabled READ isHandoffEnabled NOTIFY changed)
    Q_PROPERTY(ProvenanceDetailValue provenanceDetail READ provenanceDetail NOTIFY changed)
    Q_PROPERTY(QVariantList exportItems READ exportItems CONSTANT)

public:
    // The engines come last, after the parent, so a caller that replaces them must also pass a
    // parent, nullptr included. Leaving them out selects the standard() set.
    AperiodicPageModel(nevo::AnalysisLaunchContext context,
                       std::shared_ptr<nevo::analysispages::AnalysisPageAppModel> model,
                       std::shared_ptr<nevo::Executor> executor, QObject* parent = nullptr,
                       nevo::analysispages::AperiodicPageEngines engines =
                           nevo::analysispages::AperiodicPageEngines::standard());
    ~AperiodicPageModel() override;

    // Gives read-only access to the core page. The reference lasts only as long as some owner of
    // page_ does, so a caller should not keep it beyond this model's life.
    const nevo::analysispages::AperiodicSlopePage& page() const { return *page_; }
    AnalysisFrameModel* frame() { return frame_; }
    QString module() const;

    QString dataSourceTitle() const;
    RecordListModel* dataSourceOptions() { return dataSourceOptions_; }
    QStringList dataSourceWarnings() const;

    QVariantList windowPresetOptions() const;
    QString windowPreset() const;
    void setWindowPreset(const QString& raw);
    bool isCustomWindow() const;
    // In seconds, as the setter's argument is. The value comes from the page's controls, so QML
    // shows what the page holds, not what was last typed.
    double customStart() const { return page_->controls().customStart; }
    void setCustomStart(double seconds);
    double customDuration() const { return page_->controls().customDuration; }
    void setCustomDuration(double seconds);
    bool isWindowUsable() const;
    QString windowRangeText() const;
    QString windowRangeLabel() const;
    QString windowMessage() const;

    QString overlap() const;
    void setOverlap(const QString& raw);
    QStringList overlapOptions() const;
    double fitLowerHz() const { return page_->controls().fitLowerHz; }
    // Passes the bound on without comparing it with the other one and emits nothing here. The two
    // bounds arrive in separate calls: going from 2-40 Hz to 50-80 Hz, lower bound first, hands
    // the page 50 while its upper bound is still 40.
    void setFitLowerHz(double hz) { page_->setFitLowerHz(hz); }
    double fitUpperHz() const { return page_->controls().fitUpperHz; }
    void setFitUpperHz(double hz) { page_->setFitUpperHz(hz); }
    bool usesKneeModel() const { return page_->controls().usesKneeModel; }
    void setUsesKneeModel(bool on) { page_->setUsesKneeModel(on); }
    QString infraslowWarning() const;

    RecordListModel* channels() { return channels_; }
    QString channelCountText() const;
    QString channelCountLabel() const;
    bool canSelectAllChannels() const;
    // Looks at the current channel selection alone, so it answers independently of hasResult().
    bool noChannelOn() const { return page_->controls().selectedChannelIndexes.empty(); }
    QString nonVoltageNote() const;

    bool hasResult() const { return page_->analysis().has_value(); }

    QString tablesNote() const;
    // Returned by value: QML works on a snapshot and gets a newer table only when changed() makes
    // it read the property again. The two charts and the provenance detail below follow the same
    // rule.
    AnalysisTableValue slopeTable() const { return slopeTable_; }
    ChartFigure fitChart() const { return fitChart_; }
    QString fitCaption() const;
    ChartFigure residualChart() const { return residualChart_; }
    QString residualCaption() const;
    RecordListModel* parameterRows() { return parameterRows_; }

    // Asked of the page at each read and not cached, so changed() has to follow whatever alters
    // the answer, or a QML button keeps its old enabled state. The same holds for canExport().
    bool canSave() const { return page_->canSave(); }
    bool canExport() const { return page_->canExport(); }
    bool isHandoffEnabled() const;
    ProvenanceDetailValue provenanceDetail() const { return provenanceDetail_; }
    QVariantList exportItems() const;

    // ---- actions ----
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void recompute();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void toggleChannel(int index);
    Q_INVOKABLE void selectAllChannels();
    Q_INVOKABLE void clearChannels();
    Q_INVOKABLE void setDataSource(const QString& id);
    Q_INVOKABLE void save();
    // "csv", "json", "png", "allResults".
    Q_INVOKABLE void exportResult(const QString& kind);
    Q_INVOKABLE bool saveArtifactCopy(const QUrl& source, const QUrl& target);
    Q_INVOKABLE void openHandoff();
    // Replaces any earlier opener. Until this is called, or after an empty function is passed,
    // openPage_ is empty, and calling an empty std::function throws std::bad_function_call. No
    // changed() is emitted here, so bindings are not read again because of it.
    void setPageOpener(std::function<void(const nevo::workspace::WorkspacePageRequest&)> open) {
        openPage_ = std::move(open);
    }

signals:
    // Each emission makes QML evaluate every binding on these properties again, so the getters
    // have to stay cheap. That is why the table and the charts are returned from members and not
    // built on read.
    void changed();

private:
    void refresh();

    // Must not be null: the inline getters and setters dereference it without a test.
    std::shared_ptr<nevo::analysispages::AperiodicSlopePage> page_;
    // This pointer and the three list pointers below it have no initialiser, so the constructor
    // must set them before a getter or a binding can read them.
    AnalysisFrameModel* frame_;
    RecordList<nevo::analysispages::DataSourceOption>* dataSourceOptions_;
    RecordList<AnalysisChannelRow>* channels_;
    RecordList<AnalysisTextRow>* parameterRows_;
    ProvenanceDetailValue provenanceDetail_;
    AnalysisTableValue slopeTable_;
    ChartFigure fitChart_;
    ChartFigure residualChart_;
    // An empty optional compares unequal to every id, so a first result can never be mistaken for
    // one already handled.
    std::optional<nevo::Uuid> tabledResult_;
    std::function<void(const nevo::workspace::WorkspacePageRequest&)> openPage_;
};
