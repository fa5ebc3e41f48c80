// The workspace kit's list, panel and column components, driven offscreen through their
// objectNames and the functions the components expose to their callers; and the notices a
// view-model sends QML of what changed (PropertyNotices).

#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <tuple>

#include "kit/ui/PropertyNotices.h"
#include "kit/ui/QmlModuleFiles.h"
#include "support/QtTestMain.h"

namespace {

// load() hands this URL to QQmlComponent::setData as the base of each scene's source. Relative
// names in a scene then resolve in the Nevoscan.Kit module's own directory, while the source text
// itself comes from the test.
const QUrl kKitBase(nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Kit"), QStringLiteral("TestScene.qml")));

// Every item named `name` below `root` (itself included), through the visual tree (Repeater and
// Loader items are not QObject children of their view) and the object tree (popups).
void collect(QObject* root, const QString& name, QList<QObject*>& out, QSet<QObject*>& seen) {
    // An item can be both a visual child and a QObject child of the same parent, so the walk may
    // reach it twice. `seen` keeps it from being listed twice and stops the recursion from going
    // round again; the null check lets callers pass a missing root.
    if (!root || seen.contains(root)) return;
    seen.insert(root);
    if (root->objectName() == name) out.append(root);
    // Visual children are walked before object children, depth first, and `out` keeps that order.
    // find() and findVisible() take the first match, so the order decides which of several items
    // with one name they return.
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems()) collect(child, name, out, seen);
    for (QObject* child : root->children()) collect(child, name, out, seen);
}

// Starts each search with an empty `seen`, so results don't depend on earlier searches. A null
// root gives an empty list, which lets find() and findVisible() skip a check of their own.
QList<QObject*> named(QObject* root, const QString& name) {
    QList<QObject*> out;
    QSet<QObject*> seen;
    collect(root, name, out, seen);
    return out;
}

QString scene(const QString& body) {
    return QStringLiteral(
               "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport Nevoscan.Kit "
               "1.0\n") +
           body;
}

// A value QVariant cannot compare: it always reads as changed.
struct Incomparable {
    // Stays 0 in each read. Two reads therefore hold the same number, and what makes them differ
    // to QVariant is the missing operator==, not the value.
    int value = 0;
};

// A view-model with two sections, each on its own signal, and one constant.
class TwoSections : public QObject {
    Q_OBJECT
    Q_PROPERTY(int start READ start NOTIFY windowChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY windowChanged)
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QVariant odd READ odd NOTIFY oddChanged)

public:
    int start() const { return start_; }
    QVariantList rows() const { return rows_; }
    QString note() const { return note_; }
    // A CONSTANT property has no notify signal, so it belongs to neither section and no notice can
    // be due for it.
    QString title() const { return QStringLiteral("Title"); }
    // Builds a new QVariant on each read, and no two of them compare equal. In the notices test
    // this is why the third count is 1 in every round.
    QVariant odd() const { return QVariant::fromValue(Incomparable{}); }

    // The values are public and have no setters that emit. The test writes them silently, so a
    // signal seen afterwards comes from PropertyNotices having found the difference. They are
    // declared before `notices`, so they are initialised by the time it receives `this`.
    int start_ = 0;
    QVariantList rows_;
    QString note_;
    // One signal stands for one section: windowChanged covers both `start` and `rows`, so a change
    // to either is told by the same signal.
    PropertyNotices notices{this, {&TwoSections::windowChanged, &TwoSections::noteChanged}};
    // Kept apart from `notices` because `odd` reads as changed each time; the nested and reset
    // checks can then call notices.emitChanged() without this signal joining in.
    PropertyNotices oddNotices{this, {&TwoSections::oddChanged}};

signals:
    void windowChanged();
    void noteChanged();
    void oddChanged();
};

}  // namespace

// The macro specialises a Qt template and has to stand at global scope, so it comes after the
// unnamed namespace has closed. The type's name is still visible here.
Q_DECLARE_METATYPE(Incomparable)

class KitListsTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    // Owns the window and, through the parent set in load(), the loaded scene. Assigning a new
    // window deletes the old scene with it. It is declared after engine_, so it is destroyed first
    // and the scene goes before the engine that made it.
    std::unique_ptr<QQuickWindow> window_;
    // Borrowed: the window deletes it. find() uses it as a second place to search.
    QQuickItem* root_ = nullptr;

    // Loads `qml` (one item) into a fresh window of `size` and waits for it to be laid out.
    QQuickItem* load(const QString& qml, QSize size = {640, 480}) {
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(size);
        QQmlComponent component(&engine_);
        component.setData(scene(qml).toUtf8(), kKitBase);
        QObject* object = component.create();
        if (!object) {
            // noquote() prints the error text with its real line breaks instead of as one escaped
            // string.
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        root_ = qobject_cast<QQuickItem*>(object);
        // Two parents with two jobs: the visual parent puts the item into the window's scene so
        // that it is drawn and gets input, and the QObject parent on the next line makes the
        // window own it. create() leaves ownership with the caller, so without the second the
        // scene would leak.
        root_->setParentItem(window_->contentItem());
        root_->setParent(window_.get());
        window_->show();
        // Mouse positions and layout mean something only once the window is exposed. The wait
        // gives up after QTest's default timeout, and the test then sees null.
        if (!QTest::qWaitForWindowExposed(window_.get())) return nullptr;
        // Delivers the events that showing the window has queued, so a test starts from a scene
        // that has handled them.
        QCoreApplication::processEvents();
        return root_;
    }
    // T chooses what counts as a match: objects with the right name but another type are skipped.
    // Popups are not QQuickItems, so a popup itself has to be asked for as find<QObject>.
    template <class T = QQuickItem>
    T* find(const QString& name, QObject* under = nullptr) const {
        // Without `under` the search covers the whole window. With no window either, the base is
        // null, named() gives an empty list and the result is null.
        QObject* base = under ? under : (window_ ? static_cast<QObject*>(window_->contentItem()) : nullptr);
        for (QObject* object : named(base, name))
            if (T* t = qobject_cast<T*>(object)) return t;
        // Popups live in the window's overlay, outside the scene's own tree.
        if (!under && root_)
            for (QObject* object : named(root_, name))
                if (T* t = qobject_cast<T*>(object)) return t;
        // A missing object is reported as null and doesn't fail the test here, so callers check
        // the pointer where the absence matters.
        return nullptr;
    }
    // The visible item of that objectName (components keep hidden alternatives).
    QQuickItem* findVisible(const QString& name, QObject* under = nullptr) const {
        // isVisible() gives an item's effective visibility, so an item that is itself shown but
        // stands inside a hidden parent is passed over as well.
        QObject* base = under ? under : (window_ ? static_cast<QObject*>(window_->contentItem()) : nullptr);
        for (QObject* object : named(base, name)) {
            auto* item = qobject_cast<QQuickItem*>(object);
            if (item && item->isVisible()) return item;
        }
        return nullptr;
    }
    void click(QQuickItem* item, QPointF at = {-1, -1}) {
        // QVERIFY returns from click() only. The test is marked as failed, but the calling
        // function carries on with its next line.
        QVERIFY(item);
        // A negative x, the default, stands for the item's centre; otherwise `at` is a point in
        // the item's own coordinates.
        const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
        // QTest wants window coordinates, so the local point is mapped through the scene and
        // rounded to whole pixels. The item's position is read at this moment, which is why tests
        // wait for moving items to settle first.
        QTest::mouseClick(window_.get(), Qt::LeftButton, Qt::NoModifier, item->mapToScene(local).toPoint());
        QCoreApplication::processEvents();
    }
    QVariant call(QObject* object, const char* method, QVariant a = {}, QVariant b = {}) {
        QVariant result;
        if (!b.isValid() && !a.isValid()) {
            QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QVariant, result));
        } else if (!b.isValid()) {
            QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a));
        } else {
            QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a),
                                      Q_ARG(QVariant, b));
        }
        return result;
    }

private slots:
    // The delete confirmation sizes itself to a long title and a message that wraps, hidden and
    // shown, in a window that narrows: no binding loop.
    void theDeleteConfirmationSizesWithoutALoop();
    // Shown again after Cancel, Escape or its confirmation, it still has both buttons side by side
    // inside it, and each does what it says.
    void theDeleteConfirmationKeepsBothButtonsWhenShownAgain();
    // QtTest runs this after each test function. The window goes before the cache is cleared,
    // because clearing it stops the bindings of objects that are still alive. The engine itself
    // lives on, shared by all tests.
    void cleanup() {
        window_.reset();
        root_ = nullptr;
        engine_.clearComponentCache();
    }

    void listTableHidesColumnsByWidthAndSelects();
    void listTableDeletesOnlyAfterConfirmation();
    void swipeRowOpensPastHalfTheRevealWidth();
    void panelFooterSubtitleAndEscape();
    void searchFieldClearsAndKeepsItsWidth();
    void columnPageChoosesItsWayBack();
    void navigationStackFollowsItsPath();
    void rangeStripDragsAndLabels();
    void releaseTags();
    void stepperChoiceAndKeyCap();
    void hostsCollectTheNotesOfTheirContent();
    void figureCardCaptionsAndCreateCardWidths();
    void adaptiveLayoutsFollowTheirWidth();
    void swipeFollowsHorizontalScrollsOnly();
    void unavailablePageAndAdaptiveEmptyState();
    void galleryScreenshots();
    void noticesGoOnlyToTheSectionsThatChanged();
};

