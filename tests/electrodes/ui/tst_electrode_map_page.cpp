// The workspace electrode map page and the Place Electrodes panel as a user meets them: taps on
// the head and the lists through their objectNames, the colour choice written to the settings,
// the one-step placement of the suggested cap, and the placement panel's choose, import, place
// and the refused keep of an imported layout.
#include <QQmlComponent>
#include <QScopeGuard>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <fstream>
#include <tuple>

#include "electrodes/ScalpMapPicture.h"
#include "electrodes/ui/ElectrodePlacementPanelModel.h"
#include "electrodes/ui/WorkspaceElectrodeMapPageModel.h"
#include "kit/ui/KitPaletteObject.h"
#include "kit/ui/QtConversions.h"
#include "viewer/ui/ViewerUiFixture.h"
#include "support/QtTestMain.h"

using namespace nevo;
using namespace nevo::testing;

namespace {

// Writes three small EDF recordings, opens the app over them and checks the QML electrode pages by
// clicking in a window and reading back models, settings and the store. init() rebuilds the
// recordings, the app and window_ before a test, and cleanup() takes them down again. show()
// creates a page from inline QML in view_ and keeps it in root_; the linked tests first open a
// ViewerPageHost and hand its model to the page, so they drop root_ before that host goes. Clicks,
// loading and measuring take effect through the event loop, which is why most checks wait for a
// state instead of reading it once.
EdfTestFile labelled(const std::vector<std::string>& labels) {
    EdfTestFile file;
    // Four records of 64 samples make 256 samples a channel. The tests of the alpha and line noise
    // colours depend on this low rate, so raising it changes which measures have a value.
    file.records = 4;
    for (std::size_t c = 0; c < labels.size(); ++c) {
        EdfTestSignal s;
        s.label = labels[c];
        s.samplesPerRecord = 64;
        // The channel index is captured by value because the function outlives the loop. It shifts
        // the phase by c radians, so channels differ: at sample 0 channel 0 gives 0 and channel 1
        // gives 100 * sin(1), cut to 84.
        s.digital = [c](std::int64_t i) {
            return static_cast<std::int64_t>(100 *
                                             std::sin(static_cast<double>(i) * 0.3 + static_cast<double>(c)));
        };
        file.channels.push_back(s);
    }
    return file;
}

// Runs through bank A and then bank B, giving A1 to A32 and B1 to B32. These 64 names are what the
// "64 of 64" and 64 positions checks further down count.
std::vector<std::string> biosemiLabels() {
    std::vector<std::string> labels;
    for (const char bank : {'A', 'B'})
        for (int i = 1; i <= 32; ++i) labels.push_back(std::string(1, bank) + std::to_string(i));
    return labels;
}

}  // namespace

// The members are shared by the tests, but everything behind the pointers is made anew for each
// one. Qt Test runs the private slots as tests, with init() before and cleanup() after each, so
// helpers such as show() and click() must stay out of that section; showLinkedPage() sits among
// the slots, but its parameters keep it from being run as a test.
class TestElectrodeMapPage : public QObject, public ViewerAppFixture {
    Q_OBJECT

    QQmlEngine engine_;
    std::unique_ptr<QQuickView> view_;
    // Owns the page under test. The page is only a visual child of the view's content item, so the
    // view does not delete it, and the item show() returns is valid until this pointer is reset.
    std::unique_ptr<QObject> root_;
    std::unique_ptr<WorkspaceWindowModel> window_;
    // The ids are drawn once when the test object is made, so the recordings written again for a
    // later test carry the same ids.
    Uuid scalp_ = Uuid::random();
    Uuid cap_ = Uuid::random();
    Uuid unnamed_ = Uuid::random();

    void start() {
        // The order matters: the documents folder must exist before recordings are written into
        // it, and the library is saved before openApp() so that the app opens on a library that
        // already holds them.
        makeDocuments();
        // Seven names with a place on the head and one, ECG, without. The position in this list
        // gives the trace id used later: Cz is fourth, so "channel-3", and ECG is eighth, so
        // "channel-7".
        Recording a = writeRecording(labelled({"Fp1", "Fp2", "C3", "Cz", "C4", "O1", "O2", "ECG"}), scalp_,
                                     "Scalp", "A1", 4, 100);
        Recording b = writeRecording(labelled(biosemiLabels()), cap_, "Cap", "A2", 4, 200);
        // None of these names belongs to an electrode, so the page can neither draw a head nor
        // suggest a cap for this recording.
        Recording c =
            writeRecording(labelled({"squarewave", "ramp", "sine 8 Hz"}), unnamed_, "Unnamed", "A3", 4, 300);
        nevo::store::RecordingLibrary(documents()).save({a, b, c});
        openApp();
        window_ = windowOverApp();
    }

    // Creates the QML in the shared engine, puts it in a new window and waits until that window is
    // exposed, since clicks and grabs need a shown window. Null means that the QML did not
    // compile, its root is no QQuickItem or the window never appeared; callers check for it before
    // going on.
    QQuickItem* show(const QString& qml, const QVariantMap& properties, QSize size = {900, 700}) {
        QQmlComponent component(&engine_);
        // The URL only gives the inline text a base address and a name in error messages; nothing
        // is loaded from it.
        component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/test/ElectrodeMapHost.qml")));
        if (!component.isReady()) {
            qWarning() << component.errorString();
            return nullptr;
        }
        view_ = std::make_unique<QQuickView>(&engine_, nullptr);
        // The properties are set during creation, before the component completes, so the page's
        // first bindings already see its workspace or viewer. Setting them afterwards would start
        // the page without one.
        root_.reset(component.createWithInitialProperties(properties));
        auto* item = qobject_cast<QQuickItem*>(root_.get());
        if (!item) return nullptr;
        item->setParentItem(view_->contentItem());
        // A plain parent item does not size its child, so the page gets its size here and the
        // window the same one below.
        item->setSize(size);
        view_->resize(size);
        view_->show();
        if (!QTest::qWaitForWindowExposed(view_.get())) return nullptr;
        return item;
    }

