#pragma once

// The part of every analysis module page's view-model that QML sees the same way: the frame, the
// Setup controls (data source, window, channels), the footer's save, export and handoff states,
// the parameter rows, the shown result's Data & Processing History, the export menu's items and
// the shared actions. A module's view-model derives from it, makes its core page, hands it over
// with setSetup(), and adds its own controls and results; its refresh() calls refreshSetup(), fills
// its own parts and ends with publish(frame page).
//
// Each section notifies on its own signal (the data source, the window, the channels, the
// module's method, its figures and its tables, the result's states, the history, the exports, and
// the signals a module adds): publish() emits only those of which a property changed
// (PropertyNotices over every signal of the model). `changed` follows every change of the page and
// notifies no property. GUI thread only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysispages/AnalysisModulePage.h"
#include "analysispages/ui/AnalysisFrameModel.h"
#include "analysispages/ui/ProvenanceDetailValue.h"
#include "kit/ui/PropertyNotices.h"
#include "kit/ui/RecordList.h"
#include "workspace/WorkspacePages.h"

struct AnalysisChannelRow {
    std::int64_t index = 0;
    std::string label;
    std::string detail;
    bool isOn = false;

    bool operator==(const AnalysisChannelRow&) const = default;
};

struct AnalysisTextRow {
    std::string label;
    std::string value;

    bool operator==(const AnalysisTextRow&) const = default;
};

// One line of a list of notes (warnings, footnotes), keyed by its place in the list.
struct AnalysisNoteRow {
    std::size_t index = 0;
    std::string note;

    bool operator==(const AnalysisNoteRow&) const = default;
};

class AnalysisModulePageModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(AnalysisFrameModel* frame READ frame CONSTANT)
    Q_PROPERTY(QString module READ module CONSTANT)

    // ---- setup: data source ----
    Q_PROPERTY(QString dataSourceTitle READ dataSourceTitle NOTIFY dataSourceChanged)
    Q_PROPERTY(QString selectedDataSourceId READ selectedDataSourceId NOTIFY dataSourceChanged)
    Q_PROPERTY(bool showsDataSourceOptions READ showsDataSourceOptions NOTIFY dataSourceChanged)
    // id, title, isProcessed, isSelected, identifier, systemImage.
    Q_PROPERTY(RecordListModel* dataSourceOptions READ dataSourceOptions CONSTANT)
    Q_PROPERTY(QStringList dataSourceChips READ dataSourceChips NOTIFY dataSourceChanged)
    // note, one row a warning.
    Q_PROPERTY(RecordListModel* dataSourceWarnings READ dataSourceWarnings CONSTANT)

    // ---- setup: window ----
    // [{value, title}] of the six presets, in menu order.
    Q_PROPERTY(QVariantList windowPresetOptions READ windowPresetOptions CONSTANT)
    Q_PROPERTY(QString windowPreset READ windowPreset WRITE setWindowPreset NOTIFY windowChanged)
    Q_PROPERTY(QString windowPresetTitle READ windowPresetTitle NOTIFY windowChanged)
    Q_PROPERTY(bool isCustomWindow READ isCustomWindow NOTIFY windowChanged)
    Q_PROPERTY(double customStart READ customStart WRITE setCustomStart NOTIFY windowChanged)
    Q_PROPERTY(double customDuration READ customDuration WRITE setCustomDuration NOTIFY windowChanged)
    Q_PROPERTY(bool isWindowUsable READ isWindowUsable NOTIFY windowChanged)
    Q_PROPERTY(QString windowRangeText READ windowRangeText NOTIFY windowChanged)
    Q_PROPERTY(QString windowRangeLabel READ windowRangeLabel NOTIFY windowChanged)
    Q_PROPERTY(QString windowMessage READ windowMessage NOTIFY windowChanged)

    // ---- setup: channels ----
    // channelIndex, label, detail, isOn, identifier.
    Q_PROPERTY(RecordListModel* channels READ channels CONSTANT)
    Q_PROPERTY(QString channelCountText READ channelCountText NOTIFY channelsChanged)
    Q_PROPERTY(QString channelCountLabel READ channelCountLabel NOTIFY channelsChanged)
    Q_PROPERTY(bool canSelectAllChannels READ canSelectAllChannels NOTIFY channelsChanged)
    Q_PROPERTY(bool noChannelOn READ noChannelOn NOTIFY channelsChanged)
    Q_PROPERTY(QString sampleRateFootnote READ sampleRateFootnote NOTIFY channelsChanged)
    Q_PROPERTY(QString nonVoltageNote READ nonVoltageNote NOTIFY channelsChanged)
    Q_PROPERTY(QString noEligibleChannelsNote READ noEligibleChannelsNote NOTIFY channelsChanged)
    Q_PROPERTY(QString analyzedChannelsText READ analyzedChannelsText NOTIFY resultChanged)

    // ---- results and footer ----
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    // label, value.
    Q_PROPERTY(RecordListModel* parameterRows READ parameterRows CONSTANT)
    Q_PROPERTY(bool canSave READ canSave NOTIFY resultChanged)
    Q_PROPERTY(bool canExport READ canExport NOTIFY resultChanged)
    Q_PROPERTY(bool isExporting READ isExporting NOTIFY resultChanged)
    Q_PROPERTY(bool isHandoffEnabled READ isHandoffEnabled NOTIFY resultChanged)
    // The Data & Processing History of the shown result; empty without one.
    Q_PROPERTY(ProvenanceDetailValue provenanceDetail READ provenanceDetail NOTIFY provenanceChanged)
    // [{kind, title, systemImage, identifier}] of the exports, in order.
    Q_PROPERTY(QVariantList exportItems READ exportItems NOTIFY exportsChanged)

