// The compact channel groups editor sheet in QML, offscreen at 390 x 844: add, open and toggle
// chips, rename through the prompt, delete from the row's menu, load a preset, Done and Save as
// Preset handing the groups back, Cancel handing nothing back, and 10,000-character and
// right-to-left group names kept on one elided line and whole in what is handed back. With
// NEVOSCAN_SCREENSHOT_DIR set it writes the sheet in the light and the dark look.

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>

#include "compact/ui/analysis/PhoneChannelGroupsEditorModel.h"
#include "kit/ui/KitPaletteObject.h"
#include "support/QtTestMain.h"
#include "support/RecordingFixture.h"

namespace {

using nevo::testing::channel;
using nevo::testing::fixedId;

// Searches depth first and returns the first match in child order. Qt reports an item as not
// visible when an ancestor is hidden, so nothing under a closed or hidden part can match, and a
// null result also means "not shown".
QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name && root->isVisible()) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

// Lists an item before its descendants and siblings in child order, so the rename test can index
// the result by row: 0 for the first group, 1 for the second. The search goes on below a match.
QList<QQuickItem*> findAll(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> out;
    if (!root) return out;
    if (root->objectName() == name && root->isVisible()) out << root;
    for (QQuickItem* child : root->childItems()) out << findAll(child, name);
    return out;
}

// Matches the QML property `identifier`, not objectName. An item without that property reads as an
// empty string, so the identifier passed in must not be empty.
QQuickItem* findByIdentifier(QQuickItem* root, const QString& identifier) {
    if (!root) return nullptr;
    if (root->isVisible() && root->property("identifier").toString() == identifier) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findByIdentifier(child, identifier)) return found;
    return nullptr;
}

// Gives scene coordinates, which are what a click sent to the window expects. The item must not be
// null; tap and rightClick check that first.
QPoint centreOf(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// A label's position is its channel index, which the groups refer to: 0 is Fp1, 4 is C3, 7 is O2.
// channelCount has to agree with the eight entries.
nevo::Recording recording() {
    nevo::Recording r = nevo::testing::minimalRecording();
    r.channels.clear();
    const char* labels[] = {"Fp1", "Fp2", "F3", "F4", "C3", "C4", "O1", "O2"};
    for (int i = 0; i < 8; ++i) r.channels.push_back(channel(i, labels[i]));
    r.channelCount = 8;
    return r;
}

// Frontal holds Fp1 and Fp2, Occipital holds O1 and O2, and channels 2 to 5 start in no group. The
// ids are fixed so that a test can name a group by id, as the rename of fixedId(2) does.
nevo::RegionPreset preset() {
    nevo::RegionPreset p;
    p.id = fixedId(40);
    p.name = "Working";
    p.regions = {{fixedId(1), "Frontal", {0, 1}, std::nullopt, std::nullopt},
                 {fixedId(2), "Occipital", {6, 7}, std::nullopt, std::nullopt}};
    return p;
}

}  // namespace

