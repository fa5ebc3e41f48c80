/*
 * Declares the QObject that stands between QML and one BandPowerTimelinePage, and the row type of
 * its bin tables. Control values, the presence of a result and the save and export flags are read
 * from the page at each call, while figures, provenance and row lists are members kept here. The
 * properties that can change share the signal changed(), after which QML reads the bound ones
 * again. The ids kept beside the figures record which result the tables and drawings belong to.
 * The channel and parameter row types come from TimeDomainPageModel.h, so a change to them there
 * affects this model as well.
 */
#pragma once

// The timeline page as QML sees it, for Band Power Timeline and Time-Frequency Analysis: the core
// page's controls (data source, window, channels, power, overlap, preset, trend band), its
// figures (the heat map, the band summary or the trend), the per-channel bin tables, the
// parameter rows and the actions, and the frame it fills (`frame`). Changing the power or the
// trend band redraws without computing. GUI thread only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <memory>

#include "analysispages/AnalysisPageAppModel.h"
#include "analysispages/TimelinePage.h"
#include "analysispages/ui/AnalysisFrameModel.h"
#include "analysispages/ui/AnalysisTableValue.h"
#include "analysispages/ui/ChartItem.h"
#include "analysispages/ui/ProvenanceDetailValue.h"
#include "analysispages/ui/TimeDomainPageModel.h"
#include "base/Executor.h"
#include "kit/ui/RecordList.h"
#include "workspace/WorkspacePages.h"

// One channel's bin table with the texts around it. The key comes from the channel result, not
// from the title, so two cards with the same title can still be told apart.
struct TimelineTableCard {
    std::string key;  // the channel result's id
    std::string title;
    std::string caption;
    std::string footnote;
    AnalysisTableValue table;

    // Compares the members in order, the whole table included, so two cards are equal only if
    // their cells are too. A field added above joins the comparison by itself, but its type needs
    // an operator==, or this one becomes deleted.
    bool operator==(const TimelineTableCard&) const = default;
};

// The list properties are CONSTANT because the pointer stays the same for the model's life; their
// rows change inside the list, which sends its own model signals. Figures and texts are values, so
// they need NOTIFY to be read again.
class TimelinePageModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(AnalysisFrameModel* frame READ frame CONSTANT)
    Q_PROPERTY(QString module READ module CONSTANT)
    Q_PROPERTY(bool isTimeFrequency READ isTimeFrequency CONSTANT)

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
    // "Absolute" or "Relative"; "0%", "25%", "50%", "75%".
    Q_PROPERTY(QString displayMode READ displayMode WRITE setDisplayMode NOTIFY changed)
    Q_PROPERTY(QString overlap READ overlap WRITE setOverlap NOTIFY changed)
    Q_PROPERTY(QStringList overlapOptions READ overlapOptions CONSTANT)
    // [{id, name}] of the saved presets; the selection's id or "".
    Q_PROPERTY(QVariantList presetOptions READ presetOptions NOTIFY changed)
    Q_PROPERTY(QString selectedPresetId READ selectedPresetId WRITE setSelectedPresetId NOTIFY changed)
    Q_PROPERTY(QString methodNote READ methodNote CONSTANT)
    Q_PROPERTY(QString safetyNote READ safetyNote CONSTANT)
    Q_PROPERTY(QString infraslowWarning READ infraslowWarning CONSTANT)

    // ---- setup: channels ----
    Q_PROPERTY(RecordListModel* channels READ channels CONSTANT)
    Q_PROPERTY(QString channelCountText READ channelCountText NOTIFY changed)
    Q_PROPERTY(QString channelCountLabel READ channelCountLabel NOTIFY changed)
    Q_PROPERTY(bool canSelectAllChannels READ canSelectAllChannels NOTIFY changed)
    Q_PROPERTY(bool noChannelOn READ noChannelOn NOTIFY changed)
    Q_PROPERTY(QString nonVoltageNote READ nonVoltageNote NOTIFY changed)
    Q_PROPERTY(QString analyzedChannelsText READ analyzedChannelsText NOTIFY changed)

    // ---- figures ----
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(QString figuresNote READ figuresNote CONSTANT)
    Q_PROPERTY(ChartFigure heatmapChart READ heatmapChart NOTIFY changed)
    Q_PROPERTY(QString heatmapCaption READ heatmapCaption NOTIFY changed)
    Q_PROPERTY(QString colourRangeText READ colourRangeText NOTIFY changed)
    // The notes the heat map's card hands up: the reading note and, for Time-Frequency, the
    // reading sentence.
    Q_PROPERTY(QStringList heatmapNotes READ heatmapNotes NOTIFY changed)
    Q_PROPERTY(ChartFigure bandSummaryChart READ bandSummaryChart NOTIFY changed)
    Q_PROPERTY(QString bandSummaryCaption READ bandSummaryCaption NOTIFY changed)
    Q_PROPERTY(QString trendBand READ trendBand WRITE setTrendBand NOTIFY changed)
    // [{value, title}] of the six bands.
    Q_PROPERTY(QVariantList trendBandOptions READ trendBandOptions CONSTANT)
    Q_PROPERTY(ChartFigure trendChart READ trendChart NOTIFY changed)
    Q_PROPERTY(QString trendTitle READ trendTitle NOTIFY changed)
    Q_PROPERTY(QString trendAxisLine READ trendAxisLine NOTIFY changed)
    Q_PROPERTY(QString trendModeText READ trendModeText NOTIFY changed)
    Q_PROPERTY(QString trendLabel READ trendLabel NOTIFY changed)
    Q_PROPERTY(QString trendValue READ trendValue NOTIFY changed)

    // ---- tables, parameters ----
    Q_PROPERTY(QString tablesNote READ tablesNote CONSTANT)
    Q_PROPERTY(QString tablesHeading READ tablesHeading NOTIFY changed)
    Q_PROPERTY(QString tablesTrailing READ tablesTrailing NOTIFY changed)
    // key, channelTitle, binCaption, footnote, binTable.
    Q_PROPERTY(RecordListModel* tables READ tables CONSTANT)
    Q_PROPERTY(RecordListModel* parameterRows READ parameterRows CONSTANT)

    // ---- footer ----
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool canExport READ canExport NOTIFY changed)
    Q_PROPERTY(bool isHandoffEnabled READ isHandoffEnabled NOTIFY changed)
    Q_PROPERTY(ProvenanceDetailValue provenanceDetail READ provenanceDetail NOTIFY changed)
    Q_PROPERTY(QVariantList exportItems READ exportItems CONSTANT)

