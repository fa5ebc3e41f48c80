#pragma once

// The parts of the wide Prepare Signal page's view-model, one per section of the page, each with
// its own NOTIFY signal: the preview window (`window`), the channel chips (`channels`), detrend and
// filters (`filters`), re-reference (`reference`), the before/after figures (`figures`), the
// bad-channel step (`badChannels`), the figures column's review with its maps (`review`), the ICA
// steps and component review (`ica`) and the action bar (`actions`). The page model reads its core
// page again after every change and has each part read its section; a part tells QML only when
// what it shows changed (PropertyNotices). Each section's view binds to its part, which holds the
// values and the actions of that section; the user guide's pictures hand the same views fixed
// values under the same names. GUI thread only.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "analysispages/ui/ChartItem.h"
#include "base/BackgroundTask.h"
#include "kit/ui/PropertyNotices.h"
#include "kit/ui/RecordList.h"
#include "model/preprocessing/PreprocessingComparisonRecords.h"
#include "prepare/PrepareBadChannelCards.h"
#include "prepare/PrepareBadChannelMaps.h"
#include "prepare/PrepareBandMaps.h"
#include "prepare/PrepareChannelList.h"
#include "prepare/PrepareFigures.h"
#include "prepare/PrepareFilterControls.h"
#include "prepare/PrepareICAReview.h"
#include "prepare/PreparePageActions.h"
#include "prepare/PreparePageLayout.h"
#include "prepare/ui/PrepareSignalViewInputs.h"

class PrepareSignalPageModel;
namespace nevo {
class Executor;
}  // namespace nevo

// The preview window: its start and length, the load button and the progress card while it loads.
class PrepareWindowPart : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each Prepare Signal page makes its own parts")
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

public:
    explicit PrepareWindowPart(PrepareSignalPageModel& page);

    double recordingSeconds() const;
    double windowStart() const;
    void setWindowStart(double start);
    double windowDuration() const;
    void setWindowDuration(double duration);
    QString windowSummary() const;
    QString loadButtonTitle() const;
    bool isLoading() const;
    bool hasWindow() const;
    // How many window loads have finished with traces (a test reads it).
    int loadCount() const { return loadCount_; }
    QVariantMap loadProgress() const;

    Q_INVOKABLE void loadWindow();
    Q_INVOKABLE void cancelPreview();

    // Reads the section again from the core page; notify() tells what changed.
    void refresh();
    void notify() { notices_.emitChanged(); }

signals:
    void changed();

private:
    PrepareSignalPageModel& page_;
    bool wasLoading_ = false;
    int loadCount_ = 0;
    PropertyNotices notices_{this, {&PrepareWindowPart::changed}};
};

// The channel chips, keyed by channel index, with the heading's counts and notes.
class PrepareChannelsPart : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each Prepare Signal page makes its own parts")
    Q_PROPERTY(RecordListModel* chips READ chips CONSTANT)
    Q_PROPERTY(QString channelCountText READ channelCountText NOTIFY changed)
    Q_PROPERTY(QString channelCountSpoken READ channelCountSpoken NOTIFY changed)
    Q_PROPERTY(QString channelInfo READ channelInfo NOTIFY changed)
    Q_PROPERTY(bool channelsScroll READ channelsScroll NOTIFY changed)
    Q_PROPERTY(QVariant noChannelsNote READ noChannelsNote NOTIFY changed)
    Q_PROPERTY(QVariant nonVoltageNote READ nonVoltageNote NOTIFY changed)
    Q_PROPERTY(double channelGridColumnWidth READ channelGridColumnWidth NOTIFY changed)

public:
    struct ChannelRow {
        nevo::prepare::PrepareChannelChip chip;
        bool operator==(const ChannelRow&) const = default;
    };

    explicit PrepareChannelsPart(PrepareSignalPageModel& page);

    RecordListModel* chips() const { return chips_; }
    const std::vector<ChannelRow>& chipRows() const { return chips_->rows(); }
    QString channelCountText() const;
    QString channelCountSpoken() const;
    QString channelInfo() const;
    bool channelsScroll() const { return list_.scrolls; }
    QVariant noChannelsNote() const;
    QVariant nonVoltageNote() const;
    double channelGridColumnWidth() const { return gridColumnWidth_; }

    Q_INVOKABLE void selectAllChannels();
    Q_INVOKABLE void clearChannelSelection();
    Q_INVOKABLE void toggleChannel(qint64 index, bool shownOn);
    // The chip menu's one item for that channel.
    Q_INVOKABLE void chooseChannelMenuItem(qint64 index);

    void refresh();
    void notify() { notices_.emitChanged(); }

