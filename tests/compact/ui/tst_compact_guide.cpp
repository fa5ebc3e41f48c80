// The narrow guide in the compact window at 390 x 844: a sheet header's help button opens its
// article; the Settings row and the cover open the home with its counts; the search shows
// "Results" with at most 60 rows, made as they scroll into view (a hit a keystroke keeps keeps its
// row), echoes a query without hits as plain text and takes a long or
// right-to-left query; an area's switch jumps and a scroll moves its selection; the contents
// links scroll; a figure step lights its badge in the mark colour and a second tap puts it out;
// every kind's picture reports exactly its kind's marks, laid out at its design width; the version
// tag is one cached image per version and appearance.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <memory>

#include "app/ui/AppModelObject.h"
#include "app/ui/AppNotifications.h"
#include "compact/ui/CompactAppFixture.h"
#include "compact/ui/guide/PhoneGuideModel.h"
#include "compact/ui/guide/PhoneVersionTag.h"
#include "guide/ui/marks/UserGuideMark.h"
#include "support/QtTestMain.h"

using compact_fixture::CompactApp;

namespace {

std::unique_ptr<CompactApp> compactApp() {
    auto app = std::make_unique<CompactApp>();
    if (!app->window()) return nullptr;
    return app;
}

// Waits for an item of that name to be shown.
QQuickItem* waitFor(const CompactApp& app, const QString& name, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (QQuickItem* found = app.item(name)) return found;
        QTest::qWait(20);
    }
    return nullptr;
}

// Opens the guide's cover on the home page from the Settings tab's header button.
bool openHome(const CompactApp& app) {
    if (!app.click(QStringLiteral("MainTab-settings"))) return false;
    if (!app.click(QStringLiteral("SettingsUserGuide"))) return false;
    return waitFor(app, QStringLiteral("PhoneGuidePage")) != nullptr;
}

QObject* homeModel(const CompactApp& app) {
    QQuickItem* page = app.item(QStringLiteral("PhoneGuidePage"));
    return page ? page->property("model").value<QObject*>() : nullptr;
}

QQuickItem* findNamed(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findNamed(child, name)) return found;
    return nullptr;
}

// The colour of a badge's disc beside its number, in a grab of the window.
QColor colourAtCentre(const CompactApp& app, QQuickItem* item) {
    const QImage image = app.window()->grabWindow();
    const QPointF centre = item->mapToScene(QPointF(item->width() * 0.22, item->height() / 2));
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(qRound(centre.x() * ratio), qRound(centre.y() * ratio));
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
           std::abs(a.blue() - b.blue()) <= 6;
}

}  // namespace

class CompactGuideTest : public QObject {
    Q_OBJECT

private slots:
    void theModelsListTheCatalogue() {
        PhoneGuideModel guide;
        QCOMPARE(guide.areaCount(), 9);
        QCOMPARE(guide.newCount(), 20);
        QCOMPARE(guide.starts()->count(), 6);
        QVERIFY(PhoneGuideModel::hasEntry(
            QStringLiteral("topics"),
            QStringLiteral("Start Analysis: Range, Channels and Module in One Panel")));
        QVERIFY(!PhoneGuideModel::hasEntry(QStringLiteral("Topics"), QStringLiteral("No such article")));
        QVERIFY(!PhoneGuideModel::hasEntry(QStringLiteral("Sideways"), QStringLiteral("Spectrogram")));
        // Rich text is escaped; only strong runs become markup.
        QCOMPARE(PhoneGuideModel::richWords(QStringLiteral("<b>a</b> & **Go**"), QStringLiteral("#16181D")),
                 QStringLiteral("&lt;b&gt;a&lt;/b&gt; &amp; <b><font color=\"#16181D\">Go</font></b>"));
        // A query of spaces keeps the home sections; other spaces are passed on as typed.
        guide.setQuery(QStringLiteral("   "));
        QVERIFY(!guide.showsResults());
        guide.setQuery(QStringLiteral(" zzqx "));
        QVERIFY(guide.showsResults());
        QCOMPARE(guide.resultTotal(), 0);
        QCOMPARE(guide.noMatchText(), QStringLiteral("Nothing in the guide matches “ zzqx ”."));
        // A long query and a right-to-left one: no hits, no failure.
        guide.setQuery(QString(10000, QLatin1Char('x')));
        QCOMPARE(guide.resultTotal(), 0);
        guide.setQuery(QStringLiteral("שלום עולם"));
        QCOMPARE(guide.results()->count(), 0);
    }

