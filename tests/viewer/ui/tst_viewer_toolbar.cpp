// The viewer's toolbar, menus, go-to panel and commands in QML, offscreen, over a stand-in for
// the viewer's view-model: clicks change the view-model's state, the layout follows the width,
// the menus list and run their entries, and the command table's shortcuts are real key
// sequences.

#include <QDir>
#include <QKeySequence>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QtTest>
#include <memory>

#include "viewer/ui/ViewerCommands.h"
#include "viewer/ui/ViewerQmlTypes.h"
#include "kit/ui/KitQmlTypes.h"
#include "kit/ui/WorkspacePaletteObject.h"

// The view-model's properties and commands the toolbar reaches, with no rules of its own: the
// toolbar's own logic is what is under test. Commands it offers are counted.
class FakeViewer : public QObject {
    Q_OBJECT
    Q_PROPERTY(double windowStart MEMBER windowStart NOTIFY changed)
    Q_PROPERTY(double windowDuration MEMBER windowDuration NOTIFY changed)
    Q_PROPERTY(double viewableEnd MEMBER viewableEnd NOTIFY changed)
    Q_PROPERTY(double gain MEMBER gain NOTIFY changed)
    Q_PROPERTY(QString amplitudeScale MEMBER amplitudeScale NOTIFY changed)
    Q_PROPERTY(bool amplitudeAutoFit MEMBER amplitudeAutoFit NOTIFY changed)
    Q_PROPERTY(QString polarity MEMBER polarity NOTIFY changed)
    Q_PROPERTY(int rowsPerScreen MEMBER rowsPerScreen NOTIFY changed)
    Q_PROPERTY(int rowCount MEMBER rowCount NOTIFY changed)
    Q_PROPERTY(int visibleChannelCount MEMBER visibleChannelCount NOTIFY changed)
    Q_PROPERTY(bool isWorkspaceTab MEMBER isWorkspaceTab NOTIFY changed)
    Q_PROPERTY(bool hasWorkspaceActions MEMBER hasWorkspaceActions NOTIFY changed)
    Q_PROPERTY(bool isComparePane MEMBER isComparePane NOTIFY changed)
    Q_PROPERTY(bool hasRowFilter MEMBER hasRowFilter NOTIFY changed)
    Q_PROPERTY(bool showsCleanedRun MEMBER showsCleanedRun NOTIFY changed)
    Q_PROPERTY(bool isAutoPaging MEMBER isAutoPaging NOTIFY changed)
    Q_PROPERTY(bool isZoomAreaArmed MEMBER isZoomAreaArmed NOTIFY changed)
    Q_PROPERTY(bool isAnnotating MEMBER isAnnotating NOTIFY changed)
    Q_PROPERTY(bool isDrawing MEMBER isDrawing NOTIFY changed)
    Q_PROPERTY(bool referenceRulerVisible MEMBER referenceRulerVisible NOTIFY changed)
    Q_PROPERTY(bool caliperVisible MEMBER caliperVisible NOTIFY changed)
    Q_PROPERTY(bool canZoomBack MEMBER canZoomBack NOTIFY changed)
    Q_PROPERTY(bool canZoomRowsIn MEMBER canZoomRowsIn NOTIFY changed)
    Q_PROPERTY(bool canZoomRowsOut MEMBER canZoomRowsOut NOTIFY changed)
    Q_PROPERTY(bool showGoTo MEMBER showGoTo NOTIFY changed)
    Q_PROPERTY(QString filterLabel MEMBER filterLabel NOTIFY changed)
    Q_PROPERTY(QString montageName MEMBER montageName NOTIFY changed)
    Q_PROPERTY(QStringList selectedTraceIds MEMBER selectedTraceIds NOTIFY changed)
    Q_PROPERTY(QVariantMap commandFlags MEMBER commandFlags NOTIFY changed)
    Q_PROPERTY(QVariantList goToAnnotations MEMBER goToAnnotations NOTIFY changed)

public:
    double windowStart = 20;
    double windowDuration = 10;
    double viewableEnd = 60;
    double gain = 1;
    QString amplitudeScale = QStringLiteral("100uV");
    bool amplitudeAutoFit = false;
    QString polarity = QStringLiteral("negativeUp");
    int rowsPerScreen = 3;
    int rowCount = 12;
    int visibleChannelCount = 19;
    bool isWorkspaceTab = true;
    bool hasWorkspaceActions = true;
    bool isComparePane = false;
    bool hasRowFilter = false;
    bool showsCleanedRun = false;
    bool isAutoPaging = false;
    bool isZoomAreaArmed = false;
    bool isAnnotating = false;
    bool isDrawing = false;
    bool referenceRulerVisible = false;
    bool caliperVisible = false;
    bool canZoomBack = false;
    bool canZoomRowsIn = true;
    bool canZoomRowsOut = true;
    bool showGoTo = false;
    QString filterLabel = QStringLiteral("0.5\u201370 Hz");
    QString montageName = QStringLiteral("  Longitudinal bipolar \n");
    QStringList selectedTraceIds;
    QVariantMap commandFlags{{QStringLiteral("areControlsVisible"), true},
                             {QStringLiteral("canCompare"), true},
                             {QStringLiteral("canZoomRowsIn"), true},
                             {QStringLiteral("canZoomRowsOut"), true}};
    QVariantList goToAnnotations;
    QStringList calls;
    QVariantMap modal;

