// The compact result-page kit in QML, offscreen at 390 x 844: the scope card's state words, the
// frame's Save and Export enabling, its page switch and view chips, the touch reading of a
// spectrum figure (press, hold, move, a pill held inside the plot, release), the export rows and
// the figure files they write, print's enabling, and the preset card's Apply.

#include <QDir>
#include <QImage>
#include <QFileInfo>
#include <QSet>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>

#include "base/Files.h"
#include "compact/charts/PhoneChartSamples.h"
#include "compact/ui/analysis/PhoneFigurePageModel.h"
#include "figures/FigureFiles.h"
#include "kit/ui/KitPaletteObject.h"
#include "support/QtTestMain.h"

namespace {

// Depth-first search by objectName in which a parent is tested before its children and the first
// match in child order wins. A hidden item never matches, so a null result means absent or not
// visible; the tests that expect null rely on both meanings.
QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name && root->isVisible()) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

// Maps through the scene so that offsets of all enclosing items count, since QTest takes mouse
// positions in window coordinates. toPoint() rounds, so the result can be up to half a point off
// the true centre.
QPoint centreOf(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

}  // namespace

// One engine, window and page model serve all the tests; what changes per test is the QML root
// that show() builds and cleanup() deletes. Test slots run in the order declared, and page_,
// folder_ and printed_ keep their state from one to the next, so a new test must not count on
// finding them untouched.
class CompactResultsTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    // Created once in initTestCase() and reused, so that each test pays only for its own QML and
    // not for a new window.
    std::unique_ptr<QQuickWindow> window_;
    // Owns the QML root on show. The window's content item is merely its visual parent and does
    // not delete it, so resetting this pointer is what removes the items.
    std::unique_ptr<QObject> root_;
    // Filled by the engine's warnings signal and emptied by show(), so a check on it covers what
    // has happened since the latest show() and not the whole test.
    QList<QQmlError> warnings_;
    // The model that the QML snippets reach as figurePage. It outlives every root shown in a test,
    // because cleanup() deletes the root first.
    PhoneFigurePageModel page_;
    std::unique_ptr<nevo::files::ScopedTempDirectory> folder_;
    // Paths handed to the print openers, standing in for real printing. It is not cleared between
    // tests, so the expected sizes count from the start of the run.
    QStringList printed_;

    // Builds a root item from a QML snippet and puts it in the window in place of the one before.
    // Item pointers taken from an earlier show() are dangling afterwards. The snippet's root must
    // be an Item; a snippet that does not compile leaves no root, logs the errors and returns
    // null, which callers turn into a failure with QVERIFY.
    QQuickItem* show(const QByteArray& qml) {
        // Cleared before the component is made, so that warnings raised while it is being created
        // are kept for the test's check.
        warnings_.clear();
        QQmlComponent component(&engine_);
        // Three import lines go in front of the snippet, so a line number in an error message is
        // three higher than the line in the snippet.
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Nevoscan.Compact\n" + qml,
                          QUrl(QStringLiteral("qrc:/test/CompactResults.qml")));
        // The new tree is created before reset() deletes the old one. The new root has no parent
        // item yet, so the two are never in the window together.
        root_.reset(component.create(engine_.rootContext()));
        if (!root_) {
            qWarning() << component.errors();
            return nullptr;
        }
        auto* item = qobject_cast<QQuickItem*>(root_.get());
        // Without a visual parent the item would be neither drawn nor reachable by item(), which
        // walks down from the content item.
        item->setParentItem(window_->contentItem());
        // The root always gets the window's 390 x 844, whatever size the snippet gives it; a width
        // that has to differ belongs on a child.
        item->setSize(window_->size());
        QCoreApplication::processEvents();
        return item;
    }
    // Finds a visible item anywhere in the window. When the content item has a parent, a second
    // search starts there and so also covers the content item's siblings.
    QQuickItem* item(const QString& name) {
        QQuickItem* found = findItem(window_->contentItem(), name);
        if (!found && window_->contentItem()->parentItem())
            found = findItem(window_->contentItem()->parentItem(), name);
        return found;
    }
    // Clicks the middle of an item and lets the resulting events run. QVERIFY returns from this
    // helper alone: a null target marks the test failed, but the calling test carries on with its
    // next line.
    void tap(QQuickItem* target) {
        QVERIFY(target);
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(target));
        QCoreApplication::processEvents();
    }