    QQuickItem* showPage(const Uuid& id) {
        // The page gets window_ as a bare pointer and does not own it, so it has to be destroyed
        // before window_ is.
        return show(QStringLiteral(R"(
            import QtQuick
            import Nevoscan.Electrodes
            WorkspaceElectrodeMapPage { linked: false })"),
                    {{"workspace", QVariant::fromValue<QObject*>(window_.get())},
                     {"recordingId", QString::fromStdString(id.text())}});
    }

    void click(QQuickItem* item) {
        // A null item marks the test as failed and returns from click() only; the calling test
        // runs on to its next check.
        QVERIFY(item);
        // The page sits at the origin of the view's content item, so scene coordinates serve as
        // window coordinates here. The click always goes to view_, so an item shown in a
        // ViewerPageHost's own window cannot be clicked this way.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(view_.get(), Qt::LeftButton, {}, centre.toPoint());
    }

private slots:
    void init() { start(); }
    // Runs after a failed test too. The page goes before the view it is shown in and the window
    // model it points to, and the app closes last because the window model was made over it.
    void cleanup() {
        root_.reset();
        view_.reset();
        window_.reset();
        closeApp();
    }

    void standaloneTapsFocusTheItemAndTheColourChoiceIsStored() {
        QQuickItem* page = showPage(scalp_);
        QVERIFY(page);
        auto* model = page->property("model").value<WorkspaceElectrodeMapPageModel*>();
        QVERIFY(model);
        QTRY_COMPARE(model->content(), QStringLiteral("head"));

        // A tap on the Cz disc focuses it: the panel describes it and the disc is drawn filled.
        QQuickItem* cz = nullptr;
        // The lambda both stores the found item and tests it for null, so the wait ends as soon as
        // the disc exists and cz is then ready to use.
        QVERIFY(waitFor([&] { return (cz = findItem(page, QStringLiteral("ElectrodeMapElectrode-Cz"))); }));
        // Read before the click, so the later comparison with ticks + 1 shows that one tap gives
        // exactly one tick and not a second one from the redraw.
        const int ticks = model->hapticTick();
        click(cz);
        QTRY_COMPARE(model->selection().value("title").toString(), QStringLiteral("Cz, midline central"));
        QCOMPARE(model->selection().value("subtitle").toString(), QStringLiteral("Rows Cz"));
        // The figure's ids are upper case, while objectNames and titles keep the label's own
        // spelling: the disc is "ElectrodeMapElectrode-Cz" and its id "CZ".
        QVERIFY(model->figure()->inputs().filledElectrodeIDs.count("CZ"));
        QCOMPARE(model->hapticTick(), ticks + 1);
        QTRY_VERIFY(findItem(page, QStringLiteral("ElectrodeMapSelection"))->isVisible());
        // The same tap again clears the focus.
        click(findItem(page, QStringLiteral("ElectrodeMapElectrode-Cz")));
        QTRY_VERIFY(model->selection().isEmpty());
        QVERIFY(model->figure()->inputs().filledElectrodeIDs.empty());

        // A listed channel focuses through its row.
        click(findItem(page, QStringLiteral("ElectrodeMapOtherChannel-ECG")));
        QTRY_COMPARE(model->selection().value("title").toString(), QStringLiteral("ECG"));

        // Without window traces only Regions, None (and Check with a scan) are offered; None is
        // stored with the regions switch off, and only what changed is written.
        QStringList raws;
        // The menu also carries entries of other kinds, so only those of kind "choice" are
        // gathered. The comparison after the loop covers their order as well as their number.
        for (const auto& entry : model->colourMenu())
            if (entry.toMap().value("kind") == QLatin1String("choice"))
                raws << entry.toMap().value("raw").toString();
        QCOMPARE(raws, (QStringList{"regions", "plain"}));
        model->chooseColour(QStringLiteral("plain"));
        QCOMPARE(settings_->stringValue("workspaceElectrodeMapColour"), std::optional<std::string>("plain"));
        QCOMPARE(settings_->boolValue("workspaceElectrodeMapShowsRegions"), std::optional<bool>(false));
        // An empty optional differs from a stored false: it shows that this key was never written,
        // which a comparison with a default value could not tell.
        QVERIFY(!settings_->boolValue("workspaceElectrodeMapScalp").has_value());
        QVERIFY(!model->figure()->inputs().showsRegions);
        // Going back to regions has to write the switch as true again, because choosing plain
        // stored it as false.
        model->chooseColour(QStringLiteral("regions"));
        QCOMPARE(settings_->boolValue("workspaceElectrodeMapShowsRegions"), std::optional<bool>(true));
        QVERIFY(model->figure()->inputs().showsRegions);
    }

