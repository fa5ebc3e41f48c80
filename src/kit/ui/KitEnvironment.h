#pragma once

// The control environment of the workspace kit as an attached type that items inherit from their
// nearest ancestor that sets a value (through the visual parent chain):
//
//     Item {
//         KitEnvironment.compactControls: true     // height 24, compact fonts and padding
//         Row { KitButton { text: "Apply" } }      // reads KitEnvironment.controlHeight: 24
//     }
//
// Items of a popup inherit from the popup and the item it is declared in. A value that nobody set
// is the default shown beside it; a value set on an item holds for it and
// everything inside it until a descendant sets it again.

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqml.h>
#include <optional>

class QQuickItem;

class KitEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("KitEnvironment is an attached type")
    QML_ATTACHED(KitEnvironment)
    // The control height in points, or undefined (absent, the default): controls then use 28.
    Q_PROPERTY(QVariant workspaceControlHeight READ workspaceControlHeight WRITE setWorkspaceControlHeight
                   NOTIFY changed)
    // The resolved height every kit control uses: workspaceControlHeight, or 28 when absent.
    Q_PROPERTY(qreal controlHeight READ controlHeight NOTIFY changed)
    Q_PROPERTY(bool workspaceControlsAreCompact READ workspaceControlsAreCompact WRITE
                   setWorkspaceControlsAreCompact NOTIFY changed)  // default false
    Q_PROPERTY(bool workspaceIsInPanel READ workspaceIsInPanel WRITE setWorkspaceIsInPanel NOTIFY changed)
    Q_PROPERTY(bool workspaceSegmentsAreTight READ workspaceSegmentsAreTight WRITE
                   setWorkspaceSegmentsAreTight NOTIFY changed)
    // True inside the wide workspace's panels and pages (default false).
    Q_PROPERTY(bool usesWorkspacePanels READ usesWorkspacePanels WRITE setUsesWorkspacePanels NOTIFY changed)
    // The control style in effect, "solid" (the default) or "glass": the grounds of the workspace's
    // controls draw in it. The root view writes it for the window; a subtree may force one.
    Q_PROPERTY(QString workspaceControlStyle READ workspaceControlStyle WRITE setWorkspaceControlStyle NOTIFY
                   changed)
    // Horizontal margin of content in a workspace column (default 16).
    Q_PROPERTY(
        qreal workspaceColumnMargin READ workspaceColumnMargin WRITE setWorkspaceColumnMargin NOTIFY changed)
    // Setting true: height 24 and compact controls for this item and everything inside it.
    Q_PROPERTY(bool compactControls READ compactControls WRITE setCompactControls NOTIFY changed)
    // Setting true: no height (28) and regular controls again, inside a compact area.
    Q_PROPERTY(bool regularControls READ regularControls WRITE setRegularControls NOTIFY changed)

public:
    explicit KitEnvironment(QObject* owner);
    ~KitEnvironment() override;

    static KitEnvironment* qmlAttachedProperties(QObject* owner);
    // The environment an object sees (its own attached object, made when missing).
    static KitEnvironment* of(QObject* owner);

    QVariant workspaceControlHeight() const;
    void setWorkspaceControlHeight(const QVariant& height);
    qreal controlHeight() const;
    bool workspaceControlsAreCompact() const;
    void setWorkspaceControlsAreCompact(bool compact);
    bool workspaceIsInPanel() const;
    void setWorkspaceIsInPanel(bool inPanel);
    bool workspaceSegmentsAreTight() const;
    void setWorkspaceSegmentsAreTight(bool tight);
    bool usesWorkspacePanels() const;
    void setUsesWorkspacePanels(bool uses);
    QString workspaceControlStyle() const;
    void setWorkspaceControlStyle(const QString& style);
    qreal workspaceColumnMargin() const;
    void setWorkspaceColumnMargin(qreal margin);
    bool compactControls() const { return compactSet_; }
    void setCompactControls(bool compact);
    bool regularControls() const { return regularSet_; }
    void setRegularControls(bool regular);

signals:
    void changed();

private:
    struct Values {
        std::optional<std::optional<qreal>> controlHeight;  // set: a height or explicitly none
        std::optional<bool> compact;
        std::optional<bool> inPanel;
        std::optional<bool> tight;
        std::optional<bool> usesPanels;
        std::optional<qreal> columnMargin;
        std::optional<bool> glass;
    };
    template <class Get>
    auto inherited(Get get) const -> decltype(get(std::declval<const Values&>()));

    void attachToParent();
    void setParentEnvironment(KitEnvironment* parent);
    void adoptDescendants(QQuickItem* item);
    void notifyTree();
    KitEnvironment* findParentEnvironment() const;

    QPointer<QObject> owner_;
    QPointer<KitEnvironment> parent_;
    QList<QPointer<KitEnvironment>> children_;
    Values values_;
    bool compactSet_ = false;
    bool regularSet_ = false;
};
