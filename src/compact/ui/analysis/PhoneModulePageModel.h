#pragma once

// The compact page of one analysis module other than the power spectrum, as QML sees it: the
// module's page core (made by the window's page maker in the compact layout) with its compact
// content (compact/analysis/PhoneModulePage.h), measured against the saved runs by the shell's
// rules (PhoneModuleShell.h). It holds the page's own state (the shown page, the sheet, the pushed
// history and handoff pages, the export awaited, the rename prompt, the run being deleted, the
// run saved here), writes the figure files and keeps them as export records, and asks the page to
// share what an export produced (`shareRequested`). GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "kit/ui/PropertyNotices.h"
#include "base/Subscription.h"
#include "base/Timestamp.h"
#include "compact/analysis/PhoneAnalysisRoute.h"
#include "compact/analysis/PhoneModuleAppModel.h"
#include "compact/analysis/PhoneModulePage.h"
#include "kit/PhoneTimeTexts.h"
#include "workspace/WorkspacePages.h"

class AnalysisPageMaker;
class PhoneFigurePageModel;
class PhoneStartAnalysisModel;
namespace nevo::compact {
class PhoneHomeAppModel;
}
Q_MOC_INCLUDE("compact/ui/analysis/PhoneFigurePageModel.h")
Q_MOC_INCLUDE("compact/ui/analysis/PhoneStartAnalysisModel.h")

class PhoneModulePageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact window model")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool isAvailable READ isAvailable CONSTANT)
    // ---- the header and scope card ----
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY scopeChanged)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY scopeChanged)
    Q_PROPERTY(QString lengthText READ lengthText NOTIFY scopeChanged)
    Q_PROPERTY(QString lineText READ lineText NOTIFY scopeChanged)
    // [{lower, upper}] in seconds.
    Q_PROPERTY(QVariantList stretches READ stretches NOTIFY scopeChanged)
    Q_PROPERTY(double duration READ duration CONSTANT)
    Q_PROPERTY(QString recordingId READ recordingId CONSTANT)
    // "none", "upToDate", "changed" or "computing", and its word.
    Q_PROPERTY(QString resultState READ resultState NOTIFY scopeChanged)
    Q_PROPERTY(QString resultStateWord READ resultStateWord NOTIFY scopeChanged)
    // 0 Figures, 1 Tables, 2 Parameters.
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY contentChanged)
    Q_PROPERTY(QStringList views READ views NOTIFY contentChanged)
    Q_PROPERTY(int viewSelection READ viewSelection NOTIFY contentChanged)
    // {title, caption, fraction} while computing, else null.
    Q_PROPERTY(QVariant progress READ progress NOTIFY contentChanged)
    Q_PROPERTY(QStringList notices READ notices NOTIFY contentChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY contentChanged)
    Q_PROPERTY(bool isSavedRun READ isSavedRun NOTIFY actionsChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY actionsChanged)
    Q_PROPERTY(bool canExport READ canExport NOTIFY actionsChanged)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY actionsChanged)
    // ---- the three pages ----
    // The figures (figurePage.figures, read by the figure cards) and the tables.
    Q_PROPERTY(PhoneFigurePageModel* figurePage READ figurePage CONSTANT)
    // [{title, caption, columns, rows, weights}] of every table, and of those the Figures page shows.
    Q_PROPERTY(QVariantList tables READ tables NOTIFY contentChanged)
    Q_PROPERTY(QVariantList figureTables READ figureTables NOTIFY contentChanged)
    // [{kind ("menu"/"segment"), title, identifier, options: [{value, title}], selection, chosenTitle}].
    Q_PROPERTY(QVariantList settings READ settings NOTIFY controlsChanged)
    Q_PROPERTY(bool showsChannelPicker READ showsChannelPicker NOTIFY controlsChanged)
    // [{index, label, isSelected, isBad}] of the offered channels, in recording order.
    Q_PROPERTY(QVariantList channels READ channels NOTIFY controlsChanged)
    Q_PROPERTY(QString channelCountText READ channelCountText NOTIFY controlsChanged)
    // QML files of Nevoscan.Compact the module adds ("" for none).
    Q_PROPERTY(QString extraFigures READ extraFigures NOTIFY contentChanged)
    Q_PROPERTY(QString extraParameters READ extraParameters NOTIFY controlsChanged)
    // The module's own model for what its extra QML shows (the channel-group page's windows and
    // groups editor, the timeline's preset card, the overview's map taps); null for most modules.
    Q_PROPERTY(QObject* moduleModel READ moduleModel CONSTANT)
    // ---- menus and sheets ----
    // [{key, title, icon, identifier, isEnabled, section, items}] of the More menu.
    Q_PROPERTY(QVariantList menu READ menu NOTIFY controlsChanged)
    // The safety notices' submenu: each notice once, in order.
    Q_PROPERTY(QStringList safetyNotices READ safetyNotices NOTIFY contentChanged)
    // [{section, icon, title, line, isEnabled, identifier, action}] of the export sheet.
    Q_PROPERTY(QVariantList exportRows READ exportRows NOTIFY actionsChanged)
    Q_PROPERTY(bool canPrint READ canPrint NOTIFY actionsChanged)
    // "", "export", "change" or "viewer".
    Q_PROPERTY(QString sheet READ sheet WRITE setSheet NOTIFY presentationChanged)
    Q_PROPERTY(bool showsHistory READ showsHistory WRITE setShowsHistory NOTIFY presentationChanged)
    Q_PROPERTY(bool showsHandoff READ showsHandoff WRITE setShowsHandoff NOTIFY presentationChanged)
    Q_PROPERTY(bool awaitsExport READ awaitsExport NOTIFY actionsChanged)
    Q_PROPERTY(bool isRenaming READ isRenaming NOTIFY presentationChanged)
    Q_PROPERTY(QString renameInitial READ renameInitial NOTIFY presentationChanged)
    Q_PROPERTY(bool isDeleting READ isDeleting NOTIFY presentationChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY presentationChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage CONSTANT)
    // The last figure file written ("" before) and the last failure's sentence ("" after a success).
    Q_PROPERTY(QString lastFile READ lastFile NOTIFY actionsChanged)
    Q_PROPERTY(QString exportError READ exportError NOTIFY actionsChanged)
    // The view's start in seconds and the id of the saved run shown ("" for none).
    Q_PROPERTY(double rangeStart READ rangeStart NOTIFY scopeChanged)
    Q_PROPERTY(QString shownRunId READ shownRunId NOTIFY scopeChanged)
    // Where the viewer cover opens: the time a module asked for (the overview's map), else the
    // range's start.
    Q_PROPERTY(double viewerStart READ viewerStart NOTIFY presentationChanged)

