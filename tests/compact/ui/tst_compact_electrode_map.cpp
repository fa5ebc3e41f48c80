// The electrode map card of the compact layout through its QML. Over the compact viewer, linked
// to its rows: the Electrodes tool shows the card as a sheet over the lower half of an upright
// window and floating beside the traces of a sideways one (the traces keeping clear of it); the
// card has its header, head, caption and Regions switch with the legend, a tap adds the item's rows
// to the viewer's selection, reports them, and the traces scroll to the first added row. Standing
// alone, a tap focuses the item and the card explains it in one line under the head; a recording
// without scalp electrodes shows the information card and its shafts. The recording page's sheet
// keeps the map page's phone arrangement.

#include <QAccessible>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include "compact/ui/CompactWindowModel.h"
#include "compact/ui/viewer/CompactViewerModel.h"
#include "electrodes/ui/ElectrodeMapCardModel.h"
#include "exportpanels/ExportPanelAppModelAdapter.h"
#include "exportpanels/ExportService.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/QtConversions.h"
#include "support/QtTestMain.h"
#include "viewer/ui/ViewerPagingModel.h"
#include "viewer/ui/ViewerUiFixture.h"
#include "workspace/WorkspaceLibraryAdapter.h"

namespace {

nevo::Uuid recordingId(int n) {
    return *nevo::Uuid::parse("00000000-0000-4000-8000-00000000000" + std::to_string(n));
}

nevo::testing::EdfTestFile labelled(const std::vector<std::string>& labels) {
    auto file = nevo::testing::sineChannels(static_cast<int>(labels.size()), 30);
    for (std::size_t c = 0; c < labels.size(); ++c) file.channels[c].label = labels[c];
    return file;
}

}  // namespace

class CompactElectrodeMapTest : public QObject, nevo::testing::ViewerAppFixture {
    Q_OBJECT

    std::unique_ptr<WorkspaceWindowModel> window_;
    std::unique_ptr<CompactWindowModel> compact_;
    std::unique_ptr<QQuickView> view_;
    QQuickItem* root_ = nullptr;
    CompactViewerModel* model_ = nullptr;