private slots:
    // Prepares what all tests share. The order matters: the temporary folder exists before its
    // path is given to the model, the model is registered before any QML that names it is created,
    // and the window is exposed before a test clicks in it or grabs its picture.
    void initTestCase() {
        // Pins the palette to light, so colours in grabbed pictures do not depend on the
        // appearance set on the machine.
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);
        // Connected for the whole run, so warnings from bindings evaluated long after creation,
        // such as after a tap, are collected too.
        connect(&engine_, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& w) { warnings_ << w; });
        folder_ = std::make_unique<nevo::files::ScopedTempDirectory>("compact-results");
        page_.setFolderRoot(folder_->path());
        // Records the path and reports success, so the print path can be tested to its end without
        // opening anything.
        page_.setPrintOpener([this](const QString& file) {
            printed_ << file;
            return true;
        });
        page_.setContent(nevo::compact::charts::samplePage());
        engine_.rootContext()->setContextProperty(QStringLiteral("figurePage"), &page_);
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(390, 844);
        window_->show();
        // An unexposed window is not rendered, so grabs and mouse events would be unreliable
        // before this point.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    // Runs after every test, a failed one included, so the next test starts with an empty window.
    void cleanup() { root_.reset(); }
    void cleanupTestCase() { window_.reset(); }

    // Each state has its own object name as well as its own word, so the label is looked up by the
    // name for that state and its text is compared after that. Finding the name alone would not
    // catch a wrong word.
    void stateWordsOfTheScopeCard() {
        const std::vector<std::pair<QString, QString>> cases = {
            {"upToDate", "Up to date"}, {"changed", "Settings changed"}, {"computing", "Computing"}};
        for (const auto& [state, word] : cases) {
            QVERIFY(show(
                "PhoneScopeCard { range: \"00:00 – 05:00\"; length: \"5 min\"; line: \"Fp1\"; state: \"" +
                state.toUtf8() + "\" }"));
            QQuickItem* label = item(state == "upToDate"  ? "AnalysisStatusUpToDate"
                                     : state == "changed" ? "AnalysisStatusChanged"
                                                          : "AnalysisStatusComputing");
            // The message names the state, as all three cases fail on the same line.
            QVERIFY2(label, qPrintable(state));
            QCOMPARE(label->property("text").toString(), word);
        }
        QVERIFY(
            show("PhoneScopeCard { range: \"r\"; length: \"l\"; line: \"x\"; state: \"none\"; canChange: "
                 "false }"));
        // The state "none" must show no label at all, and canChange: false must take the change
        // button away, not just disable it.
        QVERIFY(!item("AnalysisStatusNone"));
        QVERIFY(!item("AnalysisScopeChange"));
        // A stretch under 3 points is 3 wide; one starting at the end is flush with the right edge.
        QQuickItem* card = show(
            "PhoneScopeCard { range: \"r\"; length: \"l\"; line: \"x\"; duration: 0.5;"
            " stretches: [{lower: 0, upper: 0.001}, {lower: 5, upper: 5.001}] }");
        QVERIFY(card);
        QQuickItem* strip = item("AnalysisScopeStrip");
        QCOMPARE(item("AnalysisScopeStretch-0")->width(), 3.0);
        // A 3-point stretch has its last possible left edge at the strip's width minus 3; any
        // further right and it would stick out of the strip.
        QCOMPARE(item("AnalysisScopeStretch-1")->x(), strip->width() - 3);
        QVERIFY(warnings_.isEmpty());
    }

    // The saved-run row passes canSave as true on purpose: it shows that the Save button is
    // missing because the run is saved, and not because saving is disallowed.
    void saveAndExportEnabling_data() {
        QTest::addColumn<bool>("savedRun");
        QTest::addColumn<bool>("canSave");
        QTest::addColumn<bool>("canExport");
        QTest::newRow("live, both") << false << true << true;
        QTest::newRow("live, neither") << false << false << false;
        QTest::newRow("saved run") << true << true << false;
    }
    // Runs once for each row of the data slot and writes the three flags into the QML as literals,
    // so the page is created in the state under test instead of being switched to it.
    void saveAndExportEnabling() {
        QFETCH(bool, savedRun);
        QFETCH(bool, canSave);
        QFETCH(bool, canExport);
        QVERIFY(
            show(QStringLiteral("PhoneAnalysisModulePage { title: \"Spectrum\"; isSavedRun: %1; canSave: %2;"
                                " canExport: %3 }")
                     .arg(savedRun ? "true" : "false")
                     .arg(canSave ? "true" : "false")
                     .arg(canExport ? "true" : "false")
                     .toUtf8()));
        QQuickItem* exporter = item("AnalysisExportButton");
        QVERIFY(exporter);
        QCOMPARE(exporter->isEnabled(), canExport);
        // With no Save button on a saved run, Export becomes the primary button; beside Save it is
        // the secondary one.
        QCOMPARE(exporter->property("kind").toString(), savedRun ? "primary" : "secondary");
        QQuickItem* save = item("SaveAnalysisRunButton");
        // Save must exist exactly when the run is live, and its enabling is compared only where it
        // exists.
        QCOMPARE(save != nullptr, !savedRun);
        if (save) QCOMPARE(save->isEnabled(), canSave);
        QVERIFY(!item("PageUserGuide"));  // no article, no help button
    }

    // Drives the frame as its owner would. The frame reports a choice by signal and the handlers
    // in the snippet write it back to page and viewSelection, so a tap changes the selection only
    // by way of that round trip.
    void pageSwitchViewChipsAndProgress() {
        QQuickItem* root = show(R"(
            PhoneAnalysisModulePage {
                id: frame
                title: "Spectrum"
                helpArticle: "Power Spectrum"
                views: ["Spectrum", "Bands"]
                viewSelection: 1
                onPageSelected: index => page = index
                onViewSelected: index => viewSelection = index
                figures: Component { Rectangle { objectName: "FiguresContent"; height: 40 } }
                tables: Component { Rectangle { objectName: "TablesContent"; height: 40 } }
                parameters: Component { Rectangle { objectName: "ParametersContent"; height: 40 } }
            })");
        QVERIFY(root);
        QVERIFY(item("PageUserGuide"));
        QVERIFY(item("AnalysisModulePage-Figures"));
        QVERIFY(item("FiguresContent"));
        // viewSelection starts at 1 and the views are numbered from 0, so the second chip, Bands,
        // is the one that is on.
        QVERIFY(item("AnalysisView-Bands")->property("isOn").toBool());
        tap(item("AnalysisView-Spectrum"));
        QCOMPARE(root->property("viewSelection").toInt(), 0);
        root->setProperty("page", 1);
        QCoreApplication::processEvents();
        QVERIFY(item("TablesContent"));
        QVERIFY(!item("FiguresContent"));
        QVERIFY(!item("AnalysisView-Spectrum"));  // the chips belong to the Figures page
        // Page 2 is Parameters; 3 and 7 lie past the last page and must show Parameters as well
        // instead of an empty page.
        for (const int page : {2, 3, 7}) {
            root->setProperty("page", page);
            QCoreApplication::processEvents();
            QVERIFY(item("AnalysisModulePage-Parameters"));
            QVERIFY(item("ParametersContent"));
        }
        // While a compute runs its card takes the content's place; the switch stays usable.
        root->setProperty("page", 1);
        // A map in progress swaps the content for the progress card while page stays at 1. That is
        // why the Tables content returns by itself once progress is emptied below.
        root->setProperty("progress",
                          QVariantMap{{"title", "Computing"}, {"caption", "1 of 2"}, {"fraction", 0.5}});
        QCoreApplication::processEvents();
        QVERIFY(item("AnalysisComputeProgress"));
        QVERIFY(!item("TablesContent"));
        QVERIFY(item("AnalysisModulePage-Tables"));
        // The root is known here only as a QQuickItem, so its QML signal has to be named by
        // string; there is no C++ member to point to.
        QSignalSpy cancelled(root, SIGNAL(cancelCompute()));
        tap(item("AnalysisComputeProgressCancel"));
        QCOMPARE(cancelled.count(), 1);
        root->setProperty("progress", QVariant());
        QCoreApplication::processEvents();
        QVERIFY(item("TablesContent"));
        QVERIFY(warnings_.isEmpty());
    }

    // The card sits in a Flickable because holding for a reading and swiping to scroll compete for
    // the same press. The test holds still, drags sideways, releases, and then swipes, checking
    // the card's reading property after each.
    void touchReadingOfTheSpectrum() {
        QQuickItem* root = show(R"(
            Flickable {
                contentHeight: card.height
                PhoneFigureCard { id: card; width: parent.width; entry: figurePage.figures[0];
                                  figureIndex: 0; pageModel: figurePage }
            })");
        QVERIFY(root);
        QQuickItem* chart = item("AnalysisFigureChart");
        QQuickItem* card = item("AnalysisFigure-Power spectrum");
        QVERIFY(chart && card);
        const QPoint start = chart->mapToScene(QPointF(chart->width() / 2, chart->height() / 2)).toPoint();
        QTest::mousePress(window_.get(), Qt::LeftButton, {}, start);
        // The finger rests without moving; within this quarter of a second the press has to turn
        // into a reading.
        QTest::qWait(250);
        const QString middle =
            page_.readingAt(0, chart->width() / 2, chart->width()).value("text").toString();
        // The plot starts 30 points in and ends 6 before the edge.
        const double w = chart->width();
        // The axis runs from 0 to 45 Hz over the plot's w - 36 points. With a chart 358 wide the
        // middle is x = 179, which is 149 points into a plot of 322, so 45 * 149 / 322 gives "20.8
        // Hz".
        QCOMPARE(middle, QString::number(45 * (w / 2 - 30) / (w - 36), 'f', 1) + " Hz");
        QCOMPARE(card->property("reading").toMap().value("text").toString(), middle);
        // Dragged past the plot's right edge, the reading stops at the upper end.
        QTest::mouseMove(window_.get(), start + QPoint(180, 0), 5);
        QTest::mouseMove(window_.get(), start + QPoint(190, 0), 5);
        QCoreApplication::processEvents();
        QCOMPARE(card->property("reading").toMap().value("text").toString(), QStringLiteral("45.0 Hz"));
        QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, start + QPoint(190, 0), 5);
        QCoreApplication::processEvents();
        QVERIFY(card->property("reading").toMap().isEmpty());
        // A quick swipe is no reading.
        QTest::mousePress(window_.get(), Qt::LeftButton, {}, start);
        // The finger moves 40 points down before the hold time is up. The wait that follows is as
        // long as the one that produced a reading above, so an empty reading shows that the
        // movement cancelled the hold.
        QTest::mouseMove(window_.get(), start + QPoint(0, 40), 5);
        QTest::qWait(250);
        QVERIFY(card->property("reading").toMap().isEmpty());
        QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, start + QPoint(0, 40), 5);

        // The pill stays inside the plot: its left edge is the plot's right edge minus 60.
        const QVariantMap reading = page_.readingAt(0, 1e6, 358);
        // For a width of 358 the plot ends at x = 352; a position of a million is held there,
        // which reads as the axis's upper end.
        QCOMPARE(reading.value("value").toDouble(), 45.0);
        QVERIFY(page_.readingAt(3, 10, 358).isEmpty());  // the row bars have no reading
    }

    // A figure card's chart on screen is the figure's PNG rendering at the card's size: the line
    // chart and the heat map drawn in paint() and on a helper thread (as a heavy figure is): first
    // drawn, then on a card made afresh (the page shown again) the image kept from that drawing,
    // shown at once without drawing again, in either way of drawing.
    void aCardsGrabEqualsItsPngRendering() {
        page_.setContent(nevo::compact::charts::samplePage());  // figures no card has shown yet
        // The line chart first drawn in paint(), the heat map first on the helper thread.
        for (const int index : {1, 4})
            for (const bool heavy : index == 1 ? std::array{false, true} : std::array{true, false}) {
                const QString label = QStringLiteral("figure %1%2").arg(index).arg(heavy ? " (heavy)" : "");
                // Object.assign copies the figure's entry and replaces only heavy, so one and the
                // same figure can be drawn in both ways without changing the model.
                const QByteArray card =
                    QStringLiteral(
                        "PhoneFigureCard { width: 390; figureIndex: %1; pageModel: figurePage;"
                        " entry: Object.assign({}, figurePage.figures[%1], {heavy: %2}) }")
                        .arg(index)
                        .arg(heavy ? "true" : "false")
                        .toUtf8();
                // Taken after the first drawing and compared whole after the second, so both
                // numbers of the pair have to stay as they were.
                std::pair<int, qsizetype> keptAfterDrawing;
                for (const bool again : {false, true}) {
                    // show() deletes the card of the pass before, so in the second pass the image
                    // can only come from what is kept outside the card.
                    QVERIFY(show(card));
                    QQuickItem* chart = item("AnalysisFigureChart");
                    QVERIFY(chart);
                    QCOMPARE(chart->property("asynchronous").toBool(), heavy);
                    if (again) {
                        // Kept: drawn as soon as made, and nothing more is kept.
                        QVERIFY2(chart->property("isDrawn").toBool(), qPrintable(label));
                    }
                    // A heavy figure is finished on another thread, so the first pass has to poll;
                    // the second was already required to be drawn without waiting.
                    QTRY_VERIFY(chart->property("isDrawn").toBool());
                    QTest::qWait(100);
                    if (!again) keptAfterDrawing = ChartItem::cachedImages();
                    QVERIFY(keptAfterDrawing.first > 0);
                    // The chart's place in the window, used to cut it out of the full grab. The
                    // size comparison further down holds only with one pixel to a point, as the
                    // PNG is rendered at scale 1.
                    const QRectF area = chart->mapRectToScene(QRectF(0, 0, chart->width(), chart->height()));
                    QImage grab =
                        window_->grabWindow().copy(area.toRect()).convertToFormat(QImage::Format_RGBA8888);
                    // Checked after the grab, because rendering the window is what would make a
                    // card draw, and keep, another image.
                    if (again) QCOMPARE(ChartItem::cachedImages(), keptAfterDrawing);
                    const ChartFigure figure =
                        page_.figures()[index].toMap().value("figure").value<ChartFigure>();
                    const double w = chart->width(), h = chart->height();
                    // Draws the figure afresh at the chart's own size, independent of the card, to
                    // get the picture the card is measured against.
                    const auto png = nevo::figures::renderPng(
                        w, h, 1, [&](nevo::figures::Surface& surface) { figure.draw(surface, w, false); });
                    QVERIFY(png);
                    const auto drawn = nevo::figures::decodePng(*png);
                    QVERIFY(drawn);
                    QCOMPARE(grab.width(), drawn->width);
                    QCOMPARE(grab.height(), drawn->height);
                    qsizetype differing = 0;
                    for (int y = 0; y < grab.height(); ++y)
                        for (int x = 0; x < grab.width(); ++x) {
                            const QRgb g = grab.pixel(x, y);
                            // The decoded bytes run row by row, four to a pixel. In a picture 358
                            // wide, the pixel at x = 2, y = 1 starts at (358 + 2) * 4 = byte 1440.
                            const std::uint8_t* d =
                                &drawn->bytes[(std::size_t(y) * std::size_t(drawn->width) + std::size_t(x)) *
                                              4];
                            // The largest difference among red, green and blue decides; alpha is
                            // not compared.
                            const int most = std::max({std::abs(qRed(g) - d[0]), std::abs(qGreen(g) - d[1]),
                                                       std::abs(qBlue(g) - d[2])});
                            // A channel may be off by 2 without counting; a difference of 3 in one
                            // channel is enough to make the pixel count.
                            if (most > 2) ++differing;
                        }
                    // No share of differing pixels is tolerated: a single one fails the test, and
                    // the message tells which figure, way of drawing and pass it was.
                    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1%2: %3 pixels differ")
                                                            .arg(label, again ? " kept" : " drawn")
                                                            .arg(differing)));
                }
            }
    }

    // Follows the rows from tap to file on the shared model, then repeats the requests on a model
    // with nothing to print and on one that cannot write. All outcomes arrive through the written
    // signal, with the kind first, then the path, then the error text.
    void exportRowsWriteTheFilesAndPrintNeedsContent() {
        QVERIFY(show(R"(
            PhoneExportCard {
                PhoneExportRow { identifier: "Row-png"; title: "PNG"; onClicked: figurePage.writeFile("png") }
                PhoneExportRow { identifier: "Row-svg"; title: "SVG"; line: "light"; onClicked: figurePage.writeFile("svg") }
                PhoneExportRow { identifier: "Row-print"; title: "Print"; isEnabled: figurePage.canPrint;
                                 onClicked: figurePage.print() }
                PhoneExportRow { identifier: "Row-off"; title: "Off"; isEnabled: false; onClicked: figurePage.writeFile("pdf") }
            })"));
        QSignalSpy written(&page_, &PhoneFigurePageModel::written);
        tap(item("Row-png"));
        // The tap only asks for the file, which is written in the background, so the count has to
        // be polled.
        QTRY_COMPARE(written.count(), 1);
        const QString png = page_.lastFile();
        QVERIFY2(png.endsWith("/Sample-recording/Sample-recording.png"), qPrintable(png));
        QCOMPARE(written.at(0).at(1).toString(), png);
        QFile file(png);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(nevo::figures::decodePng(file.readAll().toStdString())->width, 1800);
        tap(item("Row-svg"));
        QTRY_COMPARE(written.count(), 2);
        QVERIFY(page_.lastFile().endsWith(".svg"));
        QVERIFY(page_.lastFile() != png);
        QCOMPARE(item("Row-off")->opacity(), 0.45);
        tap(item("Row-off"));
        // That nothing happens cannot be polled for, so the test waits a fixed time before
        // checking that the count has not moved.
        QTest::qWait(100);
        QCOMPARE(written.count(), 2);  // a disabled row does nothing
        QVERIFY(!page_.isWriting());
        QVERIFY(item("Row-print")->isEnabled());
        tap(item("Row-print"));
        QTRY_COMPARE(printed_.size(), 1);
        QVERIFY(printed_.front().endsWith(".pdf"));
        // Printing goes through a file as well: a PDF is written and reported under the kind
        // "print", and its path is what the opener receives.
        QCOMPARE(written.last().at(0).toString(), QStringLiteral("print"));
        QVERIFY(!page_.writeFile(QStringLiteral("tiff")));  // no such kind: nothing is asked for
        QVERIFY(!page_.isWriting());

        // Nothing to print: the row is disabled.
        PhoneFigurePageModel empty;
        // Swapped before show(), so the new row's binding is evaluated against the empty model
        // from the start.
        engine_.rootContext()->setContextProperty(QStringLiteral("figurePage"), &empty);
        QVERIFY(
            show("PhoneExportRow { identifier: \"Row-print\"; title: \"Print\"; isEnabled: "
                 "figurePage.canPrint }"));
        QVERIFY(!item("Row-print")->isEnabled());
        QVERIFY(!empty.print());
        // Put back before the local model goes out of scope, because the context holds a pointer
        // to it and does not own it.
        engine_.rootContext()->setContextProperty(QStringLiteral("figurePage"), &page_);

        // A folder that cannot be made: the file error is told, nothing is reported as written, and
        // a page that cannot be printed is never opened.
        PhoneFigurePageModel broken;
        broken.setContent(nevo::compact::charts::samplePage());
        const auto blocker = folder_->path() / "blocker";
        // An ordinary file now sits where the folder root should be, so no folder can be made
        // below it. This fails whatever the user's permissions are.
        nevo::files::writeAtomically(blocker, "x");
        broken.setFolderRoot(blocker);
        broken.setPrintOpener([this](const QString& file) {
            printed_ << file;
            return true;
        });
        QSignalSpy failed(&broken, &PhoneFigurePageModel::written);
        // True means that the request was accepted. The failure comes later through the signal, so
        // both calls succeed here although neither file can be written.
        QVERIFY(broken.writeFile("svg"));
        QVERIFY(broken.print());
        QTRY_COMPARE(failed.count(), 2);
        // A failed write is reported with an empty path and a non-empty error, the reverse of a
        // successful one.
        for (const QList<QVariant>& end : failed) {
            QVERIFY(end.at(1).toString().isEmpty());
            QVERIFY(!end.at(2).toString().isEmpty());
        }
        QVERIFY(broken.lastFile().isEmpty());
        QVERIFY(!broken.fileError().isEmpty());
        // Gives an opener called late the time to show itself. The one path in the list is from
        // the shared page's print above.
        QTest::qWait(600);
        QCOMPARE(printed_.size(), 1);
    }

    // The files are drawn off the GUI thread, one after another in the order asked, each of the
    // page as it was when asked; what the page shows last is the last one asked for.
    void filesAreWrittenInTheBackgroundInTheOrderAsked() {
        // A model of its own starts with no writes behind it, so the counts below are exact and
        // the shared page keeps its title.
        PhoneFigurePageModel page;
        page.setFolderRoot(folder_->path() / "ordered");
        auto content = nevo::compact::charts::samplePage();
        page.setContent(content);
        QSignalSpy written(&page, &PhoneFigurePageModel::written);
        QSignalSpy writing(&page, &PhoneFigurePageModel::writingChanged);
        // Asked for in one go without returning to the event loop, so the later requests have to
        // queue behind the first.
        for (const char* kind : {"png", "pdf", "svg"}) QVERIFY(page.writeFile(QString::fromLatin1(kind)));
        QVERIFY(page.isWriting());
        QCOMPARE(written.count(), 0);  // nothing was drawn on this thread
        // Changed while the files are being written: the files keep the page they were asked of.
        content.title = "Renamed page";
        page.setContent(content);
        QVERIFY(page.writeFile(QStringLiteral("svg")));
        // A page's own write in the same queue: told to its caller alone, after those asked before.
        std::vector<std::pair<int, std::string>> own;
        // The content and the file name are passed in directly and the outcome goes to the
        // callback, not to the written signal. The callback refers to local variables, so the test
        // has to wait for it before it ends.
        page.writePage(nevo::compact::charts::figure_page::Kind::png, content, "own", std::nullopt,
                       [&](const std::filesystem::path& file, const std::string& error) {
                           // Stores how many files had been reported by then, which proves the
                           // order, and joins name and error into one string, so that "own.png"
                           // also proves the error was empty.
                           own.push_back({int(written.count()), file.filename().string() + error});
                       });
        // Four files are drawn one after another, which may take longer than the usual polling
        // time on a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(written.count(), 4, 30'000);
        QTRY_COMPARE(own.size(), std::size_t(1));
        QCOMPARE(own.front().first, 4);
        QCOMPARE(own.front().second, std::string("own.png"));
        QCOMPARE(writing.count(), 2);  // on at the first, off after the last
        QVERIFY(!page.isWriting());
        QStringList kinds, names;
        for (const QList<QVariant>& end : written) {
            kinds << end.at(0).toString();
            names << QFileInfo(end.at(1).toString()).fileName();
            QVERIFY(end.at(2).toString().isEmpty());
        }
        QCOMPARE(kinds, (QStringList{"png", "pdf", "svg", "svg"}));
        // File names come from the page title, with a hyphen for the space. Only the request made
        // after the title changed carries the new name.
        QCOMPARE(names, (QStringList{"Sample-recording.png", "Sample-recording.pdf", "Sample-recording.svg",
                                     "Renamed-page.svg"}));
        // The page's own write has finished by now as well, and it must not have replaced the last
        // file that was asked for.
        QCOMPARE(page.lastFile(), written.last().at(1).toString());
        // The SVG files are well-formed XML (xmllint, when installed).
        if (std::system("xmllint --version >/dev/null 2>&1") == 0)
            for (const QList<QVariant>& end : written)
                if (end.at(0).toString() == QLatin1String("svg"))
                    QCOMPARE(
                        std::system(("xmllint --noout '" + end.at(1).toString().toStdString() + "'").c_str()),
                        0);
        // Each file in a folder of its own.
        QSet<QString> folders;
        // The two SVG files and the files that share a name each add a different folder, so a set
        // of 4 shows that no two were written side by side.
        for (const QList<QVariant>& end : written) folders << QFileInfo(end.at(1).toString()).absolutePath();
        QCOMPARE(folders.size(), 4);
    }

    // canApply governs Apply alone: Save and Choose keep working while it is false. The counters
    // in the snippet show that each tap arrives once and at the right handler.
    void presetCardEnabling() {
        QQuickItem* root = show(R"(
            PhonePresetCard { property int saves: 0; property int chooses: 0; name: "Standard";
                              source: "Built in"; canApply: false; onSave: saves++; onChoose: chooses++ })");
        QVERIFY(root);
        QVERIFY(!item("AnalysisPresetApply")->isEnabled());
        QVERIFY(item("AnalysisPresetSave")->isEnabled());
        tap(item("AnalysisPresetSave"));
        tap(item("AnalysisPresetChoose"));
        QCOMPARE(root->property("saves").toInt(), 1);
        QCOMPARE(root->property("chooses").toInt(), 1);
        root->setProperty("canApply", true);
        QVERIFY(item("AnalysisPresetApply")->isEnabled());
    }

    // Range tiles: equal values are both current, a disabled tile does not take a tap; the table
    // card's value columns share the width left by the name column and the gaps by their weights.
    void rangeTilesAndTableColumns() {
        QQuickItem* root = show(R"(
            Column {
                width: 390
                property var chosen: "b"
                PhoneRangeTiles {
                    selection: parent.chosen
                    onSelected: value => parent.chosen = value
                    tiles: [{value: "a", title: "A", line: "1", isEnabled: true, identifier: "Tile-a"},
                            {value: "b", title: "B", line: "2", isEnabled: true, identifier: "Tile-b"},
                            {value: "c", title: "C", line: "3", isEnabled: false, identifier: "Tile-c"},
                            {value: "b", title: "B again", line: "", isEnabled: true, identifier: "Tile-b2"}]
                }
                PhoneTableCard { title: "Widths"; nameWidth: 52 }
            })");
        QVERIFY(root);
        QVERIFY(item("Tile-b")->property("isSelected").toBool());
        QVERIFY(item("Tile-b2")->property("isSelected").toBool());
        QCOMPARE(item("Tile-c")->opacity(), 0.45);
        // The value must stay "b" after this tap, which a tile that was dimmed but still took taps
        // would change to "c".
        tap(item("Tile-c"));
        QCOMPARE(root->property("chosen").toString(), QStringLiteral("b"));
        tap(item("Tile-a"));
        QCOMPARE(root->property("chosen").toString(), QStringLiteral("a"));
        QVERIFY(item("Tile-a")->property("isSelected").toBool());
        QVERIFY(!item("Tile-b")->property("isSelected").toBool());
        // The right column of the last row stays empty: the fourth tile sits under the second.
        QCOMPARE(item("Tile-b2")->x(), item("Tile-b")->x());

        QQuickItem* table = item("AnalysisTable-Widths");
        QVERIFY(table);
        // The expected widths follow one rule: the rest is the width less 52 and less 6 for each
        // column, never below 0, and a column gets rest * weight / sum, with the sum taken as at
        // least 1. Weights 1, 1, 2 share 100 as 25, 25, 50; two weights of 0.25 sum to 0.5, are
        // divided by 1, and get 25 each; a width of 40 leaves 40 - 52 - 12 = -24, so 0.
        struct Case {
            QVariantList weights;
            int count;
            double width;
            QList<double> expected;
        };
        // 100 points are left after the 52-point name column and 6 points before each column.
        const std::vector<Case> cases = {
            {{1, 1, 2}, 3, 52 + 18 + 100, {25, 25, 50}},
            {{0.25, 0.25}, 2, 52 + 12 + 100, {25, 25}},  // fractions leave the rest empty
            {{2}, 3, 52 + 18 + 100, {50, 25, 25}},       // missing weights count as 1
            {{1, 1, 5}, 2, 52 + 12 + 100, {50, 50}},     // extra weights are ignored
            {{}, 1, 52 + 6 + 100, {100}},
            {{1, 1}, 2, 40, {0, 0}},  // the name and gaps take it all
        };
        for (const Case& c : cases) {
            // The weights are a property of the card and not an argument, so they have to be set
            // before each call.
            table->setProperty("weights", c.weights);
            QVariant widths;
            // A QML function with untyped parameters is invoked with QVariant for each argument
            // and for the result; other types would not match its signature.
            QVERIFY(QMetaObject::invokeMethod(table, "columnWidths", Q_RETURN_ARG(QVariant, widths),
                                              Q_ARG(QVariant, c.count), Q_ARG(QVariant, c.width)));
            QList<double> got;
            for (const QVariant& w : widths.toList()) got << w.toDouble();
            QCOMPARE(got, c.expected);
        }
        QVERIFY(warnings_.isEmpty());
    }

    // 10,000-character and right-to-left titles, captions, notes, legend labels, table titles and
    // row names stay on one line inside the card on screen (the files keep them whole: the page
    // tests).
    void longAndRightToLeftTextsKeepToOneLine() {
        // A single word without spaces offers no place to wrap, so it can stay inside the card
        // only by being cut short. The Hebrew text, 800 times four letters and a space, makes
        // 4,000 characters and could wrap at any word.
        const std::string longText(10'000, 'W');
        std::string rtl;
        for (int i = 0; i < 800; ++i) rtl += "\u05E9\u05DC\u05D5\u05DD ";  // Hebrew words
        auto content = nevo::compact::charts::samplePage();
        // The two texts change places between the first and the second figure, so title, caption
        // and legend each meet both the unbroken and the right-to-left one.
        for (std::size_t k = 0; k < 2; ++k) {
            auto& f = content.figures[k];
            f.title = k == 0 ? longText : rtl;
            f.caption = k == 0 ? rtl : longText;
            f.note = longText;
            for (auto& item : f.legend) item.title = k == 0 ? longText : rtl;
        }
        content.figures.resize(2);
        content.tables.front().title = rtl;
        content.tables.front().rows.front().name = longText;
        PhoneFigurePageModel page;
        page.setContent(content);
        engine_.rootContext()->setContextProperty(QStringLiteral("longPage"), &page);
        QQuickItem* root = show(R"(
            Column {
                width: 390
                Repeater {
                    model: longPage.figures
                    delegate: PhoneFigureCard { required property var modelData; required property int index
                                                width: 390; entry: modelData; figureIndex: index; pageModel: longPage }
                }
                Repeater {
                    model: longPage.tables
                    delegate: PhoneTableCard { required property var modelData; width: 390; title: modelData.title;
                                               columns: modelData.columns; rows: modelData.rows }
                }
            })");
        QVERIFY(root);
        QTest::qWait(100);
        int texts = 0;
        // Walks the visible tree and checks each long text in it. It is a std::function because it
        // calls itself. A failing QVERIFY leaves only the current call, so the walk goes on
        // elsewhere while the test is already marked as failed.
        std::function<void(QQuickItem*)> check = [&](QQuickItem* at) {
            if (!at->isVisible()) return;
            const QVariant lines = at->property("lineCount");
            // Items without a lineCount are not texts, and 1,000 characters separates the texts
            // planted above, at least 4,000 long, from ordinary labels.
            if (lines.isValid() && at->property("text").toString().size() >= 1000) {
                ++texts;
                QVERIFY2(lines.toInt() <= 1, qPrintable(at->property("text").toString().left(20)));
                // Measured in the scene, so that a text pushed out by its parent's position is
                // caught too, with half a point allowed for rounding.
                const QRectF box = at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
                QVERIFY2(box.left() >= -0.5 && box.right() <= 390.5,
                         qPrintable(QStringLiteral("%1 to %2").arg(box.left()).arg(box.right())));
                QVERIFY(at->height() < 25);
            }
            for (QQuickItem* child : at->childItems()) check(child);
        };
        check(root);
        // Guards against passing with nothing checked: if the cards were not built or the names of
        // the properties changed, the walk would find no long text and report no failure.
        QVERIFY2(texts >= 10, qPrintable(QString::number(texts)));
        QVERIFY(warnings_.isEmpty());
        // With NEVOSCAN_SCREENSHOT_DIR set: the cards, light and dark.
        if (const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR"); !shots.isEmpty()) {
            QDir().mkpath(shots);
            for (const char* look : {"light", "dark"}) {
                KitPaletteObject::instance()->setAppearanceText(QString::fromLatin1(look));
                QTest::qWait(200);
                window_->grabWindow().save(shots + "/compact-results-long-texts-" + look + ".png");
            }
            // The palette is one object shared by the whole program, so the light look has to be
            // restored for the tests that follow.
            KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
        }
        // The cards are bound to the local model, so they are deleted here, before it goes out of
        // scope; cleanup() would come too late.
        root_.reset();
    }

    // Column headings are shown in capitals, so the column "a" reads "A". The row mixes a number
    // with a word in its values, and the empty legend must build without warnings.
    void tableCardsAndLegends() {
        QVERIFY(show(R"(
            Column {
                width: 390
                PhoneTableCard { title: "Band power"; columns: ["a", "b"];
                                 rows: [{name: "Fp1", values: ["1.00", "Unavailable"]}]; highlight: 1 }
                PhoneChartLegend { width: 200; items: [] }
            })"));
        QVERIFY(item("AnalysisTable-Band power"));
        QCOMPARE(item("AnalysisTableHeading-0")->property("text").toString(), QStringLiteral("A"));
        QCOMPARE(item("PhoneChartLegend")->height(), 8.0);  // an empty legend is its top padding
        QVERIFY(warnings_.isEmpty());
    }
};

NEVOSCAN_QTEST_MAIN(CompactResultsTest)
#include "tst_compact_results.moc"
