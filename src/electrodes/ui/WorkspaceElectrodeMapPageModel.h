#pragma once

#include <QImage>
#include <QPointer>
#include <QVariantList>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "electrodes/ElectrodeMapFigure.h"
#include "electrodes/ElectrodeMapPageModel.h"
#include "electrodes/ElectrodeMapTexts.h"
#include "electrodes/ui/ElectrodeMapFigureModel.h"
#include "viewer/panels/ElectrodeMapColouring.h"
#include "viewer/panels/ElectrodeMapPageSettings.h"
#include "viewer/panels/ElectrodeMapSelection.h"
#include "viewer/panels/ElectrodePlacementPanel.h"
#include "viewer/ui/RecordingPanelBase.h"

#include "kit/ui/PropertyNotices.h"
#include "kit/ui/RecordList.h"
#include "viewer/ui/MontagePanelModel.h"

// The workspace electrode map page of one recording: the head figure with its electrodes, lines,
// regions or a colour measure and the scalp filled between them, its control panel (selection,
// bad channels, colour, scalp, placement), the names choice, the shafts, pairs not drawn and
// channels not on the map; or, where the names place nothing, the naming guess with its ways to
// place the electrodes. On a viewer screen (`viewer`, `linked`) a tap selects the item's rows in
// the viewer, which scrolls to the first one added; elsewhere (`workspace` and `recordingId`) a
// tap focuses the item. The stored settings are the application's, written only when changed;
// the colour measures run in the background, after a 0.16 s pause.
//
// GUI thread only.
// A row of the page's shaft, pair or other-channel list.
struct ElectrodeMapPageListRow {
    int index = 0;
    QString title, subtitle, identifier, value;
    bool selected = false, separator = false;
    int contacts = 0;
    bool operator==(const ElectrodeMapPageListRow&) const = default;
};

class WorkspaceElectrodeMapPageModel : public RecordingPanelBase {
    Q_OBJECT
    Q_PROPERTY(bool linked READ linked WRITE setLinked NOTIFY inputsChanged)
    Q_PROPERTY(double margin READ margin WRITE setMargin NOTIFY inputsChanged)
    // The page's space; two columns from 560 points unless `oneColumn`.
    Q_PROPERTY(double pageWidth READ pageWidth WRITE setPageWidth NOTIFY inputsChanged)
    Q_PROPERTY(double pageHeight READ pageHeight WRITE setPageHeight NOTIFY inputsChanged)
    Q_PROPERTY(bool oneColumn READ oneColumn WRITE setOneColumn NOTIFY inputsChanged)
    Q_PROPERTY(
        bool canPlaceElectrodes READ canPlaceElectrodes WRITE setCanPlaceElectrodes NOTIFY inputsChanged)
    // The viewer's page actions: the montage settings and the bad-channel review.
    Q_PROPERTY(bool hasViewerActions READ hasViewerActions WRITE setHasViewerActions NOTIFY inputsChanged)
    // The montage panel's working montage, drawn in place of the saved one.
    Q_PROPERTY(MontagePanelModel* montage READ montage WRITE setMontage NOTIFY inputsChanged)

    // "head", "place", "shafts" or "nothing".
    Q_PROPERTY(QString content READ content NOTIFY arrangementChanged)
    Q_PROPERTY(bool twoColumns READ twoColumns NOTIFY arrangementChanged)
    Q_PROPERTY(double headWidth READ headWidth NOTIFY arrangementChanged)
    Q_PROPERTY(QString montageTitle READ montageTitle NOTIFY montageChanged)
    Q_PROPERTY(QString montageSummary READ montageSummary NOTIFY montageChanged)
    // "Edit" (placement), "Montage" or "".
    Q_PROPERTY(QString montageLink READ montageLink NOTIFY montageChanged)

    // ---- the head figure ----
    Q_PROPERTY(ElectrodeMapFigureModel* figure READ figure CONSTANT)
    Q_PROPERTY(bool hasMarks READ hasMarks NOTIFY mapChanged)
    // The colour key under a measure: {lower, upper, unit, caption, note}, empty otherwise.
    Q_PROPERTY(QVariantMap colourKey READ colourKey NOTIFY mapChanged)
    Q_PROPERTY(QVariantList keyGradient READ keyGradient CONSTANT)
    Q_PROPERTY(bool isMeasuring READ isMeasuring NOTIFY mapChanged)