signals:
    void changed();

private:
    PrepareSignalPageModel& page_;
    nevo::prepare::PrepareChannelList list_;
    double gridColumnWidth_ = 0;
    RecordList<ChannelRow>* chips_ = nullptr;
    PropertyNotices notices_{this, {&PrepareChannelsPart::changed}};
};

// Detrend and filters: the pickers, the high-pass switch and cutoff, and the preview.
class PrepareFiltersPart : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each Prepare Signal page makes its own parts")
    Q_PROPERTY(QStringList detrendChoices READ detrendChoices CONSTANT)
    Q_PROPERTY(int detrendIndex READ detrendIndex WRITE setDetrendIndex NOTIFY changed)
    Q_PROPERTY(bool highPassOn READ highPassOn WRITE setHighPassOn NOTIFY changed)
    Q_PROPERTY(double highPassCutoff READ highPassCutoff WRITE setHighPassCutoff NOTIFY changed)
    Q_PROPERTY(QStringList notchChoices READ notchChoices CONSTANT)
    Q_PROPERTY(int notchIndex READ notchIndex WRITE setNotchIndex NOTIFY changed)
    Q_PROPERTY(bool showsInfraslowWarning READ showsInfraslowWarning NOTIFY changed)
    Q_PROPERTY(bool filtersPreviewEnabled READ filtersPreviewEnabled NOTIFY changed)
    Q_PROPERTY(QStringList filtersHeadingNotes READ filtersHeadingNotes CONSTANT)

public:
    explicit PrepareFiltersPart(PrepareSignalPageModel& page);

    QStringList detrendChoices() const;
    int detrendIndex() const;
    void setDetrendIndex(int index);
    bool highPassOn() const;
    void setHighPassOn(bool on);
    double highPassCutoff() const;
    void setHighPassCutoff(double cutoff);
    QStringList notchChoices() const;
    int notchIndex() const;
    void setNotchIndex(int index);
    bool showsInfraslowWarning() const { return section_.showsInfraslowWarning; }
    bool filtersPreviewEnabled() const { return section_.previewEnabled; }
    QStringList filtersHeadingNotes() const;

    Q_INVOKABLE void previewFilters();

    void refresh();
    void notify() { notices_.emitChanged(); }

signals:
    void changed();

private:
    PrepareSignalPageModel& page_;
    nevo::prepare::PrepareFiltersSection section_;
    PropertyNotices notices_{this, {&PrepareFiltersPart::changed}};
};

// Re-reference: the method picker, the reference chips keyed by channel index, and the preview.
class PrepareReferencePart : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each Prepare Signal page makes its own parts")
    Q_PROPERTY(QStringList referenceChoices READ referenceChoices CONSTANT)
    Q_PROPERTY(int referenceIndex READ referenceIndex WRITE setReferenceIndex NOTIFY changed)
    Q_PROPERTY(bool showsReferenceChannels READ showsReferenceChannels NOTIFY changed)
    Q_PROPERTY(RecordListModel* referenceChips READ referenceChips CONSTANT)
    Q_PROPERTY(QVariant referenceEmptyText READ referenceEmptyText NOTIFY changed)
    Q_PROPERTY(bool referencePreviewEnabled READ referencePreviewEnabled NOTIFY changed)

public:
    explicit PrepareReferencePart(PrepareSignalPageModel& page);

    QStringList referenceChoices() const;
    int referenceIndex() const;
    void setReferenceIndex(int index);
    bool showsReferenceChannels() const { return section_.showsChannels; }
    RecordListModel* referenceChips() const { return chips_; }
    QVariant referenceEmptyText() const;
    bool referencePreviewEnabled() const { return section_.previewEnabled; }

    Q_INVOKABLE void toggleReferenceChannel(qint64 index, bool shownOn);
    Q_INVOKABLE void previewReference();

    void refresh();
    void notify() { notices_.emitChanged(); }

