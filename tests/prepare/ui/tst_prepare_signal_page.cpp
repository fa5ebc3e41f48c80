// The wide Prepare Signal page on screen, driven by objectNames: the columns stand side by side
// from 660 points on, the first window loads on appearance and shows its traces, a double press
// of the load button loads once, and the run actions wait for a loaded window.

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <map>
#include <memory>
#include <thread>

#include "app/ui/AppModelObject.h"
#include "guide/ui/marks/UserGuideMark.h"
#include "base/Settings.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/KitPaletteObject.h"
#include "kit/ui/QmlModuleFiles.h"
#include "kit/ui/QtConversions.h"
#include "prepare/PrepareSignalAppModelAdapter.h"
#include "prepare/ui/PrepareSignalPageModel.h"
#include "signal/EDFParser.h"
#include "store/RecordingLibrary.h"
#include "support/BlinkRecording.h"
#include "support/EdfTestFile.h"
#include "support/QtTestMain.h"
#include "support/SaveAsDialogs.h"
#include "support/TestExecutors.h"

namespace pr = nevo::prepare;

namespace {

QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name && root->isVisible()) return root;
    for (auto* child : root->childItems())
        if (auto* found = findItem(child, name)) return found;
    return nullptr;
}

// The pixels of `item` in a grab of its window darker than `gray`.
// The pixels of `item` in the bad-channel red (light look).
int redPixels(QQuickWindow* window, QQuickItem* item) {
    const QImage shot = window->grabWindow();
    const QRect area =
        item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect() & shot.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            count += c.red() > 200 && c.green() < 120 && c.blue() < 120;
        }
    return count;
}

int pixelsDarkerThan(QQuickWindow* window, QQuickItem* item, int gray) {
    const QImage shot = window->grabWindow();
    const QRect area =
        item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect() & shot.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += qGray(shot.pixel(x, y)) < gray;
    return count;
}

}  // namespace

class PrepareSignalPageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> docs_;
    std::unique_ptr<AppModelObject> app_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickView> view_;
    std::unique_ptr<QObject> owner_;
    PrepareSignalPageModel* page_ = nullptr;
    std::shared_ptr<std::atomic<int>> reads_ = std::make_shared<std::atomic<int>>(0);
    // While set, a window read waits until it is cleared.
    std::shared_ptr<std::atomic<bool>> holdReads_ = std::make_shared<std::atomic<bool>>(false);
    // The runs the page asked the workspace to open in a tab.
    std::vector<nevo::Uuid> openedCleaned_;

    // A 60-s recording of three 128-Hz channels with a 10 Hz rhythm on a slow drift.
    static nevo::Recording threeChannels(const std::filesystem::path& root) {
        nevo::testing::EdfTestFile file;
        file.records = 60;
        for (int c = 0; c < 3; ++c) {
            nevo::testing::EdfTestSignal signal;
            signal.label = std::string("C") + std::to_string(c + 3);
            signal.samplesPerRecord = 128;
            signal.digital = [c](std::int64_t i) {
                return static_cast<std::int64_t>(std::lround(300 * std::sin(2 * M_PI * 10 * i / 128.0) +
                                                             200 * (c + 1) * std::sin(0.01 * i)));
            };
            file.channels.push_back(signal);
        }
        nevo::Recording recording;
        recording.id = nevo::Uuid::random();
        recording.displayName = "Prepare";
        recording.anonymizedRecordingId = "QVR-00000014";
        recording.sandboxRelativePath = "Recordings/" + recording.id.text() + ".edf";
        recording.durationSeconds = 60;
        recording.channels = file.header().channels;
        recording.channelCount = 3;
        recording.selectedChannelIndexes = {0, 1, 2};
        recording.importedAt = nevo::Timestamp::fromUnixSeconds(1'735'689'600);
        file.write(root / recording.sandboxRelativePath);
        return recording;
    }

    // The external BioSemi recording (16 EEG channels at 256 Hz, 60 s, and its Status channel),
    // copied with its EEG channels named by the 10-20 places of a 16-channel cap, so that the
    // maps can place them; the samples stay as recorded. Empty when the shared data is absent.
    static std::filesystem::path externalBdf() {
        const QString shared = qEnvironmentVariable("NEVOSCAN_SHARED_DIR");
        return std::filesystem::path(
                   (shared.isEmpty() ? QStringLiteral("../shared") : shared).toStdString()) /
               "testdata" / "external" / "Newtest17-256.bdf";
    }
    static std::optional<nevo::Recording> externalTenTwenty(const std::filesystem::path& root) {
        const std::filesystem::path bdf = externalBdf();
        if (!std::filesystem::is_regular_file(bdf)) return std::nullopt;
        nevo::Recording r;
        r.id = nevo::Uuid::random();
        r.displayName = "Newtest";
        r.anonymizedRecordingId = "QVR-00000017";
        r.sandboxRelativePath = "Recordings/" + r.id.text() + ".bdf";
        r.format = nevo::RecordingFormat::bdf;
        const std::filesystem::path copy = root / r.sandboxRelativePath;
        std::filesystem::copy_file(bdf, copy);
        {
            static const char* names[] = {"Fp1", "Fp2", "F4", "Fz", "F3", "T7", "C3", "Cz",
                                          "C4",  "T8",  "P4", "Pz", "P3", "O1", "Oz", "O2"};
            std::fstream file(copy, std::ios::in | std::ios::out | std::ios::binary);
            for (int i = 0; i < 16; ++i) {
                std::string label(names[i]);
                label.resize(16, ' ');
                file.seekp(256 + 16 * i);
                file.write(label.data(), 16);
            }
        }
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(copy);
        r.durationSeconds = 60;
        r.channels = header.channels;
        r.channelCount = static_cast<std::int64_t>(header.channels.size());
        for (const auto& c : header.channels)
            if (c.label != "Status") r.selectedChannelIndexes.push_back(c.index);
        r.importedAt = nevo::Timestamp::fromUnixSeconds(1'735'689'700);
        return r;
    }

    // The ICA engine's synthetic blink recording (twelve 10-20 channels and an EOG channel at
    // 128 Hz, 150 s) with two seconds of loud 20 Hz noise from 60 s on every scalp channel, in
    // alternating signs so that the median reference keeps it: one bad stretch to find.
    static nevo::Recording blinkRecording(const std::filesystem::path& root) {
        namespace b = nevo::testing::blinks;
        auto mixed = b::synthetic(150 * static_cast<std::int64_t>(b::kRate));
        for (int c = 0; c < b::kScalp; ++c)
            for (std::int64_t t = 60 * 128; t < 62 * 128; ++t)
                mixed.clean[static_cast<std::size_t>(c)][static_cast<std::size_t>(t)] +=
                    (c % 2 ? 400 : -400) * std::sin(2 * M_PI * 20 * static_cast<double>(t) / b::kRate);
        const auto file = b::edfOf(mixed, 150);
        nevo::Recording r;
        r.id = nevo::Uuid::random();
        r.displayName = "Blinks";
        r.anonymizedRecordingId = "QVR-00000020";
        r.sandboxRelativePath = "Recordings/" + r.id.text() + ".edf";
        r.durationSeconds = 150;
        r.channels = file.header().channels;
        r.channelCount = static_cast<std::int64_t>(r.channels.size());
        for (const auto& c : r.channels) r.selectedChannelIndexes.push_back(c.index);
        r.importedAt = nevo::Timestamp::fromUnixSeconds(1'735'689'800);
        file.write(root / r.sandboxRelativePath);
        return r;
    }

    enum class Source { threeChannels, external, blinks };
    void start(QSize size = {1200, 800}, bool external = false) {
        start(size, external ? Source::external : Source::threeChannels);
    }
    void start(QSize size, Source source) {
        docs_ = std::make_unique<QTemporaryDir>();
        QVERIFY(docs_->isValid());
        const std::filesystem::path root = docs_->path().toStdString();
        std::filesystem::create_directories(root / "Recordings");
        std::optional<nevo::Recording> recording = source == Source::external ? externalTenTwenty(root)
                                                   : source == Source::blinks ? blinkRecording(root)
                                                                              : threeChannels(root);
        QVERIFY(recording);
        nevo::store::RecordingLibrary(root).save({*recording});

        app_ = std::make_unique<AppModelObject>(root, std::make_shared<nevo::InMemorySettings>(),
                                                std::make_shared<GuiThreadExecutor>());
        QCOMPARE(app_->recordingCount(), 1);
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));

        reads_->store(0);
        auto engines = pr::PrepareSignalEngines::standard();
        engines.readWindow = [reads = reads_, hold = holdReads_, read = engines.readWindow](auto&&... args) {
            ++*reads;
            while (hold->load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return read(args...);
        };
        owner_ = std::make_unique<QObject>();
        page_ = new PrepareSignalPageModel(app_->model().recordings().front(),
                                           std::make_shared<pr::PrepareSignalAppModelAdapter>(app_->model()),
                                           std::make_shared<GuiThreadExecutor>(), owner_.get(), engines, {},
                                           [this](const nevo::Uuid&, const nevo::PreprocessingRun& run) {
                                               openedCleaned_.push_back(run.id);
                                           });
        QQmlEngine::setObjectOwnership(page_, QQmlEngine::CppOwnership);

        engine_ = std::make_unique<QQmlEngine>();
        view_ = std::make_unique<QQuickView>(engine_.get(), nullptr);
        view_->setResizeMode(QQuickView::SizeRootObjectToView);
        view_->setInitialProperties({{QStringLiteral("model"), QVariant::fromValue<QObject*>(page_)}});
        view_->setSource(nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Prepare"),
                                                QStringLiteral("PrepareSignalPage.qml")));
        QVERIFY2(view_->status() == QQuickView::Ready,
                 qPrintable(view_->errors().isEmpty() ? QString() : view_->errors().first().toString()));
        view_->resize(size);
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    }

    void waitUntilLoaded() {
        QTRY_VERIFY_WITH_TIMEOUT(!page_->window()->isLoading() && page_->window()->hasWindow(), 30'000);
    }
    QQuickItem* item(const QString& name) { return findItem(view_->contentItem(), name); }
    // The user guide's marks on the page now: identifier -> the target's bounds.
    std::map<QString, QRectF> guideMarks() {
        std::map<QString, QRectF> marks;
        for (const auto& spot : UserGuideMark::collect(view_->contentItem())) marks[spot.mark] = spot.bounds;
        return marks;
    }
    QRectF boundsOf(const QString& name) {
        QQuickItem* target = item(name);
        return target ? target->mapRectToItem(view_->contentItem(),
                                              QRectF(0, 0, target->width(), target->height()))
                      : QRectF();
    }
    // Scrolls the column holding `target` until it is in view.
    static void reveal(QQuickItem* target) {
        for (QQuickItem* p = target->parentItem(); p; p = p->parentItem()) {
            if (!p->property("contentY").isValid() || !p->property("contentHeight").isValid()) continue;
            QQuickItem* content = p->property("contentItem").value<QQuickItem*>();
            if (!content) continue;
            const double y = target->mapToItem(content, QPointF(0, 0)).y();
            const double most = std::max(0.0, p->property("contentHeight").toDouble() - p->height());
            p->setProperty("contentY", std::clamp(y - 20, 0.0, most));
            return;
        }
    }
    void click(const QString& name) {
        QQuickItem* target = item(name);
        QVERIFY2(target, qPrintable(name));
        reveal(target);
        QTest::qWait(20);
        const QPoint centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(view_.get(), Qt::LeftButton, {}, centre);
    }

private slots:
    void cleanup() {
        holdReads_->store(false);
        openedCleaned_.clear();
        view_.reset();
        engine_.reset();
        owner_.reset();
        page_ = nullptr;
        app_.reset();
        docs_.reset();
    }

    // The page loads its first window on appearance and draws the raw and preview traces; the
    // spectrum card shows its figure too.
    void theFirstWindowLoadsAndShowsItsTraces() {
        start();
        QVERIFY(item(QStringLiteral("PreprocessSignalPanel")));
        waitUntilLoaded();
        // The load's confirmation is not repeated in the status line.
        QVERIFY(!item(QStringLiteral("PreprocessSignalStatus")));
        QCOMPARE(reads_->load(), 1);
        QCOMPARE(page_->window()->loadCount(), 1);
        QVERIFY(page_->figures()->hasPreview());
        QCOMPARE(page_->channels()->chips()->count(), 3);
        QCOMPARE(page_->channels()->channelCountText(), QStringLiteral("3 of 3"));
        QQuickItem* traces = item(QStringLiteral("PreprocessingBeforeAfterTraceChart"));
        QVERIFY(traces);
        QCOMPARE(traces->height(), page_->figureHeight());
        QTRY_VERIFY(traces->property("isDrawn").toBool());
        QVERIFY(pixelsDarkerThan(view_.get(), traces, 200) > 200);
        QQuickItem* spectrum = item(QStringLiteral("PreprocessingBeforeAfterPSDChart"));
        QVERIFY(spectrum);
        QTRY_VERIFY(spectrum->property("isDrawn").toBool());
        QVERIFY(pixelsDarkerThan(view_.get(), spectrum, 200) > 100);
        // The legend draws the preview line 14 x 2.5 in the palette's blue the trace is drawn in.
        QQuickItem* previewLine =
            findItem(item(QStringLiteral("PreviewLegendPreview")), "PreprocessLegendLine");
        QVERIFY(previewLine);
        QCOMPARE(previewLine->property("color").value<QColor>(), QColor(0x1E, 0x5E, 0xFF));
        QCOMPARE(previewLine->width(), 14.0);
        QCOMPARE(previewLine->height(), 2.5);
        QCOMPARE(previewLine->property("radius").toDouble(), 1.5);
        QQuickItem* rawLine = findItem(item(QStringLiteral("PreviewLegendRaw")), "PreprocessLegendLine");
        QVERIFY(rawLine);
        QCOMPARE(rawLine->property("color").value<QColor>(), QColor(0x85, 0x8A, 0x95));

        // The spectrum card offers the paired channels and the whole computed range; a pick
        // redraws the figure without a new preview.
        QCOMPARE(page_->figures()->spectrumChannels().size(), 3);
        QCOMPARE(page_->figures()->spectrumRanges().size(), 2);
        const ChartFigure shownSpectrum = page_->figures()->spectrumFigure();
        page_->figures()->chooseSpectrumChannel(
            page_->figures()->spectrumChannels().at(2).toMap().value("id").toString());
        QVERIFY(page_->figures()->spectrumChannels().at(2).toMap().value("isChecked").toBool());
        QVERIFY(!(page_->figures()->spectrumFigure() == shownSpectrum));
        page_->figures()->setSpectrumShowsWholeRange(true);
        QVERIFY(item(QStringLiteral("PreprocessingPSDRangeMenu")));
        QCOMPARE(item(QStringLiteral("PreprocessingPSDRangeMenu"))->property("currentIndex").toInt(), 1);

        // A chip press takes its channel out of the next load; the other chips keep their items.
        QQuickItem* first = item(QStringLiteral("PrepareSignalChannel-0"));
        QVERIFY(first);
        click(QStringLiteral("PrepareSignalChannel-1"));
        QTRY_COMPARE(page_->channels()->channelCountText(), QStringLiteral("2 of 3"));
        QCOMPARE(item(QStringLiteral("PrepareSignalChannel-0")), first);
        QVERIFY(!page_->page().isChannelSelected(1));
        click(QStringLiteral("PrepareSignalSelectAllChannels"));
        QTRY_COMPARE(page_->channels()->channelCountText(), QStringLiteral("3 of 3"));

        // A detrend preview replaces the figures and says so.
        const ChartFigure before = page_->figures()->traceFigure();
        page_->filters()->setDetrendIndex(1);
        click(QStringLiteral("DetrendHighPassPreviewButton"));
        QTRY_COMPARE(page_->statusText(), QStringLiteral("Preview updated."));
        QTRY_VERIFY(item(QStringLiteral("PreprocessSignalStatus")));
        QCOMPARE(item(QStringLiteral("PreprocessSignalStatus"))->property("text").toString(),
                 QStringLiteral("Preview updated."));
        QVERIFY(!(page_->figures()->traceFigure() == before));
    }

    // The columns stand side by side from 660 points of the two-column area on, and stack below.
    void theColumnsRelayoutAt660() {
        start({1000, 800});
        waitUntilLoaded();
        QQuickItem* columns = item(QStringLiteral("PrepareSignalColumns"));
        QVERIFY(columns);
        QTRY_COMPARE(page_->pageWidth(), columns->width());
        const int frame = view_->width() - static_cast<int>(columns->width());
        for (const auto& [width, side] :
             {std::pair{659, false}, std::pair{660, true}, std::pair{659, false}}) {
            view_->resize(width + frame, 800);
            QTRY_COMPARE(page_->pageWidth(), double(width));
            QCOMPARE(page_->columnsSideBySide(), side);
            QCOMPARE(columns->property("sideBySide").toBool(), side);
            QCOMPARE(page_->figuresContentWidth() > 0, true);
            QVERIFY(item(QStringLiteral("PreprocessingBeforeAfterTraceChart")));
            QVERIFY(item(QStringLiteral("PrepareSignalLoadPreviewButton")));
        }
    }

    // A double press of the load button reads the window once; Add to Research Handoff and Use
    // in Analysis stay disabled until a window is loaded.
    void aDoublePressLoadsOnceAndTheRunActionsWaitForAWindow() {
        holdReads_->store(true);
        start();
        QTRY_VERIFY(page_->window()->isLoading());
        QTRY_COMPARE(reads_->load(), 1);
        for (const char* name :
             {"AddPreprocessingRunToHandoffBundleButton", "UsePreprocessingRunInAnalysisButton"}) {
            QQuickItem* button = item(QString::fromLatin1(name));
            QVERIFY2(button, name);
            QVERIFY2(!button->isEnabled(), name);
        }
        QVERIFY(item(QStringLiteral("PreviewLoadProgressPanel")));
        QVERIFY(item(QStringLiteral("CancelPreviewLoadButton")));
        holdReads_->store(false);
        waitUntilLoaded();
        for (const char* name :
             {"AddPreprocessingRunToHandoffBundleButton", "UsePreprocessingRunInAnalysisButton"})
            QTRY_VERIFY2(item(QString::fromLatin1(name))->isEnabled(), name);

        holdReads_->store(true);
        click(QStringLiteral("PrepareSignalLoadPreviewButton"));
        click(QStringLiteral("PrepareSignalLoadPreviewButton"));
        QTRY_COMPARE(reads_->load(), 2);
        holdReads_->store(false);
        waitUntilLoaded();
        QTest::qWait(100);
        QCOMPARE(reads_->load(), 2);
        QCOMPARE(page_->window()->loadCount(), 2);
    }

    // The presets menu saves the page's settings under a name through its prompt, and applies
    // them again once they are offered.
    void aPresetIsSavedThroughThePromptAndAppliedFromTheMenu() {
        start();
        waitUntilLoaded();
        const auto presets = [&] { return page_->actions()->actionBarItems().at(1).toMap(); };
        QCOMPARE(presets().value("identifier").toString(), QStringLiteral("PreprocessPresetsMenu"));
        const int builtIn =
            presets().value("children").toList().at(0).toMap().value("children").toList().size();

        page_->filters()->setDetrendIndex(1);
        page_->filters()->setNotchIndex(1);
        page_->actions()->performAction(
            presets().value("children").toList().at(1).toMap().value("key").toString());
        QVERIFY(page_->actions()->asksPresetName());
        QCOMPARE(page_->actions()->presetNameDraft(), QString());
        QVERIFY(page_->actions()->savePreset(QStringLiteral("Linear, 50 Hz")));
        QVERIFY(!page_->actions()->asksPresetName());

        page_->filters()->setDetrendIndex(0);
        page_->filters()->setNotchIndex(0);
        const auto offered = presets().value("children").toList().at(0).toMap();
        QVERIFY(offered.value("enabled").toBool());
        const auto entries = offered.value("children").toList();
        QCOMPARE(entries.size(), builtIn + 1);
        QVariantMap saved;
        for (const QVariant& entry : entries)
            if (entry.toMap().value("title").toString() == QStringLiteral("Linear, 50 Hz"))
                saved = entry.toMap();
        QVERIFY(!saved.isEmpty());
        page_->actions()->performAction(saved.value("key").toString());
        QCOMPARE(page_->filters()->detrendIndex(), 1);
        QCOMPARE(page_->filters()->notchIndex(), 1);
        QVERIFY(!page_->actions()->presetNotice().isEmpty());
        // A key that names nothing does nothing.
        page_->actions()->performAction(QStringLiteral("bar/9/9"));
        page_->actions()->performAction(QStringLiteral("elsewhere/0"));
        QCOMPARE(page_->filters()->detrendIndex(), 1);
    }

    // A cancelled load leaves the page without a window and says nothing was changed.
    void aCancelledLoadDiscardsOnlyThePreview() {
        holdReads_->store(true);
        start();
        QTRY_VERIFY(item(QStringLiteral("CancelPreviewLoadButton")));
        click(QStringLiteral("CancelPreviewLoadButton"));
        holdReads_->store(false);
        QTRY_VERIFY(!page_->window()->isLoading());
        QVERIFY(!page_->window()->hasWindow());
        QCOMPARE(page_->statusText(),
                 QStringLiteral("Preview canceled. The original recording was not changed."));
    }
    // On the external recording the check suggests Fp1; deciding it beside the head map turns
    // its electrode red, moves the counts and the chip, and each decision can be undone. Mark
    // Selected Bad also un-keeps, and Clear Bad Markings keeps kept suggestions and notes.
    void theSuggestedFp1IsDecidedBesideItsMap() {
        if (!std::filesystem::is_regular_file(externalBdf()))
            QSKIP("the shared external test data is not there (set NEVOSCAN_SHARED_DIR)");
        start({1280, 900}, true);
        waitUntilLoaded();
        // Before a check: the simple map row, every electrode placed, none red.
        QTRY_VERIFY(item(QStringLiteral("BadChannelMap")));
        QVERIFY(!item(QStringLiteral("BadChannelReviewRow")));
        const auto counts = [&] {
            return page_->badChannels()->badChannelSection().value("headingCounts").toString();
        };
        QCOMPARE(counts(), QStringLiteral("0 marked"));

        click(QStringLiteral("SuggestBadChannelsButton"));
        QTRY_VERIFY_WITH_TIMEOUT(page_->review()->suggestionRows()->count() > 0, 60'000);
        QTRY_VERIFY(item(QStringLiteral("BadChannelReviewRow")));
        QVERIFY(!item(QStringLiteral("BadChannelMap")));
        QVERIFY(item(QStringLiteral("SuggestionMarkBad-Fp1")));
        const int suggested = page_->review()->suggestionRows()->count();
        QCOMPARE(counts(), QStringLiteral("0 marked | %1 suggested").arg(suggested));
        QCOMPARE(item(QStringLiteral("BadChannelCheckResult"))->property("text").toString(),
                 QStringLiteral("%1 suggested in 60 windows of 1 s.").arg(suggested));
        QQuickItem* map = item(QStringLiteral("BadChannelReviewMap"));
        QVERIFY(map);
        QVERIFY(page_->review()->reviewMapFigure().accessibleValue.contains(QStringLiteral("Fp1 suggested")));
        QTRY_VERIFY(map->property("isDrawn").toBool());
        const int redBefore = redPixels(view_.get(), map);

        // Mark Bad: the label turns bad, the buttons give way to the decision and Undo.
        // The guide points at the first undecided suggestion's Mark Bad, then at the next one.
        QCOMPARE(guideMarks()[QStringLiteral("decide")], boundsOf(QStringLiteral("SuggestionMarkBad-Fp1")));
        QVERIFY(guideMarks().count(QStringLiteral("suggestions")));
        QVERIFY(guideMarks().count(QStringLiteral("suggest")));
        click(QStringLiteral("SuggestionMarkBad-Fp1"));
        QTRY_VERIFY(item(QStringLiteral("SuggestionDecision-Fp1")));
        if (suggested > 1) {
            QTRY_VERIFY(guideMarks().count(QStringLiteral("decide")));
            QVERIFY(guideMarks()[QStringLiteral("decide")] !=
                    boundsOf(QStringLiteral("SuggestionMarkBad-Fp1")));
        }
        QCOMPARE(item(QStringLiteral("SuggestionDecision-Fp1"))->property("text").toString(),
                 QStringLiteral("Marked bad"));
        QVERIFY(!item(QStringLiteral("SuggestionKeep-Fp1")));
        QVERIFY(page_->page().isMarkedBad(0));
        QCOMPARE(counts(), QStringLiteral("1 marked | %1 suggested").arg(suggested - 1));
        QVERIFY(
            page_->review()->reviewMapFigure().accessibleValue.startsWith(QStringLiteral("Fp1 marked bad")));
        QTRY_VERIFY(map->property("isDrawn").toBool());
        QTRY_VERIFY(redPixels(view_.get(), map) > redBefore + 20);
        QVERIFY(page_->channels()
                    ->chips()
                    ->data(page_->channels()->chips()->index(0),
                           page_->channels()->chips()->roleNames().key("isMarkedBad"))
                    .toBool());

        // Undo, then Keep: kept is neither red nor ringed.
        click(QStringLiteral("SuggestionUndo-Fp1"));
        QTRY_VERIFY(item(QStringLiteral("SuggestionKeep-Fp1")));
        QCOMPARE(counts(), QStringLiteral("0 marked | %1 suggested").arg(suggested));
        click(QStringLiteral("SuggestionKeep-Fp1"));
        QTRY_COMPARE(item(QStringLiteral("SuggestionDecision-Fp1"))->property("text").toString(),
                     QStringLiteral("Kept"));
        QVERIFY(!page_->review()->reviewMapFigure().accessibleValue.contains(QStringLiteral("Fp1")));

        // A hand-marked channel gets its row and note; Mark Selected Bad marks every selected
        // channel and un-keeps Fp1.
        page_->badChannels()->setChannelMarkedBad(3, true);
        QTRY_VERIFY(item(QStringLiteral("ManualBadChannelNote-Fz")));
        page_->badChannels()->setChannelNote(3, QStringLiteral("loose"));
        click(QStringLiteral("ManualBadChannelMenu"));
        QTRY_VERIFY(item(QStringLiteral("MarkSelectedBadChannelsButton")));
        click(QStringLiteral("MarkSelectedBadChannelsButton"));
        QTRY_COMPARE(item(QStringLiteral("SuggestionDecision-Fp1"))->property("text").toString(),
                     QStringLiteral("Marked bad"));
        QCOMPARE(page_->page().state().confirmedBadChannelIndexes.size(), std::size_t(16));

        // Clear Bad Markings: Fp1 is undecided again (it was no longer kept), the note stays.
        QTRY_VERIFY(!item(QStringLiteral("MarkSelectedBadChannelsButton")));
        click(QStringLiteral("ManualBadChannelMenu"));
        QTRY_VERIFY(item(QStringLiteral("ClearBadMarkingsButton")));
        click(QStringLiteral("ClearBadMarkingsButton"));
        QTRY_VERIFY(item(QStringLiteral("SuggestionMarkBad-Fp1")));
        QCOMPARE(counts(), QStringLiteral("0 marked | %1 suggested").arg(suggested));
        QCOMPARE(page_->page().channelNote(3), std::string("loose"));

        // Mark All marks every pending suggestion; the band maps leave them out of their colours.
        click(QStringLiteral("MarkAllSuggestedBadButton"));
        QTRY_COMPARE(counts(), QStringLiteral("%1 marked | 0 suggested").arg(suggested));
        QTRY_VERIFY(!item(QStringLiteral("MarkAllSuggestedBadButton")));
        QTRY_VERIFY_WITH_TIMEOUT(page_->review()->bandMaps().value("hasPair").toBool(), 60'000);
        QCOMPARE(page_->review()->bandMaps().value("identifier").toString(),
                 QStringLiteral("BandPowerTopomap-Alpha"));
        QTRY_VERIFY_WITH_TIMEOUT(!page_->review()->bandMapsFigure().isEmpty(), 60'000);
        QTRY_VERIFY(item(QStringLiteral("BandPowerTopomap-Alpha")));
    }

    // Below 480 points the title bar drops its symbol and the action bar shows only More actions
    // and Save; wider, the symbol and the whole bar return. A presented page shows its close once
    // its place has settled, and the close dismisses it.
    // Run ICA fits, the review lists the components beside the detail; a tick removes a
    // component without changing the selection, a row selects, and step 3 follows the ticks.
    void aFitIsReviewedAndTickedFromTheList() {
        if (!std::filesystem::is_regular_file(externalBdf()))
            QSKIP("the shared external test data is not there (set NEVOSCAN_SHARED_DIR)");
        start({1500, 900}, true);
        waitUntilLoaded();
        QCOMPARE(item(QStringLiteral("ICAFitResult"))->property("text").toString(),
                 QStringLiteral("Not run yet."));
        click(QStringLiteral("RunICAButton"));
        QTRY_VERIFY_WITH_TIMEOUT(page_->page().state().icaDecomposition && !page_->page().state().icaTask,
                                 120'000);
        QTRY_VERIFY(item(QStringLiteral("ICAComponentRow-IC01")));
        QVERIFY(page_->ica()->icaReview().value("sideBySide").toBool());
        // The guide's marks: the first row's tick only, and every part of the detail.
        {
            const auto marks = guideMarks();
            QCOMPARE(marks.at(QStringLiteral("tick")), boundsOf(QStringLiteral("ICARemove-IC00")));
            for (const char* mark : {"findStretches", "runICA", "remove", "map", "reasons", "spectrum",
                                     "timeCourse", "beforeAfter"})
                QVERIFY2(marks.count(QString::fromLatin1(mark)), mark);
            QCOMPARE(marks.at(QStringLiteral("map")), boundsOf(QStringLiteral("ICADetailHead")));
        }
        const auto& state = page_->page().state();
        const auto removedLine = [&] {
            return item(QStringLiteral("ICARemovedLine"))->property("text").toString();
        };
        const QString before = removedLine();
        const bool wasRemoved = state.icaRemoved.count(1) > 0;

        click(QStringLiteral("ICARemove-IC01"));
        QTRY_COMPARE(state.icaRemoved.count(1) > 0, !wasRemoved);
        QCOMPARE(state.icaSelected, 0);
        QTRY_VERIFY(removedLine() != before);

        click(QStringLiteral("ICAComponentRow-IC02"));
        QTRY_COMPARE(state.icaSelected, 2);
        QTRY_COMPARE(page_->ica()->icaReview().value("detail").toMap().value("name").toString(),
                     QStringLiteral("IC02"));

        click(QStringLiteral("ICAViewGrid"));
        QTRY_VERIFY(state.icaShowsGrid);
        QVERIFY(!page_->ica()->icaReview().value("sideBySide").toBool());
    }

    // End to end on the blink recording: the bad stretch is found and added to the Excluded
    // Windows, the fit leaves it out, the blink comes out as the one eye component with its map,
    // ticked for removal; its tick changes step 3 and the before/after rows; Apply ICA and Save
    // stores a run removing it, whose card opens it in a tab and in Export Segment.
    void theBlinkIsFoundTickedAndSavedAway() {
        start({1500, 1000}, Source::blinks);
        waitUntilLoaded();
        const auto& state = page_->page().state();
        click(QStringLiteral("FindBadStretchesButton"));
        QTRY_VERIFY_WITH_TIMEOUT(state.badStretchScan && !state.badStretchScanTask, 60'000);
        const auto stretches = page_->page().badStretches();
        QVERIFY(!stretches.empty());
        QVERIFY(std::any_of(stretches.begin(), stretches.end(), [](const nevo::BadStretch& s) {
            return s.start <= 61 && s.start + s.duration >= 61;
        }));
        click(QStringLiteral("AddBadStretchesToExcludedButton"));
        QTRY_VERIFY(item(QStringLiteral("BadStretchesExcluded")));
        QVERIFY(page_->page().badStretchesAllExcluded());

        click(QStringLiteral("RunICAButton"));
        QTRY_VERIFY_WITH_TIMEOUT(state.icaDecomposition && !state.icaTask, 120'000);
        const auto& d = *state.icaDecomposition;
        QCOMPARE(d.componentCount(), std::size_t(11));
        QVERIFY(!d.leftOutStretches.empty());
        std::vector<std::int64_t> eyes;
        for (std::size_t i = 0; i < d.scores.size(); ++i)
            if (d.scores[i].label == nevo::ICAComponentLabel::eye)
                eyes.push_back(static_cast<std::int64_t>(i));
        QCOMPARE(eyes.size(), std::size_t(1));
        const std::int64_t eye = eyes.front();
        const QString name = QString::fromStdString(nevo::icaComponentName(eye));
        QVERIFY(state.icaRemoved.contains(eye));  // suggested, so ticked from the start
        QTRY_VERIFY(item(QStringLiteral("ICAComponentRow-") + name));
        // The maps arrive after the fit: one per component, each row's head then shows its own.
        QTRY_COMPARE_WITH_TIMEOUT(state.icaMapImages.size(), std::size_t(11), 60'000);
        auto* rows = page_->ica()->icaComponents();
        const QModelIndex eyeRow = rows->index(static_cast<int>(eye), 0);
        QCOMPARE(rows->data(eyeRow, Qt::UserRole + 3).toString(), QStringLiteral("Eye"));
        QVERIFY(rows->data(eyeRow, Qt::UserRole + 6).toBool());

        // The tick takes the eye out and puts it back; step 3 and the rows follow.
        QTRY_VERIFY_WITH_TIMEOUT(state.icaTraces != nullptr, 60'000);
        const auto removedLine = [&] {
            return item(QStringLiteral("ICARemovedLine"))->property("text").toString();
        };
        const QString ticked = removedLine();
        QVERIFY2(ticked.contains(name), qPrintable(ticked));
        const auto rowsBefore = page_->ica()->icaReview().value("detail").toMap().value("beforeAfter");
        click(QStringLiteral("ICARemove-") + name);
        QTRY_VERIFY(!state.icaRemoved.contains(eye));
        QTRY_VERIFY(removedLine() != ticked);
        QTRY_VERIFY(page_->ica()->icaReview().value("detail").toMap().value("beforeAfter") != rowsBefore);
        click(QStringLiteral("ICARemove-") + name);
        QTRY_VERIFY(state.icaRemoved.contains(eye));
        QTRY_COMPARE(removedLine(), ticked);
        QCOMPARE(state.icaSelected, 0);

        click(QStringLiteral("SavePreprocessingRunButton"));
        QTRY_VERIFY(state.lastSavedRunID.has_value());
        const auto run = page_->page().savedRun();
        QVERIFY(run && run->icaRemoval);
        QVERIFY(std::find(run->icaRemoval->removed.begin(), run->icaRemoval->removed.end(), eye) !=
                run->icaRemoval->removed.end());
        QTRY_VERIFY(item(QStringLiteral("ICASavedCard")));
        click(QStringLiteral("ICASavedOpenInTab"));
        QTRY_COMPARE(openedCleaned_.size(), std::size_t(1));
        QVERIFY(openedCleaned_[0] == run->id);
        click(QStringLiteral("ICASavedExport"));
        QTRY_COMPARE(page_->cleanedExportRunId(), QString::fromStdString(run->id.text()));
    }

    // The review's before/after rows are worked out on the executor's background side: a tick
    // leaves the GUI thread with a job queued and no rows made, the rows arrive with the job's
    // result; while newer ticks are on their way the rows of the older ones stay shown, and only
    // the newest job's rows are taken in.
    void theBeforeAfterRowsAreComputedOnTheBackgroundSide() {
        start();
        waitUntilLoaded();
        auto queued = std::make_shared<nevo::testing::QueuedExecutor>();
        PrepareSignalPageModel page(app_->model().recordings().front(),
                                    std::make_shared<pr::PrepareSignalAppModelAdapter>(app_->model()),
                                    queued);
        const auto settle = [&] {
            while (!queued->background.empty() || !queued->main.empty()) {
                queued->runBackground();
                queued->runMain();
            }
        };
        nevo::ICADecomposition d;
        d.channelIndexes = {0, 1, 2};
        d.channelLabels = {"C3", "C4", "C5"};
        d.sampleRate = 128;
        d.unmixing = {{1, 0.2, 0}, {0, 1, 0.3}, {0.1, 0, 1}};
        d.mixing = {{1, -0.2, 0.06}, {0.03, 1, -0.3}, {-0.1, 0.02, 1}};
        d.varianceShare = {0.5, 0.3, 0.2};
        d.scores.resize(3);
        nevo::ICAComponentTraces traces;
        traces.sampleRate = 128;
        for (int c = 0; c < 3; ++c) {
            auto& x = traces.channels.emplace_back();
            for (int i = 0; i < 512; ++i) x.push_back(static_cast<float>(std::sin(0.05 * i * (c + 1))));
            traces.courses.push_back(x);
        }
        page.page().state().icaDecomposition = d;
        page.page().showICAResult(d, traces);
        settle();
        const auto rows = [&] {
            return page.ica()->icaReview().value("detail").toMap().value("beforeAfter").toList();
        };
        QVERIFY(rows().isEmpty());  // nothing ticked
        const int computed = page.ica()->rowComputations();

        page.ica()->setComponentRemoved(1, true);
        QVERIFY(rows().isEmpty());
        QCOMPARE(page.ica()->rowComputations(), computed);
        QCOMPARE(queued->background.size(), std::size_t(1));
        queued->runBackground();
        QCOMPARE(page.ica()->rowComputations(), computed);  // the result waits for the main side
        queued->runMain();
        QCOMPARE(page.ica()->rowComputations(), computed + 1);
        const QVariantList one = rows();
        QCOMPARE(one.size(), 3);
        QCOMPARE(one[0].toMap().value("after").toList().size(), 512);

        // Two ticks while a job is out: the first job's rows are stale, the old rows stay shown.
        page.ica()->setComponentRemoved(2, true);
        QCOMPARE(rows(), one);
        page.ica()->setComponentRemoved(2, false);
        QCOMPARE(rows(), one);
        settle();
        QCOMPARE(page.ica()->rowComputations(), computed + 2);
        QCOMPARE(rows(), one);  // the ticks are those of the first set again

        // A new fit shows no rows until its own arrive.
        d.seed = 99;
        page.page().state().icaDecomposition = d;
        page.page().showICAResult(d, traces);
        QVERIFY(rows().isEmpty());
        settle();
        QCOMPARE(rows().size(), 3);
    }

    // A decomposition without components or out of its shapes shows the review's empty state: no
    // rows, no detail, no head.
    void aReviewWithNothingToPickShowsItsEmptyState() {
        start({1500, 900});
        waitUntilLoaded();
        auto& state = page_->page().state();
        nevo::ICADecomposition d;
        d.channelIndexes = {0, 1, 2};
        d.channelLabels = {"C3", "C4", "C5"};
        d.sampleRate = 128;
        for (const bool broken : {false, true}) {
            if (broken) {
                d.unmixing = {{1, 0, 0}, {0, 1, 0}};
                d.mixing = {{1, 0}, {0, 1}};  // a row short of its channels
                d.varianceShare = {0.6, 0.4};
            }
            state.icaDecomposition = d;
            state.icaSelected = 5;
            page_->closeCleanedExport();  // any change of the page redraws the review
            QTRY_VERIFY(page_->ica()->icaReview().value("isEmpty").toBool());
            QCOMPARE(page_->ica()->icaComponents()->rowCount(), 0);
            QVERIFY(!item(QStringLiteral("ICAComponentRow-IC00")));
            QVERIFY(page_->ica()->icaDetailHead().isEmpty());
        }
    }

    // A saved run that removes components gets the card: its tab through the workspace, its
    // Export Segment panel (the host's component, given the run) and Start Analysis on it.
    void theSavedRunCardOffersItsThreeActions() {
        start({1200, 1600});
        waitUntilLoaded();
        QVERIFY(!item(QStringLiteral("ICASavedCard")));
        auto& state = page_->page().state();
        nevo::ICADecomposition d;
        d.channelIndexes = {0, 1, 2};
        d.channelLabels = {"C3", "C4", "C5"};
        d.sampleRate = 128;
        d.unmixing = d.mixing = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        d.rank = 3;
        d.varianceShare = {0.5, 0.3, 0.2};
        d.scores.resize(3);
        auto run = page_->page().makePreprocessingRun();
        run.icaRemoval = nevo::PreprocessingICARemoval{};
        run.icaRemoval->version = 1;
        run.icaRemoval->decomposition = d;
        run.icaRemoval->removed = {1};
        QVERIFY(app_->model().savePreprocessingRun(run));
        state.lastSavedRunID = run.id;
        page_->closeCleanedExport();  // any change of the page redraws the section
        QTRY_VERIFY(item(QStringLiteral("ICASavedCard")));

        click(QStringLiteral("ICASavedOpenInTab"));
        QTRY_COMPARE(openedCleaned_.size(), std::size_t(1));
        QVERIFY(openedCleaned_[0] == run.id);

        QQmlComponent panel(engine_.get());
        panel.setData("import QtQuick\nItem { objectName: \"CleanedExportStandIn\" }", QUrl());
        view_->rootObject()->setProperty("cleanedExportPanel", QVariant::fromValue(&panel));
        click(QStringLiteral("ICASavedExport"));
        QTRY_COMPARE(page_->cleanedExportRunId(), QString::fromStdString(run.id.text()));
        QTRY_VERIFY(item(QStringLiteral("CleanedExportStandIn")));
        page_->closeCleanedExport();
        QTRY_VERIFY(!item(QStringLiteral("CleanedExportStandIn")));

        QQmlComponent launcher(engine_.get());
        launcher.setData("import QtQuick\nItem { objectName: \"AnalysisLauncherStandIn\" }", QUrl());
        view_->rootObject()->setProperty("analysisPanel", QVariant::fromValue(&launcher));
        click(QStringLiteral("ICASavedUseInAnalysis"));
        QTRY_VERIFY(state.showAnalysisAfterSave);
        QVERIFY(state.analysisPreprocessingRunID == run.id);
        QVERIFY(state.lastSavedRunID == run.id);
        QCOMPARE(page_->analysisLauncherDataSourceId(), QString::fromStdString(run.id.text()));
        QTRY_VERIFY(item(QStringLiteral("AnalysisLauncherStandIn")));
        page_->closeAnalysisLauncher();
        QTRY_VERIFY(!item(QStringLiteral("AnalysisLauncherStandIn")));
        QVERIFY(!state.showAnalysisAfterSave);
    }

    void aNarrowFrameKeepsOnlyMoreAndSave() {
        start({460, 800});
        waitUntilLoaded();
        QTRY_VERIFY(!item(QStringLiteral("PreprocessSignalIcon")));
        QTRY_COMPARE(page_->actionBarArrangement(), QStringLiteral("moreMenu"));
        QVERIFY(item(QStringLiteral("PreprocessSignalMoreMenu")));
        QVERIFY(item(QStringLiteral("SavePreprocessingRunButton")));
        for (const char* name :
             {"AddPreprocessingRunToHandoffBundleButton", "UsePreprocessingRunInAnalysisButton",
              "ViewPreprocessingRunsButton", "PreprocessPresetsMenu"})
            QVERIFY2(!item(QString::fromLatin1(name)), name);
        // Hosted without a tab or column: no back and no close.
        QVERIFY(!item(QStringLiteral("PreprocessSignalClose")));
        QVERIFY(!item(QStringLiteral("PreprocessSignalBack")));

        view_->resize(1000, 800);
        QTRY_VERIFY(item(QStringLiteral("PreprocessSignalIcon")));
        QTRY_VERIFY(item(QStringLiteral("AddPreprocessingRunToHandoffBundleButton")));
        QVERIFY(!item(QStringLiteral("PreprocessSignalMoreMenu")));

        QSignalSpy closes(view_->rootObject(), SIGNAL(closeRequested()));
        view_->rootObject()->setProperty("isPresented", true);
        QTRY_COMPARE(page_->place(), QStringLiteral("standalone"));
        QTRY_VERIFY(item(QStringLiteral("PreprocessSignalClose")));
        QVERIFY(!item(QStringLiteral("PreprocessSignalBack")));
        click(QStringLiteral("PreprocessSignalClose"));
        QCOMPARE(closes.count(), 1);
    }

    // After a report export the status line offers Save As and Show in Folder for the report;
    // Save As copies it where the user picks.
    void anExportedReportIsOfferedInTheStatusLine() {
        start();
        waitUntilLoaded();
        QVERIFY(!item(QStringLiteral("WorkspaceExportSaveAs")));
        QString key;
        for (const QVariant& entry :
             page_->actions()->actionBarItems().at(2).toMap().value("children").toList())
            if (entry.toMap().value("identifier").toString() ==
                QStringLiteral("ExportPreprocessingJSONButton"))
                key = entry.toMap().value("key").toString();
        QVERIFY(!key.isEmpty());
        page_->actions()->performAction(key);
        QTRY_VERIFY(item(QStringLiteral("WorkspaceExportSaveAs")));
        QVERIFY(item(QStringLiteral("WorkspaceExportShowInFolder")));
        QCOMPARE(page_->statusText(), QStringLiteral("Generated preprocessing report."));
        const QUrl report = page_->statusArtifact().toMap().value("url").toUrl();
        QVERIFY(QFileInfo::exists(report.toLocalFile()));
        const QUrl copy = QUrl::fromLocalFile(docs_->filePath(QStringLiteral("copy.json")));
        QVERIFY(page_->saveArtifactCopy(report, copy));
        QCOMPARE(QFileInfo(copy.toLocalFile()).size(), QFileInfo(report.toLocalFile()).size());
        // The status line's "Save As…" proposes the documents folder (the home folder without
        // one), not the app's own export store, and saves where the typed name says.
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        nevo::testing::checkSaveAsPlaces(
            view_.get(), view_->rootObject(), [this] { click(QStringLiteral("WorkspaceExportSaveAs")); },
            nevo::qt::path(report.toLocalFile()), nevo::qt::path(scratch.path()));
        if (QTest::currentTestFailed()) return;
        // A later status keeps the buttons.
        page_->filters()->setDetrendIndex(1);
        page_->filters()->previewFilters();
        QTRY_COMPARE(page_->statusText(), QStringLiteral("Preview updated."));
        QVERIFY(item(QStringLiteral("WorkspaceExportSaveAs")));
    }
};

NEVOSCAN_QTEST_MAIN(PrepareSignalPageTest)
#include "tst_prepare_signal_page.moc"
