// The compact kit in QML, offscreen at 390 x 844: every kit type is made without a warning; the
// palette and the inherited environment; swipe rows, the firm button, the segmented thumb, the
// sheet header's Cancel, the name prompt's Save and the page header's Back with the edge swipe.

#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <functional>
#include <memory>

#include "compact/ui/kit/PhonePaletteObject.h"
#include "compact/ui/kit/PhonePresentations.h"
#include "kit/ui/KitPaletteObject.h"
#include "support/QtTestMain.h"

namespace {

// Searches the visual tree depth first, the root itself included, and returns the first match, so
// of two items with one name the earlier in childItems() order wins. Only items can be found: a
// popup or another plain QObject is reached through an alias or findChild instead. A null root
// gives null. Visibility plays no part, so tests ask isVisible() themselves.
QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

// Gives the point where mouse events are sent, in scene coordinates, rounded to whole points: an
// item at (100, 100) sized 120 x 44 gives (160, 122). The item must not be null and must already
// be laid out, or the click lands where it used to be.
QPoint centreOf(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

}  // namespace

// One engine and one window serve all cases, while each show() replaces the QML root. The member
// order matters: members are destroyed in reverse, so the root goes before the window it is shown
// in, and both go before the engine.
class CompactKitTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    // Shared by the cases, so one that resizes it sets 390 x 844 again at its end.
    std::unique_ptr<QQuickWindow> window_;
    // Sole owner of the QML tree on show. Putting the root under the window's content item sets
    // its visual parent and hands over no ownership.
    std::unique_ptr<QObject> root_;
    // What the engine has warned of since the last show() began, warnings from later clicks and
    // property changes included. A test may therefore check it after its interactions as well as
    // right after loading.
    QList<QQmlError> warnings_;

    // Makes `qml` (its imports added) inside a 390 x 844 window.
    QQuickItem* show(const QByteArray& qml) {
        // Emptied before loading, so that a warning counts against the QML being made and not
        // against an earlier one.
        warnings_.clear();
        QQmlComponent component(&engine_);
        // The three import lines come before the caller's text, so line numbers in QML errors are
        // three higher than in the snippet. The text comes from memory; the URL names it in
        // messages and is the base for relative addresses, such as the share tests'
        // Qt.resolvedUrl("report.pdf").
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Nevoscan.Compact\n" + qml,
                          QUrl(QStringLiteral("qrc:/test/CompactKit.qml")));
        // The new tree is created first and the previous one destroyed after it, so for a moment
        // both exist. If creation fails, the previous tree is gone too and root_ is null.
        root_.reset(component.create());
        if (!root_) {
            // The errors go to the test log, since the caller sees no more than a null result.
            qWarning() << component.errors();
            return nullptr;
        }
        // The outermost QML object has to be an Item, as the result of the cast is used without a
        // check.
        auto* item = qobject_cast<QQuickItem*>(root_.get());
        item->setParentItem(window_->contentItem());
        // The root takes the window's size at this moment, which is what `parent.width` means to
        // the snippet's children. It is not bound to the window, so a test for another size
        // resizes the window before it calls show().
        item->setSize(window_->size());
        QCoreApplication::processEvents();
        // Laid out before a test finds where things are: a Column places its children when the
        // window polishes, which a busy machine may not have done yet.
        if (!QQuickTest::qWaitForPolish(window_.get())) return nullptr;
        return item;
    }
    QQuickItem* item(const QString& name) {
        // The content item is searched first. If nothing is found there and it has a parent, the
        // search starts again from that parent, which takes in what lies beside the content.
        QQuickItem* found = findItem(window_->contentItem(), name);
        if (!found && window_->contentItem()->parentItem())
            found = findItem(window_->contentItem()->parentItem(), name);  // popups' items
        return found;
    }
    // Plays a whole drag with the left button: press, twelve moves 5 ms apart, release at the end
    // point. The gradual path lets a handler see the movement grow, as it would under a finger,
    // and not as one jump.
    void drag(QPoint from, int dx, int dy = 0) {
        QTest::mousePress(window_.get(), Qt::LeftButton, {}, from);
        const int steps = 12;
        // Integer division cuts the fractions of the steps, but the twelfth is exact: for dx = -49
        // the first move is at -4, the sixth at -24 and the last at -49. Tests of a distance limit
        // rely on that exact end.
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(window_.get(), from + QPoint(dx * i / steps, dy * i / steps), 5);
        QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, from + QPoint(dx, dy), 5);
    }

