// The compact first-run welcome, offscreen: a first launch at 390 x 844 shows the four compact
// pages (not the wide card); each page's buttons, the marks' "Page 2 of 4", Import that asks for
// the picker once 0.35 s later, Skip that records the welcome as seen, and the body that falls back
// to the small picture and to scrolling on short windows while its button stays on screen and its
// Skip clear of the picture.

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "app/WelcomeIntroduction.h"
#include "app/ui/RootViewModel.h"
#include "compact/ui/CompactAppFixture.h"
#include "support/QtTestMain.h"
#include "compact/ui/CompactWindowModel.h"

using compact_fixture::CompactApp;

namespace {

// Launches with the program name alone, without the --ui-testing argument other launches pass, so
// that the welcome comes up. Each test builds its own CompactApp, and the size test builds one per
// window size, then reaches the buttons through the page that holds them. Pages slide and the
// picker request comes late, so the checks wait for an item to arrive or let the delay run out
// before counting signals. Skip and Import both end the welcome and leave the same seen flag in
// the settings; only Import goes on to ask for the picker.
const QStringList firstLaunch = {QStringLiteral("eeg-nevoscan")};

// Pages are numbered from 0, so the last of the four is WelcomePage-3. Null while that page is not
// shown.
QQuickItem* pageItem(const CompactApp& app, int page) {
    return app.item(QStringLiteral("WelcomePage-") + QString::number(page));
}

// The named item inside the welcome's page `page`.
QQuickItem* onPage(const CompactApp& app, int page, const QString& name) {
    // The pages use the same names for their buttons, so the search is confined to one page; a
    // search of the whole window could find the neighbour's button during a slide.
    return compact_fixture::shown(pageItem(app, page), name);
}

}  // namespace

class CompactWelcomeTest : public QObject {
    Q_OBJECT

private slots:
    void eachPageShowsItsButtonsAndImportAsksForThePickerOnceLater() {
        CompactApp app(firstLaunch);
        QVERIFY(app.window());
        QVERIFY(app.app().rootModel()->showsWelcome());
        QQuickItem* welcome = app.item(QStringLiteral("WelcomeIntroduction"));
        QVERIFY(welcome);
        QTRY_COMPARE(welcome->opacity(), 1.0);
        // Looked up with findChild because the wide card exists but is not shown, and app.item()
        // finds only shown items.
        QObject* card = app.window()->findChild<QObject*>(QStringLiteral("WorkspaceWelcomeCard"));
        QVERIFY(card && !card->property("shown").toBool());
        const QVariantList pages = app.app().rootModel()->compactWelcomePages();
        QCOMPARE(pages.size(), 4);
        QCOMPARE(pages.at(1).toMap().value("line").toString(),
                 QStringLiteral("Choose them with Import, or drop them on the window."));
        QCOMPARE(pages.at(3).toMap().value("points").toList().last().toMap().value("title").toString(),
                 QStringLiteral("Help on every page"));

        // The first three pages share one set of buttons, Continue and Skip; the last swaps them
        // for Import and its own Skip, checked after the loop.
        for (int page = 0; page < 3; ++page) {
            QTRY_COMPARE(welcome->property("page").toInt(), page);
            QTRY_VERIFY(pageItem(app, page));
            QVERIFY(onPage(app, page, QStringLiteral("WelcomeContinue")));
            QVERIFY(onPage(app, page, QStringLiteral("WelcomeSkip")));
            QVERIFY(!onPage(app, page, QStringLiteral("WelcomeImport")));
            QVERIFY(!onPage(app, page, QStringLiteral("WelcomeSkipLast")));
            QVERIFY(onPage(app, page, QStringLiteral("WelcomePageMarks")));
            // Once the page has slid into place.
            QQuickItem* next = onPage(app, page, QStringLiteral("WelcomeContinue"));
            // The click position is taken from the button's place in the scene, so the page must
            // be at rest, within half a point of the left edge, or the click could miss.
            QTRY_VERIFY(qAbs(pageItem(app, page)->mapToScene(QPointF(0, 0)).x()) < 0.5);
            QTest::mouseClick(app.window(), Qt::LeftButton, {}, compact_fixture::centreOf(next));
        }
        QTRY_COMPARE(welcome->property("page").toInt(), 3);
        QTRY_VERIFY(onPage(app, 3, QStringLiteral("WelcomeImport")));
        QTRY_VERIFY(qAbs(pageItem(app, 3)->mapToScene(QPointF(0, 0)).x()) < 0.5);
        QVERIFY(onPage(app, 3, QStringLiteral("WelcomeSkipLast")));
        QVERIFY(!onPage(app, 3, QStringLiteral("WelcomeSkip")));

        // Connected before the click, so that a request sent too early would be counted as well.
        QSignalSpy requests(app.app().rootModel()->compactModel(),
                            &CompactWindowModel::importPickerRequested);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(app.window(), Qt::LeftButton, {},
                          compact_fixture::centreOf(onPage(app, 3, QStringLiteral("WelcomeImport"))));
        // The welcome closes at once, while the request is still waiting for its delay.
        QVERIFY(!app.app().rootModel()->showsWelcome());
        QCOMPARE(requests.count(), 0);
        QTRY_COMPARE(requests.count(), 1);
        // The 20 ms of slack allow for a timer that fires slightly early: with a delay of 350 ms,
        // anything from 330 ms passes.
        QVERIFY(clock.elapsed() >= RootViewModel::importDelayMs - 20);
        // Longer than the delay, so a second request started by the same click would have arrived
        // by now.
        QTest::qWait(400);
        QCOMPARE(requests.count(), 1);
        // Comparing with an optional holding true also rules out a key that was never written.
        QCOMPARE(app.settings()->boolValue(std::string(nevo::app::welcome_keys::hasSeenWelcome)),
                 std::optional<bool>(true));
    }

