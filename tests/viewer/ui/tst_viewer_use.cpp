// The viewer page driven as its user drives it, offscreen, through its QML: clicks and keys on
// the items by their object names, and what the toolbar, the inspector and the traces show after.

#include <QAbstractItemModel>
#include <QDir>
#include <QImage>
#include <QKeySequence>
#include <QRegularExpression>
#include <QQuickWindow>
#include <QtTest>
#include <cmath>
#include <memory>

#include "kit/ui/GuiThreadExecutor.h"
#include "app/ui/WindowContexts.h"
#include "kit/ui/KitPaletteObject.h"
#include "kit/ui/QtConversions.h"
#include "model/quality/ChannelReviews.h"
#include "viewer/ui/ViewerCommands.h"
#include "viewer/ui/ViewerDisplayModel.h"
#include "viewer/ui/ViewerAnnotationsModel.h"
#include "viewer/ui/ViewerInspectorModel.h"
#include "viewer/ui/ViewerToolsModel.h"
#include "model/trace/FilterSettings.h"
#include "signal/InputContract.h"
#include "viewer/ui/ViewerUiFixture.h"
#include "support/QtTestMain.h"

namespace {

using nevo::testing::findItem;
using nevo::testing::ViewerPageHost;
using nevo::testing::waitFor;

nevo::Uuid recordingId(int n) {
    return nevo::Uuid::parse("5C000000-0000-4000-8000-00000000000" + std::to_string(n)).value();
}

// Four 256 Hz scalp channels of one chain over 60 s, as an import stores them: the montage
// "Original" in the original mode.
nevo::testing::EdfTestFile chainFile() {
    auto file = nevo::testing::sineChannels(4);
    const char* labels[] = {"Fp1", "F3", "C3", "P3"};
    for (int c = 0; c < 4; ++c) file.channels[c].label = labels[c];
    return file;
}

// The visible item of that name anywhere in the window (sheets and menus sit in its overlay).
QQuickItem* visibleItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name && root->isVisible() && root->width() > 0) return root;
    for (auto* child : root->childItems())
        if (auto* found = visibleItem(child, name)) return found;
    return nullptr;
}

// The name an item gives assistive technologies (its attached Accessible object's).
QString spokenName(QQuickItem* item) {
    if (!item) return {};
    for (QObject* child : item->children())
        if (QByteArray(child->metaObject()->className()) == "QQuickAccessibleAttached")
            return child->property("name").toString();
    return {};
}

}  // namespace

class ViewerUseTest : public QObject, nevo::testing::ViewerAppFixture {
    Q_OBJECT

    std::unique_ptr<ViewerPageHost> host_;

    QQuickItem* item(const QString& name) { return visibleItem(host_->view.contentItem(), name); }
    QQuickItem* waitItem(const QString& name) {
        QQuickItem* found = nullptr;
        waitFor([&] { return (found = item(name)) != nullptr; });
        return found;
    }
    bool click(const QString& name) {
        QQuickItem* target = waitItem(name);
        if (!target) return false;
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&host_->view, Qt::LeftButton, {}, centre.toPoint());
        return true;
    }
    // The value a column row of the inspector shows (its identifier sits on its title part).
    QString columnRowValue(const QString& identifier) {
        QQuickItem* title = waitItem(identifier);
        QQuickItem* row = title ? title->parentItem()->parentItem() : nullptr;
        return row ? row->property("value").toString() : QString();
    }
    // Opens the app over the folder with a window model whose context is the app's, as the
    // application makes it (the inspector's recording column needs it).
    void launch() {
        host_.reset();
        workspace_.reset();
        app_.reset();
        openApp();
        workspace_ = std::make_unique<WorkspaceWindowModel>(
            windowContextOver(app_->model(), std::make_shared<GuiThreadExecutor>()));
    }
    static void save(const QImage& image, const QString& name) {
        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        image.save(dir + "/" + name);
    }
    void shotOf(const QString& name) {
        QTest::qWait(50);
        save(host_->view.grabWindow(), name);
    }
    QString montageChip() {
        return item(QStringLiteral("ViewerMontageButton"))->property("value").toString();
    }