public:
    using Clock = std::function<nevo::Timestamp()>;

    // Null content (a module without a compact page, or no core) makes an unavailable page.
    PhoneModulePageModel(std::shared_ptr<nevo::compact::PhoneModuleAppModel> app,
                         nevo::compact::PhoneAnalysisRoute route,
                         std::optional<nevo::AnalysisRunRecord> savedRun, AnalysisPageMaker* maker,
                         QObject* parent = nullptr);
    ~PhoneModulePageModel() override;

    void setClock(Clock clock, nevo::kit::PhoneCalendar calendar);
    // Where figure folders go (the shared "PhoneFigures" folder unless set); the share delay.
    void setFolderRoot(std::filesystem::path root);
    void setShareDelay(int milliseconds) { shareDelay_ = milliseconds; }
    // What the history page and the change sheet read of the application (none: neither is made).
    void setHome(std::shared_ptr<nevo::compact::PhoneHomeAppModel> home) { home_ = std::move(home); }
    // The Data & Processing History to show: the shown run's (with its saved time) while the page
    // shows it, else the live result's; none without a result.
    std::optional<std::pair<nevo::AnalysisProvenance, std::optional<nevo::Timestamp>>> history() const;
    // The Research Handoff the More menu's entry opens: frozen to the shown result's recording,
    // source, range and analysable channels; none while the module offers none.
    std::optional<nevo::workspace::ResearchHandoffPageInputs> handoffInputs() const;
    const nevo::compact::PhoneModuleContent* content() const { return content_.get(); }
    nevo::compact::PhoneModuleContent* content() { return content_.get(); }
    const nevo::compact::ModulePage& modulePage() const { return page_; }
    // The page of figures and tables a figure file or print is made from.
    nevo::compact::charts::PhoneFigurePageContent filePage() const;

    QString title() const;
    bool isAvailable() const { return content_ != nullptr; }
    QString subtitle() const;
    QString rangeText() const;
    QString lengthText() const;
    QString lineText() const;
    QVariantList stretches() const;
    double duration() const;
    QString recordingId() const;
    QString resultState() const;
    QString resultStateWord() const;
    int page() const { return pageIndex_; }
    void setPage(int page);
    QStringList views() const;
    int viewSelection() const { return page_.viewSelection.value_or(-1); }
    QVariant progress() const;
    QStringList notices() const;
    bool hasResult() const;
    bool isSavedRun() const { return save_.isSavedRun; }
    bool canSave() const { return save_.canSave; }
    bool canExport() const { return save_.canExport; }
    QString saveTitle() const;
    PhoneFigurePageModel* figurePage() const { return figurePage_; }
    QVariantList tables() const { return tables_; }
    QVariantList figureTables() const { return figureTables_; }
    QVariantList settings() const;
    bool showsChannelPicker() const { return page_.showsChannelPicker; }
    QVariantList channels() const;
    QString channelCountText() const;
    QString extraFigures() const;
    QString extraParameters() const;
    QObject* moduleModel() const { return moduleModel_; }
    QVariantList menu() const;
    QStringList safetyNotices() const;
    QVariantList exportRows() const;
    bool canPrint() const { return !page_.figures.empty() || !page_.tables.empty(); }
    QString sheet() const { return sheet_; }
    void setSheet(const QString& sheet);
    bool showsHistory() const { return showsHistory_; }
    void setShowsHistory(bool shows);
    bool showsHandoff() const { return showsHandoff_; }
    void setShowsHandoff(bool shows);
    bool awaitsExport() const { return awaited_.has_value(); }
    bool isRenaming() const { return renaming_.has_value(); }
    QString renameInitial() const;
    bool isDeleting() const { return deleting_.has_value(); }
    QString deleteTitle() const;
    QString deleteMessage() const;
    QString lastFile() const { return lastFile_; }
    QString exportError() const { return exportError_; }
    double rangeStart() const;
    QString shownRunId() const;
    double viewerStart() const { return viewerStart_.value_or(rangeStart()); }

    // ---- actions ----
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void selectView(int index);
    Q_INVOKABLE void setSetting(const QString& identifier, const QString& value);
    Q_INVOKABLE void toggleChannel(int index);
    Q_INVOKABLE void selectAllChannels();
    Q_INVOKABLE void selectNoChannels();
    Q_INVOKABLE void cancelCompute();
    // Saves the shown result now; the page then shows the stored run.
    Q_INVOKABLE void save();
    // A More menu entry by its key.
    Q_INVOKABLE void runMenu(const QString& key);
    // An export row by its action ("png", "pdf", "svg", a data file's key, "print"); a disabled
    // row does nothing. Closes the sheet first.
    Q_INVOKABLE void runExport(const QString& action);
    Q_INVOKABLE void rename(const QString& title);
    Q_INVOKABLE void closeRename();
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void closeDelete();
    // Re-runs the module on another segment (the change sheet's launch): the range, the channels
    // and the data source.
    Q_INVOKABLE void applyRange(double start, double duration, const QVariantList& channels,
                                const QString& source);
    // The change sheet: the Start Analysis launcher over the page's recording, whose Analyze re-runs
    // this page's module on the chosen segment (null without the application's Home view).
    Q_INVOKABLE PhoneStartAnalysisModel* makeChangeSheet(QObject* parent);
    // The viewer cover at `seconds` (a module's own request).
    Q_INVOKABLE void openViewerAt(double seconds);

