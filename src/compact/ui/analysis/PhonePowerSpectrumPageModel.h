#pragma once

// The compact power spectrum page as QML sees it: a view-model over the shared PowerSpectrumPage
// core (made by the window's page maker without workspace panels) and its PsdPlotState, with the
// compact page's own state (the frame page, the open sheet, the run saved here, the awaited
// export, the pending rename and delete). It gives the frame its texts, state word and enabling,
// the five views' figure and table cards (through a PhoneFigurePageModel), the settings column,
// the presets panel, the export sheet's rows and their exports, the More menu and the scalp
// topography card. Saving is synchronous: the stored run is the shown run at once.
// GUI thread only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "kit/ui/PropertyNotices.h"
#include "analysispages/PowerSpectrumPage.h"
#include "analysispages/PsdPlotState.h"
#include "base/BackgroundTask.h"
#include "base/Subscription.h"
#include "compact/analysis/PhonePowerSpectrum.h"
#include "compact/ui/analysis/PhoneFigurePageModel.h"
#include "workspace/WorkspacePages.h"

class PhoneStartAnalysisModel;
namespace nevo::compact {
class PhoneHomeAppModel;
}
namespace nevo::workspacepages {
class WorkspacePagesAppModel;
class WorkspaceAssetsAppModel;
}  // namespace nevo::workspacepages

class PhonePowerSpectrumPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact window model")
    Q_MOC_INCLUDE("compact/ui/analysis/PhoneStartAnalysisModel.h")

    // ---- the frame ----
    Q_PROPERTY(bool isReady READ isReady CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY scopeChanged)
    Q_PROPERTY(QString recordingId READ recordingId CONSTANT)
    Q_PROPERTY(double recordingDuration READ recordingDuration CONSTANT)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY scopeChanged)
    Q_PROPERTY(QString lengthText READ lengthText NOTIFY scopeChanged)
    Q_PROPERTY(QString lineText READ lineText NOTIFY scopeChanged)
    Q_PROPERTY(QVariantList stretches READ stretches NOTIFY scopeChanged)
    Q_PROPERTY(QString resultState READ resultState NOTIFY scopeChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY contentChanged)
    Q_PROPERTY(QStringList views READ views CONSTANT)
    Q_PROPERTY(int viewSelection READ viewSelection WRITE setViewSelection NOTIFY contentChanged)
    Q_PROPERTY(QString viewTitle READ viewTitle NOTIFY contentChanged)
    Q_PROPERTY(QVariant progress READ progress NOTIFY contentChanged)
    Q_PROPERTY(QStringList notices READ notices NOTIFY contentChanged)
    Q_PROPERTY(bool isSavedRun READ isSavedRun NOTIFY actionsChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY actionsChanged)
    Q_PROPERTY(bool canExport READ canExport NOTIFY actionsChanged)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY actionsChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY contentChanged)
    Q_PROPERTY(bool isComputing READ isComputing NOTIFY contentChanged)
    // ---- figures and tables of the shown view ----
    Q_PROPERTY(PhoneFigurePageModel* figurePage READ figurePage CONSTANT)
    // [{title, caption, columns, rows, highlight, weights, uppercasesHeadings, identifier}]
    Q_PROPERTY(QVariantList tableCards READ tableCards NOTIFY contentChanged)
    // The "Band Ratios" card under the Band Ratio Analysis figures (null on other views).
    Q_PROPERTY(QVariant ratioCard READ ratioCard NOTIFY contentChanged)
    // ---- settings ----
    Q_PROPERTY(QString algorithm READ algorithm NOTIFY settingsChanged)  // "Welch PSD" or "FFT"
    Q_PROPERTY(int overlapIndex READ overlapIndex NOTIFY settingsChanged)
    Q_PROPERTY(int segmentIndex READ segmentIndex NOTIFY settingsChanged)
    Q_PROPERTY(int powerIndex READ powerIndex NOTIFY settingsChanged)
    Q_PROPERTY(bool welchControlsEnabled READ welchControlsEnabled NOTIFY settingsChanged)
    Q_PROPERTY(QString windowText READ windowText NOTIFY settingsChanged)
    Q_PROPERTY(QString frequencyText READ frequencyText CONSTANT)
    Q_PROPERTY(QStringList bandItems READ bandItems CONSTANT)
    Q_PROPERTY(QString presetName READ presetName NOTIFY presetsChanged)
    Q_PROPERTY(QString presetSource READ presetSource NOTIFY presetsChanged)
    Q_PROPERTY(bool canApplyPreset READ canApplyPreset NOTIFY presetsChanged)
    // ---- sheets, menu ----
    // "", "export", "change", "presets" or "viewer"; any other text is no sheet.
    Q_PROPERTY(QString sheet READ sheet WRITE setSheet NOTIFY actionsChanged)
    Q_PROPERTY(bool hasShownRun READ hasShownRun NOTIFY actionsChanged)
    Q_PROPERTY(QString shownRunTitle READ shownRunTitle NOTIFY actionsChanged)
    Q_PROPERTY(bool canShowHistory READ canShowHistory NOTIFY actionsChanged)
    Q_PROPERTY(bool canHandoff READ canHandoff NOTIFY actionsChanged)
    Q_PROPERTY(QStringList safetyNotices READ safetyNotices NOTIFY contentChanged)
    Q_PROPERTY(double analysisStart READ analysisStart NOTIFY scopeChanged)
    // ---- presets panel ----
    // [{id, name, detail, chosen}] of the built-in and the user's own presets.
    Q_PROPERTY(QVariantList builtInPresets READ builtInPresets NOTIFY presetsChanged)
    Q_PROPERTY(QVariantList minePresets READ minePresets NOTIFY presetsChanged)
    // ---- exports ----
    // [{title, topSpacing, rows: [{key, icon, title, line, height, identifier}]}]
    Q_PROPERTY(QVariantList exportSections READ exportSections NOTIFY exportChanged)
    Q_PROPERTY(bool canPrint READ canPrint NOTIFY exportChanged)
    Q_PROPERTY(bool awaitsExport READ awaitsExport NOTIFY exportChanged)
    Q_PROPERTY(QString artifactPath READ artifactPath NOTIFY exportChanged)
    Q_PROPERTY(QString artifactTitle READ artifactTitle NOTIFY exportChanged)
    Q_PROPERTY(QString exportStatus READ exportStatus NOTIFY exportChanged)
    // ---- topography ----
    Q_PROPERTY(bool sharedScale READ sharedScale WRITE setSharedScale NOTIFY topographyChanged)
    // "drawing", "tooFew" or "maps".
    Q_PROPERTY(QString topographyState READ topographyState NOTIFY topographyChanged)
    Q_PROPERTY(QString topographyCaption READ topographyCaption NOTIFY topographyChanged)
    // [{band, title, range, figure (the head as a ChartFigure), hasBar, low, high}]
    Q_PROPERTY(QVariantList topographyMaps READ topographyMaps NOTIFY topographyChanged)
    // {low, high, middle} of the shared bar, else null.
    Q_PROPERTY(QVariant sharedBar READ sharedBar NOTIFY topographyChanged)
    Q_PROPERTY(QVariantList scaleGradient READ scaleGradient CONSTANT)
    Q_PROPERTY(QVariant topographyTable READ topographyTable NOTIFY topographyChanged)

