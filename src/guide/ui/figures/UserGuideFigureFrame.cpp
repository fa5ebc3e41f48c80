/*
 * Keeps a guide figure's picture, its numbered badges and its accessible description in step with
 * the chosen kind. Changes of kind, source or host lead to rebuildPicture(), which replaces the
 * picture item; refresh() takes focus away from the picture, measures the marks under the card and
 * publishes the badges. A hook on the window repeats refresh() for each frame while the figure is
 * visible, so a changed host or source needs no refresh of its own. Nothing is built until the
 * component is complete and both a kind and a host are set.
 */
#include "guide/ui/figures/UserGuideFigureFrame.h"

#include <cstdint>

#include <QAccessible>
#include <QAccessibleObject>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqml.h>
#include <cstdint>

#include "guide/figures/UserGuideFigureKinds.h"
#include "guide/ui/figures/UserGuideSampleStore.h"
#include "guide/ui/marks/UserGuideMark.h"
#include "kit/ui/QmlModuleFiles.h"
#include "kit/ui/QtConversions.h"

namespace figures = nevo::guide::figures;
using nevo::guide::FigureKind;
using nevo::qt::text;

namespace {

// The whole figure is one element for assistive tools: the caption, no children.
class FigureAccessible : public QAccessibleObject {
public:
    explicit FigureAccessible(UserGuideFigureFrame* frame) : QAccessibleObject(frame) {}

    UserGuideFigureFrame* frame() const { return static_cast<UserGuideFigureFrame*>(object()); }
    QWindow* window() const override { return frame()->window(); }
    QAccessibleInterface* parent() const override {
        // Parent items without an interface of their own are skipped; with none found, the window
        // stands in, and outside a window the result is null.
        for (QQuickItem* up = frame()->parentItem(); up; up = up->parentItem())
            if (QAccessibleInterface* found = QAccessible::queryAccessibleInterface(up)) return found;
        return frame()->window() ? QAccessible::queryAccessibleInterface(frame()->window()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text which) const override {
        return which == QAccessible::Name ? frame()->caption() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !frame()->isVisible();
        state.readOnly = true;
        return state;
    }
    QRect rect() const override {
        const UserGuideFigureFrame* item = frame();
        if (!item->window()) return {};
        const QPointF topLeft = item->mapToGlobal(QPointF(0, 0));
        // Rounded outwards to whole pixels: an item from 10.4 to 20.2 is reported as 10 to 21, so
        // no edge is cut off.
        return QRectF(topLeft, QSizeF(item->width(), item->height())).toAlignedRect();
    }
};

// Qt asks the installed factories in turn, so null for other objects leaves them to the factories
// that know them.
QAccessibleInterface* figureAccessibleFactory(const QString&, QObject* object) {
    if (auto* frame = qobject_cast<UserGuideFigureFrame*>(object)) return new FigureAccessible(frame);
    return nullptr;
}

}  // namespace

UserGuideFigureFrame::UserGuideFigureFrame(QQuickItem* parent) : QQuickItem(parent) {}

UserGuideFigureFrame::~UserGuideFigureFrame() {
    // The hook's lambda calls refresh() on this object, so it is cut before the members that
    // refresh() uses are destroyed.
    disconnect(frameHook_);
}

void UserGuideFigureFrame::setKind(const QString& kind) {
    if (kindText_ == kind) return;
    kindText_ = kind;
    // A name that does not parse leaves kind_ empty while kindText_ keeps the name; the figure
    // then has no caption, badges or picture.
    kind_ = nevo::enums::parse<FigureKind>(kind.toStdString());
    emit kindChanged();
    emit figureScaleChanged();
    rebuildPicture();
    refresh();
}

void UserGuideFigureFrame::setHighlighted(const QVariant& highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    emit highlightedChanged();
    refresh();
}

void UserGuideFigureFrame::setCard(QQuickItem* card) {
    if (card_ == card) return;
    card_ = card;
    emit cardChanged();
    refresh();
}

void UserGuideFigureFrame::setPictureHost(QQuickItem* host) {
    if (pictureHost_ == host) return;
    // Without this the old host's width would go on resizing a picture that now sits in the new
    // one.
    if (pictureHost_) disconnect(pictureHost_, nullptr, this, nullptr);
    pictureHost_ = host;
    if (host)
        connect(host, &QQuickItem::widthChanged, this, [this] {
            if (picture_ && pictureHost_) picture_->setWidth(pictureHost_->width());
        });
    emit pictureHostChanged();
    rebuildPicture();
}

void UserGuideFigureFrame::setPictureSource(const QUrl& source) {
    if (pictureSource_ == source) return;
    pictureSource_ = source;
    emit pictureSourceChanged();
    rebuildPicture();
}

QString UserGuideFigureFrame::caption() const {
    return kind_ ? text(figures::figureKindInfo(*kind_).caption) : QString();
}

qreal UserGuideFigureFrame::designWidth() const {
    return kind_ ? figures::figureKindInfo(*kind_).designWidth : 660;
}

int UserGuideFigureFrame::markCount() const {
    return kind_ ? nevo::guide::figureMarkCount(*kind_) : 0;
}

QUrl UserGuideFigureFrame::pictureUrl() const {
    if (!kind_) return {};
    return nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Guide"),
                                  QStringLiteral("figures/") +
                                      text(figures::figureKindInfo(*kind_).pictureView) +
                                      QStringLiteral(".qml"));
}