    // ---- the control panel ----
    Q_PROPERTY(QVariantMap selection READ selection NOTIFY mapChanged)
    // {shown, title, badText, suggestedText, value, enabled}.
    Q_PROPERTY(QVariantMap badChannels READ badChannels NOTIFY mapChanged)
    Q_PROPERTY(QString colourChoice READ colourChoice NOTIFY mapChanged)
    Q_PROPERTY(QString colourShortTitle READ colourShortTitle NOTIFY mapChanged)
    Q_PROPERTY(QString colourCaption READ colourCaption NOTIFY mapChanged)
    // The menu's entries in order: {kind: "header", title}, {kind: "choice", raw, title, checked},
    // {kind: "toggle", title, checked} (Relative Power) and {kind: "separator"}.
    Q_PROPERTY(QVariantList colourMenu READ colourMenu NOTIFY colourMenuChanged)
    Q_PROPERTY(bool relativePower READ relativePower WRITE setRelativePower NOTIFY mapChanged)
    Q_PROPERTY(bool fillsScalp READ fillsScalp WRITE setFillsScalp NOTIFY mapChanged)
    // {selection, badChannels, colourSeparator, scalp, scalpSeparator, placement}.
    Q_PROPERTY(QVariantMap controlRows READ controlRows NOTIFY mapChanged)
    Q_PROPERTY(QString placementValue READ placementValue NOTIFY namesChanged)
    Q_PROPERTY(bool showsNamesPicker READ showsNamesPicker NOTIFY namesChanged)
    Q_PROPERTY(QString names READ names WRITE setNames NOTIFY namesChanged)

    // ---- the lists ----
    Q_PROPERTY(QString shaftsTrailing READ shaftsTrailing NOTIFY placementChanged)
    // [{index, title, subtitle, identifier, value, selected, separator, contacts}].
    Q_PROPERTY(RecordListModel* shaftRows READ shaftRows CONSTANT)
    Q_PROPERTY(RecordListModel* pairRows READ pairRows CONSTANT)
    Q_PROPERTY(QString pairsTrailing READ pairsTrailing NOTIFY placementChanged)
    Q_PROPERTY(RecordListModel* otherRows READ otherRows CONSTANT)

    // ---- the place section ----
    Q_PROPERTY(QString guessTitle READ guessTitle NOTIFY placementChanged)
    Q_PROPERTY(QString guessReason READ guessReason NOTIFY placementChanged)
    // [{label, identifier, prominent}].
    Q_PROPERTY(QVariantList placementChoices READ placementChoices NOTIFY placementChanged)
    Q_PROPERTY(QStringList chips READ chips NOTIFY placementChanged)
    Q_PROPERTY(QString moreChipsText READ moreChipsText NOTIFY placementChanged)
    Q_PROPERTY(int unplacedCount READ unplacedCount NOTIFY placementChanged)
    // "" (none), "importFile" or "chooseLayout": the Place Electrodes panel is shown while set.
    Q_PROPERTY(QString placement READ placement WRITE setPlacement NOTIFY placementChanged)

    Q_PROPERTY(int hapticTick READ hapticTick NOTIFY placementChanged)

public:
    explicit WorkspaceElectrodeMapPageModel(QObject* parent = nullptr);
    ~WorkspaceElectrodeMapPageModel() override;

    bool linked() const { return linked_; }
    void setLinked(bool on);
    double margin() const { return margin_; }
    void setMargin(double margin);
    double pageWidth() const { return pageWidth_; }
    void setPageWidth(double width);
    double pageHeight() const { return pageHeight_; }
    void setPageHeight(double height);
    bool oneColumn() const { return oneColumn_; }
    void setOneColumn(bool on);
    bool canPlaceElectrodes() const { return canPlace_; }
    void setCanPlaceElectrodes(bool on);
    bool hasViewerActions() const { return viewerActions_; }
    void setHasViewerActions(bool on);
    MontagePanelModel* montage() const { return montage_; }
    void setMontage(MontagePanelModel* montage);

    QString content() const;
    bool twoColumns() const;
    double headWidth() const;
    QString montageTitle() const;
    QString montageSummary() const;
    QString montageLink() const;

    ElectrodeMapFigureModel* figure() const { return figure_; }
    bool hasMarks() const { return !marks_.bad.empty() || !marks_.suggested.empty(); }
    QVariantMap colourKey() const;
    QVariantList keyGradient() const;
    bool isMeasuring() const;

    QVariantMap selection() const;
    QVariantMap badChannels() const;
    QString colourChoice() const;
    QString colourShortTitle() const;
    QString colourCaption() const;
    QVariantList colourMenu() const { return colourMenu_; }
    bool relativePower() const { return settings_.colour.relativePower; }
    void setRelativePower(bool on);
    bool fillsScalp() const { return settings_.colour.fillsScalp; }
    void setFillsScalp(bool on);
    QVariantMap controlRows() const;
    QString placementValue() const;
    bool showsNamesPicker() const;
    QString names() const;
    void setNames(const QString& raw);

    QString shaftsTrailing() const;
    RecordListModel* shaftRows() const { return shaftRows_; }
    RecordListModel* pairRows() const { return pairRows_; }
    QString pairsTrailing() const;
    RecordListModel* otherRows() const { return otherRows_; }

    QString guessTitle() const;
    QString guessReason() const;
    QVariantList placementChoices() const;
    QStringList chips() const;
    QString moreChipsText() const;
    int unplacedCount() const { return static_cast<int>(page_.unplacedLabels.size()); }
    QString placement() const;
    void setPlacement(const QString& start);
    int hapticTick() const { return static_cast<int>(pick_.hapticTick); }

