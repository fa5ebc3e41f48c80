/*
 * Serves the Save As dialog: it proposes a folder and file name, then passes the copy to
 * saveExportCopy() and turns the outcome into a word for QML, with the reason for a failure kept
 * in failure_.
 */
#include "exportpanels/ui/ExportSaveAs.h"

#include <QDir>
#include <QFileInfo>

#include "exportpanels/ExportResultActions.h"
#include "kit/ui/KitSavePlaces.h"
#include "kit/ui/QtConversions.h"

namespace ep = nevo::exportpanels;

QUrl ExportSaveAs::proposedFolder() const {
    return QUrl::fromLocalFile(KitSavePlaces::proposedFolderPath());
}

// For a folder at /data/out/set1/ the cleaned path is /data/out/set1 and the name "set1"; with the
// slash left on, fileName() would be empty.
QUrl ExportSaveAs::proposedFile(const QUrl& source) const {
    // A folder's URL may end in a slash; its name is still the last part.
    const QString name = QFileInfo(QDir::cleanPath(source.toLocalFile())).fileName();
    return QUrl::fromLocalFile(QDir(KitSavePlaces::proposedFolderPath()).filePath(name));
}

QString ExportSaveAs::copy(const QUrl& source, const QUrl& target, bool replaceConfirmed) {
    if (!source.isLocalFile() || !target.isLocalFile()) {
        setFailure(QStringLiteral("Choose a place on this computer."));
        return QStringLiteral("failed");
    }
    const ep::SaveAsOutcome outcome =
        ep::saveExportCopy(nevo::qt::path(QDir::cleanPath(source.toLocalFile())),
                           nevo::qt::path(QDir::cleanPath(target.toLocalFile())), replaceConfirmed);
    switch (outcome.kind) {
        case ep::SaveAsOutcome::Kind::saved:
            setFailure({});
            return QStringLiteral("saved");
        // Not a failure, so an older message is cleared. The caller can ask the user and call
        // again with replaceConfirmed true.
        case ep::SaveAsOutcome::Kind::needsConfirmation:
            setFailure({});
            return QStringLiteral("needsConfirmation");
        case ep::SaveAsOutcome::Kind::failed:
            break;
    }
    setFailure(nevo::qt::text(outcome.message));
    return QStringLiteral("failed");
}

void ExportSaveAs::setFailure(const QString& failure) {
    if (failure_ == failure) return;
    failure_ = failure;
    emit failureChanged();
}

#include "moc_ExportSaveAs.cpp"
