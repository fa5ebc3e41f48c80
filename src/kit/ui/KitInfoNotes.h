#pragma once

// Information notes in QML. A view places an invisible note:
//
//     KitInfoText { text: "Filters apply to the display only." }   // identifier optional
//
// and the nearest ancestor item that collects notes shows them:
//
//     Item {
//         id: card
//         KitInfoHost.collects: true
//         KitInfoMark { title: "Filters"; notes: card.KitInfoHost.notes }
//     }
//
// Notes are combined in view order (depth first through the host's items), one per id (the
// first keeps its place and text); a host takes the notes of its subtree and ancestors never
// see them.

#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <optional>
#include <vector>

#include "kit/KitInfoNotes.h"

class KitInfoHost;

class KitInfoText : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // The note's id; undefined (the default) uses the text.
    Q_PROPERTY(QVariant identifier READ identifier WRITE setIdentifier NOTIFY textChanged)

public:
    explicit KitInfoText(QQuickItem* parent = nullptr);
    ~KitInfoText() override;

    QString text() const { return text_; }
    void setText(const QString& text);
    QVariant identifier() const;
    void setIdentifier(const QVariant& identifier);

    std::optional<nevo::kit::KitInfoNote> note() const;
    void findHost();
    KitInfoHost* host() const { return host_; }

signals:
    void textChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    QString text_;
    std::optional<QString> identifier_;
    QPointer<KitInfoHost> host_;
};

class KitInfoHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("KitInfoHost is an attached type")
    QML_ATTACHED(KitInfoHost)
    // True makes the item a host: it collects the notes of its subtree.
    Q_PROPERTY(bool collects READ collects WRITE setCollects NOTIFY collectsChanged)
    // The collected notes: a list of {id, text} in view order.
    Q_PROPERTY(QVariantList notes READ notes NOTIFY notesChanged)
    Q_PROPERTY(int count READ count NOTIFY notesChanged)

public:
    explicit KitInfoHost(QObject* owner);
    static KitInfoHost* qmlAttachedProperties(QObject* owner);

    bool collects() const { return collects_; }
    void setCollects(bool collects);
    QVariantList notes() const;
    int count() const { return static_cast<int>(notes_.size()); }
    const std::vector<nevo::kit::KitInfoNote>& noteList() const { return notes_; }

    // The nearest collecting host of an item (the item itself included when `includeSelf`).
    static KitInfoHost* nearest(QQuickItem* item, bool includeSelf);
    // Recomputes the notes (on the next turn of the event loop, once per turn).
    void scheduleUpdate();
    void updateNow();

signals:
    void collectsChanged();
    void notesChanged();

private:
    void collect(QQuickItem* item, std::vector<nevo::kit::KitInfoNote>& into) const;
    void rehostSubtree(QQuickItem* item);

    QPointer<QQuickItem> owner_;
    bool collects_ = false;
    bool scheduled_ = false;
    std::vector<nevo::kit::KitInfoNote> notes_;
};