// The engine and window serve the whole run, while open() gives each test a new editor model and
// sheet. Tests act through clicks or the model, then check the groups in the model and what the
// callback received.
class CompactModuleGroupsTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QObject> root_;
    std::unique_ptr<PhoneChannelGroupsEditorModel> editor_;
    QList<QQmlError> warnings_;
    // Empty until the editor's callback runs. The flag is false after Done and true after Save as
    // Preset.
    std::optional<std::pair<nevo::RegionPreset, bool>> handed_;

    // Tries the content item first and then its parent, if it has one, so that items placed beside
    // the content are found too.
    QQuickItem* item(const QString& name) {
        QQuickItem* found = findItem(window_->contentItem(), name);
        if (!found && window_->contentItem()->parentItem())
            found = findItem(window_->contentItem()->parentItem(), name);
        return found;
    }
    QQuickItem* identified(const QString& identifier) {
        QQuickItem* top = window_->contentItem()->parentItem() ? window_->contentItem()->parentItem()
                                                               : window_->contentItem();
        return findByIdentifier(top, identifier);
    }
    // QVERIFY returns only from this helper: a null target marks the test as failed, but the
    // caller still runs its next line.
    void tap(QQuickItem* target) {
        QVERIFY(target);
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(target));
        QCoreApplication::processEvents();
    }
    void rightClick(QQuickItem* target) {
        QVERIFY(target);
        QTest::mouseClick(window_.get(), Qt::RightButton, {}, centreOf(target));
        QCoreApplication::processEvents();
    }
    void open(std::vector<nevo::RegionPreset::Loaded> loadable = {}) {
        handed_.reset();
        // The old sheet is bound to the old model, so it has to go before editor_ is replaced.
        root_.reset();
        editor_ = std::make_unique<PhoneChannelGroupsEditorModel>(
            nevo::compact::PhoneChannelGroupsEditor(recording(), preset(), {}, std::move(loadable)),
            [this](nevo::RegionPreset p, bool save) {
                handed_ = std::pair{std::move(p), save};
            });
        // Must be set before the component is created, because the QML text below binds `editor`
        // to this name.
        engine_.rootContext()->setContextProperty(QStringLiteral("groupsEditor"), editor_.get());
        warnings_.clear();
        QQmlComponent component(&engine_);
        // The host counts cancellations in a property, whose change signal loadAndCancel can spy
        // on.
        component.setData(
            "import QtQuick\nimport Nevoscan.Compact\nItem { id: host; property int cancels: 0\n"
            "  PhoneChannelGroupsEditor { editor: groupsEditor; onCancelled: host.cancels += 1 } }",
            QUrl(QStringLiteral("qrc:/test/CompactModuleGroups.qml")));
        root_.reset(component.create(engine_.rootContext()));
        QVERIFY2(root_, qPrintable(component.errorString()));
        auto* item = qobject_cast<QQuickItem*>(root_.get());
        // Without a visual parent the sheet would not be part of the window's scene, and could be
        // neither clicked nor grabbed.
        item->setParentItem(window_->contentItem());
        item->setSize(window_->size());
        QTest::qWait(350);  // the sheet's entrance
    }
    // Writes two files per name: "groups-editor" gives compact-groups-editor-light.png and
    // compact-groups-editor-dark.png. Without the environment variable it returns at once.
    void shoot(const QString& name) {
        const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (shots.isEmpty()) return;
        QDir().mkpath(shots);
        for (const bool dark : {false, true}) {
            KitPaletteObject::instance()->setAppearance(dark ? nevo::app::AppAppearance::dark
                                                             : nevo::app::AppAppearance::light);
            QTest::qWait(50);
            window_->grabWindow().save(
                shots + QStringLiteral("/compact-%1-%2.png").arg(name, dark ? "dark" : "light"));
        }
        // The palette object is shared, so the light look is put back for the tests that follow.
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);
        QTest::qWait(50);
    }

