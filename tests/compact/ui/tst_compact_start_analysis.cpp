// The compact Start Analysis sheet in QML, offscreen at 390 x 844: the window strip's edge caught
// 15 points outside it but not 25.

#include <QTest>

#include "support/QtTestMain.h"
#include "compact/ui/CompactHomeScene.h"
#include "compact/ui/analysis/PhoneStartAnalysisModel.h"
#include "workspacepages/WorkspacePagesFixture.h"

using nevo::compact::testing::CompactHomeScene;
using nevo::compact::testing::findObject;

class CompactStartAnalysisTest : public QObject, protected CompactHomeScene {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startScene()); }
    void init() { startCase(); }
    void cleanup() { endCase(); }
    void cleanupTestCase() { endScene(); }

    void theStripCatchesAnEdgeFifteenPointsOutButNotTwentyFive() {
        auto r = nevo::testing::sectionRecording(1, "Night", 1200, 1'700'000'000);
        app_->recordingList = {r};
        PhoneStartAnalysisModel launcher(app_, r);
        launcher.chooseKind(QStringLiteral("Custom Segment"));
        launcher.commitEnd(QStringLiteral("10:00"));
        launcher.commitStart(QStringLiteral("5:00"));
        QCOMPARE(launcher.stripStart(), 300.0);
        QCOMPARE(launcher.stripDuration(), 300.0);
        QVERIFY(
            show("Item { id: host; property var home; required property PhoneStartAnalysisModel launcher\n"
                 "PhoneStartAnalysisSheet { launcher: host.launcher } }",
                 {{QStringLiteral("launcher"), QVariant::fromValue(&launcher)}}));
        QTRY_VERIFY(item("AnalysisScopeStrip") != nullptr && item("AnalysisScopeStrip")->isVisible());
        QTRY_VERIFY(item("AnalysisScopeStrip")->width() > 100);
        QObject* sheet = findObject(root_.get(), "PhoneStartAnalysisSheet");
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTRY_COMPARE(sheet->property("dragDown").toDouble(), 0.0);
        QQuickItem* strip = item("AnalysisScopeStrip");
        const double k = strip->width() / 1200;
        const QPoint left = strip->mapToScene(QPointF(300 * k, strip->height() / 2)).toPoint();
        // 15 points outside the leading edge: the edge moves, the end stays.
        drag(left - QPoint(15, 0), -30, 0, 8);
        QTRY_VERIFY(launcher.stripStart() < 300);
        QCOMPARE(launcher.stripStart() + launcher.stripDuration(), 600.0);
        const double movedStart = launcher.stripStart();
        // 25 points outside it: the whole window moves, keeping its length.
        const double length = launcher.stripDuration();
        const QPoint newLeft = strip->mapToScene(QPointF(movedStart * k, strip->height() / 2)).toPoint();
        drag(newLeft - QPoint(25, 0), 20, 0, 8);
        QTRY_VERIFY(launcher.stripStart() > movedStart);
        QVERIFY(qAbs(launcher.stripDuration() - length) < 1e-6);
    }
};

NEVOSCAN_QTEST_MAIN(CompactStartAnalysisTest)
#include "tst_compact_start_analysis.moc"
