/*
 * Turns drags, drops and file picker results into calls on the intake model. A drop with URLs
 * passes on its local files; a drop without URLs has its data copied into the Inbox first, and
 * that copy is imported like a dropped file. Picked files skip the sorting that dropped ones go
 * through.
 */
#include "library/ui/IntakeController.h"

#include <QMimeDatabase>
#include <QPointer>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/ImportMenuHandlers.h"
#include "kit/ui/QtConversions.h"
#include "library/FileIntake.h"
#include "workspace/WorkspaceModel.h"

namespace fs = std::filesystem;

IntakeController::IntakeController(std::shared_ptr<nevo::library::IntakeAppModel> app,
                                   nevo::workspace::WorkspaceModel& window, QObject* parent)
    : QObject(parent), app_(std::move(app)), window_(window) {}

QStringList IntakeController::nameFilters() const {
    return {QStringLiteral(
        "Recordings (*.edf *.EDF *.bdf *.BDF *.rec *.REC *.csv *.CSV *.tsv *.TSV *.txt *.TXT)")};
}

bool IntakeController::acceptsDrag(const QStringList& formats) const {
    return nevo::library::acceptsFileDrag(nevo::qt::stdTexts(formats));
}

QString IntakeController::dataFormat(const QStringList& formats, bool hasUrls) const {
    if (hasUrls || formats.isEmpty()) return {};
    // With "text/plain" and "image/png" on offer the answer is "image/png"; with "text/plain"
    // alone it is "text/plain".
    for (const QString& f : formats)
        if (!f.startsWith(QLatin1String("text/")) && !f.startsWith(QLatin1String("application/x-qt")))
            return f;
    return formats.first();
}

bool IntakeController::takeDrop(const QList<QUrl>& urls, const QString& format, const QByteArray& data) {
    if (urls.isEmpty() && format.isEmpty()) return false;
    std::vector<fs::path> files;
    for (const QUrl& url : urls)
        if (url.isLocalFile()) files.push_back(nevo::qt::path(url.toLocalFile()));
    // The test is on the URLs, not on the files found: a drop with nothing but remote URLs leaves
    // the list empty, and its data is not used instead.
    if (urls.isEmpty() && !data.isEmpty()) {
        // No file location: the data itself, copied into the Inbox under a name from its type.
        const QString suffix = QMimeDatabase().mimeTypeForName(format).preferredSuffix();
        // A type whose preferred suffix is "png" gives "Dropped item.png"; a type without one
        // gives "Dropped item".
        const std::string fallback =
            "Dropped item" + (suffix.isEmpty() ? std::string() : "." + suffix.toStdString());
        if (const auto copy = nevo::library::copyIntoInbox(std::string_view(data.constData(), data.size()),
                                                           std::nullopt, fallback, app_->inboxFolder()))
            files.push_back(*copy);
    }
    nevo::library::importDroppedFiles(files, *app_);
    return true;
}

void IntakeController::importPicked(const QList<QUrl>& urls) {
    std::vector<fs::path> files;
    for (const QUrl& url : urls)
        if (url.isLocalFile()) files.push_back(nevo::qt::path(url.toLocalFile()));
    app_->importRecordings(files);
}

void IntakeController::pickerFailed(const QString& message) {
    // An empty message shows no error.
    if (!message.isEmpty()) app_->showError(message.toStdString());
}

void IntakeController::registerImportHandler() {
    // The handler can outlive this controller. The QPointer becomes null when the controller is
    // destroyed, and the command then does nothing.
    nevo::app::ImportMenuHandlers::workspace() = [self = QPointer<IntakeController>(this)] {
        if (self) self->window_.setImporterPresented(true);
    };
}

#include "moc_IntakeController.cpp"
