// The compact Start Analysis sheet in QML, offscreen at 390 x 844: the window strip's edge caught
// 15 points outside it but not 25, and the Custom Segment's typed times, which show the sheet's
// value once submitted or left, whatever was typed.

#include <QTest>
#include <QQuickItem>

#include "support/QtTestMain.h"
#include "compact/ui/CompactHomeScene.h"
#include "compact/ui/CompactTyping.h"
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

    // Typed text never stays in a time field: after Return or leaving the field it shows the
    // sheet's value, clamped, refused or taken as typed, and no commit logs an error.
    void typedTimesShowTheSheetsValueOnceCommitted() {
        auto r = nevo::testing::sectionRecording(1, "Night", 600, 1'700'000'000);
        app_->recordingList = {r};
        PhoneStartAnalysisModel launcher(app_, r);
        launcher.chooseKind(QStringLiteral("Custom Segment"));
        launcher.commitStart(QStringLiteral("1:00"));
        launcher.commitEnd(QStringLiteral("2:00"));
        QVERIFY(
            show("Item { id: host; property var home; required property PhoneStartAnalysisModel launcher\n"
                 "PhoneStartAnalysisSheet { launcher: host.launcher } }",
                 {{QStringLiteral("launcher"), QVariant::fromValue(&launcher)}}));
        QObject* sheet = findObject(root_.get(), "PhoneStartAnalysisSheet");
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTRY_VERIFY(item("AnalysisScopeStart") && item("AnalysisScopeStart")->isVisible());
        window_->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        const struct {
            const char* field;
            const char* typed;
            bool submits;  // Return; else the field is left for the other one
            const char* start;
            const char* end;
        } cases[] = {
            {"AnalysisScopeStart", "99:99", true, "01:59.9", "02:00.0"},  // clamped before the end
            {"AnalysisScopeEnd", "20:00", false, "01:59.9", "10:00.0"},   // clamped to the recording
            {"AnalysisScopeStart", "abc", true, "01:59.9", "10:00.0"},    // refused
            {"AnalysisScopeEnd", "-5", false, "01:59.9", "10:00.0"},
            {"AnalysisScopeStart", "1:30", true, "01:30.0", "10:00.0"},  // taken as typed
        };
        for (const auto& c : cases) {
            const QString name = QString::fromLatin1(c.field);
            QQuickItem* field = item(name);
            QQuickItem* other =
                item(name == QLatin1String("AnalysisScopeStart") ? QStringLiteral("AnalysisScopeEnd")
                                                                 : QStringLiteral("AnalysisScopeStart"));
            QVERIFY(field && other);
            nevo::compact::testing::typeInto(window_.get(), field, QString::fromLatin1(c.typed));
            QCOMPARE(field->property("text").toString(), QString::fromLatin1(c.typed));
            warnings_.clear();
            if (c.submits)
                QTest::keyClick(window_.get(), Qt::Key_Return);
            else
                other->forceActiveFocus();
            QCoreApplication::processEvents();
            QCOMPARE(launcher.startText(), QString::fromLatin1(c.start));
            QCOMPARE(launcher.endText(), QString::fromLatin1(c.end));
            QCOMPARE(item("AnalysisScopeStart")->property("text").toString(), launcher.startText());
            QCOMPARE(item("AnalysisScopeEnd")->property("text").toString(), launcher.endText());
            QVERIFY2(warnings_.isEmpty(),
                     qPrintable(warnings_.isEmpty() ? QString() : warnings_.first().toString()));
            other->forceActiveFocus();
            QCoreApplication::processEvents();
        }
        root_.reset();  // the sheet goes before its launcher
    }
};

NEVOSCAN_QTEST_MAIN(CompactStartAnalysisTest)
#include "tst_compact_start_analysis.moc"