signals:
    void changed();

private:
    PrepareSignalPageModel& page_;
    nevo::prepare::PrepareReferenceSection section_;
    RecordList<nevo::prepare::ReferenceChip>* chips_ = nullptr;
    PropertyNotices notices_{this, {&PrepareReferencePart::changed}};
};

// The before/after figures: the traces and the spectrum with its channel and range menus, made
// again only when the preview (the page's trace revision) or the page's size changes.
class PrepareFiguresPart : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each Prepare Signal page makes its own parts")
    Q_PROPERTY(ChartFigure traceFigure READ traceFigure NOTIFY changed)
    Q_PROPERTY(QString traceNote READ traceNote NOTIFY changed)
    Q_PROPERTY(ChartFigure spectrumFigure READ spectrumFigure NOTIFY changed)
    Q_PROPERTY(QString spectrumNote READ spectrumNote NOTIFY changed)
    Q_PROPERTY(QString spectrumNotes READ spectrumNotes NOTIFY changed)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY changed)
    // The spectrum card's menus: the paired channels ({id, title, isChecked}) while there are
    // several, and the two frequency ranges while the computed range reaches past the default.
    Q_PROPERTY(QVariantList spectrumChannels READ spectrumChannels NOTIFY changed)
    Q_PROPERTY(QString spectrumChannelValue READ spectrumChannelValue NOTIFY changed)
    Q_PROPERTY(QString spectrumChannelLabel READ spectrumChannelLabel NOTIFY changed)
    Q_PROPERTY(QStringList spectrumRanges READ spectrumRanges NOTIFY changed)
    Q_PROPERTY(bool spectrumShowsWholeRange READ spectrumShowsWholeRange WRITE setSpectrumShowsWholeRange
                   NOTIFY changed)

public:
    explicit PrepareFiguresPart(PrepareSignalPageModel& page);

    ChartFigure traceFigure() const { return traceFigure_; }
    QString traceNote() const { return traceNote_; }
    ChartFigure spectrumFigure() const { return spectrumFigure_; }
    QString spectrumNote() const { return spectrumNote_; }
    QString spectrumNotes() const { return spectrumNotes_; }
    bool hasPreview() const;
    QVariantList spectrumChannels() const;
    QString spectrumChannelValue() const;
    QString spectrumChannelLabel() const;
    QStringList spectrumRanges() const;
    bool spectrumShowsWholeRange() const { return wholeRange_; }
    void setSpectrumShowsWholeRange(bool whole);
    Q_INVOKABLE void chooseSpectrumChannel(const QString& id);

    // The figures again when the preview or the size changed since they were made (always with
    // `force`).
    void refresh(bool force);
    void notify() { notices_.emitChanged(); }

signals:
    void changed();

private:
    PrepareSignalPageModel& page_;
    ChartFigure traceFigure_;
    ChartFigure spectrumFigure_;
    QString traceNote_, spectrumNote_, spectrumNotes_;
    std::optional<nevo::prepare::PreprocessPSDFigureCard> spectrumCard_;
    std::optional<std::string> spectrumChannel_;  // the user's pick, kept across previews
    bool wholeRange_ = false;
    // The page's trace revision the figures were made for (a new preview is a new revision), so a
    // refresh neither copies nor compares the preview's comparison.
    std::optional<std::uint64_t> shownRevision_;
    nevo::prepare::PageSize size_;
    PropertyNotices notices_{this, {&PrepareFiguresPart::changed}};
};

// The bad-channel step of the steps column: the check, its result, the channels marked by hand
// (keyed by channel index) and the interpolation card.
class PrepareBadChannelsPart : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each Prepare Signal page makes its own parts")
    // headingCounts, identifier, suggestEnabled, sensitivityTitle, sensitivityChoices,
    // sensitivityIndex, progress (the progress card's map, empty while no check runs), result
    // ({line, pointer, notChecked} or absent), error (absent or a text), menu ([{index, label,
    // isOn, identifier}]), markSelectedEnabled, clearEnabled, markRowIsLast, interpolates,
    // interpolateDetail, planLine (absent or a text).
    Q_PROPERTY(QVariantMap badChannelSection READ badChannelSection NOTIFY changed)
    // The channels marked by hand that no suggestion names, keyed by channel index: channelIndex,
    // label, note, isLast, noteIdentifier, removeIdentifier, removeLabel.
    Q_PROPERTY(RecordListModel* handMarkedRows READ handMarkedRows CONSTANT)

