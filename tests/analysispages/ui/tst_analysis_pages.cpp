// The analysis module page frame and the Time-Domain Signal Metrics page on screen, driven by
// their objectNames: the layout at 700 and 699 pt, a control change recomputing, a new data
// source asking for a recompute, Cancel keeping the result, the exports and the saves going into
// the application model's durable store.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>

#include "PageTestSupport.h"
#include "analysispages/AnalysisLaunch.h"
#include "analysispages/AnalysisPageAppModelAdapter.h"
#include "analysispages/ui/AnalysisFrameModel.h"
#include "analysispages/ui/AnalysisTableModel.h"
#include "analysispages/ui/ProvenanceDetailValue.h"
#include "analysispages/ui/PowerSpectrumPageModel.h"
#include "analysispages/ui/TimeDomainMetricsPageModel.h"
#include "app/ui/AppModelObject.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "base/Settings.h"
#include "kit/ui/QmlModuleFiles.h"
#include "kit/ui/QtConversions.h"
#include "kit/ui/KitPaletteObject.h"
#include "store/RecordingLibrary.h"
#include "support/EdfTestFile.h"
#include "support/QtTestMain.h"
#include "support/SaveAsDialogs.h"
#include "app/ui/WindowContexts.h"
#include "viewer/ui/ViewerUiFixture.h"

namespace ap = nevo::analysispages;
using nevo::testing::clickCentre;
using nevo::testing::findVisibleItem;
using nevo::testing::libraryRecording;
using nevo::testing::saveToLibrary;
using nevo::testing::showPage;

namespace {

// Opens while `open` is set; a compute waiting here can still be cancelled.
struct Gate {
    std::atomic<bool> open{true};
    std::atomic<bool> fails{false};  // the window read throws, as an over-budget read does
    void wait(const nevo::CancellationToken& cancel) const {
        while (!open.load() && !cancel.isCancelled())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
};

}  // namespace

class AnalysisPagesTest : public QObject, public nevo::testing::ViewerAppFixture {
    Q_OBJECT

private:
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickView> view_;
    TimeDomainMetricsPageModel* page_ = nullptr;
    std::unique_ptr<QObject> owner_;
    std::shared_ptr<Gate> gate_;

    // A 60-s recording of four 128-Hz channels; the page opens on it as from the Analysis tab.
    // `holdFirstCompute`: the first compute waits at the gate and start() returns at once.
    void start(QSize size = {1100, 760}, bool holdFirstCompute = false) {
        docs_ = std::make_unique<QTemporaryDir>();
        QVERIFY(docs_->isValid());
        const std::filesystem::path root = docs_->path().toStdString();
        nevo::testing::EdfTestFile file;
        file.records = 60;
        for (int c = 0; c < 4; ++c) {
            nevo::testing::EdfTestSignal signal;
            signal.label = "E" + std::to_string(c);
            signal.samplesPerRecord = 128;
            signal.digital = [c](std::int64_t i) {
                return static_cast<std::int64_t>(std::lround(200 * (c + 1) * std::sin(0.05 * i)));
            };
            file.channels.push_back(signal);
        }
        nevo::Recording recording = libraryRecording(file, "Pages", "QVR-00000002", 60, 4);
        saveToLibrary(root, file, recording);

        app_ = std::make_unique<AppModelObject>(root, std::make_shared<nevo::InMemorySettings>(),
                                                std::make_shared<GuiThreadExecutor>());
        QCOMPARE(app_->recordingCount(), 1);
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));

        gate_ = std::make_shared<Gate>();
        gate_->open = !holdFirstCompute;
        auto engines = ap::TimeDomainMetricsPageEngines::standard();
        engines.loadWindow = [gate = gate_, load = engines.loadWindow](auto&&... args) {
            gate->wait(std::get<sizeof...(args) - 1>(std::forward_as_tuple(args...)));
            if (gate->fails)
                throw std::runtime_error("The window needs 481 MiB, over the 192 MiB analysis budget.");
            return load(args...);
        };
        owner_ = std::make_unique<QObject>();
        page_ =
            new TimeDomainMetricsPageModel(ap::analysisTabDefault(app_->model().recordings().front()),
                                           std::make_shared<ap::AnalysisPageAppModelAdapter>(app_->model()),
                                           std::make_shared<GuiThreadExecutor>(), owner_.get(), engines);
        QQmlEngine::setObjectOwnership(page_, QQmlEngine::CppOwnership);