qreal UserGuideFigureFrame::figureScale() const {
    return figures::figureScale(width(), designWidth());
}

QVariantMap UserGuideFigureFrame::openingState(FigureKind kind) {
    switch (figures::figureKindInfo(kind).opening) {
        case figures::FigureOpening::removalStart: {
            const auto& start = UserGuideSampleStore::samples().removalStart;
            QVariantList removed;
            for (const std::int64_t index : start.removed) removed << static_cast<int>(index);
            return {{QStringLiteral("removed"), removed},
                    {QStringLiteral("selected"), static_cast<int>(start.selected)},
                    {QStringLiteral("showsGrid"), start.showsGrid}};
        }
        case figures::FigureOpening::showsOriginal:
            return {{QStringLiteral("showsOriginal"), true}};
        case figures::FigureOpening::customSegment:
            return {{QStringLiteral("kind"), QStringLiteral("customSegment")}};
        case figures::FigureOpening::none:
            break;
    }
    return {};
}

std::optional<int> UserGuideFigureFrame::highlightedNumber() const {
    // QML's undefined arrives as an invalid variant and its null as a null one; both mean that no
    // mark is lit. Text such as "2" converts to 2, while "two" fails the conversion and also
    // counts as none.
    if (!highlighted_.isValid() || highlighted_.isNull()) return std::nullopt;
    bool ok = false;
    const int number = highlighted_.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// The base call comes first because it sets the completed flag that rebuildPicture() tests.
// Earlier calls from the setters, made while QML was still assigning properties, returned without
// building, so this is the first real build.
void UserGuideFigureFrame::componentComplete() {
    QQuickItem::componentComplete();
    UserGuideSampleStore::prepare();
    rebuildPicture();
    refresh();
}

void UserGuideFigureFrame::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width()) {
        emit figureScaleChanged();
        refresh();
    }
}

void UserGuideFigureFrame::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange) return;
    // Also runs when the item leaves its window or moves to another, so that the old window no
    // longer triggers refreshes.
    disconnect(frameHook_);
    if (!value.window) return;
    // The window's items are accessible by now; the figure answers for itself, not its children.
    QAccessible::installFactory(figureAccessibleFactory);
    // Marks follow every layout change of the picture: measured again before each frame.
    frameHook_ = connect(value.window, &QQuickWindow::afterAnimating, this, [this] {
        if (isVisible()) refresh();
    });
}