public:
    // What the page reads and writes of the application besides its core.
    struct Parts {
        std::shared_ptr<nevo::workspacepages::WorkspacePagesAppModel> pages;
        std::shared_ptr<nevo::workspacepages::WorkspaceAssetsAppModel> assets;
        // The change sheet's launcher reads the library through it (no change sheet without it).
        std::shared_ptr<nevo::compact::PhoneHomeAppModel> home;
        std::function<nevo::Timestamp()> clock;  // absent: now
        nevo::kit::PhoneCalendar calendar;
        // Where All Results writes its table and result files (absent: at once, on this thread).
        std::shared_ptr<nevo::Executor> executor;
    };
    // `core` is the page's shared core (null: a page that shows nothing and says so); `onChange`
    // of its host must call refresh().
    PhonePowerSpectrumPageModel(std::shared_ptr<nevo::analysispages::PowerSpectrumPage> core,
                                std::optional<nevo::AnalysisRunRecord> openedRun, Parts parts,
                                QObject* parent = nullptr);
    ~PhonePowerSpectrumPageModel() override;

    nevo::analysispages::PowerSpectrumPage* core() const { return core_.get(); }
    // The Research Handoff of the result on screen, frozen to its recipe's recording and source,
    // its range and analysable channels; none without a result or a completed recipe.
    std::optional<nevo::workspace::ResearchHandoffPageInputs> handoffInputs() const;
    // Re-reads the core and the application (the core's onChange).
    void refresh();
    // Where figure files go (the shared "PhoneFigures" folder unless set) and how print opens.
    void setFolderRoot(std::filesystem::path root);
    void setPrintOpener(std::function<bool(const QString&)> opener);

    bool isReady() const { return core_ != nullptr; }
    QString title() const;
    QString subtitle() const;
    QString recordingId() const;
    double recordingDuration() const;
    QString rangeText() const;
    QString lengthText() const;
    QString lineText() const;
    QVariantList stretches() const;
    QString resultState() const;
    int page() const { return page_; }
    void setPage(int page);
    QStringList views() const;
    int viewSelection() const;
    void setViewSelection(int index);
    QString viewTitle() const;
    QVariant progress() const;
    QStringList notices() const;
    bool isSavedRun() const;
    bool canSave() const;
    bool canExport() const;
    QString saveTitle() const;
    bool hasResult() const;
    bool isComputing() const;

    PhoneFigurePageModel* figurePage() const { return figurePage_; }
    QVariantList tableCards() const;
    QVariant ratioCard() const;

    QString algorithm() const;
    int overlapIndex() const;
    int segmentIndex() const;
    int powerIndex() const;
    bool welchControlsEnabled() const;
    QString windowText() const;
    QString frequencyText() const;
    QStringList bandItems() const;
    QString presetName() const;
    QString presetSource() const;
    bool canApplyPreset() const;

    QString sheet() const { return sheet_; }
    void setSheet(const QString& sheet);
    bool hasShownRun() const;
    QString shownRunTitle() const;
    bool canShowHistory() const;
    bool canHandoff() const;
    QStringList safetyNotices() const;
    double analysisStart() const;

    QVariantList builtInPresets() const;
    QVariantList minePresets() const;

    QVariantList exportSections() const;
    bool canPrint() const;
    bool awaitsExport() const { return awaitsExport_; }
    QString artifactPath() const;
    QString artifactTitle() const;
    QString exportStatus() const;

    bool sharedScale() const;
    void setSharedScale(bool shared);
    QString topographyState() const;
    QString topographyCaption() const;
    QVariantList topographyMaps() const;
    QVariant sharedBar() const;
    QVariantList scaleGradient() const;
    QVariant topographyTable() const;

    // ---- actions ----
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void cancelCompute();
    // Saves the shown result and shows the stored run at once; false when nothing was saved.
    Q_INVOKABLE bool save();
    Q_INVOKABLE void setAlgorithm(const QString& title);
    Q_INVOKABLE void setOverlapIndex(int index);
    Q_INVOKABLE void setSegmentIndex(int index);
    Q_INVOKABLE void setPowerIndex(int index);
    // The presets sheet's choice: selected, applied, the sheet closed.
    Q_INVOKABLE void choosePreset(const QString& id);
    Q_INVOKABLE void applyPreset();
    Q_INVOKABLE void saveCurrentPreset();
    // Removes a preset of the user's own (a built-in one is kept); false when nothing was saved.
    Q_INVOKABLE bool deletePreset(const QString& id);
    Q_INVOKABLE QString presetDeleteTitle(const QString& id) const;
    // An export row's action by its key ("figure-png", "topography-csv", "csv", "json", "all", "print").
    Q_INVOKABLE void runExport(const QString& key);
    // A new segment from the change sheet: source, channels, start and length, window "Custom".
    Q_INVOKABLE void applySegment(const QString& dataSourceId, const QVariantList& channels, double start,
                                  double duration);
    // The change sheet: the compact Start Analysis launcher over the page's recording, whose launch
    // applies the chosen segment here (the module chosen is ignored). Null without the library.
    Q_INVOKABLE PhoneStartAnalysisModel* makeChangeSheet(QObject* owner);
    void applySegmentContext(const nevo::AnalysisLaunchContext& context);
    // What the Data & Processing History page shows: the shown run's stored history and saved time
    // while the page shows exactly its result, else the current result's history without a time;
    // none without a result. (The window model makes the page's model from it.)
    struct History {
        nevo::AnalysisProvenance provenance;
        std::optional<nevo::Timestamp> savedAt;
    };
    std::optional<History> history() const;
    // The shown run's rename (trimmed; an empty text changes nothing), duplicate and delete.
    Q_INVOKABLE bool renameShownRun(const QString& title);
    Q_INVOKABLE bool duplicateShownRun();
    Q_INVOKABLE bool deleteShownRun();
    // The figure's reading of a finger at x (PsdPlotState keeps the last one), as PhoneFigurePageModel.
    Q_INVOKABLE QVariantMap readingAt(int figure, double x, double width);