signals:
    // By section: the scope card, the page's content, its controls, the save and export actions, what
    // it presents.
    void scopeChanged();
    void contentChanged();
    void controlsChanged();
    void actionsChanged();
    void presentationChanged();
    // A finished export to hand to the share sheet.
    void shareRequested(const QString& file, const QString& title);
    // The page asks to be closed (its run was deleted).
    void dismissRequested();

private:
    void refresh();
    std::optional<nevo::AnalysisRunRecord> shownRun() const;
    nevo::compact::module_shell::ShellState shellState() const;
    std::vector<std::string> channelLabels() const;
    std::string sourceText() const;
    void exportFigure(const std::string& kind);
    void keepFigureFile(const std::filesystem::path& file, const std::string& exportTitle);
    void makeFile(const std::string& key);
    void share(const std::filesystem::path& file, const std::string& title);
    void fail(const std::string& message);

    std::shared_ptr<nevo::compact::PhoneModuleAppModel> app_;
    std::shared_ptr<nevo::compact::PhoneHomeAppModel> home_;
    nevo::compact::PhoneAnalysisRoute route_;
    std::unique_ptr<nevo::compact::PhoneModuleContent> content_;
    std::shared_ptr<nevo::analysispages::AnalysisModuleSetup> core_;
    QObject* moduleModel_ = nullptr;
    nevo::Subscription subscription_;
    Clock clock_;
    nevo::kit::PhoneCalendar calendar_;
    std::optional<std::filesystem::path> folderRoot_;
    int shareDelay_ = 450;
    PhoneFigurePageModel* figurePage_;

    // ---- the page's own state ----
    int pageIndex_ = 0;
    QString sheet_;
    bool showsHistory_ = false;
    bool showsHandoff_ = false;
    // The data export awaited: its request and the artifact offered before it.
    struct AwaitedExport {
        std::uint64_t request = 0;
        std::optional<nevo::Uuid> before;
        bool started = false;
    };
    std::optional<AwaitedExport> awaited_;
    std::uint64_t requests_ = 0;
    std::optional<nevo::Uuid> renaming_;
    std::optional<nevo::AnalysisRunRecord> deleting_;
    std::optional<nevo::Uuid> savedHereID_;
    std::optional<double> viewerStart_;

    // ---- what the last refresh made ----
    nevo::compact::ModulePage page_;
    nevo::compact::module_shell::SaveControls save_;
    QVariantList tables_;
    QVariantList figureTables_;
    QString lastFile_;
    QString exportError_;
    std::string figuresShown_;  // what the figure page was last given (figureKey)
    bool refreshing_ = false;
    PropertyNotices notices_{this,
                             {&PhoneModulePageModel::scopeChanged, &PhoneModulePageModel::contentChanged,
                              &PhoneModulePageModel::controlsChanged, &PhoneModulePageModel::actionsChanged,
                              &PhoneModulePageModel::presentationChanged}};
};
