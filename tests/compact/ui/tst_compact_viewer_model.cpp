// The compact viewer's own state: the rail follows the trace area's height and sends what does not
// fit to More, a rail tool is put away by a second tap while Channels, Montage and Electrodes open
// their panels, one panel at a time closes the display card, and the chrome's readings.

#include <QSignalSpy>
#include <QTest>

#include "support/QtTestMain.h"
#include "compact/ui/viewer/CompactViewerModel.h"

// Drives one CompactViewerModel per test directly, with no window or QML, so each result follows
// from the setters and conversions called on it. The trace height is the only input to the rail
// checks, tool and panel choices are fed in as names, and the conversions are plain calls with a
// number or a QVariant. An invalid QVariant stands for "no value" both going in and coming out.
// Signal spies count the change signals.
class CompactViewerModelTest : public QObject {
    Q_OBJECT

private slots:
    void railFollowsTheHeightAndMoreListsTheRest() {
        CompactViewerModel model;
        QSignalSpy rail(&model, &CompactViewerModel::railChanged);
        model.setTraceHeight(600);
        QCOMPARE(rail.count(), 1);
        QCOMPARE(model.railTop(), (QStringList{"annotate", "draw"}));
        QCOMPARE(model.railBottom(), (QStringList{"channels", "montage", "electrodes"}));
        QCOMPARE(model.railTopStart(), 16.0);
        // The lower group hangs from the bottom edge: 16 of margin and 124 for its three tools put
        // its top at 600 - 16 - 124 = 460.
        QCOMPARE(model.railBottomStart(), 600.0 - 16 - 124);
        QCOMPARE(model.toolsInMore(), (QStringList{"measure"}));
        QVariantList groups = model.moreGroups();
        QCOMPARE(groups.size(), 4);
        QCOMPARE(groups.at(1).toMap().value("cells").toList().size(), 2);  // Filter, Negative Up

        model.setTraceHeight(215);
        QCOMPARE(model.railBottom(), (QStringList{"channels"}));
        // Tools pushed off the rail come ahead of measure, which was in More even at the full
        // height.
        QCOMPARE(model.toolsInMore(), (QStringList{"montage", "electrodes", "measure"}));
        groups = model.moreGroups();
        const QVariantList signal = groups.at(1).toMap().value("cells").toList();
        QCOMPARE(signal.first().toMap().value("title").toString(), QStringLiteral("Montage"));
        QCOMPARE(signal.first().toMap().value("identifier").toString(), QStringLiteral("ViewerMore-Montage"));
    }

    void toolsAndPanels() {
        CompactViewerModel model;
        QSignalSpy panel(&model, &CompactViewerModel::panelChanged);
        model.chooseTool(QStringLiteral("annotate"));
        QCOMPARE(model.activeTool(), QStringLiteral("annotate"));
        model.chooseTool(QStringLiteral("annotate"));
        QCOMPARE(model.activeTool(), QString());
        // Tool names match case exactly, so this one selects nothing.
        model.chooseTool(QStringLiteral("Annotate"));
        QCOMPARE(model.activeTool(), QString());
        model.setDisplayCardOpen(true);
        model.chooseTool(QStringLiteral("montage"));
        QCOMPARE(model.openPanel(), QStringLiteral("montage"));
        QVERIFY(!model.displayCardOpen());
        QCOMPARE(model.activeTool(), QString());
        // An unknown name leaves the open panel alone and emits no change.
        model.showPanel(QStringLiteral("nowhere"));
        QCOMPARE(model.openPanel(), QStringLiteral("montage"));
        model.showPanel(QStringLiteral("goTo"));
        model.closePanel();
        QCOMPARE(model.openPanel(), QString());
        // Three changes: montage opened, goTo replaced it, then the close. Annotate, the display
        // card and the unknown name add none.
        QCOMPARE(panel.count(), 3);
    }

    void readings() {
        CompactViewerModel model;
        QCOMPARE(model.parseGoTo(QStringLiteral("1:02:03")).toDouble(), 3723.0);
        QVERIFY(!model.parseGoTo(QStringLiteral("inf")).isValid());
        // The fraction is dropped: 3723.4 s is 1 h, 2 min and 3 s.
        QCOMPARE(model.goToPrefill(3723.4), QStringLiteral("01:02:03"));
        QCOMPARE(model.switchStart(125.0).toDouble(), 120.0);
        QVERIFY(!model.switchStart(QVariant()).isValid());
        QCOMPARE(model.scaleChipText(QVariant()), QStringLiteral("Auto"));
        QCOMPARE(model.scaleChipText(100.0), QStringLiteral("100 µV"));
        // The fraction may pass 1, as 300 / 200 does here; it is the drawn progress that stops at
        // the width, 200 rather than 300.
        QCOMPARE(model.scrubFraction(300, 200), 1.5);
        QCOMPARE(model.scrubProgress(1.5, 200), 200.0);
        QCOMPARE(model.scaleOptions().last().toMap().value("title").toString(), QStringLiteral("Auto"));
        QVERIFY(!model.scaleOptions().last().toMap().value("value").isValid());
    }
};

NEVOSCAN_QTEST_GUILESS_MAIN(CompactViewerModelTest)
#include "tst_compact_viewer_model.moc"
