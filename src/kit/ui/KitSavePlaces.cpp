#include "kit/ui/KitSavePlaces.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString KitSavePlaces::proposedFolderPath() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

QUrl KitSavePlaces::proposedFile(const QUrl& source) const {
    const QString name = QFileInfo(QDir::cleanPath(source.toLocalFile())).fileName();
    return QUrl::fromLocalFile(QDir(proposedFolderPath()).filePath(name));
}

QUrl KitSavePlaces::chosenFile(const QUrl& selected, const QUrl& folder) {
    if (selected.isEmpty() || selected.isLocalFile() || !selected.scheme().isEmpty()) return selected;
    // The text the dialog joined, as typed: a "?" or "#" in a name was read as a query or a fragment,
    // and a folder of "/" made the name an authority ("//name").
    QString joined = selected.path(QUrl::FullyDecoded);
    if (selected.hasQuery()) joined += QLatin1Char('?') + selected.query(QUrl::FullyDecoded);
    if (selected.hasFragment()) joined += QLatin1Char('#') + selected.fragment(QUrl::FullyDecoded);
    if (!selected.authority().isEmpty())
        joined = QStringLiteral("//") + selected.authority(QUrl::FullyDecoded) + joined;

    // Qt put "/" after the folder's path as it was, a slash at its end or not.
    const QString shown = folder.path(QUrl::FullyDecoded);
    const QString prefix = shown + QLatin1Char('/');
    const QString typed = !shown.isEmpty() && joined.startsWith(prefix) ? joined.mid(prefix.size()) : joined;
    if (typed.isEmpty()) return {};
    if (typed.startsWith(QLatin1Char('/'))) return QUrl::fromLocalFile(QDir::cleanPath(typed));
    return QUrl::fromLocalFile(QDir::cleanPath(QDir(shown).filePath(typed)));
}

#include "moc_KitSavePlaces.cpp"
