#pragma once

// What the Qt Quick page tests share: showing a page file over its model, finding its items by
// object name, clicking one, and putting a written recording into the library of a fresh documents folder.

#include <QPointF>
#include <QQuickItem>
#include <QQuickView>
#include <QSize>
#include <QUrl>
#include <QVariant>
#include <QQuickWindow>
#include <QString>
#include <QTest>
#include <filesystem>
#include <string>

#include "model/recording/Recording.h"
#include "store/RecordingLibrary.h"
#include "support/EdfTestFile.h"

namespace nevo::testing {

// The first visible item named `name` under `root`, searching hidden items' children too.
inline QQuickItem* findVisibleItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name && root->isVisible()) return root;
    for (auto* child : root->childItems())
        if (auto* found = findVisibleItem(child, name)) return found;
    return nullptr;
}

// The first item named `name` that is on screen: hidden items and everything under them are skipped.
inline QQuickItem* findShownItem(QQuickItem* root, const QString& name) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->objectName() == name) return root;
    for (auto* child : root->childItems())
        if (auto* found = findShownItem(child, name)) return found;
    return nullptr;
}

// A left click at the centre of `target`.
inline void clickCentre(QQuickWindow* window, QQuickItem* target) {
    const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, {}, centre);
}

// The library's entry for `file`, stored under "Recordings/", its first `channelCount` channels
// selected.
inline Recording libraryRecording(const EdfTestFile& file, const std::string& displayName,
                                  const std::string& anonymizedId, double durationSeconds, int channelCount) {
    Recording recording;
    recording.id = Uuid::random();
    recording.displayName = displayName;
    recording.anonymizedRecordingId = anonymizedId;
    recording.sandboxRelativePath = "Recordings/" + recording.id.text() + ".edf";
    recording.durationSeconds = durationSeconds;
    recording.channels = file.header().channels;
    recording.channelCount = channelCount;
    for (int i = 0; i < channelCount; ++i) recording.selectedChannelIndexes.push_back(i);
    recording.importedAt = Timestamp::fromUnixSeconds(1'735'689'600);
    return recording;
}

// Writes `file` at the recording's place under `root` and saves the library holding just it.
inline void saveToLibrary(const std::filesystem::path& root, const EdfTestFile& file,
                          const Recording& recording) {
    std::filesystem::create_directories(root / "Recordings");
    file.write(root / recording.sandboxRelativePath);
    nevo::store::RecordingLibrary(root).save({recording});
}

// Loads the page file `qml` over `model` into `view`, sized and shown; returns what went wrong, or an
// empty text once the window is exposed.
inline QString showPage(QQuickView& view, QObject* model, const QString& qml, QSize size) {
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setInitialProperties({{QStringLiteral("model"), QVariant::fromValue<QObject*>(model)}});
    view.setSource(QUrl(qml));
    if (view.status() != QQuickView::Ready)
        return view.errors().isEmpty() ? QStringLiteral("the page is not ready")
                                       : view.errors().first().toString();
    view.resize(size);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) return QStringLiteral("the window is not exposed");
    return {};
}

}  // namespace nevo::testing
