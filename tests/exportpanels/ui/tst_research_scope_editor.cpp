// The research range editor on screen: the kind tiles write the caller's choice, each kind shows
// its card, the saved-window menu, and the channel grid with its count, All/None, the chips of a
// BDF recording (its Status channel not offered, named in the footnote) and the scroll box.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTest/quicktest.h>
#include <QTest>
#include <memory>

#include "exportpanels/ui/ResearchScopeEditorModel.h"
#include "kit/ui/QtConversions.h"
#include "support/QtTestMain.h"
#include "support/RecordingFixture.h"

namespace ep = nevo::exportpanels;

namespace {

// Depth-first search over visual children, the root itself included, that returns the first item
// with the name. Hidden items match too, so a null result means the item does not exist, not that
// it is out of sight.
QQuickItem* find(QQuickItem* root, const QString& name) {
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = find(child, name)) return found;
    return nullptr;
}

// Fp1 at 256 Hz, Cz at 128 Hz, the Status channel of a BDF file, over 100.5 s.
nevo::Recording bdfRecording() {
    // The two voltage channels differ in rate, so sample counts have to be summed per channel. The
    // status channel stays in the recording's own list and selection, so leaving it out of the
    // grid is up to the editor.
    nevo::Recording r = nevo::testing::minimalRecording();
    r.format = nevo::RecordingFormat::bdf;
    r.durationSeconds = 100.5;
    nevo::EDFChannel cz = nevo::testing::channel(1, "Cz");
    cz.sampleRate = 128;
    nevo::EDFChannel status = nevo::testing::channel(2, "Status");
    status.physicalDimension = "Boolean";
    status.isTriggerStatusChannel = true;
    r.channels = {nevo::testing::channel(0, "Fp1"), cz, status};
    r.channelCount = 3;
    r.selectedChannelIndexes = {0, 1, 2};
    return r;
}

}  // namespace