    void linkedTapsSelectTheRowsAndTheViewerScrollsToThem() {
        auto host = ViewerPageHost::open(app_.get(), window_.get(), recordingTabKey(scalp_), {700, 300});
        QVERIFY(host);
        QVERIFY(host->settle(8));
        // With two rows a screen and offset 0, only the rows with index 0 and 1 are in view. Cz
        // has index 3, so selecting it can show up as an offset above 0; with four or more rows no
        // scrolling would be needed.
        host->model->setRowsPerScreen(2);
        host->model->setScrollOffset(0);
        QQuickItem* page = show(QStringLiteral(R"(
            import QtQuick
            import Nevoscan.Electrodes
            WorkspaceElectrodeMapPage { linked: true; oneColumn: true; margin: 12 })"),
                                {{"viewer", QVariant::fromValue<QObject*>(host->model)}}, {360, 800});
        QVERIFY(page);
        QQuickItem* cz = nullptr;
        QVERIFY(waitFor([&] { return (cz = findItem(page, QStringLiteral("ElectrodeMapElectrode-Cz"))); }));
        click(cz);
        // In linked mode the tap lands in the viewer's own row selection, and the page's filled
        // disc and title checked below follow from it.
        QTRY_COMPARE(host->model->selectedTraceIds(), QStringList{QStringLiteral("channel-3")});
        // Cz is the fourth row, below the two on screen: the viewer scrolled to it.
        QTRY_VERIFY(host->model->scrollOffset() > 0);
        auto* model = page->property("model").value<WorkspaceElectrodeMapPageModel*>();
        QVERIFY(model->figure()->inputs().filledElectrodeIDs.count("CZ"));
        QCOMPARE(model->selection().value("title").toString(), QStringLiteral("Cz, midline central"));
        // The second tap takes the row away again; a listed channel selects its own row.
        click(findItem(page, QStringLiteral("ElectrodeMapElectrode-Cz")));
        QTRY_VERIFY(host->model->selectedTraceIds().isEmpty());
        click(findItem(page, QStringLiteral("ElectrodeMapOtherChannel-ECG")));
        QTRY_COMPARE(host->model->selectedTraceIds(), QStringList{QStringLiteral("channel-7")});
        click(findItem(page, QStringLiteral("ElectrodeMapOtherChannel-ECG")));
        QTRY_VERIFY(host->model->selectedTraceIds().isEmpty());

        // With the window's traces the colour menu offers the bands; alpha power fills the scalp.
        QQuickItem* pick = findItem(page, QStringLiteral("ElectrodeMapColourMenu"));
        click(pick);
        QQuickItem* alpha = nullptr;
        // The search starts at the window's content item, which also reaches a menu shown over the
        // page and not inside it. Finding the entry is not enough: it must be visible, fully
        // opaque and have a width before a click can land on it.
        QVERIFY(waitFor([&] {
            alpha = findItem(view_->contentItem(), QStringLiteral("ElectrodeMapColour-alpha"));
            return alpha && alpha->isVisible() && alpha->opacity() == 1 && alpha->width() > 0;
        }));
        QTest::qWait(300);  // the menu's opening transition
        click(alpha);
        QTRY_COMPARE(model->colourChoice(), QStringLiteral("alpha"));
        // The measurement finishes some time after the choice, so the key and the fill image are
        // waited for; once the image is there, the fills it was drawn from are read directly.
        QTRY_VERIFY(!model->colourKey().isEmpty());
        QTRY_VERIFY(!model->figure()->fillImage().isNull());
        QVERIFY(!model->figure()->inputs().measureFills.empty());
        QCOMPARE(settings_->stringValue("workspaceElectrodeMapColour"), std::optional<std::string>("alpha"));
        // The page is bound to host->model, and host is a local that ends with this method, so the
        // page is destroyed first and the model is told to disappear only after that.
        root_.reset();
        host->model->disappear();
    }

    // The page beside a viewer of `id`, linked to it, at `size`; null when it did not load.
    QQuickItem* showLinkedPage(ViewerPageHost& host, QSize size = {900, 800}) {
        // The item belongs to root_ but works on the host's model, so a test that calls this
        // resets root_ while its host is still alive.
        return show(QStringLiteral(R"(
            import QtQuick
            import Nevoscan.Electrodes
            WorkspaceElectrodeMapPage { linked: true; margin: 16 })"),
                    {{"viewer", QVariant::fromValue<QObject*>(host.model)}}, size);
    }

    // Alpha power chosen before the electrodes are placed (names of no cap: no scalp to fill):
    // once the suggested cap is placed the scalp is filled, as the Scalp switch says.
    void theScalpIsFilledOnceTheElectrodesArePlaced() {
        // Stored before the page is created, so its model starts with alpha power and no menu
        // click is needed.
        settings_->setValue("workspaceElectrodeMapColour", std::string("alpha"));
        auto host = ViewerPageHost::open(app_.get(), window_.get(), recordingTabKey(cap_), {700, 300});
        QVERIFY(host);
        // Alpha power is computed from the window's traces, so the test goes on only when rows
        // exist and paging has come to rest.
        QVERIFY(waitFor([&] { return host->model->rowCount() > 0 && !host->model->paging()->isLoading(); }));
        QQuickItem* page = showLinkedPage(*host);
        QVERIFY(page);
        auto* model = page->property("model").value<WorkspaceElectrodeMapPageModel*>();
        QTRY_COMPARE(model->content(), QStringLiteral("place"));
        // Waiting for the end of the measurement gives the empty image below its meaning: values
        // exist, yet there is no fill because nothing is placed. Without the wait an image still
        // being worked on would pass too.
        QTRY_VERIFY(!model->colourKey().isEmpty() && !model->isMeasuring());
        QVERIFY(model->fillsScalp());
        QVERIFY(model->figure()->fillImage().isNull());
        QQuickItem* place = nullptr;
        QVERIFY(
            waitFor([&] { return (place = findItem(page, QStringLiteral("ElectrodeMapPlaceSuggested"))); }));
        click(place);
        QTRY_COMPARE(model->content(), QStringLiteral("head"));
        QTRY_VERIFY(!model->figure()->fillImage().isNull());
        // The switch still says on, and off takes the fill away.
        QVERIFY(model->fillsScalp());
        // Only the scalp fill is switched off; the colour choice stays alpha, so the image goes
        // because of the switch and not for want of a measure.
        model->setFillsScalp(false);
        QTRY_VERIFY(model->figure()->fillImage().isNull());
        root_.reset();
        host->model->disappear();
    }

