// The User Guide page on screen over a small content set: the widths at which the areas column
// stands beside the page and the outline shows, Ctrl+F only while the guide shows, the result
// keys and Escape, a new return count back to the start, "Show the Welcome Again", and a reader's
// road from a search through an article, its outline and a related link and Back to the results.

#include <functional>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/ui/AppNotifications.h"
#include "guide/GuideFixture.h"
#include "guide/ui/UserGuideNavigationModel.h"
#include "support/QtTestMain.h"
#include "support/QuickFind.h"

namespace {

QQuickItem* find(QQuickItem* root, const QString& name) {
    return nevo::testing::findItem(root, name);
}

}  // namespace

// One engine serves every test, but each test builds its own window through open() and loses it in
// cleanup(). The members' order matters too: engine_ stands before window_, so it is destroyed
// after anything it created.
class GuidePageTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    QQmlPropertyMap workspace_;
    // page_ and nav_ are borrowed from the QML tree and are not reset by cleanup(). They hold good
    // only after open() has succeeded in the same test.
    QQuickItem* page_ = nullptr;
    UserGuideNavigationModel* nav_ = nullptr;

    // Builds the page and fills window_, page_ and nav_. A failed QVERIFY here returns from open()
    // alone, not from the test that called it, which is why each test asks currentTestFailed()
    // straight afterwards; going on would use null or stale pointers.
    void open(double width) {
        QQmlComponent component(&engine_);
        // The window keeps its 1400 pixels and only the page inside it is resized. An item's width
        // is a real number while a window's is whole, so a width such as 759.5 can be tried. The
        // aliases on the root let C++ reach the page's properties through window_.
        component.setData(QByteArrayLiteral("import QtQuick\nimport QtQuick.Window\n"
                                            "import Nevoscan.Guide\n"
                                            "Window { width: 1400; height: 900; visible: true\n"
                                            "  property alias pageWidth: page.width\n"
                                            "  property alias workspace: page.workspace\n"
                                            "  property alias returnCount: page.returnCount\n"
                                            "  UserGuidePage { id: page; height: parent.height } }"),
                          QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        // The cast gives null both when the QML fails to build and when its root is no window; the
        // check below then prints the component's errors.
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(window_, qPrintable(component.errorString()));
        window_->setProperty("workspace", QVariant::fromValue<QObject*>(&workspace_));
        window_->setProperty("pageWidth", width);
        page_ = find(window_->contentItem(), QStringLiteral("UserGuidePage"));
        QVERIFY(page_);
        nav_ = page_->property("navigation").value<UserGuideNavigationModel*>();
        QVERIFY(nav_);
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    // An item counts as shown when it exists, is visible and has no ancestor of zero opacity. The
    // walk upwards is needed because opacity() tells an item's own value only, so a child of a
    // faded-out parent still reports 1. Position and clipping are not looked at: an item scrolled
    // out of view still counts.
    bool shown(const QString& name) {
        QQuickItem* item = find(window_->contentItem(), name);
        if (!item || !item->isVisible()) return false;
        for (QQuickItem* up = item; up; up = up->parentItem())
            if (!up->isVisible() || up->opacity() == 0) return false;
        return true;
    }
    void click(const QString& name) {
        QTRY_VERIFY2(shown(name), qPrintable(name));
        QQuickItem* target = find(window_->contentItem(), name);
        // Mouse events take window coordinates, so the item's centre is mapped from its own. An
        // item of 100 by 40 whose corner is at (300, 200) in the scene is clicked at (350, 220).
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }
    // Sends one key click for each character to the window, so the text lands in whichever item
    // has focus. Give the search field focus first.
    void type(const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(window_.get(), *c);
    }
    QQuickItem* field() { return find(window_->contentItem(), QStringLiteral("UserGuideSearchField")); }

private slots:
    void initTestCase() {
        // The version decides what the start page calls new;
        // showTheWelcomeAgainChangesNothingElse() counts on the cards of 1.2.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.2.0"));
        UserGuideNavigationModel::setDefaultGuide(nevo::guide::testing::fixtureGuide());
    }
    // Runs before each test and puts the guide back on screen. findKeyOnlyWhileTheGuideShows()
    // changes both values and could stop halfway on a failure, which would otherwise carry over
    // into the next test.
    void init() {
        workspace_.insert(QStringLiteral("selectedTabKind"), QStringLiteral("home"));
        workspace_.insert(QStringLiteral("homeSection"), QStringLiteral("User Guide"));
    }
    void cleanup() { window_.reset(); }

    void columnBesideFrom760AndOutlineFrom1144_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("outline");
        // Half a pixel under the limit: a width rounded to 760 before the comparison would put the
        // column beside the page and fail this row.
        QTest::newRow("759.5") << 759.5 << false << false;
        QTest::newRow("760") << 760.0 << true << false;
        QTest::newRow("1143") << 1143.0 << true << false;
        QTest::newRow("1144") << 1144.0 << true << true;
    }
    void columnBesideFrom760AndOutlineFrom1144() {
        QFETCH(double, width);
        QFETCH(bool, beside);
        QFETCH(bool, outline);
        open(width);
        if (QTest::currentTestFailed()) return;
        // The start page has neither the areas column nor Back at any of the four widths, so the
        // column and outline can only be judged once an entry is open.
        QVERIFY(shown(QStringLiteral("UserGuideStartPage")));
        QVERIFY(!shown(QStringLiteral("UserGuideCategories")));
        QVERIFY(!shown(QStringLiteral("UserGuideBackButton")));
        nav_->openEntry(QStringLiteral("Guide:Keep a reproducible research record"));
        QTRY_VERIFY(shown(QStringLiteral("UserGuideArticle")));
        QCOMPARE(shown(QStringLiteral("UserGuideCategories")), beside);
        // The button takes the column's place: exactly one of the two shows at a given width.
        QCOMPARE(shown(QStringLiteral("UserGuideCategoriesButton")), !beside);
        QCOMPARE(shown(QStringLiteral("UserGuideOutline")), outline);
        // The related links stand in the outline when it shows, else under the article.
        QVERIFY(shown(QStringLiteral("UserGuideRelated-topics:Recording Overview")));
        // Only the 759.5 row comes here. The button brings the column up on a narrow page, and
        // going to an area puts it away again.
        if (!beside) {
            click(QStringLiteral("UserGuideCategoriesButton"));
            QTRY_VERIFY(shown(QStringLiteral("UserGuideCategories")));
            nav_->openArea(QStringLiteral("Viewer"));
            QTRY_VERIFY(!shown(QStringLiteral("UserGuideCategories")));
        }
    }

    void findKeyOnlyWhileTheGuideShows() {
        open(1000);
        if (QTest::currentTestFailed()) return;
        // Each condition is broken alone, first the section and then the tab, before both hold.
        // The refusals must come first, since a field that already had focus could not show that
        // the key was ignored.
        workspace_.insert(QStringLiteral("homeSection"), QStringLiteral("Library"));
        QCoreApplication::processEvents();
        QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!field()->hasActiveFocus());
        workspace_.insert(QStringLiteral("homeSection"), QStringLiteral("User Guide"));
        workspace_.insert(QStringLiteral("selectedTabKind"), QStringLiteral("recording"));
        QCoreApplication::processEvents();
        QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!field()->hasActiveFocus());
        workspace_.insert(QStringLiteral("selectedTabKind"), QStringLiteral("home"));
        QCoreApplication::processEvents();
        QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
        // The field now has focus but is still empty, and the key cap stays: text, not focus,
        // swaps it for the clear button.
        QTRY_VERIFY(field()->hasActiveFocus());
        // The clear button and the key cap never show together.
        QVERIFY(shown(QStringLiteral("UserGuideSearchKeyCap")));
        QVERIFY(!shown(QStringLiteral("UserGuideSearchClear")));
    }

    void resultKeysAndEscape() {
        open(1000);
        if (QTest::currentTestFailed()) return;
        QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(field()->hasActiveFocus());
        // Escape in an empty field is left alone; Return with no results does nothing.
        QTest::keyClick(window_.get(), Qt::Key_Return);
        QCOMPARE(nav_->trailCount(), 0);
        type("overview");
        QCOMPARE(nav_->query(), QStringLiteral("overview"));
        QCOMPARE(nav_->placeKind(), QStringLiteral("search"));
        QVERIFY(shown(QStringLiteral("UserGuideSearchClear")));
        QVERIFY(!shown(QStringLiteral("UserGuideSearchKeyCap")));
        QTRY_VERIFY(shown(QStringLiteral("UserGuideResult-Guide:Recording Overview")));
        QTest::keyClick(window_.get(), Qt::Key_Down);
        // The first result, row 0, is chosen as soon as there are results, so one Down gives row
        // 1. The keys are still typed into the field.
        QCOMPARE(nav_->chosenResult(), 1);
        QTest::keyClick(window_.get(), Qt::Key_Down);
        QTest::keyClick(window_.get(), Qt::Key_Down);
        // Three Downs in all must end on the last row without wrapping. With three hits the rows
        // go 1, 2, 2; with four they go 1, 2, 3. A fixture that shows more than four hits for this
        // word would break the check.
        QCOMPARE(nav_->chosenResult(), nav_->shownHitCount() - 1);
        QTest::keyClick(window_.get(), Qt::Key_Up);
        QCOMPARE(nav_->chosenResult(), nav_->shownHitCount() - 2);
        // One Up for each hit is more than the way to the top needs, so the surplus presses test
        // that row 0 holds. With three hits, starting from row 1, the rows go 0, 0, 0.
        for (int i = 0; i < nav_->shownHitCount(); ++i) QTest::keyClick(window_.get(), Qt::Key_Up);
        QCOMPARE(nav_->chosenResult(), 0);
        QTest::keyClick(window_.get(), Qt::Key_Down);
        QTest::keyClick(window_.get(), Qt::Key_Return);
        QCOMPARE(nav_->placeKind(), QStringLiteral("entry"));
        // Return opens the chosen row, here row 1, so this rests on the order in which the
        // fixture's hits are ranked.
        QCOMPARE(nav_->placeEntryId(), QStringLiteral("Topics:Recording Overview"));
        // Opening an entry takes focus out of the field, so it has to be given back before the
        // next keys.
        QTRY_VERIFY(!field()->hasActiveFocus());
        // Arrows on an article are the field's own; Escape empties the query and the results go.
        field()->forceActiveFocus();
        QTest::keyClick(window_.get(), Qt::Key_Down);
        QCOMPARE(nav_->placeKind(), QStringLiteral("entry"));
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        QCOMPARE(nav_->query(), QString());
        // The whole trail goes, the article opened from the results included, not just the search.
        QCOMPARE(nav_->trail(), QStringList());
    }

    // A key typed as the guide prints it finds the article that shows it: "Ctrl+F" and
    // "Ctrl+Shift+F" the one with Command-F and ⇧⌘F; "ctrl+f" as well, case folded.
    void aKeyTypedAsPrintedFindsIt() {
        open(1000);
        if (QTest::currentTestFailed()) return;
        QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(field()->hasActiveFocus());
        for (const char* query : {"Ctrl+F", "Ctrl+Shift+F", "ctrl+f"}) {
            type(query);
            QCOMPARE(nav_->query(), QString::fromLatin1(query));
            QTRY_VERIFY2(shown(QStringLiteral("UserGuideResult-Guide:Review Signal")), query);
            // Without this the next query would be added to the last, giving "Ctrl+FCtrl+Shift+F".
            // The comparison at the top of the next round also proves that clearing the model's
            // query empties the field.
            nav_->setQuery(QString());
            field()->forceActiveFocus();
        }
    }

    // The desktop's guide names no tablet: the area of tabs, keys and pointer is "This computer",
    // its topics' titles leave the pair of devices out, and the texts on screen name none.
    void titlesAndTextsNameNoTablet() {
        open(1000);
        if (QTest::currentTestFailed()) return;
        nav_->openEntry(QStringLiteral("Guide:Keep a reproducible research record"));
        QTRY_VERIFY(shown(QStringLiteral("UserGuideArea-iPad and Mac")));
        // The area's object name keeps its identifier, tablet and all; only the text on screen
        // differs. That is why the checks below read text properties and not names.
        QQuickItem* area = find(window_->contentItem(), QStringLiteral("UserGuideArea-iPad and Mac"));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {},
                          area->mapToScene(QPointF(area->width() / 2, area->height() / 2)).toPoint());
        // Collects the non-empty text property of each item that can be seen, leaving out a hidden
        // or fully transparent item with all its children. It walks the tree anew at each call,
        // because opening an area changes what is there.
        const auto shownTexts = [&] {
            QStringList out;
            std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
                if (!item->isVisible() || item->opacity() == 0) return;
                const QVariant text = item->property("text");
                if (text.isValid() && !text.toString().isEmpty()) out << text.toString();
                for (QQuickItem* child : item->childItems()) walk(child);
            };
            walk(window_->contentItem());
            return out;
        };
        // Waiting for the topic's title first makes sure the area has opened; otherwise the search
        // for forbidden words could pass on the page before it.
        QTRY_VERIFY(shownTexts().contains(QStringLiteral("Tabs, Keyboard and Pointer")));
        QVERIFY(shownTexts().contains(QStringLiteral("This computer")));
        for (const QString& text : shownTexts()) {
            QVERIFY2(!text.contains(QStringLiteral("iPad")), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("Apple Pencil")), qPrintable(text));
        }
    }

    void newReturnCountGoesToTheStart() {
        open(1000);
        if (QTest::currentTestFailed()) return;
        nav_->openArea(QStringLiteral("Analysis"));
        nav_->setQuery(QStringLiteral("band"));
        field()->forceActiveFocus();
        // The area is one step on the trail and the search a second.
        QCOMPARE(nav_->trailCount(), 2);
        window_->setProperty("returnCount", 1);
        // Checked without waiting: the trail and query are cleared before setProperty() returns.
        // Only the start page's appearance is given time.
        QCOMPARE(nav_->trailCount(), 0);
        QCOMPARE(nav_->query(), QString());
        QTRY_VERIFY(shown(QStringLiteral("UserGuideStartPage")));
    }

    void showTheWelcomeAgainChangesNothingElse() {
        open(1000);
        if (QTest::currentTestFailed()) return;
        QSignalSpy posted(&AppNotifications::instance(), &AppNotifications::showWelcomeAgain);
        click(QStringLiteral("UserGuideShowWelcome"));
        QCOMPARE(posted.count(), 1);
        QCOMPARE(nav_->trailCount(), 0);
        QCOMPARE(nav_->query(), QString());
        // The start page at 1.2 shows four new cards and the count of all new topics.
        QVERIFY(shown(QStringLiteral("UserGuideNewCard-Draw on the Traces")));
        QVERIFY(shown(QStringLiteral("UserGuideAllNewTopics")));
        click(QStringLiteral("UserGuideJob-Open and review a recording"));
        QCOMPARE(nav_->placeEntryId(), QStringLiteral("Guide:Review Signal"));
    }

    void searchArticleOutlineRelatedAndBack() {
        // Wide enough for the outline, which needs 1144.
        open(1200);
        if (QTest::currentTestFailed()) return;
        QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
        type("reproducible");
        click(QStringLiteral("UserGuideResult-Guide:Keep a reproducible research record"));
        QTRY_VERIFY(shown(QStringLiteral("UserGuideOutline")));
        click(QStringLiteral("UserGuideOutline-Import and review"));
        click(QStringLiteral("UserGuideRelated-topics:Recording Overview"));
        // The link's object name carries the reference with a small "topics:", while the entry it
        // opens has the id "Topics:".
        QCOMPARE(nav_->placeEntryId(), QStringLiteral("Topics:Recording Overview"));
        // The areas column lists the open entry's row, the entry's mode chosen.
        QTRY_VERIFY(shown(QStringLiteral("UserGuideTopic-Recording Overview")));
        QCOMPARE(nav_->listMode(), QStringLiteral("Topics"));
        // Two steps back lead from the topic to the article and from there to the results. The
        // click in the outline must therefore add no step to the trail, or the second Back would
        // still be on the article.
        click(QStringLiteral("UserGuideBackButton"));
        click(QStringLiteral("UserGuideBackButton"));
        QCOMPARE(nav_->placeKind(), QStringLiteral("search"));
        QCOMPARE(nav_->query(), QStringLiteral("reproducible"));
        QTRY_VERIFY(shown(QStringLiteral("UserGuideResultsTitle")));
        // An unavailable reference is greyed and cannot be followed.
        nav_->openEntry(QStringLiteral("Guide:Review Signal"));
        QTRY_VERIFY(shown(QStringLiteral("UserGuideRelated-topics:No Such Topic")));
        // The link must be there and visible yet disabled; leaving it out altogether would fail
        // the line above.
        QVERIFY(!find(window_->contentItem(), QStringLiteral("UserGuideRelated-topics:No Such Topic"))
                     ->isEnabled());
        // A section with a figure shows it live, and its first steps (one for each of the
        // figure's four marks) light them; the fifth step is a plain step.
        QTRY_VERIFY(shown(QStringLiteral("section-0")));
        QVERIFY(shown(QStringLiteral("UserGuideFigure-windows")));
        QVERIFY(find(window_->contentItem(), QStringLiteral("UserGuideFigureStep-4")));
        // The steps are numbered from 1, so four marks give 1 to 4. Using find() and not shown()
        // demands that a fifth does not exist at all, rather than being merely hidden.
        QVERIFY(!find(window_->contentItem(), QStringLiteral("UserGuideFigureStep-5")));
    }
};

NEVOSCAN_QTEST_MAIN(GuidePageTest)
#include "tst_guide_page.moc"