signals:
    // By section: the scope card, the page's content, the Welch settings, the presets, the page's
    // actions, the exports, the topography.
    void scopeChanged();
    void contentChanged();
    void settingsChanged();
    void presetsChanged();
    void actionsChanged();
    void exportChanged();
    void topographyChanged();
    // A finished export to offer for sharing (0.45 s after it was stored, when one was awaited).
    void shareRequested(const QString& path, const QString& title);
    // The shown run was deleted: the page closes.
    void closeRequested();

private:
    // The facts of the cycle over `run` (which must outlive them).
    nevo::compact::spectrum::PageFacts facts(const std::optional<nevo::AnalysisRunRecord>& run) const;
    nevo::compact::spectrum::View view() const;
    nevo::compact::spectrum::DisplayMode displayMode() const;
    const nevo::PowerSpectrumAnalysis* result() const;
    std::optional<nevo::AnalysisRunRecord> shown() const;
    const std::vector<nevo::AnalysisRunRecord>& runs() const;
    nevo::Timestamp now() const;
    std::string scopeLine() const;
    void rebuildFigures();
    void watchArtifact();
    // Offers a stored export for sharing 0.45 s later, unless another request came since.
    void offer(std::uint64_t request, const QString& path, const QString& title);
    bool keepExport(const std::filesystem::path& path, const std::string& title, const std::string& type,
                    std::optional<nevo::Uuid> provenanceId);
    void exportFigure(nevo::compact::charts::figure_page::Kind kind);
    void exportAllResults();
    // All Results' second stage, back on the GUI thread: the table and result files copied into
    // the folder, the folder kept.
    void finishAllResults(std::uint64_t request, const std::filesystem::path& folder,
                          const nevo::Uuid& provenanceId,
                          const std::vector<nevo::ResearchExportArtifact>& written);
    std::filesystem::path figureFolder(const std::string& stem) const;
    void print();
    void setActionStatus(std::string status);

    std::shared_ptr<nevo::analysispages::PowerSpectrumPage> core_;
    std::optional<nevo::AnalysisRunRecord> openedRun_;
    Parts parts_;
    nevo::analysispages::PsdPlotState plot_;
    PhoneFigurePageModel* figurePage_ = nullptr;
    nevo::Subscription subscription_;
    int page_ = 0;
    QString sheet_;
    std::optional<nevo::Uuid> savedHere_;
    bool awaitsExport_ = false;
    std::uint64_t exportRequest_ = 0;
    // The request the page core's own export (data, topography) is running for.
    std::optional<std::uint64_t> awaitedCore_;
    bool startingCoreExport_ = false;
    std::optional<nevo::ResearchExportArtifact> artifact_;
    std::optional<std::string> actionStatus_;
    std::optional<std::filesystem::path> folderRoot_;
    std::unique_ptr<nevo::BackgroundTask> allResultsTask_;
    std::shared_ptr<char> life_ = std::make_shared<char>();
    std::uint64_t figuresOf_ = ~std::uint64_t{0};
    int figuresView_ = -1;
    int figuresMode_ = -1;
    PropertyNotices notices_{
        this,
        {&PhonePowerSpectrumPageModel::scopeChanged, &PhonePowerSpectrumPageModel::contentChanged,
         &PhonePowerSpectrumPageModel::settingsChanged, &PhonePowerSpectrumPageModel::presetsChanged,
         &PhonePowerSpectrumPageModel::actionsChanged, &PhonePowerSpectrumPageModel::exportChanged,
         &PhonePowerSpectrumPageModel::topographyChanged}};
};