    Q_INVOKABLE bool toggleAutoPaging() {
        calls << QStringLiteral("toggleAutoPaging");
        isAutoPaging = !isAutoPaging;
        emit changed();
        return true;
    }
    Q_INVOKABLE void setModalFlag(const QString& name, bool shown) { modal[name] = shown; }

signals:
    void changed();
};

namespace {

// Every object of that name under `root`: its QObject children, its child items (delegates and
// loaded items have no QObject parent), a popup's content and a menu's items.
void collect(QObject* root, const QString& name, QList<QObject*>& out, QSet<QObject*>& seen) {
    if (!root || seen.contains(root)) return;
    seen.insert(root);
    if (root->objectName() == name) out.append(root);
    for (QObject* child : root->children()) collect(child, name, out, seen);
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems()) collect(child, name, out, seen);
    if (auto* content = root->property("contentItem").value<QQuickItem*>()) collect(content, name, out, seen);
    const int count = root->property("count").isValid() ? root->property("count").toInt() : 0;
    if (root->metaObject()->indexOfMethod("itemAt(int)") >= 0)
        for (int i = 0; i < count; ++i) {
            QQuickItem* at = nullptr;
            QMetaObject::invokeMethod(root, "itemAt", Q_RETURN_ARG(QQuickItem*, at), Q_ARG(int, i));
            collect(at, name, out, seen);
        }
}

QList<QObject*> findAll(QObject* root, const QString& name) {
    QList<QObject*> out;
    QSet<QObject*> seen;
    collect(root, name, out, seen);
    return out;
}

QList<QQuickItem*> findItems(QObject* root, const QString& name) {
    QList<QQuickItem*> out;
    for (QObject* o : findAll(root, name))
        if (auto* item = qobject_cast<QQuickItem*>(o)) out.append(item);
    return out;
}

QQuickItem* findItem(QObject* root, const QString& name) {
    for (QObject* o : findAll(root, name))
        if (auto* item = qobject_cast<QQuickItem*>(o)) return item;
    return nullptr;
}