    // A tap on a row of a list ("shaft", "pair", "other", "placeOther") by its place.
    Q_INVOKABLE void tapListRow(const QString& list, int index);
    Q_INVOKABLE void chooseColour(const QString& raw);
    Q_INVOKABLE void showAllChannels();
    // The naming guess card's buttons by place: a one-step cap placement or the panel.
    Q_INVOKABLE void choosePlacement(int index);
    Q_INVOKABLE void reviewBadChannels();
    Q_INVOKABLE void openMontage();

    const nevo::ElectrodeMapPageModel& pageModel() const { return page_; }

    // Shows a recording handed in, coloured by a constant result, instead of the stored recording
    // and a measure of the viewer's window: nothing reads the library, the stored settings or the
    // signal, and no tap, menu or switch changes anything (the user guide's pictures).
    struct Sample {
        nevo::Recording recording;
        // Drawn in place of the map made from the recording's channels.
        std::optional<nevo::ElectrodeMap> map;
        nevo::ElectrodeMapPageSettings settings;
        std::optional<nevo::ElectrodeColourResult> result;
        QImage scalp;
    };
    void showSample(Sample sample);
    bool isSample() const { return sample_.has_value(); }
    // The colouring engines (tests give a synchronous executor and their own wait).
    void setColouringEngines(std::shared_ptr<nevo::Executor> executor,
                             nevo::ElectrodeMapColouringEngines engines);

signals:
    void inputsChanged();
    void montageChanged();
    void mapChanged();
    void namesChanged();
    void placementChanged();
    // The menu and the lists change only when what they show does, so that a menu or a row
    // under the pointer is not made anew while the viewer loads or scrolls.
    void colourMenuChanged();
    // The content or the columns changed (not every change of the page moves its columns).
    void arrangementChanged();
    // Every tap, for the platform's selection feedback.
    void tapped();

protected:
    void reload() override;

private:
    void rebuild();
    void relayout();
    void refreshColour();
    void saveSettings(const nevo::ElectrodeMapPageSettings& before);
    void tap(const nevo::ElectrodeMapFocus& focus);
    void scrollViewerTo(const std::vector<std::string>& added);
    void updateFigure();
    void updateArrangement();
    void updateLists();
    QVariantList makeColourMenu() const;
    std::set<std::string> selectedRows() const;
    std::set<std::string> highlighted() const;
    std::set<std::string> filled() const;
    std::vector<nevo::SignalTrace> windowTraces() const;
    std::optional<nevo::RecordingBadChannelReview> currentReview() const;
    std::optional<nevo::Recording> shownRecording() const;
    // The sample's recording, else the stored one.
    const nevo::Recording* recordingShown() const;
    // The viewer's window has rows to measure (a sample always has its result).
    bool hasWindow() const;
    std::optional<nevo::ElectrodeColourResult> colourResult() const;
    nevo::ElectrodeColourChoice effectiveChoice() const;
    std::vector<ElectrodeMapPageListRow> listRows(const std::vector<nevo::ElectrodeMapListRow>& rows) const;
    std::vector<nevo::ElectrodeMap::ListedChannel> placeOtherChannels() const;

    bool linked_ = false;
    double margin_ = 16;
    double pageWidth_ = 0;
    double pageHeight_ = 0;
    bool oneColumn_ = false;
    bool canPlace_ = true;
    bool viewerActions_ = false;
    QPointer<MontagePanelModel> montage_;

    std::vector<nevo::ElectrodeMapRow> rows_;
    nevo::ElectrodeMapPageModel page_;
    nevo::ElectrodeMapPageSettings settings_;
    bool settingsLoaded_ = false;
    nevo::MarkedElectrodes marks_;
    nevo::ElectrodeMapPickState pick_;
    bool showsAllChannels_ = false;
    std::optional<nevo::ElectrodeMapPlacementStart> placement_;
    ElectrodeMapFigureModel* figure_ = nullptr;
    std::tuple<QString, bool, double> arrangement_;
    QVariantList colourMenu_;
    RecordList<ElectrodeMapPageListRow>* shaftRows_;
    RecordList<ElectrodeMapPageListRow>* pairRows_;
    RecordList<ElectrodeMapPageListRow>* otherRows_;
    std::shared_ptr<nevo::ElectrodeMapColouring> colouring_;
    std::shared_ptr<nevo::Executor> colouringExecutor_;
    std::optional<nevo::ElectrodeMapColouringEngines> colouringEngines_;
    QImage scalpImage_;
    std::optional<Sample> sample_;
    // What the colouring reads the recording's own channels from, for a window of derived rows:
    // set on the GUI thread, read by the background measure.
    struct OwnChannelSource;
    std::shared_ptr<OwnChannelSource> ownChannels_;
    QList<QMetaObject::Connection> viewerConnections_;
    PropertyNotices notices_{
        this,
        {&WorkspaceElectrodeMapPageModel::montageChanged, &WorkspaceElectrodeMapPageModel::mapChanged,
         &WorkspaceElectrodeMapPageModel::namesChanged, &WorkspaceElectrodeMapPageModel::placementChanged}};
};

void registerElectrodeMapPageQmlTypes();
