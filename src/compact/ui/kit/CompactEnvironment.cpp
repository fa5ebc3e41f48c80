/*
 * Links the environments of QML objects into a tree of their own, so that a value set on one
 * object can be read from the objects inside it. A read climbs parent_ until an environment holds
 * the value; a write stores it in values_ and sends changed() down through children_. The tree is
 * repaired when an item's visual parent changes, when an environment appears between two others
 * and when one is destroyed. Links are made in setParentEnvironment, which keeps parent_ and
 * children_ in step but emits nothing, so its callers notify.
 */
#include "compact/ui/kit/CompactEnvironment.h"

#include <QMetaObject>
#include <QQuickItem>

#include "compact/ui/kit/PhonePaletteObject.h"

namespace {

// The false argument only looks: climbing the tree creates no environments on the objects it
// passes.
CompactEnvironment* existingEnvironment(const QObject* object) {
    return qobject_cast<CompactEnvironment*>(qmlAttachedPropertiesObject<CompactEnvironment>(object, false));
}

// The object an environment inherits from: the visual parent of an item; for any other object
// (a popup, for one) the item it is declared in, else the item it is shown in, else its owner.
QObject* environmentParentOf(const QObject* object) {
    // An item without a visual parent ends the climb here with null; its QObject parent is not
    // tried.
    if (const auto* item = qobject_cast<const QQuickItem*>(object)) return item->parentItem();
    if (auto* item = qobject_cast<QQuickItem*>(object->parent())) return item;
    if (auto* item = object->property("parent").value<QQuickItem*>()) return item;
    return object->parent();
}

}  // namespace

// The order matters: attachToParent must set parent_ before adoptDescendants runs, because
// adoption compares the descendants' parent_ with this one.
CompactEnvironment::CompactEnvironment(QObject* owner) : QObject(owner), owner_(owner) {
    if (auto* item = qobject_cast<QQuickItem*>(owner))
        connect(item, &QQuickItem::parentChanged, this, [this] {
            attachToParent();
            notifyTree();
        });
    attachToParent();
    // Attached objects are made on first use, so items further down may already have environments
    // that are linked past this one.
    if (auto* item = qobject_cast<QQuickItem*>(owner)) adoptDescendants(item);
    // The accent's colours follow the appearance.
    connect(PhonePaletteObject::instance(), &PhonePaletteObject::colorsChanged, this,
            &CompactEnvironment::changed);
    // While a component is being made, the owners of popups and the parents of items are set
    // after this; look again once the event loop turns.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Bindings are re-evaluated only if the second look finds another parent. With `this`
            // as context, the queued call is dropped if the environment is destroyed first.
            const CompactEnvironment* before = parent_;
            attachToParent();
            if (parent_ != before) notifyTree();
        },
        Qt::QueuedConnection);
}

CompactEnvironment::~CompactEnvironment() {
    // A copy, because setParentEnvironment removes each child from children_ while the loop runs.
    const auto children = children_;
    for (const auto& child : children)
        if (child) {
            // Children move up to this environment's parent: with A over B over C, destroying B
            // leaves C under A. They are then notified, since the values B supplied are gone.
            child->setParentEnvironment(parent_);
            child->notifyTree();
        }
    if (parent_) parent_->children_.removeAll(QPointer<CompactEnvironment>(this));
}

CompactEnvironment* CompactEnvironment::qmlAttachedProperties(QObject* owner) {
    // The owner becomes the QObject parent, so the environment is destroyed along with the object
    // it is attached to.
    return new CompactEnvironment(owner);
}

// Unlike existingEnvironment, this creates the environment if the object has none yet.
CompactEnvironment* CompactEnvironment::of(QObject* owner) {
    return qobject_cast<CompactEnvironment*>(qmlAttachedPropertiesObject<CompactEnvironment>(owner, true));
}

// Returns the nearest environment above the owner, or null when the climb runs out of objects.
CompactEnvironment* CompactEnvironment::findParentEnvironment() const {
    if (!owner_) return nullptr;
    for (QObject* up = environmentParentOf(owner_); up;) {
        if (auto* found = existingEnvironment(up); found && found != this) return found;
        // An item owned directly by a popup continues with the popup itself, not with its visual
        // parent, so the search goes on to where the popup is declared. The test against owner_
        // keeps a search that began at a popup from climbing back into it.
        if (QObject* popup = up->parent();
            qobject_cast<QQuickItem*>(up) && popup && popup != owner_ && popup->inherits("QQuickPopup")) {
            up = popup;
            continue;
        }
        up = environmentParentOf(up);
    }
    return nullptr;
}

void CompactEnvironment::attachToParent() {
    setParentEnvironment(findParentEnvironment());
}

// Takes this environment out of the old parent's list before adding it to the new one, so it is
// listed under one parent at a time. Null is allowed and makes it a root.
void CompactEnvironment::setParentEnvironment(CompactEnvironment* parent) {
    if (parent == parent_) return;
    if (parent_) parent_->children_.removeAll(QPointer<CompactEnvironment>(this));
    parent_ = parent;
    if (parent_) parent_->children_.append(QPointer<CompactEnvironment>(this));
}

