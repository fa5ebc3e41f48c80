#pragma once

// The controller behind VerifiedExportShareButton: one saved export record (by id) verified
// against its checksums, then a share snapshot made in the background and offered in the
// window's share popup ("Save a Copy…", "Show in Folder") until the popup closes, when the
// snapshot goes. The button is disabled while it verifies. It is given the window
// (`workspace`), whose context supplies the application's view and the executor; tests may
// give both with setApplication. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>
#include <QtQml/qqmlregistration.h>

#include "base/Subscription.h"
#include "workspacepages/WorkspaceAssetsAppModel.h"
#include "workspacepages/research/VerifiedShare.h"

class WorkspaceWindowModel;
Q_MOC_INCLUDE("workspace/ui/WorkspaceWindowModel.h")

class VerifiedShareModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY changed)
    Q_PROPERTY(QString recordId READ recordId WRITE setRecordId NOTIFY changed)
    Q_PROPERTY(bool verifying READ verifying NOTIFY changed)
    Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY changed)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY changed)
    Q_PROPERTY(QString identifier READ identifier NOTIFY changed)
    // Set while the share popup is offered.
    Q_PROPERTY(bool sharing READ sharing NOTIFY changed)
    Q_PROPERTY(QString shareTitle READ shareTitle NOTIFY changed)
    Q_PROPERTY(QUrl shareUrl READ shareUrl NOTIFY changed)

public:
    explicit VerifiedShareModel(QObject* parent = nullptr);
    ~VerifiedShareModel() override;

    // Outside a window: the application's view, the executor, the snapshots' temporary root and
    // what opens a folder in the file manager.
    void setApplication(std::shared_ptr<nevo::workspacepages::WorkspaceAssetsAppModel> model,
                        std::shared_ptr<nevo::Executor> executor, std::filesystem::path temporaryRoot,
                        std::function<bool(const QUrl&)> openFolder = {});

    WorkspaceWindowModel* workspace() const;
    void setWorkspace(WorkspaceWindowModel* workspace);
    QString recordId() const { return recordId_; }
    void setRecordId(const QString& id);
    bool verifying() const;
    bool hasRecord() const;
    QString buttonTitle() const;
    QString identifier() const;
    bool sharing() const;
    QString shareTitle() const;
    QUrl shareUrl() const;

    Q_INVOKABLE void verifyAndShare();
    Q_INVOKABLE void cancel();
    // The popup closed (by either action, Escape or a click outside): the snapshot goes.
    Q_INVOKABLE void closeShare();
    // Opens the snapshot's folder; says why when nothing on this computer shows folders.
    Q_INVOKABLE QString showInFolder();

signals:
    void changed();

private:
    std::optional<nevo::LocalExportRecord> record() const;
    void makeFlow();

    QPointer<WorkspaceWindowModel> workspace_;
    std::shared_ptr<nevo::workspacepages::WorkspaceAssetsAppModel> model_;
    std::shared_ptr<nevo::Executor> executor_;
    std::filesystem::path temporaryRoot_;
    std::function<bool(const QUrl&)> openFolder_;
    std::shared_ptr<nevo::workspacepages::VerifiedShareFlow> flow_;
    QString recordId_;
    nevo::Subscription subscription_;
};