public:
    // `module` picks which of the two analyses this instance shows; there is no setter for it, and
    // isTimeFrequency is CONSTANT accordingly. The engines default to the standard set, and a
    // caller can pass others. Without a parent, the caller has to see to the model's deletion.
    TimelinePageModel(nevo::AnalysisLaunchContext context, nevo::ResearchAnalysisKind module,
                      std::shared_ptr<nevo::analysispages::AnalysisPageAppModel> model,
                      std::shared_ptr<nevo::Executor> executor, QObject* parent = nullptr,
                      nevo::analysispages::TimelinePageEngines engines =
                          nevo::analysispages::TimelinePageEngines::standard());
    ~TimelinePageModel() override;

    // Read-only access for C++ callers. The reference is into the page held by page_, so it must
    // not be kept beyond the life of the model unless something else holds the page.
    const nevo::analysispages::BandPowerTimelinePage& page() const { return *page_; }
    AnalysisFrameModel* frame() { return frame_; }
    QString module() const;
    bool isTimeFrequency() const { return page_->isTimeFrequency(); }

    QString dataSourceTitle() const;
    // Returned as the plain base type because moc does not support class templates, so
    // RecordList<T> cannot be a property type of its own. QML reaches the row fields through role
    // names.
    RecordListModel* dataSourceOptions() { return dataSourceOptions_; }
    QStringList dataSourceWarnings() const;

    QVariantList windowPresetOptions() const;
    QString windowPreset() const;
    // As the property's WRITE function this receives whatever string QML assigns, so the argument
    // is not limited to the values in windowPresetOptions.
    void setWindowPreset(const QString& raw);
    bool isCustomWindow() const;
    // Gives the stored start whatever preset is chosen, so isCustomWindow tells whether the custom
    // numbers apply.
    double customStart() const { return page_->controls().customStart; }
    void setCustomStart(double seconds);
    double customDuration() const { return page_->controls().customDuration; }
    void setCustomDuration(double seconds);
    bool isWindowUsable() const;
    QString windowRangeText() const;
    QString windowRangeLabel() const;
    QString windowMessage() const;

    QString displayMode() const;
    void setDisplayMode(const QString& raw);
    QString overlap() const;
    void setOverlap(const QString& raw);
    QStringList overlapOptions() const;
    QVariantList presetOptions() const;
    QString selectedPresetId() const;
    void setSelectedPresetId(const QString& id);
    QString methodNote() const;
    QString safetyNote() const;
    QString infraslowWarning() const;

    RecordListModel* channels() { return channels_; }
    QString channelCountText() const;
    QString channelCountLabel() const;
    bool canSelectAllChannels() const;
    // Looks at the current selection, not at the channels of the result on show; hasResult is a
    // separate question, answered from the page's analysis.
    bool noChannelOn() const { return page_->controls().selectedChannelIndexes.empty(); }
    QString nonVoltageNote() const;
    QString analyzedChannelsText() const;

    bool hasResult() const { return page_->analysis().has_value(); }
    QString figuresNote() const;
    // Returns the figure as last built, without checking for a result. It is a copy, but the chart
    // behind a figure made as in TimeDomainPageModel.cpp is shared through its callbacks, so
    // reading it again costs little.
    ChartFigure heatmapChart() const { return heatmapChart_; }
    QString heatmapCaption() const;
    QString colourRangeText() const;
    QStringList heatmapNotes() const;
    ChartFigure bandSummaryChart() const { return bandSummaryChart_; }
    QString bandSummaryCaption() const;
    QString trendBand() const;
    void setTrendBand(const QString& raw);
    QVariantList trendBandOptions() const;
    ChartFigure trendChart() const { return trendChart_; }
    QString trendTitle() const;
    QString trendAxisLine() const;
    QString trendModeText() const;
    QString trendLabel() const;
    QString trendValue() const;

    QString tablesNote() const;
    QString tablesHeading() const;
    QString tablesTrailing() const;
    RecordListModel* tables() { return tables_; }
    RecordListModel* parameterRows() { return parameterRows_; }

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
    // Neither preset action takes an argument, so the preset they work with has to come from state
    // set before the call.
    Q_INVOKABLE void savePreset();
    Q_INVOKABLE void applyPreset();
    Q_INVOKABLE void save();
    // "csv", "json", "png", "allResults".
    Q_INVOKABLE void exportResult(const QString& kind);
    // The paths come as QUrl because that is what QML file dialogs deliver. Failure is told by the
    // return value, so the caller has to look at it.
    Q_INVOKABLE bool saveArtifactCopy(const QUrl& source, const QUrl& target);
    Q_INVOKABLE void openHandoff();
    // Not invokable, so only C++ can set it. A later call replaces the earlier opener, and an
    // empty function is accepted, which is why openPage_ has to be tested before it is called.
    void setPageOpener(std::function<void(const nevo::workspace::WorkspacePageRequest&)> open) {
        openPage_ = std::move(open);
    }