public:
    ~AnalysisModulePageModel() override;

    AnalysisFrameModel* frame() { return frame_; }
    virtual QString module() const = 0;

    QString dataSourceTitle() const;
    QString selectedDataSourceId() const;
    bool showsDataSourceOptions() const;
    RecordListModel* dataSourceOptions() { return dataSourceOptions_; }
    QStringList dataSourceChips() const;
    RecordListModel* dataSourceWarnings() { return dataSourceWarnings_; }

    QVariantList windowPresetOptions() const;
    QString windowPreset() const;
    void setWindowPreset(const QString& raw);
    QString windowPresetTitle() const;
    bool isCustomWindow() const;
    double customStart() const { return setup_->customStart(); }
    void setCustomStart(double seconds) { setup_->setCustomStart(seconds); }
    double customDuration() const { return setup_->customDuration(); }
    void setCustomDuration(double seconds) { setup_->setCustomDuration(seconds); }
    bool isWindowUsable() const;
    QString windowRangeText() const;
    QString windowRangeLabel() const;
    QString windowMessage() const;

    RecordListModel* channels() { return channels_; }
    QString channelCountText() const;
    QString channelCountLabel() const;
    bool canSelectAllChannels() const;
    bool noChannelOn() const { return setup_->selectedChannelIndexes().empty(); }
    QString sampleRateFootnote() const;
    QString nonVoltageNote() const;
    QString noEligibleChannelsNote() const;
    QString analyzedChannelsText() const;

    bool hasResult() const { return setup_->hasResult(); }
    RecordListModel* parameterRows() { return parameterRows_; }
    bool canSave() const { return setup_->canSave(); }
    bool canExport() const { return setup_->canExport(); }
    bool isExporting() const { return setup_->isExporting(); }
    // On while the page shows a result whose handoff link is on.
    virtual bool isHandoffEnabled() const;
    ProvenanceDetailValue provenanceDetail() const { return provenanceDetail_; }
    virtual QVariantList exportItems() const;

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
    // An export by the key of one of `exportItems`.
    Q_INVOKABLE void exportResult(const QString& kind);
    // "Save As…": a copy of the offered export (a file, or a folder for all results) at `target`;
    // false when it could not be written (the stored copy is untouched either way).
    Q_INVOKABLE bool saveArtifactCopy(const QUrl& source, const QUrl& target);
    // Opens the Research Handoff page the shown result seeds (its recipe's recording, frozen
    // source, range and channels); nothing while the link is off or without a window to open in.
    Q_INVOKABLE void openHandoff();
    void setPageOpener(std::function<void(const nevo::workspace::WorkspacePageRequest&)> open) {
        openPage_ = std::move(open);
    }

signals:
    void changed();
    void dataSourceChanged();
    void windowChanged();
    void channelsChanged();
    void methodChanged();
    void figuresChanged();
    void tablesChanged();
    void resultChanged();
    void provenanceChanged();
    void exportsChanged();

protected:
    // `channelPrefix` goes before each channel chip's identifier ("AnalysisChannel-12").
    AnalysisModulePageModel(std::string channelPrefix, QObject* parent);
    // The host of the module's core page, in the wide layout: its changes refresh this model while
    // it lives.
    nevo::analysispages::AnalysisPageContext pageHost(
        std::shared_ptr<nevo::analysispages::AnalysisPageAppModel> model,
        std::shared_ptr<nevo::Executor> executor);
    // A list of notes for QML (role `note`) and the rows of those texts.
    static RecordList<AnalysisNoteRow>* makeNoteList(QObject* parent);
    static std::vector<AnalysisNoteRow> noteRows(const std::vector<std::string>& notes);
    // The module's core page; set once, before the first refresh.
    void setSetup(nevo::analysispages::AnalysisModuleSetup* setup) { setup_ = setup; }
    // The module's whole refresh: refreshSetup(), its own parts, then publish(its frame page).
    virtual void refresh() = 0;
    // The data source choices and the channel chips, from the page.
    void refreshSetup();
    // The end of a refresh: the frame's page, the history of a new result, then the signals of the
    // sections that changed and `changed`.
    void publish(const AnalysisFramePage& page);
    // The frame's page with what every module shows (subtitle, status, notices, status line).
    template <class Page>
    static AnalysisFramePage framePage(const Page& page) {
        AnalysisFramePage out;
        out.subtitle = page.subtitle();
        out.status = page.status();
        out.flags = page.frameFlags();
        out.notices = page.notices();
        out.statusLine = page.statusLine();
        return out;
    }

    AnalysisFrameModel* frame_;
    RecordList<nevo::analysispages::DataSourceOption>* dataSourceOptions_;
    RecordList<AnalysisNoteRow>* dataSourceWarnings_;
    RecordList<AnalysisChannelRow>* channels_;
    RecordList<AnalysisTextRow>* parameterRows_;
    std::function<void(const nevo::workspace::WorkspacePageRequest&)> openPage_;
    // The history is built again at each change, not only for a new result (it names the
    // controls' preset).
    bool followsControlsInProvenance_ = false;
    // Off: the page shows no history, which stays empty.
    bool showsProvenance_ = true;

private:
    nevo::analysispages::AnalysisModuleSetup* setup_ = nullptr;
    ProvenanceDetailValue provenanceDetail_;
    std::optional<std::uint64_t> provenanceOf_;  // the result generation of provenanceDetail_
    PropertyNotices notices_{this};
};
