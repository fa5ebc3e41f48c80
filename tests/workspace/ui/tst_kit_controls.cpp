// The workspace kit in QML, offscreen: the palette singleton, the inherited control environment
// and the kit's controls, checked by their sizes and colours.

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

#include "workspace/ui/KitQmlTypes.h"
#include "workspace/ui/WorkspaceEnvironment.h"
#include "workspace/ui/WorkspacePaletteObject.h"

namespace {

// QObject::findChild looks at descendants and not at the object it is called on, so the root's own
// name is compared first. The result is null when no item has the name, and the callers below use
// it without a check, so a name must match its QML.
QQuickItem* child(QObject* root, const char* name) {
    if (root->objectName() == QLatin1String(name)) return qobject_cast<QQuickItem*>(root);
    return root->findChild<QQuickItem*>(QLatin1String(name));
}

}  // namespace

class KitControlsTest : public QObject {
    Q_OBJECT

    QQmlEngine engine;

    // The component is local and ends with this call, while the created root has no parent and
    // passes to the caller through the unique_ptr. Two import lines are put before the text, so
    // line numbers in a printed error count from them. Broken QML gives null after its errors are
    // printed, which is why each test checks the root first.
    std::unique_ptr<QObject> create(const QByteArray& qml) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Nevoscan.Workspace 1.0\n" + qml,
                          QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        std::unique_ptr<QObject> object(component.create());
        if (!object) qWarning() << component.errors();
        return object;
    }

