#pragma once

// The analysis module page frame as QML sees it: the page's title row, its status accessory and
// banner, the section chosen in each layout and what the results area of the displayed section
// holds, the section control's entries, the page's notices and its status line. The frame keeps
// only presentation state (the width it is offered, the two section choices, its presentation and
// place); the module page's view-model hands it the rest after each change of the page (setPage).
// Each part notifies on its own signal (the title, the status, the status line, the layout, the
// place), and only when one of its properties changed (PropertyNotices).

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "analysispages/AnalysisFrame.h"
#include "analysispages/TimeDomainMetricsPage.h"
#include "kit/ui/PropertyNotices.h"
#include "kit/ui/RecordList.h"

// What a module page gives its frame.
struct AnalysisFramePage {
    std::string title;
    std::string systemImage;
    std::string subtitle;
    std::string resultsNote;
    nevo::analysispages::AnalysisWorkspaceStatus status;
    nevo::analysispages::AnalysisFrameFlags flags;
    std::vector<nevo::analysispages::PageNotice> notices;
    nevo::analysispages::StatusLineContent statusLine;
    std::string shareIdentifier;
};

class AnalysisFrameModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page's view-model")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString systemImage READ systemImage NOTIFY titleChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY titleChanged)
    Q_PROPERTY(QString resultsNote READ resultsNote NOTIFY titleChanged)
    // "computing", "needsRecompute", "upToDate", "noResult".
    Q_PROPERTY(QString statusKind READ statusKind NOTIFY statusChanged)
    Q_PROPERTY(bool isComputing READ isComputing NOTIFY statusChanged)
    Q_PROPERTY(QString computingTitle READ computingTitle NOTIFY statusChanged)
    Q_PROPERTY(QString computingPhase READ computingPhase NOTIFY statusChanged)
    Q_PROPERTY(bool hasProgress READ hasProgress NOTIFY statusChanged)
    // The bar's fill, held to 0 ... 1, and its label ("42 % done").
    Q_PROPERTY(double progress READ progress NOTIFY statusChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY statusChanged)
    Q_PROPERTY(QString recomputeMessage READ recomputeMessage NOTIFY statusChanged)
    // "none", "spinnerAndCancel", "recomputeButton", "upToDateChip".
    Q_PROPERTY(QString accessory READ accessory NOTIFY statusChanged)
    // "none", "progressPanel", "recomputePrompt".
    Q_PROPERTY(QString banner READ banner NOTIFY statusChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY statusChanged)

    // The width offered to the frame; 700 and more is the wide layout.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool isWide READ isWide NOTIFY layoutChanged)
    // The user's choices ("figures", "tables", "parameters"; "setup", "figures", "tables") and
    // the sections shown for them.
    Q_PROPERTY(QString chosenWideSection READ chosenWideSection WRITE chooseWideSection NOTIFY layoutChanged)
    Q_PROPERTY(
        QString chosenNarrowSection READ chosenNarrowSection WRITE chooseNarrowSection NOTIFY layoutChanged)
    Q_PROPERTY(QString displayedSection READ displayedSection NOTIFY layoutChanged)
    // The displayed section's blocks: "setup", "computingCard", "noResultCard", "figures",
    // "tables", "parameters".
    Q_PROPERTY(QStringList blocks READ blocks NOTIFY layoutChanged)
    // The section control of the layout: page, title, identifier, isEnabled, isOn, showsDivider.
    Q_PROPERTY(RecordListModel* sections READ sections CONSTANT)

    // The page's notices, merged by channel: text, identifier, fullText (every channel named).
    Q_PROPERTY(RecordListModel* notices READ notices CONSTANT)
    // How many notices show before the reveal, and the reveal's text ("" with nothing hidden).
    Q_PROPERTY(int shownNoticeCount READ shownNoticeCount CONSTANT)
    Q_PROPERTY(QString moreNoticesText READ moreNoticesText NOTIFY layoutChanged)
    Q_PROPERTY(bool hasStatusLine READ hasStatusLine NOTIFY statusLineChanged)
    Q_PROPERTY(QStringList statusMessages READ statusMessages NOTIFY statusLineChanged)
    Q_PROPERTY(bool hasArtifact READ hasArtifact NOTIFY statusLineChanged)
    // {title, url} for KitExportResult; undefined without an artifact.
    Q_PROPERTY(QVariant artifact READ artifact NOTIFY statusLineChanged)
    Q_PROPERTY(QString artifactFileName READ artifactFileName NOTIFY statusLineChanged)
    Q_PROPERTY(QString shareLabel READ shareLabel NOTIFY statusLineChanged)
    Q_PROPERTY(QString shareIdentifier READ shareIdentifier NOTIFY statusLineChanged)

    // The title row's slots: "tab" (a page tab), "inspector" (pushed beside the traces),
    // "sheet" (a viewer's sheet) or "pushed" (pushed onto a navigation stack); the last two are
    // presented, and their slots follow the place the title row's reader reports.
    Q_PROPERTY(QString presentation READ presentation WRITE setPresentation NOTIFY placeChanged)
    // Where the title row sits: "" until reported, "root", "pushed" or "standalone".
    Q_PROPERTY(QString place READ place WRITE setPlace NOTIFY placeChanged)
    // The reader's report wins; without one the row takes "standalone" after this many ms.
    Q_PROPERTY(int placeFallbackMilliseconds READ placeFallbackMilliseconds CONSTANT)
    Q_PROPERTY(bool hasBack READ hasBack NOTIFY placeChanged)
    Q_PROPERTY(QString backTitle READ backTitle NOTIFY placeChanged)
    Q_PROPERTY(bool hasClose READ hasClose NOTIFY placeChanged)
    // The close closes the page tab (it answers no key; Escape is a presentation's).
    Q_PROPERTY(bool closesTab READ closesTab NOTIFY placeChanged)

    Q_PROPERTY(QString upToDateText READ upToDateText CONSTANT)
    Q_PROPERTY(QString computingInfoNote READ computingInfoNote CONSTANT)
    Q_PROPERTY(QString noResultTitle READ noResultTitle CONSTANT)
    Q_PROPERTY(QString noResultText READ noResultText CONSTANT)