void UserGuideFigureFrame::rebuildPicture() {
    // The old picture leaves the item tree at once, so it is no longer drawn, but it is deleted
    // later because this call may come from one of its own handlers.
    if (picture_) {
        picture_->setParentItem(nullptr);
        picture_->deleteLater();
        picture_ = nullptr;
        emit pictureChanged();
    }
    if (!kind_ || !pictureHost_ || !isComponentComplete()) return;
    // A kind whose picture is not built yet shows its card and caption only.
    const QUrl url = pictureSource_.isEmpty() ? pictureUrl() : pictureSource_;
    // QFile reads resources by a path that starts with a colon: qrc:/a/b.qml becomes :/a/b.qml.
    const QString file =
        url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path() : url.toLocalFile();
    if (!QFile::exists(file)) return;
    QQmlEngine* engine = qmlEngine(this);
    if (!engine) return;
    QQmlComponent component(engine, url);
    if (component.isError()) {
        qWarning().noquote() << "guide figure" << kindText_ << component.errorString();
        return;
    }
    // The picture sees nothing of the frame's own file: it is made in the engine's root context.
    QObject* object = component.beginCreate(engine->rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        // An object returned by beginCreate() needs its completeCreate(), even when it is not an
        // item and is deleted next.
        if (object) component.completeCreate();
        delete object;
        return;
    }
    // Set between beginCreate() and completeCreate(), so the picture's own completion handlers
    // already see these values. A key the picture does not declare is skipped, since setProperty()
    // would otherwise add a dynamic property that no binding follows.
    QVariantMap state = openingState(*kind_);
    state.insert(QStringLiteral("figureKind"), kindText_);
    for (auto it = state.cbegin(); it != state.cend(); ++it)
        if (item->metaObject()->indexOfProperty(it.key().toUtf8().constData()) >= 0)
            item->setProperty(it.key().toUtf8().constData(), it.value());
    // Ownership is taken explicitly so that the QML garbage collector leaves the item alone; the
    // QObject parent deletes it instead. The parent item set after it places the picture on screen
    // but does not own it.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(this);
    item->setParentItem(pictureHost_);
    item->setWidth(pictureHost_->width());
    component.completeCreate();
    picture_ = item;
    emit pictureChanged();
}

// Walks the whole item tree on each refresh, because a picture can create items after it was
// built, through loaders or repeaters for example. The focus policy is written where such a
// property exists and is not already off, so repeated passes leave it alone.
void UserGuideFigureFrame::keepFocusOut(QQuickItem* item) {
    if (!item) return;
    item->setActiveFocusOnTab(false);
    if (item->hasActiveFocus()) item->setFocus(false);
    static const char* const policy = "focusPolicy";
    if (const QVariant value = item->property(policy); value.isValid() && value.toInt() != Qt::NoFocus)
        item->setProperty(policy, static_cast<int>(Qt::NoFocus));
    for (QQuickItem* child : item->childItems()) keepFocusOut(child);
}

void UserGuideFigureFrame::refresh() {
    keepFocusOut(picture_);
    // Without a kind or a card the list stays empty, which clears badges left from before.
    QVariantList badges;
    if (kind_ && card_) {
        const double scale = figureScale();
        const auto spots = figures::resolveMarks(UserGuideMark::markTree(card_));
        for (const figures::FigureBadge& badge : figures::figureBadges(*kind_, spots, highlightedNumber())) {
            const figures::BadgeGeometry g =
                figures::badgeGeometry(badge.spot.bounds, badge.spot.placement, scale);
            badges << QVariantMap{{QStringLiteral("number"), badge.number},
                                  {QStringLiteral("mark"), text(toRaw(badge.mark))},
                                  {QStringLiteral("placement"), text(toRaw(badge.spot.placement))},
                                  {QStringLiteral("x"), g.centreX},
                                  {QStringLiteral("y"), g.centreY},
                                  {QStringLiteral("diameter"), g.diameter},
                                  {QStringLiteral("fontSize"), g.fontSize},
                                  {QStringLiteral("ringWidth"), g.ringWidth},
                                  {QStringLiteral("haloX"), g.halo.x},
                                  {QStringLiteral("haloY"), g.halo.y},
                                  {QStringLiteral("haloWidth"), g.halo.width},
                                  {QStringLiteral("haloHeight"), g.halo.height},
                                  {QStringLiteral("haloRadius"), g.haloRadius},
                                  {QStringLiteral("haloStroke"), g.haloStroke},
                                  {QStringLiteral("isLit"), badge.isLit},
                                  {QStringLiteral("isDimmed"), badge.isDimmed}};
        }
    }
    // This runs for every frame, so an unchanged list must end here: emitting regardless would
    // make QML update its badges each time.
    if (badges == badges_) return;
    badges_ = badges;
    emit badgesChanged();
}

#include "moc_UserGuideFigureFrame.cpp"