        engine_ = std::make_unique<QQmlEngine>();
        view_ = std::make_unique<QQuickView>(engine_.get(), nullptr);
        const QString shown = showPage(*view_, page_,
                                       nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.AnalysisPages"),
                                                              QStringLiteral("TimeDomainMetricsPage.qml"))
                                           .toString(),
                                       size);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        if (!holdFirstCompute) waitUntilComputed();
    }

    void finish() {
        view_.reset();
        engine_.reset();
        owner_.reset();
        page_ = nullptr;
        workspace_.reset();
        app_.reset();
        docs_.reset();
    }

    void waitUntilComputed() {
        QTRY_VERIFY_WITH_TIMEOUT(!page_->frame()->isComputing(), 60'000);
        QTest::qWait(50);
    }

    QQuickItem* item(const QString& name) { return findVisibleItem(view_->contentItem(), name); }
    void click(const QString& name) {
        QQuickItem* target = item(name);
        QVERIFY2(target, qPrintable(name));
        clickCentre(view_.get(), target);
    }
    // A frame piece alone in a view of `size`, made from `qml` (its imports added).
    std::unique_ptr<QQuickView> showPiece(const QByteArray& qml, QSize size,
                                          const QVariantMap& properties = {}) {
        if (!engine_) engine_ = std::make_unique<QQmlEngine>();
        auto view = std::make_unique<QQuickView>(engine_.get(), nullptr);
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->setInitialProperties(properties);
        QQmlComponent component(engine_.get());
        component.setData(
            "import QtQuick\nimport Nevoscan.Kit\nimport Nevoscan.AnalysisPages\n" + qml,
            nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.AnalysisPages"), QStringLiteral("piece.qml")));
        auto* root = qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties));
        if (!root) {
            qWarning() << component.errors();
            return nullptr;
        }
        view->setContent(QUrl(), &component, root);
        view->resize(size);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get())) return nullptr;
        QTest::qWait(30);
        return view;
    }

    QString statusMessage() {
        QQuickItem* line = item(QStringLiteral("AnalysisStatusMessage"));
        return line ? line->property("text").toString() : QString();
    }

