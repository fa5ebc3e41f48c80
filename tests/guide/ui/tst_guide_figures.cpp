// The guide's live figures on screen, offscreen: the shared picture pieces, the frame's rules over
// a small picture of its own (badge numbers with gaps, nesting and siblings, scale, badge size,
// lit and dimmed, input kept out, one accessible element), and every kind of the table at full
// and half width with whatever picture it has.

#include <QAccessible>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

#include "guide/figures/UserGuideFigureKinds.h"
#include "guide/ui/figures/UserGuideSampleStore.h"
#include "guide/ui/marks/UserGuideMark.h"
#include "kit/ui/KitPaletteObject.h"
#include "support/QtTestMain.h"
#include "support/QuickFind.h"

namespace figures = nevo::guide::figures;
using nevo::guide::FigureKind;

namespace {

QQuickItem* find(QQuickItem* root, const QString& name) {
    return nevo::testing::findItem(root, name);
}
void findAll(QQuickItem* root, const QString& name, QList<QQuickItem*>& out) {
    if (!root) return;
    if (root->objectName() == name) out << root;
    for (QQuickItem* child : root->childItems()) findAll(child, name, out);
}
QString raw(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Everything a click, drag or wheel could change in a picture: for each item in tree order, the
// values of the state properties it has.
QStringList stateOf(QQuickItem* item) {
    QStringList out;
    static const char* const names[] = {"checked",  "text",     "currentIndex", "contentX",
                                        "contentY", "value",    "position",     "expanded",
                                        "isOn",     "selected", "visible",      "activeFocus"};
    for (const char* name : names) {
        const QVariant value = item->property(name);
        if (value.isValid()) out << QString::fromLatin1(name) + "=" + value.toString();
    }
    for (QQuickItem* child : item->childItems()) out << stateOf(child);
    return out;
}

// A picture of the test's own: the rules of the marks in one place.
constexpr const char* kTestPicture = R"(
import QtQuick
import Nevoscan.Kit
import Nevoscan.GuideMarks
import Nevoscan.Guide
Column {
    id: picture
    property string figureKind: ""
    property bool showsOriginal: false
    spacing: 8
    Item { objectName: "suggestTarget"; width: 40; height: 20; UserGuideMark.mark: "suggest" }
    Item {
        objectName: "outer"; width: 200; height: 60
        UserGuideMark.mark: "suggestions"
        Item { x: 20; y: 20; width: 10; height: 10; UserGuideMark.mark: "suggestions"; UserGuideMark.placement: "beside" }
    }
    Row {
        spacing: 10
        Item { objectName: "firstSibling"; width: 30; height: 30; UserGuideMark.mark: "markChannel"; UserGuideMark.placement: "beside" }
        Item { width: 30; height: 30; UserGuideMark.mark: "markChannel" }
    }
    Item { width: 30; height: 30; UserGuideMark.mark: "interpolate"; UserGuideMark.active: false }
    Item { width: 30; height: 30; UserGuideMark.mark: "drawDone" }
    KitSwitch { objectName: "pictureSwitch"; text: "Interpolate bad channels" }
    KitButton { objectName: "pictureButton"; text: "Run the check" }
    Flickable {
        objectName: "pictureScroll"; width: 200; height: 40; contentHeight: 400; clip: true
        Rectangle { width: 200; height: 400; color: "transparent" }
    }
    UserGuideFigureFoot { width: picture.width; button: "Save"; mark: "save" }
}
)";

// A picture that declares every opening state, to see which the frame hands in.
constexpr const char* kStatesPicture = R"(
import QtQuick
Item {
    property string figureKind: "unset"
    property var removed: "unset"
    property int selected: -1
    property bool showsGrid: true
    property bool showsOriginal: false
    property string kind: "unset"
    implicitHeight: 40
}
)";

}  // namespace

class GuideFiguresTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    QTemporaryDir dir_;
    QString testPicture_;

    QQuickItem* show(const QByteArray& body) {
        QQmlComponent component(&engine_);
        component.setData(
            "import QtQuick\nimport QtQuick.Window\nimport Nevoscan.Kit\n"
            "import Nevoscan.Guide\n"
            "Window { width: 900; height: 800; visible: true\n" +
                body + "\n}",
            QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window_) qWarning() << component.errorString();
        return window_ ? window_->contentItem() : nullptr;
    }
    // A figure of `kind` `width` wide in a scrolling page, with the test's picture when asked.
    QQuickItem* showFigure(const QString& kind, double width, bool testPicture) {
        const QByteArray source =
            testPicture ? "pictureSource: \"" + QUrl::fromLocalFile(testPicture_).toString().toUtf8() + "\""
                        : "";
        QQuickItem* root = show(
            "Flickable { objectName: \"page\"; anchors.fill: parent; contentHeight: 3000\n"
            "  Item { width: 1; height: 40 }\n"
            "  UserGuideLiveFigure { y: 40; kind: \"" +
            kind.toUtf8() + "\"; width: " + QByteArray::number(width) + "; " + source + " } }");
        if (!root) return nullptr;
        if (!QTest::qWaitForWindowExposed(window_.get())) return nullptr;
        return find(root, QStringLiteral("UserGuideFigure-") + kind);
    }
    static QList<QQuickItem*> badgesOf(QQuickItem* figure) {
        QList<QQuickItem*> out;
        findAll(figure, QStringLiteral("UserGuideFigureBadge"), out);
        return out;
    }
    static QList<int> numbersOf(QQuickItem* figure) {
        QList<int> out;
        for (QQuickItem* badge : badgesOf(figure)) out << badge->property("number").toInt();
        return out;
    }
    static QRectF onScreen(QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    // Clicks, drags and wheels all over the figure.
    void pokeEverywhere(QQuickItem* figure) {
        const QRectF area = onScreen(figure);
        for (double fx : {0.05, 0.3, 0.5, 0.7, 0.95}) {
            for (double fy : {0.03, 0.2, 0.4, 0.6, 0.8, 0.97}) {
                const QPoint at(static_cast<int>(area.x() + fx * area.width()),
                                static_cast<int>(area.y() + fy * area.height()));
                QTest::mouseMove(window_.get(), at);
                QTest::mouseClick(window_.get(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(window_.get(), Qt::LeftButton, {}, at);
                QTest::mouseClick(window_.get(), Qt::RightButton, {}, at);
            }
        }
        const QPoint from(static_cast<int>(area.center().x()), static_cast<int>(area.y() + 10));
        QTest::mousePress(window_.get(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window_.get(), from + QPoint(step * 8, step * 6));
        QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, from + QPoint(80, 60));
        QWheelEvent wheel(QPointF(from.x(), from.y()), QPointF(from.x(), from.y()), QPoint(), QPoint(0, -240),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window_.get(), &wheel);
        for (int i = 0; i < 8; ++i) QTest::keyClick(window_.get(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        testPicture_ = dir_.filePath(QStringLiteral("TestPicture.qml"));
        QFile file(testPicture_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kTestPicture);
        QFile states(dir_.filePath(QStringLiteral("States.qml")));
        QVERIFY(states.open(QIODevice::WriteOnly));
        states.write(kStatesPicture);
    }

    // The guide's figures find their targets in view order: the first registration of a mark wins
    // (an outer view over one deeper inside it), inactive and hidden targets register nothing, and
    // the bounds are the target's in the root's coordinates.
    void guideMarksAreCollectedOnceEachInViewOrder() {
        QQmlComponent component(&engine_);
        component.setData(
            "import QtQuick\nimport Nevoscan.GuideMarks\n"
            R"(
            Item {
                width: 400; height: 300
                Item {
                    x: 10; y: 20; width: 100; height: 50
                    UserGuideMark.mark: "tick"
                    Item { x: 5; y: 5; width: 10; height: 10; UserGuideMark.mark: "tick"; UserGuideMark.placement: "beside" }
                }
                Item { x: 200; y: 0; width: 30; height: 30; UserGuideMark.mark: "map"; UserGuideMark.placement: "beside" }
                Item { x: 0; y: 100; width: 30; height: 30; UserGuideMark.mark: "remove"; UserGuideMark.active: false }
                Item { visible: false; Item { width: 5; height: 5; UserGuideMark.mark: "spectrum" } }
                Item { x: 50; y: 150; width: 20; height: 20; UserGuideMark.mark: "remove"; UserGuideMark.placement: "sideways" }
            })",
            QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        const auto spots = UserGuideMark::collect(qobject_cast<QQuickItem*>(root.get()));
        QCOMPARE(spots.size(), 3u);
        QCOMPARE(spots[0].mark, QStringLiteral("tick"));
        QCOMPARE(spots[0].placement, QStringLiteral("corner"));
        QCOMPARE(spots[0].bounds, QRectF(10, 20, 100, 50));
        QCOMPARE(spots[1].mark, QStringLiteral("map"));
        QCOMPARE(spots[1].placement, QStringLiteral("beside"));
        QCOMPARE(spots[2].mark, QStringLiteral("remove"));
        QCOMPARE(spots[2].placement, QStringLiteral("corner"));
        QCOMPARE(spots[2].bounds, QRectF(50, 150, 20, 20));
    }
    void cleanup() { window_.reset(); }

    // Each kind's picture opens with the kind's state: the ICA pictures with the sample data's
    // removal start, the cleaned signal with Show Original on, the custom-segment panels with
    // their kind; every picture learns its kind.
    void picturesOpenWithTheirKindsState_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        const auto& start = UserGuideSampleStore::samples().removalStart;
        QStringList removed;
        for (const auto index : start.removed) removed << QString::number(index);
        const QString removal = QStringLiteral("removed=%1 selected=%2 grid=%3")
                                    .arg(removed.join(','))
                                    .arg(start.selected)
                                    .arg(start.showsGrid ? "true" : "false");
        QTest::newRow("icaSteps") << "icaSteps" << removal + " original=false kind=unset";
        QTest::newRow("cleanFlow") << "cleanFlow" << removal + " original=false kind=unset";
        const QString untouched = QStringLiteral("removed=unset selected=-1 grid=true");
        QTest::newRow("cleanedSignal") << "cleanedSignal" << untouched + " original=true kind=unset";
        for (const char* kind : {"startAnalysis", "handoffRange", "handoffSource"})
            QTest::newRow(kind) << kind << untouched + " original=false kind=customSegment";
        for (const char* kind : {"drawing", "badChannels", "icaDetail"})
            QTest::newRow(kind) << kind << untouched + " original=false kind=unset";
    }
    void picturesOpenWithTheirKindsState() {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        QQuickItem* figure = showFigure(kind, 1000, false);
        QVERIFY(figure);
        figure->setProperty("pictureSource",
                            QUrl::fromLocalFile(dir_.filePath(QStringLiteral("States.qml"))));
        QQuickItem* picture = figure->property("picture").value<QQuickItem*>();
        QVERIFY(picture);
        QCOMPARE(picture->property("figureKind").toString(), kind);
        QStringList removed;
        const QVariant removedValue = picture->property("removed");
        if (removedValue.typeId() == QMetaType::QString)
            removed << removedValue.toString();
        else
            for (const QVariant& index : removedValue.toList()) removed << QString::number(index.toInt());
        const QString state = QStringLiteral("removed=%1 selected=%2 grid=%3 original=%4 kind=%5")
                                  .arg(removed.join(','))
                                  .arg(picture->property("selected").toInt())
                                  .arg(picture->property("showsGrid").toBool() ? "true" : "false")
                                  .arg(picture->property("showsOriginal").toBool() ? "true" : "false")
                                  .arg(picture->property("kind").toString());
        QCOMPARE(state, expected);
        // The picture is laid out at the card's inner width and grows the card.
        const double width =
            figures::figureKindInfo(*nevo::enums::parse<FigureKind>(kind.toStdString())).designWidth;
        QCOMPARE(picture->width(), width - 32);
        QTRY_COMPARE(find(figure, QStringLiteral("UserGuideFigureCard"))->height(), 40.0 + 32);
    }

    // The pictures' shared foot: the "Sample data" tag, and a prominent button that is the target
    // of the foot's mark, under a rule across the whole row.
    void footRowCarriesTheTagAndTheMarkedButton() {
        QQuickItem* root = show(
            "UserGuideFigureFoot { objectName: \"foot\"; width: 500; button: \"Save\"; "
            "mark: \"save\" }");
        QVERIFY(root);
        QQuickItem* foot = find(root, QStringLiteral("foot"));
        QVERIFY(foot);
        QVERIFY(find(foot, QStringLiteral("UserGuideSampleTag")));
        QQuickItem* rule = find(foot, QStringLiteral("UserGuideFigureFootRule"));
        QCOMPARE(rule->width(), 500.0);
        QCOMPARE(rule->height(), 1.0);
        QQuickItem* button = find(foot, QStringLiteral("Save"));
        QVERIFY(button);
        QVERIFY(button->property("isProminent").toBool());
        const auto spots = UserGuideMark::collect(foot);
        QCOMPARE(spots.size(), 1u);
        QCOMPARE(spots[0].mark, QStringLiteral("save"));
        QCOMPARE(spots[0].bounds,
                 button->mapRectToItem(foot, QRectF(0, 0, button->width(), button->height())));
        // The button sits at the row's end, the tag at its start.
        QCOMPARE(spots[0].bounds.right(), 500.0);
        QCOMPARE(find(foot, QStringLiteral("UserGuideSampleTag"))->mapToItem(foot, QPointF(0, 0)).x(), 0.0);
    }

    // The frame over the test's picture: numbers are list positions (decide and interpolate are
    // not registered, drawDone is not listed), the outer and the first sibling win, the badges sit
    // where the geometry puts them and stay 20 points across at half width.
    void frameNumbersPlacesAndScalesTheBadges_data() {
        QTest::addColumn<double>("width");
        QTest::newRow("full") << 660.0;
        QTest::newRow("wider") << 900.0;
        QTest::newRow("half") << 330.0;
    }
    void frameNumbersPlacesAndScalesTheBadges() {
        QFETCH(double, width);
        QQuickItem* figure = showFigure(QStringLiteral("badChannels"), width, true);
        QVERIFY(figure);
        QTRY_COMPARE(numbersOf(figure), (QList<int>{1, 2, 4, 6}));
        const double scale = std::min(width / 660, 1.0);
        QCOMPARE(figure->property("figureScale").toDouble(), scale);
        QQuickItem* card = find(figure, QStringLiteral("UserGuideFigureCard"));
        QCOMPARE(card->width(), 660.0);
        QQuickItem* picture = figure->property("picture").value<QQuickItem*>();
        QVERIFY(picture);
        QCOMPARE(picture->width(), 660.0 - 32);
        QCOMPARE(picture->property("figureKind").toString(), QStringLiteral("badChannels"));
        QCOMPARE(picture->property("showsOriginal").toBool(), false);  // not this kind's state
        QCOMPARE(card->height(), picture->height() + 32);
        QCOMPARE(figure->height(), std::max(scale * card->height(), 1.0));
        // The card stays at the column's left edge and never grows past its design width.
        QCOMPARE(onScreen(card).left(), 0.0);
        QCOMPARE(onScreen(card).width(), 660.0 * scale);

        const QVariantList badges = figure->property("badges").toList();
        const double k = 1 / scale;
        // suggest: a corner target on the card's top-left padding corner (16, 16).
        const QVariantMap suggest = badges[0].toMap();
        QCOMPARE(suggest.value("mark").toString(), QStringLiteral("suggest"));
        QCOMPARE(suggest.value("x").toDouble(), std::max(16 - 3 * k, 10 * k));
        QCOMPARE(suggest.value("y").toDouble(), std::max(16 - 3 * k, 10 * k));
        // suggestions: the outer registration (corner), not the nested beside one.
        QQuickItem* outer = find(picture, QStringLiteral("outer"));
        const QRectF outerRect = outer->mapRectToItem(card, QRectF(0, 0, outer->width(), outer->height()));
        QCOMPARE(badges[1].toMap().value("placement").toString(), QStringLiteral("corner"));
        QCOMPARE(badges[1].toMap().value("haloWidth").toDouble(), outerRect.width() + 10 * k);
        // markChannel: the first sibling, a beside target.
        QQuickItem* first = find(picture, QStringLiteral("firstSibling"));
        const QRectF firstRect = first->mapRectToItem(card, QRectF(0, 0, 30, 30));
        QCOMPARE(badges[2].toMap().value("placement").toString(), QStringLiteral("beside"));
        QCOMPARE(badges[2].toMap().value("x").toDouble(), std::max(firstRect.x() - 2 - 10 * k, 10 * k));
        QCOMPARE(badges[2].toMap().value("y").toDouble(), firstRect.y() + 9);
        // save: the foot's button.
        QCOMPARE(badges[3].toMap().value("mark").toString(), QStringLiteral("save"));
        // On screen every badge is 20 points across, its centre where the geometry says.
        const QList<QQuickItem*> discs = badgesOf(figure);
        for (QQuickItem* disc : discs) {
            QCOMPARE(onScreen(disc).width(), 20.0);
            QCOMPARE(onScreen(disc).height(), 20.0);
            QCOMPARE(disc->opacity(), 1.0);
        }
        QCOMPARE(onScreen(discs[0]).center(),
                 card->mapToScene(QPointF(suggest.value("x").toDouble(), suggest.value("y").toDouble())));
    }

    // Lighting: the chosen number lit with its halo, the others at 0.45; 0, past the list or an
    // unregistered number dims them all; undefined releases them.
    void highlightedLightsOneAndDimsTheRest() {
        QQuickItem* figure = showFigure(QStringLiteral("badChannels"), 330, true);
        QVERIFY(figure);
        QTRY_COMPARE(numbersOf(figure).size(), 4);
        const auto look = [&] {
            QStringList out;
            QList<QQuickItem*> halos;
            findAll(figure, QStringLiteral("UserGuideFigureHalo"), halos);
            const QList<QQuickItem*> discs = badgesOf(figure);
            for (qsizetype i = 0; i < discs.size(); ++i)
                out << QStringLiteral("%1:%2%3")
                           .arg(discs[i]->property("number").toInt())
                           .arg(discs[i]->opacity())
                           .arg(halos[i]->isVisible() ? QStringLiteral("+halo") : QString());
            return out;
        };
        figure->setProperty("highlighted", 2);
        QTRY_COMPARE(look(), (QStringList{"1:0.45", "2:1+halo", "4:0.45", "6:0.45"}));
        // The halo is 5 points wider than the target on every side, on screen.
        QList<QQuickItem*> halos;
        findAll(figure, QStringLiteral("UserGuideFigureHalo"), halos);
        QQuickItem* outer = find(figure, QStringLiteral("outer"));
        QCOMPARE(onScreen(halos[1]).width(), onScreen(outer).width() + 10);
        for (const QVariant& off : {QVariant(0), QVariant(7), QVariant(3), QVariant(-1)}) {
            figure->setProperty("highlighted", off);
            QTRY_COMPARE(look(), (QStringList{"1:0.45", "2:0.45", "4:0.45", "6:0.45"}));
        }
        figure->setProperty("highlighted", QVariant());
        QTRY_COMPARE(look(), (QStringList{"1:1", "2:1", "4:1", "6:1"}));
        // The badges take the accent in effect whenever it changes, as the rest of the guide.
        auto* palette = KitPaletteObject::instance();
        const auto accent = palette->accent();
        for (const auto choice : {nevo::app::AppAccent::green, nevo::app::AppAccent::purple}) {
            palette->setAccent(choice);
            const QColor expected = palette->workspaceAccentFill();
            QTRY_COMPARE(badgesOf(figure).first()->property("color").value<QColor>(), expected);
        }
        palette->setAccent(accent);
        // Grabs for the eye, light and dark, step 2 lit, when screenshots are asked for.
        if (const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            figure->setProperty("highlighted", 2);
            for (const bool dark : {false, true}) {
                KitPaletteObject::instance()->setAppearance(dark ? nevo::app::AppAppearance::dark
                                                                 : nevo::app::AppAppearance::light);
                window_->setColor(dark ? QColor(0x26, 0x26, 0x26) : Qt::white);
                QTest::qWait(50);
                window_->grabWindow().save(
                    dir + (dark ? "/guide-figure-frame-dark.png" : "/guide-figure-frame.png"));
            }
            KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::system);
        }
    }

    // Nothing in the picture reacts: a click on the switch leaves it off, the button shows no
    // hover, the inner scroll stays put under drags and wheels, Tab never lands inside; a wheel
    // over the figure scrolls the page instead.
    void inputNeverReachesThePicture() {
        QQuickItem* figure = showFigure(QStringLiteral("badChannels"), 660, true);
        QVERIFY(figure);
        QQuickItem* picture = figure->property("picture").value<QQuickItem*>();
        QVERIFY(picture);
        QQuickItem* toggle = find(picture, QStringLiteral("pictureSwitch"));
        const QPoint onSwitch = onScreen(toggle).center().toPoint();
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, onSwitch);
        QCOMPARE(toggle->property("checked").toBool(), false);
        QQuickItem* button = find(picture, QStringLiteral("pictureButton"));
        QTest::mouseMove(window_.get(), onScreen(button).center().toPoint());
        QCoreApplication::processEvents();
        QCOMPARE(button->property("hovered").toBool(), false);
        QVERIFY(!find(button, QStringLiteral("PointerHighlightWash"))->isVisible());
        const QStringList before = stateOf(picture);
        pokeEverywhere(figure);
        QCOMPARE(stateOf(picture), before);
        QVERIFY(!window_->activeFocusItem() || !figure->isAncestorOf(window_->activeFocusItem()));
        // Wheels over the picture's own scroll area scroll the page that holds the figure.
        QQuickItem* inner = find(picture, QStringLiteral("pictureScroll"));
        const QPointF over = onScreen(inner).center();
        for (int i = 0; i < 4; ++i) {
            QWheelEvent wheel(over, window_->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window_.get(), &wheel);
            QTest::qWait(20);
        }
        QTRY_VERIFY(find(window_->contentItem(), QStringLiteral("page"))->property("contentY").toDouble() >
                    0);
        QCOMPARE(inner->property("contentY").toDouble(), 0.0);
    }

    // One accessible element: the caption, no children; a kind without its picture file shows
    // its card and caption only.
    void figureIsOneAccessibleElementNamedByItsCaption() {
        QQuickItem* figure = showFigure(QStringLiteral("badChannels"), 660, true);
        QVERIFY(figure);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(figure);
        QVERIFY(access);
        QCOMPARE(access->text(QAccessible::Name),
                 QStringLiteral("Picture of the Bad Channels step of Preprocess Signal, with sample data."));
        QCOMPARE(access->childCount(), 0);
        QCOMPARE(access->role(), QAccessible::Graphic);
        QVERIFY(access->parent());
        // The page lists the figure as one of its children.
        QAccessibleInterface* page = access->parent();
        bool listed = false;
        for (int i = 0; i < page->childCount(); ++i) listed = listed || page->child(i) == access;
        QVERIFY(listed);

        QQuickItem* missing = showFigure(QStringLiteral("windows"), 660, false);
        QVERIFY(missing);
        missing->setProperty("pictureSource", QUrl::fromLocalFile(dir_.filePath("NoSuchPicture.qml")));
        QTRY_VERIFY(!missing->property("picture").value<QQuickItem*>());
        QTRY_COMPARE(find(missing, QStringLiteral("UserGuideFigureCard"))->height(), 32.0);
        QTRY_VERIFY(badgesOf(missing).isEmpty());
        QCOMPARE(QAccessible::queryAccessibleInterface(missing)->text(QAccessible::Name),
                 raw(figures::figureKindInfo(FigureKind::windows).caption));
    }

    // End to end in the shipped guide: the bad-channel article's figure follows its steps;
    // choosing step 2 lights badge 2 and dims the others, choosing it again releases it.
    void badChannelArticleLightsTheChosenStepsBadge() {
        QQuickItem* root = show(
            "Item { anchors.fill: parent\n"
            "  UserGuideNavigationModel { id: nav }\n"
            "  UserGuideArticlePage { anchors.fill: parent; navigation: nav\n"
            "    entryId: \"Topics:Suggested Bad Channels: Seven Checks, Then Your Decision\" } }");
        QVERIFY(root);
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QQuickItem* figure = nullptr;
        QTRY_VERIFY((figure = find(root, QStringLiteral("UserGuideFigure-badChannels"))));
        // The real picture once it is built, the test's picture until then.
        if (!figure->property("picture").value<QQuickItem*>())
            figure->setProperty("pictureSource", QUrl::fromLocalFile(testPicture_));
        QTRY_VERIFY(badgesOf(figure).size() >= 2);
        QVERIFY(numbersOf(figure).contains(2));
        const auto opacities = [&] {
            std::map<int, double> out;
            for (QQuickItem* disc : badgesOf(figure)) out[disc->property("number").toInt()] = disc->opacity();
            return out;
        };
        for (const auto& [number, opacity] : opacities()) QCOMPARE(opacity, 1.0);
        // Steps 1 to 6 are the figure's; the rest of the article has no marked steps.
        QQuickItem* step = find(root, QStringLiteral("UserGuideFigureStep-2"));
        QVERIFY(step);
        QVERIFY(find(root, QStringLiteral("UserGuideFigureStep-6")));
        QVERIFY(!find(root, QStringLiteral("UserGuideFigureStep-7")));
        // The figure stands above the section's steps.
        QVERIFY(figure->mapToScene(QPointF(0, figure->height())).y() <= step->mapToScene(QPointF(0, 0)).y());
        const auto choose = [&] {
            QQuickItem* scroll = find(root, QStringLiteral("UserGuideArticleScroll"));
            const double y =
                step->mapToItem(scroll->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
            scroll->setProperty("contentY", std::max(0.0, y - 200));
            QTest::qWait(20);
            QTest::mouseClick(window_.get(), Qt::LeftButton, {},
                              step->mapToScene(QPointF(step->width() / 2, step->height() / 2)).toPoint());
        };
        choose();
        QTRY_COMPARE(figure->property("highlighted").toInt(), 2);
        const auto litLook = [&] {
            std::map<int, double> out = opacities();
            QList<QQuickItem*> halos;
            findAll(figure, QStringLiteral("UserGuideFigureHalo"), halos);
            int lit = 0;
            for (QQuickItem* halo : halos) lit += halo->isVisible() ? 1 : 0;
            out[0] = lit;
            return out;
        };
        std::map<int, double> expected{{0, 1}};
        for (const auto& [number, opacity] : opacities()) expected[number] = number == 2 ? 1.0 : 0.45;
        QTRY_COMPARE(litLook(), expected);
        choose();
        QTRY_VERIFY(!figure->property("highlighted").isValid());
        for (auto& [number, opacity] : expected) opacity = number == 0 ? 0 : 1;
        QTRY_COMPARE(litLook(), expected);
    }

    // Every kind with whatever picture it has: numbers exactly the list positions of the
    // registered targets, 20-point badges at full and half width, lit and dimmed, pokes change
    // nothing, one accessible element with the caption.
    void everyKindAtFullAndHalfWidth_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("fraction");
        for (const FigureKind kind : nevo::enums::allCases<FigureKind>()) {
            const QString name = raw(toRaw(kind));
            QTest::newRow(qPrintable(name + "-full")) << name << 1.0;
            QTest::newRow(qPrintable(name + "-half")) << name << 0.5;
        }
    }
    void everyKindAtFullAndHalfWidth() {
        QFETCH(QString, kind);
        QFETCH(double, fraction);
        const FigureKind figureKind = *nevo::enums::parse<FigureKind>(kind.toStdString());
        const auto& info = figures::figureKindInfo(figureKind);
        QQuickItem* figure = showFigure(kind, info.designWidth * fraction, false);
        QVERIFY(figure);
        QCOMPARE(figure->property("figureScale").toDouble(), fraction);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(figure);
        QVERIFY(access);
        QCOMPARE(access->text(QAccessible::Name), raw(info.caption));
        QCOMPARE(access->childCount(), 0);
        QQuickItem* card = find(figure, QStringLiteral("UserGuideFigureCard"));
        QCOMPARE(card->width(), info.designWidth);
        QTRY_COMPARE(figure->height(), std::max(fraction * card->height(), 1.0));

        // The numbers the registered targets should carry.
        QList<int> expected;
        std::map<QString, bool> registered;
        for (const auto& spot : UserGuideMark::collect(card)) registered[spot.mark] = true;
        for (std::size_t i = 0; i < info.marks.size(); ++i)
            if (registered.count(raw(toRaw(info.marks[i])))) expected << static_cast<int>(i) + 1;
        QTRY_COMPARE(numbersOf(figure), expected);
        for (QQuickItem* disc : badgesOf(figure)) {
            QCOMPARE(onScreen(disc).width(), 20.0);
            QCOMPARE(disc->opacity(), 1.0);
        }
        if (!expected.isEmpty()) {
            figure->setProperty("highlighted", expected.first());
            const auto look = [&] {
                QList<double> out;
                for (QQuickItem* disc : badgesOf(figure)) out << disc->opacity();
                return out;
            };
            QList<double> lit(expected.size(), 0.45);
            lit[0] = 1;
            QTRY_COMPARE(look(), lit);
        }
        if (QQuickItem* picture = figure->property("picture").value<QQuickItem*>()) {
            QCOMPARE(picture->width(), info.designWidth - 32);
            const QStringList before = stateOf(picture);
            pokeEverywhere(figure);
            QCOMPARE(stateOf(picture), before);
        }
    }
};

NEVOSCAN_QTEST_MAIN(GuideFiguresTest)
#include "tst_guide_figures.moc"