private slots:
    // Runs once before all cases. The order inside counts: the appearance is fixed and the
    // warnings are connected before any QML is made, and the window is exposed before a test waits
    // for polish or frames.
    void initTestCase() {
        // Fixed to light, so the colours compared later do not depend on the appearance set on the
        // machine.
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);
        connect(&engine_, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& w) { warnings_ << w; });
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(390, 844);
        window_->show();
        // Without an exposed window there would be no frames to wait for, and the layout and frame
        // waits of the cases would run out.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    // Runs after each test function and each data row, also after a failed one, so a case that
    // returns early leaves no items behind for the next.
    void cleanup() { root_.reset(); }
    // The last cleanup() has already destroyed the QML root, so the window goes without test items
    // in it.
    void cleanupTestCase() { window_.reset(); }

    // Makes the kit types one at a time, each inside a plain Item. This proves that a type loads
    // and binds without a warning from the properties given here. Popups such as PhoneSheet are
    // made but not opened, so their behaviour is left to the cases further down.
    void everyKitTypeIsMadeWithoutWarnings() {
        // Each entry is the QML of one object. Some are split over two C++ literals, which the
        // compiler joins, so a comma ends an entry and a line end does not. PhoneProgressBar
        // appears with and without a fraction, to cover its default as well.
        const QStringList types = {
            "PhoneCard { PhoneRow { title: \"A\" } }",
            "PhoneSeparator { leading: 48 }",
            "PhoneIcon { name: \"house\" }",
            "PhonePage {}",
            "PhoneRow { title: \"A\"; subtitle: \"b\"; icon: \"doc\"; value: \"3\"; showsChevron: true }",
            "PhoneRowButton { PhoneRow { title: \"A\" } }",
            "PhoneToggleRow { title: \"A\"; subtitle: \"why\" }",
            "PhoneSectionHeader { title: \"A\"; count: \"3\"; info: \"note\"; PhoneSectionLink { title: "
            "\"All\" } }",
            "PhoneGroupHeader { title: \"S\"; count: 2 }",
            "PhoneSmallCaps { title: \"caps\" }",
            "PhoneWordSwitch { words: [\"One\", \"Two\"] }",
            "PhoneTabHeader { words: [\"Home\"] }",
            "PhoneStepSwitch { steps: [\"A\", \"B\"]; done: [0] }",
            "PhonePageHeader { title: \"T\"; subtitle: \"s\" }",
            "PhoneNavigationStack { initialItem: PhonePage {} }",
            "PhoneButton { text: \"Go\" }",
            "PhoneSmallButton { text: \"Go\"; kind: \"tinted\" }",
            "PhonePressedButton { Rectangle { width: 10; height: 10 } }",
            "PhoneRoundButton { icon: \"xmark\"; label: \"Close\" }",
            "PhoneRoundMenu { icon: \"ellipsis\"; label: \"More\" }",
            "PhonePillButton { title: \"Add\"; icon: \"plus\" }",
            "PhoneFirmButton { Text { text: \"Firm\" } }",
            "PhoneChip { title: \"Alpha\"; isOn: true }",
            "PhoneChipMenu { title: \"Band\" }",
            "PhoneSwitch { label: \"S\"; compact: true }",
            "PhoneSegmented { options: [{value: 1, title: \"One\"}, {value: 2, title: \"Two\"}]; selection: "
            "1 }",
            "PhoneSearchField { text: \"x\" }",
            "PhoneFieldLabel { title: \"Name\"; note: \"optional\" }",
            "PhoneTextField { label: \"Name\"; multiline: true }",
            "PhoneBareField { label: \"N\" }",
            "PhoneMenuField { label: \"L\"; placeholder: \"Choose\"; PhoneMenuChoice { text: \"A\"; "
            "isChosen: true } }",
            "PhoneMenuGroup { title: \"G\"; PhoneMenuChoiceButton { text: \"A\"; subtitle: \"b\" } }",
            "PhoneProgressBar { fraction: 0.4 }",
            "PhoneProgressBar {}",
            "PhoneEmptyState { title: \"None\"; line: \"Nothing\"; buttonTitle: \"Import\"; linkTitle: "
            "\"Sample\" }",
            "PhoneInfoMark { note: \"n\" }",
            "PhoneFactRow { label: \"A\"; value: \"1\" }",
            "PhoneWarningLine { text: \"w\" }",
            "PhoneFileLine { name: \"a.edf\" }",
            "PhoneInfoLine { icon: \"checkmark.shield\"; text: \"t\"; detail: \"d\" }",
            "PhoneBottomBar { note: \"n\"; PhoneButton { text: \"Go\" } }",
            "PhonePinnedHeaderGround {}",
            "PhoneDarkGround {}",
            "PhoneMaskCorner { radius: 20; color: \"red\" }",
            "PhoneCornerMask { color: \"red\" }",
            "PhoneCheckRow { title: \"A\"; value: \"2 MB\"; isOn: true }",
            "PhoneActionRow { title: \"Act\" }",
            "PhonePickLabel { title: \"Pick\" }",
            "PhoneNumberBox { text: \"12\"; unit: \"s\" }",
            "PhoneLightStatusBarWords {}",
            "PhoneAppearancePicture { kind: \"system\"; width: 72; height: 46 }",
            "PhoneSheet {}",
            "PhoneCover {}",
            "PhoneSheetHeader { title: \"T\"; cancelTitle: \"Cancel\"; confirmTitle: \"Save\"; hasConfirm: "
            "true }",
            "PhoneNameAlert {}",
            "PhoneConfirmDelete {}",
            "PhoneSwipeRow { rowID: \"a\"; PhoneRow { title: \"A\" } }",
            "PhoneShareSheet {}",
            "PhoneLaunchCanvas {}",
            "PhoneLaunchCurtain {}",
            "PhonePlaceholderPage { title: \"Home\" }",
        };
        for (const QString& type : types) {
            QQuickItem* made = show("Item { " + type.toUtf8() + " }");
            QVERIFY2(made, qPrintable(type));
            // The message may be built even when the check holds, so first() is kept from an empty
            // list. It names the type and its first warning, since the loop would otherwise not
            // tell which entry failed.
            QVERIFY2(
                warnings_.isEmpty(),
                qPrintable(type + ": " + (warnings_.isEmpty() ? QString() : warnings_.first().toString())));
        }
    }

    // At the least window, 320 x 568, every word of these kit views is whole (no Text cut with an
    // ellipsis or past its lines) and their controls lie inside the window, light and dark.
    void theLeastWindowKeepsEveryWordWholeAndEveryControlInside_data() {
        // Each row below fills these four columns in this order. The body fetches them by name, so
        // a renamed column has to be renamed in its QFETCH too.
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<QString>("open");  // an item clicked first, if any
        QTest::addColumn<QStringList>("inside");
        QTest::addColumn<QStringList>("oneLine");  // texts with room that must not wrap
        // The names in `inside` are object names: for a word, "PhoneSwitch-" and the word itself;
        // for a button, its identifier. Changing a word in the QML means changing it in the list
        // as well.
        QTest::newRow("tab header: the words and the buttons")
            << QByteArray(R"(Item { PhoneTabHeader {
                   words: ["Activity", "Library"]
                   PhoneRoundButton { icon: "questionmark.circle"; label: "User Guide"; identifier: "Guide" }
                   PhoneRoundMenu { icon: "plus"; label: "Add"; style: "accent"; identifier: "Add" } } })")
            << QString() << QStringList{"PhoneSwitch-Activity", "PhoneSwitch-Library", "Guide", "Add"}
            << QStringList{};
        // With 22 points free on each side, the three words share 320 - 44 = 276 points.
        QTest::newRow("page word switch")
            << QByteArray(R"(Item { PhoneWordSwitch { x: 22; width: parent.width - 44; style: "page"
                   words: ["Figures", "Tables", "Parameters"] } })")
            << QString() << QStringList{"PhoneSwitch-Figures", "PhoneSwitch-Tables", "PhoneSwitch-Parameters"}
            << QStringList{};
        QTest::newRow("menu of long entries")
            << QByteArray(
                   R"(Item { PhoneRoundMenu { x: parent.width - 56; y: 30; icon: "ellipsis"; label: "More"
                   identifier: "More"
                   PhoneMenuGroup {
                       PhoneMenuChoice { text: "Move to Subject\u2026"; symbol: "folder" }
                       PhoneMenuChoice { text: "Share Recording Files\u2026"; symbol: "square.and.arrow.up" }
                       PhoneMenuChoice { text: "Open Cleaned Signal"; symbol: "waveform" }
                       PhoneMenuChoice { text: "Export Cleaned Signal\u2026"; symbol: "arrow.down.doc" }
                   }
                   PhoneMenuGroup { PhoneDeleteMenuItem { text: "Delete Recording\u2026" } } } })")
            << QStringLiteral("More")
            << QStringList{"PhoneMenuChoice-Move to Subject\u2026", "PhoneMenuChoice-Open Cleaned Signal",
                           "PhoneMenuDelete"}
            << QStringList{};
        // Nothing is clicked here: the alert shows because `item` is set from the start. The
        // recording's name is part of the Delete button's own label, which makes that label the
        // long text to keep whole.
        QTest::newRow("delete alert with a recording's name")
            << QByteArray(R"(Item { PhoneConfirmDelete {
                   item: "one"
                   titleOf: "Delete this recording?"
                   messageOf: "The recording and its results are removed from this computer."
                   actionTitleOf: "Delete \u201cSleep study overnight recording night two\u201d" } })")
            << QString() << QStringList{"PhoneConfirmDelete", "PhoneConfirmCancel"} << QStringList{};
        // The sentence may wrap over as many lines as it needs in 276 points, since it is not
        // listed in `oneLine`. It must still not be cut or run past the height of its item.
        QTest::newRow("information line")
            << QByteArray(
                   R"(Item { PhoneInfoLine { x: 22; width: parent.width - 44; icon: "exclamationmark.triangle"
                   text: "Feedback submission is not configured yet. Please use the support email for now." } })")
            << QString() << QStringList{"PhoneInfoLineText"} << QStringList{};
        // The row is as wide as the window and has a set height of 52, so title and line have to
        // fit both ways.
        QTest::newRow("export row with a long line")
            << QByteArray(
                   R"(Item { PhoneExportRow { width: 320; rowHeight: 52; icon: "folder"; title: "All Results"
                   line: "Figures, tables and the history in one folder"; identifier: "Row" } })")
            << QString() << QStringList{"Row"} << QStringList{};
        QTest::newRow("section header with a recording's name")
            << QByteArray(R"(Item { PhoneSectionHeader { title: "Sleep study overnight recording night two"
                   count: "3"; PhoneSectionLink { title: "All"; identifier: "All" } } })")
            << QString() << QStringList{"PhoneSectionTitle", "All"} << QStringList{};
        // The counterpart of the long titles: these texts have room, and the last list requires
        // that they stay on one line. It would catch a layout that wraps or narrows short texts
        // for no need.
        QTest::newRow("section headers, a short title on one line")
            << QByteArray(R"(Column { width: parent.width
                   PhoneSectionHeader { objectName: "Short"; title: "Continue Working"
                       PhoneSectionLink { title: "All"; identifier: "ShortAll" } }
                   PhoneInfoLine { x: 22; width: parent.width - 44; icon: "info.circle"; text: "Short line." }
                   PhoneRow { title: "Device"; titleStyle: "plain"; value: "Unknown" } })")
            << QString() << QStringList{"Short", "ShortAll"}
            << QStringList{"PhoneSectionTitle", "PhoneInfoLineText", "PhoneRowValue"};
        // Both rows get 320 - 70 = 250 points. The first also has a value and a chevron beside its
        // title, which leave the title less room than in the second.
        QTest::newRow("list row and module row with long titles")
            << QByteArray(R"(Column { x: 35; width: parent.width - 70
                   PhoneRow { icon: "person.crop.circle.badge.xmark"; title: "Bad Channel Decisions"; value: "0"
                       showsChevron: true }
                   PhoneModuleRow { icon: "waveform.path"; title: "Time-Domain Signal Metrics" } })")
            << QString() << QStringList{"PhoneRowTitle", "PhoneModuleRowTitle"} << QStringList{};
        // The given name column is 40 points, beside names such as "sine 8.1777 Hz" and four
        // columns of values. The row passes when no name, heading or value is cut and the whole
        // card stays in the window.
        QTest::newRow("result table with long names and headings")
            << QByteArray(R"(Column { width: parent.width
                   PhoneTableCard { title: "Signal Metrics"; caption: "per channel"; nameWidth: 40
                       weights: [1, 1.25, 1, 1]
                       columns: ["RMS", "Peak to peak", "Variance", "Zero cross."]
                       rows: [{name: "squarewave", values: ["100.0", "200.0", "9995", "0.1 /s"]},
                              {name: "sine 8.1777 Hz", values: ["70.7", "200.0", "5002", "16.3 /s"]},
                              {name: "sine 50 Hz", values: ["70.7", "200.0", "4998", "100.0 /s"]}] } })")
            << QString() << QStringList{"AnalysisTable-Signal Metrics"} << QStringList{};
        // Short names and values beside the same 40-point name column: the name found first must
        // be on one line, so the handling of long names may not disturb a table that already fits.
        QTest::newRow("result table whose texts fit keeps the given name column")
            << QByteArray(R"(Column { width: parent.width
                   PhoneTableCard { title: "Bands"; nameWidth: 40
                       columns: ["Power", "Share"]
                       rows: [{name: "Fp1", values: ["12.5", "40 %"]}, {name: "Cz", values: ["8.1", "31 %"]}] } })")
            << QString() << QStringList{"AnalysisTable-Bands"} << QStringList{"AnalysisTableName"};
        QTest::newRow("sheet header with a long title and subtitle")
            << QByteArray(R"(Item { PhoneSheetHeader { title: "Name This Recording"; cancelTitle: "Cancel"
                   subtitle: "Only the de-identified copy is kept" } })")
            << QString() << QStringList{"PhoneSheetTitle", "PhoneSheetSubtitle", "PhoneSheetCancel"}
            << QStringList{};
        // The third chip is not among the names that must lie inside the window, but like all
        // visible texts its label is still checked for being whole.
        QTest::newRow("channel chips with long names")
            << QByteArray(R"(Item { PhonePreprocessChannelChips {
                   channels: [{index: 0, label: "squarewave", isSelected: true, isBad: false},
                              {index: 1, label: "sine 8.1777 Hz", isSelected: true, isBad: false},
                              {index: 2, label: "ramp", isSelected: false, isBad: true}] } })")
            << QString() << QStringList{"PreprocessChannel-squarewave", "PreprocessChannel-sine 8.1777 Hz"}
            << QStringList{};
        // The two cells fill the line exactly: 20 + 136 + 8 + 136 = 300, which leaves 20 points on
        // the right as on the left. The titles have to fit beside what each cell draws within its
        // 136 points.
        QTest::newRow("viewer grid cells of the More panel")
            << QByteArray(R"(Row { x: 20; spacing: 8
                   PhoneViewerGridButton { width: 136; title: "Save Window"; icon: "crop" }
                   PhoneViewerGridButton { width: 136; title: "Negative Up"; icon: "arrow.up.arrow.down"
                       isOn: true; showsTick: true } })")
            << QString() << QStringList{"ViewerMore-Save Window", "ViewerMore-Negative Up"} << QStringList{};
        // The line has 320 - 32 = 288 points for the time, the title and the detail together.
        QTest::newRow("activity line with a long title")
            << QByteArray(R"(Item { PhoneTimelineLine { x: 16; width: parent.width - 32; timeText: "23:59"
                   title: "Power Spectral Analysis of Sleep study night two"
                   detail: "Saved run of the whole recording, 10 channels" } })")
            << QString() << QStringList{"PhoneTimelineTitle"} << QStringList{};
        // Steps are counted from 0, so selection 4 is "Save", the last of five, with the four
        // before it done. That step must be visible inside the window although it comes last in
        // the row.
        QTest::newRow("step switch on its last step")
            << QByteArray(
                   R"(Item { PhoneStepSwitch { steps: ["Window", "Bad Channels", "Filters", "ICA", "Save"]
                   selection: 4; done: [0, 1, 2, 3] } })")
            << QString() << QStringList{"PreprocessStep-Save"} << QStringList{};
    }
    // Runs once for each data row, and within a row once light and once dark. It first waits until
    // the named controls are visible and inside, then lets two frames pass, and then checks the
    // texts, so it does not judge a layout still in motion.
    void theLeastWindowKeepsEveryWordWholeAndEveryControlInside() {
        QFETCH(QByteArray, qml);
        QFETCH(QString, open);
        QFETCH(QStringList, inside);
        QFETCH(QStringList, oneLine);
        // Set before show(), which gives the root the window's size.
        window_->resize(320, 568);
        for (const bool dark : {false, true}) {
            PhonePaletteObject::instance()->setForcedDark(dark);
            QQuickItem* root = show(qml);
            QVERIFY(root);
            // Needed for what appears on a click, such as a menu. Rows whose content shows by
            // itself leave `open` empty.
            if (!open.isEmpty()) {
                QVERIFY(item(open));
                QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(item(open)));
            }
            const QRectF window(0, 0, 320, 568);
            // The lookup is part of the condition that is retried, so each try finds the item
            // afresh. An item made late, as in a popup that is opening, is still found.
            for (const QString& name : inside) {
                QQuickItem* shown = nullptr;
                QTRY_VERIFY2((shown = item(name)) && shown->isVisible(), qPrintable(name));
                // Retried because a popup may still be moving into place. contains() accepts
                // shared edges, so the export row, 320 wide at x = 0, counts as inside. The
                // message gives the left and right x of the control.
                QTRY_VERIFY2(
                    window.contains(QRectF(shown->mapToScene(QPointF(0, 0)), shown->size())),
                    qPrintable(name + QStringLiteral(" at ") +
                               QString::number(shown->mapToScene(QPointF(0, 0)).x()) + QStringLiteral(", ") +
                               QString::number(shown->mapToScene(QPointF(shown->width(), 0)).x())));
            }
            // Laid out as the next frames show it.
            QSignalSpy frames(window_.get(), &QQuickWindow::frameSwapped);
            // An idle window draws nothing, so each frame is asked for. The second gives changes
            // caused by the first a chance to be laid out before the texts are measured.
            window_->update();
            QTRY_VERIFY(frames.count() >= 1);
            window_->update();
            QTRY_VERIFY(frames.count() >= 2);
            // Every text on screen, popups included, is whole and inside its own height.
            const std::function<void(QQuickItem*)> whole = [&](QQuickItem* at) {
                // isVisible() is false for an item under a hidden parent too, so the whole branch
                // can be left out: a text nobody sees may be cut.
                if (!at->isVisible()) return;
                // The class is asked for by name, which needs no private Qt header and also
                // matches classes derived from it, such as Label. Empty texts have nothing to cut.
                if (at->inherits("QQuickText") && !at->property("text").toString().isEmpty()) {
                    const QString text = at->property("text").toString();
                    // Inside the lambda a failed check records the failure and returns from this
                    // call alone; the walk goes on with the other items, so one run can report
                    // several cut texts.
                    QVERIFY2(!at->property("truncated").toBool(), qPrintable(text));
                    // One point is allowed for fractional line heights: a content of 20.6 in a
                    // height of 20 passes, one of 22 does not.
                    QVERIFY2(at->property("contentHeight").toReal() <= at->height() + 1, qPrintable(text));
                }
                for (QQuickItem* child : at->childItems()) whole(child);
            };
            // Starts from the same two places as item() does, so texts in popups are walked as
            // well.
            whole(window_->contentItem()->parentItem() ? window_->contentItem()->parentItem()
                                                       : window_->contentItem());
            for (const QString& name : oneLine)
                QVERIFY2(item(name) && item(name)->property("lineCount").toInt() == 1, qPrintable(name));
            // Ends the light pass with its popups before the dark one, so the next lookup cannot
            // find an item left from it.
            root_.reset();
        }
        // The palette object and the window outlive this case, so the forced appearance and the
        // small size are both taken back for those that follow.
        PhonePaletteObject::instance()->setForcedDark(std::nullopt);
        window_->resize(390, 844);
    }

    // A module page's header (the Part's 108-point inset, the guide and More buttons) keeps every
    // module's name whole at 320 and 390 points: a name one line cuts even shrunk takes two lines,
    // fitted between the buttons without touching them; a short one keeps its one line and 50 points.
    void longPageTitlesTakeTwoLinesBetweenTheButtons() {
        // Long names that may need two lines, with "Spectrogram" as the short one that must not
        // change. The names are pasted into a quoted QML string, so one with a double quote in it
        // would have to be escaped.
        const QStringList titles = {"Power Spectral Analysis",
                                    "Spectrogram",
                                    "Time-Domain Signal Metrics",
                                    "Time-Frequency Analysis",
                                    "Band Power Timeline",
                                    "Channel Group Band Power Comparison",
                                    "Aperiodic / Spectral Slope Analysis",
                                    "Recording Overview"};
        for (const int width : {320, 390}) {
            window_->resize(width, 568);
            for (const QString& title : titles) {
                const QByteArray qml =
                    "Item { PhonePageHeader {\n"
                    "    titleInset: 108; subtitle: \"10 channels | Raw\"; title: \"" +
                    title.toUtf8() +
                    "\"\n"
                    "    PhoneRoundButton { icon: \"questionmark.circle\"; label: \"User Guide\"; "
                    "identifier: \"Guide\" }\n"
                    "    PhoneRoundMenu { icon: \"ellipsis\"; label: \"More\"; identifier: \"More\" } } }";
                QQuickItem* root = show(qml);
                QVERIFY(root);
                QQuickItem* text = item(QStringLiteral("PhonePageTitle"));
                QVERIFY(text);
                const QString at = title + QStringLiteral(" at ") + QString::number(width);
                QVERIFY2(!text->property("truncated").toBool(), qPrintable(at));
                // Two lines are the limit for all names here; the checks around this one make sure
                // that the limit is not kept by cutting or overflowing.
                QVERIFY2(text->property("lineCount").toInt() <= 2, qPrintable(at));
                QVERIFY2(text->property("contentHeight").toReal() <= text->height() + 1, qPrintable(at));
                // A word that cannot be broken makes the content wider than its item without being
                // marked as truncated, so the width is checked on its own.
                QVERIFY2(text->property("contentWidth").toReal() <= text->width() + 1, qPrintable(at));
                // The painted words stay between the back button and the guide button.
                const qreal left = text->mapToScene(QPointF(0, 0)).x() +
                                   (text->width() - text->property("contentWidth").toReal()) / 2;
                // The text item may be wider than its words, so the painted edges are worked out
                // from centred text: 150 points of words in an item of 200 begin 25 points in and
                // end 25 points before its right edge.
                const qreal right = left + text->property("contentWidth").toReal();
                // Compared with a point 38 to the right of the back button's left edge and, on the
                // other side, with the guide button's left edge. Meeting an edge is allowed,
                // crossing it is not.
                QVERIFY2(left >= item(QStringLiteral("PhoneBack"))->mapToScene(QPointF(38, 0)).x(),
                         qPrintable(at));
                QVERIFY2(right <= item(QStringLiteral("Guide"))->mapToScene(QPointF(0, 0)).x(),
                         qPrintable(at));
                QVERIFY(!warnings_.size());
                if (title == QLatin1String("Spectrogram")) {
                    QCOMPARE(text->property("lineCount").toInt(), 1);
                    // The height is read from the item two levels above the text, so this line
                    // depends on how the header is nested and has to follow if the title is moved
                    // to another depth.
                    QCOMPARE(text->parentItem()->parentItem()->height(), 50.0);
                }
                root_.reset();
            }
        }
        window_->resize(390, 844);
    }

    // Reads the palette and the inherited environment at two places: an item with no accent set
    // above it, and one inside a card under a "gold" accent. The same tree is then read again in
    // dark, which shows that the bindings follow a change without the page being made anew.
    void paletteAndEnvironmentResolveByAppearanceAndAccent() {
        QQuickItem* root = show(R"(
Item {
    property color page: PhonePalette.pageGround
    property color outside: accentReader.CompactEnvironment.accentColor
    property bool outsideOnCard: accentReader.CompactEnvironment.phoneOnCard
    Item { id: accentReader }
    Item {
        CompactEnvironment.phoneAccent: "gold"
        PhoneCard {
            Item {
                objectName: "insideCard"
                property color accent: CompactEnvironment.accentColor
                property bool onCard: CompactEnvironment.phoneOnCard
            }
        }
    }
})");
        QVERIFY(root);
        QCOMPARE(root->property("page").value<QColor>(), QColor("#F5F6F8"));
        QCOMPARE(root->property("outside").value<QColor>(), QColor("#007AFF"));  // blue without a writer
        QCOMPARE(root->property("outsideOnCard").toBool(), false);
        // The accent is set two levels above the card's content, and being on a card comes from
        // the card itself; the inner item names neither. The first read is retried, to give the
        // values time to arrive.
        QTRY_COMPARE(item("insideCard")->property("accent").value<QColor>(), QColor("#A17812"));
        QCOMPARE(item("insideCard")->property("onCard").toBool(), true);
        // Gold is not one fixed colour: the inner item must go from #A17812 in light to #E8C261 in
        // dark while the page ground changes with it.
        PhonePaletteObject::instance()->setForcedDark(true);
        QCOMPARE(root->property("page").value<QColor>(), QColor("#0C0C0D"));
        QTRY_COMPARE(item("insideCard")->property("accent").value<QColor>(), QColor("#E8C261"));
        // The palette object is shared by all cases, so a forced appearance left here would change
        // the colours of later ones.
        PhonePaletteObject::instance()->setForcedDark(std::nullopt);
    }

    // The search field's `focused` follows the focus both ways: set, it gives the field the focus
    // and takes it away; the field's own focus, taken by a click or lost to another field, writes
    // it back, and setting it again after that still works.
    void searchFieldFocusedFollowsTheFocusBothWays() {
        QQuickItem* root = show(R"(
Column {
    y: 100
    // As a caller writes it.
    function setFocused(on) { search.focused = on }
    PhoneSearchField { id: search; objectName: "search"; identifier: "searchText" }
    TextField { objectName: "other"; width: 200 }
})");
        QVERIFY(root);
        // Active focus exists only in an active window. Without this wait hasActiveFocus() would
        // stay false and the checks below would run out of time.
        window_->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QQuickItem* search = item("search");
        QQuickItem* field = item("searchText");
        QQuickItem* other = item("other");
        QVERIFY(search && field && other);
        // Goes through the QML function so that `focused` is assigned the way a page would do it.
        // A QML function with an untyped parameter takes it as a QVariant.
        const auto setFocused = [&](bool on) {
            QMetaObject::invokeMethod(root, "setFocused", Q_ARG(QVariant, on));
        };
        QCOMPARE(search->property("focused").toBool(), false);
        setFocused(true);
        QTRY_VERIFY(field->hasActiveFocus());
        // The focus is taken by another field, not given up through `focused`. The property must
        // have followed by the time the field reports its loss, as it is compared without a retry.
        other->forceActiveFocus();
        QTRY_VERIFY(!field->hasActiveFocus());
        QCOMPARE(search->property("focused").toBool(), false);
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(field));
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(search->property("focused").toBool(), true);
        // The click just wrote true into `focused`, so this proves that the property still acts on
        // the field after the field has written to it. Setting it true once more covers the other
        // direction.
        setFocused(false);
        QTRY_VERIFY(!field->hasActiveFocus());
        setFocused(true);
        QTRY_VERIFY(field->hasActiveFocus());
        QVERIFY2(warnings_.isEmpty(),
                 qPrintable(warnings_.isEmpty() ? QString() : warnings_.first().toString()));
    }

    // Which row is open is kept by the page in `openID`: a row asks through onOpenChanging and
    // reads the answer back. As that is a single id, opening one row closes the other. The
    // distances are tested on both sides of the limit: 49 points leave the row shut, 51 open it.
    void swipeRowsOpenPastFiftyPointsAndStopAtOneHundredFifty() {
        QQuickItem* root = show(R"(
Item {
    property string openID: ""
    property int deletes: 0
    Column {
        width: parent.width
        y: 100
        Repeater {
            model: ["a", "b"]
            PhoneSwipeRow {
                required property string modelData
                objectName: "row-" + modelData
                rowID: modelData
                openID: parent.parent.openID
                onOpenChanging: (id) => parent.parent.openID = id
                onDeleteRequested: parent.parent.deletes++
                PhoneRow { title: "Row " + parent.parent.rowID }
            }
        }
    }
})");
        QVERIFY(root);
        QQuickItem* a = item("row-a");
        QVERIFY(a);
        // Starts 80 points right of the middle, at x = 195 + 80 = 275 in a 390-point row, so even
        // a pull of 200 to the left ends within the row, at x = 75.
        const QPoint start = centreOf(a) + QPoint(80, 0);
        drag(start, -49);
        QTRY_COMPARE(root->property("openID").toString(), QString());
        drag(start, -51);
        QTRY_COMPARE(root->property("openID").toString(), QStringLiteral("a"));
        // However far the finger went past the limit, an open row comes to rest at -100.
        QTRY_COMPARE(a->property("offset").toReal(), -100.0);
        // Pulled further while open, the content stops at -150 and stays open at -100.
        QTest::mousePress(window_.get(), Qt::LeftButton, {}, start);
        // Ten moves of 20 points pull 200 further from -100, which would be -300 without the stop.
        // The offset is read before the release, while the finger still holds the row.
        for (int i = 1; i <= 10; ++i) QTest::mouseMove(window_.get(), start - QPoint(20 * i, 0), 5);
        QCOMPARE(a->property("offset").toReal(), -150.0);
        QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, start - QPoint(200, 0), 5);
        QCOMPARE(root->property("openID").toString(), QStringLiteral("a"));
        // The uncovered button deletes; opening row b closes row a.
        QQuickItem* button = findItem(a, QStringLiteral("PhoneSwipeDelete"));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(button));
        // The row itself asks no question and removes nothing: it reports the request, and the
        // page decides what to do with it.
        QCOMPARE(root->property("deletes").toInt(), 1);
        drag(centreOf(item("row-b")) + QPoint(80, 0), -120);
        QTRY_COMPARE(root->property("openID").toString(), QStringLiteral("b"));
        // A tap on the open row's content only closes it.
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(item("row-b")) - QPoint(120, 0));
        QTRY_COMPARE(root->property("openID").toString(), QString());
        // Still the one deletion from before, so neither the swipe on b nor the tap that closed it
        // asked for another.
        QCOMPARE(root->property("deletes").toInt(), 1);
    }

    // A row makes its context menu (the caller's entries in their own context, then "Delete…")
    // only when it first opens, and keeps it; its delete button only while it is moved.
    void swipeRowsMakeTheirMenuWhenItFirstOpens() {
        // The entries are given as a Component, which a row can hold without making them. They are
        // written in this page's scope, so each can use `swiped`, the row it belongs to, for its
        // text and its action.
        QQuickItem* root = show(R"(
Item {
    property int deletes: 0
    property int edits: 0
    Column {
        width: parent.width
        y: 100
        Repeater {
            model: ["a", "b"]
            PhoneSwipeRow {
                id: swiped
                required property string modelData
                objectName: "row-" + modelData
                rowID: modelData
                onDeleteRequested: parent.parent.deletes++
                menuEntries: Component {
                    PhoneMenuEntries {
                        PhoneMenuChoice {
                            objectName: "edit-" + swiped.modelData
                            text: "Edit " + swiped.modelData
                            onTriggered: swiped.parent.parent.edits++
                        }
                        MenuSeparator {}
                    }
                }
                PhoneRow { title: "Row " + parent.parent.rowID }
            }
        }
    }
})");
        QVERIFY(root);
        QQuickItem* a = item("row-a");
        QVERIFY(a);
        // The column places its rows at the next polish: until then both rows sit under the click.
        QTRY_VERIFY(item("row-b")->y() >= a->y() + a->height());
        // Before the first opening none of the parts exists: no menu, no delete button, no entry
        // made from the Component.
        QCOMPARE(a->property("contextMenu").value<QObject*>(), nullptr);
        QVERIFY(!findItem(a, QStringLiteral("PhoneSwipeDelete")));
        QVERIFY(!item("edit-a"));
        QTest::mouseClick(window_.get(), Qt::RightButton, {}, centreOf(a));
        // Read without a retry: the right click itself has to make the menu. Its opening may take
        // longer and is waited for.
        QObject* menu = a->property("contextMenu").value<QObject*>();
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QCOMPARE(menu->property("count").toInt(), 3);  // Edit, the separator, Delete…
        QQuickItem* first = nullptr;
        QQuickItem* last = nullptr;
        // Index 1 is the separator, so the caller's entry is at 0 and the row's own Delete at 2.
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, first), Q_ARG(int, 0));
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, last), Q_ARG(int, 2));
        QVERIFY(first && last);
        QCOMPARE(first->property("text").toString(), QStringLiteral("Edit a"));
        QCOMPARE(last->property("text").toString(), QStringLiteral("Delete\u2026"));
        QCOMPARE(item("row-b")->property("contextMenu").value<QObject*>(), nullptr);  // b made none
        // Sends the entry's signal in place of a click, so no position in the menu matters. The
        // menu is expected to close by itself afterwards.
        QMetaObject::invokeMethod(first, "triggered");
        QCOMPARE(root->property("edits").toInt(), 1);
        QTRY_VERIFY(!menu->property("visible").toBool());
        // Opened again, it is the same menu; its Delete… asks the row's owner.
        QTest::mouseClick(window_.get(), Qt::RightButton, {}, centreOf(a));
        // Equal pointers mean the menu was kept and not built again. That is also why `last`,
        // taken at the first opening, may still be used below.
        QCOMPARE(a->property("contextMenu").value<QObject*>(), menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QMetaObject::invokeMethod(last, "triggered");
        QCOMPARE(root->property("deletes").toInt(), 1);
        QTRY_VERIFY(!menu->property("visible").toBool());
        // Still three after the second opening: showing the menu again did not add the entries a
        // second time.
        QCOMPARE(menu->property("count").toInt(), 3);
        // The delete button is made while the row is moved aside, and goes when it is back.
        const QPoint start = centreOf(a) + QPoint(80, 0);
        QTest::mousePress(window_.get(), Qt::LeftButton, {}, start);
        // Moves 60 points in steps of 10 with the button still held, so the delete button is
        // looked for while the row is off its place.
        for (int i = 1; i <= 6; ++i) QTest::mouseMove(window_.get(), start - QPoint(10 * i, 0), 5);
        QVERIFY(findItem(a, QStringLiteral("PhoneSwipeDelete")));
        QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, start - QPoint(60, 0), 5);
        // 60 points are past the opening limit of the case above, yet the row goes back: this page
        // binds no openID and answers no onOpenChanging, so no row becomes the open one. Once
        // back, it lets its delete button go.
        QTRY_VERIFY(!findItem(a, QStringLiteral("PhoneSwipeDelete")));
        QCOMPARE(root->property("deletes").toInt(), 1);
    }

    // A press counts as a tap by where it ends, not by where it began: leaving the button releases
    // it, coming back presses it again, and only an end inside activates it.
    void firmButtonFollowsTheFingerOutAndBackIn() {
        QQuickItem* root = show(R"(
Item {
    property int taps: 0
    PhoneFirmButton {
        objectName: "firm"
        x: 100; y: 100; width: 120; height: 44
        onActivated: parent.taps++
        Rectangle { objectName: "firmLabel"; anchors.fill: parent; color: "gray" }
    }
})");
        QVERIFY(root);
        QQuickItem* firm = item("firm");
        const QPoint inside = centreOf(firm);
        // The button covers y = 100 to 144, so a point 100 below its middle, at y = 222, is
        // clearly outside.
        const QPoint outside = inside + QPoint(0, 100);
        QTest::mousePress(window_.get(), Qt::LeftButton, {}, inside);
        QVERIFY(firm->property("isPressed").toBool());
        QTest::mouseMove(window_.get(), outside, 5);
        QVERIFY(!firm->property("isPressed").toBool());
        QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, outside, 5);
        QCOMPARE(root->property("taps").toInt(), 0);
        // Down, out, back in and up inside: one tap.
        QTest::mousePress(window_.get(), Qt::LeftButton, {}, inside);
        QTest::mouseMove(window_.get(), outside, 5);
        QTest::mouseMove(window_.get(), inside, 5);
        QVERIFY(firm->property("isPressed").toBool());
        QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, inside, 5);
        // One tap in all: coming back in does not count as a press of its own.
        QCOMPARE(root->property("taps").toInt(), 1);
        QVERIFY(!firm->property("isPressed").toBool());
    }

    // The control does not set its own selection on a click: it reports the value through
    // onSelected, the page assigns it, and the thumb follows `selection`.
    void segmentedThumbMovesToTheChosenSegment() {
        QQuickItem* root = show(R"(
Item {
    PhoneSegmented {
        objectName: "control"
        x: 40; y: 200
        identifier: "Mode"
        options: [{value: "a", title: "Alpha"}, {value: "b", title: "Beta band"}]
        selection: "a"
        onSelected: (value) => selection = value
    }
})");
        QVERIFY(root);
        QQuickItem* thumb = item("PhoneSegmentedThumb");
        QQuickItem* beta = item("Mode-Beta band");
        QVERIFY(thumb && beta);
        QCOMPARE(item("control")->height(), 30.0);
        // Kept so that the check after the click proves a move to the right and not just a match
        // with a segment that was there already.
        const qreal before = thumb->x();
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(beta));
        QCOMPARE(item("control")->property("selection").toString(), QStringLiteral("b"));
        // Retried until the thumb has arrived. Its width is waited for too, since the two titles
        // differ in length and their segments may as well.
        QTRY_COMPARE(thumb->x(), beta->x() + 2);  // the track's padding
        QVERIFY(thumb->x() > before);
        QTRY_COMPARE(thumb->width(), beta->width());
        // A selection matching no option shows no thumb.
        item("control")->setProperty("selection", QStringLiteral("z"));
        QVERIFY(!thumb->isVisible());
    }

    // Save and Cancel are handled in different places: Save is passed to the page, whose handler
    // here just counts, while Cancel has no handler in the page and must close the sheet by
    // itself.
    void sheetCancelDismissesAndConfirmNeedsItsAction() {
        QQuickItem* root = show(R"(
Item {
    property int confirms: 0
    property alias sheet: sheet
    PhoneSheet {
        id: sheet
        PhoneSheetHeader {
            title: "Rename"
            cancelTitle: "Cancel"
            confirmTitle: "Save"
            hasConfirm: true
            onConfirmed: confirms++
        }
        Item { width: 10; height: 300 }
    }
})");
        QVERIFY(root);
        // A sheet is a popup and not an item, so findItem() cannot return it; the root's alias
        // gives access to it.
        auto* sheet = root->property("sheet").value<QObject*>();
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_VERIFY(sheet->property("opened").toBool());
        // The content and its header, plus 6 points, under three quarters of the window.
        QCOMPARE(sheet->property("height").toReal(), 61.0 + 300 + 6);
        QQuickItem* confirm = item("PhoneSheetConfirm");
        QVERIFY(confirm && confirm->isVisible());
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(confirm));
        QCOMPARE(root->property("confirms").toInt(), 1);
        QQuickItem* cancel = item("PhoneSheetCancel");
        // The page's handler for Save did not close the sheet, so Cancel can still be pressed in
        // the same opening.
        QVERIFY(cancel && cancel->isVisible());
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(cancel));
        QTRY_VERIFY(!sheet->property("visible").toBool());
    }

    // A prompt is shown by giving `request` an object and ends when the page sets it back to null
    // in onFinished. Two requests are made one after the other, to show that the first leaves no
    // text behind for the second.
    void namePromptSavesTheTextAsTypedAndRefillsForEachRequest() {
        QQuickItem* root = show(R"(
Item {
    id: owner
    property var request: null
    property var savedText: undefined
    property alias prompt: prompt
    PhoneNameAlert {
        id: prompt
        request: owner.request
        onSaved: (request, text) => owner.savedText = text
        onFinished: owner.request = null
    }
})");
        QVERIFY(root);
        // Made by the same engine that runs the page, as a JavaScript object belongs to its
        // engine.
        QJSValue request = engine_.newObject();
        request.setProperty("id", "1");
        request.setProperty("title", "Rename");
        request.setProperty("actionTitle", "Save");
        // Spaces alone are text but not a name, so the prompt must open with Save turned off.
        request.setProperty("initial", "   ");
        root->setProperty("request", QVariant::fromValue(request));
        QTRY_VERIFY(item("PhoneNameField") && item("PhoneNameField")->isVisible());
        QTest::qWait(50);  // the buttons are made for the request
        QQuickItem* save = item("PhoneNameSave");
        QVERIFY(save);
        QVERIFY(!save->isEnabled());  // white space only
        // A 10,000-character right-to-left name is kept exactly as typed, surrounding spaces too.
        QString name = QStringLiteral(" ");
        while (name.size() < 10000) name += QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D ");
        // The name begins with one space and grows by five characters a round, so it ends at 1 +
        // 2,000 x 5 = 10,001. It is set as a property, not typed key by key. Trimming or cutting
        // it anywhere on the way would fail the comparison below.
        auto* prompt = root->property("prompt").value<QObject*>();
        prompt->setProperty("text", name);
        QTRY_VERIFY(item("PhoneNameSave")->isEnabled());
        // Looked up again, as the button found earlier need not be the one now on screen.
        save = item("PhoneNameSave");
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(save));
        QTRY_COMPARE(root->property("savedText").toString(), name);
        // A null from QML can reach C++ as a null variant, an invalid one or a script value
        // holding null, so each form is accepted.
        QTRY_VERIFY(root->property("request").isNull() || !root->property("request").isValid() ||
                    root->property("request").value<QJSValue>().isNull());
        // The next request starts from its own initial text.
        QJSValue next = engine_.newObject();
        // The second request has an id of its own, which sets it apart from the first although
        // both use the same action title.
        next.setProperty("id", "2");
        next.setProperty("title", "Name");
        next.setProperty("actionTitle", "Save");
        next.setProperty("initial", "Run 2");
        root->setProperty("request", QVariant::fromValue(next));
        QTRY_COMPARE(prompt->property("text").toString(), QStringLiteral("Run 2"));
    }

    // The sheet's opening and the share are asked for in one go, with no events handled between
    // them, so the share surely comes while the sheet is in transition. The popup must wait, then
    // show, and report its end once through the callback given to share().
    void theShareSheetWaitsForASheetToFinishOpeningAndSaysHowItEnded() {
        QQuickItem* root = show(R"(
Item {
    id: owner
    property var outcome: null
    property alias sheet: sheet
    PhoneSheet { id: sheet; Item { width: 10; height: 200 } }
    PhoneShareSheet { id: share }
    function go() {
        share.share(Qt.resolvedUrl("report.pdf"), "Report", function(result) { owner.outcome = result })
    }
})");
        QVERIFY(root);
        auto* sheet = root->property("sheet").value<QObject*>();
        QMetaObject::invokeMethod(sheet, "open");
        QMetaObject::invokeMethod(root, "go");
        // The sheet is still sliding in: the share popup waits for it.
        QObject* activity = root->findChild<QObject*>(QStringLiteral("PhoneShareActivity"));
        QVERIFY(activity);
        QVERIFY(!activity->property("visible").toBool());
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTRY_VERIFY(activity->property("visible").toBool());
        // Showing the popup is not yet an outcome: the callback must not have run before the user
        // closes it. The three conditions stand for the same null in its different forms.
        QVERIFY(root->property("outcome").isNull() || !root->property("outcome").isValid() ||
                root->property("outcome").value<QJSValue>().isNull());
        // Done: completed without an activity.
        QQuickItem* done = item(QStringLiteral("VerifiedShareClose"));
        QVERIFY(done);
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(done));
        QTRY_VERIFY(!activity->property("visible").toBool());
        QJSValue outcome = root->property("outcome").value<QJSValue>();
        // The value is fetched anew on each try, as a QJSValue taken before the callback ran would
        // not change by itself.
        QTRY_VERIFY((outcome = root->property("outcome").value<QJSValue>()).isObject());
        // Closing the popup with its own button gives an outcome whose `completed` reads as false
        // and that names no activity.
        QVERIFY(!outcome.property("completed").toBool());
        QVERIFY(outcome.property("activity").isUndefined());
    }

    // A sheet closed while it still slides in leaves no transition counted: a count left behind
    // would hold every later share of the window until its tries ran out.
    void aSheetClosedWhileOpeningLeavesNoTransitionCounted() {
        // The count is shared by all cases, so the checks are made against its value now and not
        // against zero.
        const int before = PhonePresentations::instance()->transitions();
        QQuickItem* root = show(R"(
Item {
    property alias sheet: sheet
    PhoneSheet { id: sheet; Item { width: 10; height: 200 } }
})");
        QVERIFY(root);
        auto* sheet = root->property("sheet").value<QObject*>();
        QMetaObject::invokeMethod(sheet, "open");
        // Counted as soon as open() is called, without waiting for a frame. This is what lets a
        // share asked for right after it know that it has to wait.
        QCOMPARE(PhonePresentations::instance()->transitions(), before + 1);
        QMetaObject::invokeMethod(sheet, "close");  // before it has opened
        QTRY_VERIFY(!sheet->property("visible").toBool());
        // The opening that was broken off and the closing that followed must leave nothing over,
        // whichever of the two was counted at the time.
        QCOMPARE(PhonePresentations::instance()->transitions(), before);
        // And a whole opening and closing counts nothing either.
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_VERIFY(sheet->property("opened").toBool());
        QCOMPARE(PhonePresentations::instance()->transitions(), before);
        QMetaObject::invokeMethod(sheet, "close");
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QCOMPARE(PhonePresentations::instance()->transitions(), before);
    }

    // A sheet destroyed while it slides in or out (its page popped, its loader let go) leaves no
    // transition counted and takes none of another sheet's: the share popup waits for the sheet
    // still opening, then shows.
    void aSheetDestroyedWhileItSlidesLeavesNoTransitionCounted() {
        const auto transitions = [] { return PhonePresentations::instance()->transitions(); };
        const int before = transitions();
        // The loader's sheet has `visible: true`, so turning the loader on also starts its
        // opening, and turning it off destroys it in whatever state it is. The second sheet and
        // the share stay outside the loader and outlive it.
        QQuickItem* root = show(R"(
Item {
    id: owner
    property alias loader: loader
    property alias other: other
    Loader {
        id: loader
        active: false
        sourceComponent: PhoneSheet { visible: true; Item { width: 10; height: 200 } }
    }
    PhoneSheet { id: other; Item { width: 10; height: 200 } }
    PhoneShareSheet { id: share }
    function go() { share.share(Qt.resolvedUrl("report.pdf"), "Report", function(result) {}) }
})");
        QVERIFY(root);
        auto* loader = root->property("loader").value<QObject*>();
        auto* other = root->property("other").value<QObject*>();
        // Destroyed while it opens.
        loader->setProperty("active", true);
        QCOMPARE(transitions(), before + 1);
        // A Loader lets its item go later, through the event loop, so the count is waited for and
        // not read at once.
        loader->setProperty("active", false);
        QTRY_COMPARE(transitions(), before);
        // Destroyed while it closes.
        loader->setProperty("active", true);
        // The guarded pointer turns null when the sheet is destroyed, which the test below waits
        // for before it reads the count.
        QPointer<QObject> sheet = loader->property("item").value<QObject*>();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        QCOMPARE(transitions(), before);
        QMetaObject::invokeMethod(sheet, "close");
        // Sliding out counts as a transition just as sliding in does.
        QCOMPARE(transitions(), before + 1);
        loader->setProperty("active", false);
        QTRY_VERIFY(!sheet);
        QCOMPARE(transitions(), before);
        // Destroyed while another sheet opens: that one still counts, and the share waits for it.
        QMetaObject::invokeMethod(other, "open");
        loader->setProperty("active", true);
        QCOMPARE(transitions(), before + 2);
        loader->setProperty("active", false);
        // Down from two to one: the destroyed sheet takes back its own count and leaves that of
        // the sheet still opening. Taking both would let the share start too early.
        QTRY_COMPARE(transitions(), before + 1);
        QMetaObject::invokeMethod(root, "go");
        QObject* activity = root->findChild<QObject*>(QStringLiteral("PhoneShareActivity"));
        QVERIFY(activity);
        QVERIFY(!activity->property("visible").toBool());
        QTRY_VERIFY(other->property("opened").toBool());
        QCOMPARE(transitions(), before);
        QTRY_VERIFY(activity->property("visible").toBool());
        // Closed before the case ends, so the popup is not still open when the page is destroyed.
        activity->setProperty("shown", false);
        QTRY_VERIFY(!activity->property("visible").toBool());
    }

    // A corner mask survives leaving the window and coming back, as a sheet's cards do on every
    // close and opening (a closed popup's item has no parent): Qt 6.4's Shape remembered the address
    // of its last scene-graph node, and a new node made at that same address was never given its
    // paths, so the frame wrote through an empty list and crashed (the bare mask at once, the sheet
    // now and then). Afterwards the corners still cover what lies past the card's round corners.
    void aCornerMaskSurvivesLeavingTheWindowAndComingBack() {
        // Three colours tell the parts apart in the picture: white is the page, blue the bare
        // mask, red what the card paints past its round corners.
        QQuickItem* root = show(R"(
Item {
    property alias holder: holder
    property alias card: card
    property alias sheet: sheet
    Rectangle { anchors.fill: parent; color: "white" }
    Item { id: holder; width: 100; height: 100; PhoneCornerMask { color: "blue" } }
    PhoneCard { id: card; y: 200; cornerGround: "red"; PhoneRow { title: "A" } }
    PhoneSheet { id: sheet; PhoneCard { PhoneRow { title: "B" } } PhoneCard { PhoneRow { title: "C" } } }
})");
        QVERIFY(root);
        auto* holder = root->property("holder").value<QQuickItem*>();
        auto* card = root->property("card").value<QQuickItem*>();
        auto* sheet = root->property("sheet").value<QObject*>();
        // Repeated because the reuse of an address is a matter of chance: one round might pass
        // without it.
        for (int i = 0; i < 20; ++i) {
            for (QQuickItem* leaving : {holder, card}) {
                // Without a visual parent the item leaves the scene but is not destroyed, since
                // its owner stays the same. When it is put back it becomes the root's last child,
                // which keeps it above the white rectangle.
                leaving->setParentItem(nullptr);
                QVERIFY(!window_->grabWindow().isNull());  // its nodes are let go with this frame
                leaving->setParentItem(root);
                QVERIFY(!window_->grabWindow().isNull());  // and made again for this one
            }
        }
        // The same leaving and coming back, this time through the sheet's own closing and opening,
        // with a frame drawn in each state.
        for (int i = 0; i < 8; ++i) {
            QMetaObject::invokeMethod(sheet, "open");
            QTRY_VERIFY(sheet->property("opened").toBool());
            QVERIFY(!window_->grabWindow().isNull());
            QMetaObject::invokeMethod(sheet, "close");
            QTRY_VERIFY(!sheet->property("visible").toBool());
            QVERIFY(!window_->grabWindow().isNull());
        }
        const QImage frame = window_->grabWindow();
        const QPointF corner = card->mapToScene(QPointF(16, 0));  // the card ground's top left
        const auto at = [&](double dx, double dy) {
            // Scene points are used as picture pixels without scaling, so this holds for a window
            // drawn at one pixel to the point.
            return frame.pixelColor(QPoint(qRound(corner.x() + dx), qRound(corner.y() + dy)));
        };
        QCOMPARE(at(1, 1), QColor("red"));                           // past the round corner
        // The card's ground is inset 16 points on each side, so in a 390-point card it is 358 wide
        // and this pixel is at 356, just inside the top right corner of its rectangle.
        QCOMPARE(at(card->width() - 2 * 16 - 2, 1), QColor("red"));  // past the top right one
        QVERIFY(at(30, 12) != QColor("red"));                        // inside the card
        QCOMPARE(frame.pixelColor(QPoint(1, 1)), QColor("blue"));    // the bare mask's corner
        // The middle of the bare mask shows the page behind it: the mask paints corners and leaves
        // the rest open.
        QCOMPARE(frame.pixelColor(QPoint(50, 50)), QColor("white"));
    }

    // Tests the two ways back from a pushed page. The header's button works as soon as the push
    // has ended, while a swipe from the left edge is ignored for the first half second.
    void backPopsAndTheEdgeSwipeWaitsHalfASecond() {
        QQuickItem* root = show(R"(
Item {
    property alias stack: stack
    PhoneNavigationStack {
        id: stack
        anchors.fill: parent
        initialItem: PhonePage { objectName: "rootPage" }
    }
    Component {
        id: pushed
        PhonePage {
            objectName: "pushedPage"
            PhonePageHeader { title: "Pushed" }
        }
    }
    function pushPage() { stack.push(pushed) }
})");
        QVERIFY(root);
        auto* stack = root->property("stack").value<QQuickItem*>();
        QMetaObject::invokeMethod(root, "pushPage");
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        // The depth changes when the push begins, but the page is still sliding, so the button is
        // not looked for until the stack is at rest.
        QTRY_VERIFY(!stack->property("busy").toBool());
        QQuickItem* back = item("PhoneBack");
        QVERIFY(back && back->isVisible());
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(back));
        QTRY_COMPARE(stack->property("depth").toInt(), 1);
        QTRY_VERIFY(!stack->property("busy").toBool());

        // Right after a push the edge swipe does nothing; after half a second it goes back.
        QMetaObject::invokeMethod(root, "pushPage");
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        QTRY_VERIFY(!stack->property("busy").toBool());
        // Starts 8 points from the left edge, at a height away from the header, and goes 200
        // points to the right.
        drag(QPoint(8, 400), 200);
        // Gives a pop started by mistake time to show in the depth, which would otherwise still
        // read 2. The drag and this wait together stay well under half a second.
        QTest::qWait(50);
        QCOMPARE(stack->property("depth").toInt(), 2);
        // The same swipe is then repeated unchanged, so the time since the push is the one thing
        // that differs between being ignored and going back.
        QTest::qWait(550);
        drag(QPoint(8, 400), 200);
        QTRY_COMPARE(stack->property("depth").toInt(), 1);
    }
};

// The test class is declared in this source file and not in a header, so the moc output for its
// Q_OBJECT has to be included after it, as done below.
NEVOSCAN_QTEST_MAIN(CompactKitTest)
#include "tst_compact_kit.moc"
