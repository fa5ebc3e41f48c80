#include "library/ui/IntakeController.h"

#include <QMimeDatabase>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/ImportMenuHandlers.h"
#include "app/ui/AppModelObject.h"
#include "import/InboxFolder.h"
#include "library/AppModelLibrary.h"
#include "library/FileIntake.h"

namespace fs = std::filesystem;

IntakeController::IntakeController(QObject* parent) : QObject(parent) {}

void IntakeController::setAppModel(AppModelObject* model) {
    if (appModel_ == model) return;
    appModel_ = model;
    emit appModelChanged();
}

void IntakeController::setWorkspace(QObject* workspace) {
    if (workspace_ == workspace) return;
    workspace_ = workspace;
    emit workspaceChanged();
}

QStringList IntakeController::nameFilters() const {
    return {QStringLiteral(
        "Recordings (*.edf *.EDF *.bdf *.BDF *.rec *.REC *.csv *.CSV *.tsv *.TSV *.txt *.TXT)")};
}

bool IntakeController::acceptsDrag(const QStringList& formats) const {
    std::vector<std::string> list;
    for (const QString& f : formats) list.push_back(f.toStdString());
    return nevo::library::acceptsFileDrag(list);
}

QString IntakeController::dataFormat(const QStringList& formats, bool hasUrls) const {
    if (hasUrls || formats.isEmpty()) return {};
    for (const QString& f : formats)
        if (!f.startsWith(QLatin1String("text/")) && !f.startsWith(QLatin1String("application/x-qt")))
            return f;
    return formats.first();
}

bool IntakeController::takeDrop(const QList<QUrl>& urls, const QString& format, const QByteArray& data) {
    if (urls.isEmpty() && format.isEmpty()) return false;
    if (!appModel_) return false;
    nevo::app::AppModel& model = appModel_->model();
    std::vector<fs::path> files;
    for (const QUrl& url : urls)
        if (url.isLocalFile()) files.emplace_back(url.toLocalFile().toStdString());
    if (urls.isEmpty() && !data.isEmpty()) {
        // No file location: the data itself, copied into the Inbox under a name from its type.
        const QString suffix = QMimeDatabase().mimeTypeForName(format).preferredSuffix();
        const std::string fallback =
            "Dropped item" + (suffix.isEmpty() ? std::string() : "." + suffix.toStdString());
        if (const auto copy =
                nevo::library::copyIntoInbox(std::string_view(data.constData(), data.size()), std::nullopt,
                                             fallback, nevo::inboxDirectory(model.services().documents)))
            files.push_back(*copy);
    }
    nevo::library::AppModelIntake intake(model);
    nevo::library::importDroppedFiles(files, intake);
    return true;
}

void IntakeController::importPicked(const QList<QUrl>& urls) {
    if (appModel_) appModel_->importRecordings(urls);
}

void IntakeController::pickerFailed(const QString& message) {
    if (appModel_) appModel_->setActiveError(message);
}

void IntakeController::registerImportHandler() {
    nevo::app::ImportMenuHandlers::workspace() = [self = QPointer<IntakeController>(this)] {
        if (self && self->workspace_) self->workspace_->setProperty("isImporterPresented", true);
    };
}