// The fixture's sums: the columns need 150 + 84 + 112 + 110 = 456, with `minimumWidth` counting
// where `width` is undefined, and the trailing area 132, together 588. A width of 652 leaves 64
// over for gaps and padding, and all four columns are expected to show.
void KitListsTest::listTableHidesColumnsByWidthAndSelects() {
    QQuickItem* table = load(QStringLiteral(R"(
KitListTable {
    width: 652
    selectable: true
    trailingWidth: 132
    columns: [
        {id: "A", title: "Name", width: undefined, minimumWidth: 150, dropOrder: 0},
        {id: "B", title: "Date", width: 84, minimumWidth: 0, dropOrder: 2},
        {id: "C", title: "Length", width: 112, minimumWidth: 0, dropOrder: 3},
        {id: "D", title: "Notes", width: undefined, minimumWidth: 110, dropOrder: 1}]
    rows: [{id: "r1", A: "First", B: "Mar 5", C: "12:00", D: "note"},
           {id: "r2", A: "Second", B: "Mar 6", C: "1:00", D: ""}]
})"));
    QVERIFY(table);
    QCOMPARE(table->property("visibleColumns").toList().size(), 4);
    QCOMPARE(table->property("columnsHidden").toBool(), false);
    // At 600 only 12 would be left over for gaps and padding, and one column is expected to go.
    // Without the 112 wide column, which has the highest dropOrder, the need falls to 476.
    table->setWidth(600);
    QCOMPARE(table->property("visibleColumns").toList().size(), 3);
    QCOMPARE(table->property("columnsHidden").toBool(), true);
    // The two flexible columns alone need 150 + 110 + 132 = 392, which leaves 8 at this width, so
    // just one column is expected to stay. The test compares how many columns remain, not which.
    table->setWidth(400);
    QCOMPARE(table->property("visibleColumns").toList().size(), 1);

    // The signal is declared in QML and has no C++ member to point to, so the spy takes it by its
    // string signature, with a QVariant argument.
    QSignalSpy chosen(table, SIGNAL(chosen(QVariant)));
    click(find(QStringLiteral("WorkspaceListRow-r2")));
    QCOMPARE(table->property("selectedID").toString(), QStringLiteral("r2"));
    QCOMPARE(chosen.count(), 1);
    click(find(QStringLiteral("WorkspaceListRow-r2")));  // choosing again writes again
    QCOMPARE(chosen.count(), 2);

    table->setProperty("selectable", false);
    // Removes the choice of r2 made above, so that a value found after the next click could only
    // have come from that click.
    table->setProperty("selectedID", QVariant());
    click(find(QStringLiteral("WorkspaceListRow-r1")));
    // A cleared `var` property may come back as an invalid or as a null QVariant; both mean that
    // nothing is selected.
    QVERIFY(!table->property("selectedID").isValid() || table->property("selectedID").isNull());

    // Without deletion and menu items a secondary click opens no menu.
    QQuickItem* rowOne = find(QStringLiteral("WorkspaceListRow-r1"));
    // click() sends the left button, so the secondary click is sent by hand, at x 20 and half the
    // row's height.
    QTest::mouseClick(window_.get(), Qt::RightButton, Qt::NoModifier,
                      rowOne->mapToScene(QPointF(20, rowOne->height() / 2)).toPoint());
    QCoreApplication::processEvents();
    // This holds both when no menu object was made and when one exists but stayed closed.
    for (QObject* menu : named(root_, QStringLiteral("WorkspaceListRowMenu")))
        QVERIFY(!menu->property("opened").toBool());

    // Header and rule only for no rows; a single row draws no rule under it.
    table->setProperty("rows", QVariantList{});
    // The implicit height follows the new rows through bindings and layout, so the test waits for
    // it. 27 is the height with no rows at all.
    QTRY_COMPARE(table->implicitHeight(), 27.0);
    table->setProperty("rows", QVariantList{QVariantMap{{"id", "only"}, {"A", "Only"}}});
    // One row adds 33, giving 60. A rule drawn under the single row would show up here as extra
    // height.
    QTRY_COMPARE(table->implicitHeight(), 27.0 + 33.0);
}

// Follows both ways to a deletion, the row's menu and its own button, into the one confirmation.
// The fixture's `delete` function counts its calls and keeps the id, so the test sees how often it
// ran and for which row.
void KitListsTest::listTableDeletesOnlyAfterConfirmation() {
    QQuickItem* table = load(QStringLiteral(R"(
KitListTable {
    id: t
    width: 500
    property int deletes: 0
    property string lastDeleted: ""
    columns: [{id: "name", title: "Name", width: undefined, minimumWidth: 100, dropOrder: 0}]
    rows: [{id: "a", name: "Alpha"}, {id: "b", name: "Beta"}]
    trailingWidth: 60
    trailing: Component { KitRowDeleteButton { property var row; title: "Remove"; identifier: "Remove-" + row.id } }
    deletion: ({actionTitle: "Delete Preset", message: "This cannot be undone.",
                confirmationTitle: function(row) { return "Delete " + row.name + "?"; },
                delete: function(row) { t.deletes += 1; t.lastDeleted = row.id; }})
})"));
    QVERIFY(table);
    // The confirmation is a popup, not an item, so it is looked up as a QObject.
    QObject* alert = find<QObject>(QStringLiteral("WorkspaceListTableConfirmation"));
    QVERIFY(alert);

    // The row's menu holds only the delete item ("Delete Preset…"); choosing it only names the
    // row, and Cancel closes the swiped-open row and deletes nothing.
    table->setProperty("swipedRowID", QStringLiteral("b"));
    QQuickItem* rowB = find(QStringLiteral("WorkspaceListRow-b"));
    QVERIFY(rowB);
    // A secondary click at x 40 lands near the row's left end, away from the button in its
    // trailing area.
    QTest::mouseClick(window_.get(), Qt::RightButton, Qt::NoModifier,
                      rowB->mapToScene(QPointF(40, rowB->height() / 2)).toPoint());
    QQuickItem* deleteItem = nullptr;
    // The menu opens after the click has returned, so the lookup itself is repeated until an item
    // is visible. A single lookup could run too early.
    QTRY_VERIFY((deleteItem = findVisible(QStringLiteral("WorkspaceListRowDeleteItem"))) != nullptr);
    QCOMPARE(deleteItem->property("text").toString(), QStringLiteral("Delete Preset\u2026"));
    click(deleteItem);
    // Choosing the item sets `deletingRowID` at once; the confirmation then opens on its own time,
    // and the next line waits for it.
    QCOMPARE(table->property("deletingRowID").toString(), QStringLiteral("b"));
    QTRY_VERIFY(alert->property("opened").toBool());
    // The title comes from the fixture's confirmationTitle called with the row: name "Beta" gives
    // "Delete Beta?".
    QCOMPARE(alert->property("title").toString(), QStringLiteral("Delete Beta?"));
    QCOMPARE(alert->property("message").toString(), QStringLiteral("This cannot be undone."));
    click(find(QStringLiteral("WorkspaceDeleteCancel")));
    // The ids are compared without waiting, so Cancel has to clear both of them while its click is
    // being handled.
    QCOMPARE(table->property("deletingRowID").toString(), QString());
    QCOMPARE(table->property("swipedRowID").toString(), QString());
    QCOMPARE(table->property("deletes").toInt(), 0);

    // The in-row delete button leads to the same confirmation; Confirm runs the caller's delete
    // exactly once.
    QTRY_VERIFY(!alert->property("visible").toBool());
    // The fixture builds the button's identifier from the row given to the trailing component, so
    // finding "Remove-a" also shows that the component received its row.
    click(find(QStringLiteral("Remove-a")));
    QCOMPARE(table->property("deletingRowID").toString(), QStringLiteral("a"));
    QTRY_VERIFY(alert->property("opened").toBool());
    click(find(QStringLiteral("WorkspaceDeleteConfirm")));
    // One call, not two: Confirm must not run the delete both on the click and again as the
    // confirmation closes.
    QCOMPARE(table->property("deletes").toInt(), 1);
    QCOMPARE(table->property("lastDeleted").toString(), QStringLiteral("a"));
    QCOMPARE(table->property("deletingRowID").toString(), QString());
    // The table never removes the row itself.
    QCOMPARE(table->property("rows").toList().size(), 2);
}

// The open row stands at offset -84, so half the reveal width is 42 and the tests sit on both
// sides of that value. The row asks through openChanging and the fixture's handler writes
// `openID`, as a list would for its rows.
void KitListsTest::swipeRowOpensPastHalfTheRevealWidth() {
    QQuickItem* row = load(QStringLiteral(R"(
KitSwipeRow {
    id: r
    width: 400
    height: 33
    rowID: "r1"
    property int deletes: 0
    onOpenChanging: function(id) { openID = id; }
    onDeleteRequested: deletes += 1
    Rectangle { width: 400; height: 33; color: "white" }
})"));
    QVERIFY(row);
    QQuickItem* button = find(QStringLiteral("WorkspaceSwipeDelete"));
    QVERIFY(button);
    QVERIFY(!button->parentItem()->isVisible());  // not present while the offset is 0
    // A QML function with untyped parameters is seen from C++ as taking QVariants, so each
    // argument is wrapped in one; invokeMethod would not match a plain string or double.
    QMetaObject::invokeMethod(row, "swipe", Q_ARG(QVariant, QStringLiteral("moved")), Q_ARG(QVariant, 30.0));
    QCOMPARE(row->property("offset").toDouble(), 0.0);  // never to the right
    QMetaObject::invokeMethod(row, "swipe", Q_ARG(QVariant, QStringLiteral("moved")), Q_ARG(QVariant, -42.0));
    QVERIFY(button->parentItem()->isVisible());
    // Exactly half, 42 of 84, isn't enough: the row stays closed. The next gesture ends at 42.5
    // and opens it.
    QMetaObject::invokeMethod(row, "swipe", Q_ARG(QVariant, QStringLiteral("ended")), Q_ARG(QVariant, -42.0));
    QCOMPARE(row->property("isOpen").toBool(), false);
    // Pulled 200 to the left, the row stops at -126, one and a half times the reveal width of 84.
    QMetaObject::invokeMethod(row, "swipe", Q_ARG(QVariant, QStringLiteral("moved")),
                              Q_ARG(QVariant, -200.0));
    QCOMPARE(row->property("offset").toDouble(), -126.0);
    // The outcome follows the value given with "ended", not the furthest point reached before it.
    // Once open, the row rests at -84 rather than where it was let go.
    QMetaObject::invokeMethod(row, "swipe", Q_ARG(QVariant, QStringLiteral("ended")), Q_ARG(QVariant, -42.5));
    QCOMPARE(row->property("isOpen").toBool(), true);
    QCOMPARE(row->property("offset").toDouble(), -84.0);

    // A tap on the delete button only reports; a tap elsewhere on the open row closes it.
    QTRY_COMPARE(button->opacity(), 1.0);
    click(button);
    QCOMPARE(row->property("deletes").toInt(), 1);
    // The row leaves its closing to the host that carries out the deletion, so after the report it
    // is still open.
    QCOMPARE(row->property("isOpen").toBool(), true);
    click(find(QStringLiteral("WorkspaceSwipeCloseLayer")), {40, 16});
    QCOMPARE(row->property("isOpen").toBool(), false);
    // The closing tap must not count as a second delete request.
    QCOMPARE(row->property("deletes").toInt(), 1);
}

// Two panels in one scene show that the optional parts depend on what each panel was given: one
// has an empty subtitle and no footer, the other has both.
void KitListsTest::panelFooterSubtitleAndEscape() {
    QQuickItem* panel = load(QStringLiteral(R"(
Item {
    width: 360; height: 400
    property int closes: 0
    KitPanel {
        objectName: "bare"
        width: 360; height: 200
        title: "Channels"
        subtitle: ""
        closeIdentifier: "ChannelsPanelClose"
        onClose: parent.closes += 1
    }
    KitPanel {
        objectName: "footed"
        y: 200
        width: 360; height: 200
        title: "Filters"
        subtitle: "Display only"
        systemImage: ""
        closeIdentifier: "FilterPanelClose"
        footer: [ Button { text: "Apply" } ]
    }
})"));
    QVERIFY(panel);
    QQuickItem* bare = find(QStringLiteral("bare"));
    QQuickItem* footed = find(QStringLiteral("footed"));
    QVERIFY(bare && footed);
    // The footer and subtitle objects exist in the bare panel too and are hidden, so the test
    // compares visibility and not presence.
    QCOMPARE(find(QStringLiteral("WorkspacePanelFooter"), bare)->isVisible(), false);
    QCOMPARE(find(QStringLiteral("WorkspacePanelSubtitle"), bare)->isVisible(), false);
    QCOMPARE(find(QStringLiteral("WorkspacePanelFooter"), footed)->isVisible(), true);
    QCOMPARE(find(QStringLiteral("WorkspacePanelSubtitle"), footed)->isVisible(), true);
    // The content area is laid out with compact controls and knows it is in a panel.
    QQuickItem* content = find(QStringLiteral("WorkspacePanelContent"), bare);
    QVERIFY(content);
    // Of the 200 given, 49 + 1 go to the panel's own parts and 150 remain. The hidden footer of
    // the bare panel must take nothing from that.
    QCOMPARE(content->height(), 200.0 - 49 - 1);

    // Each panel names its close button through closeIdentifier, which is how the test reaches one
    // panel's button while both are in the scene.
    click(find(QStringLiteral("ChannelsPanelClose")));
    QCOMPARE(panel->property("closes").toInt(), 1);

    // Escape runs the close action of the panel shown, exactly as its close button does.
    QQuickItem* single = load(QStringLiteral(R"(
KitPanel {
    width: 360; height: 200
    property int closes: 0
    title: "Montage"
    closeIdentifier: "MontagePanelClose"
    onClose: closes += 1
})"));
    QVERIFY(single);
    // The test gives no item the focus first, so the panel has to receive the key without having
    // been clicked.
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    QCOMPARE(single->property("closes").toInt(), 1);
}

// The identifier names the text input, and the clear button carries the same name with "-Clear"
// added, so the test can address them separately.
void KitListsTest::searchFieldClearsAndKeepsItsWidth() {
    QQuickItem* row = load(QStringLiteral(R"(
RowLayout {
    width: 600
    property alias field: f
    KitListSearchField { id: f; prompt: "Search presets"; identifier: "PresetSearch" }
})"));
    QVERIFY(row);
    QObject* field = row->property("field").value<QObject*>();
    auto* item = qobject_cast<QQuickItem*>(field);
    QVERIFY(item);
    // The row is 600 wide and has nothing else in it. The field must still not grow beyond 190,
    // nor shrink below 110.
    QVERIFY(item->width() <= 190 && item->width() >= 110);
    QCOMPARE(item->height(), 28.0);
    QQuickItem* clear = find(QStringLiteral("PresetSearch-Clear"));
    QVERIFY(clear);
    QVERIFY(!clear->isVisible());
    QQuickItem* input = find(QStringLiteral("PresetSearch"));
    QVERIFY(input);
    // Key events go to the item with active focus. Without this the letters below would not reach
    // the input.
    input->forceActiveFocus();
    QTest::keyClick(window_.get(), Qt::Key_A);
    // The keys are sent without Shift, so the text arrives in lower case as "alp".
    QTest::keyClick(window_.get(), Qt::Key_L);
    QTest::keyClick(window_.get(), Qt::Key_P);
    QCOMPARE(field->property("text").toString(), QStringLiteral("alp"));
    QVERIFY(clear->isVisible());
    // Emptying the text also hides the button that did it, because the button shows only while
    // there is something to clear.
    click(clear);
    QCOMPARE(field->property("text").toString(), QString());
    QVERIFY(!clear->isVisible());
}

// Puts the same page component in three places, as the root of a presented stack, pushed on that
// stack and inside a plain column, and checks which of close and back each place gives it.
void KitListsTest::columnPageChoosesItsWayBack() {
    QQuickItem* scene = load(QStringLiteral(R"(
Item {
    width: 600; height: 400
    property alias nav: n
    property int columnBacks: 0
    KitNavigationStack {
        id: n
        anchors.fill: parent
        isPresented: true
        KitEnvironment.usesWorkspacePanels: true
        pageFor: function(e) { return pushed; }
        root: KitColumnPage { objectName: "rootPage"; title: "Presets"; backTitle: "Library" }
    }
    Component { id: pushed; KitColumnPage { objectName: "pushedPage"; title: "Preset"; backTitle: "Presets" } }
})"));
    QVERIFY(scene);
    QObject* rootPage = find<QObject>(QStringLiteral("rootPage"));
    QVERIFY(rootPage);
    // The page learns its place from what surrounds it, which may settle after creation, so the
    // first look waits.
    QTRY_COMPARE(rootPage->property("place").toString(), QStringLiteral("root"));
    // The root of a presented stack closes and has no back button, even with a back title.
    QCOMPARE(rootPage->property("chrome").toMap().value("showsClose").toBool(), true);
    QCOMPARE(rootPage->property("chrome").toMap().value("back").toString(), QStringLiteral("none"));

    QObject* nav = scene->property("nav").value<QObject*>();
    // The fixture's pageFor returns the same component for every entry, so the value "one" matters
    // only as an entry on the stack.
    QMetaObject::invokeMethod(nav, "push", Q_ARG(QVariant, QStringLiteral("one")));
    QTRY_VERIFY(findVisible(QStringLiteral("pushedPage")));
    QObject* page = findVisible(QStringLiteral("pushedPage"));
    QTRY_COMPARE(page->property("place").toString(), QStringLiteral("pushed"));
    // The search stays inside the pushed page, since the root page may still be visible while the
    // transition runs.
    QQuickItem* back = findVisible(QStringLiteral("WorkspaceColumnPageBack"), page);
    QVERIFY(back);
    QCOMPARE(back->property("title").toString(), QStringLiteral("Presets"));
    QCOMPARE(page->property("chrome").toMap().value("showsClose").toBool(), false);
    QObject* stackView = nav->property("stack").value<QObject*>();
    // A StackView keeps mouse events from its pages while a transition runs, so an earlier click
    // on the back button would be lost.
    QTRY_VERIFY(!stackView->property("busy").toBool());
    click(back);
    // Back returns the depth from 2 to 1, the root alone.
    QTRY_COMPARE(nav->property("depth").toInt(), 1);

    // A page in a column (not presented) takes the enclosing column's back action.
    QQuickItem* column = load(QStringLiteral(R"(
Item {
    width: 600; height: 400
    property int backs: 0
    property var workspaceColumnBack: ({title: "Overview", action: function() { backs += 1; }})
    KitColumnPage { objectName: "page"; anchors.fill: parent; title: "Projects" }
})"));
    QVERIFY(column);
    QObject* columnPage = find<QObject>(QStringLiteral("page"));
    QTRY_COMPARE(columnPage->property("place").toString(), QStringLiteral("standalone"));
    QQuickItem* columnBack = findVisible(QStringLiteral("WorkspaceColumnPageBack"));
    QVERIFY(columnBack);
    QCOMPARE(columnBack->property("title").toString(), QStringLiteral("Overview"));
    // Nothing here was presented, so there is nothing to close, and back is the one way out.
    QVERIFY(!findVisible(QStringLiteral("WorkspaceColumnPageClose")));
    click(columnBack);
    QCOMPARE(column->property("backs").toInt(), 1);
}

// The host owns the path and the stack follows it, so the depth is the path's length plus one for
// the root: an empty path gives 1, one entry 2, two entries 3. The stack asks for changes through
// pathEdited, and the fixture's handler writes them back.
void KitListsTest::navigationStackFollowsItsPath() {
    QQuickItem* scene = load(QStringLiteral(R"(
Item {
    width: 600; height: 400
    property var path: []
    property alias nav: n
    KitNavigationStack {
        id: n
        anchors.fill: parent
        path: parent.path
        onPathEdited: function(p) { parent.path = p; }
        pageFor: function(e) { return plain; }
        root: Item { property string title: "Root" }
    }
    Component { id: plain; Item { property string title: "Pushed" } }
})"));
    QVERIFY(scene);
    // The stack is reached through the scene's alias, since its QML id isn't visible from C++.
    QObject* nav = scene->property("nav").value<QObject*>();
    // Outside workspace panels the root shows the plain bar with its title.
    QVERIFY(findVisible(QStringLiteral("WorkspaceNavigationBar")));
    QCOMPARE(nav->property("depth").toInt(), 1);
    // Set from outside, the path drives the stack with no call to push.
    scene->setProperty("path", QVariantList{QStringLiteral("a")});
    QTRY_COMPARE(nav->property("depth").toInt(), 2);
    scene->setProperty("path", QVariantList{});
    QTRY_COMPARE(nav->property("depth").toInt(), 1);
    // Going back from the bar writes the path.
    scene->setProperty("path", QVariantList{QStringLiteral("a"), QStringLiteral("b")});
    // Two entries arrive in one assignment, and both pages have to be on the stack, not just the
    // last.
    QTRY_COMPARE(nav->property("depth").toInt(), 3);
    click(findVisible(QStringLiteral("WorkspaceNavigationBack")));
    // Back takes the last entry off, leaving one. The path is checked before the depth, so the
    // test sees the change reach the host and not just the page disappear.
    QTRY_COMPARE(scene->property("path").toList().size(), 1);
    QTRY_COMPARE(nav->property("depth").toInt(), 2);

    // Inside workspace panels the root has no bar.
    QQuickItem* panels = load(QStringLiteral(R"(
KitNavigationStack {
    width: 600; height: 400
    KitEnvironment.usesWorkspacePanels: true
    root: Item { property string title: "Root" }
})"));
    QVERIFY(panels);
    QVERIFY(!findVisible(QStringLiteral("WorkspaceNavigationBar")));
}

// The strip is 400 wide for 100 seconds, so 4 points make one second. The fixture's handler stores
// what onEndsEdited reports, and rangeStart and rangeEnd, being bound to start and end, move with
// it.
void KitListsTest::rangeStripDragsAndLabels() {
    QQuickItem* strip = load(QStringLiteral(R"(
KitRangeStrip {
    width: 400
    durationSeconds: 100
    showsTimes: true
    interactive: true
    start: 25
    end: 50
    rangeStart: start
    rangeEnd: end
    onEndsEdited: function(s, e) { start = s; end = e; }
})"));
    QVERIFY(strip);
    // The labels are quarters of the duration: number 1 stands at 25 s and reads 00:25, number 4
    // at 100 s and reads 01:40.
    QCOMPARE(find(QStringLiteral("WorkspaceRangeTime4"))->property("text").toString(),
             QStringLiteral("01:40"));
    QCOMPARE(find(QStringLiteral("WorkspaceRangeTime1"))->property("text").toString(),
             QStringLiteral("00:25"));
    QQuickItem* bar = find(QStringLiteral("WorkspaceRangeStrip"));
    QQuickItem* box = find(QStringLiteral("WorkspaceRangeBox"));
    // Start 25 s gives x 100 and end 50 s gives x 200, so the box is 100 wide.
    QCOMPARE(box->x(), 100.0);
    QCOMPARE(box->width(), 100.0);

    // Drag the whole range 40 points right (10 s), then its leading edge past the end.
    const QPoint middle = bar->mapToScene(QPointF(150, 9)).toPoint();
    QTest::mousePress(window_.get(), Qt::LeftButton, Qt::NoModifier, middle);
    // The pointer moves in small steps, as a hand would, because a press followed by a single jump
    // might not be taken for a drag.
    for (int dx = 5; dx <= 40; dx += 5) QTest::mouseMove(window_.get(), middle + QPoint(dx, 0));
    QTest::mouseRelease(window_.get(), Qt::LeftButton, Qt::NoModifier, middle + QPoint(40, 0));
    QCOMPARE(strip->property("start").toDouble(), 35.0);
    QCOMPARE(strip->property("end").toDouble(), 60.0);
    // After the first drag the range starts at 35 s, which is x 140. A press at 141 is close
    // enough to take the leading edge.
    const QPoint leading = bar->mapToScene(QPointF(141, 9)).toPoint();
    QTest::mousePress(window_.get(), Qt::LeftButton, Qt::NoModifier, leading);
    // The pointer ends at x 441, beyond the end of the range and beyond the strip itself.
    for (int dx = 20; dx <= 300; dx += 20) QTest::mouseMove(window_.get(), leading + QPoint(dx, 0));
    QTest::mouseRelease(window_.get(), Qt::LeftButton, Qt::NoModifier, leading + QPoint(300, 0));
    // The start stops 0.1 s before the end, 60 - 0.1 = 59.9, so the range never becomes empty or
    // turned round in this drag. QCOMPARE allows for rounding in doubles, so the decimals can be
    // written as they are.
    QCOMPARE(strip->property("start").toDouble(), 59.9);
    QCOMPARE(strip->property("end").toDouble(), 60.0);

    QMetaObject::invokeMethod(strip, "adjust", Q_ARG(QVariant, false));
    // With `false` the start goes back by 0.1, from 59.9 to 59.8.
    QCOMPARE(strip->property("start").toDouble(), 59.8);
}

// The running version is set to 1.4.2 and three entries are held against it. 1.4.7 still counts as
// new, so the last part of the number doesn't matter; "1" is older and 1.5 is later than what is
// running.
void KitListsTest::releaseTags() {
    // The singleton is created once for this engine, so the object changed here is the same one
    // the loaded tags read.
    QObject* rules = engine_.singletonInstance<QObject*>(qmlTypeId("Nevoscan.Kit", 1, 0, "KitRules"));
    QVERIFY(rules);
    rules->setProperty("runningVersion", QStringLiteral("1.4.2"));
    QQuickItem* row = load(QStringLiteral(R"(
Row {
    UserGuideReleaseTag { objectName: "current"; addedIn: "1.4.7" }
    UserGuideReleaseTag { objectName: "older"; addedIn: "1" }
    UserGuideReleaseTag { objectName: "newer"; addedIn: "1.5" }
})"));
    QVERIFY(row);
    QVERIFY(find(QStringLiteral("NewTag"), find(QStringLiteral("current"))));
    QQuickItem* older = find(QStringLiteral("VersionTag"), find(QStringLiteral("older")));
    QVERIFY(older);
    // The text is the tag's first child item. A version given as "1" is shown with its minor part
    // filled in, as "1.0".
    QCOMPARE(older->childItems().at(0)->property("text").toString(), QStringLiteral("1.0"));
    QCOMPARE(find(QStringLiteral("newer"))->isVisible(), false);
    // A tag for a later release also gives up its width, so it leaves no gap in the row around it.
    QCOMPARE(find(QStringLiteral("newer"))->width(), 0.0);
    // With no running version known, the tag that showed as new a moment ago disappears as well.
    rules->setProperty("runningVersion", QString());
    QTRY_COMPARE(find(QStringLiteral("current"))->isVisible(), false);
}

// Three small controls share one scene. The stepper and the choice report a new value without
// keeping it, and the fixture's handlers write it back.
void KitListsTest::stepperChoiceAndKeyCap() {
    QQuickItem* scene = load(QStringLiteral(R"(
Column {
    property alias stepper: s
    property alias choice: c
    KitStepper {
        id: s
        value: 9; lower: 1; upper: 10; step: 2
        text: value + " Hz"
        onValueEdited: function(v) { value = v; }
    }
    KitChoice {
        id: c
        options: [{value: "bipolar", title: "Bipolar"}, {value: "average", title: "Average"}]
        selection: "none"
        onChosen: function(v) { selection = v; }
    }
    KitKeyCap { objectName: "short"; text: "K" }
    KitKeyCap { objectName: "long"; text: "Space" }
})"));
    QVERIFY(scene);
    QObject* stepper = scene->property("stepper").value<QObject*>();
    QQuickItem* less = find(QStringLiteral("WorkspaceStepperLess"));
    QQuickItem* more = find(QStringLiteral("WorkspaceStepperMore"));
    QVERIFY(less && more);
    click(more);  // 9 + 2 lands on the bound
    QCOMPARE(stepper->property("value").toDouble(), 10.0);
    // At the upper bound the button that would go further is disabled, while its counterpart stays
    // usable at full opacity.
    QVERIFY(!more->isEnabled());
    QVERIFY(less->isEnabled());
    QCOMPARE(less->opacity(), 1.0);
    stepper->setProperty("value", 2.0);
    // From 2 a full step of 2 would give 0, below the lower bound, so the value stops at 1 and
    // this button is now the disabled one, dimmed to 0.4.
    click(less);
    QCOMPARE(stepper->property("value").toDouble(), 1.0);
    QVERIFY(!less->isEnabled());
    QCOMPARE(less->opacity(), 0.4);

    // No option matches: every segment is off; the last segment has no divider.
    QObject* choice = scene->property("choice").value<QObject*>();
    QQuickItem* first = find(QStringLiteral("WorkspaceChoice-0"));
    QQuickItem* second = find(QStringLiteral("WorkspaceChoice-1"));
    QVERIFY(first && second);
    QVERIFY(!first->property("isOn").toBool() && !second->property("isOn").toBool());
    QVERIFY(first->property("showsDivider").toBool());
    QVERIFY(!second->property("showsDivider").toBool());
    click(second);
    // The selection takes the option's `value`, "average", not the title shown to the user.
    QCOMPARE(choice->property("selection").toString(), QStringLiteral("average"));
    QVERIFY(second->property("isOn").toBool());

    QQuickItem* shortCap = find(QStringLiteral("short"));
    QQuickItem* longCap = find(QStringLiteral("long"));
    // 24 is the least width of a cap. A single letter fits inside it, while "Space" makes the cap
    // grow with its text.
    QCOMPARE(shortCap->implicitWidth(), 24.0);
    QVERIFY(longCap->implicitWidth() > 24.0);
}

// KitInfoText isn't shown in place: its text travels up to the nearest host and stands behind that
// host's mark. The scene sets a panel with no notes beside a panel, a section and a box that each
// hold one.
void KitListsTest::hostsCollectTheNotesOfTheirContent() {
    QQuickItem* scene = load(QStringLiteral(R"(
Column {
    width: 400
    property alias quiet: q
    property alias noted: n
    property alias section: sec
    property alias box: b
    KitPanel { id: q; width: 400; height: 120; title: "Quiet"; closeIdentifier: "QuietClose" }
    KitPanel {
        id: n
        width: 400; height: 120
        title: "Noted"
        closeIdentifier: "NotedClose"
        KitInfoText { text: "Filters apply to the display only." }
    }
    KitPanelSection {
        id: sec
        width: 400
        title: "Filters"
        footnote: "Shown on screen only."
        KitPanelRow { label: "High-pass"; isLast: true; KitInfoText { text: "Set in hertz." } }
    }
    KitBox {
        id: b
        KitBoxText { text: "Visible." }
        KitInfoText { text: "Kept in the box." }
    }
})"));
    QVERIFY(scene);
    QObject* quiet = scene->property("quiet").value<QObject*>();
    QObject* noted = scene->property("noted").value<QObject*>();
    QTRY_COMPARE(noted->property("pageNotes").toList().size(), 1);
    // Checked after the other panel has received its note, so an empty list here isn't merely one
    // that has yet to be filled.
    QCOMPARE(quiet->property("pageNotes").toList().size(), 0);
    // The mark is named after its host's title, and a host without notes shows none.
    QVERIFY(!findVisible(QStringLiteral("InfoMark-Quiet")));
    QVERIFY(findVisible(QStringLiteral("InfoMark-Noted")));

    // The section's footnote is the first note behind its heading's mark, then the card's notes.
    QObject* section = scene->property("section").value<QObject*>();
    // The list handed up holds just the note from inside the card. The footnote isn't part of it
    // and is added at the heading, which is why the heading has two.
    QTRY_COMPARE(section->property("handedUp").toList().size(), 1);
    QObject* heading = find<QObject>(QStringLiteral("InfoMark-Filters"));
    QVERIFY(heading);
    const QVariantList notes = heading->property("notes").toList();
    QCOMPARE(notes.size(), 2);
    QCOMPARE(notes.at(0).toMap().value("text").toString(), QStringLiteral("Shown on screen only."));
    QCOMPARE(notes.at(1).toMap().value("text").toString(), QStringLiteral("Set in hertz."));

    // A box without a title shows no mark and still keeps its notes from the page around it.
    QObject* box = scene->property("box").value<QObject*>();
    // KitBoxText is ordinary visible text and doesn't count as a note, so the box has one and not
    // two.
    QTRY_COMPARE(box->property("handedUp").toList().size(), 1);
    QCOMPARE(find(QStringLiteral("WorkspaceBoxHeading"), box)->isVisible(), false);
}

// Nests one figure card in another to show that a caption belongs to the nearest card around it,
// and gives a third card both its own caption and one inside.
void KitListsTest::figureCardCaptionsAndCreateCardWidths() {
    QQuickItem* scene = load(QStringLiteral(R"(
Column {
    width: 500
    property alias outer: o
    property alias inner: i
    property alias given: g
    KitFigureCard {
        id: o
        title: "Power"
        KitFigureCard {
            id: i
            title: "Alpha"
            KitFigureCaption { caption: "8-12 Hz" }
            KitFigureCaption { caption: "second" }
        }
    }
    KitFigureCard {
        id: g
        title: "Given"
        caption: "From the caller"
        KitFigureCaption { caption: "From inside" }
    }
    KitCreateCard { objectName: "create"; width: 460; title: "New Preset"; fieldLabel: "Name" }
})"));
    QVERIFY(scene);
    QObject* outer = scene->property("outer").value<QObject*>();
    QObject* inner = scene->property("inner").value<QObject*>();
    QObject* given = scene->property("given").value<QObject*>();
    // The inner card shows the first declared caption; the outer card never sees it.
    QCOMPARE(inner->property("shownCaption").toString(), QStringLiteral("8-12 Hz"));
    QVERIFY(!outer->property("hasCaption").toBool());
    // A caption set by the caller wins over one declared in the content.
    QCOMPARE(given->property("shownCaption").toString(), QStringLiteral("From the caller"));
    QVERIFY(findVisible(QStringLiteral("WorkspaceFigureCaptionInline"), given));

    // A caption too long for the title line moves under the title.
    given->setProperty("caption",
                       QStringLiteral("A caption far too long to stand beside the title of this card, "
                                      "so it wraps under it onto at most two lines"));
    QTRY_VERIFY(findVisible(QStringLiteral("WorkspaceFigureCaptionBelow"), given));
    // Looked at after the lower caption has appeared, so the test sees the finished switch: one of
    // the two shows, not both.
    QVERIFY(!findVisible(QStringLiteral("WorkspaceFigureCaptionInline"), given));

    // The create card is wide at exactly 460 points, stacked without its label at 459.
    QQuickItem* create = find(QStringLiteral("create"));
    QVERIFY(findVisible(QStringLiteral("WorkspaceCreateCardWide"), create));
    create->setWidth(459);
    QTRY_VERIFY(findVisible(QStringLiteral("WorkspaceCreateCardNarrow"), create));
}

// Each layout is tried just above and just below the width at which it changes from side by side
// to stacked. The window is made 1000 wide so that the scene fits in it.
void KitListsTest::adaptiveLayoutsFollowTheirWidth() {
    QQuickItem* scene = load(QStringLiteral(R"(
Item {
    width: 1000; height: 600
    property alias panes: p
    property alias columns: c
    property alias split: s
    KitReaderPanes { id: p; width: 600; height: 300; listWidth: 240 }
    KitPanelColumns {
        id: c
        width: 1000; height: 300
        leftWidth: 300
        minimumSideBySideWidth: 400
        leftColumn: Component { Item { implicitHeight: 50 } }
        rightColumn: Component { Item { implicitHeight: 50 } }
    }
    KitListSplit {
        id: s
        width: 500; height: 300
        detailWidth: 300
        minimumSideBySideWidth: 700
        table: Component { Item { implicitHeight: 800 } }
        detail: Component { Item { implicitHeight: 400 } }
    }
})"),
                             {1000, 600});
    QVERIFY(scene);
    QQuickItem* panes = scene->property("panes").value<QQuickItem*>();
    QQuickItem* list = find(QStringLiteral("WorkspaceReaderList"), panes);
    QCOMPARE(list->width(), 240.0);  // 0.42 × 600 = 252 is larger
    panes->setWidth(560);
    // 0.42 × 560 = 235.2 is now smaller than the 240 asked for, so the share of the width decides.
    // 560 is still side by side; half a point less stacks the panes.
    QCOMPARE(list->width(), 235.2);
    panes->setWidth(559.5);
    QCOMPARE(list->width(), 559.5);  // stacked: full width, min(max(0.4 × 300, 150), 300) high
    QCOMPARE(list->height(), 150.0);

    QQuickItem* columns = scene->property("columns").value<QQuickItem*>();
    // The three parts fill the width exactly: 332 + 1 + 667 = 1000.
    QCOMPARE(find(QStringLiteral("WorkspacePanelColumnsLeft"), columns)->width(), 332.0);
    QCOMPARE(find(QStringLiteral("WorkspacePanelColumnsRule"), columns)->width(), 1.0);
    QCOMPARE(find(QStringLiteral("WorkspacePanelColumnsRight"), columns)->width(), 667.0);
    columns->setWidth(500);
    // At 500 the left column gets 250, half the width, instead of the 332 it had.
    QCOMPARE(find(QStringLiteral("WorkspacePanelColumnsLeft"), columns)->width(), 250.0);
    // One point below minimumSideBySideWidth, the columns stack.
    columns->setWidth(399);
    QVERIFY(findVisible(QStringLiteral("WorkspacePanelColumnsStacked"), columns));

    // Stacked, each choice (also of the same item) brings the detail's top to the top; showing
    // the page does not scroll.
    QQuickItem* split = scene->property("split").value<QQuickItem*>();
    QQuickItem* scroll = find(QStringLiteral("WorkspaceStackedScroll"), split);
    // The split is 500 wide and needs 700 to stand side by side, so it is stacked from the start.
    QVERIFY(scroll && scroll->isVisible());
    QCOMPARE(scroll->property("contentY").toDouble(), 0.0);
    QMetaObject::invokeMethod(split, "choose");
    // The table is 800 high and a gap of 14 follows, so the detail starts at 814. With the
    // detail's 400 the content reaches 1214, and a view 300 high can scroll as far as 914, so the
    // end of the content doesn't cut the movement short.
    QTRY_COMPARE(scroll->property("contentY").toDouble(), 800.0 + 14.0);
    // Back at the top by hand, so that the second choice has a distance to scroll and the test can
    // see that it did.
    scroll->setProperty("contentY", 0.0);
    QMetaObject::invokeMethod(split, "choose");
    QTRY_COMPARE(scroll->property("contentY").toDouble(), 800.0 + 14.0);
}

// Drives the row with wheel events as a touchpad sends them, where the swipe test calls its
// function directly.
void KitListsTest::swipeFollowsHorizontalScrollsOnly() {
    QQuickItem* row = load(QStringLiteral(R"(
KitSwipeRow {
    width: 400
    height: 33
    rowID: "r1"
    onOpenChanging: function(id) { openID = id; }
    Rectangle { width: 400; height: 33; color: "white" }
})"));
    QVERIFY(row);
    const QPointF at = row->mapToScene(QPointF(200, 16));
    // Builds one event of a scroll gesture. The same numbers serve as pixel and angle delta, and
    // the phase tells the row where a gesture begins and ends. sendEvent delivers it before
    // returning, so the row's state can be read right after.
    auto scroll = [&](QPoint pixels, Qt::ScrollPhase phase) {
        QWheelEvent event(at, at, pixels, pixels, Qt::NoButton, Qt::NoModifier, phase, false);
        QCoreApplication::sendEvent(window_.get(), &event);
        QCoreApplication::processEvents();
    };
    // Mostly vertical: the list keeps scrolling and the row does not move.
    scroll({0, 0}, Qt::ScrollBegin);
    // Twice as far down as across, so the gesture belongs to the list, although 20 points to the
    // left would otherwise have moved the row.
    scroll({-20, -40}, Qt::ScrollUpdate);
    scroll({0, 0}, Qt::ScrollEnd);
    QCOMPARE(row->property("isOpen").toBool(), false);
    QCOMPARE(row->property("offset").toDouble(), 0.0);
    // A horizontal swipe of 60 points to the left opens it.
    scroll({0, 0}, Qt::ScrollBegin);
    scroll({-30, -2}, Qt::ScrollUpdate);
    scroll({-30, 0}, Qt::ScrollUpdate);
    // The updates add up: -30 and -30 make -60. That is beyond half the reveal width, 42, so the
    // end of the gesture opens the row and it settles at -84.
    QCOMPARE(row->property("offset").toDouble(), -60.0);
    scroll({0, 0}, Qt::ScrollEnd);
    QCOMPARE(row->property("isOpen").toBool(), true);
    QCOMPARE(row->property("offset").toDouble(), -84.0);
}

// The same page takes one of two forms. With `closable` it has a panel's close button, and without
// it the title of a column page and no such button.
void KitListsTest::unavailablePageAndAdaptiveEmptyState() {
    QQuickItem* scene = load(QStringLiteral(R"(
Item {
    width: 600; height: 600
    property int closes: 0
    KitUnavailablePage {
        objectName: "closable"
        width: 600; height: 250
        title: "Preset"; message: "This preset no longer exists."; systemImage: "tray"
        closable: true
        onClose: parent.closes += 1
    }
    KitUnavailablePage {
        objectName: "column"
        y: 250; width: 600; height: 250
        title: "Project"; message: "This project no longer exists."; systemImage: "tray"
    }
    AdaptiveEmptyState { objectName: "plain"; y: 500; width: 300; height: 100; title: "Empty"; systemImage: "tray"; workspaceDetail: "Detail" }
    AdaptiveEmptyState {
        objectName: "workspace"
        x: 300; y: 500; width: 300; height: 100
        KitEnvironment.usesWorkspacePanels: true
        title: "Empty"; systemImage: "tray"; workspaceDetail: "Detail"
    }
})"),
                             {600, 600});
    QVERIFY(scene);
    QQuickItem* closable = find(QStringLiteral("closable"));
    QQuickItem* close = find(QStringLiteral("WorkspacePanelClose"), closable);
    QVERIFY(close && close->isVisible());
    // The page's message appears as the title of its empty state, while the page's own title goes
    // to the heading.
    QCOMPARE(find(QStringLiteral("WorkspaceEmptyStateTitle"), closable)->property("text").toString(),
             QStringLiteral("This preset no longer exists."));
    click(close);
    QCOMPARE(scene->property("closes").toInt(), 1);
    QQuickItem* column = find(QStringLiteral("column"));
    QVERIFY(find(QStringLiteral("WorkspaceColumnPageTitle"), column));
    QCOMPARE(find(QStringLiteral("WorkspaceColumnPageTitle"), column)->property("text").toString(),
             QStringLiteral("Project"));
    QVERIFY(!findVisible(QStringLiteral("WorkspacePanelClose"), column));

    // Both empty states are given the same detail. Only the one marked as inside workspace panels
    // shows it.
    QVERIFY(!findVisible(QStringLiteral("WorkspaceEmptyStateDetail"), find(QStringLiteral("plain"))));
    QVERIFY(findVisible(QStringLiteral("WorkspaceEmptyStateDetail"), find(QStringLiteral("workspace"))));
}

// Renders most of the kit in one picture for a person to look at. Apart from checking that the
// scene loads and the image is saved, it compares nothing.
void KitListsTest::galleryScreenshots() {
    const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
    // Without a directory to write to, the test is reported as skipped rather than passed.
    if (dir.isEmpty()) QSKIP("NEVOSCAN_SCREENSHOT_DIR is not set");
    QDir().mkpath(dir);
    QObject* palette = engine_.singletonInstance<QObject*>(qmlTypeId("Nevoscan.Kit", 1, 0, "KitPalette"));
    QVERIFY(palette);
    for (const QString& appearance : {QStringLiteral("light"), QStringLiteral("dark")}) {
        // Set before the load, so the gallery is built in this appearance from the start.
        palette->setProperty("appearance", appearance);
        // Each round gets its own window. The width adds up as 16 + 560 + 16 + 572 + 16 = 1180:
        // two columns, the space between them and the margins.
        QQuickItem* gallery = load(QStringLiteral(R"(
Rectangle {
    width: 1180; height: 860
    color: KitPalette.panelGround
    KitEnvironment.usesWorkspacePanels: true
    Row {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        Column {
            width: 560
            spacing: 12
            KitDetailHeading { title: "Saved windows"; caption: "Three windows of the sleep recording" }
            KitListNote { systemImage: "info.circle"; text: "Windows you save from the viewer appear here, newest first." }
            RowLayout {
                width: parent.width
                KitPanelHeading { text: "Windows"; trailing: "3 items" }
                KitListSearchField { prompt: "Search windows"; identifier: "GallerySearch"; text: "alpha" }
            }
            KitListTable {
                selectable: true
                selectedID: "w2"
                trailingWidth: 64
                columns: [
                    {id: "name", title: "Name", width: undefined, minimumWidth: 150, dropOrder: 0},
                    {id: "start", title: "Start", width: 70, minimumWidth: 0, dropOrder: 2},
                    {id: "length", title: "Length", width: 60, minimumWidth: 0, dropOrder: 3},
                    {id: "saved", title: "Saved", width: 110, minimumWidth: 0, dropOrder: 1}]
                rows: [{id: "w1", name: "Eyes closed, alpha", start: "02:10", length: "00:30", saved: "Mar 5, 2:07 PM"},
                       {id: "w2", name: "Spike burst near O1", start: "14:52", length: "00:10", saved: "Mar 4, 9:41 AM"},
                       {id: "w3", name: "Movement artefact", start: "31:05", length: "01:00", saved: "Dec 12, 2025"}]
                trailing: Component { KitRowButton { property var row; title: "Open"; identifier: "Open-" + row.id } }
                deletion: ({actionTitle: "Delete Window", message: "", confirmationTitle: function(r) { return r.name; }, delete: function(r) {}})
            }
            KitFactsCard {
                facts: [{label: "Recording", value: "Sleep study night 2", isStacked: false},
                        {label: "Channels", value: "21 of 23", isStacked: false},
                        {label: "File", value: "/recordings/night-2/PSG_0042.edf", isStacked: true}]
            }
            KitRangeStrip {
                durationSeconds: 3725
                showsTimes: true
                interactive: true
                start: 892; end: 902
                rangeStart: start; rangeEnd: end
            }
            KitExportResult {
                artifact: ({title: "Figure", url: "file:///exports/Spectrum%20of%20the%20selected%20window%20at%20night%202.png"})
                status: "Saved a 1200 × 800 PNG."
            }
            KitListEmptyState {
                height: 150
                title: "No presets yet"
                systemImage: "tray"
                detail: "Save the viewer's display settings as a preset to reuse them on another recording."
            }
        }
        Column {
            width: 572
            spacing: 12
            KitPanel {
                width: parent.width
                height: 300
                title: "Display Filters"
                subtitle: "Applied to the screen only"
                systemImage: "waveform"
                closeIdentifier: "FilterPanelClose"
                Column {
                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 12
                    KitInfoText { text: "Display filters change the screen only, never the recording file." }
                    KitPanelSection {
                        width: parent.width
                        title: "Filters"
                        trailing: "On"
                        KitPanelRow { label: "High-pass"; systemImage: "waveform"; KitPanelValue { text: "0.5 Hz" } }
                        KitPanelRow { label: "Notch"; detail: "Mains hum at 50 Hz"; KitPanelValue { text: "50 Hz" } }
                        KitPanelLinkRow { title: "Channel settings"; systemImage: "gearshape"; isLast: true }
                    }
                }
                footer: [ Item { Layout.fillWidth: true }, KitSmallButton { text: "Reset" }, KitRowButton { title: "Apply"; identifier: "GalleryApply" } ]
            }
            KitGroupTitle { width: parent.width; text: "This recording"; link: ({title: "Open", identifier: "GalleryLink", action: function() {}}) }
            KitColumnCard {
                KitColumnRow { title: "Overview"; icon: "waveform"; value: "12 pages"; showsChevron: true; actionable: true }
                KitColumnRow { title: "Electrodes"; icon: "electrodeHead"; value: "10-20"; showsChevron: true; actionable: true }
                KitColumnFact { label: "Duration"; value: "1:02:05" }
                KitColumnRow { title: "Remove from library"; icon: "trash"; isDestructive: true; isLast: true; actionable: true }
            }
            KitColumnNote { text: "Changes stay local to this computer." }
            KitBox {
                title: "Spectrum"
                KitBoxKeyValue { label: "Window"; value: "Hann, 2 s" }
                KitBoxKeyValue { label: "Peak"; value: "10.2 Hz" }
                KitBoxText { text: "Alpha peaks over the occipital channels with the eyes closed." }
            }
            KitReaderPanes {
                height: 190
                listWidth: 220
                rows: [ Column {
                    width: 220; padding: 6; spacing: 2
                    KitReaderRow { width: 208; title: "Getting started"; summary: "Import and open"; systemImage: "star"; isChosen: true }
                    KitReaderRow { width: 208; title: "Montages"; summary: "Bipolar and average"; systemImage: "doc" }
                } ]
                article: [ Column {
                    x: 14; y: 12; spacing: 6
                    Row { spacing: 6; Text { text: "Getting started"; font.pixelSize: 15; font.bold: true; color: KitPalette.text } KitNewTag {} }
                    KitReaderHeading { heading: "Import a recording" }
                    Row { spacing: 4; KitKeyCap { text: "Ctrl" } KitKeyCap { text: "O" } }
                    KitStepper { value: 0.5; lower: 0.1; upper: 5; step: 0.1; text: value.toFixed(1) + " Hz" }
                    KitChoice { options: [{value: 0, title: "Bipolar"}, {value: 1, title: "Average"}, {value: 2, title: "Raw"}]; selection: 1 }
                } ]
            }
        }
    }
})"),
                                   {1180, 860});
        QVERIFY(gallery);
        // Gives the scene a moment to finish what runs on its own time, such as animations, before
        // the picture is taken.
        QTest::qWait(50);
        if (qEnvironmentVariableIsSet("KIT_DEBUG")) {
            // A lambda has no name to call itself by, so it is held in a std::function and
            // captured by reference.
            std::function<void(QQuickItem*, int)> dump = [&](QQuickItem* it, int depth) {
                // The gallery itself is depth 0, so eight levels are printed and deeper items are
                // left out.
                if (depth > 7) return;
                qWarning().noquote() << QString(depth * 2, ' ') + it->metaObject()->className()
                                     << it->objectName() << it->x() << it->y() << it->width() << it->height()
                                     << it->implicitHeight();
                for (QQuickItem* c : it->childItems()) dump(c, depth + 1);
            };
            dump(gallery, 0);
        }
        const QImage image = window_->grabWindow();
        QVERIFY(!image.isNull());
        // QImage takes the format from the file's ending. The appearance is part of the name, so
        // the dark picture doesn't overwrite the light one.
        QVERIFY(
            image.save(dir + QStringLiteral("/kit_lists_gallery_") + appearance + QStringLiteral(".png")));
    }
    // The palette belongs to the shared engine, so the appearance is put back for the tests that
    // run later.
    palette->setProperty("appearance", QStringLiteral("light"));
}

void KitListsTest::theDeleteConfirmationSizesWithoutALoop() {
    // Set before the scene is loaded, so a binding loop reported while it is being created fails
    // the test too. The pattern matches the words Qt uses in that warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop")));
    // The root fills the window, so resizing the window later changes the room the confirmation
    // has. Title and message are long on purpose, to force wrapping.
    QQuickItem* root = load(
        QStringLiteral("Item { anchors.fill: parent; property alias alert: alert\n"
                       "  KitDeleteConfirmation { id: alert; objectName: \"Alert\"\n"
                       "    title: \"Delete \u201CA recording with a rather long name that goes on\u201D?\"\n"
                       "    message: \"The recording and its notes are removed from this device. Its saved "
                       "runs and exports stay, \"\n"
                       "           + \"and the original file on your computer is not touched.\"\n"
                       "    actionTitle: \"Delete Recording\" } }"),
        {640, 480});
    QVERIFY(root);
    QObject* alert = root->property("alert").value<QObject*>();
    QVERIFY(alert);
    alert->setProperty("presented", true);
    QTRY_VERIFY(alert->property("opened").toBool());
    QQuickItem* message = findVisible(QStringLiteral("WorkspaceDeleteMessage"));
    QVERIFY(message);
    window_->resize(300, 480);
    // 300 less 40 leaves 260 for the confirmation at most. It is still open here, so it has to
    // resize while shown.
    QTRY_VERIFY(alert->property("width").toDouble() <= 260);
    // Taller than two lines of its own font means that the message has wrapped onto a third line
    // and got the height for it.
    QTRY_VERIFY(message->height() > 2 * QFontMetricsF(message->property("font").value<QFont>()).height());
    // Hiding it again runs the size bindings once more, still under the watch for loops.
    alert->setProperty("presented", false);
    QTRY_VERIFY(!alert->property("visible").toBool());
}

// Shows one confirmation ten times, five endings at each of two widths. The fixture's handlers
// clear actionTitle as they close it, so a button's text changes while the popup is going away and
// is set again before the next showing, which is when its layout could go wrong.
void KitListsTest::theDeleteConfirmationKeepsBothButtonsWhenShownAgain() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop")));
    QQuickItem* root =
        load(QStringLiteral("Item { anchors.fill: parent; property alias alert: alert\n"
                            "  property int confirms: 0; property int cancels: 0\n"
                            "  KitDeleteConfirmation { id: alert; objectName: \"Alert\"\n"
                            "    title: \"Delete this recording?\"; message: \"This cannot be undone.\"\n"
                            "    onConfirmed: { confirms += 1; presented = false; actionTitle = \"\" }\n"
                            "    onCancelled: { cancels += 1; presented = false; actionTitle = \"\" }\n"
                            "    onDismissed: { cancels += 1; presented = false; actionTitle = \"\" } } }"),
             {640, 480});
    QVERIFY(root);
    auto* alert = root->property("alert").value<QObject*>();
    QVERIFY(alert);
    // The buttons and the background have different parents, so their rectangles are compared in
    // scene coordinates.
    const auto sceneRect = [](const QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    // How each showing ends: Cancel, Cancel, Escape, the confirmation, Cancel.
    const QStringList endings = {QStringLiteral("cancel"), QStringLiteral("cancel"), QStringLiteral("escape"),
                                 QStringLiteral("confirm"), QStringLiteral("cancel")};
    int confirms = 0;
    int cancels = 0;
    // Wide enough for the answers side by side, then so narrow that they stack.
    for (const int width : {640, 300}) {
        window_->resize(width, 480);
        for (const QString& ending : endings) {
            // As the library does: the title names the row asked about and is cleared once answered.
            alert->setProperty("actionTitle",
                               QStringLiteral("Delete \u201CSample | synthetic scalp EEG\u201D"));
            // The title is set first, so the confirmation opens with its final text.
            alert->setProperty("presented", true);
            QTRY_VERIFY(alert->property("opened").toBool());
            // In the wide window 640 - 40 = 600 is more than 360, so the width is 360. In the
            // narrow one 300 - 40 gives 260.
            QTRY_COMPARE(alert->property("width").toDouble(), std::min(360.0, width - 40.0));
            QQuickItem* cancel = findVisible(QStringLiteral("WorkspaceDeleteCancel"));
            QQuickItem* confirm = findVisible(QStringLiteral("WorkspaceDeleteConfirm"));
            QVERIFY2(cancel, qPrintable(ending));
            QVERIFY2(confirm, qPrintable(ending));
            auto* background = alert->property("background").value<QQuickItem*>();
            QVERIFY(background);
            // Half a point is added on each side, so that a button whose edge falls on a fraction
            // of a point isn't taken for one outside.
            const QRectF box = sceneRect(background).adjusted(-0.5, -0.5, 0.5, 0.5);
            const QRectF cancelRect = sceneRect(cancel);
            const QRectF confirmRect = sceneRect(confirm);
            // An empty rectangle overlaps nothing, so without this check a button collapsed to no
            // width would pass the overlap test below.
            QVERIFY2(cancelRect.width() > 0 && confirmRect.width() > 0, qPrintable(ending));
            QVERIFY2(box.contains(cancelRect), qPrintable(ending));
            QVERIFY2(box.contains(confirmRect), qPrintable(ending));
            QVERIFY2(!cancelRect.intersects(confirmRect), qPrintable(ending));
            // Side by side in the wide window, one above the other in the narrow one.
            QCOMPARE(cancelRect.top() > confirmRect.bottom(), width == 300);
            if (ending == QStringLiteral("cancel")) {
                click(cancel);
                ++cancels;
            } else if (ending == QStringLiteral("confirm")) {
                click(confirm);
                ++confirms;
            } else {
                QTest::keyClick(window_.get(), Qt::Key_Escape);
                // Escape reaches the fixture through onDismissed, which counts as a cancel there.
                ++cancels;
            }
            // Waits for the popup to be gone, so that the next round opens it anew.
            QTRY_VERIFY(!alert->property("visible").toBool());
            // The totals run on across all showings, so an ending that reported twice, or as both
            // cancelled and dismissed, would put them out. After both widths they stand at 2
            // confirms and 8 cancels.
            QCOMPARE(root->property("confirms").toInt(), confirms);
            QCOMPARE(root->property("cancels").toInt(), cancels);
        }
    }
}

// The counts are read as (window, note, odd). The last is 1 in each round because its value can't
// be compared; the first two show which section was told.
void KitListsTest::noticesGoOnlyToTheSectionsThatChanged() {
    TwoSections model;
    QSignalSpy window(&model, &TwoSections::windowChanged);
    QSignalSpy note(&model, &TwoSections::noteChanged);
    QSignalSpy odd(&model, &TwoSections::oddChanged);
    const auto counts = [&] { return std::make_tuple(window.count(), note.count(), odd.count()); };
    // Clears the spies before telling, so each result covers a single round and not the sum of
    // those before it.
    const auto again = [&] {
        window.clear();
        note.clear();
        odd.clear();
        model.notices.emitChanged();
        model.oddNotices.emitChanged();
        return counts();
    };

    // The first call tells everything; nothing changed, nothing is told.
    QCOMPARE(again(), std::make_tuple(1, 1, 1));
    QCOMPARE(again(), std::make_tuple(0, 0, 1));
    // One property of a section, a nested list's value, the other section.
    model.start_ = 5;
    // The section has two properties and one of them changed; its signal goes out once.
    QCOMPARE(again(), std::make_tuple(1, 0, 1));
    model.rows_ = {QVariantMap{{"id", 1}, {"label", "a"}}};
    QCOMPARE(again(), std::make_tuple(1, 0, 1));
    model.rows_ = {QVariantMap{{"id", 1}, {"label", "a"}}};
    // The list was built anew with the same contents, so no signal is due: the comparison goes by
    // value, down into the maps, and not by which list object it is.
    QCOMPARE(again(), std::make_tuple(0, 0, 1));
    model.rows_ = {QVariantMap{{"id", 1}, {"label", "b"}}};
    // One label inside a map inside the list differs, and that is enough to tell the section.
    QCOMPARE(again(), std::make_tuple(1, 0, 1));
    model.note_ = QStringLiteral("Saved.");
    QCOMPARE(again(), std::make_tuple(0, 1, 1));

    // A binding that changes the object on a signal and tells again: its own change goes out
    // once, and the outer call does not repeat it.
    int nested = 0;
    // The connection is direct, so this runs in the middle of the outer emitChanged(), before it
    // has finished with the other section. The counter lets it act on the first signal alone;
    // later ones return at once.
    connect(&model, &TwoSections::windowChanged, &model, [&] {
        if (nested++ > 0) return;
        model.note_ = QStringLiteral("Changed while told.");
        model.notices.emitChanged();
    });
    window.clear();
    note.clear();
    model.start_ = 6;
    model.notices.emitChanged();
    // Neither section is told twice: the inner call doesn't repeat the window signal being
    // delivered, and the outer call, on reaching the note, finds that it has already been told.
    QCOMPARE(window.count(), 1);
    QCOMPARE(note.count(), 1);

    // After a reset, everything is told again.
    model.notices.reset();
    window.clear();
    note.clear();
    model.notices.emitChanged();
    QCOMPARE(window.count(), 1);
    QCOMPARE(note.count(), 1);
}

// The classes with Q_OBJECT stand in this .cpp file, so moc's output for them has to be included
// here, after their definitions, for the signals and test slots to exist.
NEVOSCAN_QTEST_MAIN(KitListsTest)
#include "tst_kit_lists.moc"
