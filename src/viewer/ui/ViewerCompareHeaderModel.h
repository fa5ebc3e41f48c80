#pragma once

// The comparison tab's header bar (`ViewerCompareHeaderModel`): the sync button's caption and
// value, each side's recording name ("Recording" when the library no longer holds it) and the
// recording menus (the library's recordings newest import first, at most 20, the side's own one
// checked).

#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>

class ViewerCompareHeaderModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSyncOn READ isSyncOn WRITE setSyncOn NOTIFY changed)
    Q_PROPERTY(QString activeSide READ activeSide WRITE setActiveSide NOTIFY changed)  // "left" / "right"
    // The library's recordings, newest import first: [{title, recordingId}].
    Q_PROPERTY(QVariantList recordings READ recordings WRITE setRecordings NOTIFY changed)
    Q_PROPERTY(QString leftRecordingId READ leftRecordingId WRITE setLeftRecordingId NOTIFY changed)
    Q_PROPERTY(QString rightRecordingId READ rightRecordingId WRITE setRightRecordingId NOTIFY changed)
    Q_PROPERTY(QString syncCaption READ syncCaption NOTIFY changed)
    Q_PROPERTY(QString syncValue READ syncValue NOTIFY changed)
    Q_PROPERTY(QString leftName READ leftName NOTIFY changed)
    Q_PROPERTY(QString rightName READ rightName NOTIFY changed)
    Q_PROPERTY(bool leftAvailable READ leftAvailable NOTIFY changed)
    Q_PROPERTY(bool rightAvailable READ rightAvailable NOTIFY changed)
    Q_PROPERTY(QVariantList leftMenu READ leftMenu NOTIFY changed)  // [{title, recordingId, isChecked}]
    Q_PROPERTY(QVariantList rightMenu READ rightMenu NOTIFY changed)

public:
    explicit ViewerCompareHeaderModel(QObject* parent = nullptr);

    bool isSyncOn() const { return syncOn_; }
    void setSyncOn(bool on);
    QString activeSide() const { return activeSide_; }
    void setActiveSide(const QString& side);
    QVariantList recordings() const { return recordings_; }
    void setRecordings(const QVariantList& recordings);
    QString leftRecordingId() const { return left_; }
    void setLeftRecordingId(const QString& id);
    QString rightRecordingId() const { return right_; }
    void setRightRecordingId(const QString& id);

    QString syncCaption() const;
    QString syncValue() const;
    QString leftName() const { return nameOf(left_); }
    QString rightName() const { return nameOf(right_); }
    bool leftAvailable() const { return titleOf(left_).has_value(); }
    bool rightAvailable() const { return titleOf(right_).has_value(); }
    QVariantList leftMenu() const { return menuFor(left_); }
    QVariantList rightMenu() const { return menuFor(right_); }

    // A menu choice: reported only when it differs from the side's recording.
    Q_INVOKABLE bool choose(bool right, const QString& recordingId);
    // A tap in a pane: reported only when that side is not active yet.
    Q_INVOKABLE bool activate(const QString& side);

signals:
    void changed();
    void recordingChosen(bool right, const QString& recordingId);
    void sideActivated(const QString& side);

private:
    std::optional<QString> titleOf(const QString& id) const;
    QString nameOf(const QString& id) const;
    QVariantList menuFor(const QString& id) const;

    bool syncOn_ = true;
    QString activeSide_ = QStringLiteral("left");
    QVariantList recordings_;
    QString left_;
    QString right_;
};
