#pragma once

// The wide Prepare Signal page's view-model: one PrepareSignalPage of one recording, read into
// properties the QML binds to. The page measures its two-column area and hands the size in with
// setPageSize; the arrangement (columns, figure height, action bar form, window fields) follows
// from it. Each section of the page is a part this model owns, with its own NOTIFY signal
// (PrepareSignalPageParts.h): the channel chips and the reference chips are list models keyed by
// channel index, so a chip's delegate stays while the page changes around it. Every action goes
// through the core page (or the action bar's `perform`); the model reads everything again after
// it, and each part tells QML only what changed in its section.

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "kit/ui/PropertyNotices.h"
#include "prepare/PreparePageLayout.h"
#include "prepare/PrepareSignalPage.h"
#include "prepare/PreprocessPanelFrame.h"
#include "prepare/ui/PrepareSignalPageParts.h"

class PrepareSignalPageModel : public QObject {
    Q_OBJECT
    // ---- frame ----
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString systemImage READ systemImage CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // Where the page sits in a navigation stack ("", "root", "pushed", "standalone"): reported by
    // the frame's reader, or standalone once the wait after appearing has passed.
    Q_PROPERTY(QString place READ place NOTIFY placeChanged)
    Q_PROPERTY(QString recordingId READ recordingId CONSTANT)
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
    // ---- the sections ----
    Q_PROPERTY(PrepareWindowPart* window READ window CONSTANT)
    Q_PROPERTY(PrepareChannelsPart* channels READ channels CONSTANT)
    Q_PROPERTY(PrepareFiltersPart* filters READ filters CONSTANT)
    Q_PROPERTY(PrepareReferencePart* reference READ reference CONSTANT)
    Q_PROPERTY(PrepareFiguresPart* figures READ figures CONSTANT)
    Q_PROPERTY(PrepareBadChannelsPart* badChannels READ badChannels CONSTANT)
    Q_PROPERTY(PrepareReviewPart* review READ review CONSTANT)
    Q_PROPERTY(PrepareICAPart* ica READ ica CONSTANT)
    Q_PROPERTY(PrepareActionsPart* actions READ actions CONSTANT)
    // ---- the status line and the panels the page presents ----
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    // The last exported report ({title, url}), or absent.
    Q_PROPERTY(QVariant statusArtifact READ statusArtifact NOTIFY changed)
    Q_PROPERTY(bool showsPreprocessingRuns READ showsPreprocessingRuns NOTIFY changed)
    // The saved run whose Export Segment panel the page presents ("" while none).
    Q_PROPERTY(QString cleanedExportRunId READ cleanedExportRunId NOTIFY changed)
    // Whether the page presents Start Analysis (after Use in Analysis), and the data source it
    // starts from: "raw" or the saved run's upper-case id.
    Q_PROPERTY(bool showsAnalysisLauncher READ showsAnalysisLauncher NOTIFY changed)
    Q_PROPERTY(QString analysisLauncherDataSourceId READ analysisLauncherDataSourceId NOTIFY changed)

public:
    PrepareSignalPageModel(
        nevo::Recording recording, std::shared_ptr<nevo::prepare::PrepareSignalAppModel> model,
        std::shared_ptr<nevo::Executor> executor, QObject* parent = nullptr,
        nevo::prepare::PrepareSignalEngines engines = nevo::prepare::PrepareSignalEngines::standard(),
        std::function<void(const nevo::workspace::WorkspacePageRequest&)> openPage = {},
        std::function<void(const nevo::Uuid&, const nevo::PreprocessingRun&)> openCleaned = {});
    ~PrepareSignalPageModel() override;

    nevo::prepare::PrepareSignalPage& page() { return *page_; }
    const nevo::prepare::PrepareSignalPage& page() const { return *page_; }
    const nevo::prepare::PreparePageLayout& layout() const { return layout_; }

    QString title() const;
    QString systemImage() const;
    QString subtitle() const;
    QString place() const;
    QString recordingId() const;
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

    PrepareWindowPart* window() const { return window_; }
    PrepareChannelsPart* channels() const { return channels_; }
    PrepareFiltersPart* filters() const { return filters_; }
    PrepareReferencePart* reference() const { return reference_; }
    PrepareFiguresPart* figures() const { return figures_; }
    PrepareBadChannelsPart* badChannels() const { return badChannels_; }
    PrepareReviewPart* review() const { return review_; }
    PrepareICAPart* ica() const { return ica_; }
    PrepareActionsPart* actions() const { return actions_; }

    QString statusText() const;
    QVariant statusArtifact() const;
    // Save As of the exported report: a copy of it at `target`.
    Q_INVOKABLE bool saveArtifactCopy(const QUrl& source, const QUrl& target);
    bool showsPreprocessingRuns() const { return page_->state().showsPreprocessingRuns; }
    QString cleanedExportRunId() const;
    bool showsAnalysisLauncher() const { return page_->state().showAnalysisAfterSave; }
    QString analysisLauncherDataSourceId() const;

    // The measured size of the two-column area.
    Q_INVOKABLE void setPageSize(double width, double height);
    // The page came on screen: the first window loads (once).
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();
    Q_INVOKABLE void closeRuns();
    // The dismissal of the saved run's Export Segment panel.
    Q_INVOKABLE void closeCleanedExport();
    // Start Analysis closed, or a module opened from it.
    Q_INVOKABLE void closeAnalysisLauncher();

    // ---- for the parts ----
    // Reads the core page again into every part, then tells what changed.
    void refresh();
    // Tells QML what changed in each part and here, without reading the page again.
    void publish();
    // A progress card as QML reads it (PrepareProgressCard's `progress`).
    static QVariantMap progressCardMap(const nevo::AnalysisOperationProgress& progress,
                                       const std::optional<std::string>& title,
                                       std::string_view cancelIdentifier);

signals:
    void changed();
    void layoutChanged();
    void placeChanged();

private:
    void relayout();

    std::shared_ptr<nevo::prepare::PrepareSignalPage> page_;
    nevo::prepare::PreparePageLayout layout_;
    PrepareWindowPart* window_ = nullptr;
    PrepareChannelsPart* channels_ = nullptr;
    PrepareFiltersPart* filters_ = nullptr;
    PrepareReferencePart* reference_ = nullptr;
    PrepareFiguresPart* figures_ = nullptr;
    PrepareBadChannelsPart* badChannels_ = nullptr;
    PrepareReviewPart* review_ = nullptr;
    PrepareICAPart* ica_ = nullptr;
    PrepareActionsPart* actions_ = nullptr;
    bool appeared_ = false;
    bool refreshing_ = false;
    QTimer ticker_;
    QTimer placeWait_;
    nevo::prepare::PanelPlaceTracker placeTracker_;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
    PropertyNotices notices_{this, {&PrepareSignalPageModel::changed}};
};
