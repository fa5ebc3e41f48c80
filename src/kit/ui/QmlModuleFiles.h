#pragma once

// Where the QML modules keep their files. Each Qt folder is one QML module (cmake/App.cmake): its
// QML files, at their paths below the folder's qml/, and its other files (symbols, images), at their
// paths below the folder, are resources under the import path Qt 6.4 searches inside resources.
// C++ that loads a file by its URL asks here:
//
//     qmlModuleUrl("Nevoscan.App", "Main.qml")
//         // qrc:/qt-project.org/imports/Nevoscan/App/Main.qml
//     qmlModuleFile("Nevoscan.Kit", "symbols/house.svg")
//         // :/qt-project.org/imports/Nevoscan/Kit/symbols/house.svg

#include <QString>
#include <QUrl>

namespace nevo::qt {

// The resource folder of the module `uri` ("Nevoscan.Viewer"), as a file path (":/…/Viewer/").
inline QString qmlModuleFolder(const QString& uri) {
    QString folder = uri;
    folder.replace(QLatin1Char('.'), QLatin1Char('/'));
    return QStringLiteral(":/qt-project.org/imports/") + folder + QLatin1Char('/');
}

// The resource file at `path` inside the module `uri`, as a file path.
inline QString qmlModuleFile(const QString& uri, const QString& path) {
    return qmlModuleFolder(uri) + path;
}

// The same file as a URL (qrc:/…).
inline QUrl qmlModuleUrl(const QString& uri, const QString& path) {
    return QUrl(QStringLiteral("qrc") + qmlModuleFile(uri, path));
}

}  // namespace nevo::qt