public:
    explicit PrepareBadChannelsPart(PrepareSignalPageModel& page);

    QVariantMap badChannelSection() const { return section_; }
    RecordListModel* handMarkedRows() const { return handMarkedRows_; }

    Q_INVOKABLE void suggestBadChannels();
    Q_INVOKABLE void cancelBadChannelCheck();
    Q_INVOKABLE void setSensitivityIndex(int index);
    Q_INVOKABLE void setChannelMarkedBad(qint64 index, bool bad);
    Q_INVOKABLE void setChannelNote(qint64 index, const QString& note);
    Q_INVOKABLE void markSelectedBad();
    Q_INVOKABLE void clearBadMarkings();
    Q_INVOKABLE void setInterpolates(bool on);

    void refresh();
    void notify() { notices_.emitChanged(); }

signals:
    void changed();

private:
    PrepareSignalPageModel& page_;
    QVariantMap section_;
    RecordList<nevo::prepare::ManualBadChannelRow>* handMarkedRows_ = nullptr;
    PropertyNotices notices_{this, {&PrepareBadChannelsPart::changed}};
};

// The figures column's review: its blocks, the suggestions beside the bad-channel map, the map
// row and the band maps (computed on the background side).
class PrepareReviewPart : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each Prepare Signal page makes its own parts")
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
    Q_PROPERTY(ChartFigure reviewMapFigure READ reviewMapFigure NOTIFY changed)
    // wide, cardWidth (0: free), emptyText (absent or a text).
    Q_PROPERTY(QVariantMap mapRow READ mapRow NOTIFY changed)
    Q_PROPERTY(ChartFigure badChannelMapFigure READ badChannelMapFigure NOTIFY changed)
    // caption, bands (titles in menu order), bandIndex, identifier, hasPair, isComputing,
    // methodNote.
    Q_PROPERTY(QVariantMap bandMaps READ bandMaps NOTIFY changed)
    Q_PROPERTY(ChartFigure bandMapsFigure READ bandMapsFigure NOTIFY changed)

public:
    PrepareReviewPart(PrepareSignalPageModel& page, std::shared_ptr<nevo::Executor> executor);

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

    void refresh();
    void notify() { notices_.emitChanged(); }
    // The band maps card stops: the page is going.
    void stop();

signals:
    void changed();

private:
    void refreshMaps();
    void remakeMapFigures();

    PrepareSignalPageModel& page_;
    QStringList figuresBlocks_;
    QVariantMap reviewRow_;
    RecordList<nevo::prepare::SuggestionRow>* suggestionRows_ = nullptr;
    QVariantMap mapRow_;
    QVariantMap bandMaps_;
    ChartFigure reviewMapFigure_, badChannelMapFigure_, bandMapsFigure_;
    std::optional<nevo::WorkspaceBadChannelMap> shownReviewMap_, shownRowMap_;
    std::optional<nevo::ScalpMapElectrode> pointedReview_, pointedRow_;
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
    PropertyNotices notices_{this, {&PrepareReviewPart::changed}};
};

// The ICA steps of the steps column (bad stretches, the fit, the components to remove, the saved
// run's card) and the component review of the figures column with its rows (keyed by component).
class PrepareICAPart : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each Prepare Signal page makes its own parts")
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

public:
    using ICAComponentListRow = nevo::prepare::views::ICAComponentListRow;

    PrepareICAPart(PrepareSignalPageModel& page, std::shared_ptr<nevo::Executor> executor);
    ~PrepareICAPart() override;

    QVariantMap icaSection() const { return section_; }
    QVariantMap icaReview() const { return review_; }
    RecordListModel* icaComponents() const { return components_; }
    ChartFigure icaDetailHead() const { return heads_.detail; }
    // The head of one component without electrode dots (the list's and grid's), for a layout of its
    // own; an empty figure for an index the fit does not have.
    ChartFigure icaComponentHead(std::int64_t index) const {
        const auto found = heads_.plain.find(index);
        return found != heads_.plain.end() ? found->second : ChartFigure{};
    }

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
    // The saved-run card's three actions.
    Q_INVOKABLE void openSavedRunInTab();
    Q_INVOKABLE void exportSavedRun();
    Q_INVOKABLE void useSavedRunInAnalysis();

    // How many sets of before/after rows have arrived from the background side (tests read it).
    int rowComputations() const { return rowComputations_; }
    // Before/after rows are being worked out on the background side.
    bool computesRows() const { return rowsTask_ != nullptr; }

    void refresh();
    void notify() { notices_.emitChanged(); }