private slots:
    void initTestCase() {
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);
        connect(&engine_, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& w) { warnings_ << w; });
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(390, 844);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    // Runs after each test and drops the sheet while its model is still alive. Members are
    // destroyed in reverse order, so otherwise editor_ would go before root_.
    void cleanup() { root_.reset(); }
    void cleanupTestCase() { window_.reset(); }

    void addOpenAndToggleChips() {
        open();
        QVERIFY(root_->findChild<QObject*>(QStringLiteral("ChannelGroupsEditor")));
        QVERIFY(item("ChannelGroup-Frontal"));
        QVERIFY(!identified("ChannelGroupsLoadPreset"));  // nothing to load
        tap(identified("ChannelGroupAdd"));
        QVERIFY(item("ChannelGroup-Channel Group 3"));
        // The new group is open: its chips show, and a tap moves Fp1 out of Frontal.
        QVERIFY(identified("GroupChip-Fp1"));
        tap(identified("GroupChip-Fp1"));
        // Fp1 is channel 0: Frontal goes from {0, 1} to {1} and the new third group becomes {0},
        // so the channel is moved, not shared.
        QCOMPARE(editor_->editor().preset().regions[0].channelIndexes, std::vector<std::int64_t>{1});
        QCOMPARE(editor_->editor().preset().regions[2].channelIndexes, std::vector<std::int64_t>{0});
        QVERIFY(identified("GroupChip-Fp1")->property("chosen").toBool());  // the delegate of the chip
        shoot("groups-editor");
        // Tapping the open row closes it.
        tap(item("ChannelGroup-Channel Group 3"));
        QVERIFY(!identified("GroupChip-Fp1"));
        tap(item("PhoneSheetConfirm"));
        QVERIFY(handed_);
        QCOMPARE(handed_->second, false);
        QCOMPARE(handed_->first.regions.size(), std::size_t(3));
        QVERIFY(warnings_.isEmpty());
    }

    void renameDeleteAndLongNames() {
        open();
        rightClick(item("ChannelGroup-Frontal"));
        tap(item("ChannelGroupRename"));
        QVERIFY(editor_->hasPrompt());
        QCOMPARE(editor_->promptTitle(), QStringLiteral("Rename Group"));
        const QString long10k(10'000, QLatin1Char('W'));
        // Confirms through the model instead of typing, so the name reaches it in one piece.
        editor_->confirmPrompt(long10k);
        QCoreApplication::processEvents();
        QCOMPARE(QString::fromStdString(editor_->editor().preset().regions[0].name), long10k);
        // One line, elided, inside the row.
        const auto names = findAll(window_->contentItem(), QStringLiteral("ChannelGroupName"));
        QCOMPARE(names.size(), 2);
        QVERIFY(names[0]->property("truncated").toBool());
        QCOMPARE(names[0]->property("lineCount").toInt(), 1);
        QVERIFY(names[0]->width() < 390);
        // Eleven characters, spaces included, and 400 more make a name of 411.
        const QString rtl = QStringLiteral("\u05E7\u05D1\u05D5\u05E6\u05EA \u05D7\u05D6\u05D9\u05EA ") +
                            QString(400, QChar(0x05D0));
        editor_->requestRename(QString::fromStdString(fixedId(2).text()));
        editor_->confirmPrompt(rtl);
        QCoreApplication::processEvents();
        // Fetched again, since the earlier list holds plain pointers to items that the rename may
        // have replaced.
        const auto again = findAll(window_->contentItem(), QStringLiteral("ChannelGroupName"));
        QCOMPARE(again[1]->property("text").toString(), rtl);
        QVERIFY(again[1]->property("truncated").toBool());
        QCOMPARE(again[1]->property("lineCount").toInt(), 1);
        shoot("groups-editor-long-names");

        // A row's object name contains its group's name, so the renamed row is now found under the
        // long one.
        rightClick(item("ChannelGroup-" + long10k));
        tap(item("ChannelGroupDelete"));
        QCOMPARE(editor_->editor().preset().regions.size(), std::size_t(1));
        // Save as Preset hands the named copy back whole, to be saved.
        tap(identified("ChannelGroupsSavePreset"));
        QCOMPARE(editor_->promptTitle(), QStringLiteral("Save as Preset"));
        editor_->confirmPrompt(QStringLiteral("Back of the head"));
        QVERIFY(handed_);
        QCOMPARE(handed_->second, true);
        QCOMPARE(handed_->first.name, std::string("Back of the head"));
        // With the first group deleted, the former second group is now at index 0.
        QCOMPARE(QString::fromStdString(handed_->first.regions[0].name), rtl);
        QVERIFY(warnings_.isEmpty());
    }

    void loadAndCancel() {
        nevo::RegionPreset saved = preset();
        saved.id = fixedId(60);
        saved.name = "Central";
        saved.regions = {{fixedId(5), "Central", {4, 5}, std::nullopt, std::nullopt}};
        open({nevo::RegionPreset::Loaded{saved, 2, {"Cz"}}});
        QVERIFY(identified("ChannelGroupsLoadPreset"));
        // The argument is the position in the list given to open(), which has one entry here.
        editor_->load(0);
        QCoreApplication::processEvents();
        QVERIFY(item("ChannelGroupsLoadedLine"));
        QVERIFY(item("ChannelGroup-Central"));
        // Loading replaces the groups instead of adding to them.
        QVERIFY(!item("ChannelGroup-Frontal"));
        // Cancel hands nothing back.
        QSignalSpy cancels(root_.get(), SIGNAL(cancelsChanged()));
        tap(item("PhoneSheetCancel"));
        QCOMPARE(cancels.count(), 1);
        // open() emptied handed_, so it being empty still shows that the callback never ran.
        QVERIFY(!handed_);
        QVERIFY(warnings_.isEmpty());
    }
};

// The Q_OBJECT class is defined in this .cpp, so its generated moc code has to be included after
// it.
NEVOSCAN_QTEST_MAIN(CompactModuleGroupsTest)
#include "tst_compact_module_groups.moc"