    void aSheetHeadersHelpButtonOpensItsArticle() {
        const auto app = compactApp();
        QVERIFY(app);
        QQmlComponent component(&app->app().engine());
        component.setData(
            "import QtQuick\nimport Nevoscan.Compact\n"
            "PhoneSheetHeader { objectName: \"GuideTestHeader\"; title: \"Start Analysis\"; cancelTitle: "
            "\"Cancel\";"
            " guideArticle: { \"mode\": \"topics\", \"title\": \"Start Analysis: Range, Channels and Module "
            "in One Panel\" } }",
            QUrl());
        std::unique_ptr<QObject> made(component.create());
        QVERIFY2(made, qPrintable(component.errorString()));
        auto* header = qobject_cast<QQuickItem*>(made.get());
        header->setParentItem(app->window()->contentItem());
        header->setZ(1000);
        app->settle();
        QQuickItem* help = findNamed(header, QStringLiteral("PageUserGuide"));
        QVERIFY(help && help->isVisible());
        QTest::mouseClick(app->window(), Qt::LeftButton, {}, compact_fixture::centreOf(help));
        QQuickItem* article = waitFor(*app, QStringLiteral("PhoneGuideArticle"));
        QVERIFY(article);
        QCOMPARE(article->property("entryTitle").toString(),
                 QStringLiteral("Start Analysis: Range, Channels and Module in One Panel"));
        QVERIFY(app->click(QStringLiteral("PhoneClose")));
        QTRY_VERIFY(!app->item(QStringLiteral("PhoneGuideArticle")));

        // An unknown key shows no help button.
        header->setProperty("guideArticle",
                            QVariantMap{{"mode", "topics"}, {"title", "Nothing of that name"}});
        app->settle();
        QVERIFY(!findNamed(header, QStringLiteral("PageUserGuide"))->isVisible());
    }

    void theHomeCountsAndTheSearchShowsResults() {
        const auto app = compactApp();
        QVERIFY(app);
        QVERIFY(openHome(*app));
        QQuickItem* areas = app->item(QStringLiteral("GuideArea-Getting started"));
        QVERIFY(areas);
        QVERIFY(app->item(QStringLiteral("GuideStart-Analyze a stretch")));
        QVERIFY(app->item(QStringLiteral("GuideNew")));
        QObject* model = homeModel(*app);
        QVERIFY(model);
        QCOMPARE(model->property("areaCount").toInt(), 9);

        QVERIFY(app->click(QStringLiteral("GuideSearch")));
        for (char c : std::string("the")) QTest::keyClick(app->window(), c);
        QTRY_VERIFY(app->item(QStringLiteral("GuideResultsHeader")));
        QVERIFY(!app->item(QStringLiteral("GuideArea-Getting started")));
        QVERIFY(model->property("resultTotal").toInt() > 60);
        QCOMPARE(model->property("results").value<RecordListModel*>()->count(), 60);
        // No hits: the text repeats the query as typed.
        model->setProperty("query", QStringLiteral("<b>zzqx</b>"));
        QQuickItem* empty = waitFor(*app, QStringLiteral("GuideSearchEmpty"));
        QVERIFY(empty);
        QCOMPARE(empty->property("text").toString(),
                 QStringLiteral("Nothing in the guide matches “<b>zzqx</b>”."));
        QCOMPARE(empty->property("textFormat").toInt(), int(Qt::PlainText));
        model->setProperty("query", QStringLiteral("  "));
        QVERIFY(waitFor(*app, QStringLiteral("GuideArea-Getting started")));
    }