template <class Predicate>
bool settle(Predicate done) {
    for (int i = 0; i < 200 && !done(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

}  // namespace

class ViewerToolbarTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<FakeViewer> viewer_;
    std::unique_ptr<QQuickItem> toolbar_;

    void show(double width) {
        toolbar_.reset();
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(static_cast<int>(width), 260);
        QQmlComponent component(&engine_,
                                QUrl(QStringLiteral("qrc:/viewer/ui/qml/toolbar/ViewerToolbar.qml")));
        if (!component.isReady()) qWarning() << component.errors();
        QVERIFY(component.isReady());
        QObject* object = component.createWithInitialProperties(
            {{QStringLiteral("viewer"), QVariant::fromValue(static_cast<QObject*>(viewer_.get()))}});
        if (!object) qWarning() << component.errors();
        QVERIFY(object);
        toolbar_.reset(qobject_cast<QQuickItem*>(object));
        toolbar_->setParentItem(window_->contentItem());
        toolbar_->setWidth(width);
        toolbar_->setHeight(toolbar_->implicitHeight());
        connect(toolbar_.get(), &QQuickItem::implicitHeightChanged, toolbar_.get(),
                [t = toolbar_.get()] { t->setHeight(t->implicitHeight()); });
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    QQuickItem* item(const char* name) {
        for (QObject* o : findAll(window_->contentItem(), QString::fromLatin1(name))) {
            auto* candidate = qobject_cast<QQuickItem*>(o);
            if (candidate && !isMeasured(candidate)) return candidate;
        }
        return nullptr;
    }

    // Clicks the middle of the visible item of that name.
    bool click(const char* name) {
        QQuickItem* target = nullptr;
        for (QQuickItem* candidate : findItems(window_->contentItem(), QString::fromLatin1(name)))
            if (candidate->isVisible() && candidate->window() && candidate->width() > 0 &&
                !isMeasured(candidate))
                target = candidate;
        if (!target) return false;
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
        return true;
    }

    // Items inside the hidden measuring copies.
    static bool isMeasured(QQuickItem* item) {
        for (QQuickItem* p = item; p; p = p->parentItem())
            if (!p->isVisible()) return true;
        return false;
    }

    QImage shot(const QString& name) {
        QCoreApplication::processEvents();
        QImage image = window_->grabWindow();
        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            image.save(dir + QLatin1Char('/') + name);
        }
        return image;
    }

    void type(const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(window_.get(), *c);
    }

    QObject* menuItem(const char* name) {
        for (QObject* o : findAll(window_->contentItem(), QString::fromLatin1(name))) return o;
        for (QObject* o : findAll(toolbar_.get(), QString::fromLatin1(name))) return o;
        return nullptr;
    }

private slots:
    void initTestCase() {
        registerKitTypes();
        registerViewerQmlTypes();
    }

    void init() {
        WorkspacePaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);
        viewer_ = std::make_unique<FakeViewer>();
    }

    void cleanup() {
        toolbar_.reset();
        window_.reset();
    }

    void toolbarButtonsChangeTheViewer() {
        show(1280);
        QCOMPARE(item("ViewerCurrentTime")->property("implicitWidth").toDouble() > 0, true);
        QVERIFY(click("ViewerNextPageButton"));
        QCOMPARE(viewer_->windowStart, 30.0);
        QVERIFY(click("ViewerPreviousPageButton"));
        QCOMPARE(viewer_->windowStart, 20.0);
        // The view-model's own command runs when it has one.
        QVERIFY(click("ViewerAutoPageButton"));
        QCOMPARE(viewer_->calls, QStringList{QStringLiteral("toggleAutoPaging")});
        auto* commands = toolbar_->property("commands").value<ViewerCommands*>();
        QCOMPARE(commands->pagingSegments()[1].toMap()[QStringLiteral("systemImage")].toString(),
                 QStringLiteral("pause.fill"));

        QVERIFY(click("ViewerPolarityToggle"));
        QCOMPARE(viewer_->polarity, QStringLiteral("positiveUp"));
        QCOMPARE(item("ViewerPolarityToggle")->property("value").toString(), QStringLiteral("Pos up"));
        // Zoom back is disabled without a history: a click changes nothing.
        QVERIFY(click("ViewerZoomBackButton"));
        QCOMPARE(viewer_->rowsPerScreen, 3);
        // Arming zoom to area while drawing ends drawing and annotation mode.
        viewer_->isDrawing = true;
        viewer_->isAnnotating = true;
        QVERIFY(click("ViewerZoomAreaButton"));
        QCOMPARE(viewer_->isZoomAreaArmed, true);
        QCOMPARE(viewer_->isDrawing, false);
        QCOMPARE(viewer_->isAnnotating, false);
        // Sheets are raised through the view-model's modal flags.
        QVERIFY(click("ViewerChannelsButton"));
        QVERIFY(click("ViewerExportCurrentViewButton"));
        QCOMPARE(viewer_->modal.value(QStringLiteral("showChannels")).toBool(), true);
        QCOMPARE(viewer_->modal.value(QStringLiteral("showExport")).toBool(), true);
        // Labels: the trimmed montage name, the filter, the channel counts.
        QCOMPARE(item("ViewerMontageButton")->property("value").toString(),
                 QStringLiteral("Longitudinal bipolar"));
        QCOMPARE(item("ViewerFilterButton")->property("value").toString(), QStringLiteral("0.5\u201370 Hz"));
        QCOMPARE(item("ViewerChannelsButton")->property("detail").toString(), QStringLiteral("of 19"));
        QVERIFY(item("ViewerCompareMenu")->isVisible());
        shot(QStringLiteral("viewer-toolbar-1280-light.png"));
    }

    void layoutFollowsTheWidthAndKeepsEveryGroup() {
        int previous = -1;
        for (const double width : {1600.0, 1280.0, 940.0, 700.0, 420.0}) {
            show(width);
            const int index = toolbar_->property("layoutIndex").toInt();
            QVERIFY2(index >= previous, qPrintable(QStringLiteral("width %1").arg(width)));
            previous = index;
            for (const char* name :
                 {"ViewerCurrentTime", "ViewerWindowMenu", "ViewerAmplitudeMenu", "ViewerRowsMenu",
                  "ViewerPolarityToggle", "ViewerChannelsButton", "ViewerFilterButton", "ViewerCaliperButton",
                  "ViewerZoomBackButton", "ViewerMetadataButton", "ViewerAnalyzeMenu", "ViewerMoreMenu"}) {
                bool shown = false;
                for (QQuickItem* c : findItems(window_->contentItem(), QString::fromLatin1(name)))
                    shown = shown || (!isMeasured(c) && c->width() > 0);
                QVERIFY2(shown,
                         qPrintable(QStringLiteral("%1 at %2").arg(QString::fromLatin1(name)).arg(width)));
            }
        }
        QCOMPARE(previous, 5);  // the narrowest only wraps
        // Nothing spills past the bar's right edge in the chosen layout.
        show(940);
        for (QQuickItem* c : findItems(window_->contentItem(), QStringLiteral("ViewerMoreMenu")))
            if (!isMeasured(c)) QVERIFY(c->mapToScene(QPointF(c->width(), 0)).x() <= 940.5);
        shot(QStringLiteral("viewer-toolbar-940-light.png"));
        WorkspacePaletteObject::instance()->setAppearance(nevo::app::AppAppearance::dark);
        show(940);
        shot(QStringLiteral("viewer-toolbar-940-dark.png"));
        show(1280);
        shot(QStringLiteral("viewer-toolbar-1280-dark.png"));
    }

    void menusListAndRunTheirEntries() {
        viewer_->rowsPerScreen = 3;
        show(1280);
        QVERIFY(click("ViewerWindowMenu"));
        QObject* thirty = menuItem("ViewerWindow30Seconds");
        QVERIFY(thirty);
        QCOMPARE(thirty->property("text").toString(), QStringLiteral("30 s"));
        QMetaObject::invokeMethod(thirty, "triggered");
        QCOMPARE(viewer_->windowDuration, 30.0);

        // A zoomed count of 3 is listed between 2 and 4, checked.
        auto* commands = toolbar_->property("commands").value<ViewerCommands*>();
        QStringList rows;
        for (const QVariant& v : commands->rowsItems()) rows << v.toMap()[QStringLiteral("title")].toString();
        QCOMPARE(rows.mid(2, 3),
                 (QStringList{QStringLiteral("2 rows"), QStringLiteral("3 rows"), QStringLiteral("4 rows")}));
        QVERIFY(commands->rowsItems()[3].toMap()[QStringLiteral("isChecked")].toBool());

        // The amplitude label follows auto-fit and the gain.
        viewer_->amplitudeAutoFit = true;
        viewer_->gain = 1.5;
        emit viewer_->changed();
        QCOMPARE(item("ViewerAmplitudeMenu")->property("value").toString(), QStringLiteral("Auto-fit"));
        QCOMPARE(item("ViewerAmplitudeMenu")->property("detail").toString(), QStringLiteral("\u00d71.5"));

        // The More menu is built when it opens and runs its entries.
        QVERIFY(click("ViewerMoreMenu"));
        QObject* channels = menuItem("ViewerMore-showMontage");
        QVERIFY(channels);
        QMetaObject::invokeMethod(channels, "triggered");
        QCOMPARE(viewer_->modal.value(QStringLiteral("showMontage")).toBool(), true);
        QVERIFY(menuItem("ViewerMore-printCurrentView"));
        QVERIFY(menuItem("ViewerMore-showShortcuts"));
    }

    void goToPanelJumpsAndCloses() {
        viewer_->goToAnnotations = {
            QVariantMap{{QStringLiteral("id"), QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF")},
                        {QStringLiteral("onsetSeconds"), 12.5},
                        {QStringLiteral("text"), QStringLiteral("Eyes closed")}},
            QVariantMap{{QStringLiteral("id"), QStringLiteral("7F9619FF-8B86-D011-B42D-00C04FC964FF")},
                        {QStringLiteral("onsetSeconds"), 90.0},
                        {QStringLiteral("text"), QStringLiteral("After the end")}}};
        show(1280);
        QVERIFY(click("ViewerCurrentTime"));
        QCOMPARE(viewer_->showGoTo, true);
        QVERIFY(settle([&] { return item("ViewerGoToField") && item("ViewerGoToField")->isVisible(); }));
        QQuickItem* field = item("ViewerGoToField");
        QVERIFY(settle([&] { return field->hasActiveFocus(); }));
        // Only the annotation within the recording is listed.
        QCOMPARE(item("ViewerGoToList")->property("count").toInt(), 1);

        type("1:30");
        QVERIFY(settle([&] { return item("ViewerGoToMessage")->isVisible(); }));
        QCOMPARE(item("ViewerGoToMessage")->property("text").toString(),
                 QStringLiteral("That is past the end of what can be shown (01:00)."));
        QCOMPARE(item("ViewerGoToButton")->isEnabled(), false);
        QCOMPARE(item("ViewerGoToEmpty")->property("text").toString(),
                 QStringLiteral("No annotation matches."));
        shot(QStringLiteral("viewer-goto-past-end.png"));

        field->setProperty("text", QString());
        type("eyes");
        QVERIFY(settle([&] { return item("ViewerGoToButton")->isEnabled(); }));
        QTest::keyClick(window_.get(), Qt::Key_Return);
        // Centred on the annotation's onset; the panel closes.
        QCOMPARE(viewer_->windowStart, 7.5);
        QCOMPARE(viewer_->showGoTo, false);
        shot(QStringLiteral("viewer-goto-closed.png"));
    }

    void commandTableAndLaunches() {
        show(1280);
        auto* commands = toolbar_->property("commands").value<ViewerCommands*>();
        // Every shortcut is one real key sequence.
        for (const QVariant& v : commands->menuItems()) {
            const QVariantMap item = v.toMap();
            const QString portable = item[QStringLiteral("shortcut")].toString();
            if (portable.isEmpty()) continue;
            const QKeySequence sequence(portable, QKeySequence::PortableText);
            QVERIFY2(sequence.count() == 1 && sequence[0].key() != Qt::Key_unknown, qPrintable(portable));
        }
        // Without history zoom back is refused; with no published table nothing runs.
        QCOMPARE(commands->run(QStringLiteral("zoomBack")), false);
        QVERIFY(commands->run(QStringLiteral("zoomOut")));
        QCOMPARE(viewer_->windowDuration, 15.0);
        QVERIFY(commands->run(QStringLiteral("increaseAmplitude")));
        QCOMPARE(viewer_->amplitudeScale, QStringLiteral("50uV"));
        QCOMPARE(commands->run(QStringLiteral("increaseAmplitude")), false);

        // Launches from a workspace tab are page requests that name their data source.
        QSignalSpy pages(commands, &ViewerCommands::pageRequested);
        QVERIFY(commands->run(QStringLiteral("openAnalysis"), 1));
        QCOMPARE(pages.count(), 1);
        const QVariantMap request = pages[0][0].toMap();
        QCOMPARE(request[QStringLiteral("module")].toString(), QStringLiteral("Spectrogram"));
        QCOMPARE(request[QStringLiteral("dataSourceLabel")].toString(), QStringLiteral("Raw"));
        QCOMPARE(commands->run(QStringLiteral("openAnalysis"), 7), false);
        QVERIFY(commands->run(QStringLiteral("compareWith"), QStringLiteral("X")));
        QCOMPARE(pages.count(), 2);
        // A comparison side offers no comparison.
        viewer_->isComparePane = true;
        emit viewer_->changed();
        QCOMPARE(commands->run(QStringLiteral("compareWith"), QStringLiteral("X")), false);
        QCOMPARE(commands->offersCompare(), false);
        // Outside a workspace tab the launches raise the viewer's sheets.
        viewer_->isWorkspaceTab = false;
        QVERIFY(commands->run(QStringLiteral("openPrepareSignal")));
        QCOMPARE(viewer_->modal.value(QStringLiteral("showPrepareSignal")).toBool(), true);
        QCOMPARE(pages.count(), 2);

        viewer_->commandFlags.clear();  // a sheet is up
        emit viewer_->changed();
        QCOMPARE(commands->run(QStringLiteral("pageForward")), false);
        QCOMPARE(viewer_->windowStart, 20.0);
    }

    void comparisonHeaderAndPanes() {
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(1280, 420);
        QQmlComponent component(&engine_);
        component.setData(R"(
import QtQuick
import "qrc:/viewer/ui/qml/toolbar"
ViewerCompareView {
    width: 1280; height: 420
    paneComponent: Component {
        Item {
            property string side
            objectName: "pane-" + side
            ViewerToolbar { width: parent.width; height: implicitHeight; viewer: side === "left" ? leftViewer : rightViewer }
        }
    }
})",
                          QUrl(QStringLiteral("qrc:/test/Compare.qml")));
        FakeViewer left;
        FakeViewer right;
        right.windowStart = 0;
        right.isComparePane = left.isComparePane = true;
        engine_.rootContext()->setContextProperty(QStringLiteral("leftViewer"), &left);
        engine_.rootContext()->setContextProperty(QStringLiteral("rightViewer"), &right);
        std::unique_ptr<QObject> object(component.create());
        if (!object) qWarning() << component.errors();
        QVERIFY(object);
        auto* view = qobject_cast<QQuickItem*>(object.get());
        view->setParentItem(window_->contentItem());
        auto* header = view->property("header").value<QObject*>();
        const QVariantList recordings{QVariantMap{{QStringLiteral("title"), QStringLiteral("Night EEG")},
                                                  {QStringLiteral("recordingId"), QStringLiteral("A")}},
                                      QVariantMap{{QStringLiteral("title"), QStringLiteral("Morning EEG")},
                                                  {QStringLiteral("recordingId"), QStringLiteral("B")}}};
        header->setProperty("recordings", recordings);
        header->setProperty("leftRecordingId", QStringLiteral("A"));
        header->setProperty("rightRecordingId", QStringLiteral("A"));  // the same recording twice
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QVERIFY(settle([&] { return findItem(view, QStringLiteral("pane-right")) != nullptr; }));
        QCOMPARE(header->property("leftName").toString(), QStringLiteral("Night EEG"));
        QCOMPARE(header->property("syncCaption").toString(),
                 QStringLiteral("both sides move by the same step"));
        QCOMPARE(header->property("rightMenu").toList()[0].toMap()[QStringLiteral("isChecked")].toBool(),
                 true);
        // Choosing the side's own recording changes nothing; another one is reported.
        QSignalSpy chosen(header, SIGNAL(recordingChosen(bool, QString)));
        QCOMPARE(QMetaObject::invokeMethod(header, "choose", Q_ARG(bool, true),
                                           Q_ARG(QString, QStringLiteral("A"))),
                 true);
        QCOMPARE(chosen.count(), 0);
        QMetaObject::invokeMethod(header, "choose", Q_ARG(bool, true), Q_ARG(QString, QStringLiteral("B")));
        QCOMPARE(chosen.count(), 1);
        // A tap in the passive pane makes it the active one.
        QQuickItem* rightPane = findItem(view, QStringLiteral("ComparePaneRight"));
        const QPointF inside =
            rightPane->mapToScene(QPointF(rightPane->width() / 2, rightPane->height() - 40));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, inside.toPoint());
        QVERIFY(settle([&] { return header->property("activeSide").toString() == QStringLiteral("right"); }));
        shot(QStringLiteral("viewer-compare-1280-light.png"));
        // A side whose recording left the library.
        header->setProperty("rightRecordingId", QStringLiteral("gone"));
        QCOMPARE(header->property("rightName").toString(), QStringLiteral("Recording"));
        QCOMPARE(header->property("rightAvailable").toBool(), false);
        object.reset();
        window_.reset();
    }
};

QTEST_MAIN(ViewerToolbarTest)
#include "tst_viewer_toolbar.moc"
