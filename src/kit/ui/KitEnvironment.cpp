/*
 * Gives QML objects control settings that pass down the visual tree. Each environment stores just
 * the values set on it and links to the nearest environment above; a getter walks up these links
 * to the first value set, then falls back to a default. Setters store a value and signal the whole
 * subtree. The links are refreshed when an item's parent changes, once more after construction,
 * and when an environment is inserted or destroyed.
 */
#include "kit/ui/KitEnvironment.h"

#include <QMetaObject>
#include <QQuickItem>
#include <cmath>

#include "kit/ui/QmlAttached.h"

namespace {

constexpr qreal regularControlHeight = 28;
constexpr qreal compactControlHeight = 24;
constexpr qreal defaultColumnMargin = 16;

KitEnvironment* existingEnvironment(const QObject* object) {
    return nevo::qt::qmlAttached<KitEnvironment>(object, false);
}

// The object an environment inherits from: the visual parent of an item; for any other object
// (a popup, for one) the item it is declared in, else the item it is shown in, else its owner.
QObject* environmentParentOf(const QObject* object) {
    if (const auto* item = qobject_cast<const QQuickItem*>(object)) return item->parentItem();
    if (auto* item = qobject_cast<QQuickItem*>(object->parent())) return item;
    if (auto* item = object->property("parent").value<QQuickItem*>()) return item;
    return object->parent();
}

}  // namespace

KitEnvironment::KitEnvironment(QObject* owner) : QObject(owner), owner_(owner) {
    if (auto* item = qobject_cast<QQuickItem*>(owner))
        connect(item, &QQuickItem::parentChanged, this, [this] {
            attachToParent();
            notifyTree();
        });
    // Must precede the adoption below, which recognises the descendants to take over by their
    // having the same parent as this one.
    attachToParent();
    if (auto* item = qobject_cast<QQuickItem*>(owner)) adoptDescendants(item);
    // While a component is being made, the owners of popups and the parents of items are set
    // after this; look again once the event loop turns.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const KitEnvironment* before = parent_;
            attachToParent();
            if (parent_ != before) notifyTree();
        },
        Qt::QueuedConnection);
}

KitEnvironment::~KitEnvironment() {
    // Works on a copy, since giving a child a new parent removes it from children_ during the
    // loop.
    const auto children = children_;
    for (const auto& child : children)
        if (child) {
            // The children move up to this environment's own parent, so they go on inheriting from
            // what lies above.
            child->setParentEnvironment(parent_);
            child->notifyTree();
        }
    if (parent_) parent_->children_.removeAll(QPointer<KitEnvironment>(this));
}

KitEnvironment* KitEnvironment::qmlAttachedProperties(QObject* owner) {
    return new KitEnvironment(owner);
}

KitEnvironment* KitEnvironment::of(QObject* owner) {
    return nevo::qt::qmlAttached<KitEnvironment>(owner, true);
}

KitEnvironment* KitEnvironment::findParentEnvironment() const {
    if (!owner_) return nullptr;
    // The walk covers objects without an environment too and stops at the first one that has one.
    // From an item directly owned by a popup it jumps to the popup, whose own environment is
    // tested next. The test against owner_ keeps a popup's own environment from walking back to
    // where it began.
    for (QObject* up = environmentParentOf(owner_); up;) {
        if (auto* found = existingEnvironment(up); found && found != this) return found;
        // A popup's items hang below the window's overlay; they inherit from the popup and the
        // item the popup is declared in.
        if (QObject* popup = up->parent();
            qobject_cast<QQuickItem*>(up) && popup && popup != owner_ && popup->inherits("QQuickPopup")) {
            up = popup;
            continue;
        }
        up = environmentParentOf(up);
    }
    return nullptr;
}

void KitEnvironment::attachToParent() {
    setParentEnvironment(findParentEnvironment());
}

// The one place that changes parent_, keeping it and the parent's child list in step.
void KitEnvironment::setParentEnvironment(KitEnvironment* parent) {
    if (parent == parent_) return;
    if (parent_) parent_->children_.removeAll(QPointer<KitEnvironment>(this));
    parent_ = parent;
    if (parent_) parent_->children_.append(QPointer<KitEnvironment>(this));
}

// Environments made inside this item before this one existed inherited past it; they inherit from
// this one now.
void KitEnvironment::adoptDescendants(QQuickItem* item) {
    for (QQuickItem* child : item->childItems()) {
        if (auto* found = existingEnvironment(child)) {
            // With an outer environment A and an inner C already linked to A, a new one between
            // them also has A as parent, so C is moved under it. A descendant linked elsewhere is
            // left alone.
            if (found->parent_ == parent_) {
                found->setParentEnvironment(this);
                found->notifyTree();
            }
            // Deeper environments in this branch inherit through the one found, so the search goes
            // no further down.
            continue;
        }
        adoptDescendants(child);
    }
}