    // Sixty hits make only the rows the screen shows (the rest as they scroll in), and a keystroke
    // that keeps a hit keeps its row's item.
    void theResultsMakeTheRowsOnScreenAndAKeptHitKeepsItsRow() {
        const auto app = compactApp();
        QVERIFY(app);
        QVERIFY(openHome(*app));
        QObject* model = homeModel(*app);
        QVERIFY(model);
        auto* results = model->property("results").value<RecordListModel*>();
        QQuickItem* scroll = app->item(QStringLiteral("GuideHomeScroll"));
        QVERIFY(results && scroll);
        const int identifierRole = results->roleNames().key("identifier");
        const auto identifierAt = [&](int row) {
            return results->data(results->index(row), identifierRole).toString();
        };
        // The hits' row items made now, by their names.
        const auto madeRows = [&] {
            QHash<QString, QQuickItem*> made;
            std::vector<QQuickItem*> stack{scroll};
            while (!stack.empty()) {
                QQuickItem* item = stack.back();
                stack.pop_back();
                if (item->objectName().startsWith(QLatin1String("GuideHit-")))
                    made.insert(item->objectName(), item);
                for (QQuickItem* child : item->childItems()) stack.push_back(child);
            }
            return made;
        };

        QVERIFY(app->click(QStringLiteral("GuideSearch")));
        for (char c : std::string("cha")) QTest::keyClick(app->window(), c);
        QTRY_VERIFY(app->item(QStringLiteral("GuideResultsHeader")));
        app->settle();
        QCOMPARE(results->count(), 60);
        const QHash<QString, QQuickItem*> before = madeRows();
        QVERIFY(before.contains(identifierAt(0)));
        QVERIFY2(before.size() < 30, qPrintable(QString::number(before.size())));

        // One more letter: the hits that stay on screen keep their items.
        QTest::keyClick(app->window(), 'n');
        QTRY_COMPARE(model->property("query").toString(), QStringLiteral("chan"));
        app->settle();
        const QHash<QString, QQuickItem*> after = madeRows();
        int kept = 0;
        for (int row = 0; row < results->count(); ++row) {
            const QString name = identifierAt(row);
            if (!before.contains(name) || !after.contains(name)) continue;
            QCOMPARE(after.value(name), before.value(name));
            ++kept;
        }
        QVERIFY(kept > 0);
        QVERIFY(after.contains(identifierAt(0)));

        // Scrolled to the end, the last hit's row is made and shown.
        for (int step = 0; step < 60 && !scroll->property("atYEnd").toBool(); ++step) {
            scroll->setProperty("contentY", scroll->property("contentY").toDouble() + scroll->height() / 2);
            app->settle(30);
        }
        QTRY_VERIFY(madeRows().contains(identifierAt(results->count() - 1)));
        QVERIFY(app->item(identifierAt(results->count() - 1)));
    }

