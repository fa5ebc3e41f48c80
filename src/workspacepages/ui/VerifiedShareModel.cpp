/*
 * Ties one saved export, found by its id, to a verify-and-share flow and shows that flow's state
 * to QML. setApplication stores the services and builds a new flow from them; verifyAndShare
 * starts it on the current record, and its progress returns through onChange as the changed
 * signal. The getters keep no copies but ask the flow or the model at each read. Wherever a flow
 * is dropped, onChange is cleared before cancel.
 */
#include "workspacepages/ui/VerifiedShareModel.h"

#include <QDesktopServices>

#include "kit/DesktopOpenTexts.h"
#include "base/Files.h"
#include "kit/ui/QtConversions.h"
#include "workspace/ui/WorkspaceWindowContext.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace wp = nevo::workspacepages;
using nevo::qt::text;

VerifiedShareModel::VerifiedShareModel(QObject* parent) : QObject(parent) {}

VerifiedShareModel::~VerifiedShareModel() {
    if (flow_) {
        // The callback captures this object and the flow is shared, so it is cut off first; a
        // change reported by cancel or later would otherwise reach an object being destroyed.
        flow_->onChange = nullptr;
        flow_->cancel();
    }
}

void VerifiedShareModel::setApplication(std::shared_ptr<wp::WorkspaceAssetsAppModel> model,
                                        std::shared_ptr<nevo::Executor> executor,
                                        std::filesystem::path temporaryRoot,
                                        std::function<bool(const QUrl&)> openFolder) {
    model_ = std::move(model);
    executor_ = std::move(executor);
    temporaryRoot_ = std::move(temporaryRoot);
    // setWorkspace passes no opener, so inside a window folders open through the desktop's own
    // handler.
    openFolder_ =
        openFolder ? std::move(openFolder) : [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    subscription_ = model_ ? model_->subscribe([this] { emit changed(); }) : nevo::Subscription{};
    // Reads the model, executor and temporary root, so it must follow their assignment.
    makeFlow();
    emit changed();
}

void VerifiedShareModel::makeFlow() {
    if (flow_) {
        flow_->onChange = nullptr;
        flow_->cancel();
    }
    flow_.reset();
    if (!model_ || !executor_) return;
    wp::ShareServices s;
    // The flow's services hold the model weakly, so a flow still finishing doesn't keep the model
    // alive.
    std::weak_ptr<wp::WorkspaceAssetsAppModel> weak = model_;
    s.verify = [weak](const nevo::LocalExportRecord& r, const nevo::CancellationToken& c,
                      wp::ShareServices::Verified done) {
        if (const auto m = weak.lock()) m->verifiedExportURL(r, c, std::move(done));
    };
    s.prepare = wp::storeSharePreparer(temporaryRoot_);
    s.setActiveError = [weak](const std::string& m) {
        if (const auto model = weak.lock()) model->setActiveError(m);
    };
    s.executor = executor_;
    s.temporaryRoot = temporaryRoot_;
    flow_ = wp::VerifiedShareFlow::make(std::move(s));
    flow_->onChange = [this] { emit changed(); };
}

void VerifiedShareModel::setWorkspace(WorkspaceWindowModel* workspace) {
    if (workspace_ == workspace) return;
    workspace_ = workspace;
    if (workspace_)
        setApplication(workspace_->context().workspaceAssets, workspace_->context().executor,
                       nevo::files::privateTempRoot());
}

void VerifiedShareModel::setRecordId(const QString& id) {
    if (recordId_ == id) return;
    if (flow_ && (flow_->verifying() || flow_->artifact())) {
        // Another record: the running check stops and a shown share closes.
        flow_->cancel();
        // Asked again because cancel may already have changed what the flow holds.
        if (flow_->artifact()) flow_->closeShare();
    }
    recordId_ = id;
    emit changed();
}

// Looked up at each call, so a record deleted from the store makes hasRecord false at the next
// changed.
std::optional<nevo::LocalExportRecord> VerifiedShareModel::record() const {
    const auto id = nevo::Uuid::parse(recordId_.toStdString());
    if (!id || !model_) return std::nullopt;
    for (const auto& r : model_->exportRecords())
        if (r.id == *id) return r;
    return std::nullopt;
}

bool VerifiedShareModel::verifying() const {
    return flow_ && flow_->verifying();
}
bool VerifiedShareModel::hasRecord() const {
    return record().has_value();
}
QString VerifiedShareModel::buttonTitle() const {
    return text(std::string(verifying() ? wp::share_texts::verifying : wp::share_texts::verify));
}
QString VerifiedShareModel::identifier() const {
    const auto id = nevo::Uuid::parse(recordId_.toStdString());
    // A valid id is written the way Uuid prints it, so its spelling in recordId_ doesn't alter the
    // name; other text goes in as it is.
    return QStringLiteral("VerifySavedExport-") + (id ? text(id->text()) : recordId_);
}
bool VerifiedShareModel::sharing() const {
    return flow_ && flow_->artifact().has_value();
}
QString VerifiedShareModel::shareTitle() const {
    return sharing() ? text(flow_->artifact()->title) : QString();
}
QUrl VerifiedShareModel::shareUrl() const {
    return sharing() ? QUrl::fromLocalFile(text(flow_->artifact()->url.string())) : QUrl();
}

void VerifiedShareModel::verifyAndShare() {
    const auto r = record();
    if (!r || !flow_) return;
    flow_->start(*r);
}

void VerifiedShareModel::cancel() {
    if (flow_) flow_->cancel();
}

void VerifiedShareModel::closeShare() {
    if (flow_ && flow_->artifact()) flow_->closeShare();
}

QString VerifiedShareModel::showInFolder() {
    if (!sharing() || !openFolder_) return {};
    // Opens the folder around the snapshot: for /tmp/a/run.csv that is /tmp/a. An empty answer
    // means it opened or nothing was shared.
    if (openFolder_(QUrl::fromLocalFile(text(flow_->artifact()->url.parent_path().string())))) return {};
    return text(nevo::kit::folderNotShown);
}

WorkspaceWindowModel* VerifiedShareModel::workspace() const {
    return workspace_;
}

#include "moc_VerifiedShareModel.cpp"
