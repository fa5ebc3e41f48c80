// The legal hub and its reader, driven offscreen through their objectNames: the first document,
// choosing rows, the contact row, the open buttons, the heading's two arrangements and a build
// without links.

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <memory>

#include "kit/ui/QmlModuleFiles.h"
#include "settings/ui/LegalHubModel.h"
#include "settings/ui/PhoneLegalModel.h"
#include "support/QtTestMain.h"

using nevo::app::LegalHubModel;
using nevo::app::PhoneLegalModel;

namespace {

// Walks two trees at once, since a QML item's visual parent and its QObject parent can differ and
// either tree alone may miss items. An item reachable both ways is listed once thanks to the seen
// set, which also stops endless recursion. Matches come out parent first.
void collect(QObject* root, const QString& name, QList<QQuickItem*>& out, QSet<QObject*>& seen) {
    if (!root || seen.contains(root)) return;
    seen.insert(root);
    auto* item = qobject_cast<QQuickItem*>(root);
    if (item && root->objectName() == name) out.append(item);
    if (item)
        for (QQuickItem* child : item->childItems()) collect(child, name, out, seen);
    for (QObject* child : root->children()) collect(child, name, out, seen);
}

// Hidden items are included, so callers that care about what the user sees must filter by
// visibility.
QList<QQuickItem*> named(QObject* root, const QString& name) {
    QList<QQuickItem*> out;
    QSet<QObject*> seen;
    collect(root, name, out, seen);
    return out;
}

// The one visible item of that name (rows keep their hidden alternatives).
QQuickItem* visibleNamed(QObject* root, const QString& name) {
    // Visibility here is the effective one: an item inside a hidden page counts as hidden too. The
    // null result for no match is what lets tests assert that something is not shown.
    for (QQuickItem* item : named(root, name))
        if (item->isVisible()) return item;
    return nullptr;
}

}  // namespace

class LegalReaderTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    // Owns the loaded page as well, since load makes the window the page's QObject parent.
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<LegalHubModel> hub_;
    // Does not own the page; it is valid only as long as the window that load created.
    QQuickItem* page_ = nullptr;
    // Takes the place of a browser or mail program: the hub's open callback adds each address
    // here, so tests can check what would have been opened.
    QList<QUrl> opened_;

    // Builds a fresh hub, window and page for each call and returns null on failure, so tests wrap
    // it in QVERIFY and stop there. The list of opened addresses starts empty each time.
    QQuickItem* load(nevo::legal::LegalLinks links, QSize size = {1000, 640}, bool panels = true) {
        opened_.clear();
        hub_ = std::make_unique<LegalHubModel>(std::move(links),
                                               [this](const QUrl& url) { opened_.append(url); });
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(size);
        QQmlComponent component(&engine_, nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Settings"),
                                                                 QStringLiteral("LegalHubView.qml")));
        // Initial properties are in place before the page's bindings are first evaluated, so the
        // page never runs without its hub or with the wrong panel setting.
        QObject* object = component.createWithInitialProperties(
            {{QStringLiteral("hub"), QVariant::fromValue<QObject*>(hub_.get())},
             {QStringLiteral("width"), size.width()},
             {QStringLiteral("height"), size.height()},
             {QStringLiteral("usesWorkspacePanels"), panels}});
        if (!object) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        page_ = qobject_cast<QQuickItem*>(object);
        // Both parents are needed: the visual one puts the page into the window's scene, and the
        // QObject one deletes it together with the window.
        page_->setParentItem(window_->contentItem());
        page_->setParent(window_.get());
        window_->show();
        // Sizes and positions are dependable only once the window is exposed, and both the clicks
        // and the geometry checks rely on them.
        if (!QTest::qWaitForWindowExposed(window_.get())) return nullptr;
        QCoreApplication::processEvents();
        return page_;
    }
    QQuickItem* find(const QString& name) const { return visibleNamed(window_->contentItem(), name); }
    // Presses the item's centre through real mouse events, so whatever covers the item would take
    // the click. An item 100 by 40 placed at (300, 20) is pressed at (350, 40). On a null item
    // QVERIFY marks the test as failed but leaves only this helper, not the calling test.
    void click(QQuickItem* item) {
        QVERIFY(item);
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window_.get(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        QCoreApplication::processEvents();
    }
    // The title must be visible when this is called, because the result of the search is used
    // without a check.
    QString titleText() const {
        return find(QStringLiteral("LegalDocumentTitle"))->property("text").toString();
    }
    bool chosen(const QString& identifier) const { return find(identifier)->property("isChosen").toBool(); }

private slots:
    // Runs after each test. The window goes first, so that no binding in the page is left looking
    // at a destroyed hub.
    void cleanup() {
        window_.reset();
        hub_.reset();
        engine_.clearComponentCache();
    }

    void opensOnThePrivacyPolicyAndSwapsDocuments() {
        // The two values are the site's domain and the support address; the expected web and mail
        // addresses below are built from them.
        QVERIFY(load({"nevoscan.test", "help@nevoscan.test"}));
        const QString privacy = QStringLiteral("LegalDocument-Privacy Policy");
        const QString terms = QStringLiteral("LegalDocument-Terms of Use");
        QVERIFY(find(QStringLiteral("LegalPage")));
        QCOMPARE(titleText(), QStringLiteral("Privacy Policy"));
        QVERIFY(chosen(privacy));
        QVERIFY(!chosen(terms));
        // The contact row is an action, not a document, so it must not look chosen at any time.
        QVERIFY(!find(QStringLiteral("LegalContact"))->property("isChosen").toBool());
        QCOMPARE(find(QStringLiteral("LegalOpenInBrowser"))->property("text").toString(),
                 QStringLiteral("Open Privacy Policy in Browser"));
        // The body's rows: its title row, upper-case section headings, bullets.
        QCOMPARE(find(QStringLiteral("LegalTitleRow"))->property("text").toString(),
                 QStringLiteral("Privacy Policy for EEG Nevoscan"));
        // Takes the first visible section; its capitals are part of the row's text and not just a
        // font effect.
        QCOMPARE(find(QStringLiteral("LegalSectionRow"))->property("text").toString(),
                 QStringLiteral("LOCAL-FIRST PROCESSING AND STORAGE"));
        QVERIFY(find(QStringLiteral("LegalBulletRow")));

        click(find(QStringLiteral("LegalOpenInBrowser")));
        // Comparing the whole list also proves that one click opened exactly one address.
        QCOMPARE(opened_, QList<QUrl>{QUrl(QStringLiteral("https://nevoscan.test/privacy"))});

        // The other row swaps the article and brings it back to the top; the chosen one changes nothing.
        QQuickItem* article = find(QStringLiteral("LegalDocumentArticle"));
        // Any offset other than zero will do: it survives a click on the row already chosen and
        // drops to zero when the document changes.
        article->setProperty("contentY", 400.0);
        click(find(privacy));
        QCOMPARE(article->property("contentY").toDouble(), 400.0);
        click(find(terms));
        QCOMPARE(titleText(), QStringLiteral("Terms of Use"));
        QVERIFY(chosen(terms));
        QVERIFY(!chosen(privacy));
        QCOMPARE(article->property("contentY").toDouble(), 0.0);
        QCOMPARE(find(QStringLiteral("LegalTitleRow"))->property("text").toString(),
                 QStringLiteral("Terms of Use for EEG Nevoscan"));
        // The same button now leads to the other document, so its target follows the choice.
        click(find(QStringLiteral("LegalOpenInBrowser")));
        QCOMPARE(opened_.last(), QUrl(QStringLiteral("https://nevoscan.test/terms")));

        // The contact row writes to the support address and leaves the choice as it was.
        QQuickItem* contact = find(QStringLiteral("LegalContact"));
        QCOMPARE(contact->property("summary").toString(), QStringLiteral("help@nevoscan.test"));
        click(contact);
        QCOMPARE(opened_.last(), QUrl(QStringLiteral("mailto:help@nevoscan.test")));
        // Still on the terms: writing to support must not change the document being read.
        QCOMPARE(titleText(), QStringLiteral("Terms of Use"));
        QVERIFY(!contact->property("isChosen").toBool());
    }

    void headingStacksInANarrowPaneAndTheArticleStaysNarrow() {
        // The window is far wider than the text needs, so the width limit on the article is what
        // decides.
        QVERIFY(load({"nevoscan.test", "help@nevoscan.test"}, {2400, 640}));
        QQuickItem* title = find(QStringLiteral("LegalDocumentTitle"));
        QQuickItem* button = find(QStringLiteral("LegalOpenInBrowser"));
        QQuickItem* body = find(QStringLiteral("LegalDocumentText"));
        // The text stops growing at 760 however wide the pane is, which keeps the lines readable.
        QCOMPARE(body->width(), 760.0);
        // The button starts above the title's lower edge, so the two overlap in height and share a
        // line.
        QVERIFY(button->mapToScene({0, 0}).y() < title->mapToScene({0, title->height()}).y());  // one line
        // The button ends where the 760-wide text ends, not at the edge of the pane.
        QCOMPARE(button->mapToScene({button->width(), 0}).x(), body->mapToScene({760, 0}).x());
        page_->setWidth(420);  // the panes stack and the article is 372 points wide
        QCoreApplication::processEvents();
        QVERIFY(body->width() < 400);
        // When stacked, the button begins at least 8 below the title, with half a point allowed
        // for rounding. A title ending at 60 needs a button at 67.5 or lower.
        QVERIFY(button->mapToScene({0, 0}).y() >= title->mapToScene({0, title->height()}).y() + 8 - 0.5);
        // Once stacked, the button moves from the right edge to the title's left edge.
        QCOMPARE(button->mapToScene({0, 0}).x(), title->mapToScene({0, 0}).x());
    }

    void aBuildWithoutLinksNamesNone() {
        // Empty links mean neither a domain nor a support address, so the rows and text that
        // depend on them have to disappear.
        QVERIFY(load({}));
        QVERIFY(!find(QStringLiteral("LegalContact")));
        QVERIFY(!find(QStringLiteral("LegalOpenInBrowser")));
        QCOMPARE(titleText(), QStringLiteral("Privacy Policy"));
        // Uses the search that includes hidden rows, so a link in a row that is not currently
        // visible would be found too.
        for (QQuickItem* row : named(window_->contentItem(), QStringLiteral("LegalParagraphRow"))) {
            const QString text = row->property("text").toString();
            QVERIFY2(!text.contains(QLatin1String("https://")) && !text.contains(QLatin1Char('@')),
                     qPrintable(text));
        }
        // Makes sure there are section rows at all; without them the loop below would pass with
        // nothing checked.
        QVERIFY(named(window_->contentItem(), QStringLiteral("LegalSectionRow")).size() > 0);
        for (QQuickItem* row : named(window_->contentItem(), QStringLiteral("LegalSectionRow")))
            QVERIFY(row->property("text").toString() != QStringLiteral("LINKS"));
    }

    void outsidePanelsAPlainListPushesTheReader() {
        // With the panels off, the same view shows a plain list that opens the reader as a page of
        // its own.
        QVERIFY(load({"nevoscan.test", "help@nevoscan.test"}, {700, 640}, false));
        QVERIFY(!find(QStringLiteral("LegalPage")));
        QVERIFY(find(QStringLiteral("LegalPlainList")));
        click(find(QStringLiteral("LegalPlainContact")));
        QCOMPARE(opened_, QList<QUrl>{QUrl(QStringLiteral("mailto:help@nevoscan.test"))});
        click(find(QStringLiteral("LegalPlainRow-Terms of Use")));
        // The change of page may take time, so both checks are retried: the reader has to appear
        // and the list has to be gone before the rest is examined.
        QTRY_VERIFY(find(QStringLiteral("LegalDocumentView")));
        QTRY_VERIFY(!find(QStringLiteral("LegalPlainList")));
        QCOMPARE(find(QStringLiteral("LegalDocumentViewTitle"))->property("text").toString(),
                 QStringLiteral("Terms of Use"));
        QQuickItem* open = find(QStringLiteral("LegalDocumentViewOpenInBrowser"));
        QCOMPARE(open->property("text").toString(), QStringLiteral("Open Terms in Browser"));
        click(open);
        QCOMPARE(opened_.last(), QUrl(QStringLiteral("https://nevoscan.test/terms")));
        // The pushed reader draws the body too.
        QCOMPARE(named(find(QStringLiteral("LegalDocumentView")), QStringLiteral("LegalTitleRow"))
                     .first()
                     ->property("text")
                     .toString(),
                 QStringLiteral("Terms of Use for EEG Nevoscan"));
        // The flag is read on every redraw: back inside panels the reader shows.
        page_->setProperty("usesWorkspacePanels", true);
        QTRY_VERIFY(find(QStringLiteral("LegalPage")));
    }

    // The compact pages' part of the model, without a window: the terms first with their own
    // symbols, each document's rows and open button.
    void compactRowsAndDocumentPages() {
        QList<QUrl> opened;
        // A domain without a support address: the documents can be opened, but there is nobody to
        // write to.
        PhoneLegalModel hub({"nevoscan.test", ""}, [&opened](const QUrl& url) { opened.append(url); });
        const QVariantList rows = hub.phoneRows();
        // Only the two documents are listed; contact does not get a row here.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].toMap()[QStringLiteral("identifier")].toString(),
                 QStringLiteral("PhoneLegal-Terms of Use"));
        QCOMPARE(rows[0].toMap()[QStringLiteral("systemImage")].toString(), QStringLiteral("doc.text"));
        QCOMPARE(rows[1].toMap()[QStringLiteral("identifier")].toString(),
                 QStringLiteral("PhoneLegal-Privacy Policy"));
        QCOMPARE(rows[1].toMap()[QStringLiteral("systemImage")].toString(),
                 QStringLiteral("checkmark.shield"));
        // The full hub keeps its own order and symbols: the privacy policy comes first there, with
        // a different image from the one in its compact row.
        QCOMPARE(hub.documents()[0].toMap()[QStringLiteral("systemImage")].toString(),
                 QStringLiteral("hand.raised"));

        const QVariantList terms = hub.rowsOf(QStringLiteral("Terms of Use"));
        // The blank line after the title is a row of its own, so the date is the third row and not
        // the second.
        QCOMPARE(terms[0].toMap()[QStringLiteral("kind")].toString(), QStringLiteral("title"));
        QCOMPARE(terms[1].toMap()[QStringLiteral("kind")].toString(), QStringLiteral("blank"));
        QCOMPARE(terms[2].toMap()[QStringLiteral("text")].toString(),
                 QStringLiteral("Effective Date: 2026.12.04"));
        QCOMPARE(terms.last().toMap()[QStringLiteral("kind")].toString(),
                 QStringLiteral("blank"));  // final line feed
        // An unknown document title gives an empty list, not the rows of some default document.
        QVERIFY(hub.rowsOf(QStringLiteral("Legal")).isEmpty());
        QCOMPARE(hub.openInBrowserTitleOf(QStringLiteral("Terms of Use")),
                 QStringLiteral("Open Terms in Browser"));

        hub.openInBrowserOf(QStringLiteral("Terms of Use"));
        hub.openInBrowserOf(QStringLiteral("Privacy Policy"));
        hub.writeToSupport();  // no support address: nothing
        // Two addresses for three calls: the attempt to write to support added nothing.
        QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("https://nevoscan.test/terms")),
                                      QUrl(QStringLiteral("https://nevoscan.test/privacy"))}));
        QVERIFY(!hub.hasContact());
        QVERIFY(hub.contactHelp().isEmpty());

        // Each compact line takes its target height; a taller measured line adds nothing.
        const QVariantMap title = hub.phoneTextMetrics(QStringLiteral("title"), 26.0);
        QCOMPARE(title[QStringLiteral("fontSize")].toDouble(), 22.0);
        QVERIFY(qAbs(title[QStringLiteral("lineSpacing")].toDouble() - 2.6) < 1e-9);
        QVERIFY(qAbs(title[QStringLiteral("padding")].toDouble() - 1.3) < 1e-9);
        // A measured line of 30 is already taller than a section line should be, and the spacing
        // stops at 0 instead of going negative and pulling lines together.
        QCOMPARE(
            hub.phoneTextMetrics(QStringLiteral("section"), 30.0)[QStringLiteral("lineSpacing")].toDouble(),
            0.0);
        QCOMPARE(hub.phoneTextMetrics(QStringLiteral("bullet"), 18.0)[QStringLiteral("fontSize")].toDouble(),
                 15.0);
        // A blank row has a small fixed height of 4 here, although the measured line is 18.
        QCOMPARE(hub.phoneTextMetrics(QStringLiteral("blank"), 18.0)[QStringLiteral("height")].toDouble(),
                 4.0);
    }

    // Produces pictures for people to look at and compares nothing. It is skipped unless a target
    // folder is given, so normal runs write no files.
    void screenshots() {
        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("NEVOSCAN_SCREENSHOT_DIR is not set");
        QDir().mkpath(dir);
        // The palette has to come from the same engine that loads the page, since each QML engine
        // keeps its own singletons.
        QObject* palette = engine_.singletonInstance<QObject*>(qmlTypeId("Nevoscan.Kit", 1, 0, "KitPalette"));
        QVERIFY(palette);
        for (const QString& appearance : {QStringLiteral("light"), QStringLiteral("dark")}) {
            // Set before loading, so the page is built in the right appearance from the start.
            palette->setProperty("appearance", appearance);
            QVERIFY(load({"nevoscan.example", "support@nevoscan.example"}, {1100, 720}));
            QTest::qWait(50);
            QVERIFY(window_->grabWindow().save(dir + QStringLiteral("/legal_reader_") + appearance +
                                               QStringLiteral(".png")));
        }
        QVERIFY(load({"nevoscan.example", "support@nevoscan.example"}, {700, 720}, false));
        click(find(QStringLiteral("LegalPlainRow-Privacy Policy")));
        // Running the event loop for a while lets the reader finish sliding in before the picture
        // is taken. The appearance is still dark here, as the loop above ended with it.
        QTest::qWait(600);
        QVERIFY(window_->grabWindow().save(dir + QStringLiteral("/legal_reader_plain.png")));
        // The engine is shared by all tests of this class, so the palette is put back to light
        // before leaving.
        palette->setProperty("appearance", QStringLiteral("light"));
    }
};

// Unlike the feedback test, this one needs a GUI application, because it shows real windows and
// sends them mouse events.
NEVOSCAN_QTEST_MAIN(LegalReaderTest)
#include "tst_legal_reader.moc"