public:
    explicit AnalysisFrameModel(QObject* parent = nullptr);

    void setPage(const AnalysisFramePage& page);
    const AnalysisFramePage& page() const { return page_; }

    QString title() const;
    QString systemImage() const;
    QString subtitle() const;
    QString resultsNote() const;
    QString statusKind() const;
    bool isComputing() const { return page_.status.isComputing(); }
    QString computingTitle() const;
    QString computingPhase() const;
    bool hasProgress() const { return page_.status.progress.has_value(); }
    double progress() const;
    QString progressText() const;
    QString recomputeMessage() const;
    QString accessory() const;
    QString banner() const;
    bool hasResult() const { return page_.flags.hasResult; }

    double width() const { return width_; }
    void setWidth(double width);
    bool isWide() const { return nevo::analysispages::isWideFrame(width_); }
    QString chosenWideSection() const;
    void chooseWideSection(const QString& raw);
    QString chosenNarrowSection() const;
    void chooseNarrowSection(const QString& raw);
    QString displayedSection() const;
    QStringList blocks() const;
    RecordListModel* sections() { return sections_; }
    // Chooses the section by an entry's page value in the layout shown.
    Q_INVOKABLE void chooseSection(int page);

    RecordListModel* notices() { return notices_; }
    int shownNoticeCount() const { return static_cast<int>(nevo::analysispages::kShownSafetyNotices); }
    QString moreNoticesText() const;
    bool hasStatusLine() const { return page_.statusLine.isVisible; }
    QStringList statusMessages() const;
    bool hasArtifact() const { return page_.statusLine.artifact.has_value(); }
    QVariant artifact() const;
    QString artifactFileName() const;
    QString shareLabel() const;
    QString shareIdentifier() const;

    QString presentation() const { return presentation_; }
    void setPresentation(const QString& presentation);
    QString place() const;
    void setPlace(const QString& place);
    // The fallback's end: "standalone" unless a place was reported.
    Q_INVOKABLE void placeFallbackElapsed();
    int placeFallbackMilliseconds() const {
        return static_cast<int>(nevo::analysispages::kPlaceFallbackSeconds * 1000);
    }
    bool hasBack() const { return titleSlots().back != nevo::analysispages::TitleRowSlots::Back::none; }
    QString backTitle() const;
    bool hasClose() const { return titleSlots().hasClose; }
    bool closesTab() const { return titleSlots().closesTab; }

    QString upToDateText() const;
    QString computingInfoNote() const;
    QString noResultTitle() const;
    QString noResultText() const;

signals:
    void titleChanged();
    void statusChanged();
    void statusLineChanged();
    void layoutChanged();
    void placeChanged();

private:
    nevo::analysispages::TitleRowSlots titleSlots() const;
    void relayout();

    AnalysisFramePage page_;
    double width_ = 0;
    nevo::analysispages::AnalysisResultsPage widePage_ = nevo::analysispages::AnalysisResultsPage::figures;
    std::optional<nevo::analysispages::AnalysisNarrowPage> narrowPage_;
    QString presentation_ = QStringLiteral("tab");
    std::optional<nevo::analysispages::NavigationPlace> place_;
    RecordList<nevo::analysispages::PageControlEntry>* sections_;
    RecordList<nevo::analysispages::PageNotice>* notices_;
    PropertyNotices changeNotices_{this,
                                   {&AnalysisFrameModel::titleChanged, &AnalysisFrameModel::statusChanged,
                                    &AnalysisFrameModel::statusLineChanged,
                                    &AnalysisFrameModel::layoutChanged, &AnalysisFrameModel::placeChanged}};
};
