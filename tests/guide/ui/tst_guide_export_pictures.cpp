// The guide's export, analysis and batch pictures on screen: each registers exactly the mark
// targets of its figures, in view order and with their placements, inside its own bounds; the
// Start Analysis picture's model (the range-type tiles over `kind`, the module rows, the channel
// grid over the first twelve sample channels, a shorter channel list); the handoff picture's kind
// moves only the highlight. With NEVOSCAN_SCREENSHOT_DIR set, every picture is grabbed light and
// dark at full and half width.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

#include "app/ui/QmlTypes.h"
#include "exportpanels/ui/ResearchScopeEditorModel.h"
#include "guide/ui/figures/UserGuideStartAnalysisPictureModel.h"
#include "kit/ui/UserGuideMark.h"
#include "kit/ui/WorkspacePaletteObject.h"
#include "support/RecordingFixture.h"

namespace {

QQuickItem* find(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = find(child, name)) return found;
    return nullptr;
}

struct Expected {
    const char* picture;
    QStringList marks;  // in view order
    QStringList beside;
};

const Expected kPictures[] = {
    {"UserGuideStartAnalysisPicture",
     {"analysisRange", "analysisSource", "analysisModule", "analyzeButton"},
     {}},
    {"UserGuideResearchHandoffPicture",
     {"handoffOpen", "handoffRange", "handoffChecks", "handoffSource", "handoffAddOns", "handoffSummary"},
     {"handoffOpen"}},
    {"UserGuideExportSegmentPicture", {"segmentFromViewer", "segmentFromFiles", "segmentRange"}, {}},
    {"UserGuideBatchSetupPicture", {"batchExport", "batchRecordings", "batchWindows", "batchSegments"}, {}},
    {"UserGuideBatchCheckPicture", {"batchCheck", "batchGenerate", "batchResult"}, {}},
};

}  // namespace

class GuideExportPicturesTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* picture_ = nullptr;

    // The picture on a 660-point card with 16 points of padding, as the figure lays it out, scaled
    // by `scale` about the card's top-left corner.
    void open(const QString& name, double scale = 1) {
        QQmlComponent component(&engine_);
        component.setData(
            QByteArrayLiteral(
                "import QtQuick\nimport QtQuick.Window\nimport Nevoscan.Workspace 1.0\n"
                "Window { id: w; width: 660; height: 900; visible: true; color: "
                "WorkspacePalette.panelGround\n"
                "  property alias source: loader.source\n  property alias cardScale: card.scale\n"
                "  Rectangle { id: card; objectName: \"card\"; width: 660; transformOrigin: Item.TopLeft\n"
                "    height: (loader.item ? loader.item.implicitHeight : 0) + 32\n"
                "    color: WorkspacePalette.panelGround; radius: 12\n"
                "    border.width: 1; border.color: WorkspacePalette.line\n"
                "    Loader { id: loader; x: 16; y: 16; width: 628; onLoaded: item.width = 628 } } }"),
            QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(window_, qPrintable(component.errorString()));
        window_->setProperty("cardScale", scale);
        window_->setProperty("source",
                             QStringLiteral("qrc:/guide/ui/qml/figures/") + name + QStringLiteral(".qml"));
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QQuickItem* card = find(window_->contentItem(), QStringLiteral("card"));
        QVERIFY(card && !card->childItems().isEmpty());
        auto* loader = card->childItems().first();
        picture_ = loader->property("item").value<QQuickItem*>();
        QVERIFY2(picture_, qPrintable(name));
        window_->setHeight(static_cast<int>(card->height() * scale) + 2);
        window_->setWidth(static_cast<int>(660 * scale) + 2);
        QTest::qWait(30);
    }

private slots:
    void initTestCase() {
        registerNevoscanQmlTypes();
        WorkspacePaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
    }
    void cleanup() {
        window_.reset();
        picture_ = nullptr;
    }

    // Every picture registers the targets its Part names, once each, in view order, inside the
    // picture, with a real size; the handoff picture registers the six of both its kinds.
    void picturesRegisterTheirMarks() {
        for (const Expected& e : kPictures) {
            const QString name = QString::fromLatin1(e.picture);
            open(name);
            if (QTest::currentTestFailed()) return;
            QVERIFY2(picture_->height() > 100, qPrintable(name));
            const auto spots = UserGuideMark::collect(picture_);
            QStringList marks;
            for (const UserGuideMark::Spot& spot : spots) {
                marks << spot.mark;
                QCOMPARE(spot.placement,
                         e.beside.contains(spot.mark) ? QStringLiteral("beside") : QStringLiteral("corner"));
                QVERIFY2(spot.bounds.width() > 10 && spot.bounds.height() > 10, qPrintable(spot.mark));
                const QRectF inside(-1, -1, picture_->width() + 2, picture_->height() + 2);
                QVERIFY2(inside.contains(spot.bounds), qPrintable(spot.mark));
            }
            QCOMPARE(marks, e.marks);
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
        open(QStringLiteral("UserGuideResearchHandoffPicture"));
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

        open(QStringLiteral("UserGuideStartAnalysisPicture"));
        if (QTest::currentTestFailed()) return;
        picture_->setProperty("kind", QStringLiteral("savedWindow"));
        QQuickItem* strip = find(picture_, QStringLiteral("UserGuideStartAnalysisStrip"));
        QVERIFY(strip);
        QCOMPARE(strip->property("rangeStart").toDouble(), 20.0);
        QCOMPARE(strip->property("rangeEnd").toDouble(), 30.0);
        QCOMPARE(find(picture_, QStringLiteral("ResearchScopePicker"))->property("gridValue").toString(),
                 QStringLiteral("Saved Window selected"));
    }

    void screenshots() {
        const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (shots.isEmpty()) QSKIP("NEVOSCAN_SCREENSHOT_DIR not set");
        for (const Expected& e : kPictures) {
            for (double scale : {1.0, 0.5}) {
                open(QString::fromLatin1(e.picture), scale);
                if (QTest::currentTestFailed()) return;
                for (const char* look : {"light", "dark"}) {
                    WorkspacePaletteObject::instance()->setAppearanceText(QString::fromLatin1(look));
                    QTest::qWait(60);
                    window_->grabWindow().save(shots + QStringLiteral("/guide-") +
                                               QString::fromLatin1(e.picture) +
                                               (scale < 1 ? QStringLiteral("-half-") : QStringLiteral("-")) +
                                               QString::fromLatin1(look) + QStringLiteral(".png"));
                }
                WorkspacePaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
                cleanup();
            }
        }
    }
};

QTEST_MAIN(GuideExportPicturesTest)
#include "tst_guide_export_pictures.moc"