signals:
    void changed();

private:
    void refreshReview();
    void refreshHeads(const nevo::ICADecomposition& decomposition, std::int64_t selected);
    // Computes the before/after rows of the fit, the ticks and the stretches on the page on the
    // executor's background side; they replace the shown ones when they arrive for the key
    // still current.
    void computeRows();

    PrepareSignalPageModel& page_;
    std::shared_ptr<nevo::Executor> executor_;
    QVariantMap section_;
    QVariantMap review_;
    RecordList<ICAComponentListRow>* components_ = nullptr;
    // The heads of the decomposition on the page, made again only when its maps change (a new fit
    // clears them, the maps task fills them), so a row keeps its drawn head across refreshes.
    struct Heads {
        std::optional<std::uint64_t> revision;
        std::map<std::int64_t, std::shared_ptr<const nevo::figures::Image>> images;
        std::map<std::int64_t, ChartFigure> plain;
        std::int64_t detailIndex = -1;
        std::vector<nevo::ScalpSphericalLayout::Point> detailElectrodes;
        ChartFigure detail;
    };
    Heads heads_;
    // The before/after rows of the review and what they were made from.
    struct RowsKey {
        std::uint64_t traceRevision = 0;
        std::set<std::int64_t> removed;
        std::size_t components = 0;
        std::vector<std::int64_t> channels;
        std::uint64_t seed = 0;
        double fitSeconds = 0;
        bool operator==(const RowsKey&) const = default;
    };
    std::optional<RowsKey> rowsKey_;
    QVariantList rows_;  // of rowsKey_, or of an earlier set of ticks of the same fit while computing
    std::shared_ptr<nevo::BackgroundTask> rowsTask_;
    int rowComputations_ = 0;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
    PropertyNotices notices_{this, {&PrepareICAPart::changed}};
};

// The action bar: its items and the More menu (each a map: key for performAction, title,
// identifier, systemImage, accessibilityLabel, enabled, isMenu, children), the save title, and the
// preset name prompt.
class PrepareActionsPart : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each Prepare Signal page makes its own parts")
    Q_PROPERTY(QVariantList actionBarItems READ actionBarItems NOTIFY changed)
    Q_PROPERTY(QVariantList moreActionsSections READ moreActionsSections NOTIFY changed)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY changed)
    Q_PROPERTY(bool runActionsEnabled READ runActionsEnabled NOTIFY changed)
    Q_PROPERTY(bool asksPresetName READ asksPresetName NOTIFY changed)
    Q_PROPERTY(QString presetNameDraft READ presetNameDraft WRITE setPresetNameDraft NOTIFY changed)
    Q_PROPERTY(QString presetNotice READ presetNotice NOTIFY changed)

public:
    explicit PrepareActionsPart(PrepareSignalPageModel& page);

    QVariantList actionBarItems() const;
    QVariantList moreActionsSections() const;
    QString saveTitle() const;
    bool runActionsEnabled() const;
    bool asksPresetName() const;
    QString presetNameDraft() const;
    void setPresetNameDraft(const QString& draft);
    QString presetNotice() const;

    // An item of actionBarItems or moreActionsSections, by its key.
    Q_INVOKABLE void performAction(const QString& key);
    Q_INVOKABLE bool savePreset(const QString& name);
    Q_INVOKABLE void cancelPresetName();

    void notify() { notices_.emitChanged(); }

signals:
    void changed();

private:
    std::vector<nevo::prepare::PrepareActionItem> barItems() const;
    std::vector<nevo::prepare::PrepareActionItem> moreItems() const;

    PrepareSignalPageModel& page_;
    PropertyNotices notices_{this, {&PrepareActionsPart::changed}};
};
