#pragma once

// The comparison tab's header bar (`ViewerCompareHeaderModel`): the sync button's caption and
// value, each side's recording name ("Recording" when the library no longer holds it) and the
// recording menus (the library's recordings newest import first, at most 20, the side's own one
// checked). It reads the comparison from its `viewer` (the screen of the comparison tab, which
// need not appear) and the sync and the active side from the two sides' screens.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <optional>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "kit/ui/RecordList.h"

class ViewerModel;
Q_MOC_INCLUDE("viewer/ui/ViewerModel.h")

class ViewerCompareHeaderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The comparison tab's screen, and the screens of its two sides while they are shown.
    Q_PROPERTY(ViewerModel* viewer READ viewer WRITE setViewer NOTIFY viewersChanged)
    Q_PROPERTY(ViewerModel* leftViewer READ leftViewer WRITE setLeftViewer NOTIFY viewersChanged)
    Q_PROPERTY(ViewerModel* rightViewer READ rightViewer WRITE setRightViewer NOTIFY viewersChanged)
    Q_PROPERTY(bool isSyncOn READ isSyncOn NOTIFY sidesChanged)
    Q_PROPERTY(QString activeSide READ activeSide NOTIFY sidesChanged)  // "left" / "right"
    Q_PROPERTY(QString syncCaption READ syncCaption NOTIFY sidesChanged)
    Q_PROPERTY(QString syncValue READ syncValue NOTIFY sidesChanged)
    Q_PROPERTY(QUuid leftRecordingId READ leftRecordingId NOTIFY changed)
    Q_PROPERTY(QUuid rightRecordingId READ rightRecordingId NOTIFY changed)
    Q_PROPERTY(QString leftName READ leftName NOTIFY changed)
    Q_PROPERTY(QString rightName READ rightName NOTIFY changed)
    Q_PROPERTY(bool leftAvailable READ leftAvailable NOTIFY changed)
    Q_PROPERTY(bool rightAvailable READ rightAvailable NOTIFY changed)
    // The sides' recording menus (roles title, recordingId, isChecked).
    Q_PROPERTY(RecordListModel* leftMenu READ leftMenu CONSTANT)
    Q_PROPERTY(RecordListModel* rightMenu READ rightMenu CONSTANT)

public:
    // A recording of a side's menu, by its place in the menu.
    struct MenuEntry {
        std::size_t position = 0;
        QString title;
        QUuid recordingId;
        bool isChecked = false;

        bool operator==(const MenuEntry&) const = default;
    };

    explicit ViewerCompareHeaderModel(QObject* parent = nullptr);

    ViewerModel* viewer() const;
    void setViewer(ViewerModel* viewer);
    ViewerModel* leftViewer() const;
    void setLeftViewer(ViewerModel* viewer);
    ViewerModel* rightViewer() const;
    void setRightViewer(ViewerModel* viewer);

    // On while neither side is shown.
    bool isSyncOn() const;
    QString activeSide() const;
    QUuid leftRecordingId() const;
    QUuid rightRecordingId() const;
    QString syncCaption() const;
    QString syncValue() const;
    QString leftName() const { return nameOf(leftRecordingId()); }
    QString rightName() const { return nameOf(rightRecordingId()); }
    bool leftAvailable() const { return titleOf(leftRecordingId()).has_value(); }
    bool rightAvailable() const { return titleOf(rightRecordingId()).has_value(); }
    RecordListModel* leftMenu() const { return leftMenu_; }
    RecordListModel* rightMenu() const { return rightMenu_; }
    std::vector<MenuEntry> menuFor(const QUuid& id) const;

    // A menu choice: that side shows the recording (reported) unless it is the side's own.
    Q_INVOKABLE bool choose(bool right, const QUuid& recordingId);
    // A tap in a pane: that side becomes the active one (reported) unless it is already.
    Q_INVOKABLE bool activate(const QString& side);
    // The sync button: both sides page together, or each on its own.
    Q_INVOKABLE void setSyncOn(bool on);

signals:
    void viewersChanged();
    // The sides' sync or active side changed.
    void sidesChanged();
    // The comparison's recordings or the library changed.
    void changed();
    void recordingChosen(bool right, const QUuid& recordingId);
    void sideActivated(const QString& side);

private:
    void follow(QPointer<ViewerModel>& slot, ViewerModel* viewer, QList<QMetaObject::Connection>& connections,
                void (ViewerCompareHeaderModel::*notice)());
    ViewerModel* linkViewer() const;
    std::optional<QString> titleOf(const QUuid& id) const;
    QString nameOf(const QUuid& id) const;
    void syncMenus();

    QPointer<ViewerModel> viewer_;
    QPointer<ViewerModel> left_;
    QPointer<ViewerModel> right_;
    QList<QMetaObject::Connection> viewerConnections_;
    QList<QMetaObject::Connection> leftConnections_;
    QList<QMetaObject::Connection> rightConnections_;
    RecordList<MenuEntry>* leftMenu_ = nullptr;
    RecordList<MenuEntry>* rightMenu_ = nullptr;
};
