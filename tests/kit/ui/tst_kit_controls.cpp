// The workspace kit in QML, offscreen: the palette singleton, the inherited control environment
// and the kit's controls, checked by their sizes and colours.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <memory>

#include "app/WelcomeIntroduction.h"
#include "workspace/WorkspacePages.h"
#include "workspace/WorkspaceTabFaces.h"
#include "kit/KitInfoNotes.h"

#include "kit/ui/KitPanelBus.h"
#include "kit/ui/KitEnvironment.h"
#include "kit/ui/KitInfoNotes.h"
#include "kit/ui/KitMetrics.h"
#include "kit/ui/KitPaletteObject.h"
#include "kit/ui/KitSymbols.h"
#include "support/QtTestMain.h"

namespace {

// The root is tested first because findChild looks at descendants only. The search follows QObject
// parents, not the visual tree, so an item moved to another visual parent is still found. The
// result is null when nothing has the name or when the named object is no QQuickItem, as with a
// window or a popup.
QQuickItem* find(QObject* root, const char* name) {
    if (root->objectName() == QLatin1String(name)) return qobject_cast<QQuickItem*>(root);
    return root->findChild<QQuickItem*>(QLatin1String(name));
}

// The named item; a missing one fails the test at the call site.
#define child(root, name)                             \
    ([&] {                                            \
        QQuickItem* found = find(root, name);         \
        if (!found) qFatal("no item named %s", name); \
        return found;                                 \
    }())

}  // namespace

// Runs each private slot as one test on a QML tree that the slot builds itself, so the trees do
// not meet. What the tests do share is the engine and the process-wide singletons for palette and
// metrics. init() resets part of the palette; the system accent colour, the stored accent, the
// default locale and the window size are put back by the tests that change them.
class KitControlsTest : public QObject {
    Q_OBJECT

    QQmlEngine engine;

