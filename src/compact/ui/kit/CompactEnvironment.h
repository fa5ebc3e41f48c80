#pragma once

// The compact layout's environment as an attached type that items inherit from their nearest
// ancestor that sets a value (through the visual parent chain; the items of a popup also through
// the popup and the item it is declared in):
//
//     Item {
//         CompactEnvironment.phoneAccent: "gold"           // the accent of everything inside
//         PhoneCard {                                      // sets phoneOnCard for its content
//             PhoneChip { title: "Alpha" }                 // reads the accent and the card flag
//         }
//     }
//
// A value nobody set reads as its default: the blue accent, not on a card, no viewer close
// action, no dismiss action, viewer panels that do not fill their sheets. The accent's colours are
// properties, resolved for the appearance in effect, so a binding follows an accent or appearance change.

#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqml.h>
#include <optional>

#include "compact/kit/PhoneAccent.h"

class QQuickItem;

class CompactEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("CompactEnvironment is an attached type")
    QML_ATTACHED(CompactEnvironment)
    // The accent's raw text ("blue", "gold", ...); an unknown text is blue.
    Q_PROPERTY(QString phoneAccent READ phoneAccent WRITE setPhoneAccent NOTIFY changed)
    // True inside a compact card: controls choose their on-card grounds.
    Q_PROPERTY(bool phoneOnCard READ phoneOnCard WRITE setPhoneOnCard NOTIFY changed)
    // The action that closes the compact viewer shown inside; undefined outside one. Writing
    // anything but a function stores absent for this item and the items inside it.
    Q_PROPERTY(QJSValue phoneViewerClose READ phoneViewerClose WRITE setPhoneViewerClose NOTIFY changed)
    // The dismiss action of the sheet or cover the item is shown in; undefined outside one.
    Q_PROPERTY(QJSValue phoneDismiss READ phoneDismiss WRITE setPhoneDismiss NOTIFY changed)
    // True where the compact viewer's panels fill the sheet that shows them.
    Q_PROPERTY(
        bool phoneViewerPanelFills READ phoneViewerPanelFills WRITE setPhoneViewerPanelFills NOTIFY changed)

    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY changed)
    Q_PROPERTY(QColor accentTextColor READ accentTextColor NOTIFY changed)
    Q_PROPERTY(QColor accentSoftFill READ accentSoftFill NOTIFY changed)
    Q_PROPERTY(QColor accentFaintFill READ accentFaintFill NOTIFY changed)
    // The tone of the accent's fills at any opacity (opaque here; the view sets the alpha).
    Q_PROPERTY(QColor accentFillTone READ accentFillTone NOTIFY changed)
    Q_PROPERTY(QColor onAccentColor READ onAccentColor NOTIFY changed)

public:
    explicit CompactEnvironment(QObject* owner);
    ~CompactEnvironment() override;

    static CompactEnvironment* qmlAttachedProperties(QObject* owner);
    static CompactEnvironment* of(QObject* owner);

    QString phoneAccent() const;
    void setPhoneAccent(const QString& raw);
    nevo::compact::PhoneAccent accent() const;
    bool phoneOnCard() const;
    void setPhoneOnCard(bool onCard);
    QJSValue phoneViewerClose() const;
    void setPhoneViewerClose(const QJSValue& action);
    QJSValue phoneDismiss() const;
    void setPhoneDismiss(const QJSValue& action);
    bool phoneViewerPanelFills() const;
    void setPhoneViewerPanelFills(bool fills);

    QColor accentColor() const;
    QColor accentTextColor() const;
    QColor accentSoftFill() const;
    QColor accentFaintFill() const;
    QColor accentFillTone() const;
    QColor onAccentColor() const;
    // The accent's fill at `opacity` (the binding does not follow changes: bind accentFillTone).
    Q_INVOKABLE QColor accentFill(qreal opacity) const;
    // Runs the viewer's close action; false when there is none.
    Q_INVOKABLE bool closeViewer();
    // Runs the presentation's dismiss action; false when there is none.
    Q_INVOKABLE bool dismiss();

signals:
    void changed();

private:
    struct Values {
        std::optional<QString> accent;
        std::optional<bool> onCard;
        std::optional<std::optional<QJSValue>> viewerClose;  // set: a function, or explicitly absent
        std::optional<std::optional<QJSValue>> dismiss;
        std::optional<bool> panelFills;
    };
    template <class Get>
    auto inherited(Get get) const -> decltype(get(std::declval<const Values&>()));

    void attachToParent();
    void setParentEnvironment(CompactEnvironment* parent);
    void adoptDescendants(QQuickItem* item);
    void notifyTree();
    CompactEnvironment* findParentEnvironment() const;

    QPointer<QObject> owner_;
    QPointer<CompactEnvironment> parent_;
    QList<QPointer<CompactEnvironment>> children_;
    Values values_;
};