    void theMarksReadThePageAndTheCount() {
        CompactApp app(firstLaunch);
        QVERIFY(app.window());
        QQuickItem* welcome = app.item(QStringLiteral("WelcomeIntroduction"));
        QVERIFY(welcome);
        // Goes straight to the second page without clicking; index 1 is spoken as page 2.
        welcome->setProperty("page", 1);
        QTRY_VERIFY(onPage(app, 1, QStringLiteral("WelcomePageMarks")));
        QQuickItem* marks = onPage(app, 1, QStringLiteral("WelcomePageMarks"));
        // The spoken label of the marks row.
        QCOMPARE(marks->property("spokenLabel").toString(), QStringLiteral("Page 2 of 4"));
    }

    void skipRecordsTheWelcomeAsSeenWithoutAskingForThePicker() {
        CompactApp app(firstLaunch);
        QVERIFY(app.window());
        QSignalSpy requests(app.app().rootModel()->compactModel(),
                            &CompactWindowModel::importPickerRequested);
        QTRY_VERIFY(onPage(app, 0, QStringLiteral("WelcomeSkip")));
        QVERIFY(app.click(QStringLiteral("WelcomeSkip")));
        QVERIFY(!app.app().rootModel()->showsWelcome());
        // Waits past the 350 ms import delay, since a count taken at once would be zero even if a
        // request were on its way.
        QTest::qWait(500);
        QCOMPARE(requests.count(), 0);
        QCOMPARE(app.settings()->boolValue(std::string(nevo::app::welcome_keys::hasSeenWelcome)),
                 std::optional<bool>(true));
    }

    void shortWindowsFallBackToTheSmallPictureAndToScrolling() {
        // A window size, the picture height expected at it, and whether the body has to scroll.
        struct Case {
            QSize size;
            qreal picture;
            bool scrolls;
        };
        // The picture shrinks before the body scrolls: at 700 high the small picture is enough, at
        // 568 it is not. The last case is the first one turned on its side, where only 390 of
        // height is left.
        for (const Case& c : {Case{{390, 844}, 210, false}, Case{{390, 700}, 150, false},
                              Case{{320, 568}, 150, true}, Case{{844, 390}, 150, true}}) {
            // A new application for each size, so every case starts on page 0 with the welcome not
            // yet seen.
            CompactApp app(firstLaunch, c.size);
            QVERIFY(app.window());
            QQuickItem* page = nullptr;
            QTRY_VERIFY((page = pageItem(app, 0)) != nullptr);
            // Reads the layout the page itself worked out, so the fallback is checked by its
            // values and not by measuring the picture.
            const QVariantMap layout = page->property("layout").toMap();
            QCOMPARE(layout.value("pictureHeight").toReal(), c.picture);
            QCOMPARE(layout.value("scrolls").toBool(), c.scrolls);
            // The button stays inside the window.
            QQuickItem* button = onPage(app, 0, QStringLiteral("WelcomeContinue"));
            QVERIFY(button);
            // Compared in scene coordinates, because the button's own position is relative to its
            // parent.
            const QRectF rect = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
            QVERIFY2(rect.bottom() <= app.window()->height() && rect.top() >= 0,
                     qPrintable(QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height())));
            // The top-trailing Skip reads on the page's ground, clear of the picture's corner.
            QQuickItem* skip = onPage(app, 0, QStringLiteral("WelcomeSkip"));
            QQuickItem* picture = onPage(app, 0, QStringLiteral("WelcomePicture"));
            QVERIFY(skip && picture);
            const QRectF skipRect = skip->mapRectToScene(QRectF(0, 0, skip->width(), skip->height()));
            const QRectF pictureRect =
                picture->mapRectToScene(QRectF(0, 0, picture->width(), picture->height()));
            // The failure message carries the window size, which tells the cases of the loop
            // apart.
            QVERIFY2(!skipRect.intersects(pictureRect),
                     qPrintable(QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height())));
            // Being clear of the picture is not enough: Skip must also lie wholly inside the
            // window.
            QVERIFY(QRectF(QPointF(0, 0), QSizeF(app.window()->size())).contains(skipRect));
        }
    }
};

NEVOSCAN_QTEST_MAIN(CompactWelcomeTest)
#include "tst_compact_welcome.moc"
