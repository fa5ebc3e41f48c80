#pragma once

// What the export panels' "Save As…" dialog asks of C++: where it proposes the copy (the user's
// documents folder, or the home folder on an account without one, under the saved file's own name)
// and the copy itself, which never replaces an item at the chosen place unless the user said yes
// to that. GUI thread only.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class ExportSaveAs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Why the last copy was not written; empty after one that was.
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)

public:
    explicit ExportSaveAs(QObject* parent = nullptr) : QObject(parent) {}

    QString failure() const { return failure_; }

    Q_INVOKABLE QUrl proposedFolder() const;
    Q_INVOKABLE QUrl proposedFile(const QUrl& source) const;
    // Copies the saved file or folder `source` to `target`: "saved", "needsConfirmation" (an item
    // is there and `replaceConfirmed` is false: nothing was written) or "failed" (see `failure`).
    Q_INVOKABLE QString copy(const QUrl& source, const QUrl& target, bool replaceConfirmed);

signals:
    void failureChanged();

private:
    void setFailure(const QString& failure);

    QString failure_;
};
