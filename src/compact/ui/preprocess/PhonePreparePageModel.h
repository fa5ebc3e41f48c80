#pragma once

// The compact Prepare Signal page's view-model: the shared page core of one recording (the
// Prepare Signal page model the window's page maker makes, owned here) and the compact page's own
// state beside it: the step shown, the prompt up (start, duration, high-pass cut-off or a preset
// name) and the id of the run this page saved. Each step's values are one map with a signal of its
// own, sent only when that map changed; every action goes to the core page, which is then read
// again. The wide page's model is used as it is and gains nothing.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <QtQml/qqmlregistration.h>

#include "analysis/ui/RecordingActivityStripView.h"
#include "analysispages/ui/ChartItem.h"
#include "base/Uuid.h"
#include "compact/preprocess/PhoneWindowStrip.h"
#include "kit/ui/RecordList.h"
#include "prepare/ui/PrepareSignalPageModel.h"

class PhonePreparePageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The compact Prepare Signal page's view-model is made by the compact window model")
    Q_PROPERTY(PrepareSignalPageModel* core READ core CONSTANT)
    Q_PROPERTY(QString recordingId READ recordingId CONSTANT)
    Q_PROPERTY(QStringList stepTitles READ stepTitles CONSTANT)
    Q_PROPERTY(int step READ step WRITE setStep NOTIFY frameChanged)
    // {subtitle, doneSteps, contentIdentifier, bar: [{action, title, identifier, primary, enabled}],
    //  presetNotice, hasShownRun, savedId, presets: [{index, title, subtitle}], readable, unreadableText}
    Q_PROPERTY(QVariantMap frame READ frame NOTIFY frameChanged)
    // The prompt up: {id, title, message, actionTitle, text}, or empty.
    Q_PROPERTY(QVariantMap edit READ edit NOTIFY editChanged)
    Q_PROPERTY(QVariantMap windowStep READ windowStep NOTIFY windowStepChanged)
    Q_PROPERTY(ChartFigure windowTraces READ windowTraces NOTIFY windowStepChanged)
    Q_PROPERTY(QVariantMap badChannelsStep READ badChannelsStep NOTIFY badChannelsStepChanged)
    Q_PROPERTY(QVariantMap filtersStep READ filtersStep NOTIFY filtersStepChanged)
    Q_PROPERTY(ChartFigure beforeAfterTraces READ beforeAfterTraces NOTIFY filtersStepChanged)
    // The chosen channel's spectrum before and after the preview (an empty figure without one);
    // filtersStep's psdChannels [{id, title, isChosen}] and psdChannel name its menu.
    Q_PROPERTY(ChartFigure beforeAfterSpectrum READ beforeAfterSpectrum NOTIFY filtersStepChanged)
    // The recording's activity strip under the preview window.
    Q_PROPERTY(ActivityStripFeed activityStrip READ activityStrip CONSTANT)
    Q_PROPERTY(QVariantMap icaStep READ icaStep NOTIFY icaStepChanged)
    // The lists the steps show, updated in place: the suggestions (channelIndex, label, decision,
    // reasons) keyed by channel index, and the fit's components (componentIndex, name, label,
    // labelTitle, share, removed, head) keyed by component index.
    Q_PROPERTY(RecordListModel* suggestions READ suggestions CONSTANT)
    Q_PROPERTY(RecordListModel* components READ components CONSTANT)
    Q_PROPERTY(QVariantMap saveStep READ saveStep NOTIFY saveStepChanged)