private slots:

    void init() {
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
        const std::filesystem::path root = makeDocuments();
        nevo::Recording r =
            writeRecording(chainFile(), recordingId(1), "Chain", "QVR-00000001", 60, 1'735'689'601);
        nevo::MontagePreset imported;
        imported.id = recordingId(9);
        imported.name = "Original";
        imported.selectedChannelIndexes = r.selectedChannelIndexes;
        r.montagePreset = imported;
        nevo::store::RecordingLibrary(root).save({r});
        launch();
        workspace_->setInspectorVisible(true);
    }

    void cleanup() {
        host_.reset();
        closeApp();
    }

    // The montage chip and the inspector's Montage row name the montage chosen in the panel: a
    // name the system gave follows the mode, a typed one stays.
    void theMontageChipAndRowNameTheChosenMontage_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("firstRow");
        QTest::newRow("average reference") << "Average Reference"
                                           << ""
                                           << "Average Reference"
                                           << "Fp1-Avg";
        QTest::newRow("bipolar") << "Bipolar"
                                 << ""
                                 << "Bipolar"
                                 << "Fp1-F3";
        QTest::newRow("typed name stays") << "Average Reference"
                                          << "Night reference"
                                          << "Night reference"
                                          << "Fp1-Avg";
    }
    void theMontageChipAndRowNameTheChosenMontage() {
        QFETCH(QString, mode);
        QFETCH(QString, typedName);
        QFETCH(QString, shown);
        QFETCH(QString, firstRow);
        host_ = ViewerPageHost::open(app_.get(), workspace_.get(),
                                     nevo::testing::recordingTabKey(recordingId(1)), {1440, 800});
        QVERIFY(host_ && host_->settle(4));
        QCOMPARE(montageChip(), QStringLiteral("Original"));
        QCOMPARE(columnRowValue(QStringLiteral("RecordingMontageEntry")), QStringLiteral("Original"));

        QVERIFY(click(QStringLiteral("ViewerMontageButton")));
        QQuickItem* choice = waitItem(QStringLiteral("MontageModeChoice"));
        QVERIFY(choice);
        const QStringList modes{"Original", "Referential", "Average Reference", "Bipolar"};
        const QString option = QStringLiteral("WorkspaceChoice-") + QString::number(modes.indexOf(mode));
        QQuickItem* segment = visibleItem(choice, option);
        QVERIFY(segment);
        QTest::mouseClick(
            &host_->view, Qt::LeftButton, {},
            segment->mapToScene(QPointF(segment->width() / 2, segment->height() / 2)).toPoint());
        QQuickItem* name = waitItem(QStringLiteral("MontagePresetName"));
        QVERIFY(name);
        // The name field follows the mode while it holds the name the import gave.
        QVERIFY(waitFor([&] { return name->property("text").toString() == mode; }));
        if (!typedName.isEmpty()) {
            QVERIFY(click(QStringLiteral("MontagePresetName-Editor")));
            QTest::keyClick(&host_->view, Qt::Key_A, Qt::ControlModifier);
            for (const QChar c : typedName) QTest::keyClick(&host_->view, c.toLatin1());
        }
        QVERIFY(click(QStringLiteral("MontagePanelApply")));
        QVERIFY(waitFor([&] { return !host_->model->modalFlag(QStringLiteral("showMontage")); }));
        landWrites();

        QVERIFY(host_->settle(mode == QStringLiteral("Bipolar") ? 3 : 4));
        QCOMPARE(nevo::testing::listRows(host_->model->rowsModel()).front().toMap().value("label").toString(),
                 firstRow);
        QVERIFY(waitFor([&] { return montageChip() == shown; }));
        QCOMPARE(columnRowValue(QStringLiteral("RecordingMontageEntry")), shown);
        QCOMPARE(QString::fromStdString(storedRecording(recordingId(1)).montagePreset->name), shown);
        if (typedName.isEmpty())
            save(host_->view.grabWindow(), QStringLiteral("viewer-montage-chip-") +
                                               QString(QTest::currentDataTag()).replace(' ', '-') + ".png");
    }

    // The hover label follows the pointer over the traces and keeps a place of its own when the
    // pointer leaves them: nothing is printed.
    void theHoverLabelComesAndGoesQuietly() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("ViewerTraceArea")));
        host_ = ViewerPageHost::open(app_.get(), workspace_.get(),
                                     nevo::testing::recordingTabKey(recordingId(1)), {1280, 760});
        QVERIFY(host_ && host_->settle(4));
        QQuickItem* plot = waitItem(QStringLiteral("WaveformPlotArea"));
        QVERIFY(plot);
        for (int step = 0; step < 3; ++step) {
            QTest::mouseMove(&host_->view,
                             plot->mapToScene(QPointF(plot->width() * (0.3 + 0.2 * step), 40)).toPoint());
            QTest::qWait(30);
        }
        QVERIFY(waitItem(QStringLiteral("ViewerHoverLabel")));
        QTest::mouseMove(&host_->view, QPoint(host_->view.width() - 5, host_->view.height() - 5));
        QTest::qWait(50);
        QTest::mouseMove(&host_->view, plot->mapToScene(QPointF(plot->width() * 0.5, 60)).toPoint());
        QTest::qWait(30);
        QTest::mouseMove(&host_->view, QPoint(2, 2));
        QTest::qWait(50);
    }

    // Save Current Window… (the window menu) and Excluded Windows… (More) open the recording's
    // window editors over the window on screen, never a placeholder: the saved window keeps the
    // window and the rows on screen, the excluded one the window.
    void theWindowSheetsAreTheWindowEditors() {
        host_ = ViewerPageHost::open(app_.get(), workspace_.get(),
                                     nevo::testing::recordingTabKey(recordingId(1)), {1440, 800});
        QVERIFY(host_ && host_->settle(4));
        host_->model->paging()->setWindowStart(20);
        QVERIFY(host_->settle(4));

        QVERIFY(click(QStringLiteral("ViewerWindowMenu")));
        QVERIFY(click(QStringLiteral("ViewerSaveCurrentWindowButton")));
        QVERIFY(waitItem(QStringLiteral("SavedWindowsPanel")));
        QVERIFY(!item(QStringLiteral("WorkspacePlaceholderPage")));
        shotOf(QStringLiteral("viewer-save-window-sheet.png"));
        QVERIFY(click(QStringLiteral("SaveResearchWindowButton")));
        QVERIFY(waitFor([&] { return app_->model().savedWindows().size() == 1; }));
        const nevo::SavedResearchWindow saved = app_->model().savedWindows().front();
        QCOMPARE(saved.start, 20.0);
        QCOMPARE(saved.duration, 10.0);
        QCOMPARE(saved.channelIndexes.size(), std::size_t(4));
        QVERIFY(click(QStringLiteral("SavedWindowsPanelDone")));
        QVERIFY(waitFor([&] { return !host_->model->modalFlag(QStringLiteral("showSaveWindow")); }));

        QVERIFY(click(QStringLiteral("ViewerMoreMenu")));
        QVERIFY(click(QStringLiteral("ViewerMore-showExcludedWindows")));
        QVERIFY(waitItem(QStringLiteral("ExcludedWindowsPanel")));
        QVERIFY(!item(QStringLiteral("WorkspacePlaceholderPage")));
        QVERIFY(click(QStringLiteral("AddExcludedWindowButton")));
        QVERIFY(waitFor([&] { return app_->model().excludedWindows().size() == 1; }));
        QCOMPARE(app_->model().excludedWindows().front().startTime, 20.0);
        QCOMPARE(app_->model().excludedWindows().front().duration, 10.0);
    }

    // A montage change keeps only the selected rows it still shows: two rows picked by their
    // names, then Bipolar, whose rows are pairs: the count is the highlighted rows.
    // At 1320 points the inspector's width toggle widens it to half the tab, and back.
    void theInspectorWidensAndNarrowsOnItsToggle() {
        host_ = ViewerPageHost::open(app_.get(), workspace_.get(),
                                     nevo::testing::recordingTabKey(recordingId(1)), {1320, 770});
        QVERIFY(host_ && host_->settle(4));
        QQuickItem* toggle = waitItem(QStringLiteral("ViewerInspectorWidthToggle"));
        QVERIFY(toggle);
        QQuickItem* host = waitItem(QStringLiteral("viewerSidePanelHost"));
        QVERIFY(host);
        QTRY_COMPARE(host->width(), 340.0);
        QVERIFY(click(QStringLiteral("ViewerInspectorWidthToggle")));
        QTRY_VERIFY(host_->model->display()->inspectorWide());
        QTRY_COMPARE(host->width(), 660.0);
        QVERIFY(click(QStringLiteral("ViewerInspectorWidthToggle")));
        QTRY_COMPARE(host->width(), 340.0);
        host_->model->display()->setInspectorWide(false);
    }

    void aMontageChangeDropsTheSelectionItNoLongerShows() {
        host_ = ViewerPageHost::open(app_.get(), workspace_.get(),
                                     nevo::testing::recordingTabKey(recordingId(1)), {1440, 800});
        QVERIFY(host_ && host_->settle(4));
        ViewerModel& model = *host_->model;
        const auto highlighted = [&] {
            int n = 0;
            for (const auto& row : nevo::testing::listRows(model.rowsModel()))
                if (row.toMap().value("isSelected").toBool()) ++n;
            return n;
        };
        QVERIFY(click(QStringLiteral("ViewerRowLabel-channel-0")));
        QVERIFY(click(QStringLiteral("ViewerRowLabel-channel-2")));
        QTRY_COMPARE(model.inspector()->selectedCount(), 2);
        QCOMPARE(highlighted(), 2);

        QVERIFY(click(QStringLiteral("ViewerMontageButton")));
        QQuickItem* choice = waitItem(QStringLiteral("MontageModeChoice"));
        QVERIFY(choice);
        QQuickItem* average = visibleItem(choice, QStringLiteral("WorkspaceChoice-3"));
        QVERIFY(average);
        QTest::mouseClick(
            &host_->view, Qt::LeftButton, {},
            average->mapToScene(QPointF(average->width() / 2, average->height() / 2)).toPoint());
        QVERIFY(click(QStringLiteral("MontagePanelApply")));
        QVERIFY(waitFor([&] { return !model.modalFlag(QStringLiteral("showMontage")); }));
        QVERIFY(host_->settle(3));
        QTest::qWait(50);
        QCOMPARE(model.inspector()->selectedCount(), highlighted());
        QVERIFY(model.inspector()->selectedCount() < 2);
    }

    // Zoom to area through its overlay and back: the hint bar says what to do and cancels; Zoom
    // Back restores the window, the rows per screen and the row at the top, and disarms.
    void zoomToAreaAndBackRestoreTheView() {
        host_ = ViewerPageHost::open(app_.get(), workspace_.get(),
                                     nevo::testing::recordingTabKey(recordingId(1)), {1280, 760});
        QVERIFY(host_ && host_->settle(4));
        ViewerModel& model = *host_->model;
        model.paging()->setWindowStart(20);
        model.setRowsPerScreen(2);
        QVERIFY(host_->settle(4));
        const QVariantList before = nevo::testing::listRows(model.rowsModel());
        const double thirdTop = before.at(2).toMap().value("top").toDouble();
        model.setScrollOffset(thirdTop);  // C3 and P3 on screen

        QVERIFY(click(QStringLiteral("ViewerZoomAreaButton")));
        QVERIFY(model.tools()->isZoomAreaArmed());
        QQuickItem* hint = waitItem(QStringLiteral("ViewerZoomAreaHintText"));
        QVERIFY(hint);
        QCOMPARE(hint->property("text").toString(), QStringLiteral("Drag over the traces to zoom in"));
        QQuickItem* layer = waitItem(QStringLiteral("ViewerZoomAreaLayer"));
        QVERIFY(layer);
        shotOf(QStringLiteral("viewer-zoom-area-armed.png"));
        QVERIFY(click(QStringLiteral("ViewerZoomAreaCancel")));
        QVERIFY(waitFor([&] { return !model.tools()->isZoomAreaArmed(); }));
        QVERIFY(!item(QStringLiteral("ViewerZoomAreaHintText")));

        // A drag over the right half of the plot, across the upper row on screen.
        QVERIFY(click(QStringLiteral("ViewerZoomAreaButton")));
        QQuickItem* overlay = waitItem(QStringLiteral("ViewerZoomAreaOverlay"));
        QVERIFY(overlay);
        const QPointF from = overlay->mapToScene(QPointF(overlay->width() * 0.5 + 2, 60));
        const QPointF to = overlay->mapToScene(QPointF(overlay->width() - 2, 120));
        QTest::mousePress(&host_->view, Qt::LeftButton, {}, from.toPoint());
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&host_->view, (from + (to - from) * step / 10.0).toPoint());
        QTest::mouseRelease(&host_->view, Qt::LeftButton, {}, to.toPoint());
        QVERIFY(waitFor([&] { return model.paging()->zoomHistoryCount() == 1; }));
        QCOMPARE(model.rowsPerScreen(), 1);
        QVERIFY(model.paging()->windowStart() >= 24.9);
        QVERIFY(model.paging()->windowDuration() <= 5.1);
        QVERIFY(host_->settle(4));

        // Armed again, then Zoom Back.
        QVERIFY(click(QStringLiteral("ViewerZoomAreaButton")));
        QVERIFY(model.tools()->isZoomAreaArmed());
        QVERIFY(click(QStringLiteral("ViewerZoomBackButton")));
        QVERIFY(waitFor([&] { return model.paging()->zoomHistoryCount() == 0; }));
        QCOMPARE(model.tools()->isZoomAreaArmed(), false);
        QCOMPARE(model.paging()->windowStart(), 20.0);
        QCOMPARE(model.paging()->windowDuration(), 10.0);
        QCOMPARE(model.rowsPerScreen(), 2);
        QCOMPARE(model.scrollOffset(), thirdTop);
    }

    // At 1280 x 720 the Scale and More menus fit the window or scroll; a long filter text is cut
    // with an ellipsis inside its chip; a bipolar label takes a second line in a tall row.
    void theToolbarAndRowsFitTheirText_data() {
        QTest::addColumn<QString>("menu");
        QTest::newRow("scale") << "ViewerAmplitudeMenu";
        QTest::newRow("more") << "ViewerMoreMenu";
    }
    void theToolbarAndRowsFitTheirText() {
        QFETCH(QString, menu);
        nevo::Recording r = storedRecording(recordingId(1));
        nevo::MontagePreset bipolar = *r.montagePreset;
        bipolar.mode = nevo::MontageMode::bipolar;
        bipolar.name = "Bipolar";
        nevo::BipolarPair pair;
        pair.id = recordingId(8);
        pair.firstChannelIndex = 0;
        pair.secondChannelIndex = 1;
        pair.outputLabel = "squarewave-ramp";
        bipolar.bipolarPairs = {pair};
        r.montagePreset = bipolar;
        QVERIFY(app_->model().updateRecording(r));
        host_ = ViewerPageHost::open(app_.get(), workspace_.get(),
                                     nevo::testing::recordingTabKey(recordingId(1)), {1280, 720});
        QVERIFY(host_ && host_->settle(1));
        nevo::FilterSettings filter = nevo::FilterSettings::defaults;
        filter.setHighPassEnabled(true);
        filter.setLowPassEnabled(true);
        filter.setNotchHz(50);
        host_->model->display()->setFilterSettings(filter);
        QVERIFY(host_->settle(1));

        QQuickItem* chip = item(QStringLiteral("ViewerFilterButton"));
        QVERIFY(chip);
        QQuickItem* value = visibleItem(chip, QStringLiteral("PickLabelValue"));
        QVERIFY(value);
        QVERIFY(
            value->property("text").toString().startsWith(QStringLiteral("HP 0.50 Hz | LP 70 Hz | Notch")));
        QVERIFY(chip->width() <= 236.5);
        QVERIFY(value->mapToItem(chip, QPointF(value->width(), 0)).x() <= chip->width());
        QVERIFY(value->property("truncated").toBool());

        QQuickItem* label = waitItem(QStringLiteral("ViewerRowLabelText"));
        QVERIFY(label);
        QCOMPARE(label->property("text").toString(), QStringLiteral("squarewave-ramp"));
        QVERIFY2(!label->property("truncated").toBool(), "the label is cut in a row with room");

        QVERIFY(click(menu));
        QObject* popup = item(menu)->property("menu").value<QObject*>();
        QVERIFY(popup);
        QVERIFY(waitFor([&] { return popup->property("opened").toBool(); }));
        auto* list = popup->property("contentItem").value<QQuickItem*>();
        QVERIFY(list);
        const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        QVERIFY2(shown.top() >= 0 && shown.bottom() <= 720.5,
                 qPrintable(QStringLiteral("%1 .. %2").arg(shown.top()).arg(shown.bottom())));
        if (list->property("contentHeight").toDouble() > list->height() + 0.5)
            QVERIFY2(list->property("interactive").toBool(), "a menu taller than the window scrolls");
        shotOf(QStringLiteral("viewer-menu-") + QString(QTest::currentDataTag()) + "-1280x720.png");
        QTest::keyClick(&host_->view, Qt::Key_Escape);
    }

    // Help texts name their shortcuts as this platform writes them: the toolbar's, the annotation
    // list's, the annotate hint's and the caliper's; no other platform's key glyph anywhere.
    void helpTextsShowNativeShortcuts() {
        host_ = ViewerPageHost::open(app_.get(), workspace_.get(),
                                     nevo::testing::recordingTabKey(recordingId(1)), {1440, 800});
        QVERIFY(host_ && host_->settle(4));
        ViewerModel& model = *host_->model;
        if (!model.tools()->caliperVisible()) model.tools()->toggleCaliper();
        model.annotations()->setAnnotating(true);
        QVERIFY(click(QStringLiteral("ViewerInspectorTab-Annotations")));
        const auto native = [](const char* portable) {
            return QKeySequence(QString::fromLatin1(portable), QKeySequence::PortableText)
                .toString(QKeySequence::NativeText);
        };
        struct Case {
            const char* item;
            const char* title;
            const char* portable;
        };
        for (const Case& c : {Case{"ViewerMontageButton", "Montage", "Shift+Ctrl+M"},
                              Case{"ViewerChannelsButton", "Channels", "Shift+Ctrl+C"},
                              Case{"ViewerFilterButton", "Display Filter", "Shift+Ctrl+F"},
                              Case{"ViewerPolarityToggle", "Switch Polarity", "Shift+Ctrl+P"}}) {
            QQuickItem* button = waitItem(QString::fromLatin1(c.item));
            QVERIFY2(button, c.item);
            QCOMPARE(button->property("help").toString(),
                     QString::fromLatin1(c.title) + " (" + native(c.portable) + ")");
        }
        QStringList segments;
        for (const QVariant& v : model.commands()->modeSegments() + model.commands()->zoomSegments())
            segments << v.toMap().value("help").toString();
        QVERIFY(segments.contains(QStringLiteral("Zoom Back (") + native("Shift+Ctrl+Backspace") + ")"));
        // The Mac's Control is this desktop's Super key, and the help names it so.
        QVERIFY2(segments.contains(QStringLiteral("Annotation Mode (Super+Ctrl+A)")),
                 qPrintable(segments.join('|')));
        // Every help and tooltip text on the page: no Command, Shift, Control, Option or Delete glyph.
        const QRegularExpression glyphs(QStringLiteral("[\u2318\u21e7\u2303\u2325\u232b]"));
        int texts = 0;
        std::function<void(QObject*)> walk = [&](QObject* o) {
            for (const char* name : {"help", "text"}) {
                const QVariant v = o->property(name);
                if (v.typeId() != QMetaType::QString) continue;
                ++texts;
                QVERIFY2(!v.toString().contains(glyphs), qPrintable(o->objectName() + ": " + v.toString()));
            }
            for (QObject* child : o->children()) walk(child);
            if (auto* item = qobject_cast<QQuickItem*>(o))
                for (QQuickItem* child : item->childItems())
                    if (child->parent() != o) walk(child);
        };
        walk(host_->view.contentItem());
        QVERIFY(texts > 50);
    }

    // A caliper handle's cursor goes where the pointer is, pressed and dragged; while a handle
    // is held the wheel pans nothing.
    void caliperHandlesFollowThePointerAndHoldThePanning() {
        host_ = ViewerPageHost::open(app_.get(), workspace_.get(),
                                     nevo::testing::recordingTabKey(recordingId(1)), {1280, 760});
        QVERIFY(host_ && host_->settle(4));
        ViewerModel& model = *host_->model;
        model.paging()->setWindowStart(20);
        QVERIFY(host_->settle(4));
        if (!model.tools()->caliperVisible()) model.tools()->toggleCaliper();
        QQuickItem* plot = waitItem(QStringLiteral("WaveformCaliperPlot"));
        QVERIFY(plot);
        for (const char* letter : {"A", "B"}) {
            QQuickItem* handle = waitItem(QStringLiteral("CaliperCursor") + letter);
            QVERIFY(handle);
            const bool isA = QByteArray(letter) == "A";
            const QPointF press = handle->mapToScene(QPointF(handle->width() / 2 + 8, handle->height() / 2));
            const double target = isA ? 200 : 520;
            const QPointF end = plot->mapToScene(QPointF(target, handle->height() / 2));
            QTest::mousePress(&host_->view, Qt::LeftButton, {}, press.toPoint());
            const double pressed = isA ? model.tools()->caliperA() : model.tools()->caliperB();
            QVERIFY2(std::abs(pressed * plot->width() - plot->mapFromScene(press).x()) < 1.5,
                     qPrintable(QStringLiteral("%1 pressed at %2, cursor at %3")
                                    .arg(letter)
                                    .arg(plot->mapFromScene(press).x())
                                    .arg(pressed * plot->width())));
            for (int step = 1; step <= 8; ++step)
                QTest::mouseMove(&host_->view, (press + (end - press) * step / 8.0).toPoint());
            QVERIFY(model.tools()->caliperInteracting());
            // A trackpad pan while a handle is held (as the trace area's wheel handler hands it
            // on): the window and the rows stay.
            for (int i = 0; i < 6; ++i) model.paging()->scrollDelta(-30, 0, plot->width());
            model.paging()->scrollEnded(plot->width());
            QCOMPARE(model.paging()->windowStart(), 20.0);
            QTest::mouseRelease(&host_->view, Qt::LeftButton, {}, end.toPoint());
            const double released = isA ? model.tools()->caliperA() : model.tools()->caliperB();
            QVERIFY2(std::abs(released * plot->width() - target) < 1.5,
                     qPrintable(QStringLiteral("%1 released at %2, cursor at %3")
                                    .arg(letter)
                                    .arg(target)
                                    .arg(released * plot->width())));
        }
        // Not held, the same pan moves the window.
        QVERIFY(waitFor([&] { return !model.tools()->caliperInteracting(); }));
        for (int i = 0; i < 6; ++i) model.paging()->scrollDelta(-30, 0, plot->width());
        model.paging()->scrollEnded(plot->width());
        QVERIFY(model.paging()->windowStart() > 20.0);
    }

    // A text field keeps the viewer's keys while it edits; when it ends editing the keys come
    // back to the traces.
    void aTextFieldThatEndsEditingGivesTheKeysBack() {
        host_ = ViewerPageHost::open(app_.get(), workspace_.get(),
                                     nevo::testing::recordingTabKey(recordingId(1)), {1280, 760});
        QVERIFY(host_ && host_->settle(4));
        ViewerModel& model = *host_->model;
        host_->field->forceActiveFocus();
        QTest::keyClick(&host_->view, Qt::Key_PageDown);
        QCOMPARE(model.paging()->windowStart(), 0.0);
        // The field ends editing as the focus moves to something that takes no text.
        host_->host->forceActiveFocus();
        QVERIFY(!host_->field->hasActiveFocus());
        QVERIFY(waitFor([&] { return host_->page->hasActiveFocus(); }));
        QTest::keyClick(&host_->view, Qt::Key_PageDown);
        QCOMPARE(model.paging()->windowStart(), 10.0);
    }

    // The inspector's live spectrum of a selected row under each montage: the raw samples of
    // the recording, re-referenced as the rows show them.
    void theLiveSpectrumFollowsTheMontage_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("original") << "Original";
        QTest::newRow("average reference") << "Average Reference";
        QTest::newRow("bipolar") << "Bipolar";
    }
    void theLiveSpectrumFollowsTheMontage() {
        QFETCH(QString, mode);
        nevo::Recording r = storedRecording(recordingId(1));
        r.montagePreset->mode = nevo::enums::parse<nevo::MontageMode>(mode.toStdString()).value();
        r.montagePreset->name = mode.toStdString();
        if (r.montagePreset->mode == nevo::MontageMode::bipolar) {
            nevo::BipolarPair pair;
            pair.id = recordingId(8);
            pair.firstChannelIndex = 0;
            pair.secondChannelIndex = 2;
            pair.outputLabel = "Fp1-C3";
            r.montagePreset->bipolarPairs = {pair};
        }
        QVERIFY(app_->model().updateRecording(r));
        host_ = ViewerPageHost::open(app_.get(), workspace_.get(),
                                     nevo::testing::recordingTabKey(recordingId(1)), {1440, 800});
        ViewerModel& model = *host_->model;
        QVERIFY(host_ && waitFor([&] { return model.rowCount() > 0 && !model.paging()->isLoading(); }));
        const QVariantList rows = nevo::testing::listRows(model.rowsModel());
        model.setSelectedTraceIds({rows.front().toMap().value("traceId").toString()});
        QVERIFY(click(QStringLiteral("ViewerInspectorTab-Analysis")));
        QQuickItem* card = waitItem(QStringLiteral("ViewerLiveSpectrumCard"));
        QVERIFY(card);
        auto* spectrum = card->property("model").value<QObject*>();
        QVERIFY(waitFor([&] {
            return spectrum->property("hasChart").toBool() ||
                   !spectrum->property("message").toString().isEmpty();
        }));
        QVERIFY2(spectrum->property("hasChart").toBool(),
                 qPrintable(spectrum->property("message").toString()));
        QVERIFY(spectrum->property("summary").toString().endsWith(QStringLiteral("Original Raw Data")));
        auto* legend = spectrum->property("legend").value<QAbstractItemModel*>();
        QVERIFY(legend);
        QCOMPARE(legend->rowCount(), 1);
    }

    // A tab that shows a saved run draws the run replayed on the window's raw samples (here a
    // common average reference: the rows sum to zero), never raw in its place and never the
    // "Cleaned signal unavailable" note.
    void aCleanedRunLoadsInTheViewer() {
        const nevo::Recording r = storedRecording(recordingId(1));
        nevo::PreprocessingRun run;
        run.id = recordingId(7);
        run.recordingId = r.id;
        run.name = "Average run";
        run.createdAt = nevo::Timestamp::fromUnixSeconds(1'735'689'900);
        nevo::PreprocessingReferenceSettings reference;
        reference.method = nevo::PreprocessingReferenceMethod::commonAverage;
        run.referenceSettings = reference;
        run.inputContract = nevo::fixedReferenceInputContract({0, 1, 2, 3}, {}, reference, r, {});
        QVERIFY(app_->model().savePreprocessingRun(run));
        workspace_->core().session(r.id)->cleanedRunID = run.id;
        host_ = ViewerPageHost::open(app_.get(), workspace_.get(), nevo::testing::recordingTabKey(r.id),
                                     {1280, 760});
        QVERIFY(host_);
        ViewerModel& model = *host_->model;
        QVERIFY(model.showsCleanedRun());
        QVERIFY(waitFor([&] {
            return !model.paging()->isLoading() &&
                   (model.rowCount() > 0 || item(QStringLiteral("ViewerCleanedUnavailable")));
        }));
        QVERIFY(!item(QStringLiteral("ViewerCleanedUnavailable")));
        QVERIFY(host_->settle(4));
        const std::vector<nevo::SignalTrace>& traces = model.paging()->traces();
        QCOMPARE(traces.size(), std::size_t(4));
        double worst = 0;
        for (std::size_t i = 0; i < traces.front().samples.size(); i += 97) {
            double sum = 0;
            for (const auto& t : traces) sum += t.samples[i];
            worst = std::max(worst, std::abs(sum));
        }
        QVERIFY2(worst < 1e-6, qPrintable(QString::number(worst)));
        // The chip and the inspector say what the tab shows: a run without ICA.
        const QVariantMap shown = model.cleanedRun();
        QCOMPARE(shown.value("removed").toString(), QStringLiteral("No ICA"));
        QCOMPARE(shown.value("badChannels").toString(), QStringLiteral("None marked"));
        QCOMPARE(shown.value("data").toString(), QStringLiteral("Saved Preprocessing Run | Average run"));
        QCOMPARE(shown.value("spokenChip").toString(), QStringLiteral("Preprocessed signal"));
        QQuickItem* chip = item(QStringLiteral("ViewerCleanedChipText"));
        QVERIFY(chip && chip->isVisible());
        QCOMPARE(chip->property("text").toString(), QStringLiteral("Preprocessed"));
        shotOf(QStringLiteral("viewer-cleaned-run.png"));
        // Without ICA there is no switch, and the flag set another way loads nothing more.
        QVERIFY(!item(QStringLiteral("ViewerShowOriginalToggle")));
        model.display()->setShowsOriginal(true);
        QVERIFY(host_->settle(4));
        QVERIFY(!model.paging()->originalWindow());
        QCOMPARE(model.paging()->traces().size(), std::size_t(4));
    }

    // A run that took ICA components out: the chip counts them and the "Show Original" switch
    // loads the same run with them kept, drawn in grey under each row (here the removed
    // component is all of Fp1, so its cleaned row is flat and the grey sine shows alone).
    void showOriginalDrawsTheRunWithoutItsICAUnderTheRows() {
        const nevo::Recording r = storedRecording(recordingId(1));
        nevo::PreprocessingRun run;
        run.id = recordingId(7);
        run.recordingId = r.id;
        run.name = "ICA run";
        run.createdAt = nevo::Timestamp::fromUnixSeconds(1'735'689'900);
        run.inputContract = nevo::fixedReferenceInputContract({0, 1, 2, 3}, {}, std::nullopt, r, {});
        nevo::ICADecomposition d;
        d.channelIndexes = {0, 1, 2, 3};
        d.channelLabels = {"Fp1", "F3", "C3", "P3"};
        d.sampleRate = 256;
        d.unmixing = {{1, 0, 0, 0}};
        d.mixing = {{1}, {0}, {0}, {0}};
        d.rank = 1;
        d.varianceShare = {1};
        d.scores.resize(1);
        run.icaRemoval = nevo::PreprocessingICARemoval{1, d, {0}};
        QVERIFY(app_->model().savePreprocessingRun(run));
        workspace_->core().session(r.id)->cleanedRunID = run.id;
        workspace_->setInspectorVisible(false);
        host_ = ViewerPageHost::open(app_.get(), workspace_.get(), nevo::testing::recordingTabKey(r.id),
                                     {1280, 760});
        QVERIFY(host_ && host_->settle(4));
        ViewerModel& model = *host_->model;
        QCOMPARE(item(QStringLiteral("ViewerCleanedChipText"))->property("text").toString(),
                 QStringLiteral("ICA cleaned | 1 removed"));
        QCOMPARE(spokenName(item(QStringLiteral("ViewerCleanedChip"))),
                 QStringLiteral("ICA cleaned, 1 components removed"));
        QQuickItem* toggle = item(QStringLiteral("ViewerShowOriginalToggle"));
        QVERIFY(toggle);
        QVERIFY(!toggle->property("checked").toBool());
        QVERIFY(item(QStringLiteral("ViewerShowOriginalLabel")));
        QVERIFY(!model.paging()->originalWindow());

        // The grey of the underlay (55 % over the white rows) in the rows' area of a grab.
        const auto greyPixels = [&] {
            const QImage shot = host_->view.grabWindow();
            const QRectF area =
                host_->rows->mapRectToScene(QRectF(0, 0, host_->rows->width(), host_->rows->height()));
            const qreal ratio = shot.devicePixelRatio();
            int n = 0;
            for (int y = int(area.top() * ratio); y < int(area.bottom() * ratio) && y < shot.height(); ++y)
                for (int x = int(area.left() * ratio); x < int(area.right() * ratio) && x < shot.width();
                     ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    if (std::abs(c.red() - 188) <= 8 && std::abs(c.green() - 191) <= 8 &&
                        std::abs(c.blue() - 197) <= 8)
                        ++n;
                }
            return n;
        };
        const int before = greyPixels();

        QVERIFY(click(QStringLiteral("ViewerShowOriginalToggle")));
        QVERIFY(model.display()->showsOriginal());
        QVERIFY(workspace_->core().session(r.id)->showsOriginal);
        QVERIFY(host_->settle(4));
        const nevo::WaveformWindow original = model.paging()->originalWindow();
        QVERIFY(original);
        QCOMPARE(original->size(), std::size_t(4));
        const std::vector<nevo::SignalTrace>& cleaned = model.paging()->traces();
        double cleanedPeak = 0, originalPeak = 0;
        for (double v : cleaned[0].samples) cleanedPeak = std::max(cleanedPeak, std::abs(v));
        for (double v : (*original)[0].samples) originalPeak = std::max(originalPeak, std::abs(v));
        QVERIFY2(cleanedPeak < 1e-6 && originalPeak > 10,
                 qPrintable(QStringLiteral("%1 %2").arg(cleanedPeak).arg(originalPeak)));
        // The other rows lost nothing: their cleaned and original traces are the same.
        QCOMPARE(cleaned[2].samples, (*original)[2].samples);
        QVERIFY(toggle->property("checked").toBool());
        QTest::qWait(50);
        const int shown = greyPixels();
        QVERIFY2(shown > before + 200, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(shown)));
        shotOf(QStringLiteral("viewer-show-original.png"));
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("dark"));
        QVERIFY(host_->settle(4));
        shotOf(QStringLiteral("viewer-show-original-dark.png"));
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
        QVERIFY(host_->settle(4));

        // At the most compact density the chip is short and the switch loses its visible label.
        // The switch sits in the cleaned-run controls, which sit in the signal group.
        QQuickItem* group = item(QStringLiteral("ViewerShowOriginalGroup"))->parentItem()->parentItem();
        const QVariant density = group->property("density");
        group->setProperty("density", 2);
        QCOMPARE(item(QStringLiteral("ViewerCleanedChipText"))->property("text").toString(),
                 QStringLiteral("ICA | 1"));
        QVERIFY(item(QStringLiteral("ViewerShowOriginalToggle")));
        QVERIFY(!item(QStringLiteral("ViewerShowOriginalLabel")));
        group->setProperty("density", density);

        // Off again: the grey goes at once, and the next window comes without it.
        QVERIFY(click(QStringLiteral("ViewerShowOriginalToggle")));
        QVERIFY(!model.display()->showsOriginal());
        // The switch follows the flag however it changes (the menu command writes it too).
        model.display()->setShowsOriginal(true);
        QVERIFY(toggle->property("checked").toBool());
        model.display()->setShowsOriginal(false);
        QVERIFY(!toggle->property("checked").toBool());
        QVERIFY(host_->settle(4));
        QVERIFY(!model.paging()->originalWindow());
        QTest::qWait(50);
        QVERIFY(greyPixels() <= before + 20);
    }

    // The inspector's recording column opens from a viewer tab what it opens from the library:
    // each Tools row its panel, each Workspace Link its section's page, Research Handoff the
    // recording's handoff page tab, which the column opens without the viewer's window (from its
    // own start; the window's handoff is Export Current View's), anchored to the recording.
    void theInspectorColumnRowsOpenWhatTheLibraryOpens_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("opens");
        QTest::newRow("channels") << "RecordingChannelsEntry"
                                  << "ChannelsPanel";
        QTest::newRow("montage") << "RecordingMontageEntry"
                                 << "MontagePanel";
        QTest::newRow("electrode map") << "RecordingElectrodeMapEntry"
                                       << "RecordingElectrodeMap";
        QTest::newRow("filter") << "RecordingFilterEntry"
                                << "FilterPanel";
        QTest::newRow("excluded windows") << "RecordingExcludedWindowsEntry"
                                          << "ExcludedWindowsPanel";
        QTest::newRow("saved windows") << "RecordingSavedWindowsEntry"
                                       << "SavedWindowsPanel";
        QTest::newRow("recording files") << "RecordingFilesEntry"
                                         << "RecordingFilesTiles";
        QTest::newRow("analysis history") << "RecordingAnalysisHistoryEntry"
                                          << "home:history";
        QTest::newRow("preprocessing runs") << "RecordingPreprocessingRunsEntry"
                                            << "home:preprocessingRuns";
        QTest::newRow("research handoffs") << "RecordingHandoffBundlesEntry"
                                           << "home:researchHandoffs";
        QTest::newRow("project workspace") << "RecordingProjectWorkspaceEntry"
                                           << "home:projectWorkspace";
        QTest::newRow("research handoff") << "RecordingCreateResearchHandoffButton"
                                          << "page:handoff|%1|-|-|-|-|-|live";
    }
    void theInspectorColumnRowsOpenWhatTheLibraryOpens() {
        QFETCH(QString, row);
        QFETCH(QString, opens);
        host_ = ViewerPageHost::open(app_.get(), workspace_.get(),
                                     nevo::testing::recordingTabKey(recordingId(1)), {1440, 1400});
        QVERIFY(host_ && host_->settle(4));
        QVERIFY(waitItem(QStringLiteral("WorkspaceRecordingColumn")));
        // The viewer's tab is the window's front tab, as when its inspector is clicked.
        QVERIFY(workspace_->openRecordingTab(nevo::qt::quuid(recordingId(1))));
        QCOMPARE(workspace_->selectedTabKind(), QStringLiteral("recording"));
        QVERIFY(click(row));
        if (opens.startsWith(QStringLiteral("home:"))) {
            // A section page leaves the viewer tab for the home tab's section, scoped to the recording.
            QVERIFY(waitFor([&] { return workspace_->selectedTabKind() == QStringLiteral("home"); }));
            QCOMPARE(workspace_->homeSectionScope().value("page").toString(), opens.mid(5));
            return;
        }
        if (opens.startsWith(QStringLiteral("page:"))) {
            QVERIFY(waitFor([&] { return workspace_->selectedTabKind() == QStringLiteral("page"); }));
            const auto& page = workspace_->core().pageTabs().back();
            QCOMPARE(QString::fromStdString(page.key),
                     opens.mid(5).arg(QString::fromStdString(recordingId(1).text())));
            QCOMPARE(page.anchorRecordingID, std::optional<nevo::Uuid>(recordingId(1)));
            return;
        }
        QVERIFY(waitItem(opens));
        shotOf(QStringLiteral("viewer-inspector-") + QString(QTest::currentDataTag()).replace(' ', '-') +
               ".png");
        // The panel closes before the page goes.
        auto* column = item(QStringLiteral("WorkspaceRecordingColumn"));
        column->property("controller").value<QObject*>()->setProperty("activeSheet", QString());
        QVERIFY(waitFor([&] { return !item(opens); }));
    }

    // Auto-fit on a DC-coupled BDF (sines of about 100 uV on offsets of hundreds of microvolts):
    // every row's trace spans most of its row, whatever its offset.
    void autoFitFillsEveryRowOfADcCoupledRecording() {
        const QString shared = qEnvironmentVariable("NEVOSCAN_SHARED_DIR");
        const std::filesystem::path bdf =
            std::filesystem::path((shared.isEmpty() ? QStringLiteral("../shared") : shared).toStdString()) /
            "testdata" / "external" / "Newtest17-256.bdf";
        if (!std::filesystem::is_regular_file(bdf))
            QSKIP("the shared external test data is not there (set NEVOSCAN_SHARED_DIR)");
        // As an import keeps it: a copy in the library's Recordings folder, the trigger channel off.
        const nevo::Uuid id = recordingId(2);
        const std::filesystem::path copy = documents() / ("Recordings/" + id.text() + ".bdf");
        std::filesystem::copy_file(bdf, copy);
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(copy);
        nevo::Recording r =
            nevo::testing::recordingOf(header, id, "Newtest", "QVR-00000002", 60, 1'735'689'700);
        r.sandboxRelativePath = "Recordings/" + id.text() + ".bdf";
        r.format = nevo::RecordingFormat::bdf;
        std::erase_if(r.selectedChannelIndexes, [&](std::int64_t i) {
            return header.channels[static_cast<std::size_t>(i)].label == "Status";
        });
        QCOMPARE(r.selectedChannelIndexes.size(), std::size_t(16));
        auto all = app_->model().recordings();
        all.push_back(r);
        nevo::store::RecordingLibrary(documents()).save(all);
        launch();
        workspace_->setInspectorVisible(false);
        host_ = ViewerPageHost::open(app_.get(), workspace_.get(), nevo::testing::recordingTabKey(id),
                                     {1280, 900});
        QVERIFY(host_ && host_->settle(16));
        // No display filter: the offsets reach the rows as recorded.
        host_->model->display()->setFilterSettings(nevo::FilterSettings::defaults);
        QVERIFY(host_->settle(16));

        QVERIFY(click(QStringLiteral("ViewerAmplitudeMenu")));
        QVERIFY(click(QStringLiteral("AmplitudeModeAutoFit")));
        QVERIFY(waitFor([&] { return host_->model->display()->amplitudeAutoFit(); }));
        // The menu closes after its choice; nothing covers the traces.
        QVERIFY(waitFor([&] { return !item(QStringLiteral("AmplitudeModeAutoFit")); }));
        // The pointer leaves the traces: no cursor line crosses the rows.
        QTest::mouseMove(&host_->view, host_->rows->mapToScene(QPointF(-50, 5)).toPoint());
        QVERIFY(waitFor([&] { return host_->model->tools()->hover().isEmpty(); }));
        QVERIFY(host_->settle(16));
        QTest::qWait(50);
        const QImage grab = host_->view.grabWindow();
        const QPointF origin = host_->rows->mapToScene(QPointF(0, 0));
        const QColor ground =
            grab.pixelColor(static_cast<int>(origin.x()) + 2, static_cast<int>(origin.y()) + 2);
        const auto inked = [&](int x, int y) {
            const QColor c = grab.pixelColor(x, y);
            return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                       std::abs(c.blue() - ground.blue()) >
                   120;
        };
        const QVariantList rows = nevo::testing::listRows(host_->model->rowsModel());
        QCOMPARE(rows.size(), 16);
        for (const QVariant& v : rows) {
            const QVariantMap row = v.toMap();
            const int top =
                static_cast<int>(origin.y() + row.value("top").toDouble() - host_->model->scrollOffset());
            const int height = static_cast<int>(row.value("height").toDouble());
            if (top < 0 || top + height > grab.height()) continue;
            int first = -1, last = -1;
            for (int y = top + 2; y < top + height - 2; ++y)
                for (int x = static_cast<int>(origin.x()) + 4;
                     x < static_cast<int>(origin.x() + host_->rows->width()) - 4; x += 2)
                    if (inked(x, y)) {
                        if (first < 0) first = y;
                        last = y;
                        break;
                    }
            const double share = first < 0 ? 0 : static_cast<double>(last - first + 1) / height;
            QVERIFY2(
                share >= 0.6,
                qPrintable(
                    QStringLiteral("%1 spans %2 of its row").arg(row.value("label").toString()).arg(share)));
        }
        save(grab, QStringLiteral("viewer-autofit-bdf.png"));
    }
};

NEVOSCAN_QTEST_MAIN(ViewerUseTest)
#include "tst_viewer_use.moc"
