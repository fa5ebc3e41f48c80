/*
 * Carries notes from invisible text items up to the nearest ancestor whose attached host collects.
 * A text item finds its host and asks it for an update when its text, id or host changes. The host
 * folds these requests into one queued pass, which walks the subtree again and emits only when the
 * list differs. Since items look for hosts and not the reverse, switching a host on or off makes
 * the items below it search again.
 */
#include "kit/ui/KitInfoNotes.h"

#include <QMetaObject>

#include "kit/ui/QmlAttached.h"

namespace kit = nevo::kit;

namespace {

KitInfoHost* collectingHost(const QObject* item) {
    // A host that is attached but does not collect counts as absent, so a search passes through it
    // to the ancestors.
    auto* host = nevo::qt::qmlAttached<KitInfoHost>(item, false);
    return host && host->collects() ? host : nullptr;
}

}  // namespace

KitInfoText::KitInfoText(QQuickItem* parent) : QQuickItem(parent) {
    setVisible(false);  // takes no room in a column or group stack
    setSize({0, 0});
}

KitInfoText::~KitInfoText() {
    // The pass is queued, so it walks the tree after this item has left it, and the note drops
    // out.
    if (host_) host_->scheduleUpdate();
}

void KitInfoText::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    emit textChanged();
    if (host_) host_->scheduleUpdate();
}

QVariant KitInfoText::identifier() const {
    return identifier_ ? QVariant(*identifier_) : QVariant();
}

void KitInfoText::setIdentifier(const QVariant& identifier) {
    std::optional<QString> next;
    if (identifier.isValid() && !identifier.isNull()) next = identifier.toString();
    if (next == identifier_) return;
    identifier_ = next;
    // Both properties notify through this signal, so a change of the id alone still reaches its
    // bindings.
    emit textChanged();
    if (host_) host_->scheduleUpdate();
}

std::optional<kit::KitInfoNote> KitInfoText::note() const {
    std::optional<std::string> id;
    if (identifier_) id = identifier_->toStdString();
    return kit::infoNote(text_.toStdString(), id);
}

void KitInfoText::findHost() {
    KitInfoHost* next = KitInfoHost::nearest(parentItem(), true);
    if (next == host_) return;
    // The old host must hear of the move before the pointer changes. Its pass runs later, finds
    // this item pointing elsewhere and drops the note.
    if (host_) host_->scheduleUpdate();
    host_ = next;
    if (host_) host_->scheduleUpdate();
}

void KitInfoText::componentComplete() {
    QQuickItem::componentComplete();
    // Parent changes before completion are skipped in itemChange; this search makes up for them.
    findHost();
}

void KitInfoText::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemParentHasChanged && isComponentComplete()) findHost();
}

KitInfoHost::KitInfoHost(QObject* owner) : QObject(owner), owner_(qobject_cast<QQuickItem*>(owner)) {}

KitInfoHost* KitInfoHost::qmlAttachedProperties(QObject* owner) {
    return new KitInfoHost(owner);
}

KitInfoHost* KitInfoHost::nearest(QQuickItem* item, bool includeSelf) {
    for (QQuickItem* up = includeSelf ? item : (item ? item->parentItem() : nullptr); up;
         up = up->parentItem())
        if (auto* host = collectingHost(up)) return host;
    return nullptr;
}

void KitInfoHost::setCollects(bool collects) {
    if (collects == collects_) return;
    // This must be set before the subtree searches again, because the search tests it.
    collects_ = collects;
    emit collectsChanged();
    // Emitters below this item re-find their host: this one now, or the next one up.
    if (owner_) rehostSubtree(owner_);
    // Switching off empties the list at once. A pass still queued then compares empty with empty
    // and emits nothing.
    if (!collects_ && !notes_.empty()) {
        notes_.clear();
        emit notesChanged();
    }
}

void KitInfoHost::rehostSubtree(QQuickItem* item) {
    for (QQuickItem* child : item->childItems()) {
        if (auto* text = qobject_cast<KitInfoText*>(child)) text->findHost();
        rehostSubtree(child);
    }
}

QVariantList KitInfoHost::notes() const {
    QVariantList out;
    for (const auto& note : notes_)
        out.append(QVariantMap{{QStringLiteral("id"), QString::fromStdString(note.id)},
                               {QStringLiteral("text"), QString::fromStdString(note.text)}});
    return out;
}

void KitInfoHost::scheduleUpdate() {
    if (scheduled_) return;
    scheduled_ = true;
    QMetaObject::invokeMethod(this, &KitInfoHost::updateNow, Qt::QueuedConnection);
}

void KitInfoHost::collect(QQuickItem* item, std::vector<kit::KitInfoNote>& into) const {
    for (QQuickItem* child : item->childItems()) {
        if (auto* text = qobject_cast<KitInfoText*>(child)) {
            // An item that has not found this host yet is left out; finding it schedules another
            // pass.
            if (text->host() == this)
                if (const auto note = text->note()) kit::combineNotes(into, {*note});
            continue;
        }
        if (collectingHost(child)) continue;  // an inner host keeps its own notes
        collect(child, into);
    }
}

void KitInfoHost::updateNow() {
    // Cleared before collecting, so a change made from here on, even by a notesChanged handler,
    // can queue a new pass.
    scheduled_ = false;
    std::vector<kit::KitInfoNote> next;
    if (collects_ && owner_) collect(owner_, next);
    if (next == notes_) return;
    notes_ = std::move(next);
    emit notesChanged();
}

#include "moc_KitInfoNotes.cpp"