private slots:
    void cleanup() { finish(); }

    // 700 pt is wide: two columns, the Figures / Tables / Parameters control; 699 pt is one
    // column with Setup / Figures / Tables, and each layout keeps its own choice.
    void theFrameIsWideFrom700Points() {
        start({700, 700});
        QCOMPARE(page_->frame()->statusKind(), QStringLiteral("upToDate"));
        QVERIFY(item(QStringLiteral("AnalysisStatusUpToDate")));
        QVERIFY(item(QStringLiteral("AnalysisWideContent")));
        QVERIFY(!item(QStringLiteral("AnalysisNarrowContent")));
        QVERIFY(item(QStringLiteral("AnalysisSegment-Parameters")));
        QVERIFY(item(QStringLiteral("TimeDomainMetricChart")));
        QVERIFY(item(QStringLiteral("TimeDomainMetricChart"))->height() > 100);
        click(QStringLiteral("AnalysisSegment-Tables & Export"));
        QTRY_VERIFY(item(QStringLiteral("TimeDomainSignalMetricsCard")));

        view_->resize(699, 700);
        QTRY_VERIFY(item(QStringLiteral("AnalysisNarrowContent")));
        QVERIFY(!item(QStringLiteral("AnalysisWideContent")));
        QVERIFY(item(QStringLiteral("AnalysisSegment-Controls")));
        QVERIFY(!item(QStringLiteral("AnalysisSegment-Parameters")));
        QCOMPARE(page_->frame()->displayedSection(), QStringLiteral("figures"));
        click(QStringLiteral("AnalysisSegment-Controls"));
        QTRY_VERIFY(item(QStringLiteral("TimeDomainWindowPicker")));
        QVERIFY(!item(QStringLiteral("TimeDomainMetricChart")));

        view_->resize(700, 700);
        QTRY_COMPARE(page_->frame()->displayedSection(), QStringLiteral("tables"));
    }

    // The result table shows the first of plain, turned and scrolling that fits: a table that
    // may turn turns before it scrolls; one that may not scrolls. Cautions are orange even for
    // "Unavailable", which is otherwise secondary; a number column is trailing, a text column
    // and the names leading; a missing value is an empty cell only when turned. A new table of
    // the same shape changes the cells' texts in place.
    void theResultTableChoosesTheFirstLayoutThatFits() {
        nevo::AnalysisResultTable table;
        table.rowTitle = "Channel";
        table.turnedTitle = "Metric";
        for (const char* title : {"Root mean square (\u00B5V)", "Peak-to-peak amplitude",
                                  "Variance of the signal", "Zero crossings per second"})
            table.columns.push_back({title, std::nullopt, false});
        table.columns.push_back({"Flag", std::nullopt, true});
        table.rows = {{"Fp1", std::nullopt, {"1.0", "2.0", "Unavailable", "4.0", "Clipped"}},
                      {"Fp2", "Excluded from the average", {"5.0", "6.0", "7.0"}}};
        table.cautionValues = {"Clipped"};
        AnalysisTableModel model;
        model.setTable(table);
        auto view = showPiece("AnalysisResultTable {}", {1200, 300},
                              {{QStringLiteral("value"), QVariant::fromValue(&model)}});
        QVERIFY(view);
        QQuickItem* root = view->rootObject();
        const double plainWidth = root->implicitWidth();
        QVERIFY(plainWidth > 400 && plainWidth < 1200);
        QCOMPARE(root->property("layout").toString(), QStringLiteral("plain"));

        auto cell = [&](const QString& name) { return findVisibleItem(root, name); };
        auto cellText = [&](const QString& name, const char* property) {
            QQuickItem* found = findVisibleItem(cell(name), QStringLiteral("AnalysisTableCellText"));
            return found ? found->property(property) : QVariant();
        };
        auto colourOf = [&](const QString& name) { return cellText(name, "color").value<QColor>(); };
        auto tone = [](const char* name) {
            const QColor colour = KitPaletteObject::instance()->property(name).value<QColor>();
            return colour.isValid() ? colour : QColor(Qt::magenta);
        };
        QVERIFY(tone("workspaceOrangeText") != tone("workspaceSecondaryText"));
        QCOMPARE(colourOf(QStringLiteral("AnalysisTableCell-value-2-5")), tone("workspaceOrangeText"));
        QCOMPARE(colourOf(QStringLiteral("AnalysisTableCell-value-2-3")), tone("workspaceSecondaryText"));
        QCOMPARE(colourOf(QStringLiteral("AnalysisTableCell-value-2-1")), tone("workspaceText"));
        // Trailing numbers share their right edge with their heading; text and names start at
        // their heading's left edge.
        auto sceneX = [&](const QString& name, bool right) {
            QQuickItem* found = cell(name);
            return found ? found->mapToScene(QPointF(right ? found->width() : 0, 0)).x() : -1;
        };
        QCOMPARE(sceneX(QStringLiteral("AnalysisTableCell-value-2-1"), true),
                 sceneX(QStringLiteral("AnalysisTableCell-heading-0-1"), true));
        QCOMPARE(sceneX(QStringLiteral("AnalysisTableCell-value-2-5"), false),
                 sceneX(QStringLiteral("AnalysisTableCell-heading-0-5"), false));
        QCOMPARE(sceneX(QStringLiteral("AnalysisTableCell-name-4-0"), false),
                 sceneX(QStringLiteral("AnalysisTableCell-heading-0-0"), false));
        QVERIFY(!cell(QStringLiteral("AnalysisTableCell-value-4-4")));  // fewer values, fewer cells
        // Headings are upper-cased, the micro sign kept: "µV" must not read as megavolts.
        QCOMPARE(cellText(QStringLiteral("AnalysisTableCell-heading-0-1"), "text").toString(),
                 QStringLiteral("ROOT MEAN SQUARE (\u00B5V)"));
        QVERIFY(cell(QStringLiteral("AnalysisTableRowNote")));

        QQuickItem* shown = cell(QStringLiteral("AnalysisTableCell-value-2-1"));
        table.rows[0].values[0] = "9.5";
        model.setTable(table);
        QTRY_COMPARE(cellText(QStringLiteral("AnalysisTableCell-value-2-1"), "text").toString(),
                     QStringLiteral("9.5"));
        QCOMPARE(cell(QStringLiteral("AnalysisTableCell-value-2-1")), shown);

        view->resize(static_cast<int>(plainWidth) - 1, 300);
        QTRY_COMPARE(root->property("layout").toString(), QStringLiteral("turned"));
        QVERIFY(findVisibleItem(root, QStringLiteral("AnalysisResultTableTurned")));
        QVERIFY(cell(QStringLiteral("AnalysisTableCell-value-10-2")));  // Fp2's missing flag: empty
        QCOMPARE(cellText(QStringLiteral("AnalysisTableCell-value-10-2"), "text").toString(), QString());
        QVERIFY(!cell(QStringLiteral("AnalysisTableRowNote")));  // the note is a heading's detail

        view->resize(150, 300);
        QTRY_COMPARE(root->property("layout").toString(), QStringLiteral("scrolling"));
        QVERIFY(findVisibleItem(root, QStringLiteral("AnalysisResultTableScrollBar")));

        table.turnedTitle.reset();
        model.setTable(table);
        view->resize(static_cast<int>(plainWidth) - 1, 300);
        QTRY_COMPARE(root->property("layout").toString(), QStringLiteral("scrolling"));
        view->resize(static_cast<int>(plainWidth), 300);
        QTRY_COMPARE(root->property("layout").toString(), QStringLiteral("plain"));
    }

    // The parameter rows as the columns place them: three rows stay in one full-width column;
    // four at 580 pt stand in two columns of 280, 20 apart; five put three on the left, and the
    // height is the taller column's.
    void parameterColumnsPlaceTheirRows() {
        const std::pair<int, int> cases[] = {{3, 900}, {4, 580}, {5, 580}, {4, 579}};
        for (const auto& [count, width] : cases) {
            const QByteArray qml = "AnalysisParameterColumns { width: " + QByteArray::number(width) +
                                   "; Repeater { model: " + QByteArray::number(count) +
                                   "; Rectangle { implicitHeight: 30 + 10 * index } } }";
            auto view = showPiece(qml, {width, 400});
            QVERIFY(view);
            QQuickItem* columns = view->rootObject();
            QList<QQuickItem*> rows;
            for (QQuickItem* child : columns->childItems())
                if (!child->inherits("QQuickRepeater")) rows.append(child);
            QCOMPARE(rows.size(), count);
            const bool two = count >= 4 && width >= 580;
            const int first = two ? (count + 1) / 2 : count;
            double leftHeight = 0;
            double rightHeight = 0;
            for (int i = 0; i < count; ++i) {
                const QString where =
                    QString::number(count) + "@" + QString::number(width) + "#" + QString::number(i);
                QCOMPARE(rows[i]->width(), two ? 280.0 : double(width));
                QVERIFY2(rows[i]->x() == (i < first ? 0.0 : 300.0), qPrintable(where));
                QVERIFY2(rows[i]->y() == (i < first ? leftHeight : rightHeight), qPrintable(where));
                (i < first ? leftHeight : rightHeight) += 30 + 10 * i;
            }
            QCOMPARE(columns->implicitHeight(), std::max(leftHeight, rightHeight));
            QCOMPARE(columns->property("isTwoColumns").toBool(), two);
        }
    }

    // The flow keeps 40 and 50 on one line at 95 pt (40 + 5 + 50 is not past it) and wraps the
    // second at 94, one line height and the spacing lower.
    void theFlowWrapsOnlyPastItsWidth() {
        for (const int width : {95, 94}) {
            auto view = showPiece("AnalysisWorkspaceFlow { width: " + QByteArray::number(width) +
                                      "; spacing: 5; Rectangle { implicitWidth: 40; implicitHeight: 20 }"
                                      " Rectangle { implicitWidth: 50; implicitHeight: 12 } }",
                                  {width, 100});
            QVERIFY(view);
            QQuickItem* flow = view->rootObject();
            QQuickItem* second = flow->childItems().value(1);
            QVERIFY(second);
            QCOMPARE(second->position(), width == 95 ? QPointF(45, 0) : QPointF(0, 25));
            QCOMPARE(flow->implicitHeight(), width == 95 ? 20.0 : 37.0);
            QCOMPARE(flow->implicitWidth(), 95.0);
        }
    }

    // The footer is one row while it fits and otherwise a flow led by the primary action; the
    // results note stands beside the section control only while both fit, never shortened.
    void theFooterAndTheResultsHeaderFallBackWhenNarrow() {
        start({1100, 700});
        QQuickItem* footer = item(QStringLiteral("AnalysisWorkspaceFooter"));
        QVERIFY(footer);
        QCOMPARE(footer->property("arrangement").toString(), QStringLiteral("row"));
        QVERIFY(item(QStringLiteral("AnalysisResultsNote")));
        QQuickItem* save = item(QStringLiteral("SaveTimeDomainAnalysisRunButton"));
        QQuickItem* history = item(QStringLiteral("TimeDomainProvenanceButton"));
        QVERIFY(save && history);
        QCOMPARE(save->mapToScene({0, 0}).y(),
                 history->mapToScene({0, 0}).y() + (history->height() - save->height()) / 2);
        QCOMPARE(item(QStringLiteral("AnalysisExportMenu"))->property("enabled").toBool(), true);

        view_->resize(420, 700);
        QTRY_COMPARE(footer->property("arrangement").toString(), QStringLiteral("flow"));
        // The primary action first, at the inset; the history link last, on a lower line.
        QTRY_COMPARE(save->mapToItem(footer, {0, 0}).x(), 12.0);
        QVERIFY(history->mapToItem(footer, {0, 0}).y() > save->mapToItem(footer, {0, 0}).y());
        QVERIFY(footer->height() > 52);

        view_->resize(760, 700);
        QTRY_VERIFY(item(QStringLiteral("AnalysisWideContent")));
        QVERIFY(item(QStringLiteral("AnalysisDetailSegmentedControl")));
        QVERIFY(!item(QStringLiteral("AnalysisResultsNote")));
    }

    // The title row's slots: a page tab closes its tab; a presented page shows nothing until
    // its place is known (the reader's report or, without one, the fallback's "standalone"),
    // then a close at a root or alone and Back when pushed.
    void theTitleRowFollowsItsPlace() {
        start({1100, 700});
        AnalysisFrameModel* frame = page_->frame();
        QVERIFY(item(QStringLiteral("AnalysisModulePageTitle")));
        QVERIFY(item(QStringLiteral("AnalysisModulePageSubtitle")));
        QVERIFY(item(QStringLiteral("AnalysisModulePageClose")));
        QCOMPARE(frame->placeFallbackMilliseconds(), 700);
        // Open in Tab only where the page can open in a tab of its own.
        QVERIFY(!item(QStringLiteral("AnalysisModuleOpenInTab")));
        view_->rootObject()->setProperty("offersOpenInTab", true);
        QSignalSpy openInTab(view_->rootObject(), SIGNAL(openInTabRequested()));
        click(QStringLiteral("AnalysisModuleOpenInTab"));
        QCOMPARE(openInTab.count(), 1);

        frame->setPresentation(QStringLiteral("pushed"));
        frame->setPlace(QString());
        QVERIFY(!frame->hasClose());
        QVERIFY(!frame->hasBack());
        frame->placeFallbackElapsed();
        QCOMPARE(frame->place(), QStringLiteral("standalone"));
        QVERIFY(frame->hasClose());
        frame->setPlace(QStringLiteral("pushed"));  // a later report replaces the fallback
        QVERIFY(frame->hasBack());
        QCOMPARE(frame->backTitle(), QStringLiteral("Back"));
        QVERIFY(!frame->hasClose());
        frame->placeFallbackElapsed();  // the fallback never overrides a report
        QCOMPARE(frame->place(), QStringLiteral("pushed"));
        QTRY_VERIFY(item(QStringLiteral("AnalysisTitleRowBack")));
        QVERIFY(!item(QStringLiteral("AnalysisModulePageClose")));

        // Shown alone in its window, the reader reports "standalone" before the fallback ends.
        frame->setPlace(QString());
        frame->setPresentation(QStringLiteral("sheet"));
        QTRY_COMPARE(frame->place(), QStringLiteral("standalone"));
        QTRY_VERIFY(item(QStringLiteral("AnalysisModulePageClose")));
    }

    // The history link opens the Data & Processing History of the shown result as a panel:
    // one column below 620 pt and two from there; Close and Done close it.
    void theHistoryLinkOpensTheProvenancePanel() {
        start({1100, 760});
        click(QStringLiteral("TimeDomainProvenanceButton"));
        QTRY_VERIFY(item(QStringLiteral("ProvenancePanel")));
        QQuickItem* content = item(QStringLiteral("ProvenanceDetailContent"));
        QVERIFY(content);
        QTRY_VERIFY(content->property("isTwoColumns").toBool());
        QVERIFY(item(QStringLiteral("ProvenanceNoExcludedWindows")));
        QQuickItem* module = item(QStringLiteral("ProvenanceFact-Module"));
        QVERIFY(module);
        QCOMPARE(module->property("value").toString(), QStringLiteral("Time-Domain Signal Metrics"));
        QCOMPARE(item(QStringLiteral("ProvenanceFact-Anonymised ID"))->property("value").toString(),
                 QStringLiteral("QVR-00000002"));
        QCOMPARE(item(QStringLiteral("ProvenanceFact-Start"))->property("value").toString(),
                 QStringLiteral("0.00 s"));
        QVERIFY(item(QStringLiteral("ProvenanceInfraslowWarning")));
        QQuickItem* left = item(QStringLiteral("ProvenanceLeftColumn"));
        QQuickItem* right = item(QStringLiteral("ProvenanceRightColumn"));
        QCOMPARE(left->y(), right->y());
        QVERIFY(right->x() > left->x());
        click(QStringLiteral("ProvenancePanelDone"));
        QTRY_VERIFY(!item(QStringLiteral("ProvenancePanel")));

        view_->resize(640, 700);
        click(QStringLiteral("TimeDomainProvenanceButton"));
        QTRY_VERIFY(item(QStringLiteral("ProvenancePanel")));
        content = item(QStringLiteral("ProvenanceDetailContent"));
        QTRY_VERIFY(!content->property("isTwoColumns").toBool());
        left = item(QStringLiteral("ProvenanceLeftColumn"));
        right = item(QStringLiteral("ProvenanceRightColumn"));
        QCOMPARE(left->x(), right->x());
        QVERIFY(right->y() > left->y());
        click(QStringLiteral("ProvenancePanelClose"));
        QTRY_VERIFY(!item(QStringLiteral("ProvenancePanel")));
    }

    // A note an info text hands up anywhere in the content shows behind the title's info mark;
    // without notes the mark is absent.
    void contentNotesReachTheTitleRowsInfoMark() {
        AnalysisFrameModel frame;
        AnalysisFramePage framePage;
        framePage.title = "Frame";
        framePage.status = ap::AnalysisWorkspaceStatus::upToDate();
        frame.setPage(framePage);
        QQmlEngine::setObjectOwnership(&frame, QQmlEngine::CppOwnership);
        const QVariantMap properties{{QStringLiteral("frame"), QVariant::fromValue<QObject*>(&frame)}};
        auto view = showPiece(
            "AnalysisPageFrame { property bool noted: true\n"
            " setup: Component { Column { KitInfoText { text: noted ? \"Kept locally.\" : \"\" } } } }",
            {900, 600}, properties);
        QVERIFY(view);
        QQuickItem* mark = nullptr;
        QTRY_VERIFY(
            (mark = findVisibleItem(view->rootObject(), QStringLiteral("AnalysisModulePageInfoMark"))));
        const QVariantList notes = mark->property("notes").toList();
        QCOMPARE(notes.size(), 1);
        QVERIFY(notes.front()
                    .toMap()
                    .value(QStringLiteral("text"))
                    .toString()
                    .contains(QStringLiteral("Kept locally.")));
        view->rootObject()->setProperty("noted", false);
        QTRY_VERIFY(!findVisibleItem(view->rootObject(), QStringLiteral("AnalysisModulePageInfoMark")));
    }

    // Without a close action the history is a column page: its back title "Back" and no Done.
    void theProvenanceWithoutACloseIsAColumnPage() {
        nevo::AnalysisProvenance provenance;
        provenance.recordingAnonymizedId = "QVR-00000009";
        provenance.analysisModule = nevo::ResearchAnalysisKind::timeDomain;
        auto view =
            showPiece("ProvenanceDetailView { closes: false }", {700, 600},
                      {{QStringLiteral("detail"), QVariant::fromValue(ProvenanceDetailValue(provenance))}});
        QVERIFY(view);
        QQuickItem* root = view->rootObject();
        QVERIFY(findVisibleItem(root, QStringLiteral("ProvenanceColumnPage")));
        QVERIFY(!findVisibleItem(root, QStringLiteral("ProvenancePanel")));
        QVERIFY(!findVisibleItem(root, QStringLiteral("ProvenancePanelDone")));
        QCOMPARE(
            findVisibleItem(root, QStringLiteral("ProvenanceColumnPage"))->property("backTitle").toString(),
            QStringLiteral("Back"));
        QVERIFY(findVisibleItem(root, QStringLiteral("ProvenanceFact-Anonymised ID")));
    }

    // A channel chip turned off recomputes at once over the three left; none left refuses with
    // the page's sentence and keeps the last result.
    void aControlChangeRecomputes() {
        start();
        QCOMPARE(page_->page().analysis()->channelResults.size(), std::size_t(4));
        gate_->open = false;
        click(QStringLiteral("TimeDomainAnalysisChannel-0"));
        QTRY_VERIFY(page_->frame()->isComputing());
        QVERIFY(item(QStringLiteral("AnalysisToolbarCancelButton")));
        QVERIFY(item(QStringLiteral("AnalysisRecomputeProgressPanel")));
        QVERIFY(item(QStringLiteral("AnalysisWorkspaceComputingCard")));
        gate_->open = true;
        waitUntilComputed();
        QCOMPARE(page_->page().analysis()->channelResults.size(), std::size_t(3));
        QCOMPARE(page_->frame()->statusKind(), QStringLiteral("upToDate"));
        QCOMPARE(page_->tableLines()->rowCount(), 3);
        // All is offered once a channel is left out, and not while every channel is in.
        QVERIFY(item(QStringLiteral("TimeDomainSelectAllChannels"))->isEnabled());
        click(QStringLiteral("TimeDomainSelectAllChannels"));
        waitUntilComputed();
        QCOMPARE(page_->page().analysis()->channelResults.size(), std::size_t(4));
        QTRY_VERIFY(!item(QStringLiteral("TimeDomainSelectAllChannels"))->isEnabled());

        click(QStringLiteral("TimeDomainClearChannels"));
        QTRY_VERIFY(item(QStringLiteral("TimeDomainNoChannelsWarning")));
        QCOMPARE(item(QStringLiteral("TimeDomainNoChannelsWarning"))->property("text").toString(),
                 QString::fromUtf8(ap::timedomain::kNoChannel.data(), ap::timedomain::kNoChannel.size()));
        // The refusal also stands in the status line beside the actions.
        QCOMPARE(statusMessage(),
                 QString::fromUtf8(ap::timedomain::kNoChannel.data(), ap::timedomain::kNoChannel.size()));
        QCOMPARE(page_->page().analysis()->channelResults.size(), std::size_t(4));
        QVERIFY(item(QStringLiteral("AnalysisDataSourceDirtyPrompt")));
    }

    // A recompute that fails says why in the status line beside the actions, not only in the
    // notices far below; the shown result stays.
    void aFailedRecomputeShowsInTheStatusLine() {
        start();
        const nevo::Uuid shown = page_->page().analysis()->id;
        QCOMPARE(statusMessage(), QString());
        gate_->fails = true;
        click(QStringLiteral("TimeDomainAnalysisChannel-0"));
        QTRY_VERIFY(statusMessage().endsWith(QStringLiteral("over the 192 MiB analysis budget.")));
        QVERIFY(!page_->frame()->isComputing());
        QCOMPARE(page_->page().analysis()->id, shown);
        gate_->fails = false;
    }

    // Each section notifies on its own signal, only when one of its properties changed: a chip
    // changes the channels and, once computed, the figures and the result's rows, never the
    // window or the data source; a new window preset changes the window and nothing of the
    // channels.
    void sectionsNotifyOnlyWhatChanged() {
        start();
        QSignalSpy window(page_, &AnalysisModulePageModel::windowChanged);
        QSignalSpy channels(page_, &AnalysisModulePageModel::channelsChanged);
        QSignalSpy source(page_, &AnalysisModulePageModel::dataSourceChanged);
        QSignalSpy figures(page_, &AnalysisModulePageModel::figuresChanged);
        QSignalSpy any(page_, &AnalysisModulePageModel::changed);
        page_->toggleChannel(0);
        waitUntilComputed();
        QVERIFY(channels.count() >= 1);
        QVERIFY(figures.count() >= 1);
        QCOMPARE(window.count(), 0);
        QCOMPARE(source.count(), 0);
        QVERIFY(any.count() > channels.count());  // the compute's start and end changed nothing there

        channels.clear();
        page_->setWindowPreset(QStringLiteral("Custom"));
        waitUntilComputed();
        QVERIFY(window.count() >= 1);
        QCOMPARE(channels.count(), 0);
        QCOMPARE(source.count(), 0);
    }

    // A new data source does not recompute in this layout: the prompt and the Recompute button
    // show, the result stays; the button recomputes.
    void aDataSourceChangeAsksForARecompute() {
        start();
        const nevo::Uuid shown = page_->page().analysis()->id;
        page_->setDataSource(QStringLiteral("raw-missing"));
        QTRY_VERIFY(item(QStringLiteral("AnalysisDataSourceDirtyPrompt")));
        QVERIFY(item(QStringLiteral("AnalysisDirtyRecomputeButton")));
        QVERIFY(!page_->frame()->isComputing());
        QCOMPARE(page_->page().analysis()->id, shown);
        QCOMPARE(statusMessage(),
                 QStringLiteral("Data source changed. Recompute to update figures and tables."));
        page_->setDataSource(QStringLiteral("raw"));
        click(QStringLiteral("AnalysisDirtyRecomputeButton"));
        waitUntilComputed();
        QVERIFY(page_->page().analysis()->id != shown);
        QVERIFY(item(QStringLiteral("AnalysisStatusUpToDate")));
    }

    // Cancel in the title row stops the compute and keeps the result it would have replaced.
    void cancelKeepsThePreviousResult() {
        start();
        const nevo::Uuid shown = page_->page().analysis()->id;
        gate_->open = false;
        page_->setWindowPreset(QStringLiteral("Custom"));
        page_->setCustomStart(10);
        page_->setCustomDuration(20);
        QTRY_VERIFY(item(QStringLiteral("AnalysisToolbarCancelButton")));
        click(QStringLiteral("AnalysisToolbarCancelButton"));
        QTRY_VERIFY(!page_->frame()->isComputing());
        gate_->open = true;
        QTest::qWait(100);
        QCOMPARE(page_->page().analysis()->id, shown);
        QCOMPARE(page_->frame()->statusKind(), QStringLiteral("needsRecompute"));
        QVERIFY(statusMessage().startsWith(QStringLiteral("Cancelled.")));
        QVERIFY(item(QStringLiteral("TimeDomainMetricChart")));
    }

    // The frame's pieces carry their identifiers: the computing card with its Cancel, which
    // cancels the first compute, then the no-result card and the section control.
    void theFramePiecesCarryTheirIdentifiers() {
        start({1100, 760}, true);
        QTRY_VERIFY(item(QStringLiteral("AnalysisWorkspaceComputingCard")));
        QVERIFY(page_->frame()->isComputing());
        click(QStringLiteral("CancelAnalysisRecomputeButton"));
        QTRY_VERIFY(!page_->frame()->isComputing());
        QTRY_VERIFY(item(QStringLiteral("AnalysisWorkspaceNoResult")));
        QVERIFY(item(QStringLiteral("AnalysisDetailSegmentedControl")));
        gate_->open = true;
    }

    // Two saves are two runs; each export is committed to the durable store with its record and
    // offered from there, its sentence in the status line.
    void savesAndExportsReachTheDurableStore() {
        start();
        const std::size_t runsBefore = app_->model().analysisRuns().size();
        click(QStringLiteral("SaveTimeDomainAnalysisRunButton"));
        QTRY_COMPARE(statusMessage(), QStringLiteral("Saved immutable completed result."));
        click(QStringLiteral("SaveTimeDomainAnalysisRunButton"));  // sealed on the background side
        QTRY_COMPARE(app_->model().analysisRuns().size(), runsBefore + 2);
        QVERIFY(app_->model().analysisRuns()[runsBefore].id !=
                app_->model().analysisRuns()[runsBefore + 1].id);

        const std::pair<const char*, ap::timedomain::TimeDomainExportKind> kinds[] = {
            {"csv", ap::timedomain::TimeDomainExportKind::csv},
            {"json", ap::timedomain::TimeDomainExportKind::json},
            {"png", ap::timedomain::TimeDomainExportKind::png},
            {"allResults", ap::timedomain::TimeDomainExportKind::allResults}};
        for (const auto& [kind, value] : kinds) {
            const std::size_t before = app_->model().exportRecords().size();
            const auto& texts = ap::timedomain::exportKindTexts(value);
            page_->exportResult(QString::fromLatin1(kind));
            QTRY_COMPARE_WITH_TIMEOUT(app_->model().exportRecords().size(), before + 1, 30'000);
            QTRY_COMPARE(statusMessage(), QString::fromUtf8(texts.status.data(), texts.status.size()));
            const auto& records = app_->model().exportRecords();
            const auto record = std::find_if(
                records.begin(), records.end(),
                [&](const nevo::LocalExportRecord& r) { return r.exportType == texts.exportType; });
            QVERIFY2(record != records.end(), kind);
            const auto location = app_->model().savedExportURL(*record);
            QVERIFY2(location && std::filesystem::exists(*location), kind);
            QVERIFY(item(QStringLiteral("WorkspaceExportShowInFolder")));
            QCOMPARE(page_->frame()->artifactFileName().toStdString(), location->filename().string());
            // "Save As…" copies the stored file (a folder for all results) and leaves it in place.
            const QUrl source = page_->frame()->artifact().toMap().value(QStringLiteral("url")).toUrl();
            const QString copy = docs_->filePath(QStringLiteral("copy-") + QString::fromLatin1(kind));
            QVERIFY(page_->saveArtifactCopy(source, QUrl::fromLocalFile(copy)));
            QVERIFY(QFileInfo::exists(copy));
            QVERIFY(std::filesystem::exists(*location));
        }
    }

    // "Save As…" of an export proposes the documents folder (the home folder without one), not the
    // app's own export store, under the stored file's name, and saves where the typed name says.
    void saveAsProposesTheDocumentsFolderAndSavesWhereTheNameSays() {
        start();
        page_->exportResult(QStringLiteral("csv"));
        QVERIFY(
            nevo::testing::waitFor([&] { return item(QStringLiteral("WorkspaceExportSaveAs")) != nullptr; }));
        const QUrl stored = page_->frame()->artifact().toMap().value(QStringLiteral("url")).toUrl();
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        nevo::testing::checkSaveAsPlaces(
            view_.get(), view_->rootObject(), [this] { click(QStringLiteral("WorkspaceExportSaveAs")); },
            nevo::qt::path(stored.toLocalFile()), nevo::qt::path(scratch.path()));
    }

    // Power Spectral Analysis pushed on the inspector: its own page over the viewer's window and rows.
    void theInspectorShowsThePowerSpectrumPage() {
        makeDocuments();
        const nevo::Uuid id = nevo::Uuid::random();
        const nevo::Recording recording =
            writeRecording(nevo::testing::sineChannels(3), id, "Spectrum", "QVR-00000004", 60, 1'735'689'600);
        nevo::store::RecordingLibrary(documents()).save({recording});
        openApp();
        workspace_ = std::make_unique<WorkspaceWindowModel>(
            windowContextOver(app_->model(), std::make_shared<GuiThreadExecutor>()));
        QVERIFY(workspace_->openRecordingTab(nevo::qt::quuid(id)));
        auto host = nevo::testing::ViewerPageHost::open(app_.get(), workspace_.get(),
                                                        nevo::testing::recordingTabKey(id), {1300, 800});
        QVERIFY(host);
        QVERIFY(host->settle(3));
        QQuickItem* inspector = nevo::testing::findItem(host->page, QStringLiteral("ViewerInspector"));
        QVERIFY(inspector);
        inspector->setProperty("tab", QStringLiteral("Analysis"));
        inspector->setProperty("analysisModule", QStringLiteral("Power Spectral Analysis"));
        QQuickItem* pageItem = nullptr;
        QVERIFY(nevo::testing::waitFor([&] {
            return (pageItem =
                        nevo::testing::findItem(inspector, QStringLiteral("AnalysisModuleWorkspacePage")));
        }));
        auto* model = pageItem->property("model").value<PowerSpectrumPageModel*>();
        QVERIFY(model);
        QVERIFY(nevo::testing::waitFor([&] { return model->hasResult() && !model->frame()->isComputing(); }));
        QCOMPARE(model->frame()->backTitle(), QStringLiteral("Analysis"));
        QCOMPARE(model->page().analysis()->parameters.duration, host->model->paging()->windowDuration());
        QCOMPARE(model->page().analysis()->channelResults.size(), std::size_t(3));
        host.reset();
        closeApp();
    }

    // Pushed on a viewer's inspector the module opens beside the traces, in the narrow layout,
    // for the rows and the window on screen; its back returns to the inspector's list.
    void theInspectorShowsThePageBesideTheTraces() {
        makeDocuments();
        const nevo::Uuid id = nevo::Uuid::random();
        const nevo::Recording recording = writeRecording(nevo::testing::sineChannels(3), id, "Inspector",
                                                         "QVR-00000003", 60, 1'735'689'600);
        nevo::store::RecordingLibrary(documents()).save({recording});
        openApp();
        workspace_ = std::make_unique<WorkspaceWindowModel>(
            windowContextOver(app_->model(), std::make_shared<GuiThreadExecutor>()));
        QVERIFY(workspace_->openRecordingTab(nevo::qt::quuid(id)));
        auto host = nevo::testing::ViewerPageHost::open(app_.get(), workspace_.get(),
                                                        nevo::testing::recordingTabKey(id), {1300, 800});
        QVERIFY(host);
        QVERIFY(host->settle(3));
        QQuickItem* inspector = nevo::testing::findItem(host->page, QStringLiteral("ViewerInspector"));
        QVERIFY(inspector);
        inspector->setProperty("tab", QStringLiteral("Analysis"));
        inspector->setProperty("analysisModule", QStringLiteral("Time-Domain Signal Metrics"));
        QQuickItem* pageItem = nullptr;
        QVERIFY(nevo::testing::waitFor([&] {
            return (pageItem =
                        nevo::testing::findItem(inspector, QStringLiteral("AnalysisModuleWorkspacePage")));
        }));
        QQuickItem* placeholderBack =
            nevo::testing::findItem(inspector, QStringLiteral("ViewerInspectorAnalysisBack"));
        QVERIFY(!placeholderBack || !placeholderBack->isVisible());
        auto* model = pageItem->property("model").value<TimeDomainMetricsPageModel*>();
        QVERIFY(model);
        QVERIFY(nevo::testing::waitFor([&] { return model->hasResult() && !model->frame()->isComputing(); }));
        QVERIFY(!model->frame()->isWide());
        QCOMPARE(model->frame()->backTitle(), QStringLiteral("Analysis"));
        QVERIFY(!model->frame()->hasClose());
        // The viewer's 0-10 s window, all three rows.
        QCOMPARE(model->page().analysis()->parameters.startTime, 0.0);
        QCOMPARE(model->page().analysis()->parameters.duration, host->model->paging()->windowDuration());
        QCOMPARE(model->page().analysis()->channelResults.size(), std::size_t(3));
        // The completed result seeds a Research Handoff page of the window: its range and channels.
        const int tabs = workspace_->tabCount();
        model->openHandoff();
        QCOMPARE(workspace_->tabCount(), tabs + 1);
        const auto& handoff = workspace_->core().pageTabs().back();
        QVERIFY2(handoff.key.rfind("handoff|", 0) == 0, handoff.key.c_str());
        const auto* inputs = std::get_if<nevo::workspace::ResearchHandoffPageInputs>(&handoff.content);
        QVERIFY(inputs && inputs->sourceIsFrozen);
        QCOMPARE(inputs->start.value_or(-1), 0.0);
        QCOMPARE(inputs->channelIndexes.value_or(std::vector<std::int64_t>{}).size(), std::size_t(3));
        workspace_->selectTab(nevo::testing::recordingTabKey(id));
        QQuickItem* back = nevo::testing::findItem(pageItem, QStringLiteral("AnalysisTitleRowBack"));
        QVERIFY(back);
        QTest::mouseClick(&host->view, Qt::LeftButton, {},
                          back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint());
        QTRY_COMPARE(inspector->property("analysisModule").toString(), QString());
        host.reset();
        closeApp();
    }
};

NEVOSCAN_QTEST_MAIN(AnalysisPagesTest)
#include "tst_analysis_pages.moc"