public:
    // Takes `core` over (made by the page maker for the recording).
    PhonePreparePageModel(PrepareSignalPageModel* core, QObject* parent = nullptr);
    ~PhonePreparePageModel() override;

    // ---- Use in Analysis ----
    // The page's recording and the saved run offered for analysis (none unless Use in Analysis
    // asked for the Start Analysis sheet).
    const nevo::Recording& recording() const;
    std::optional<nevo::PreprocessingRun> startRun() const;
    // The sheet's launch: the sheet closes, the page records its route and the host is told.
    void analysisLaunched(nevo::ResearchAnalysisKind module, const QString& routeId);
    // The Start Analysis sheet was dismissed.
    Q_INVOKABLE void closeStart();

    PrepareSignalPageModel* core() const { return core_; }
    QString recordingId() const;
    QStringList stepTitles() const;
    int step() const { return step_; }
    void setStep(int step);
    QVariantMap frame() const { return frame_; }
    QVariantMap edit() const { return edit_; }
    QVariantMap windowStep() const { return window_; }
    ChartFigure windowTraces() const { return windowTraces_; }
    QVariantMap badChannelsStep() const { return badChannels_; }
    QVariantMap filtersStep() const { return filters_; }
    ChartFigure beforeAfterTraces() const { return beforeAfterTraces_; }
    ChartFigure beforeAfterSpectrum() const { return beforeAfterSpectrum_; }
    ActivityStripFeed activityStrip() const { return strips_; }
    // Set by the window model before QML sees the page.
    void setActivityStrip(ActivityStripFeed strips) { strips_ = std::move(strips); }
    QVariantMap icaStep() const { return ica_; }
    RecordListModel* suggestions() const { return suggestions_; }
    RecordListModel* components() const { return components_; }
    QVariantMap saveStep() const { return save_; }
    // The id of the run this page saved (tests and the shot tool read it).
    std::optional<nevo::Uuid> savedID() const { return savedID_; }

    // ---- the frame ----
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void next();
    Q_INVOKABLE void back();
    // "back", "next", "save", "openCleaned", "useInAnalysis".
    Q_INVOKABLE void perform(const QString& action);
    Q_INVOKABLE void applyPreset(int index);
    Q_INVOKABLE void askPresetName();
    Q_INVOKABLE void showPreprocessingRuns();
    Q_INVOKABLE void loadWindow();
    // ---- prompts: the typed text of the prompt up; a text that does not read changes nothing ----
    Q_INVOKABLE void askStart();
    Q_INVOKABLE void askDuration();
    Q_INVOKABLE void askHighPass();
    Q_INVOKABLE void submitEdit(const QString& text);
    Q_INVOKABLE void cancelEdit();
    // ---- window and channels ----
    Q_INVOKABLE void stripDragBegan(double x, double width);
    Q_INVOKABLE void stripDragMoved(double translation);
    Q_INVOKABLE void stripDragEnded();
    Q_INVOKABLE void stripAdjusted(bool increment);
    Q_INVOKABLE void toggleChannel(qint64 index);
    Q_INVOKABLE void selectAllChannels();
    Q_INVOKABLE void selectNoChannels();
    // ---- bad channels ----
    Q_INVOKABLE void suggestBadChannels();
    Q_INVOKABLE void cancelBadChannelScan();
    // "lenient", "standard", "strict".
    Q_INVOKABLE void setSensitivity(const QString& sensitivity);
    Q_INVOKABLE void markSuggestionBad(qint64 index);
    Q_INVOKABLE void keepSuggestion(qint64 index);
    Q_INVOKABLE void undoSuggestion(qint64 index);
    Q_INVOKABLE void markAllSuggested();
    Q_INVOKABLE void toggleMarkedBad(qint64 index);
    Q_INVOKABLE void setInterpolates(bool interpolates);
    // ---- filters and reference ----
    // "none", "linear", "polynomial", "movingMedian".
    Q_INVOKABLE void setDetrend(const QString& method);
    Q_INVOKABLE void setHighPassEnabled(bool enabled);
    // 0 for off, else 50 or 60.
    Q_INVOKABLE void setNotch(double hz);
    // "keepCurrent", "commonAverage", "selectedChannels", "linkedMastoids".
    Q_INVOKABLE void setReference(const QString& method);
    Q_INVOKABLE void toggleReferenceChannel(qint64 index);
    Q_INVOKABLE void previewFilters();
    Q_INVOKABLE void previewReference();
    // The spectrum figure's channel menu: the panel `id` chosen (kept across previews; a stale
    // one falls back to Fz or the first panel without being rewritten).
    Q_INVOKABLE void chooseSpectrumChannel(const QString& id);
    // ---- bad stretches and ICA ----
    Q_INVOKABLE void findBadStretches();
    Q_INVOKABLE void cancelBadStretchSearch();
    Q_INVOKABLE void addBadStretchesToExcludedWindows();
    Q_INVOKABLE void runICA();
    Q_INVOKABLE void cancelICA();
    Q_INVOKABLE void toggleComponent(qint64 index);
    Q_INVOKABLE void setComponentRemoved(qint64 index, bool removed);
    Q_INVOKABLE void setComponentGrid(bool grid);
    // The component page's values for index `index`: {name, subtitle, label, labelTitle, share,
    // suggestion, removed, count, hasPrevious, hasNext, reasons: [{title, value, limit, counts}]}.
    Q_INVOKABLE QVariantMap component(qint64 index) const;
    // The next or previous component's index; the same index when there is none that way, -1
    // without components.
    Q_INVOKABLE qint64 pagedComponent(qint64 index, int delta) const;
    // ---- save ----
    Q_INVOKABLE void setRunName(const QString& name);
    Q_INVOKABLE void save();
    // 0 CSV, 1 JSON, 2 PNG; after a save the report of the saved run.
    Q_INVOKABLE void exportReport(int format);
    Q_INVOKABLE void addRunToHandoff();
    Q_INVOKABLE void exportCleanedSignal();