void KitEnvironment::notifyTree() {
    emit changed();
    // A handler of changed() may add or remove environments, so the loop runs over a copy whose
    // pointers turn null for destroyed children.
    const auto children = children_;
    for (const auto& child : children)
        if (child) child->notifyTree();
}

template <class Get>
auto KitEnvironment::inherited(Get get) const -> decltype(get(std::declval<const Values&>())) {
    // An explicit false counts as set and ends the walk, so an inner object can switch off what an
    // outer one switched on.
    for (const KitEnvironment* env = this; env; env = env->parent_)
        if (auto value = get(env->values_)) return value;
    return {};
}

QVariant KitEnvironment::workspaceControlHeight() const {
    // The height is an optional inside an optional. An empty outer one means not set here, so the
    // walk goes on; a set outer one with an empty inner one means the regular height and ends the
    // walk.
    const auto height = inherited([](const Values& v) { return v.controlHeight; });
    if (height && *height) return QVariant(**height);
    return {};
}

void KitEnvironment::setWorkspaceControlHeight(const QVariant& height) {
    bool ok = false;
    const qreal value = height.isValid() && !height.isNull() ? height.toReal(&ok) : 0;
    // Undefined, null, non-numeric, zero, negative or non-finite input stores an explicit regular
    // height instead of returning to the inherited one.
    values_.controlHeight =
        ok && std::isfinite(value) && value > 0 ? std::optional<qreal>(value) : std::nullopt;
    notifyTree();
}

qreal KitEnvironment::controlHeight() const {
    const auto height = inherited([](const Values& v) { return v.controlHeight; });
    // Both no setting at all and an explicit regular height give 28, while
    // workspaceControlHeight() returns an invalid variant for them.
    return height && *height ? **height : regularControlHeight;
}

bool KitEnvironment::workspaceControlsAreCompact() const {
    return inherited([](const Values& v) { return v.compact; }).value_or(false);
}

void KitEnvironment::setWorkspaceControlsAreCompact(bool compact) {
    values_.compact = compact;
    notifyTree();
}

bool KitEnvironment::workspaceIsInPanel() const {
    return inherited([](const Values& v) { return v.inPanel; }).value_or(false);
}

void KitEnvironment::setWorkspaceIsInPanel(bool inPanel) {
    values_.inPanel = inPanel;
    notifyTree();
}

bool KitEnvironment::workspaceSegmentsAreTight() const {
    return inherited([](const Values& v) { return v.tight; }).value_or(false);
}

void KitEnvironment::setWorkspaceSegmentsAreTight(bool tight) {
    values_.tight = tight;
    notifyTree();
}

bool KitEnvironment::usesWorkspacePanels() const {
    return inherited([](const Values& v) { return v.usesPanels; }).value_or(false);
}

void KitEnvironment::setUsesWorkspacePanels(bool uses) {
    values_.usesPanels = uses;
    notifyTree();
}

QString KitEnvironment::workspaceControlStyle() const {
    const bool glass = inherited([](const Values& v) { return v.glass; }).value_or(false);
    return glass ? QStringLiteral("glass") : QStringLiteral("solid");
}

// Storing false for "solid" overrides a "glass" set further up.
void KitEnvironment::setWorkspaceControlStyle(const QString& style) {
    // Any text but "glass" is solid.
    values_.glass = style == QLatin1String("glass");
    notifyTree();
}

qreal KitEnvironment::workspaceColumnMargin() const {
    return inherited([](const Values& v) { return v.columnMargin; }).value_or(defaultColumnMargin);
}

void KitEnvironment::setWorkspaceColumnMargin(qreal margin) {
    // A non-finite margin is stored as 16 and hides an outer margin; zero and negative values are
    // kept as given.
    values_.columnMargin = std::isfinite(margin) ? margin : defaultColumnMargin;
    notifyTree();
}

void KitEnvironment::setCompactControls(bool compact) {
    if (compact == compactSet_) return;
    compactSet_ = compact;
    if (compact) {
        // Compact and regular exclude each other. Clearing the other flag makes a later
        // setRegularControls(false) return early instead of wiping the values set here.
        regularSet_ = false;
        values_.controlHeight = std::optional<qreal>(compactControlHeight);
        values_.compact = true;
    } else {
        // Switching off empties both values, so they are inherited again.
        values_.controlHeight.reset();
        values_.compact.reset();
    }
    notifyTree();
}

void KitEnvironment::setRegularControls(bool regular) {
    if (regular == regularSet_) return;
    regularSet_ = regular;
    if (regular) {
        compactSet_ = false;
        // The inner optional is left empty on purpose: inside an ancestor set to 24 this restores
        // 28, whereas reset() would inherit the 24.
        values_.controlHeight = std::optional<qreal>();
        values_.compact = false;
    } else {
        values_.controlHeight.reset();
        values_.compact.reset();
    }
    notifyTree();
}

#include "moc_KitEnvironment.cpp"