    // Builds a snippet and hands its root over to the caller, so the whole tree goes when the slot
    // ends. On an error the messages are logged and the result is null, which is why callers
    // verify it before they look for items.
    std::unique_ptr<QObject> create(const QByteArray& qml) {
        QQmlComponent component(&engine);
        // The imports put three lines ahead of the snippet, so line numbers in QML errors are
        // three higher than in the raw string. The URL names the inline source and is the base for
        // relative names.
        component.setData("import QtQuick\nimport QtQuick.Window\nimport Nevoscan.Kit\n" + qml,
                          QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        // The component may go at the end of this function: the object it created does not depend
        // on it.
        std::unique_ptr<QObject> object(component.create());
        if (!object) qWarning() << component.errors();
        return object;
    }

private slots:

    // Qt Test calls this before every test function. The expected colours below are those of the
    // light look with the blue accent, and the palette outlives a test, so a dark look or a gold
    // accent left by one would change the next one's results.
    void init() {
        auto* palette = KitPaletteObject::instance();
        palette->setAppearance(nevo::app::AppAppearance::light);
        palette->setAccent(nevo::app::AppAccent::blue);
        palette->setSystemAccentIsYellow(false);
    }

    void environmentIsInheritedAndCompactThenRegularIsRegularAgain() {
        auto root = create(R"(
Item {
    Item {
        objectName: "compactArea"
        KitEnvironment.compactControls: true
        Item {
            objectName: "insideCompact"
            property real h: KitEnvironment.controlHeight
            property bool compact: KitEnvironment.workspaceControlsAreCompact
            property var raw: KitEnvironment.workspaceControlHeight
        }
        Item {
            KitEnvironment.regularControls: true
            Item {
                objectName: "regularAgain"
                property real h: KitEnvironment.controlHeight
                property bool compact: KitEnvironment.workspaceControlsAreCompact
                property var raw: KitEnvironment.workspaceControlHeight
            }
        }
    }
    Item {
        objectName: "outside"
        property real h: KitEnvironment.controlHeight
        property real margin: KitEnvironment.workspaceColumnMargin
        property bool panels: KitEnvironment.usesWorkspacePanels
    }
})");
        QVERIFY(root);
        auto* inside = child(root.get(), "insideCompact");
        // The item sets nothing itself; it reads 24 from the area two levels of QML above its
        // bindings.
        QCOMPARE(inside->property("h").toReal(), 24.0);
        QCOMPARE(inside->property("compact").toBool(), true);
        QCOMPARE(inside->property("raw").toReal(), 24.0);
        auto* regular = child(root.get(), "regularAgain");
        QCOMPARE(regular->property("h").toReal(), 28.0);
        QCOMPARE(regular->property("compact").toBool(), false);
        // Regular controls clear the inherited height instead of writing 28: the raw value is
        // undefined, which arrives here as an invalid variant, and controlHeight falls back to its
        // default.
        QVERIFY(!regular->property("raw").isValid());
        auto* outside = child(root.get(), "outside");
        QCOMPARE(outside->property("h").toReal(), 28.0);
        QCOMPARE(outside->property("margin").toReal(), 16.0);
        QCOMPARE(outside->property("panels").toBool(), false);

        // Changing an ancestor reaches the descendants' bindings; moving an item re-inherits.
        auto* area = child(root.get(), "compactArea");
        // The steps build on one another: with compact off the inner item returns to 28, then an
        // explicit height of 30 on the same area reaches it.
        KitEnvironment::of(area)->setCompactControls(false);
        QCOMPARE(inside->property("h").toReal(), 28.0);
        KitEnvironment::of(area)->setWorkspaceControlHeight(30);
        QCOMPARE(inside->property("h").toReal(), 30.0);
        // The regular area lies between this item and the changed one, so the new 30 stops there.
        QCOMPARE(regular->property("h").toReal(), 28.0);
        // This changes the visual parent alone; the QObject parent stays the compact area. The
        // fall from 30 to 28 shows that the environment is inherited along the visual tree.
        inside->setParentItem(outside);
        QCOMPARE(inside->property("h").toReal(), 28.0);
    }

    void environmentMadeLaterOnAnAncestorReachesExistingDescendants() {
        auto root = create(R"(
Item {
    Item {
        objectName: "later"
        Item { objectName: "leaf"; property real h: KitEnvironment.controlHeight }
    }
})");
        QVERIFY(root);
        auto* leaf = child(root.get(), "leaf");
        // Nothing in the snippet attaches an environment to the item in between, so the leaf's
        // binding is first evaluated against the default.
        QCOMPARE(leaf->property("h").toReal(), 28.0);
        // Asking for the environment attaches one to an item that already has children. The leaf
        // must notice this new, nearer source although its binding was evaluated before.
        KitEnvironment::of(child(root.get(), "later"))->setCompactControls(true);
        QCOMPARE(leaf->property("h").toReal(), 24.0);
    }

    void paletteFollowsAppearanceAndAccent() {
        auto root = create(R"(
Item {
    property color text: KitPalette.workspaceText
    property color line: KitPalette.line
    property color controlLine: KitPalette.workspaceControlLine
    property color fill: KitPalette.workspaceAccentFill
    property color tint: KitPalette.workspaceAccentTint
    property color foreground: KitPalette.workspaceAccentForeground
    property color accentText: KitPalette.workspaceAccentColor
})");
        QVERIFY(root);
        // The root's properties are bindings on the palette. They are read again after each change
        // below without rebuilding the tree, so a palette change that sent no signal would leave
        // the old colour here.
        QCOMPARE(root->property("text").value<QColor>(), QColor(0x1C, 0x1D, 0x21));
        QCOMPARE(root->property("line").value<QColor>(), root->property("controlLine").value<QColor>());
        QCOMPARE(root->property("fill").value<QColor>(), QColor(0x00, 0x7A, 0xFF));
        QCOMPARE(root->property("accentText").value<QColor>(), QColor(0x12, 0x32, 0x5F));

        auto* palette = KitPaletteObject::instance();
        palette->setAppearance(nevo::app::AppAppearance::dark);
        QCOMPARE(root->property("text").value<QColor>(), QColor(0xF2, 0xF3, 0xF5));
        // The alpha goes through QColor's integer storage, so 0.14 comes back with a small
        // rounding error.
        QVERIFY(qAbs(root->property("line").value<QColor>().alphaF() - 0.14f) < 0.001f);
        QCOMPARE(root->property("fill").value<QColor>(), QColor(0x0A, 0x84, 0xFF));

        palette->setAccent(nevo::app::AppAccent::gold);
        QCOMPARE(root->property("fill").value<QColor>(), QColor(0xE8, 0xC2, 0x61));
        // With gold the tint is as strong as the fill itself, and the text on it turns dark
        // instead of white.
        QCOMPARE(root->property("tint").value<QColor>(), root->property("fill").value<QColor>());
        QCOMPARE(root->property("foreground").value<QColor>(), QColor(0x1C, 0x1C, 0x1E));

        // The system accent takes its colour from the platform and whether it counts as yellow
        // from a separate flag; both are set by hand here.
        palette->setAccent(nevo::app::AppAccent::system);
        palette->setSystemAccent(QColor(0xFF, 0xCC, 0x00));
        palette->setSystemAccentIsYellow(true);
        QCOMPARE(root->property("fill").value<QColor>(), QColor(0xFF, 0xCC, 0x00));
        QCOMPARE(root->property("foreground").value<QColor>(), QColor::fromRgbF(0, 0, 0, 0.85f));
        // The colour stays the same yellow and just the flag changes, yet the text on it turns
        // white: the foreground follows the flag and is not worked out from the colour.
        palette->setSystemAccentIsYellow(false);
        QCOMPARE(root->property("foreground").value<QColor>(), QColor(Qt::white));
        // A default QColor is invalid and so stands for no platform colour. init() does not reset
        // this value, so it has to be cleared here.
        palette->setSystemAccent(QColor());

        // From the app's settings: appearance, the accent in effect, the platform's yellow.
        nevo::InMemorySettings settings;
        settings.setValue("appAppearance", std::string("light"));
        // The platform index must be stored as an integer; the value 2 makes the palette report
        // yellow below.
        settings.setValue("AppleAccentColor", 2LL);
        // The accent in effect is held outside the settings object: no accent key has been written
        // to it, and still applySettings ends up with the system accent.
        nevo::app::setStoredAccent(nevo::app::AppAccent::system);
        palette->applySettings(settings);
        QCOMPARE(palette->isDark(), false);
        QCOMPARE(palette->accentText(), QStringLiteral("system"));
        QCOMPARE(root->property("foreground").value<QColor>(), QColor::fromRgbF(0, 0, 0, 0.85f));
        QVERIFY(palette->accentIsYellow());
        // A platform index that is not an integer is not yellow.
        for (const nevo::Settings::Value& index :
             {nevo::Settings::Value(2.0), nevo::Settings::Value(std::string("2"))}) {
            // The same number as a floating-point value and as text: the stored type decides, and
            // neither may be converted.
            settings.setValue("AppleAccentColor", index);
            palette->applySettings(settings);
            QVERIFY(!palette->accentIsYellow());
        }
        // The stored accent is not part of the local settings object and would outlive it, so it
        // is reset before the test ends.
        nevo::app::resetStoredAccent();
        // Other-case, empty or unknown stored looks fall back: blue and the system appearance.
        for (const char* stored : {"Yellow", "", "teal"}) {
            // One text goes under both keys, as both readers must refuse it. Matching is by exact
            // case, so a capital letter is enough to fall back.
            settings.setValue("appAccentColor", std::string(stored));
            settings.setValue("appAppearance", std::string(stored));
            QCOMPARE(nevo::app::readAccent(settings), nevo::app::AppAccent::blue);
            QCOMPARE(nevo::app::readAppearance(settings), nevo::app::AppAppearance::system);
        }
    }

    void buttonUnderCompactThenRegularControlsIsRegularAgain() {
        auto root = create(R"(
Item {
    KitButton { objectName: "plain"; text: "Plain" }
    Item {
        KitEnvironment.compactControls: true
        KitButton { objectName: "compact"; text: "Compact" }
        KitPickLabel { objectName: "compactPick"; value: "Value" }
        KitButton { objectName: "regular"; text: "Regular"; KitEnvironment.regularControls: true }
    }
    Item {
        KitEnvironment.workspaceIsInPanel: true
        KitButton { objectName: "inPanel"; text: "Panel" }
    }
})");
        QVERIFY(root);
        struct Row {
            const char* name;
            qreal height, fontSize, padding, radius;
            int weight;
        };
        // The regular row sits inside the compact area but must match the plain one in every
        // number. A button in a panel keeps the regular height and font size and differs in its
        // wider padding and heavier weight.
        const Row rows[] = {
            {"plain", 28, 13, 9, 7, 500},
            {"compact", 24, 12, 9, 7, 600},
            {"regular", 28, 13, 9, 7, 500},
            {"inPanel", 28, 13, 12, 7, 600},
        };
        for (const auto& row : rows) {
            auto* item = child(root.get(), row.name);
            QVERIFY2(item, row.name);
            QCOMPARE(item->height(), row.height);
            // The chrome is a map of measurements the control exposes. Height, padding and font
            // are also read from the control itself, since the map could be right while the
            // control ignored it.
            const auto chrome = item->property("chrome").toMap();
            QCOMPARE(chrome.value("fontSize").toReal(), row.fontSize);
            QCOMPARE(chrome.value("fontWeight").toInt(), row.weight);
            QCOMPARE(item->property("leftPadding").toReal(), row.padding);
            QCOMPARE(chrome.value("cornerRadius").toReal(), row.radius);
            // The weight must reach the real font too, not just the map.
            QCOMPARE(item->property("font").value<QFont>().weight(), row.weight);
        }
        // A non-button chrome in a compact area: 12.5 pt medium, 8 pt padding, 6 pt radius.
        const auto pick = child(root.get(), "compactPick")->property("chrome").toMap();
        QCOMPARE(pick.value("fontSize").toReal(), 12.5);
        QCOMPARE(pick.value("horizontalPadding").toReal(), 8.0);
        QCOMPARE(pick.value("cornerRadius").toReal(), 6.0);
        QCOMPARE(child(root.get(), "compactPick")->height(), 24.0);
    }

    void buttonsAndSegmentsDimByOpacityAndFilledChromeHasNoBorder() {
        auto root = create(R"(
Item {
    KitButton { objectName: "off"; text: "Off"; enabled: false }
    KitButton { objectName: "prominent"; text: "Go"; isProminent: true }
    KitButton { objectName: "quiet"; text: "Quiet"; isQuiet: true }
    KitSegmentedButtons {
        objectName: "segments"
        KitSegment { objectName: "a"; text: "A"; isOn: true; showsDivider: true }
        KitSegment { objectName: "b"; text: "B"; enabled: false }
    }
    Item {
        KitEnvironment.workspaceSegmentsAreTight: true
        KitSegmentedButtons { KitSegment { objectName: "tight"; text: "" } }
    }
})");
        QVERIFY(root);
        auto* off = child(root.get(), "off");
        // A disabled button fades as a whole, so text, border and ground dim together.
        QCOMPARE(off->opacity(), 0.45);
        auto* prominent = child(root.get(), "prominent");
        auto* ground = prominent->property("background").value<QQuickItem*>();
        // A Rectangle's border is a grouped property, an object of its own, so its width takes two
        // steps to read.
        QCOMPARE(ground->property("border").value<QObject*>()->property("width").toReal(), 0.0);
        QCOMPARE(ground->property("color").value<QColor>(), QColor(0x00, 0x7A, 0xFF));
        auto* quietGround = child(root.get(), "quiet")->property("background").value<QQuickItem*>();
        // A quiet button keeps its border; the filled one above is the one that loses it.
        QCOMPARE(quietGround->property("border").value<QObject*>()->property("width").toReal(), 1.0);
        QCOMPARE(child(root.get(), "quiet")->property("foregroundColor").value<QColor>(),
                 QColor(0x66, 0x6B, 0x78));

        auto* a = child(root.get(), "a");
        auto* b = child(root.get(), "b");
        // Segments dim a little more than buttons do, 0.4 against 0.45.
        QCOMPARE(b->opacity(), 0.4);
        // The two widths belong to the normal and the tight setting, which the second group takes
        // from its surrounding item.
        QCOMPARE(a->width(), 32.0);
        QCOMPARE(child(root.get(), "tight")->width(), 26.0);
        // The snippet sets neither flag: the container works them out from each segment's place
        // among its children.
        QCOMPARE(a->property("isFirst").toBool(), true);
        QCOMPARE(b->property("isLast").toBool(), true);
        // The hover wash is enabled only while a segment is off.
        const auto highlights = [](QQuickItem* segment) {
            return segment->property("background").value<QQuickItem*>()->childItems().last();
        };
        QCOMPARE(highlights(a)->property("isEnabled").toBool(), false);
        // This segment is disabled as well as off, and the wash is still enabled: its flag follows
        // isOn and nothing else.
        QCOMPARE(highlights(b)->property("isEnabled").toBool(), true);
        QCOMPARE(child(root.get(), "segments")->height(), 28.0);
    }

    void channelChipsAndGrid() {
        auto root = create(R"(
Item {
    KitChannelChip { label: "Fp1"; isOn: true }
    KitChannelChip { label: "Fp2"; identifier: "Custom"; spokenValue: "ignored" }
    KitChannelChip { objectName: "badOn"; label: "O1"; tone: "bad"; isOn: true; detail: "256 Hz" }
    KitChannelChip { objectName: "badOff"; label: "O2"; tone: "bad" }
    KitChannelGrid {
        objectName: "grid"; width: 600; minimumCellWidth: 80; mostInARow: 8
        model: 20
        delegate: KitChannelChip { width: 10; label: "C" + index }
    }
    KitChannelGrid { objectName: "narrow"; width: 40; minimumCellWidth: 80; mostInARow: 8 }
})");
        QVERIFY(root);
        // The snippet gives this chip no object name. It is made from the label, while an explicit
        // identifier, as on the next chip, replaces the whole name.
        auto* fp1 = child(root.get(), "ChannelChip-Fp1");
        QVERIFY(fp1);
        QCOMPARE(fp1->height(), 24.0);
        QCOMPARE(fp1->property("labelColor").value<QColor>(), QColor(0x12, 0x32, 0x5F));
        QVERIFY(child(root.get(), "Custom"));
        auto* badOn = child(root.get(), "badOn");
        auto* badOff = child(root.get(), "badOff");
        // The second line for the detail raises the chip from 24 to 30.
        QCOMPARE(badOn->height(), 30.0);
        // Chip parts share the same names in all chips, so the search has to start at the chip and
        // not at the root.
        const auto fill = [](QQuickItem* chip) { return chip->findChild<QQuickItem*>("ChipFill"); };
        // A bad channel has the same ground whether on or off; its state shows in the tick box
        // instead.
        QCOMPARE(fill(badOn)->property("color").value<QColor>(),
                 fill(badOff)->property("color").value<QColor>());
        QCOMPARE(fill(badOn)->property("color").value<QColor>(), QColor(0xFD, 0xEC, 0xEB));
        QCOMPARE(badOn->findChild<QQuickItem*>("ChipHighlight")->property("isEnabled").toBool(), false);
        // Off, and yet without a hover wash: the bad tone switches it off in both states. The chip
        // below is also off but has the normal tone, and keeps it.
        QCOMPARE(badOff->findChild<QQuickItem*>("ChipHighlight")->property("isEnabled").toBool(), false);
        QCOMPARE(child(root.get(), "Custom")
                     ->findChild<QQuickItem*>("ChipHighlight")
                     ->property("isEnabled")
                     .toBool(),
                 true);
        QCOMPARE(badOn->findChild<QQuickItem*>("ChipTickBox")->property("fill").value<QColor>(),
                 QColor(0xE5, 0x53, 0x4B));
        // 600 / 80 is 7.5, so seven whole cells fit, which is below the cap of 8.
        QCOMPARE(child(root.get(), "grid")->property("columns").toInt(), 7);
        // Not even one cell of 80 fits into 40; the count stops at 1, so the cell width is never
        // divided by zero columns.
        QCOMPARE(child(root.get(), "narrow")->property("columns").toInt(), 1);
    }

    // Chips of rows just below the visible ones are made in the background. A grid whose page
    // closes while one is still being made (a page tab's row removed right after opening: its
    // context goes at once, its items a turn later) cancels it, rather than leaving it to fail on
    // its next turn against the gone context, which Qt reports as a failed delegate.
    void aGridClosedWhileARowIsBeingMadeCancelsIt() {
        // Declared before the engine that uses it, so it is destroyed after it. The window comes
        // last and goes first.
        QQmlIncubationController paused;  // incubates only when told
        // The test needs an engine of its own: a controller that stands still on the shared one
        // would hold up background creation in the other tests. That is also why create() is not
        // used here.
        QQmlEngine local;
        // Set before the window is made, so that the grid's background work goes to this
        // controller from the start.
        local.setIncubationController(&paused);
        QQmlComponent component(&local);
        component.setData(R"(import QtQuick
import QtQuick.Window
import Nevoscan.Kit
Window {
    width: 320; height: 120; visible: true
    Repeater {
        objectName: "tabs"
        model: 1
        delegate: Item {
            width: 300; height: 100
            Loader {
                sourceComponent: KitChannelGrid {
                    width: 300; height: 60; rowHeight: 24; mostInARow: 5
                    model: 200
                    delegate: KitChannelChip { width: 50; label: "C" + index }
                }
            }
        }
    }
})",
                          QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        std::unique_ptr<QObject> window(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QQuickWindow*>(window.get())));
        // The precondition of the whole test: a chip must be left half made. Without one there
        // would be nothing to cancel, and the checks at the end would pass without proving
        // anything.
        QTRY_VERIFY(paused.incubatingObjectCount() > 0);
        // Qt reports the failure through the message log, at no fixed level and not always
        // through the engine.
        static QStringList messages;
        // The handler is a plain function pointer, so its lambda cannot capture; both variables
        // have to be static to be reached from it.
        static QtMessageHandler previous = nullptr;
        // Static contents last from one run of the test to the next.
        messages.clear();
        // Each message is recorded and then passed on to the handler that was there before, so the
        // log stays complete.
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                messages.append(text);
                previous(type, context, text);
            });
        // An empty model removes the row with its loader and grid while the chip is still pending.
        QVERIFY(window->findChild<QObject*>(QStringLiteral("tabs"))->setProperty("model", 0));
        // Gives the controller up to 100 ms of work. A chip that had not been cancelled would take
        // its next turn here and fail into the log.
        paused.incubateFor(100);
        // The old handler returns before the comparisons, because a failed one leaves the function
        // at once.
        qInstallMessageHandler(previous);
        // Nothing may be left waiting: the pending chip was cancelled, not merely put off.
        QCOMPARE(paused.incubatingObjectCount(), 0);
        QCOMPARE(
            messages.filter(QRegularExpression(QStringLiteral("Cannot create delegate|during incubation"))),
            QStringList());
    }

    // A ticked box scrolled out of a clipping column leaves nothing outside it, its mark
    // included (a Shape's mark escaped the clip under the software renderer).
    void aTickBoxOutsideItsClippingParentDrawsNothing() {
        // Window and box fills are both black, so a light pixel can come from the tick mark alone.
        // The clipping item ends at y = 40 and the second box starts at y = 70, wholly outside it.
        auto window = create(R"(
Window {
    width: 120; height: 120; visible: true; color: "black"
    Item {
        width: 120; height: 40; clip: true
        KitTickBox { objectName: "inside"; x: 10; y: 10; size: 20; isOn: true; fill: "black" }
        KitTickBox { objectName: "outside"; x: 60; y: 70; size: 20; isOn: true; fill: "black" }
    }
})");
        QVERIFY(window);
        auto* quick = qobject_cast<QQuickWindow*>(window.get());
        // The picture is taken from a window that has been shown; before that there may be no
        // frame to grab.
        QVERIFY(QTest::qWaitForWindowExposed(quick));
        const QImage shot = quick->grabWindow();
        // Areas are given in window points, but on a scaled screen the picture has more pixels
        // than the 120 points, so each coordinate is stretched by the picture's real size. At a
        // scale of 2, point 10 is read at pixel 20.
        const auto whiteIn = [&](const QRect& area) {
            int white = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (QColor(shot.pixel(x * shot.width() / 120, y * shot.height() / 120)).lightness() > 128)
                        ++white;
            return white;
        };
        // This check gives the next one its meaning: in an empty or black picture both counts
        // would be zero.
        QVERIFY(whiteIn({10, 10, 20, 20}) > 0);  // the mark inside the column shows
        QCOMPARE(whiteIn({60, 70, 20, 20}), 0);
    }

    void notesTravelToTheNearestHostOncePerId() {
        auto root = create(R"(
Item {
    Item {
        id: outer
        objectName: "outer"
        KitInfoHost.collects: true
        property var notes: KitInfoHost.notes
        KitInfoText { text: "Shown once"; identifier: "same" }
        KitInfoText { text: "Second text, same id"; identifier: "same" }
        KitInfoText { text: "By text" }
        KitInfoText { text: "By text" }
        KitInfoText { text: "" }
        KitPanelNote { title: "Title"; text: "" }
        KitPanelNote { objectName: "kept"; title: "Kept"; text: "Box"; keeps: "statement" }
        Item {
            objectName: "inner"
            KitInfoHost.collects: true
            property var notes: KitInfoHost.notes
            KitInfoText { text: "Inner only" }
        }
        KitInfoMark { title: "Outer"; notes: outer.notes }
        KitInfoMark { title: "Empty"; notes: [] }
    }
    KitGroupStack {
        objectName: "stack"; width: 200; spacing: 8
        KitInfoText { text: "a" }
        Rectangle { height: 40 }
        KitInfoText { text: "b" }
        KitInfoText { text: "c" }
    }
})");
        QVERIFY(root);
        // Three notes are left for the outer host: the two with the same id count once, so do the
        // two with the same text, and the blank one is dropped. The kept panel note stays in place
        // and the inner host takes its own. Notes reach the host a little later through the event
        // loop, hence the repeated check.
        QTRY_COMPARE(child(root.get(), "outer")->property("notes").toList().size(), 3);
        const auto notes = child(root.get(), "outer")->property("notes").toList();
        // With a shared id the first text declared wins; the second is dropped although it
        // differs.
        QCOMPARE(notes[0].toMap().value("text").toString(), QStringLiteral("Shown once"));
        // A note without an identifier uses its text as the id, which is how two equal texts
        // become one.
        QCOMPARE(notes[1].toMap().value("id").toString(), QStringLiteral("By text"));
        // A panel note with a title but no text still travels, with the title as its text.
        QCOMPARE(notes[2].toMap().value("text").toString(), QStringLiteral("Title"));
        const auto inner = child(root.get(), "inner")->property("notes").toList();
        // The nearest host collects the note, and it does not travel on to the outer one.
        QCOMPARE(inner.size(), 1);
        QCOMPARE(inner[0].toMap().value("text").toString(), QStringLiteral("Inner only"));

        auto* mark = child(root.get(), "InfoMark-Outer");
        QVERIFY(mark && mark->isVisible());
        // Screen readers get the notes in declared order, joined by spaces.
        QCOMPARE(mark->property("accessibleValue").toString(), QStringLiteral("Shown once By text Title"));
        auto* empty = child(root.get(), "InfoMark-Empty");
        QVERIFY(!empty->isVisible());
        // Without notes the mark is hidden and also gives up its width, so it leaves no gap in a
        // row.
        QCOMPARE(empty->implicitWidth(), 0.0);
        QVERIFY(child(root.get(), "kept")->isVisible());
        // The three notes add neither height nor spacing around the rectangle. Counting three gaps
        // of 8 would give 64.
        QCOMPARE(child(root.get(), "stack")->height(), 40.0);

        // A note that goes away leaves its host.
        delete child(root.get(), "inner");
        QTRY_COMPARE(child(root.get(), "outer")->property("notes").toList().size(), 3);
    }

    void panelFieldsAndNumberFields() {
        // The number fields format with the default locale, which would otherwise be the machine's
        // own; the texts below need a decimal point.
        QLocale::setDefault(QLocale::c());
        auto root = create(R"(
Item {
    KitPanelField { placeholder: "Name"; width: 200 }
    KitPanelField { placeholder: "Row"; isInRow: true; width: 200 }
    Item {
        KitEnvironment.compactControls: true
        KitPanelField { placeholder: "Compact row"; isInRow: true; width: 200 }
    }
    KitPanelField { placeholder: "Notes"; minimumLines: 3; maximumLines: 5; width: 200 }
    KitPanelNumberField { title: "Gain"; value: 2.456 }
    KitPanelNumberField { title: "Whole"; value: 3; unit: "" }
    KitPanelSwitch { title: "Invert" }
})");
        QVERIFY(root);
        // A field of its own is 30 high, one in a row 28, and one in a row of a compact area 24.
        // Each is found by its placeholder, as the snippet gives no object names.
        QCOMPARE(child(root.get(), "Name")->height(), 30.0);
        QCOMPARE(child(root.get(), "Row")->height(), 28.0);
        QCOMPARE(child(root.get(), "Compact row")->height(), 24.0);
        auto* notes = child(root.get(), "Notes");
        const qreal threeLines = notes->height();
        QVERIFY(threeLines > 30);
        // Eight lines are more than the five allowed, so the field grows from three lines to its
        // limit.
        notes->setProperty("text", QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
        QVERIFY(notes->height() > threeLines);
        const qreal fiveLines = notes->height();
        // Two more lines leave the height unchanged, which shows that the growth has stopped.
        notes->setProperty("text", QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10"));
        QCOMPARE(notes->height(), fiveLines);  // scrolls from five lines on

        auto* number = child(root.get(), "Gain");
        QCOMPARE(number->width(), 104.0);
        auto* input = number->findChild<QQuickItem*>("Gain-Input");
        // 2.456 is rounded to two decimals for display. The whole number below gets no decimals at
        // all, so two is a limit and not a fixed count.
        QCOMPARE(input->property("text").toString(), QStringLiteral("2.46"));
        QVERIFY(child(root.get(), "Whole"));
        QCOMPARE(
            child(root.get(), "Whole")->findChild<QQuickItem*>("Whole-Input")->property("text").toString(),
            QStringLiteral("3"));
        QVERIFY(child(root.get(), "Invert"));
        QCOMPARE(child(root.get(), "Invert")->width(), 34.0);

        auto* metrics = KitMetrics::instance();
        QCOMPARE(metrics->formatNumber(2.5, 0, 2), QStringLiteral("2.5"));
        // Text that is no number gives an invalid variant, which callers can tell apart from a
        // real 0.
        QVERIFY(!metrics->parseNumber(QStringLiteral("abc")).isValid());
        // The locale is looked up at each call and not kept by the singleton: the same object now
        // writes and reads a decimal comma.
        QLocale::setDefault(QLocale(QLocale::German));
        QCOMPARE(metrics->formatNumber(2.456, 0, 2), QStringLiteral("2,46"));
        QCOMPARE(metrics->parseNumber(QStringLiteral("2,5")).toDouble(), 2.5);
        // The default locale belongs to the whole process, so it goes back before the next test.
        QLocale::setDefault(QLocale::c());
    }

    void listPageMovesItsActionsAt700() {
        auto root = create(R"(
Item {
    KitListPage {
        objectName: "page"; title: "Presets"; width: 700; height: 400
        actions: [ KitButton { objectName: "add"; text: "Add" } ]
        Rectangle { objectName: "list"; width: 100; height: 100 }
    }
    KitListPage { objectName: "quiet"; title: "Quiet"; width: 500; height: 300; showsActions: false
        actions: [ KitButton { text: "Hidden" } ] }
})");
        QVERIFY(root);
        auto* page = child(root.get(), "page");
        auto* add = child(root.get(), "add");
        // 700 is the first width at which the actions sit in the header.
        QCOMPARE(add->parentItem(), page->findChild<QQuickItem*>("ListPageHeaderActions"));
        // One point less moves them to a row of their own. The button is given a new parent and
        // not made again, so the pointer taken above stays valid.
        page->setWidth(699);
        // Here a holder lies between the button and the row, so the row is found two parents up.
        QCOMPARE(add->parentItem()->parentItem(), page->findChild<QQuickItem*>("ListPageActionRow"));
        // The button has no object name in the snippet and is found by its text. It exists even
        // though the page shows no actions, but is not visible.
        auto* hidden = child(root.get(), "Hidden");
        QVERIFY(!hidden->isVisible());
    }

    void widthReaderHandsItsWidthToTheContent() {
        auto root = create(R"(
Item {
    width: 300
    KitWidthReader {
        objectName: "reader"
        width: parent.width
        Item { objectName: "content"; property real w: parent.parent.measuredWidth }
    }
    KitWidthReader { objectName: "unsized"; Item { objectName: "unknown"; property real w: parent.parent.measuredWidth } }
})");
        QVERIFY(root);
        // The content sits in a container inside the reader, so the reader with its measured width
        // is two parents up.
        QCOMPARE(child(root.get(), "content")->property("w").toReal(), 300.0);
        QCOMPARE(child(root.get(), "unknown")->property("w").toReal(), 0.0);  // no width given: not known
        // The reader's width is bound to the root's, and the content must see the new value
        // without being rebuilt.
        qobject_cast<QQuickItem*>(root.get())->setWidth(420);
        QCOMPARE(child(root.get(), "content")->property("w").toReal(), 420.0);
    }

    // The grounds draw in the style the environment carries: solid where nobody wrote it, glass
    // (here frosted: a translucent fill with a faint white line) below a glass ancestor; an
    // unknown style text is solid.
    void groundsFollowTheControlStyleInEffect() {
        auto root = create(R"(
Item {
    KitControlGround { objectName: "plain"; width: 40; height: 20 }
    Item {
        KitEnvironment.workspaceControlStyle: "glass"
        KitControlGround { objectName: "glass"; width: 40; height: 20 }
        KitControlGround { objectName: "glassFilled"; width: 40; height: 20; isFilled: true }
        KitPopoverGround { objectName: "glassPopover"; width: 40; height: 20 }
        Item {
            KitEnvironment.workspaceControlStyle: "Glass"
            KitControlGround { objectName: "otherCase"; width: 40; height: 20 }
        }
    }
    KitPopoverGround { objectName: "popover"; width: 40; height: 20 }
})");
        QVERIFY(root);
        // Reads the ground's fill; its alpha tells solid from glass.
        const auto fill = [&](const char* name) {
            return child(root.get(), name)->property("color").value<QColor>();
        };
        const auto lineWidth = [&](const char* name) {
            return child(root.get(), name)->property("border").value<QObject*>()->property("width").toReal();
        };
        // No ancestor writes a style here, so this is the default.
        QCOMPARE(child(root.get(), "plain")->property("styleInEffect").toString(), QStringLiteral("solid"));
        QCOMPARE(fill("plain").alphaF(), 1.0f);
        QCOMPARE(lineWidth("plain"), 1.0);
        QCOMPARE(child(root.get(), "glass")->property("styleInEffect").toString(), QStringLiteral("glass"));
        // Compared with below 1 and not with a number: being translucent is the point, the exact
        // strength may change.
        QVERIFY(fill("glass").alphaF() < 1.0f);
        QCOMPARE(lineWidth("glass"), 0.75);
        // A filled ground shows the plain accent colour, fully opaque, even below a glass
        // ancestor.
        QCOMPARE(fill("glassFilled"), QColor(0x00, 0x7A, 0xFF));
        // The nearest style text decides even when it is unknown: it becomes solid and does not
        // fall through to the glass further out.
        QCOMPARE(child(root.get(), "otherCase")->property("styleInEffect").toString(),
                 QStringLiteral("solid"));
        // For popovers the opaque flag is read instead of a colour.
        const auto popoverFill = [&](const char* name) {
            return child(root.get(), name)->property("opaque").toBool();
        };
        QVERIFY(popoverFill("popover"));
        QVERIFY(!popoverFill("glassPopover"));
    }

    void sheetTakesItsSizeWithinTheWindowAndLeavesThePanels() {
        auto* metrics = KitMetrics::instance();
        // Size zero means that the window has not reported one yet. The metrics are shared by the
        // whole process, so the test sets its starting point itself.
        metrics->setWorkspaceWindowSize({0, 0});
        auto window = create(R"(
Window {
    width: 1000; height: 700; visible: true
    Item {
    KitEnvironment.usesWorkspacePanels: true
    KitEnvironment.compactControls: true
    KitSheet {
        objectName: "sheet"; sheetSize: "wide"
        Item { objectName: "wrapped"; property bool panels: KitEnvironment.usesWorkspacePanels
            height: KitEnvironment.controlHeight
            Item { objectName: "content"; KitEnvironment.usesWorkspacePanels: true
                property bool panels: KitEnvironment.usesWorkspacePanels } }
    }
    }
    KitSheet { objectName: "plainSheet"; sheetSize: "small" }
})");
        QVERIFY(window);
        // Looked up as a plain QObject: a popup is no QQuickItem, so child() would end the test
        // run here.
        auto* sheet = window->findChild<QObject*>("sheet");
        QCOMPARE(sheet->property("width").toReal(), 1160.0);  // before the window reports a size
        // From now on the sheet has a window to fit into. Its own 1160 is wider than the 1000
        // reported, so it shrinks to stay inside with a margin.
        metrics->setWorkspaceWindowSize({1000, 700});
        QCOMPARE(sheet->property("width").toReal(), 880.0);
        QCOMPARE(sheet->property("height").toReal(), 604.0);
        QCOMPARE(sheet->property("closePolicy").toInt(), 0);  // NoAutoClose
        // Opened from the panels it is dense, on the sheet ground; elsewhere it is not.
        QVERIFY(sheet->property("isDense").toBool());
        QCOMPARE(sheet->property("minimumRowHeight").toReal(), 37.0);
        auto* palette = KitPaletteObject::instance();
        QCOMPARE(sheet->property("background").value<QQuickItem*>()->property("color").value<QColor>(),
                 palette->colorFor(QStringLiteral("workspaceBarBackground"), palette->isDark()));
        auto* plain = window->findChild<QObject*>("plainSheet");
        QVERIFY(!plain->property("isDense").toBool());
        QCOMPARE(plain->property("minimumRowHeight").toReal(), 0.0);
        // Called by name through the meta-object, because open() belongs to a QML type that has no
        // C++ class here.
        QMetaObject::invokeMethod(sheet, "open");
        // Opening may take several frames, so the state is polled.
        QTRY_VERIFY(sheet->property("opened").toBool());
        // The sheet takes its content out of the panels although it was declared inside them. The
        // item below writes the flag itself, and that nearer value wins.
        QCOMPARE(window->findChild<QQuickItem*>("wrapped")->property("panels").toBool(), false);
        QCOMPARE(window->findChild<QQuickItem*>("content")->property("panels").toBool(), true);
        // Other values reach into the sheet from where it is declared.
        QTRY_COMPARE(window->findChild<QQuickItem*>("wrapped")->property("height").toReal(), 24.0);
        // "WorkspaceClosePanels" closes it although it can't be swiped away.
        KitPanelBus::instance()->post();
        // The sheet has no automatic closing, so it can only have been the posted signal that
        // closed it.
        QTRY_VERIFY(!sheet->property("visible").toBool());
        // Back to not reported, or sheets in later tests would be fitted into this window.
        metrics->setWorkspaceWindowSize({0, 0});
    }

    void tapsAndTyping() {
        // The number field is typed into with a decimal point further down, which the machine's
        // own locale might not accept.
        QLocale::setDefault(QLocale::c());
        auto window = create(R"(
Window {
    width: 500; height: 400; visible: true
    property int toggles: 0
    property int edits: 0
    Column {
        x: 10; y: 10; spacing: 10
        KitGroupTitle { width: 300; text: "Head"; link: ({ title: "Edit", identifier: "HeadEdit", action: function() { edits++ } }) }
        KitPanelSwitch { title: "Invert" }
        KitPanelNumberField { title: "Gain"; value: 2 }
        KitChannelChip { label: "Cz"; onToggle: toggles++ }
        KitInfoMark { title: "Help"; notes: [{ "id": "a", "text": "A long note that wraps onto more lines than one in the window." }] }
    }
})");
        QVERIFY(window);
        auto* quick = qobject_cast<QQuickWindow*>(window.get());
        // Mouse and key events are sent to the real window, which must be on screen before it can
        // take them.
        QVERIFY(QTest::qWaitForWindowExposed(quick));
        // Gives the middle of an item in window coordinates, the ones mouseClick expects.
        const auto centre = [](QQuickItem* item) {
            return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        };

        auto* toggle = child(window.get(), "Invert");
        QCOMPARE(toggle->height(), 20.0);
        // Clicks 3 points from the corner, not in the middle, to show that the whole area of the
        // switch reacts.
        QTest::mouseClick(quick, Qt::LeftButton, {}, toggle->mapToScene(QPointF(3, 3)).toPoint());
        QTRY_COMPARE(toggle->property("checked").toBool(), true);

        auto* number = child(window.get(), "Gain");
        QTest::mouseClick(quick, Qt::LeftButton, {}, centre(number));
        auto* input = number->findChild<QQuickItem*>("Gain-Input");
        // Focus may arrive after the click has returned; keys sent earlier would be lost.
        QTRY_VERIFY(input->hasActiveFocus());
        // Focus selects the whole value: typing replaces it.
        QTRY_COMPARE(input->property("selectedText").toString(), QStringLiteral("2"));
        // With the old 2 still in place the field would read 25 or 52, so a value of 5 proves that
        // it was replaced. The value changes while typing, without Return.
        QTest::keyClick(quick, '5');
        QCOMPARE(number->property("value").toDouble(), 5.0);
        // Emptied from code so that the letters stand alone. Neither the empty text nor the
        // letters are a number, and the last good value stays.
        input->setProperty("text", QString());
        for (const char c : {'a', 'b', 'c'}) QTest::keyClick(quick, c);
        QCOMPARE(number->property("value").toDouble(), 5.0);  // not a number: unchanged
        input->setProperty("text", QString());
        // The value follows each key; after the third one the whole text reads 7.5.
        for (const char c : {'7', '.', '5'}) QTest::keyClick(quick, c);
        QCOMPARE(number->property("value").toDouble(), 7.5);

        // One click has to count exactly once, although the chip consists of several nested items.
        QTest::mouseClick(quick, Qt::LeftButton, {}, centre(child(window.get(), "ChannelChip-Cz")));
        QTRY_COMPARE(window->property("toggles").toInt(), 1);

        // A group title's link reads "Title ›" and runs its action.
        auto* link = child(window.get(), "HeadEdit");
        // The arrow is added by the title: the link in the snippet gives just the word.
        QCOMPARE(link->property("contentItem").value<QQuickItem*>()->property("text").toString(),
                 QStringLiteral("Edit \u203A"));
        QTest::mouseClick(quick, Qt::LeftButton, {}, centre(link));
        QTRY_COMPARE(window->property("edits").toInt(), 1);

        auto* mark = child(window.get(), "InfoMark-Help");
        QTest::mouseClick(quick, Qt::LeftButton, {}, centre(mark));
        QTRY_COMPARE(mark->property("isShown").toBool(), true);
        // Searched from the window by the mark's title, since the note's place in the tree is up
        // to the mark.
        auto* note = window->findChild<QQuickItem*>("InfoNote-Help");
        QVERIFY(note);
        // The text is far longer than one line at this width, so it has to wrap instead of
        // widening the note.
        QCOMPARE(note->implicitWidth(), 300.0);
        // Centred on the capitals of 13 pt semibold text: half its cap height below the centre.
        QVERIFY(mark->baselineOffset() > mark->height() / 2 + 3);
        QVERIFY(mark->baselineOffset() < mark->height() / 2 + 6);
    }

    void everyBundledSymbolDrawsInTheColourItIsGiven() {
        const auto names = KitSymbols::names();
        QVERIFY(names.contains(QStringLiteral("questionmark")));
        KitSymbols symbols;
        const QColor red(220, 30, 40);
        // A sheet of the whole set for the eye, when screenshots are asked for.
        const int columns = 10;
        // The row count is rounded up so that a started row gets its full height: 41 symbols in 10
        // columns give (41 + 9) / 10 = 5 rows.
        QImage sheet(columns * 40, static_cast<int>((names.size() + columns - 1) / columns) * 40,
                     QImage::Format_ARGB32);
        sheet.fill(Qt::white);
        for (qsizetype i = 0; i < names.size(); ++i) {
            QSvgRenderer renderer(symbols.svg(names[i], QColor(30, 40, 60)));
            QPainter painter(&sheet);
            // Each cell is 40 wide: a margin of 6, the symbol of 28 and 6 again. The whole-number
            // division gives the row and the remainder the column.
            renderer.render(&painter, QRectF(static_cast<qreal>(i % columns) * 40 + 6,
                                             static_cast<qreal>(i / columns) * 40 + 6, 28, 28));
        }
        // Without the variable the sheet is drawn but not saved, and the checks below run either
        // way.
        if (const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(sheet.save(dir + QStringLiteral("/kit-symbols.png")));
        }
        for (const auto& name : names) {
            // A second drawing, in strong red and with another weight, is the one that is
            // measured.
            QSvgRenderer renderer(symbols.svg(name, red, 2.6));
            QVERIFY2(renderer.isValid(), qPrintable(name));
            // All symbols share one grid of 24 units, so the same stroke weight looks the same in
            // each of them.
            QCOMPARE(renderer.viewBoxF(), QRectF(0, 0, 24, 24));
            QImage image(48, 48, QImage::Format_ARGB32);
            // On a transparent ground the alpha alone tells which pixels the symbol covered.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
            // Ended by hand, so that the drawing is finished before the pixels are read.
            painter.end();
            int inked = 0, offColour = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Pixels at the smoothed edges are only partly covered and their colour is
                    // less exact, so nearly opaque ones alone are counted.
                    if (c.alpha() < 200) continue;
                    ++inked;
                    // A deviation of up to 8 per channel is allowed for rounding; a fixed black or
                    // white in the drawing is far beyond that.
                    if (std::abs(c.red() - red.red()) > 8 || std::abs(c.green() - red.green()) > 8 ||
                        std::abs(c.blue() - red.blue()) > 8)
                        ++offColour;
                }
            }
            // Something is drawn, and nothing in the file keeps a colour of its own.
            QVERIFY2(inked > 20, qPrintable(name));
            QVERIFY2(offColour == 0, qPrintable(name));
        }
        // The weight is the stroke width on the grid; an unknown name is the question mark.
        QVERIFY(symbols.svg(QStringLiteral("plus"), red, 3.5).contains("stroke-width=\"3.5\""));
        // The fallback gives the very same bytes as asking for the question mark, so an unknown
        // name shows a symbol instead of a gap.
        QCOMPARE(symbols.svg(QStringLiteral("no.such.symbol"), red),
                 symbols.svg(QStringLiteral("questionmark"), red));
        // Only whole symbol names count. Text with path parts, a file ending or a leading dot must
        // not lead to another bundled file.
        for (const auto* bad : {"", "../kit/KitButton", "house/..", "house.svg", ".house"})
            QVERIFY2(!symbols.has(QString::fromLatin1(bad)), bad);
        // The source carries the drawing inside the address itself, so an image item can load it
        // without a file for every colour.
        QVERIFY(
            symbols.source(QStringLiteral("house"), red).startsWith(QStringLiteral("data:image/svg+xml")));
    }

    void everySymbolNameTheScreensUseIsInTheSet() {
        KitSymbols symbols;
        QStringList used;
        // The names the core hands out: page kinds, tab faces, notes and the welcome's points.
        using Kind = nevo::workspace::WorkspacePageKind;
        // Three kinds are listed by hand. The analysis modules come from their enum, so a new
        // module is covered without a change here.
        std::vector<Kind> kinds{Kind::researchHandoff(), Kind::batchHandoff(), Kind::preprocess()};
        for (const auto module : nevo::enums::allCases<nevo::ResearchAnalysisKind>())
            kinds.push_back(Kind::analysisModule(module));
        // The symbol name is passed with its length, so it does not need a terminating zero.
        for (const auto& kind : kinds)
            used << QString::fromUtf8(kind.systemImage().data(), kind.systemImage().size());
        // These names are written out and not gathered by a loop, so they have to be kept in step
        // with the code that uses them.
        used << QStringLiteral("house") << QStringLiteral("waveform.path.ecg")
             << QStringLiteral("wand.and.stars") << QStringLiteral("rectangle.stack")
             << QStringLiteral("rectangle.split.2x1");
        // Both kinds of warning line, each without a symbol of its own, so that the default one is
        // returned.
        for (const bool error : {false, true})
            used << QString::fromStdString(nevo::kit::warningLineSymbol(error, std::nullopt));
        for (const auto& page : nevo::app::WelcomeIntroduction::pages("Mac", true, true))
            for (const auto& point : page.points) used << QString::fromStdString(point.symbol);
        // The names written in the QML: every symbol item's name and every systemImage and icon text.
        const QRegularExpression inQml(QStringLiteral(
            R"re(KitSymbol\s*\{[^}]*?\bname:\s*"([^"]+)"|(?:systemImage|\bicon):\s*"([^"]+)")re"));
        // Searches the resources built into the test program, so a QML file that is not bundled is
        // not checked.
        QDirIterator files(QStringLiteral(":/"), {QStringLiteral("*.qml")}, QDir::Files,
                           QDirIterator::Subdirectories);
        int read = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            // A file that cannot be opened fails the test instead of being skipped silently.
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++read;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = inQml.globalMatch(text); m.hasNext();) {
                const auto match = m.next();
                // The pattern has two branches with one capture each: the name inside a symbol
                // item, or the text after systemImage or icon. Just one of them is filled per
                // match. Names put together by an expression are not seen, as the quote must
                // follow the colon.
                used << (match.captured(1).isEmpty() ? match.captured(2) : match.captured(1));
            }
        }
        // Guards against an empty search: if the resources were missing, no name would be
        // collected from them and the last loop would pass anyway.
        QVERIFY(read > 50);
        // Duplicates go first, so the next check counts different names and not how often they are
        // used.
        used.removeDuplicates();
        QVERIFY(used.size() > 30);
        // Every name is checked against the set itself, since svg() would answer an unknown one
        // with the question mark and hide the gap.
        for (const auto& name : used) QVERIFY2(symbols.has(name), qPrintable(name));
    }

    // Draws a page of the controls once in each look. There is no comparison with a stored
    // picture: the test fails if the page does not load, does not appear or gives no image. The
    // pictures are for the eye and are saved on request.
    void galleryScreenshots() {
        for (const bool dark : {false, true}) {
            // Set before the window is made, so that its first frame already has the right look.
            // The dark look left at the end is undone by init().
            KitPaletteObject::instance()->setAppearance(dark ? nevo::app::AppAppearance::dark
                                                             : nevo::app::AppAppearance::light);
            auto window = create(R"(
Window {
    width: 760; height: 520; visible: true
    color: KitPalette.workspacePageBackground
    Column {
        x: 20; y: 20; spacing: 14; width: 720
        Row { spacing: 8
            KitButton { text: "Cancel" }
            KitButton { text: "Save"; isProminent: true }
            KitButton { text: "Quiet"; isQuiet: true }
            KitButton { text: "Disabled"; enabled: false }
            KitSegmentedButtons {
                KitSegment { text: "Day"; isOn: true; showsDivider: true }
                KitSegment { text: "Week"; showsDivider: true }
                KitSegment { text: "Month" }
            }
            KitToolbarSeparator {}
            KitBarIconButton { symbol: "trash"; isOn: true }
            KitBarIconButton { symbol: "info.circle" }
        }
        Row { spacing: 8
            Item { width: 1; height: 24
                KitEnvironment.compactControls: true
                Row { spacing: 8
                    KitButton { text: "Compact" }
                    KitPickLabel { caption: "Montage"; value: "Bipolar"; detail: "18" }
                }
            }
        }
        Row { spacing: 8; y: 0
            KitPickLabel { systemImage: "info.circle"; value: "Referential" }
            KitChip { text: "Neutral" }
            KitChip { text: "Ready"; tone: "green" }
            KitChip { text: "Blue"; tone: "blue" }
            KitChip { text: "Check"; tone: "orange" }
            KitSwitch { text: "Notch filter"; checked: true }
            KitSwitch { text: "Off"; checked: false; showsLabel: false }
        }
        KitChannelGrid {
            width: 720; minimumCellWidth: 90; mostInARow: 8; height: implicitHeight
            model: ["Fp1", "Fp2", "F3", "F4", "C3", "C4", "P3", "P4", "O1", "O2", "T3", "T4"]
            delegate: KitChannelChip { width: GridView.view.cellWidth - 5; label: modelData
                isOn: index % 3 !== 0; tone: index === 8 ? "bad" : "normal" }
        }
        Row { spacing: 8
            KitPanelField { width: 220; placeholder: "Research label" }
            KitPanelNumberField { title: "Gain"; value: 2.5; unit: "µV" }
            KitInfoMark { title: "Gallery"; notes: [{ "id": "n", "text": "A note" }] }
        }
        Row { spacing: 12
            Column { width: 300; spacing: 0
                KitPanelFactRow { width: 300; label: "Channels"; value: "19" }
                KitPanelFactRow { width: 300; label: "Duration"; value: "00:20:00"; isLast: true }
            }
            Column { width: 390; spacing: 8
                KitPanelNote { width: 390; title: "Caution"; text: "The label looks like a name."; tone: "caution" }
                KitWarningLine { width: 390; text: "Two channels have no calibration." }
                KitWarningLine { width: 390; text: "The file could not be read."; isError: true }
            }
        }
        KitPanelListCard { width: 360; identifier: "Preset-1"; isChosen: true
            Text { text: "Alpha band"; color: KitPalette.workspaceText; font.weight: Font.DemiBold } }
    }
})");
            QVERIFY(window);
            auto* quick = qobject_cast<QQuickWindow*>(window.get());
            // Waits until the window is shown, so that the grab has a drawn page to return.
            QVERIFY(QTest::qWaitForWindowExposed(quick));
            const QImage shot = quick->grabWindow();
            QVERIFY(!shot.isNull());
            const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
            // An unset variable reads as an empty text, and then nothing is written to disk.
            if (!dir.isEmpty()) {
                QDir().mkpath(dir);
                QVERIFY(shot.save(dir + (dark ? QStringLiteral("/kit-gallery-dark.png")
                                              : QStringLiteral("/kit-gallery-light.png"))));
            }
        }
    }
};

// Supplies the program's entry point for this class. The meta-object code included below is what
// lets Qt Test find the private slots, and it belongs here because the class has no header of its
// own.
NEVOSCAN_QTEST_MAIN(KitControlsTest)
#include "tst_kit_controls.moc"