    void anAreasSwitchJumpsAndFollowsTheScroll() {
        const auto app = compactApp();
        QVERIFY(app);
        QVERIFY(openHome(*app));
        QVERIFY(app->click(QStringLiteral("GuideArea-Analysis")));
        QQuickItem* page = waitFor(*app, QStringLiteral("PhoneGuideArea-analysis"));
        QVERIFY(page);
        QTest::qWait(400);
        QObject* area = page->property("area").value<QObject*>();
        QCOMPARE(area->property("shown").toString(), QStringLiteral("Guide"));
        // A tap on Tasks jumps there and holds the selection while the page scrolls.
        QVERIFY(QMetaObject::invokeMethod(page, "jumpTo", Q_ARG(QVariant, QStringLiteral("Tasks"))));
        QCOMPARE(area->property("shown").toString(), QStringLiteral("Tasks"));
        QVERIFY(area->property("jumping").toBool());
        QTRY_VERIFY(!area->property("jumping").toBool());
        QCOMPARE(area->property("shown").toString(), QStringLiteral("Tasks"));
        // Scrolling back to the top moves the selection to the first kind.
        QQuickItem* scroll = app->item(QStringLiteral("GuideAreaScroll"));
        QVERIFY(scroll);
        scroll->setProperty("contentY", 0);
        QTRY_COMPARE(area->property("shown").toString(), QStringLiteral("Guide"));
        // A flick down to the topics' header selects Topics.
        const QVariant top = [&] {
            QVariant value;
            QMetaObject::invokeMethod(page, "kindTop", Q_RETURN_ARG(QVariant, value),
                                      Q_ARG(QVariant, QStringLiteral("Topics")));
            return value;
        }();
        scroll->setProperty("contentY", top.toDouble() - 20);
        QTRY_COMPARE(area->property("shown").toString(), QStringLiteral("Topics"));
    }

    void contentsLinksScrollAndFigureStepsLightTheirBadge() {
        const auto app = compactApp();
        QVERIFY(app);
        QVERIFY(openHome(*app));
        QVERIFY(app->click(QStringLiteral("GuideArea-Preprocess")));
        QVERIFY(waitFor(*app, QStringLiteral("PhoneGuideArea-preprocess")));
        QQuickItem* scroll = app->item(QStringLiteral("GuideAreaScroll"));
        QQuickItem* row = waitFor(
            *app, QStringLiteral("GuideEntry-Suggested Bad Channels: Seven Checks, Then Your Decision"));
        QVERIFY(row);
        scroll->setProperty("contentY", row->mapToItem(scroll, QPointF(0, 0)).y() +
                                            scroll->property("contentY").toDouble() - 100);
        app->settle(200);
        QVERIFY(app->click(
            QStringLiteral("GuideEntry-Suggested Bad Channels: Seven Checks, Then Your Decision")));
        QVERIFY(waitFor(*app, QStringLiteral("PhoneGuideArticle")));
        QTest::qWait(400);
        QQuickItem* articleScroll = app->item(QStringLiteral("GuideArticleScroll"));
        QVERIFY(articleScroll);
        QVERIFY(app->click(QStringLiteral("GuideContents-The seven checks")));
        QTRY_VERIFY(articleScroll->property("contentY").toDouble() > 100);

        // Back to the picture: step 2 lights badge 2 in the mark colour; a second tap puts it out.
        QVERIFY(app->click(QStringLiteral("GuideContents-How to use it")));
        QTest::qWait(500);
        QQuickItem* step = waitFor(*app, QStringLiteral("GuideFigureStep-badChannels-2"));
        QVERIFY(step);
        QObject* article =
            app->item(QStringLiteral("PhoneGuideArticle"))->property("article").value<QObject*>();
        // The step in the middle of the page, then a tap on it.
        const double stepY = step->mapToItem(articleScroll, QPointF(0, 0)).y();
        articleScroll->setProperty("contentY", articleScroll->property("contentY").toDouble() + stepY - 300);
        app->settle(200);
        QVERIFY(app->click(QStringLiteral("GuideFigureStep-badChannels-2")));
        QTRY_COMPARE(article->property("litSteps").toMap().value("1").toInt(), 2);
        QQuickItem* badge = waitFor(*app, QStringLiteral("GuideFigureBadge-2"));
        QVERIFY(badge);
        const double badgeY = badge->mapToItem(articleScroll, QPointF(0, 0)).y();
        articleScroll->setProperty("contentY", articleScroll->property("contentY").toDouble() + badgeY - 300);
        app->settle(200);
        QVERIFY2(near(colourAtCentre(*app, badge), QColor("#E8890C")),
                 qPrintable(colourAtCentre(*app, badge).name()));
        // Lit, the element of mark 2 is outlined; in the dark appearance the mark is #FFB340.
        QVERIFY(app->item(QStringLiteral("GuideFigureHighlight-2")));
        app->app().appModel()->setAppearance(QStringLiteral("dark"));
        app->settle(300);
        QVERIFY2(near(colourAtCentre(*app, badge), QColor("#FFB340")),
                 qPrintable(colourAtCentre(*app, badge).name()));
        app->app().appModel()->setAppearance(QStringLiteral("light"));
        app->settle(200);
        // The pictures are taller now: bring the step back into view for the second tap.
        const double againY = step->mapToItem(articleScroll, QPointF(0, 0)).y();
        articleScroll->setProperty("contentY", articleScroll->property("contentY").toDouble() + againY - 300);
        app->settle(200);
        QVERIFY(app->click(QStringLiteral("GuideFigureStep-badChannels-2")));
        QTRY_VERIFY(article->property("litSteps").toMap().isEmpty());
        QTRY_VERIFY(!app->item(QStringLiteral("GuideFigureHighlight-2")));
    }