// Searches the visual children and stops at the first environment on each branch, since deeper
// ones hang below that. If A holds C and B is created between them, C's parent is A, the same as
// B's, so C moves under B.
void CompactEnvironment::adoptDescendants(QQuickItem* item) {
    for (QQuickItem* child : item->childItems()) {
        if (auto* found = existingEnvironment(child)) {
            if (found->parent_ == parent_) {
                found->setParentEnvironment(this);
                found->notifyTree();
            }
            continue;
        }
        adoptDescendants(child);
    }
}

void CompactEnvironment::notifyTree() {
    emit changed();
    // Handlers of changed() may add or remove environments, so the loop runs over a copy, and the
    // null check skips those destroyed meanwhile.
    const auto children = children_;
    for (const auto& child : children)
        if (child) child->notifyTree();
}

// `get` picks one optional out of Values, and the nearest one that is set wins. What counts is
// being set, not being true: onCard = false inside a card that sets true reads false. If none is
// set, the result is an empty optional and the caller supplies the default.
template <class Get>
auto CompactEnvironment::inherited(Get get) const -> decltype(get(std::declval<const Values&>())) {
    for (const CompactEnvironment* env = this; env; env = env->parent_)
        if (auto value = get(env->values_)) return value;
    return {};
}

// Reads back the name of the parsed accent, not the text that was stored.
QString CompactEnvironment::phoneAccent() const {
    return QString::fromUtf8(toRaw(accent().kind));
}

void CompactEnvironment::setPhoneAccent(const QString& raw) {
    values_.accent = raw;
    notifyTree();
}

nevo::compact::PhoneAccent CompactEnvironment::accent() const {
    const auto raw = inherited([](const Values& v) { return v.accent; });
    return nevo::compact::PhoneAccent::fromRaw(raw ? raw->toStdString() : std::string("blue"));
}

bool CompactEnvironment::phoneOnCard() const {
    return inherited([](const Values& v) { return v.onCard; }).value_or(false);
}

void CompactEnvironment::setPhoneOnCard(bool onCard) {
    values_.onCard = onCard;
    notifyTree();
}

QJSValue CompactEnvironment::phoneViewerClose() const {
    const auto close = inherited([](const Values& v) { return v.viewerClose; });
    // The outer optional says that some environment set the value, the inner one that it is a
    // function; both must hold before unwrapping twice.
    return close && *close ? **close : QJSValue();
}

void CompactEnvironment::setPhoneViewerClose(const QJSValue& action) {
    // The conditional has the type optional<QJSValue>, so nullopt fills the inner optional and the
    // outer one still counts as set. That stops inherited() here instead of finding an action
    // further up.
    values_.viewerClose = action.isCallable() ? std::optional<QJSValue>(action) : std::nullopt;
    notifyTree();
}

QJSValue CompactEnvironment::phoneDismiss() const {
    const auto action = inherited([](const Values& v) { return v.dismiss; });
    return action && *action ? **action : QJSValue();
}

void CompactEnvironment::setPhoneDismiss(const QJSValue& action) {
    values_.dismiss = action.isCallable() ? std::optional<QJSValue>(action) : std::nullopt;
    notifyTree();
}

bool CompactEnvironment::phoneViewerPanelFills() const {
    return inherited([](const Values& v) { return v.panelFills; }).value_or(false);
}

void CompactEnvironment::setPhoneViewerPanelFills(bool fills) {
    values_.panelFills = fills;
    notifyTree();
}

namespace {
// Reads the appearance on each call and caches nothing, which is why the constructor passes
// colorsChanged on as changed().
QColor resolved(const nevo::kit::KitColorPair& pair) {
    return PhonePaletteObject::resolve(pair, PhonePaletteObject::instance()->isDark());
}
}  // namespace

QColor CompactEnvironment::accentColor() const {
    return resolved(accent().color());
}
QColor CompactEnvironment::accentTextColor() const {
    return resolved(accent().textColor());
}
QColor CompactEnvironment::accentSoftFill() const {
    return resolved(accent().softFill());
}
QColor CompactEnvironment::accentFaintFill() const {
    return resolved(accent().faintFill());
}
QColor CompactEnvironment::accentFillTone() const {
    return resolved(accent().fill(1));
}
QColor CompactEnvironment::onAccentColor() const {
    return resolved(accent().onAccentColor());
}
QColor CompactEnvironment::accentFill(qreal opacity) const {
    return resolved(accent().fill(opacity));
}

bool CompactEnvironment::closeViewer() {
    // The function is held in a local and no member is read after the call, so the action may
    // replace the property while it runs. True means that it was called, whatever it returned.
    QJSValue close = phoneViewerClose();
    if (!close.isCallable()) return false;
    close.call();
    return true;
}

bool CompactEnvironment::dismiss() {
    QJSValue action = phoneDismiss();
    if (!action.isCallable()) return false;
    action.call();
    return true;
}

#include "moc_CompactEnvironment.cpp"