signals:
    // Carries no hint of what changed, so one emission makes QML call the getter of each bound
    // property. Work done in a getter is repeated that often, which is what the cached figures
    // avoid.
    void changed();

private:
    void refresh();
    // Kept apart from refresh() because figures depend on more than the result. For one result,
    // going from Absolute to Relative alters the tuple in drawnFor_ but not the id in
    // tabledResult_, so the figures are out of date while the tables still hold.
    void rebuildFigures();

    // Shared, so the page can outlive this model if something else holds it. A callback given to
    // the page must therefore not rely on a bare `this`.
    std::shared_ptr<nevo::analysispages::BandPowerTimelinePage> page_;
    std::shared_ptr<nevo::Executor> executor_;
    // This pointer and the four lists below have no default value, so the constructor must set
    // each of them before a getter can return it.
    AnalysisFrameModel* frame_;
    RecordList<nevo::analysispages::DataSourceOption>* dataSourceOptions_;
    RecordList<AnalysisChannelRow>* channels_;
    RecordList<TimelineTableCard>* tables_;
    RecordList<AnalysisTextRow>* parameterRows_;
    ChartFigure heatmapChart_;
    ChartFigure bandSummaryChart_;
    ChartFigure trendChart_;
    QString colourRangeText_;
    ProvenanceDetailValue provenanceDetail_;
    // Id of the result the tables were filled for; empty before the first one. An empty optional
    // differs from any id, so a first result counts as new without a special case.
    std::optional<nevo::Uuid> tabledResult_;
    // What the figures were drawn for: result, display mode, trend band.
    std::optional<std::tuple<nevo::Uuid, nevo::PowerSpectrumDisplayMode, nevo::PowerSpectrumFrequencyBand>>
        drawnFor_;
    // Empty until setPageOpener() is called. Whatever the function captures stays alive as long as
    // it is stored here.
    std::function<void(const nevo::workspace::WorkspacePageRequest&)> openPage_;
};
