#pragma once

// Where the app's "Save As…" dialogs start, and which file a choice in them names.
//
// The folder they propose is the user's documents folder when it exists, else the home folder:
// the platform names a documents folder even on an account that has none, and a dialog opened
// there lists the working directory instead and saves nowhere.
//
// Qt 6.4's own file dialog hands back a name typed into its field as a path without a scheme: the
// folder it shows, "/", and the text as typed, even when that text is a full path of its own.
// `chosenFile` turns such a choice back into the file the user meant (a full path as given, a
// plain name or a relative path inside the folder shown); a file URL passes through unchanged.
// GUI thread only.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class KitSavePlaces : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KitSavePlaces(QObject* parent = nullptr) : QObject(parent) {}

    static QString proposedFolderPath();
    static QUrl chosenFile(const QUrl& selected, const QUrl& folder);

    // The folder a Save As dialog opens in, as a file URL.
    Q_INVOKABLE QUrl proposedFolder() const { return QUrl::fromLocalFile(proposedFolderPath()); }
    // The saved item's own name in that folder (a folder's URL may end in a slash).
    Q_INVOKABLE QUrl proposedFile(const QUrl& source) const;
    // The file a dialog's `selectedFile` names, given the folder it showed (`currentFolder`).
    Q_INVOKABLE QUrl chosen(const QUrl& selected, const QUrl& folder) const {
        return chosenFile(selected, folder);
    }
};
