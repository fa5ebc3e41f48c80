// The guide's export, analysis and batch pictures in their live figures: each registers exactly
// the mark targets of its figures, in view order and with their placements, inside its own bounds,
// and the figure numbers its kind's; the
// Start Analysis picture's model (the range-type tiles over `kind`, the module rows, the channel
// grid over the first twelve sample channels, a shorter channel list); the handoff picture's kind
// moves only the highlight. With NEVOSCAN_SCREENSHOT_DIR set, every figure is grabbed light and
// dark at full and half width, unlit and with step 2 lit.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

#include "exportpanels/ui/ResearchScopeEditorModel.h"
#include "guide/ui/figures/UserGuideStartAnalysisPictureModel.h"
#include "guide/ui/marks/UserGuideMark.h"
#include "kit/ui/KitPaletteObject.h"
#include "support/QtTestMain.h"
#include "support/RecordingFixture.h"
#include "support/QuickFind.h"

namespace {

QQuickItem* find(QQuickItem* root, const QString& name) {
    return nevo::testing::findItem(root, name);
}

struct Expected {
    const char* kind;
    const char* picture;
    QStringList marks;     // registered, in view order
    QStringList numbered;  // the kind's badges, numbered 1, 2, ...
    QStringList beside;
};

const Expected kPictures[] = {
    {"startAnalysis",
     "UserGuideStartAnalysisPicture",
     {"analysisRange", "analysisSource", "analysisModule", "analyzeButton"},
     {"analysisRange", "analysisSource", "analysisModule", "analyzeButton"},
     {}},
    {"handoffRange",
     "UserGuideResearchHandoffPicture",
     {"handoffOpen", "handoffRange", "handoffChecks", "handoffSource", "handoffAddOns", "handoffSummary"},
     {"handoffOpen", "handoffRange", "handoffChecks"},
     {"handoffOpen"}},
    {"handoffSource",
     "UserGuideResearchHandoffPicture",
     {"handoffOpen", "handoffRange", "handoffChecks", "handoffSource", "handoffAddOns", "handoffSummary"},
     {"handoffSource", "handoffSummary", "handoffAddOns"},
     {"handoffOpen"}},
    {"exportSegment",
     "UserGuideExportSegmentPicture",
     {"segmentFromViewer", "segmentFromFiles", "segmentRange"},
     {"segmentFromViewer", "segmentFromFiles", "segmentRange"},
     {}},
    {"batchSetup",
     "UserGuideBatchSetupPicture",
     {"batchExport", "batchRecordings", "batchWindows", "batchSegments"},
     {"batchExport", "batchRecordings", "batchWindows", "batchSegments"},
     {}},
    {"batchCheck",
     "UserGuideBatchCheckPicture",
     {"batchCheck", "batchGenerate", "batchResult"},
     {"batchCheck", "batchGenerate", "batchResult"},
     {}},
};

}  // namespace

class GuideExportPicturesTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* figure_ = nullptr;
    QQuickItem* picture_ = nullptr;

    // The kind's live figure, `width` wide, with the step `highlighted` lit (0: none chosen).
    void open(const QString& kind, int width = 660, int highlighted = 0) {
        QQmlComponent component(&engine_);
        component.setData(
            QByteArrayLiteral("import QtQuick\nimport QtQuick.Window\nimport Nevoscan.Kit\n"
                              "import Nevoscan.Guide\n"
                              "Window { width: 660; height: 900; visible: true; color: "
                              "KitPalette.workspacePageBackground\n"
                              "  property alias figure: fig\n"
                              "  UserGuideLiveFigure { id: fig; x: 1; y: 1; width: parent.width - 2 } }"),
            QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(window_, qPrintable(component.errorString()));
        window_->setWidth(width + 2);
        figure_ = window_->property("figure").value<QQuickItem*>();
        QVERIFY(figure_);
        figure_->setProperty("kind", kind);
        if (highlighted > 0) figure_->setProperty("highlighted", highlighted);
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QTRY_VERIFY(figure_->property("picture").value<QQuickItem*>() != nullptr);
        picture_ = figure_->property("picture").value<QQuickItem*>();
        QTest::qWait(30);
        window_->setHeight(static_cast<int>(figure_->height()) + 2);
        QTest::qWait(30);
    }

private slots:
    void initTestCase() { KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light")); }
    void cleanup() {
        window_.reset();
        figure_ = nullptr;
        picture_ = nullptr;
    }

    // Every picture registers the targets of its figures, once each, in view order, inside the
    // picture, with a real size; the figure numbers those of its kind 1, 2, ... (the handoff
    // picture registers the six of both its kinds).
    void picturesRegisterTheirMarks() {
        for (const Expected& e : kPictures) {
            const QString kind = QString::fromLatin1(e.kind);
            open(kind);
            if (QTest::currentTestFailed()) return;
            QVERIFY2(picture_->height() > 100, e.kind);
            QVERIFY(figure_->property("pictureUrl")
                        .toUrl()
                        .toString()
                        .endsWith(QString::fromLatin1(e.picture) + QStringLiteral(".qml")));
            if (kind.startsWith(QStringLiteral("handoff")) || kind == QStringLiteral("startAnalysis"))
                QCOMPARE(picture_->property("kind").toString(), QStringLiteral("customSegment"));
            QStringList marks;
            for (const UserGuideMark::Spot& spot : UserGuideMark::collect(picture_)) {
                marks << spot.mark;
                QCOMPARE(spot.placement,
                         e.beside.contains(spot.mark) ? QStringLiteral("beside") : QStringLiteral("corner"));
                QVERIFY2(spot.bounds.width() > 10 && spot.bounds.height() > 10, qPrintable(spot.mark));
                const QRectF inside(-1, -1, picture_->width() + 2, picture_->height() + 2);
                QVERIFY2(inside.contains(spot.bounds), qPrintable(spot.mark));
            }
            QCOMPARE(marks, e.marks);
            QStringList numbered;
            int number = 0;
            for (const QVariant& badge : figure_->property("badges").toList()) {
                QCOMPARE(badge.toMap().value("number").toInt(), ++number);
                numbered << badge.toMap().value("mark").toString();
            }
            QCOMPARE(numbered, e.numbered);
            cleanup();
        }
    }

    // The tiles follow `kind` (case names; another text leaves it), the module rows are the
    // panel's with Power Spectral Analysis chosen and Recording Overview last in click wording, and
    // the channel grid shows the first twelve sample channels, all selected.
    void startAnalysisModel() {
        UserGuideStartAnalysisPictureModel model;
        auto selected = [&] {
            QStringList on;
            for (const QVariant& tile : model.tiles())
                if (tile.toMap().value("isSelected").toBool()) on << tile.toMap().value("kind").toString();
            return on;
        };
        QStringList titles, details;
        for (const QVariant& tile : model.tiles()) {
            titles << tile.toMap().value("title").toString();
            details << tile.toMap().value("detail").toString();
        }
        QCOMPARE(titles, (QStringList{"Custom Segment", "Saved Window", "Full Recording"}));
        QCOMPARE(details, (QStringList{"start and end", "none saved", "05:00"}));
        QCOMPARE(selected(), QStringList{"Custom Segment"});
        model.setKind(QStringLiteral("fullRecording"));
        QCOMPARE(selected(), QStringList{"Full Recording"});
        model.setKind(QStringLiteral("Full recording"));
        model.setKind(QString());
        QCOMPARE(model.kind(), QStringLiteral("fullRecording"));
        model.chooseTile(QStringLiteral("Saved Window"));
        QCOMPARE(model.kind(), QStringLiteral("savedWindow"));

        const QVariantList modules = model.modules();
        QCOMPARE(modules.size(), 8);
        QStringList on;
        for (const QVariant& m : modules)
            if (m.toMap().value("isOn").toBool()) on << m.toMap().value("title").toString();
        QCOMPARE(on, QStringList{"Power Spectral Analysis"});
        const QVariantMap last = modules.last().toMap();
        QCOMPARE(last.value("title").toString(), QStringLiteral("Recording Overview"));
        QVERIFY(last.value("isLast").toBool());
        QVERIFY(last.value("detail").toString().contains(QStringLiteral("click a time")));
        QCOMPARE(modules.first().toMap().value("trailingDetail").toString(),
                 QStringLiteral("PSD, bands, peaks, ratios"));

        auto* editor = qobject_cast<ResearchScopeEditorModel*>(model.channelEditor());
        QVERIFY(editor);
        QCOMPARE(model.durationSeconds(), 300.0);
        QCOMPARE(editor->channelLabels(), (QStringList{"Fp1", "Fpz", "Fp2", "Af3", "Af4", "F7", "F3", "Fz",
                                                       "F4", "F8", "Fc5", "Fc1"}));
        QCOMPARE(editor->channelSummary(), QStringLiteral("12 of 12"));
        QVERIFY(editor->showsChannelPart());
        // The selection is constant: a toggle or None changes nothing.
        editor->toggleChannel(0);
        editor->selectNoChannels();
        QCOMPARE(editor->channelSummary(), QStringLiteral("12 of 12"));

        // A shorter list: every channel, all selected.
        nevo::Recording shorter = nevo::testing::minimalRecording();
        shorter.durationSeconds = 300;
        shorter.channels.clear();
        for (int i = 0; i < 3; ++i)
            shorter.channels.push_back(nevo::testing::channel(i, "E" + std::to_string(i)));
        model.setRecording(shorter);
        QCOMPARE(editor->channelLabels(), (QStringList{"E0", "E1", "E2"}));
        QCOMPARE(editor->channelSummary(), QStringLiteral("3 of 3"));
    }

    // Choosing another range type in the handoff picture moves the highlight only: the summary
    // keeps the custom segment; the Start Analysis picture's strip keeps 00:20 to 00:30.
    void kindMovesOnlyTheHighlight() {
        open(QStringLiteral("handoffRange"));
        if (QTest::currentTestFailed()) return;
        QCOMPARE(picture_->property("kind").toString(), QStringLiteral("customSegment"));
        QQuickItem* full = find(picture_, QStringLiteral("UserGuideResearchHandoffKinds"));
        QVERIFY(full);
        QMetaObject::invokeMethod(full, "chosen", Q_ARG(QString, QStringLiteral("Full Recording")));
        QCOMPARE(picture_->property("kind").toString(), QStringLiteral("fullRecording"));
        QCOMPARE(full->property("gridValue").toString(), QStringLiteral("Full Recording selected"));
        QCOMPARE(
            find(picture_, QStringLiteral("UserGuideResearchHandoffSummary"))->property("title").toString(),
            QStringLiteral("Selected Data Range: Custom Segment | 20.00-30.00 s"));
        cleanup();

        open(QStringLiteral("startAnalysis"));
        if (QTest::currentTestFailed()) return;
        picture_->setProperty("kind", QStringLiteral("savedWindow"));
        QQuickItem* strip = find(picture_, QStringLiteral("UserGuideStartAnalysisStrip"));
        QVERIFY(strip);
        QCOMPARE(strip->property("rangeStart").toDouble(), 20.0);
        QCOMPARE(strip->property("rangeEnd").toDouble(), 30.0);
        QCOMPARE(find(picture_, QStringLiteral("ResearchScopePicker"))->property("gridValue").toString(),
                 QStringLiteral("Saved Window selected"));
    }

    // With NEVOSCAN_SCREENSHOT_DIR set: every kind light and dark, at full and half width, unlit
    // and with step 2 lit.
    void screenshots() {
        const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (shots.isEmpty()) QSKIP("NEVOSCAN_SCREENSHOT_DIR not set");
        for (const Expected& e : kPictures) {
            for (int width : {660, 330}) {
                for (int step : {0, 2}) {
                    open(QString::fromLatin1(e.kind), width, step);
                    if (QTest::currentTestFailed()) return;
                    for (const char* look : {"light", "dark"}) {
                        KitPaletteObject::instance()->setAppearanceText(QString::fromLatin1(look));
                        QTest::qWait(60);
                        window_->grabWindow().save(
                            shots + QStringLiteral("/guide-figure-%1-%2-%3-%4.png")
                                        .arg(QString::fromLatin1(e.kind), width < 660 ? "half" : "full",
                                             step ? "step2" : "unlit", QString::fromLatin1(look)));
                    }
                    KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
                    cleanup();
                }
            }
        }
    }
};

NEVOSCAN_QTEST_MAIN(GuideExportPicturesTest)
#include "tst_guide_export_pictures.moc"