private slots:
    void initTestCase() { registerKitTypes(); }

    // The palette is one object for the whole process, so a value set by one test would still hold
    // in the next. This does not put back the system accent colour; the palette test does that
    // itself.
    void init() {
        auto* palette = WorkspacePaletteObject::instance();
        palette->setAppearance(nevo::app::AppAppearance::light);
        palette->setAccent(nevo::app::AppAccent::blue);
        palette->setSystemAccentIsYellow(false);
    }

    void environmentIsInheritedAndCompactThenRegularIsRegularAgain() {
        auto root = create(R"(
Item {
    Item {
        objectName: "compactArea"
        WorkspaceEnvironment.compactControls: true
        Item {
            objectName: "insideCompact"
            property real h: WorkspaceEnvironment.controlHeight
            property bool compact: WorkspaceEnvironment.workspaceControlsAreCompact
            property var raw: WorkspaceEnvironment.workspaceControlHeight
        }
        Item {
            WorkspaceEnvironment.regularControls: true
            Item {
                objectName: "regularAgain"
                property real h: WorkspaceEnvironment.controlHeight
                property bool compact: WorkspaceEnvironment.workspaceControlsAreCompact
                property var raw: WorkspaceEnvironment.workspaceControlHeight
            }
        }
    }
    Item {
        objectName: "outside"
        property real h: WorkspaceEnvironment.controlHeight
        property real margin: WorkspaceEnvironment.workspaceColumnMargin
        property bool panels: WorkspaceEnvironment.usesWorkspacePanels
    }
})");
        QVERIFY(root);
        auto* inside = child(root.get(), "insideCompact");
        QCOMPARE(inside->property("h").toReal(), 24.0);
        QCOMPARE(inside->property("compact").toBool(), true);
        QCOMPARE(inside->property("raw").toReal(), 24.0);
        auto* regular = child(root.get(), "regularAgain");
        QCOMPARE(regular->property("h").toReal(), 28.0);
        QCOMPARE(regular->property("compact").toBool(), false);
        // Inside regularControls no height is set at all: the raw value is undefined in QML, which
        // arrives here as an invalid QVariant, and controlHeight falls back to 28.
        QVERIFY(!regular->property("raw").isValid());
        auto* outside = child(root.get(), "outside");
        QCOMPARE(outside->property("h").toReal(), 28.0);
        QCOMPARE(outside->property("margin").toReal(), 16.0);
        QCOMPARE(outside->property("panels").toBool(), false);

        // Changing an ancestor reaches the descendants' bindings; moving an item re-inherits.
        auto* area = child(root.get(), "compactArea");
        // The comparisons follow without an event loop turn, so a change has to reach the bindings
        // below before the setter returns.
        WorkspaceEnvironment::of(area)->setCompactControls(false);
        QCOMPARE(inside->property("h").toReal(), 28.0);
        WorkspaceEnvironment::of(area)->setWorkspaceControlHeight(30);
        QCOMPARE(inside->property("h").toReal(), 30.0);
        // The item with regularControls stands between the area and this one, so the 30 set above
        // it stops there.
        QCOMPARE(regular->property("h").toReal(), 28.0);
        // This changes the visual parent but not the QObject parent, so the root still owns the
        // item. The height drops from the area's 30 to the 28 that holds under the new parent.
        inside->setParentItem(outside);
        QCOMPARE(inside->property("h").toReal(), 28.0);
    }

    void environmentMadeLaterOnAnAncestorReachesExistingDescendants() {
        auto root = create(R"(
Item {
    Item {
        objectName: "later"
        Item { objectName: "leaf"; property real h: WorkspaceEnvironment.controlHeight }
    }
})");
        QVERIFY(root);
        auto* leaf = child(root.get(), "leaf");
        QCOMPARE(leaf->property("h").toReal(), 28.0);
        // The QML of this item does not mention WorkspaceEnvironment, so the leaf first bound to a
        // value from elsewhere and has to be told of the new nearer one.
        WorkspaceEnvironment::of(child(root.get(), "later"))->setCompactControls(true);
        QCOMPARE(leaf->property("h").toReal(), 24.0);
    }

    void paletteFollowsAppearanceAndAccent() {
        auto root = create(R"(
Item {
    property color text: WorkspacePalette.workspaceText
    property color line: WorkspacePalette.line
    property color controlLine: WorkspacePalette.workspaceControlLine
    property color fill: WorkspacePalette.workspaceAccentFill
    property color tint: WorkspacePalette.workspaceAccentTint
    property color foreground: WorkspacePalette.workspaceAccentForeground
    property color accentText: WorkspacePalette.workspaceAccentColor
})");
        QVERIFY(root);
        QCOMPARE(root->property("text").value<QColor>(), QColor(0x1C, 0x1D, 0x21));
        QCOMPARE(root->property("line").value<QColor>(), root->property("controlLine").value<QColor>());
        QCOMPARE(root->property("fill").value<QColor>(), QColor(0x00, 0x7A, 0xFF));
        QCOMPARE(root->property("accentText").value<QColor>(), QColor(0x12, 0x32, 0x5F));

        auto* palette = WorkspacePaletteObject::instance();
        palette->setAppearance(nevo::app::AppAppearance::dark);
        QCOMPARE(root->property("text").value<QColor>(), QColor(0xF2, 0xF3, 0xF5));
        // The tolerance is narrower than an 8-bit alpha step allows: 0.14 rounded to 36/255 is
        // about 0.1412, off by 0.0012, and would fail.
        QVERIFY(qAbs(root->property("line").value<QColor>().alphaF() - 0.14f) < 0.001f);
        QCOMPARE(root->property("fill").value<QColor>(), QColor(0x0A, 0x84, 0xFF));

        palette->setAccent(nevo::app::AppAccent::gold);
        QCOMPARE(root->property("fill").value<QColor>(), QColor(0xE8, 0xC2, 0x61));
        QCOMPARE(root->property("tint").value<QColor>(), root->property("fill").value<QColor>());
        QCOMPARE(root->property("foreground").value<QColor>(), QColor(0x1C, 0x1C, 0x1E));

        palette->setAccent(nevo::app::AppAccent::system);
        palette->setSystemAccent(QColor(0xFF, 0xCC, 0x00));
        palette->setSystemAccentIsYellow(true);
        QCOMPARE(root->property("fill").value<QColor>(), QColor(0xFF, 0xCC, 0x00));
        // QColor compares 16-bit channels, so the expected colour is built from the fraction 0.85
        // too. An alpha of 217 out of 255 looks the same but would not compare equal.
        QCOMPARE(root->property("foreground").value<QColor>(), QColor::fromRgbF(0, 0, 0, 0.85f));
        palette->setSystemAccentIsYellow(false);
        QCOMPARE(root->property("foreground").value<QColor>(), QColor(Qt::white));
        // An invalid colour takes the system accent away again, because init() leaves it as it
        // finds it.
        palette->setSystemAccent(QColor());
    }
};

QTEST_MAIN(KitControlsTest)
#include "tst_kit_controls.moc"
