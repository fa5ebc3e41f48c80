#pragma once

// The compact Research Handoff sheet as QML sees it: the shared panel's model (`ResearchHandoffPanelModel`,
// its generation, source and contents) with the compact sheet's own faces over the same panel:
// the range tiles and the custom segment's drag and typing rules, the saved windows, the data
// source menu, the Channels page, the checks, the summary line, and the result stage (facts,
// verification, contents, Files and Share).
//
// Once a handoff is generated and saved, its files are checked against their checksums by the
// application off the GUI thread; until that check passes, Share and Files stay off (a tampered
// file ends at "Not verified"). Share verifies again and copies the package into a share folder
// (`shareReady(urls, folders)`); the caller removes the folders with `shareClosed(folders)` when the
// share sheet closes. A share failure is shown on the result stage (`resultStatus`).
//
// GUI thread only.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>
#include <QtQml/qqmlregistration.h>

#include "kit/ui/PropertyNotices.h"
#include "base/Cancellation.h"
#include "compact/sheets/PhoneExportShares.h"
#include "exportpanels/ui/ResearchHandoffPanelModel.h"

class PhoneHandoffSheetModel : public ResearchHandoffPanelModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact sheet maker")
    Q_PROPERTY(QString displayName READ displayName NOTIFY scopeChanged)
    // ---- setup: range ----
    // [{value, title, line, enabled, identifier}]; value is the scope kind's raw text.
    Q_PROPERTY(QVariantList rangeTiles READ rangeTiles NOTIFY scopeChanged)
    Q_PROPERTY(QString scopeKind READ scopeKind WRITE setScopeKind NOTIFY scopeChanged)
    Q_PROPERTY(double customStart READ customStart NOTIFY scopeChanged)
    Q_PROPERTY(double customEnd READ customEnd NOTIFY scopeChanged)
    Q_PROPERTY(double totalSeconds READ totalSeconds NOTIFY scopeChanged)
    Q_PROPERTY(bool hasViewerWindow READ hasViewerWindow NOTIFY scopeChanged)
    Q_PROPERTY(double viewerStart READ viewerStart NOTIFY scopeChanged)
    Q_PROPERTY(double viewerDuration READ viewerDuration NOTIFY scopeChanged)
    // [{id, label, line, on}].
    Q_PROPERTY(QVariantList savedWindowRows READ savedWindowRows NOTIFY scopeChanged)
    // ---- setup: data source and channels ----
    // [{value, title, subtitle, chosen}].
    Q_PROPERTY(QVariantList sourceItems READ sourceItems NOTIFY contentChanged)
    Q_PROPERTY(QString sourceName READ sourceName NOTIFY contentChanged)
    // [{index, label, chosen}] in recording order.
    Q_PROPERTY(QVariantList availableChannels READ availableChannels NOTIFY contentChanged)
    Q_PROPERTY(QString channelCountText READ channelCountText NOTIFY contentChanged)
    // ---- setup: contents, checks, bottom bar ----
    Q_PROPERTY(QStringList standardItems READ standardItems CONSTANT)
    Q_PROPERTY(QString copyTitle READ copyTitle NOTIFY contentChanged)
    // [{ok, text, value}].
    Q_PROPERTY(QVariantList checks READ checks NOTIFY setupChanged)
    Q_PROPERTY(QString summaryLine READ summaryLine NOTIFY setupChanged)
    Q_PROPERTY(QString phoneGenerateTitle READ phoneGenerateTitle NOTIFY setupChanged)
    Q_PROPERTY(bool phoneGenerateEnabled READ phoneGenerateEnabled NOTIFY setupChanged)
    // The status line under the setup sections: shown while generating or before a result.
    Q_PROPERTY(QVariant setupStatus READ setupStatus NOTIFY setupChanged)
    // ---- result ----
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    Q_PROPERTY(QString factsLine READ factsLine NOTIFY resultChanged)
    // "checking", "verified" or "failed".
    Q_PROPERTY(QString verification READ verification NOTIFY resultChanged)
    Q_PROPERTY(QStringList inside READ inside NOTIFY resultChanged)
    Q_PROPERTY(QUrl artifactUrl READ artifactUrl NOTIFY resultChanged)
    // Share and Files: only once the checksums matched.
    Q_PROPERTY(bool shareEnabled READ shareEnabled NOTIFY resultChanged)
    Q_PROPERTY(bool filesEnabled READ filesEnabled NOTIFY resultChanged)
    Q_PROPERTY(bool isPreparingShare READ isPreparingShare NOTIFY resultChanged)
    // A failed share or copy, shown on the result stage; undefined when none.
    Q_PROPERTY(QVariant resultStatus READ resultStatus NOTIFY resultChanged)
    // ---- pushed pages ----
    Q_PROPERTY(bool showsMore READ showsMore WRITE setShowsMore NOTIFY contentChanged)
    Q_PROPERTY(bool showsChannels READ showsChannels WRITE setShowsChannels NOTIFY contentChanged)
    Q_PROPERTY(bool opensWorkspace READ opensWorkspace WRITE setOpensWorkspace NOTIFY contentChanged)