    void everyPictureReportsExactlyItsKindsMarks() {
        const auto app = compactApp();
        QVERIFY(app);
        const QStringList kinds = {"badChannels",   "icaSteps",        "icaDetail",       "cleanFlow",
                                   "cleanedSignal", "placeElectrodes", "electrodeColour", "annotationMode",
                                   "startAnalysis", "exportSegment",   "handoffRange",    "handoffSource",
                                   "batchSetup",    "batchCheck",      "windows"};
        for (const QString& kind : kinds) {
            QQmlComponent component(&app->app().engine());
            component.setData(QStringLiteral("import QtQuick\nimport Nevoscan.Compact\n"
                                             "PhoneGuideFigureCard { width: 390; kind: \"%1\" }")
                                  .arg(kind)
                                  .toUtf8(),
                              QUrl());
            std::unique_ptr<QObject> made(component.create());
            QVERIFY2(made, qPrintable(component.errorString()));
            auto* card = qobject_cast<QQuickItem*>(made.get());
            card->setParentItem(app->window()->contentItem());
            app->settle(50);
            const QVariantMap info = PhoneGuideModel::figure(kind);
            QQuickItem* picture = findNamed(card, QStringLiteral("GuidePicture-") + kind);
            QVERIFY2(picture, qPrintable(kind));
            // Laid out at the design width, scaled down to the card's room, never up.
            const double design = info.value("designWidth").toDouble();
            QCOMPARE(picture->width(), design);
            QTRY_VERIFY2(picture->height() > 60, qPrintable(kind));
            app->settle(50);
            QCOMPARE(card->property("pictureScale").toDouble(), std::min((390.0 - 48) / design, 1.0));

            // The marked elements are exactly the kind's marks, each once and inside the picture.
            QStringList reported;
            for (const UserGuideMark::Spot& spot : UserGuideMark::collect(picture)) {
                reported << spot.mark;
                QVERIFY2(spot.bounds.width() > 0 && spot.bounds.height() > 0, qPrintable(kind + spot.mark));
                QVERIFY2(QRectF(0, 0, picture->width(), picture->height()).contains(spot.bounds),
                         qPrintable(kind + " " + spot.mark));
            }
            QStringList expected;
            for (const QVariant& mark : info.value("marks").toList()) expected << mark.toString();
            QStringList sortedReported = reported, sortedExpected = expected;
            sortedReported.sort();
            sortedExpected.sort();
            QCOMPARE(sortedReported, sortedExpected);

            // One badge per mark, numbered as the steps are (from 2 for the handoff's sources).
            QTRY_COMPARE(card->property("badges").toList().size(), expected.size());
            QList<int> numbers;
            for (const QVariant& badge : card->property("badges").toList())
                numbers << badge.toMap().value("number").toInt();
            QList<int> wanted;
            for (const QVariant& n : info.value("numbers").toList()) wanted << n.toInt();
            QCOMPARE(numbers, wanted);
        }
    }

