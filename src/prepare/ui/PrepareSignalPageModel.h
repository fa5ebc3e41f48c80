#pragma once

// The wide Prepare Signal page's view-model: one PrepareSignalPage of one recording, read into
// properties the QML binds to. The page measures its two-column area and hands the size in with
// setPageSize; the arrangement (columns, figure height, action bar form, window fields) follows
// from it. The channel chips and the reference chips are list models keyed by channel index, so
// a chip's delegate stays while the page changes around it. Every action goes through the core
// page (or the action bar's `perform`) and the view-model reads everything again after it.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "analysispages/ui/ChartItem.h"
#include "kit/ui/RecordList.h"
#include "model/preprocessing/PreprocessingComparisonRecords.h"
#include "prepare/PrepareBadChannelCards.h"
#include "prepare/PrepareBadChannelMaps.h"
#include "prepare/PrepareBandMaps.h"
#include "prepare/PrepareChannelList.h"
#include "prepare/PrepareFigures.h"
#include "prepare/PrepareICAReview.h"
#include "prepare/PrepareFilterControls.h"
#include "prepare/PreparePageActions.h"
#include "prepare/PreparePageLayout.h"
#include "prepare/PrepareProgressCard.h"
#include "prepare/PrepareSignalPage.h"
#include "prepare/PreprocessPanelFrame.h"
#include "prepare/ui/PrepareSignalViewInputs.h"

class PrepareSignalPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Prepare Signal page's view-model is made by its host")
    // ---- frame ----
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString systemImage READ systemImage CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // Where the page sits in a navigation stack ("", "root", "pushed", "standalone"): reported by
    // the frame's reader, or standalone once the wait after appearing has passed.
    Q_PROPERTY(QString place READ place NOTIFY placeChanged)
    // ---- layout, from the measured size ----
    Q_PROPERTY(double pageWidth READ pageWidth NOTIFY layoutChanged)
    Q_PROPERTY(double pageHeight READ pageHeight NOTIFY layoutChanged)
    Q_PROPERTY(bool columnsSideBySide READ columnsSideBySide NOTIFY layoutChanged)
    Q_PROPERTY(double stepsContentWidth READ stepsContentWidth NOTIFY layoutChanged)
    // 0 while there is none (not measured, or nothing left).
    Q_PROPERTY(double figuresContentWidth READ figuresContentWidth NOTIFY layoutChanged)
    Q_PROPERTY(double figureHeight READ figureHeight NOTIFY layoutChanged)
    Q_PROPERTY(bool figurePairsInRow READ figurePairsInRow NOTIFY layoutChanged)
    // "titled", "iconOnlyRuns", "twoRows" or "moreMenu".
    Q_PROPERTY(QString actionBarArrangement READ actionBarArrangement NOTIFY layoutChanged)
    Q_PROPERTY(bool windowFieldsStacked READ windowFieldsStacked NOTIFY layoutChanged)
    Q_PROPERTY(bool statusLineStacked READ statusLineStacked NOTIFY layoutChanged)
    // ---- window and loading ----
    Q_PROPERTY(double recordingSeconds READ recordingSeconds CONSTANT)
    Q_PROPERTY(double windowStart READ windowStart WRITE setWindowStart NOTIFY changed)
    Q_PROPERTY(double windowDuration READ windowDuration WRITE setWindowDuration NOTIFY changed)
    Q_PROPERTY(QString windowSummary READ windowSummary NOTIFY changed)
    Q_PROPERTY(QString loadButtonTitle READ loadButtonTitle NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasWindow READ hasWindow NOTIFY changed)
    Q_PROPERTY(int loadCount READ loadCount NOTIFY changed)
    // The progress card while the window loads (empty map otherwise): title, detail, elapsed,
    // showsSpinner, barFraction, message, reassurance (absent or a text), showsCancel,
    // cancelIdentifier.
    Q_PROPERTY(QVariantMap loadProgress READ loadProgress NOTIFY changed)
    // ---- channels ----
    Q_PROPERTY(RecordListModel* channels READ channels CONSTANT)
    Q_PROPERTY(QString channelCountText READ channelCountText NOTIFY changed)
    Q_PROPERTY(QString channelCountSpoken READ channelCountSpoken NOTIFY changed)
    Q_PROPERTY(QString channelInfo READ channelInfo NOTIFY changed)
    Q_PROPERTY(bool channelsScroll READ channelsScroll NOTIFY changed)
    Q_PROPERTY(QVariant noChannelsNote READ noChannelsNote NOTIFY changed)
    Q_PROPERTY(QVariant nonVoltageNote READ nonVoltageNote NOTIFY changed)
    Q_PROPERTY(double channelGridColumnWidth READ channelGridColumnWidth NOTIFY changed)
    // ---- detrend and filters ----
    Q_PROPERTY(QStringList detrendChoices READ detrendChoices CONSTANT)
    Q_PROPERTY(int detrendIndex READ detrendIndex WRITE setDetrendIndex NOTIFY changed)
    Q_PROPERTY(bool highPassOn READ highPassOn WRITE setHighPassOn NOTIFY changed)
    Q_PROPERTY(double highPassCutoff READ highPassCutoff WRITE setHighPassCutoff NOTIFY changed)
    Q_PROPERTY(QStringList notchChoices READ notchChoices CONSTANT)
    Q_PROPERTY(int notchIndex READ notchIndex WRITE setNotchIndex NOTIFY changed)
    Q_PROPERTY(bool showsInfraslowWarning READ showsInfraslowWarning NOTIFY changed)
    Q_PROPERTY(bool filtersPreviewEnabled READ filtersPreviewEnabled NOTIFY changed)
    Q_PROPERTY(QStringList filtersHeadingNotes READ filtersHeadingNotes CONSTANT)
    // ---- re-reference ----
    Q_PROPERTY(QStringList referenceChoices READ referenceChoices CONSTANT)
    Q_PROPERTY(int referenceIndex READ referenceIndex WRITE setReferenceIndex NOTIFY changed)
    Q_PROPERTY(bool showsReferenceChannels READ showsReferenceChannels NOTIFY changed)
    Q_PROPERTY(RecordListModel* referenceChips READ referenceChips CONSTANT)
    Q_PROPERTY(QVariant referenceEmptyText READ referenceEmptyText NOTIFY changed)
    Q_PROPERTY(bool referencePreviewEnabled READ referencePreviewEnabled NOTIFY changed)
    // ---- figures ----
    Q_PROPERTY(ChartFigure traceFigure READ traceFigure NOTIFY figuresChanged)
    Q_PROPERTY(QString traceNote READ traceNote NOTIFY figuresChanged)
    Q_PROPERTY(ChartFigure spectrumFigure READ spectrumFigure NOTIFY figuresChanged)
    Q_PROPERTY(QString spectrumNote READ spectrumNote NOTIFY figuresChanged)
    Q_PROPERTY(QString spectrumNotes READ spectrumNotes NOTIFY figuresChanged)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY changed)
    // The spectrum card's menus: the paired channels ({id, title, isChecked}) while there are
    // several, and the two frequency ranges while the computed range reaches past the default.
    Q_PROPERTY(QVariantList spectrumChannels READ spectrumChannels NOTIFY figuresChanged)
    Q_PROPERTY(QString spectrumChannelValue READ spectrumChannelValue NOTIFY figuresChanged)
    Q_PROPERTY(QString spectrumChannelLabel READ spectrumChannelLabel NOTIFY figuresChanged)
    Q_PROPERTY(QStringList spectrumRanges READ spectrumRanges NOTIFY figuresChanged)
    Q_PROPERTY(bool spectrumShowsWholeRange READ spectrumShowsWholeRange WRITE setSpectrumShowsWholeRange
                   NOTIFY figuresChanged)
    // ---- bad channels (the steps column) ----
    // headingCounts, identifier, suggestEnabled, sensitivityTitle, sensitivityChoices,
    // sensitivityIndex, progress (the progress card's map, empty while no check runs), result
    // ({line, pointer, notChecked} or absent), error (absent or a text), menu ([{index, label,
    // isOn, identifier}]), markSelectedEnabled, clearEnabled, markRowIsLast, interpolates,
    // interpolateDetail, planLine (absent or a text).
    Q_PROPERTY(QVariantMap badChannelSection READ badChannelSection NOTIFY changed)
    // The ICA steps: step 1 (bad stretches), step 2 (the fit), step 3 once a fit exists and the
    // saved-run card, with the two tasks' progress cards and error lines.
    Q_PROPERTY(QVariantMap icaSection READ icaSection NOTIFY changed)
    // The component review of the figures column, present while a fit exists: the count line, the
    // arrangement by the page's width, and the detail of the selected component; the rows of the
    // list in icaComponents.
    Q_PROPERTY(QVariantMap icaReview READ icaReview NOTIFY changed)
    // Each row's head (`headFigure`) shows the component's map once the maps task has drawn it.
    Q_PROPERTY(RecordListModel* icaComponents READ icaComponents CONSTANT)
    // The detail's head: the selected component's map with the electrodes.
    Q_PROPERTY(ChartFigure icaDetailHead READ icaDetailHead NOTIFY changed)
    // The channels marked by hand that no suggestion names, keyed by channel index: channelIndex,
    // label, note, isLast, noteIdentifier, removeIdentifier, removeLabel.
    Q_PROPERTY(RecordListModel* handMarkedRows READ handMarkedRows CONSTANT)
    // ---- the figures column ----
    // The blocks top to bottom: "traces", "badChannelReview", "spectra", "bandMaps",
    // "badChannelMapRow" ("icaReview" is left out here).
    Q_PROPERTY(QStringList figuresBlocks READ figuresBlocks NOTIFY changed)
    // beside, mapSize, mapCardWidth (0: free), emptyText (absent or a text), caption, compact,
    // fillsHeight, showsMarkAll, suggestionsEmptyText (absent or a text).
    Q_PROPERTY(QVariantMap reviewRow READ reviewRow NOTIFY changed)
    // The suggestions keyed by channel index: channelIndex, label, decision ("pending",
    // "confirmed", "ignored"), decisionText, accessibilityLabel, measurements ([{reason,
    // measured, limit, line}]), and the identifiers and labels of the controls.
    Q_PROPERTY(RecordListModel* suggestionRows READ suggestionRows CONSTANT)
    Q_PROPERTY(ChartFigure reviewMapFigure READ reviewMapFigure NOTIFY mapsChanged)
    // wide, cardWidth (0: free), emptyText (absent or a text).
    Q_PROPERTY(QVariantMap mapRow READ mapRow NOTIFY changed)
    Q_PROPERTY(ChartFigure badChannelMapFigure READ badChannelMapFigure NOTIFY mapsChanged)
    // caption, bands (titles in menu order), bandIndex, identifier, hasPair, isComputing,
    // methodNote.
    Q_PROPERTY(QVariantMap bandMaps READ bandMaps NOTIFY mapsChanged)
    Q_PROPERTY(ChartFigure bandMapsFigure READ bandMapsFigure NOTIFY mapsChanged)
    // ---- actions, presets, status ----
    // The bar's controls, each a map: key (for performAction), title, identifier, systemImage,
    // accessibilityLabel, enabled, isMenu, children (the same maps).
    Q_PROPERTY(QVariantList actionBarItems READ actionBarItems NOTIFY changed)
    Q_PROPERTY(QVariantList moreActionsSections READ moreActionsSections NOTIFY changed)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY changed)
    Q_PROPERTY(bool runActionsEnabled READ runActionsEnabled NOTIFY changed)
    Q_PROPERTY(bool asksPresetName READ asksPresetName NOTIFY changed)
    Q_PROPERTY(QString presetNameDraft READ presetNameDraft WRITE setPresetNameDraft NOTIFY changed)
    Q_PROPERTY(QString presetNotice READ presetNotice NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    // The last exported report ({title, url}), or absent.
    Q_PROPERTY(QVariant statusArtifact READ statusArtifact NOTIFY changed)
    Q_PROPERTY(bool showsPreprocessingRuns READ showsPreprocessingRuns NOTIFY changed)
    Q_PROPERTY(QString recordingId READ recordingId CONSTANT)
    // The saved run whose Export Segment panel the page presents ("" while none).
    Q_PROPERTY(QString cleanedExportRunId READ cleanedExportRunId NOTIFY changed)
    // Whether the page presents Start Analysis (after Use in Analysis), and the data source it
    // starts from: "raw" or the saved run's upper-case id.
    Q_PROPERTY(bool showsAnalysisLauncher READ showsAnalysisLauncher NOTIFY changed)
    Q_PROPERTY(QString analysisLauncherDataSourceId READ analysisLauncherDataSourceId NOTIFY changed)

public:
    struct ChannelRow {
        nevo::prepare::PrepareChannelChip chip;
        bool operator==(const ChannelRow&) const = default;
    };
    using ICAComponentListRow = nevo::prepare::views::ICAComponentListRow;

    PrepareSignalPageModel(
        nevo::Recording recording, std::shared_ptr<nevo::prepare::PrepareSignalAppModel> model,
        std::shared_ptr<nevo::Executor> executor, QObject* parent = nullptr,
        nevo::prepare::PrepareSignalEngines engines = nevo::prepare::PrepareSignalEngines::standard(),
        std::function<void(const nevo::workspace::WorkspacePageRequest&)> openPage = {},
        std::function<void(const nevo::Uuid&, const nevo::PreprocessingRun&)> openCleaned = {});
    ~PrepareSignalPageModel() override;

    nevo::prepare::PrepareSignalPage& page() { return *page_; }
    const nevo::prepare::PreparePageLayout& layout() const { return layout_; }

    QString title() const;
    QString systemImage() const;
    QString subtitle() const;
    QString place() const;
    // The frame's back and close: {back: "none"|"dismiss"|"columnBack", backTitle, close:
    // "none"|"dismiss"|"closeTab"}. `columnBackTitle` is absent (undefined) without a column.
    Q_INVOKABLE QVariantMap frameControls(bool isPresented, const QVariant& columnBackTitle,
                                          bool hasTabClose) const;
    Q_INVOKABLE bool frameIsNarrow(double width) const;
    Q_INVOKABLE void reportPlace(const QString& place);

    double pageWidth() const { return layout_.size.width; }
    double pageHeight() const { return layout_.size.height; }
    bool columnsSideBySide() const { return layout_.columnsSideBySide; }
    double stepsContentWidth() const { return layout_.stepsContentWidth; }
    double figuresContentWidth() const { return layout_.figuresContentWidth.value_or(0); }
    double figureHeight() const { return layout_.figureHeight; }
    bool figurePairsInRow() const { return layout_.figurePairsInRow; }
    QString actionBarArrangement() const;
    bool windowFieldsStacked() const;
    bool statusLineStacked() const { return layout_.statusLineStacked; }

    double recordingSeconds() const;
    double windowStart() const { return page_->state().windowStart; }
    void setWindowStart(double start);
    double windowDuration() const { return page_->state().windowDuration; }
    void setWindowDuration(double duration);
    QString windowSummary() const;
    QString loadButtonTitle() const;
    bool isLoading() const { return page_->state().isLoading; }
    bool hasWindow() const { return !page_->state().rawTraces.empty(); }
    // How many window loads have finished with traces (a test reads it).
    int loadCount() const { return loadCount_; }
    QVariantMap loadProgress() const;

    RecordListModel* channels() const { return channels_; }
    QString channelCountText() const;
    QString channelCountSpoken() const;
    QString channelInfo() const;
    bool channelsScroll() const { return channelList_.scrolls; }
    QVariant noChannelsNote() const;
    QVariant nonVoltageNote() const;
    double channelGridColumnWidth() const;

    QStringList detrendChoices() const;
    int detrendIndex() const;
    void setDetrendIndex(int index);
    bool highPassOn() const { return page_->state().highPassEnabled; }
    void setHighPassOn(bool on);
    double highPassCutoff() const { return page_->state().highPassCutoff; }
    void setHighPassCutoff(double cutoff);
    QStringList notchChoices() const;
    int notchIndex() const;
    void setNotchIndex(int index);
    bool showsInfraslowWarning() const { return filters_.showsInfraslowWarning; }
    bool filtersPreviewEnabled() const { return filters_.previewEnabled; }
    QStringList filtersHeadingNotes() const;

    QStringList referenceChoices() const;
    int referenceIndex() const;
    void setReferenceIndex(int index);
    bool showsReferenceChannels() const { return reference_.showsChannels; }
    RecordListModel* referenceChips() const { return referenceChips_; }
    QVariant referenceEmptyText() const;
    bool referencePreviewEnabled() const { return reference_.previewEnabled; }

    ChartFigure traceFigure() const { return traceFigure_; }
    QString traceNote() const { return traceNote_; }
    ChartFigure spectrumFigure() const { return spectrumFigure_; }
    QString spectrumNote() const { return spectrumNote_; }
    QString spectrumNotes() const { return spectrumNotes_; }
    bool hasPreview() const { return page_->state().preview.has_value(); }
    QVariantList spectrumChannels() const;
    QString spectrumChannelValue() const;
    QString spectrumChannelLabel() const;
    QStringList spectrumRanges() const;
    bool spectrumShowsWholeRange() const { return spectrumWholeRange_; }
    void setSpectrumShowsWholeRange(bool whole);
    Q_INVOKABLE void chooseSpectrumChannel(const QString& id);

    QVariantMap badChannelSection() const { return badChannelSection_; }
    RecordListModel* handMarkedRows() const { return handMarkedRows_; }
    Q_INVOKABLE void suggestBadChannels();
    QVariantMap icaSection() const { return icaSection_; }
    QVariantMap icaReview() const { return icaReview_; }
    RecordListModel* icaComponents() const { return icaComponents_; }
    ChartFigure icaDetailHead() const { return icaHeads_.detail; }
    Q_INVOKABLE void selectComponent(qint64 index);
    Q_INVOKABLE void setComponentRemoved(qint64 index, bool removed);
    Q_INVOKABLE void setShowsComponentGrid(bool grid);
    Q_INVOKABLE void findBadStretches();
    // The bad-stretch timeline's marks on a track `width` wide: [{x, width}].
    Q_INVOKABLE QVariantList badStretchMarks(double width) const;
    Q_INVOKABLE void cancelBadStretchSearch();
    Q_INVOKABLE void addBadStretchesToExcludedWindows();
    Q_INVOKABLE void runICA();
    Q_INVOKABLE void cancelICA();
    Q_INVOKABLE void cancelBadChannelCheck();
    Q_INVOKABLE void setSensitivityIndex(int index);
    Q_INVOKABLE void setChannelMarkedBad(qint64 index, bool bad);
    Q_INVOKABLE void setChannelNote(qint64 index, const QString& note);
    Q_INVOKABLE void markSelectedBad();
    Q_INVOKABLE void clearBadMarkings();
    Q_INVOKABLE void setInterpolates(bool on);

    QStringList figuresBlocks() const { return figuresBlocks_; }
    QVariantMap reviewRow() const { return reviewRow_; }
    RecordListModel* suggestionRows() const { return suggestionRows_; }
    ChartFigure reviewMapFigure() const { return reviewMapFigure_; }
    QVariantMap mapRow() const { return mapRow_; }
    ChartFigure badChannelMapFigure() const { return badChannelMapFigure_; }
    QVariantMap bandMaps() const { return bandMaps_; }
    ChartFigure bandMapsFigure() const { return bandMapsFigure_; }
    Q_INVOKABLE void markSuggestionBad(qint64 index);
    Q_INVOKABLE void keepSuggestion(qint64 index);
    Q_INVOKABLE void undoSuggestion(qint64 index);
    Q_INVOKABLE void markAllSuggestedBad();
    Q_INVOKABLE void chooseBand(int index);
    // The pointer over a head map ("review" or "row") at a point of the map item of that width;
    // the electrode under it is named on the map. Leaving clears it.
    Q_INVOKABLE void pointMap(const QString& which, double x, double y, double width);
    Q_INVOKABLE void leaveMap(const QString& which);

    QVariantList actionBarItems() const;
    QVariantList moreActionsSections() const;
    QString saveTitle() const;
    bool runActionsEnabled() const;
    bool asksPresetName() const { return page_->state().asksPresetName; }
    QString presetNameDraft() const;
    void setPresetNameDraft(const QString& draft);
    QString presetNotice() const;
    QString statusText() const;
    QVariant statusArtifact() const;
    // Save As of the exported report: a copy of it at `target`.
    Q_INVOKABLE bool saveArtifactCopy(const QUrl& source, const QUrl& target);
    bool showsPreprocessingRuns() const { return page_->state().showsPreprocessingRuns; }

    // The measured size of the two-column area.
    Q_INVOKABLE void setPageSize(double width, double height);
    // The page came on screen: the first window loads (once).
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();
    Q_INVOKABLE void loadWindow();
    Q_INVOKABLE void cancelPreview();
    Q_INVOKABLE void selectAllChannels();
    Q_INVOKABLE void clearChannelSelection();
    Q_INVOKABLE void toggleChannel(qint64 index, bool shownOn);
    // The chip menu's one item for that channel.
    Q_INVOKABLE void chooseChannelMenuItem(qint64 index);
    Q_INVOKABLE void toggleReferenceChannel(qint64 index, bool shownOn);
    Q_INVOKABLE void previewFilters();
    Q_INVOKABLE void previewReference();
    // An item of actionBarItems or moreActionsSections, by its key.
    Q_INVOKABLE void performAction(const QString& key);
    Q_INVOKABLE bool savePreset(const QString& name);
    Q_INVOKABLE void cancelPresetName();
    Q_INVOKABLE void closeRuns();
    QString recordingId() const;
    QString cleanedExportRunId() const;
    // The saved-run card's three actions, and the dismissal of its Export Segment panel.
    Q_INVOKABLE void openSavedRunInTab();
    Q_INVOKABLE void exportSavedRun();
    Q_INVOKABLE void useSavedRunInAnalysis();
    Q_INVOKABLE void closeCleanedExport();
    bool showsAnalysisLauncher() const { return page_->state().showAnalysisAfterSave; }
    QString analysisLauncherDataSourceId() const;
    // Start Analysis closed, or a module opened from it.
    Q_INVOKABLE void closeAnalysisLauncher();

signals:
    void changed();
    void layoutChanged();
    void figuresChanged();
    void mapsChanged();
    void placeChanged();

private:
    void refresh();
    void relayout();
    void refreshFigures(bool force);
    // A progress card as QML reads it (PrepareProgressCard's `progress`).
    static QVariantMap progressCardMap(const nevo::AnalysisOperationProgress& progress,
                                       const std::optional<std::string>& title,
                                       std::string_view cancelIdentifier);
    void setUpBadChannelLists();
    void refreshBadChannels();
    void refreshICA();
    void setUpICAList();
    void refreshICAReview();
    void refreshMaps();
    std::vector<nevo::prepare::PrepareActionItem> barItems() const;
    std::vector<nevo::prepare::PrepareActionItem> moreItems() const;

    std::shared_ptr<nevo::prepare::PrepareSignalPage> page_;
    nevo::prepare::PreparePageLayout layout_;
    nevo::prepare::PrepareChannelList channelList_;
    nevo::prepare::PrepareFiltersSection filters_;
    nevo::prepare::PrepareReferenceSection reference_;
    RecordList<ChannelRow>* channels_ = nullptr;
    RecordList<nevo::prepare::ReferenceChip>* referenceChips_ = nullptr;
    ChartFigure traceFigure_;
    ChartFigure spectrumFigure_;
    QString traceNote_, spectrumNote_, spectrumNotes_;
    std::optional<nevo::prepare::PreprocessPSDFigureCard> spectrumCard_;
    std::optional<std::string> spectrumChannel_;  // the user's pick, kept across previews
    bool spectrumWholeRange_ = false;
    std::optional<nevo::PreprocessingComparisonSummary> shownComparison_;
    nevo::prepare::PageSize figuresSize_;
    bool figuresMade_ = false;
    bool appeared_ = false;
    bool refreshing_ = false;
    bool wasLoading_ = false;
    int loadCount_ = 0;
    QTimer ticker_;
    QTimer placeWait_;
    nevo::prepare::PanelPlaceTracker placeTracker_;
    QVariantMap badChannelSection_;
    QVariantMap icaSection_;
    QVariantMap icaReview_;
    RecordList<ICAComponentListRow>* icaComponents_ = nullptr;
    // The heads of the decomposition on the page, made again only when its maps change (a new fit
    // clears them, the maps task fills them), so a row keeps its drawn head across refreshes.
    struct ICAHeads {
        std::optional<std::uint64_t> revision;
        std::map<std::int64_t, std::shared_ptr<const nevo::figures::Image>> images;
        std::map<std::int64_t, ChartFigure> plain;
        std::int64_t detailIndex = -1;
        std::vector<nevo::ScalpSphericalLayout::Point> detailElectrodes;
        ChartFigure detail;
    };
    ICAHeads icaHeads_;
    // The before/after rows of the review and what they were made from.
    struct ICARowsKey {
        std::uint64_t traceRevision = 0;
        std::set<std::int64_t> removed;
        std::size_t components = 0;
        std::vector<std::int64_t> channels;
        std::uint64_t seed = 0;
        double fitSeconds = 0;
        bool operator==(const ICARowsKey&) const = default;
    };
    std::optional<ICARowsKey> icaRowsKey_;
    QVariantList icaRows_;
    void refreshICAHeads(const nevo::ICADecomposition& decomposition, std::int64_t selected);
    RecordList<nevo::prepare::ManualBadChannelRow>* handMarkedRows_ = nullptr;
    QStringList figuresBlocks_;
    QVariantMap reviewRow_;
    RecordList<nevo::prepare::SuggestionRow>* suggestionRows_ = nullptr;
    QVariantMap mapRow_;
    QVariantMap bandMaps_;
    ChartFigure reviewMapFigure_, badChannelMapFigure_, bandMapsFigure_;
    std::optional<nevo::WorkspaceBadChannelMap> shownReviewMap_, shownRowMap_;
    std::optional<nevo::ScalpMapElectrode> pointedReview_, pointedRow_;
    void remakeMapFigures();
    double shownReviewHeight_ = 0;
    struct ShownBandMaps {
        std::optional<nevo::PowerSpectrumFrequencyBand> band;
        std::optional<nevo::WorkspaceBandPowerMaps::Pictures> pictures;
        std::set<std::string> suggested;
        bool operator==(const ShownBandMaps&) const = default;
    };
    std::optional<ShownBandMaps> shownBandMaps_;
    std::shared_ptr<nevo::prepare::PrepareBandMapsCard> bandCard_;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};