// Each test opens a fresh window holding one editor model shared by the range editor and the
// channel grid, acts on it by mouse, and then checks both the choices written back and what the
// items show.
class ResearchScopeEditorTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    // Declared after the engine, so it is destroyed before the engine its items were created with.
    std::unique_ptr<QQuickWindow> window_;
    // Not owned: the model lives inside the window and this pointer dangles once window_ is reset,
    // until the next open().
    ResearchScopeEditorModel* editor_ = nullptr;
    // Choices the editor sent out through its writer, oldest first. Emptied after each test, so
    // sizes count the writes of one test only.
    std::vector<ep::ResearchRangeChoice> writes_;

    // Builds the window from inline QML and wires the model. A failing QVERIFY returns only from
    // this helper, which is why every test asks currentTestFailed() right after calling it.
    void open(nevo::Recording recording, std::optional<nevo::ExportWindowContext> viewer,
              std::vector<nevo::SavedResearchWindow> windows, ep::ResearchRangeChoice choice) {
        QQmlComponent component(&engine_);
        component.setData(
            QByteArrayLiteral("import QtQuick\nimport QtQuick.Window\nimport Nevoscan.ExportPanels\n"
                              "Window { width: 460; height: 760; visible: true\n"
                              "  ResearchScopeEditorModel { id: scope; objectName: \"scope\" }\n"
                              "  Column { width: 440; x: 10; spacing: 14\n"
                              "    ResearchScopeRangeEditor { width: parent.width; editor: scope }\n"
                              "    ResearchScopeChannelGrid { width: parent.width; editor: scope } } }"),
            QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(window_, qPrintable(component.errorString()));
        // Looked up by objectName; the QML id of the same spelling is not visible to findChild.
        editor_ = window_->findChild<ResearchScopeEditorModel*>(QStringLiteral("scope"));
        QVERIFY(editor_);
        editor_->setSource(std::move(recording), std::move(viewer), std::move(windows),
                           {"Data Range", true, std::nullopt, std::nullopt});
        // Set before the writer is installed, so the starting choice does not count as a write and
        // the first user action gives writes_ a size of 1.
        editor_->setChoice(choice);
        // The caller's binding: it keeps every write and hands it back.
        editor_->setWriter([this](const ep::ResearchRangeChoice& next) {
            writes_.push_back(next);
            // Handing the choice back closes the loop, and the items then show the new state. It
            // relies on setChoice not calling the writer, or the two would recurse without end.
            editor_->setChoice(next);
        });
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    QQuickItem* item(const QString& name) {
        // From the window's root, so the open menus of the overlay are searched too.
        QQuickItem* root = window_->contentItem();
        while (root->parentItem()) root = root->parentItem();
        // Checks that expect an absent item also pass through here, so the warning appears in
        // passing runs too.
        QQuickItem* found = find(root, name);
        if (!found) qWarning("no item named %s", qPrintable(name));
        return found;
    }
    // False both for a missing item and for one hidden itself or through a parent. Tests use
    // !item() instead where the item must not be created at all.
    bool shown(const QString& name) {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    void click(const QString& name) {
        // The last edit may have changed the layout: click where the item is once it is laid out.
        QVERIFY(QQuickTest::qWaitForPolish(window_.get()));
        QQuickItem* target = item(name);
        QVERIFY2(target && target->isVisible(), qPrintable(name));
        // Maps the item's centre to scene coordinates, which are the window's own, so the click
        // lands wherever layout has put the item.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre.toPoint());
    }
    // Gives an empty string when the row is missing or hidden, so a comparison with an expected
    // value fails instead of dereferencing null.
    QString factValue(const QString& label) {
        QQuickItem* row = item("ResearchScopeFact-" + label);
        return row && row->isVisible() ? row->property("value").toString() : QString();
    }

private slots:
    void cleanup() {
        window_.reset();
        writes_.clear();
    }

    // The tiles write the kind into the caller's choice and leave the rest; each kind its card.
    void tilesChooseTheKindAndItsCard() {
        nevo::ExportWindowContext viewer;
        viewer.startTime = 65;
        viewer.duration = 10;
        ep::ResearchRangeChoice choice;
        choice.kind = nevo::ResearchScopeKind::customSegment;
        choice.customStart = 12.3;
        choice.customEnd = 42.5;
        choice.channelIndexes = {0, 1};
        open(bdfRecording(), viewer, {}, choice);
        if (QTest::currentTestFailed()) return;
        for (const char* title :
             {"Current Viewer Window", "Custom Segment", "Saved Window", "Full Recording"})
            QVERIFY2(shown(QStringLiteral("ResearchScopeMode-") + title), title);
        QCOMPARE(item("ResearchScopePicker")->property("gridValue").toString(),
                 QStringLiteral("Custom Segment selected"));
        QVERIFY(shown("ResearchScopeCustomStart"));
        QVERIFY(shown("ResearchScopeCustomEnd"));
        // The duration is derived from the custom bounds: 42.5 - 12.3 = 30.2.
        QCOMPARE(factValue("Duration"), QStringLiteral("30.2 s"));
        QVERIFY(!shown("ResearchScopeFact-Start / End"));
        QVERIFY(item("WorkspaceRangeBox")->isVisible());

        click("ResearchScopeMode-Full Recording");
        QCOMPARE(writes_.size(), std::size_t(1));
        QCOMPARE(writes_.back().kind, nevo::ResearchScopeKind::fullRecording);
        // The custom bounds and channels must survive a change of kind; a write built from the
        // kind alone would fail here.
        QCOMPARE(writes_.back().customStart, 12.3);
        QCOMPARE(writes_.back().channelIndexes, (std::set<std::int64_t>{0, 1}));
        QVERIFY(!shown("ResearchScopeCustomStart"));
        QVERIFY(shown("ResearchScopeFullRecordingEstimate"));
        // Fp1 gives 256 x 100.5 = 25728 samples and Cz 128 x 100.5 = 12864, together 38592. Only
        // the leading digits are compared, which leaves the rest of the wording open.
        QVERIFY(item("ResearchScopeFullRecordingEstimate")
                    ->property("text")
                    .toString()
                    .startsWith(QStringLiteral("Estimated 38")));
        // A selected tile chosen again writes nothing.
        click("ResearchScopeMode-Full Recording");
        QCOMPARE(writes_.size(), std::size_t(1));

        click("ResearchScopeMode-Current Viewer Window");
        // The viewer context starts at 65 and lasts 10, so the end shown is 75.
        QCOMPARE(factValue("Start / End"), QStringLiteral("65.00 / 75.00 s"));

        click("ResearchScopeMode-Saved Window");
        QVERIFY(shown("ResearchScopeNoSavedWindows"));
        QVERIFY(!shown("ResearchScopeKindCard"));
        // A saved window carries its own channels: the grid goes.
        QVERIFY(!shown("ResearchScopeChannelsDisclosure"));
    }

    // The saved-window menu sets the window; its facts follow.
    void savedWindowMenuChoosesTheWindow() {
        nevo::SavedResearchWindow baseline;
        baseline.id = nevo::testing::fixedId(40);
        baseline.label = "Baseline";
        baseline.start = 10;
        baseline.duration = 30;
        baseline.channelIndexes = {0};
        // No saved window is chosen yet, so the id checked below can only come from the menu.
        ep::ResearchRangeChoice choice;
        choice.kind = nevo::ResearchScopeKind::savedWindow;
        open(bdfRecording(), std::nullopt, {baseline}, choice);
        if (QTest::currentTestFailed()) return;
        // Opened without a viewer context, so this tile is not created at all.
        QVERIFY(!item("ResearchScopeMode-Current Viewer Window"));
        click("ResearchScopeSavedWindowPicker");
        const QString entry = "ResearchScopeSavedWindow-" + nevo::qt::idText(baseline.id);
        // The menu is a popup object and not an item, so it is found through the QObject tree; its
        // entries are items and go through item().
        QObject* menu = window_->findChild<QObject*>(QStringLiteral("ResearchScopeSavedWindowMenu"));
        QVERIFY(menu);
        // Opening can take several frames, so the check polls until the menu is fully open.
        QTRY_VERIFY(menu->property("opened").toBool());
        QQuickItem* menuItem = item(entry);
        QCOMPARE(menuItem->property("text").toString(), QStringLiteral("Baseline | 30 s"));
        // Emits the entry's signal directly, so the choice does not depend on where the popup was
        // placed.
        QMetaObject::invokeMethod(menuItem, "triggered");
        QCOMPARE(writes_.size(), std::size_t(1));
        QCOMPARE(writes_.back().savedWindowID, std::optional(baseline.id));
        // Start 10 plus duration 30 gives the end of 40.
        QCOMPARE(factValue("Start / End"), QStringLiteral("10.00 / 40.00 s"));
        QCOMPARE(factValue("Channels"), QStringLiteral("1"));
    }

    // The grid offers the voltage channels only, counts the selection against them, and All/None
    // touch only those; the Status channel is named in the footnote.
    void channelGridOfABdfRecording() {
        ep::ResearchRangeChoice choice;
        // Index 7 belongs to no channel of this recording. It stands for a selection the grid
        // cannot show and must not lose.
        choice.channelIndexes = {0, 7};
        open(bdfRecording(), std::nullopt, {}, choice);
        if (QTest::currentTestFailed()) return;
        QVERIFY(shown("ResearchScopeChannel-0"));
        QVERIFY(shown("ResearchScopeChannel-1"));
        QVERIFY(!item("ResearchScopeChannel-2"));
        QVERIFY(shown("AnalysisNonVoltageChannelsNote"));
        QVERIFY(item("AnalysisNonVoltageChannelsNote")->property("text").toString().contains("Status"));
        // With 7 selected but not offered, a count such as "2 of 2" would mislead, so the summary
        // gives only the number selected.
        QCOMPARE(item("ResearchScopeChannelsDisclosureSummary")->property("text").toString(),
                 QStringLiteral("2 selected"));
        click("ResearchScopeChannelsDisclosureNone");
        // None removes the offered 0 and keeps 7; All then adds 0 and 1 beside it.
        QCOMPARE(writes_.back().channelIndexes, (std::set<std::int64_t>{7}));
        click("ResearchScopeChannelsDisclosureAll");
        QCOMPARE(writes_.back().channelIndexes, (std::set<std::int64_t>{0, 1, 7}));
        click("ResearchScopeChannel-1");
        QCOMPARE(writes_.back().channelIndexes, (std::set<std::int64_t>{0, 7}));
        QVERIFY(!item("ResearchScopeChannel-1")->property("isOn").toBool());
        // Goes straight to the model, as a caller's change would, and adds nothing to writes_.
        // Every selected index is now an offered one, so the summary turns to the "1 of 2" form.
        editor_->setChoice({nevo::ResearchScopeKind::customSegment, 0, 10, std::nullopt, {0}});
        QCOMPARE(item("ResearchScopeChannelsDisclosureSummary")->property("text").toString(),
                 QStringLiteral("1 of 2"));
        // Two chips are far below the scrolling limit, so the area is exactly as tall as its
        // content.
        QCOMPARE(item("ResearchScopeChannelsDisclosure")->height(),
                 item("ResearchScopeChannelsDisclosureChips")->implicitHeight());
    }

    // From 41 chips on the grid sits in the 224-point scroll box; 40 grow with their rows.
    void chipAreaScrollsFrom41Channels() {
        // Both sides of the limit are tested, each in a window of its own.
        for (const int count : {40, 41}) {
            nevo::Recording recording = nevo::testing::minimalRecording();
            recording.channels.clear();
            for (int i = 0; i < count; ++i)
                recording.channels.push_back(nevo::testing::channel(i, "E" + std::to_string(i)));
            open(recording, std::nullopt, {}, {});
            if (QTest::currentTestFailed()) return;
            const double height = item("ResearchScopeChannelsDisclosure")->height();
            // Forty chips must already be taller than 224, which shows that the number of
            // channels, not the height, switches the scroll box on.
            if (count == 40)
                QVERIFY(height > 224);
            else
                QCOMPARE(height, 224.0);
            // cleanup() runs only after the whole test, so the first window is closed here before
            // the second is built.
            window_.reset();
        }
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here, after the
// class.
NEVOSCAN_QTEST_MAIN(ResearchScopeEditorTest)
#include "tst_research_scope_editor.moc"