    // Alpha power of the window on screen: the key's bar shows the power palette from its lower
    // to its upper end, in the light and the dark look (it was white, and so invisible in light).
    void theColourKeysBarShowsThePalette() {
        settings_->setValue("workspaceElectrodeMapColour", std::string("alpha"));
        auto host = ViewerPageHost::open(app_.get(), window_.get(), recordingTabKey(scalp_), {700, 300});
        QVERIFY(host);
        QVERIFY(waitFor([&] { return host->model->rowCount() > 0 && !host->model->paging()->isLoading(); }));
        QQuickItem* page = showLinkedPage(*host);
        QVERIFY(page);
        auto* model = page->property("model").value<WorkspaceElectrodeMapPageModel*>();
        // The key holds "upper" when the measure has a scale and "note" when it has no value, so a
        // key that is merely not empty would not promise a bar.
        QTRY_VERIFY(model->colourKey().contains(QStringLiteral("upper")) && !model->isMeasuring());
        QQuickItem* bar = nullptr;
        // Wider than 40 keeps the three sample points apart: at that width the fractions 0.1, 0.5
        // and 0.9 fall near 4, 20 and 36.
        QVERIFY(waitFor([&] {
            bar = findItem(page, QStringLiteral("ElectrodeMapColourKeyBar"));
            return bar && bar->isVisible() && bar->width() > 40;
        }));
        // The palette is one shared instance, and a failing check returns from the middle of the
        // loop. The guard sets the light look on that path as well, so later tests do not run in
        // the dark one.
        const auto restore =
            qScopeGuard([] { KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light")); });
        for (const char* look : {"light", "dark"}) {
            KitPaletteObject::instance()->setAppearanceText(QString::fromLatin1(look));
            // The grabbed image is in device pixels and item positions are in logical ones. With a
            // ratio of 2, the middle of a bar that starts at x 20 and is 200 wide lies at 120 and
            // is read from pixel 240.
            const double scale = view_->devicePixelRatio();
            const QImage shot = view_->grabWindow();
            const auto sample = [&](double fraction) {
                const QPointF at = bar->mapToScene(QPointF(bar->width() * fraction, bar->height() / 2));
                return shot.pixelColor(qRound(at.x() * scale), qRound(at.y() * scale));
            };
            // The samples stay inside the bar, since pixels at its very ends may be blended with
            // what is around them.
            for (const double fraction : {0.1, 0.5, 0.9}) {
                const auto expected = scalpMapColour(ScalpMapColourScale::power, fraction);
                const QColor seen = sample(fraction);
                // The worst of the three colour channels decides. A red of 0.5 becomes 128, so a
                // seen red of 150 is 22 off and passes, while 153 is 25 off and fails.
                const int off = std::max({std::abs(seen.red() - qRound(expected.red * 255)),
                                          std::abs(seen.green() - qRound(expected.green * 255)),
                                          std::abs(seen.blue() - qRound(expected.blue * 255))});
                QVERIFY2(off <= 24, qPrintable(QStringLiteral("%1 at %2: %3")
                                                   .arg(QLatin1String(look))
                                                   .arg(fraction)
                                                   .arg(seen.name())));
            }
            // Pictures are written only when this variable names a folder; otherwise the test
            // leaves no image behind.
            if (const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR"); !shots.isEmpty())
                shot.save(shots + QStringLiteral("/electrode-map-page-alpha-") + QLatin1String(look) +
                          QStringLiteral(".png"));
        }
        root_.reset();
        host->model->disappear();
    }

    // The key says on screen what coloured the map: the measure's caption above the bar, at most
    // two lines, in the key's caption grey of the look; with no value anywhere the notice takes the
    // bar's place under the caption, in the hint grey.
    void theColourKeyShowsItsCaptionAboveTheBar() {
        settings_->setValue("workspaceElectrodeMapColour", std::string("alpha"));
        auto host = ViewerPageHost::open(app_.get(), window_.get(), recordingTabKey(scalp_), {700, 300});
        QVERIFY(host);
        QVERIFY(waitFor([&] { return host->model->rowCount() > 0 && !host->model->paging()->isLoading(); }));
        QQuickItem* page = showLinkedPage(*host);
        QVERIFY(page);
        auto* model = page->property("model").value<WorkspaceElectrodeMapPageModel*>();
        QVERIFY(waitFor(
            [&] { return model->colourKey().contains(QStringLiteral("upper")) && !model->isMeasuring(); }));
        // The model's text is taken as the expected one and only its start is checked, because the
        // rest depends on the window's times. Below, the caption on screen must match it in full.
        const QString expected = model->colourKey().value(QStringLiteral("caption")).toString();
        QVERIFY2(expected.startsWith(QStringLiteral("Alpha power, 8 to 13 Hz | 00:")), qPrintable(expected));

        QQuickItem* key = findItem(page, QStringLiteral("ElectrodeMapColourKey"));
        QQuickItem* caption = findItem(page, QStringLiteral("ElectrodeMapColourKeyCaption"));
        QQuickItem* bar = findItem(page, QStringLiteral("ElectrodeMapColourKeyBar"));
        QVERIFY(key && caption && bar);
        QVERIFY(waitFor([&] { return caption->isVisible() && bar->isVisible() && bar->width() > 40; }));
        QCOMPARE(caption->property("text").toString(), expected);
        QVERIFY(caption->height() > 0);
        const int lines = caption->property("lineCount").toInt();
        QVERIFY2(lines >= 1 && lines <= 2, qPrintable(QString::number(lines)));
        // Caption, bar and key may have different parents, so their edges are compared in scene
        // coordinates.
        const auto top = [](QQuickItem* item) { return item->mapToScene(QPointF(0, 0)).y(); };
        const auto bottom = [](QQuickItem* item) { return item->mapToScene(QPointF(0, item->height())).y(); };
        QVERIFY(top(caption) >= top(key));
        // At least 3 of space between caption and bar, with half a unit allowed for rounding. A
        // caption ending at 40 accepts a bar at 42.6, since 43 is below 43.1, and refuses one at
        // 42.4.
        QVERIFY2(
            bottom(caption) + 3 <= top(bar) + 0.5,
            qPrintable(
                QStringLiteral("caption ends at %1, bar starts at %2").arg(bottom(caption)).arg(top(bar))));
        QVERIFY(bottom(bar) <= bottom(key));

        const auto restore =
            qScopeGuard([] { KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light")); });
        // The two greys lie close together, in the light look only 2 and 4 apart in red and blue,
        // so the colour properties are compared exactly. A tolerance as wide as the one for pixels
        // could not tell caption from hint.
        const std::tuple<const char*, QColor, QColor> looks[] = {
            {"light", QColor(131, 138, 153), QColor(133, 138, 149)},
            {"dark", QColor(142, 148, 160), QColor(123, 128, 140)}};
        for (const auto& [look, captionGrey, hintGrey] : looks) {
            KitPaletteObject::instance()->setAppearanceText(QString::fromLatin1(look));
            QCOMPARE(caption->property("color").value<QColor>(), captionGrey);
            // Drawn, not only laid out: the caption's box holds text pixels of its grey.
            const double scale = view_->devicePixelRatio();
            const QImage shot = view_->grabWindow();
            // The box is mapped to the scene and then scaled to device pixels in the loops, whose
            // upper ends are left out so that neighbouring rows and columns are not counted.
            const QRectF box = caption->mapRectToScene(QRectF(0, 0, caption->width(), caption->height()));
            int inked = 0;
            for (int y = qRound(box.top() * scale); y < qRound(box.bottom() * scale); ++y)
                for (int x = qRound(box.left() * scale); x < qRound(box.right() * scale); ++x) {
                    const QColor seen = shot.pixelColor(x, y);
                    // The comparison adds 1 or 0 to the count. For the light grey 131, 138, 153 a
                    // pixel of 150, 150, 160 is at most 19 off and counts; a white one is 124 off
                    // in red and does not.
                    inked += std::max({std::abs(seen.red() - captionGrey.red()),
                                       std::abs(seen.green() - captionGrey.green()),
                                       std::abs(seen.blue() - captionGrey.blue())}) <= 24;
                }
            // Twenty pixels are enough to prove that text was drawn. Glyph edges blended with the
            // background fall outside the tolerance, so the count stays below the number of pixels
            // the text touches.
            QVERIFY2(inked >= 20,
                     qPrintable(QStringLiteral("%1: %2 caption pixels").arg(QLatin1String(look)).arg(inked)));
            if (const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR"); !shots.isEmpty())
                shot.save(shots + QStringLiteral("/electrode-map-key-caption-") + QLatin1String(look) +
                          QStringLiteral(".png"));
        }

        // Line noise needs more than 120 samples a second: this window's 64 give no value.
        model->chooseColour(QStringLiteral("lineNoise"));
        // At 64 samples a second a signal holds frequencies up to 32 Hz, below both 50 and 60, so
        // the key turns from "upper" to "note". Waiting for "note" also makes sure the alpha key
        // is no longer being read.
        QVERIFY(waitFor(
            [&] { return model->colourKey().contains(QStringLiteral("note")) && !model->isMeasuring(); }));
        QQuickItem* notice = findItem(page, QStringLiteral("ElectrodeMapColourKeyNotice"));
        QVERIFY(notice);
        // Both conditions are waited for together, because the notice replaces the bar and a
        // moment with both on screen must not end the wait.
        QVERIFY(waitFor([&] { return notice->isVisible() && !bar->isVisible(); }));
        QCOMPARE(notice->property("text").toString(),
                 QStringLiteral("No channel of this window has a value."));
        QVERIFY(waitFor([&] {
            return caption->property("text").toString().startsWith(QStringLiteral("Line noise, 50 or 60 Hz"));
        }));
        QVERIFY(caption->isVisible() && caption->property("lineCount").toInt() <= 2);
        // The stack lays the notice out under the caption on its next polish.
        QVERIFY(waitFor([&] { return bottom(caption) + 3 <= top(notice) + 0.5; }));
        for (const auto& [look, captionGrey, hintGrey] : looks) {
            KitPaletteObject::instance()->setAppearanceText(QString::fromLatin1(look));
            QCOMPARE(notice->property("color").value<QColor>(), hintGrey);
        }
        root_.reset();
        host->model->disappear();
    }

    // The whole Placement row opens Place Electrodes, not only its "›".
    void theWholePlacementRowOpensPlacement() {
        auto host = ViewerPageHost::open(app_.get(), window_.get(), recordingTabKey(scalp_), {700, 300});
        QVERIFY(host);
        QQuickItem* page = showLinkedPage(*host);
        QVERIFY(page);
        auto* model = page->property("model").value<WorkspaceElectrodeMapPageModel*>();
        QQuickItem* row = nullptr;
        // A width above 100 puts the row's middle beyond 50, so the point 24 from its left edge
        // used below is clearly not its centre.
        QVERIFY(waitFor([&] {
            row = findItem(page, QStringLiteral("ElectrodeMapPlacement"));
            return row && row->isVisible() && row->width() > 100;
        }));
        QCOMPARE(model->placement(), QString());
        // On its title, at the left.
        const QPointF title = row->mapToScene(QPointF(24, row->height() / 2));
        // click() would hit the middle of the row, so the mouse event is sent directly to the
        // point near the left edge.
        QTest::mouseClick(view_.get(), Qt::LeftButton, {}, title.toPoint());
        QTRY_COMPARE(model->placement(), QStringLiteral("chooseLayout"));
        root_.reset();
        host->model->disappear();
    }

    // The viewer's inspector on its Electrodes page, scrolled down, as the viewer turns to another
    // recording (a new tab): the page shows the new recording's map from its top. A head's map
    // left its room behind, so a page of the names to place was blank.
    void theInspectorsElectrodesPageFollowsANewTab() {
        window_->setInspectorVisible(true);
        // The window is wide enough for the inspector beside the traces, and low so that the
        // head's page is taller than its view; the scrolling below needs that overflow.
        auto host = ViewerPageHost::open(app_.get(), window_.get(), recordingTabKey(scalp_), {1400, 520});
        QVERIFY(host);
        QQuickItem* inspector = nullptr;
        QVERIFY(waitFor([&] {
            inspector = findItem(host->page, QStringLiteral("ViewerInspector"));
            return inspector && inspector->isVisible() && inspector->width() > 0;
        }));
        inspector->setProperty("tab", QStringLiteral("Electrodes"));
        QQuickItem* page = nullptr;
        // Looks the page up anew on each call and stores it in page, so the same lambda serves
        // again after a tab change without relying on the earlier pointer.
        const auto shownPage = [&] {
            page = findItem(inspector, QStringLiteral("ViewerInspectorElectrodes"));
            return page && page->isVisible() && page->width() > 0 && page->height() > 0;
        };
        QVERIFY(waitFor(shownPage));
        auto* model = page->property("model").value<WorkspaceElectrodeMapPageModel*>();
        QTRY_COMPARE(model->content(), QStringLiteral("head"));
        QTRY_VERIFY(findItem(page, QStringLiteral("ElectrodeMapElectrode-Cz")));
        // Scrolled to the end of the head's page first.
        QQuickItem* scroll = nullptr;
        // The flickable's class is private to Qt, so it is recognised by its class name among the
        // page's direct children and handled through its properties.
        for (QQuickItem* child : page->childItems())
            if (child->inherits("QQuickFlickable")) scroll = child;
        QVERIFY(scroll);
        QTRY_VERIFY(scroll->property("contentHeight").toDouble() > scroll->height() + 100);
        // The largest scroll position is the content's height less the view's: content of 900 in a
        // view of 400 ends at 500. Starting from the end makes a position kept from the old
        // recording show up.
        scroll->setProperty("contentY", scroll->property("contentHeight").toDouble() - scroll->height());
        // The order covers three changes: from the head to a list of names, from one such list to
        // another, and back to a head.
        for (const auto& [id, content, shown] :
             {std::tuple{cap_, QStringLiteral("place"), QStringLiteral("ElectrodeMapPlaceSuggested")},
              std::tuple{unnamed_, QStringLiteral("place"), QStringLiteral("ElectrodeMapChooseLayout")},
              std::tuple{scalp_, QStringLiteral("head"), QStringLiteral("ElectrodeMapElectrode-Cz")}}) {
            // Only the tab key changes; the viewer page and its inspector stay, which is what a
            // switch of tabs does to them.
            host->page->setProperty("tabKey", recordingTabKey(id));
            QVERIFY(waitFor(shownPage));
            model = page->property("model").value<WorkspaceElectrodeMapPageModel*>();
            QTRY_COMPARE(model->content(), content);
            QQuickItem* item = nullptr;
            QTRY_VERIFY((item = findItem(page, shown)) && item->isVisible() && item->width() > 0);
            // The new recording's page from its top, its first control in view (it was below the
            // head's empty room, past the end of the column).
            const auto inView = [&] {
                // Mapped to the flickable and not to its content, so the position already takes
                // the scrolling into account: 0 is the top of the visible part.
                const QPointF at = item->mapToItem(scroll, QPointF(0, 0));
                return at.y() >= 0 && at.y() + item->height() <= scroll->height();
            };
            // The layout settles after the content changes, so the check is repeated until the
            // whole control lies within the view's height.
            QTRY_VERIFY2(inView(), qPrintable(QStringLiteral("%1 at %2 in %3")
                                                  .arg(shown)
                                                  .arg(item->mapToItem(scroll, QPointF(0, 0)).y())
                                                  .arg(scroll->height())));
            // Checked apart from the control's place, because a control can be in view while the
            // page is still scrolled a little.
            QCOMPARE(scroll->property("contentY").toDouble(), 0.0);
            if (const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR"); !shots.isEmpty())
                host->view.grabWindow().save(shots + QStringLiteral("/inspector-electrodes-") + content +
                                             QStringLiteral(".png"));
        }
        root_.reset();
        host->model->disappear();
    }

    void theMontagePanelsMapShowsTheMontageBeforeApply() {
        QQuickItem* panel = show(QStringLiteral(R"(
            import QtQuick
            import Nevoscan.Kit
            import Nevoscan.Viewer
            MontagePanel { KitEnvironment.usesWorkspacePanels: true })"),
                                 {{"workspace", QVariant::fromValue<QObject*>(window_.get())},
                                  {"recordingId", QString::fromStdString(scalp_.text())}});
        QVERIFY(panel);
        // The panel's model is used as a plain QObject, so its mode, indices and addManualPair are
        // reached by name through the meta-object system. A renamed property would not be caught
        // by the compiler here.
        auto* montage = panel->property("model").value<QObject*>();
        QVERIFY(montage);
        montage->setProperty("mode", QStringLiteral("Bipolar"));
        montage->setProperty("manualFirstIndex", 2);   // C3
        montage->setProperty("manualSecondIndex", 3);  // Cz
        QMetaObject::invokeMethod(montage, "addManualPair");
        panel->setProperty("showsMap", true);
        QQuickItem* page = nullptr;
        QVERIFY(waitFor([&] { return (page = findItem(panel, QStringLiteral("ElectrodeMapPage"))); }));
        // The map pushed over the panel is the electrode map screen.
        QVERIFY(findItem(findItem(panel, QStringLiteral("ElectrodeMapScreen")),
                         QStringLiteral("ElectrodeMapPage")));
        auto* model = page->property("model").value<WorkspaceElectrodeMapPageModel*>();
        QTRY_VERIFY(model->montageTitle().startsWith(QStringLiteral("Bipolar")));
        // The one pair added, C3 with Cz, gives one line on the map, although nothing has been
        // applied to the recording.
        QTRY_COMPARE(model->figure()->lines().size(), 1);
        // A map inside the montage panel shows a draft, so it offers no placing of electrodes.
        QVERIFY(!model->canPlaceElectrodes());
        // The recording keeps its saved montage; a tap only focuses.
        QVERIFY(!storedRecording(scalp_).montagePreset ||
                storedRecording(scalp_).montagePreset->mode != MontageMode::bipolar);
        click(findItem(page, QStringLiteral("ElectrodeMapElectrode-Cz")));
        QTRY_COMPARE(model->selection().value("title").toString(), QStringLiteral("Cz, midline central"));
        // The back button has to clear showsMap itself; if the property stayed true, setting it to
        // true again would change nothing and the map could not be opened a second time.
        click(findItem(panel, QStringLiteral("MontageElectrodeMapBack")));
        QTRY_VERIFY(!panel->property("showsMap").toBool());
    }

    void theViewersSheetSwitchesToAlphaPower() {
        auto host = ViewerPageHost::open(app_.get(), window_.get(), recordingTabKey(scalp_), {700, 300});
        QVERIFY(host);
        QVERIFY(host->settle(8));
        // Initial properties reach only the root item. The root therefore holds the viewer, and
        // the panel nested in the sheet takes it by a binding to the root's id.
        QQuickItem* root = show(QStringLiteral(R"(
            import QtQuick
            import Nevoscan.Kit
            import Nevoscan.Electrodes
            Item {
                id: host
                property var viewer
                KitSheet {
                    visible: true
                    sheetSize: { "width": 760, "height": 640 }
                    ElectrodeMapWorkspacePanel { anchors.fill: parent; viewer: host.viewer }
                }
            })"),
                                {{"viewer", QVariant::fromValue<QObject*>(host->model)}}, {900, 760});
        QVERIFY(root);
        QQuickItem* pick = nullptr;
        QVERIFY(waitFor([&] {
            pick = findItem(view_->contentItem(), QStringLiteral("ElectrodeMapColourMenu"));
            return pick && pick->isVisible() && pick->width() > 0;
        }));
        // Visibility and width can be true while the sheet is still moving, so a short wait lets
        // it come to rest; a click aimed at a moving button could miss. The menu gets the same
        // wait below.
        QTest::qWait(300);
        click(pick);
        QQuickItem* alpha = nullptr;
        QVERIFY(waitFor([&] {
            alpha = findItem(view_->contentItem(), QStringLiteral("ElectrodeMapColour-alpha"));
            return alpha && alpha->isVisible() && alpha->opacity() == 1 && alpha->width() > 0;
        }));
        QTest::qWait(300);
        click(alpha);
        QTRY_COMPARE(settings_->stringValue("workspaceElectrodeMapColour"),
                     std::optional<std::string>("alpha"));
        root_.reset();
        host->model->disappear();
    }

    void theSuggestedCapIsPlacedInOneStep() {
        QQuickItem* page = showPage(cap_);
        QVERIFY(page);
        auto* model = page->property("model").value<WorkspaceElectrodeMapPageModel*>();
        QTRY_COMPARE(model->content(), QStringLiteral("place"));
        QQuickItem* place = nullptr;
        QVERIFY(
            waitFor([&] { return (place = findItem(page, QStringLiteral("ElectrodeMapPlaceSuggested"))); }));
        // Only the start of the text is compared, so wording that follows the cap's name does not
        // matter here.
        QVERIFY(place->property("text").toString().startsWith(QStringLiteral("Place as BioSemi 64")));
        QVERIFY(findItem(page, QStringLiteral("ElectrodeMapChooseLayout")));
        click(place);
        QTRY_VERIFY(storedRecording(cap_).electrodeLayout.has_value());
        // Copied out of the optional, which is known to be filled because the check above ends the
        // test otherwise.
        const auto layout = *storedRecording(cap_).electrodeLayout;
        QVERIFY(layout.capName && layout.capName->starts_with("BioSemi 64"));
        QCOMPARE(layout.positions.size(), std::size_t{64});
        // The page redraws from the placed layout.
        QTRY_COMPARE(model->content(), QStringLiteral("head"));
        // These read the page's model after it shows the head, so they show that the page itself
        // took up the placement and not only the store.
        QCOMPARE(model->montageLink(), QStringLiteral("Edit"));
        QVERIFY(model->placementValue().startsWith(QStringLiteral("BioSemi 64")));
    }

    void namesThatPlaceNothingOfferTheGuessAndThePlacement() {
        QQuickItem* page = showPage(unnamed_);
        QVERIFY(page);
        auto* model = page->property("model").value<WorkspaceElectrodeMapPageModel*>();
        QTRY_COMPARE(model->content(), QStringLiteral("place"));
        QCOMPARE(model->guessTitle(), QStringLiteral("Names not recognised"));
        // Three is the number of labels written for this recording: not one of them found a place.
        QCOMPARE(model->unplacedCount(), 3);
        QQuickItem* import = nullptr;
        QVERIFY(waitFor(
            [&] { return (import = findItem(page, QStringLiteral("ElectrodeMapImportPositionFile"))); }));
        // Absence can be checked at once because the wait above has already seen the page's other
        // controls appear.
        QVERIFY(!findItem(page, QStringLiteral("ElectrodeMapPlaceSuggested")));
        // Choose a Layout opens the Place Electrodes panel at its list; its Cancel closes it.
        click(findItem(page, QStringLiteral("ElectrodeMapChooseLayout")));
        QTRY_COMPARE(model->placement(), QStringLiteral("chooseLayout"));
        QQuickItem* cancel = nullptr;
        // The panel opens over the page, so it is looked for from the window's content item. The
        // click on Cancel waits until the list's "no layout" entry is visible, which shows that
        // the panel opened at the list.
        QVERIFY(waitFor([&] {
            return (cancel = findItem(view_->contentItem(), QStringLiteral("ElectrodePlacementCancel")));
        }));
        QVERIFY(waitFor([&] {
            auto* noLayout = findItem(view_->contentItem(), QStringLiteral("ElectrodePlacementNoLayout"));
            return noLayout && noLayout->isVisible();
        }));
        click(cancel);
        QTRY_COMPARE(model->placement(), QString());
    }

    void thePlacementPanelImportsPlacesAndReportsARefusedKeep() {
        QQuickItem* panel = show(QStringLiteral(R"(
            import QtQuick
            import Nevoscan.Kit
            import Nevoscan.Electrodes
            ElectrodePlacementPanel { KitEnvironment.usesWorkspacePanels: true })"),
                                 {{"workspace", QVariant::fromValue<QObject*>(window_.get())},
                                  {"recordingId", QString::fromStdString(cap_.text())}},
                                 {1100, 760});
        QVERIFY(panel);
        auto* model = panel->property("model").value<ElectrodePlacementPanelModel*>();
        QVERIFY(model);
        QTRY_VERIFY(model->started());
        // The suggested cap is chosen first and previewed with every name (64 electrodes).
        QTRY_VERIFY(findItem(panel, QStringLiteral("ElectrodePlacementCandidate-builtIn-biosemi64")) ||
                    !model->candidates().isEmpty());
        const QVariantMap first = model->candidates().front().toMap();
        QVERIFY(first.value("chosen").toBool());
        QVERIFY(first.value("subtitle").toString().startsWith(QStringLiteral("Suggested, 64 of 64")));
        QVERIFY(model->hasPreview());
        QCOMPARE(model->figure()->inputs().names, ElectrodeMapNames::all);
        // The button exists but is hidden, as the recording has no saved layout yet that could be
        // removed.
        QVERIFY(!findItem(panel, QStringLiteral("ElectrodePlacementRemove"))->isVisible());

        // An .sfp of four of the cap's names with one NaN line: offered first, chosen, with the
        // reader's note; a keep that the store refuses reaches the error alert, the placement stands.
        const std::filesystem::path sfp = documents() / "cap.sfp";
        {
            // The inner block closes the stream, so the file is complete on disk before
            // importFile() reads it. Five lines are written and the one for B2 has no usable
            // position, which leaves A1, A2, B1 and A3: the "4 of 64" expected below.
            std::ofstream out(sfp);
            out << "A1 0 1 0.2\nA2 0.5 0.8 0.3\nB1 -0.5 0.8 0.3\nB2 nan 0 1\nA3 0.9 0 0.4\n";
        }
        // An unreadable layouts document makes the store refuse to write over it.
        {
            // Written only now, with the app open and the panel started, so that the damaged file
            // affects the keep and not the start.
            std::ofstream out(documents() / "electrode-layouts.json");
            out << "{ not json";
        }
        model->importFile(QUrl::fromLocalFile(QString::fromStdString(sfp.string())));
        // Reading goes on after importFile() returns, so the test waits for its end and then for
        // the imported candidate to come first in the list.
        QTRY_VERIFY(!model->isReadingFile());
        QTRY_COMPARE(model->candidates().front().toMap().value("id").toString(), QStringLiteral("imported"));
        const QVariantMap imported = model->candidates().front().toMap();
        QVERIFY(imported.value("chosen").toBool());
        QVERIFY(imported.value("subtitle").toString().startsWith(QStringLiteral("Just imported, 4 of 64")));
        QVERIFY(model->showsAdjust());
        QTRY_VERIFY(findItem(panel, QStringLiteral("ElectrodePlacementMirror")));
        // The note may stand anywhere among the preview notes, so the whole list is searched for
        // its identifier. With 4 of 64 names placed, 60 are left without a position.
        bool noted = false;
        for (const auto& note : model->previewNotes())
            noted = noted || note.toMap().value("identifier").toString() ==
                                 QLatin1String("ElectrodePlacementUnplaced");
        QVERIFY(noted);
        // The spy has to exist before the click, or a close request sent during it would be
        // missed.
        QSignalSpy closed(model, &RecordingPanelBase::closeRequested);
        click(findItem(panel, QStringLiteral("ElectrodePlacementPlace")));
        QTRY_VERIFY(storedRecording(cap_).electrodeLayout.has_value());
        // The stored name is the bare file name, without the folder it was imported from.
        QCOMPARE(storedRecording(cap_).electrodeLayout->fileName, std::optional<std::string>("cap.sfp"));
        // The panel asks to close exactly once even though the keep fails; the failure reaches the
        // user through the app's error instead. The layout in the recording and the shared layouts
        // document are separate writes, so the first can succeed alone.
        QTRY_COMPARE(closed.count(), 1);
        QTRY_VERIFY(app_->model().activeError().has_value());
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so its generated meta-object code has to be
// included below, after the class definition; without it the program does not link.
NEVOSCAN_QTEST_MAIN(TestElectrodeMapPage)
#include "tst_electrode_map_page.moc"