    void theVersionTagIsDrawnOncePerVersionAndAppearance() {
        QCOMPARE(phoneVersionTagKey(QStringLiteral("1.2"), false), QStringLiteral("1.2-false"));
        const QImage light = phoneVersionTagImage(QStringLiteral("1.2"), false);
        const QImage dark = phoneVersionTagImage(QStringLiteral("1.2"), true);
        QVERIFY(!light.isNull() && !dark.isNull());
        // The same image every time: drawn once, then shared.
        QCOMPARE(phoneVersionTagImage(QStringLiteral("1.2"), false).cacheKey(), light.cacheKey());
        QVERIFY(light.cacheKey() != dark.cacheKey());
        const double scale = light.devicePixelRatio();
        QCOMPARE(qRound(light.height() / scale), 18);
        // The chip's ground near its leading edge, in each appearance.
        QCOMPARE(light.pixelColor(qRound(3 * scale), qRound(9 * scale)).name(), QStringLiteral("#eef1f6"));
        QCOMPARE(dark.pixelColor(qRound(3 * scale), qRound(9 * scale)).name(), QStringLiteral("#3a3a3c"));

        // A new entry's row places the image inline in its title.
        const auto app = compactApp();
        QVERIFY(app);
        QVERIFY(openHome(*app));
        QObject* model = homeModel(*app);
        QVERIFY(model);
        model->setProperty("query", QStringLiteral("the"));
        QVERIFY(waitFor(*app, QStringLiteral("GuideResultsHeader")));
        // Every new hit's title holds the one image; the others hold none. The rows are made as
        // they scroll into view: the list is read a screen at a time.
        int tagged = 0, plain = 0;
        QQuickItem* scroll = app->item(QStringLiteral("GuideHomeScroll"));
        QVERIFY(scroll);
        const double end =
            scroll->property("contentHeight").toDouble() + scroll->property("originY").toDouble();
        for (double top = scroll->property("contentY").toDouble(); top < end; top += scroll->height()) {
            scroll->setProperty("contentY", top);
            app->settle(50);
            std::vector<QQuickItem*> stack{scroll};
            while (!stack.empty()) {
                QQuickItem* item = stack.back();
                stack.pop_back();
                if (item->objectName() == QLatin1String("GuideRowTitle")) {
                    const QString text = item->property("text").toString();
                    if (text.contains(
                            QStringLiteral("<img src=\"image://phoneversiontag/1.2-false\" width=\"")))
                        ++tagged;
                    else if (!text.contains(QStringLiteral("<img")))
                        ++plain;
                }
                for (QQuickItem* child : item->childItems()) stack.push_back(child);
            }
        }
        QVERIFY(tagged > 0);
        QVERIFY(plain > 0);
    }

    void showTheWelcomeAgainPostsAfterTheCoverCloses() {
        const auto app = compactApp();
        QVERIFY(app);
        QVERIFY(openHome(*app));
        QSignalSpy posted(&AppNotifications::instance(), &AppNotifications::showWelcomeAgain);
        QQuickItem* scroll = app->item(QStringLiteral("GuideHomeScroll"));
        QQuickItem* row = app->item(QStringLiteral("GuideShowWelcome"));
        QVERIFY(row);
        if (scroll)
            scroll->setProperty("contentY", row->mapToItem(scroll, QPointF(0, 0)).y() +
                                                scroll->property("contentY").toDouble() - 300);
        app->settle(200);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(app->window(), Qt::LeftButton, {}, compact_fixture::centreOf(row));
        // The cover closes first; the welcome is asked for 0.45 s later, not at once.
        QCOMPARE(posted.count(), 0);
        QTRY_VERIFY(!app->item(QStringLiteral("PhoneGuidePage")));
        QTRY_COMPARE(posted.count(), 1);
        QVERIFY(clock.elapsed() >= 400);
        app->settle(600);
        QCOMPARE(posted.count(), 1);
    }
};

NEVOSCAN_QTEST_MAIN(CompactGuideTest)
#include "tst_compact_guide.moc"