public slots:
    // Reads the core page again and tells what changed.
    void refresh();

signals:
    void frameChanged();
    void editChanged();
    void windowStepChanged();
    void badChannelsStepChanged();
    void filtersStepChanged();
    void icaStepChanged();
    void saveStepChanged();
    // The shown run's cleaned signal or Use in Analysis was asked for (the page's host opens it).
    void openCleanedRequested(const QString& runId, double start);
    void analysisRequested(const QString& runId);
    // Use in Analysis's Start Analysis launched a module: the window keeps its route (`routeId`),
    // which the page's host pushes.
    void analysisRouteKept(const QString& routeId);

private:
    enum class EditKind { none, start, duration, highPass, presetName };
    void ask(EditKind kind, const QString& title, const QString& message, const QString& text);
    std::optional<nevo::PreprocessingRun> shownRun() const;
    nevo::prepare::PrepareSignalPage& page() const { return core_->page(); }
    void changedState();  // after a direct write of the page state
    QVariantMap buildFrame() const;
    QVariantMap buildWindow() const;
    QVariantMap buildBadChannels() const;
    QVariantMap buildFilters() const;
    QVariantMap buildICA() const;
    QVariantMap buildSave() const;

    PrepareSignalPageModel* core_ = nullptr;
    int step_ = 0;
    std::optional<nevo::Uuid> savedID_;
    EditKind editKind_ = EditKind::none;
    QVariantMap frame_, edit_, window_, badChannels_, filters_, ica_, save_;
    void makeSpectrum();
    // One row of a step's list: its key and its values by role name.
    struct ListRow {
        QString key;
        QVariantMap values;
        bool operator==(const ListRow&) const = default;
    };
    static RecordList<ListRow>* makeList(const QStringList& roles, QObject* parent);
    static std::vector<ListRow> rowsOf(const QVariantList& maps, const QString& keyRole);
    RecordList<ListRow>* suggestions_ = nullptr;
    RecordList<ListRow>* components_ = nullptr;
    ChartFigure windowTraces_, beforeAfterTraces_, beforeAfterSpectrum_;
    QVariantList spectrumChannels_;
    QString spectrumChannel_;
    std::optional<std::string> spectrumSelectedID_;
    ActivityStripFeed strips_;
    std::uint64_t tracesRevision_ = ~std::uint64_t{0};
    std::optional<nevo::compact::window_strip::Drag> drag_;
    nevo::compact::window_strip::Layout dragLayout_;
    bool refreshing_ = false;
};