public:
    explicit PhoneHandoffSheetModel(QObject* parent = nullptr);
    ~PhoneHandoffSheetModel() override;

    // Opens the sheet's panel over the application (the verification and the shares use it too),
    // its executor, engine and export service, with the opening choices.
    void open(std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> app,
              std::shared_ptr<nevo::Executor> executor,
              std::shared_ptr<nevo::exportpanels::HandoffEngine> engine,
              std::shared_ptr<nevo::exportpanels::ExportService> service,
              nevo::compact::PhoneShareServices shares, nevo::workspace::ResearchHandoffPageInputs inputs);

    QString displayName() const;
    QVariantList rangeTiles() const;
    QString scopeKind() const;
    void setScopeKind(const QString& raw);
    double customStart() const;
    double customEnd() const;
    double totalSeconds() const;
    bool hasViewerWindow() const;
    double viewerStart() const;
    double viewerDuration() const;
    QVariantList savedWindowRows() const;
    QVariantList sourceItems() const;
    QString sourceName() const;
    QVariantList availableChannels() const;
    QString channelCountText() const;
    QStringList standardItems() const;
    QString copyTitle() const;
    QVariantList checks() const;
    QString summaryLine() const;
    QString phoneGenerateTitle() const;
    bool phoneGenerateEnabled() const;
    QVariant setupStatus() const;
    bool hasResult() const;
    QString factsLine() const;
    QString verification() const;
    QStringList inside() const;
    QUrl artifactUrl() const;
    bool shareEnabled() const;
    bool filesEnabled() const { return shareEnabled(); }
    bool isPreparingShare() const { return shares_ != nullptr; }
    QVariant resultStatus() const;
    bool showsMore() const;
    void setShowsMore(bool on);
    bool showsChannels() const;
    void setShowsChannels(bool on);
    bool opensWorkspace() const;
    void setOpensWorkspace(bool on);

    // The strip's body moved to `x` (the length kept, the end clamped to the recording).
    Q_INVOKABLE void dragStart(double x);
    // The strip's handles: both bounds as the strip gives them.
    Q_INVOKABLE void setEnds(double start, double end);
    // The time boxes: clock text with tenths, typed clock or second values (text that does not
    // parse is not committed).
    Q_INVOKABLE QString clockTenths(double seconds) const;
    Q_INVOKABLE void typeStartText(const QString& text);
    Q_INVOKABLE void typeEndText(const QString& text);
    Q_INVOKABLE void typeStart(double x);
    Q_INVOKABLE void typeEnd(double x);
    Q_INVOKABLE void chooseSavedWindow(const QString& id);
    // The saved list appears: with nothing chosen, the first window is.
    Q_INVOKABLE void savedListShown();
    Q_INVOKABLE void toggleChannel(qint64 index);
    Q_INVOKABLE void chooseAllChannels();
    Q_INVOKABLE void chooseNoChannels();
    // Share: verified again, copied, then `shareReady`; a failure goes to `resultStatus`.
    Q_INVOKABLE void share();
    // The share sheet closed: its folders are removed.
    Q_INVOKABLE void shareClosed(const QStringList& folders);
    // Files: a copy of the verified package into the folder `target`; false (and `resultStatus`)
    // when nothing was copied.
    Q_INVOKABLE bool saveToFiles(const QUrl& target);

signals:
    // By section: the range, what goes in, the checks before Generate, the result.
    void scopeChanged();
    void contentChanged();
    void setupChanged();
    void resultChanged();
    // The package is ready to share: the share copies and the folders to remove afterwards.
    void shareReady(const QVariantList& urls, const QStringList& folders);

private:
    void panelChanged();
    void startVerification();

    std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> app_;
    std::optional<nevo::compact::PhoneShareServices> shareServices_;
    nevo::Subscription panelWatch_;
    std::shared_ptr<nevo::compact::PhoneRecordShares> shares_;
    // The saved record whose verification runs or ran.
    QString verifiedRecord_;
    std::unique_ptr<nevo::CancellationSource> verifying_;
    std::optional<QString> resultStatus_;
    std::shared_ptr<char> life_ = std::make_shared<char>();
    PropertyNotices notices_{this,
                             {&PhoneHandoffSheetModel::scopeChanged, &PhoneHandoffSheetModel::contentChanged,
                              &PhoneHandoffSheetModel::setupChanged, &PhoneHandoffSheetModel::resultChanged}};
};