    // Six scalp channels, and four depth contacts of one shaft with an ECG.
    void makeLibrary() {
        const std::filesystem::path root = makeDocuments();
        const nevo::Recording scalp =
            writeRecording(labelled({"Fz", "Cz", "Pz", "Oz", "C3", "C4"}), recordingId(1), "Scalp",
                           "QVR-00000001", 30, 1'735'689'601);
        const nevo::Recording depth =
            writeRecording(labelled({"LA1", "LA2", "LA3", "LA4", "ECG"}), recordingId(2), "Depth",
                           "QVR-00000002", 30, 1'735'689'602);
        nevo::store::RecordingLibrary(root).save({scalp, depth});
        openApp();
        WorkspaceWindowContext context;
        context.library = std::make_shared<nevo::workspace::WorkspaceLibraryAdapter>(app_->model());
        context.viewer = viewerApp();
        context.executor = std::make_shared<GuiThreadExecutor>();
        context.exportPanels =
            std::make_shared<nevo::exportpanels::ExportPanelAppModelAdapter>(app_->model());
        context.exports = nevo::exportpanels::ExportService::make(context.executor, std::nullopt);
        window_ = std::make_unique<WorkspaceWindowModel>(context);
        compact_ = std::make_unique<CompactWindowModel>(context);
        compact_->setViewerWindow(window_.get());
    }

    // `qml` in a window of `size`, given the compact window model as `compact`, the workspace
    // window as `workspace` and `recordingId`.
    bool showQml(QSize size, const char* qml, int recording) {
        view_ = std::make_unique<QQuickView>();
        QQmlComponent component(view_->engine());
        component.setData(qml, QUrl(QStringLiteral("qrc:/test/CompactElectrodeMap.qml")));
        if (!component.isReady()) {
            qWarning() << component.errorString();
            return false;
        }
        root_ = qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{"compact", QVariant::fromValue<QObject*>(compact_.get())},
             {"workspace", QVariant::fromValue<QObject*>(window_.get())},
             {"recordingId", QString::fromStdString(recordingId(recording).text())}}));
        if (!root_) return false;
        root_->setParentItem(view_->contentItem());
        root_->setSize(size);
        view_->resize(size);
        view_->show();
        return QTest::qWaitForWindowExposed(view_.get());
    }

    // The compact viewer of the scalp recording, its rows loaded.
    bool showViewer(QSize size) {
        const char* qml = R"(
            import QtQuick
            import Nevoscan.Compact
            Item {
                property var compact
                property var workspace
                property string recordingId
                property alias host: viewerHost
                PhoneViewerHost {
                    id: viewerHost
                    anchors.fill: parent
                    compact: parent.compact
                    recordingId: parent.recordingId
                    start: 0
                }
            })";
        if (!showQml(size, qml, 1)) return false;
        QQuickItem* host = root_->property("host").value<QQuickItem*>();
        model_ = host ? host->property("model").value<CompactViewerModel*>() : nullptr;
        return model_ && nevo::testing::waitFor([&] {
                   return model_->viewer()->hasAppeared() && !model_->viewer()->paging()->isLoading() &&
                          model_->viewer()->rowCount() == 6;
               });
    }

    // The card standing alone for a recording, as a sheet.
    bool showStandalone(int recording) {
        const char* qml = R"(
            import QtQuick
            import Nevoscan.Electrodes
            import Nevoscan.Workspace
            Item {
                property var compact
                property WorkspaceWindowModel workspace
                property string recordingId
                ElectrodeMapView {
                    anchors.fill: parent
                    workspace: parent.workspace
                    recordingId: parent.recordingId
                }
            })";
        return showQml({390, 600}, qml, recording);
    }

    QQuickItem* item(const QString& name) const {
        return nevo::testing::findItem(view_->contentItem(), name);
    }
    // Found, and visible up to the window's root (popups included).
    bool shown(const QString& name) const {
        QQuickItem* found = item(name);
        for (QQuickItem* i = found; i; i = i->parentItem())
            if (!i->isVisible() || i->opacity() == 0) return false;
        return found != nullptr;
    }
    void click(QQuickItem* target) {
        QVERIFY(target);
        QTest::mouseClick(view_.get(), Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    void click(const QString& name) {
        QQuickItem* target = item(name);
        QVERIFY2(target, qPrintable(name));
        click(target);
    }
    // A text of an item's accessibility element.
    QString accessible(const QString& name, QAccessible::Text kind) const {
        QQuickItem* found = item(name);
        QAccessibleInterface* element = found ? QAccessible::queryAccessibleInterface(found) : nullptr;
        return element ? element->text(kind) : QStringLiteral("(no element)");
    }
    ElectrodeMapCardModel* card() const {
        QQuickItem* c = item(QStringLiteral("ElectrodeMapCard"));
        return c ? c->property("model").value<ElectrodeMapCardModel*>() : nullptr;
    }
    // With NEVOSCAN_SCREENSHOT_DIR set, the window as it is now.
    void grab(const QString& file) {
        const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (shots.isEmpty()) return;
        if (QQuickItem* head = item(QStringLiteral("ElectrodeMapHeadDiagram")))
            QTRY_VERIFY(!head->property("animating").toBool());
        QDir().mkpath(shots);
        view_->grabWindow().save(shots + QLatin1Char('/') + file);
    }
    static QStringList filledNames(const ElectrodeMapCardModel* map) {
        QStringList names;
        for (const QVariant& e : map->electrodes())
            if (e.toMap().value("filled").toBool()) names.push_back(e.toMap().value("name").toString());
        return names;
    }
    double rowTop(const QString& traceId) const {
        for (const auto& r : model_->viewer()->rows())
            if (QString::fromStdString(r.traceId) == traceId) return r.top;
        return -1;
    }

    // A tap on Oz, the fourth row, out of view: its row joins the selection, is reported, and the
    // traces scroll until it is in the top `visible` points of the trace area; a second tap lets it
    // go and reports nothing.
    void tapAddsTheRowAndScrollsTheViewer(double visible) {
        ElectrodeMapCardModel* map = card();
        QVERIFY(map);
        QCOMPARE(map->linked(), true);
        model_->viewer()->deselectRows();
        QVERIFY(model_->viewer()->scrollOffset() == 0);
        const double area = model_->viewer()->traceAreaSize().height();
        const double bottom = rowTop(QStringLiteral("channel-3")) + area / 2;  // two rows a screen
        QVERIFY(bottom > visible);
        QSignalSpy added(map, &ElectrodeMapCardModel::rowsAdded);
        click(QStringLiteral("ElectrodeMapElectrode-Oz"));
        QTRY_COMPARE(added.count(), 1);
        QCOMPARE(added.at(0).at(0).toStringList(), QStringList{QStringLiteral("channel-3")});
        QCOMPARE(model_->viewer()->selectedTraceIds(), QStringList{QStringLiteral("channel-3")});
        QTRY_COMPARE(model_->viewer()->scrollOffset(), bottom - visible);
        QVERIFY(!shown(QStringLiteral("ElectrodeMapFocusDetail")));  // linked: no focus line
        click(QStringLiteral("ElectrodeMapElectrode-Oz"));
        QTRY_VERIFY(model_->viewer()->selectedTraceIds().isEmpty());
        QCOMPARE(added.count(), 1);
    }

private slots:
    void init() { makeLibrary(); }
    void cleanup() {
        delete root_;
        root_ = nullptr;
        model_ = nullptr;
        view_.reset();
        compact_.reset();
        window_.reset();
        closeApp();
    }

    // Upright: the sheet over the lower half, its header, head, caption and Regions switch; the
    // switch shows the legend of seven regions and is stored; the close button puts the map away.
    void theElectrodesToolShowsTheLinkedCardAsASheet() {
        QVERIFY(showViewer({390, 844}));
        model_->chooseRows(2);
        model_->chooseTool(QStringLiteral("electrodes"));
        QTRY_VERIFY(shown(QStringLiteral("ElectrodeMapSheet")) && shown(QStringLiteral("ElectrodeMapHead")));
        QCOMPARE(model_->openPanel(), QStringLiteral("electrodes"));
        QVERIFY(!item(QStringLiteral("ElectrodeMapPanel")));
        QQuickItem* sheet = item(QStringLiteral("ElectrodeMapSheet"));
        QTRY_COMPARE(sheet->mapToScene(QPointF(0, 0)).y(), 844.0 / 2);
        QCOMPARE(card()->context(), QStringLiteral("sheet"));
        for (const char* name :
             {"ElectrodeMapHeader", "ElectrodeMapMontageTitle", "ElectrodeMapClose", "ElectrodeMapCaption",
              "ElectrodeMapRegionsToggle", "ElectrodeMapElectrode-Cz"})
            QVERIFY2(shown(QString::fromLatin1(name)), name);
        QCOMPARE(item(QStringLiteral("ElectrodeMapCaption"))->property("text").toString(),
                 QStringLiteral("Seen from above. Left is on the left."));
        QCOMPARE(accessible(QStringLiteral("ElectrodeMapRegionsToggle"), QAccessible::Description),
                 QStringLiteral("Colours the electrodes by scalp region."));
        QVERIFY(!shown(QStringLiteral("ElectrodeMapLegend")));
        QVERIFY(!shown(QStringLiteral("ElectrodeMapInfoCard")));
        grab(QStringLiteral("compact-electrode-map-sheet.png"));

        click(QStringLiteral("ElectrodeMapRegionsSwitch"));
        QTRY_VERIFY(shown(QStringLiteral("ElectrodeMapLegend")));
        QVERIFY(card()->showsRegions());
        QCOMPARE(settings_->value("electrodeMapShowsRegions"), std::optional<nevo::Settings::Value>(true));
        const QVariantList legend = card()->legend();
        QCOMPARE(legend.size(), 7);
        QCOMPARE(legend.front().toMap().value("name").toString(), QStringLiteral("Prefrontal"));
        QCOMPARE(legend.back().toMap().value("name").toString(), QStringLiteral("Midline"));

        // Into the traces above the sheet.
        QQuickItem* traces = item(QStringLiteral("PhoneViewerTraces"));
        tapAddsTheRowAndScrollsTheViewer(844.0 / 2 - traces->mapToScene(QPointF(0, 0)).y());

        click(QStringLiteral("ElectrodeMapClose"));
        QTRY_VERIFY(!item(QStringLiteral("ElectrodeMapSheet")));
        QCOMPARE(model_->openPanel(), QString());
    }

    // Sideways: the card floats beside the traces, a third of the window wide, the traces and the
    // rail clear of it; the Electrodes tool again puts it away.
    void theElectrodesToolShowsTheLinkedCardBesideTheTraces() {
        QVERIFY(showViewer({844, 390}));
        model_->chooseRows(2);
        model_->chooseTool(QStringLiteral("electrodes"));
        QTRY_VERIFY(shown(QStringLiteral("ElectrodeMapPanel")) && shown(QStringLiteral("ElectrodeMapHead")));
        QVERIFY(!item(QStringLiteral("ElectrodeMapSheet")));
        QCOMPARE(card()->context(), QStringLiteral("panel"));
        QQuickItem* panel = item(QStringLiteral("ElectrodeMapPanel"));
        QCOMPARE(panel->width(), 844.0 / 3);
        // Once it has come in from the trailing edge.
        QTRY_VERIFY(qAbs(panel->mapToScene(QPointF(panel->width(), 0)).x() - (844.0 - 8)) < 0.01);
        QTRY_COMPARE(panel->opacity(), 1.0);
        const QPointF panelAt = panel->mapToScene(QPointF(0, 0));
        QQuickItem* traces = item(QStringLiteral("PhoneViewerTraces"));
        QQuickItem* rail = item(QStringLiteral("ViewerToolRail"));
        QVERIFY(traces->mapToScene(QPointF(traces->width(), 0)).x() <= panelAt.x());
        QVERIFY(rail->mapToScene(QPointF(rail->width(), 0)).x() <= panelAt.x());
        QTRY_COMPARE(model_->viewer()->traceAreaSize().width(), traces->width());
        grab(QStringLiteral("compact-electrode-map-panel.png"));

        tapAddsTheRowAndScrollsTheViewer(model_->viewer()->traceAreaSize().height());

        click(QStringLiteral("ViewerTool-Electrodes"));
        QTRY_VERIFY(!item(QStringLiteral("ElectrodeMapPanel")));
        QCOMPARE(model_->openPanel(), QString());
        QTRY_VERIFY(traces->mapToScene(QPointF(traces->width(), 0)).x() > panelAt.x());
    }

    // Standing alone: a tap on Cz focuses it and the line under the head explains it; a tap on a
    // line moves the focus there; a second tap lets it go. Nothing is reported.
    void theStandaloneCardExplainsItsFocus() {
        QVERIFY(showStandalone(1));
        QTRY_VERIFY(shown(QStringLiteral("ElectrodeMapHead")));
        ElectrodeMapCardModel* map = card();
        QVERIFY(map && !map->linked());
        QVERIFY(!shown(QStringLiteral("ElectrodeMapClose")));
        QSignalSpy added(map, &ElectrodeMapCardModel::rowsAdded);
        QVERIFY(!shown(QStringLiteral("ElectrodeMapFocusDetail")));
        click(QStringLiteral("ElectrodeMapElectrode-Cz"));
        QTRY_VERIFY(shown(QStringLiteral("ElectrodeMapFocusDetail")));
        QCOMPARE(item(QStringLiteral("ElectrodeMapFocusDetail"))->property("text").toString(),
                 QStringLiteral("Cz, midline central: Cz. Rows: Cz."));
        QCOMPARE(filledNames(map), QStringList{QStringLiteral("Cz")});
        grab(QStringLiteral("compact-electrode-map-standalone.png"));
        click(QStringLiteral("ElectrodeMapElectrode-Cz"));
        QTRY_VERIFY(!shown(QStringLiteral("ElectrodeMapFocusDetail")));
        QVERIFY(filledNames(map).isEmpty());
        QCOMPARE(added.count(), 0);
    }

    // Turning the regions on fades the head from its plain drawing to the coloured one with an
    // ease-out curve: half-way through it is neither, and it settles on exactly the coloured
    // drawing, the one a card opened with the regions on shows; turning them off comes back to
    // exactly the plain one.
    void theHeadFadesBetweenItsDrawings() {
        QVERIFY(showStandalone(1));
        QTRY_VERIFY(shown(QStringLiteral("ElectrodeMapHead")));
        QQuickItem* head = item(QStringLiteral("ElectrodeMapHeadDiagram"));
        QVERIFY(head);
        auto* fade = head->findChild<QVariantAnimation*>(QStringLiteral("ElectrodeHeadDiagramFade"));
        QVERIFY(fade);
        ElectrodeMapCardModel* map = card();
        QVERIFY(map && !map->showsRegions());
        const auto settled = [&] { return !head->property("animating").toBool(); };
        QTRY_VERIFY(settled());
        const auto picture = [&] {
            const double scale = view_->devicePixelRatio();
            const QRectF box = head->mapRectToScene(QRectF(0, 0, head->width(), head->height()));
            return view_->grabWindow().copy(QRectF(box.topLeft() * scale, box.size() * scale).toRect());
        };
        const QImage plain = picture();

        click(QStringLiteral("ElectrodeMapRegionsSwitch"));
        QVERIFY(map->showsRegions());
        QVERIFY(!settled());
        fade->pause();
        fade->setCurrentTime(fade->duration() / 2);
        QCOMPARE(fade->currentValue().toDouble(), 0.75);  // three quarters there at half the time
        const QImage midway = picture();
        fade->resume();
        QTRY_VERIFY(settled());
        const QImage coloured = picture();
        QVERIFY(coloured != plain);
        QVERIFY(midway != plain);
        QVERIFY(midway != coloured);

        click(QStringLiteral("ElectrodeMapRegionsSwitch"));
        QVERIFY(!map->showsRegions() && !settled());
        QTRY_VERIFY(settled());
        QVERIFY(picture() == plain);

        click(QStringLiteral("ElectrodeMapRegionsSwitch"));
        QTRY_VERIFY(settled());
        delete root_;
        root_ = nullptr;
        view_.reset();
        QVERIFY(showStandalone(1));
        QTRY_VERIFY(shown(QStringLiteral("ElectrodeMapHead")));
        head = item(QStringLiteral("ElectrodeMapHeadDiagram"));
        QVERIFY(card()->showsRegions());
        QTRY_VERIFY(settled());
        QVERIFY(picture() == coloured);
    }

    // A recording of depth contacts: no head, the information card, then its shaft and the ECG
    // off the map; a tap on the shaft's row marks it.
    void aRecordingWithoutScalpElectrodesShowsTheInformationCard() {
        QVERIFY(showStandalone(2));
        QTRY_VERIFY(shown(QStringLiteral("ElectrodeMapInfoCard")));
        QVERIFY(!shown(QStringLiteral("ElectrodeMapHead")));
        QVERIFY(!shown(QStringLiteral("ElectrodeMapRegionsToggle")));
        QVERIFY(!shown(QStringLiteral("ElectrodeMapCaption")));
        QCOMPARE(
            accessible(QStringLiteral("ElectrodeMapInfoCard"), QAccessible::Name),
            QStringLiteral("No scalp electrodes recognised. Depth contacts need imaging to place, so they "
                           "are listed by shaft."));
        QVERIFY(shown(QStringLiteral("ElectrodeMapShaft-LA")));
        QVERIFY(shown(QStringLiteral("ElectrodeMapOtherChannel-ECG")));
        QQuickItem* info = item(QStringLiteral("ElectrodeMapInfoCard"));
        QQuickItem* shaft = item(QStringLiteral("ElectrodeMapShaft-LA"));
        QVERIFY(info->mapToScene(QPointF(0, info->height())).y() < shaft->mapToScene(QPointF(0, 0)).y());
        grab(QStringLiteral("compact-electrode-map-depth.png"));
        QVERIFY(!accessible(QStringLiteral("ElectrodeMapShaft-LA"), QAccessible::Description)
                     .endsWith("Selected"));
        click(shaft);
        QTRY_VERIFY(accessible(QStringLiteral("ElectrodeMapShaft-LA"), QAccessible::Description)
                        .endsWith("Selected"));
    }

    // The recording page's Electrode Map sheet keeps the map page's phone arrangement, standing
    // alone: the first showing stores "alpha", which without the viewer's window leaves the
    // regions in effect (no colour key); the names menu writes the stored names; Place
    // Electrodes… shows the placement sheet, whose close comes back to the map; a stored "plain"
    // is kept.
    void theRecordingSheetKeepsThePhoneArrangement() {
        const char* qml = R"(
            import QtQuick
            import Nevoscan.Compact
            Item {
                property var compact
                property var workspace
                property string recordingId
                property alias view: sheetView
                PhoneRecordingSheetView {
                    id: sheetView
                    anchors.fill: parent
                    sheets: parent.compact.makeSheets(sheetView)
                    recordingId: parent.recordingId
                    onDismissed: sheet = ""
                }
            })";
        QVERIFY(showQml({390, 844}, qml, 1));
        QObject* view = root_->property("view").value<QObject*>();
        const std::string key = "workspaceElectrodeMapColour";
        QVERIFY(!settings_->value(key));
        const auto openMap = [&]() -> QObject* {
            view->setProperty("sheet", QStringLiteral("electrodeMap"));
            QObject* sheet = nullptr;
            if (!QTest::qWaitFor([&] {
                    sheet = root_->findChild<QObject*>(QStringLiteral("PhoneElectrodeMapSheet"));
                    return sheet && shown(QStringLiteral("ElectrodeMapPhone"));
                }))
                return nullptr;
            return sheet->property("map").value<QObject*>();
        };
        QObject* map = openMap();
        QVERIFY(map);
        QCOMPARE(settings_->value(key), std::optional<nevo::Settings::Value>(std::string("alpha")));
        QTRY_COMPARE(map->property("content").toString(), QStringLiteral("head"));
        QCOMPARE(map->property("linked").toBool(), false);
        QCOMPARE(map->property("colourStripValue").toString(), QStringLiteral("Regions"));
        for (const char* name :
             {"ElectrodeMapColourMenu", "ElectrodeMapNamesMenu", "ElectrodeMapHead", "ElectrodeMapPlacement"})
            QVERIFY2(shown(QString::fromLatin1(name)), name);
        QVERIFY(!shown(QStringLiteral("ElectrodeMapColourKey")));
        map->setProperty("names", QStringLiteral("All"));
        QCOMPARE(settings_->value("workspaceElectrodeMapNames"),
                 std::optional<nevo::Settings::Value>(std::string("All")));
        // Once the sheet has risen into its place.
        QQuickItem* link = item(QStringLiteral("ElectrodeMapPlacement"));
        QTRY_VERIFY(link->mapToScene(QPointF(0, link->height())).y() <= view_->height());
        click(link);
        QTRY_VERIFY(shown(QStringLiteral("ElectrodePlacementPanel")));
        QTRY_VERIFY(!shown(QStringLiteral("ElectrodeMapPhone")));
        view->setProperty("sheet", QString());
        QTRY_VERIFY(!shown(QStringLiteral("ElectrodePlacementPanel")));

        settings_->setValue(key, std::string("plain"));
        map = openMap();
        QVERIFY(map);
        QCOMPARE(settings_->value(key), std::optional<nevo::Settings::Value>(std::string("plain")));
        QTRY_COMPARE(map->property("colourStripValue").toString(), QStringLiteral("None"));
        view->setProperty("sheet", QString());
    }
};

NEVOSCAN_QTEST_MAIN(CompactElectrodeMapTest)
#include "tst_compact_electrode_map.moc"
