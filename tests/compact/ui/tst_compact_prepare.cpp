// The compact Prepare Signal views in QML, offscreen at 390 x 844: the figure card, its
// placeholder, legend and progress card; the bad-channel map, its legend and the stretch bar; and
// the page over a real recording: Next and Back with the bar before and after a save, the three
// prompts typed into the name field, the bad-channel step's two layouts around a check, the
// reference channel menu that stays open, and the host's cover closing from the page.

#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/ui/AppModelObject.h"
#include "app/ui/WindowContexts.h"
#include "base/Settings.h"
#include "compact/home/PhoneHomeAppModelAdapter.h"
#include "compact/ui/CompactWindowModel.h"
#include "compact/ui/analysis/PhoneStartAnalysisModel.h"
#include "compact/ui/kit/PhonePaletteObject.h"
#include "compact/ui/preprocess/PhonePreparePageModel.h"
#include "compact/ui/viewer/CompactViewerModel.h"
#include "compact/ui/workspace/PhonePreprocessingRunsModel.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/KitPaletteObject.h"
#include "kit/ui/QtConversions.h"
#include "prepare/PrepareSignalAppModelAdapter.h"
#include "prepare/ui/PrepareSignalPageModel.h"
#include "signal/EDFParser.h"
#include "store/RecordingLibrary.h"
#include "support/EdfTestFile.h"
#include "support/QtTestMain.h"
#include "support/QuickFind.h"
#include "viewer/ui/ViewerModel.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace {

// Walks the tree depth first, the item itself before its children, and returns the first match.
// Visibility plays no part, so an item that exists but is hidden is found too; findShown is the
// variant that leaves such items out.
QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    // Also the answer for an empty subtree, so a caller can tell "not made" from "made but hidden"
    // by comparing this result with findShown's.
    return nullptr;
}

// The first item of that name shown on screen (an item and all its parents visible).
QQuickItem* findShown(QQuickItem* root, const QString& name) {
    // A hidden item ends the search of its whole branch. isVisible() already takes the parents
    // into account, so nothing below a hidden item could count as shown. Being scrolled or clipped
    // out of view does not make an item invisible here.
    if (!root || !root->isVisible()) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findShown(child, name)) return found;
    return nullptr;
}

// Scene coordinates are the window's coordinates, so the result can be handed straight to
// QTest::mouseClick after rounding.
QPointF sceneCentre(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}
QPointF sceneTopLeft(QQuickItem* item) {
    return item->mapToScene(QPointF(0, 0));
}

}  // namespace

// A 60-s recording of three 128-Hz channels with a 10 Hz rhythm on a slow drift.
nevo::Recording threeChannels(const std::filesystem::path& root) {
    nevo::testing::EdfTestFile file;
    file.records = 60;
    for (int c = 0; c < 3; ++c) {
        // Labels run C3, C4, C5 for c = 0, 1, 2; the reference menu test looks its rows up by
        // these names.
        nevo::testing::EdfTestSignal signal;
        signal.label = std::string("C") + std::to_string(c + 3);
        signal.samplesPerRecord = 128;
        // c is captured by value because the function is kept with the channel and called after
        // this loop has moved on. A 10 Hz rhythm repeats every 12.8 samples; the drift repeats
        // about every 628 samples, near 4.9 s, and grows with the channel: 200, 400, 600. The
        // largest value is 300 + 600 = 900, well within EDF's 16 bits.
        signal.digital = [c](std::int64_t i) {
            return static_cast<std::int64_t>(
                std::lround(300 * std::sin(2 * M_PI * 10 * i / 128.0) + 200 * (c + 1) * std::sin(0.01 * i)));
        };
        file.channels.push_back(signal);
    }
    nevo::Recording recording;
    recording.id = nevo::Uuid::random();
    recording.displayName = "Prepare";
    recording.anonymizedRecordingId = "QVR-00000014";
    // The path is relative to the library's root. Both makePageOf and the tests that set up their
    // own library create the Recordings folder before they call this.
    recording.sandboxRelativePath = "Recordings/" + recording.id.text() + ".edf";
    recording.durationSeconds = 60;
    // Taken from the same description that writes the file, so the library's channel list and the
    // file's header agree.
    recording.channels = file.header().channels;
    recording.channelCount = 3;
    recording.selectedChannelIndexes = {0, 1, 2};
    recording.importedAt = nevo::Timestamp::fromUnixSeconds(1'735'689'600);
    file.write(root / recording.sandboxRelativePath);
    return recording;
}

// A 60-s recording of 40 128-Hz channels, E0 to E39: the first 24 carry a 10 Hz rhythm in
// noise, the last 16 far louder noise, so the bad-channel check suggests those 16.
nevo::Recording fortyChannels(const std::filesystem::path& root) {
    nevo::testing::EdfTestFile file;
    file.records = 60;
    for (int c = 0; c < 40; ++c) {
        nevo::testing::EdfTestSignal signal;
        signal.label = "E" + std::to_string(c);
        signal.samplesPerRecord = 128;
        // The factor multiplies rhythm and noise alike. The quiet channels stay within 150 + 200 =
        // 350, the loud ones within 40 * 350 = 14000, which still fits EDF's 16-bit samples.
        const double loud = c >= 24 ? 40.0 : 1.0;
        signal.digital = [c, loud](std::int64_t i) {
            // Noise that is the same on each run: a multiply and a remainder give h from 0 to 999,
            // and the channel number shifts it so that channels differ. Sample 1 of channel 0
            // gives 761, so (761 - 500) * 0.4 = 104.4; of channel 1 it gives 264, so -94.4. Sixty
            // seconds are 7680 samples, so the product stays far below 64 bits.
            const std::uint64_t h =
                (static_cast<std::uint64_t>(i) * 2654435761u + static_cast<std::uint64_t>(c) * 40503u) % 1000;
            // The + c is a phase in radians, so the rhythm of one channel does not line up with
            // that of the next.
            return static_cast<std::int64_t>(
                std::lround(loud * (150 * std::sin(2 * M_PI * 10 * i / 128.0 + c) +
                                    (static_cast<double>(h) - 500) * 0.4)));
        };
        file.channels.push_back(signal);
    }
    nevo::Recording recording;
    recording.id = nevo::Uuid::random();
    recording.displayName = "Forty";
    recording.anonymizedRecordingId = "QVR-00000040";
    recording.sandboxRelativePath = "Recordings/" + recording.id.text() + ".edf";
    recording.durationSeconds = 60;
    recording.channels = file.header().channels;
    recording.channelCount = 40;
    for (std::int64_t c = 0; c < 40; ++c) recording.selectedChannelIndexes.push_back(c);
    recording.importedAt = nevo::Timestamp::fromUnixSeconds(1'735'689'650);
    file.write(root / recording.sandboxRelativePath);
    return recording;
}

// A 60-s recording of nine 128-Hz channels: eight carry one 10 Hz rhythm, the ninth, with a long
// label ("EEG Left mastoid", stored without its "EEG"), louder noise that follows none of them, so
// the check finds it uncorrelated with the others in every window.
nevo::Recording oneUncorrelated(const std::filesystem::path& root) {
    nevo::testing::EdfTestFile file;
    file.records = 60;
    for (int c = 0; c < 9; ++c) {
        nevo::testing::EdfTestSignal signal;
        // Eight short labels, C1 to C8, and one long one that the narrow-window test needs for its
        // wrapping. That test looks the row up as "Left mastoid", the label without its prefix.
        signal.label = c < 8 ? "C" + std::to_string(c + 1) : "EEG Left mastoid";
        signal.samplesPerRecord = 128;
        signal.digital = [c](std::int64_t i) {
            // Here h depends on the sample alone, so the nine channels share it and differ by what
            // they make of it.
            const std::uint64_t h = (static_cast<std::uint64_t>(i) * 2654435761u) % 1000;
            // The ninth channel is h by itself, from -300 to 299.4 before the fraction is dropped,
            // with no 10 Hz rhythm in it. That is about as large as the others, so it stands out
            // by not following them rather than by its size alone.
            if (c == 8) return static_cast<std::int64_t>((static_cast<double>(h) - 500) * 0.6);
            // The small term keeps the eight from being exact copies: multiplying by c + 3 and
            // taking the remainder by 97 gives -48 to 48. For sample 1 of channel 0, 761 * 3 =
            // 2283 leaves 52, so 4 is added to the rhythm.
            return static_cast<std::int64_t>(std::lround(300 * std::sin(2 * M_PI * 10 * i / 128.0) +
                                                         (static_cast<double>((h * (c + 3)) % 97) - 48)));
        };
        file.channels.push_back(signal);
    }
    nevo::Recording recording;
    recording.id = nevo::Uuid::random();
    recording.displayName = "Mastoid";
    recording.anonymizedRecordingId = "QVR-00000006";
    recording.sandboxRelativePath = "Recordings/" + recording.id.text() + ".edf";
    recording.durationSeconds = 60;
    recording.channels = file.header().channels;
    recording.channelCount = 9;
    for (std::int64_t c = 0; c < 9; ++c) recording.selectedChannelIndexes.push_back(c);
    recording.importedAt = nevo::Timestamp::fromUnixSeconds(1'735'689'660);
    file.write(root / recording.sandboxRelativePath);
    return recording;
}

// The external BioSemi recording (16 EEG channels at 256 Hz, 60 s, and its Status channel) with
// its EEG channels named by the 10-20 places of a 16-channel cap. Absent without the shared data.
std::optional<nevo::Recording> externalTenTwenty(const std::filesystem::path& root) {
    // The variable wins when it is set; otherwise the folder is looked for beside the working
    // directory, so the result depends on where the test is started from.
    const QString shared = qEnvironmentVariable("NEVOSCAN_SHARED_DIR");
    const std::filesystem::path bdf =
        std::filesystem::path((shared.isEmpty() ? QStringLiteral("../shared") : shared).toStdString()) /
        "testdata" / "external" / "Newtest17-256.bdf";
    // An absent file is not an error. makePageOf turns this into false and the tests that need the
    // recording skip themselves.
    if (!std::filesystem::is_regular_file(bdf)) return std::nullopt;
    nevo::Recording r;
    r.id = nevo::Uuid::random();
    r.displayName = "Newtest";
    r.anonymizedRecordingId = "QVR-00000017";
    r.sandboxRelativePath = "Recordings/" + r.id.text() + ".bdf";
    r.format = nevo::RecordingFormat::bdf;
    const std::filesystem::path copy = root / r.sandboxRelativePath;
    // The labels are rewritten below, so the work is done on a copy in the temporary library and
    // the shared file stays as it is. copy_file throws when the target exists; the fresh id in the
    // name rules that out.
    std::filesystem::copy_file(bdf, copy);
    {
        // The order is the file's channel order: name i replaces the label of channel i. The
        // Status channel comes after these sixteen and keeps its label, which the selection below
        // relies on.
        static const char* names[] = {"Fp1", "Fp2", "F4", "Fz", "F3", "T7", "C3", "Cz",
                                      "C4",  "T8",  "P4", "Pz", "P3", "O1", "Oz", "O2"};
        // Opened for reading and writing together, since opening for writing alone would empty the
        // file. The block around it closes the stream, so the new labels are on disk before
        // parseHeader reads them.
        std::fstream file(copy, std::ios::in | std::ios::out | std::ios::binary);
        for (int i = 0; i < 16; ++i) {
            std::string label(names[i]);
            // A label field is exactly 16 bytes, filled with spaces. Without the padding the tail
            // of the old label would show behind a short name such as "F4".
            label.resize(16, ' ');
            // The fixed part of an EDF or BDF header is 256 bytes, and the labels of the channels
            // follow it one after another, 16 bytes each. F4, with i = 2, is written at 256 + 32 =
            // 288.
            file.seekp(256 + 16 * i);
            file.write(label.data(), 16);
        }
    }
    const nevo::EDFHeader header = nevo::EDFParser::parseHeader(copy);
    r.durationSeconds = 60;
    r.channels = header.channels;
    r.channelCount = static_cast<std::int64_t>(header.channels.size());
    // Status holds trigger codes and not a signal from the scalp, so it stays in the channel list
    // but is not selected. The index comes from the parsed header and not from a counter.
    for (const auto& c : header.channels)
        if (c.label != "Status") r.selectedChannelIndexes.push_back(c.index);
    r.importedAt = nevo::Timestamp::fromUnixSeconds(1'735'689'700);
    return r;
}

// One window and one QML engine serve all the tests. A test builds a library and a page model with
// makePage or makePageOf, puts QML on screen with show or showPage, then drives it either by
// clicks in the window or by calls on the model. cleanup fails a test that left QML warnings
// behind. The scene refers to the model by the context property testPage, so the model has to
// exist before the scene is made.
class CompactPrepareTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    // The library's folder. It is deleted with its contents when the next test replaces it.
    std::unique_ptr<QTemporaryDir> docs_;
    std::unique_ptr<AppModelObject> app_;
    // Handed to each page model as its owner. Replacing it is how a test lets go of one page model
    // before making the next.
    std::unique_ptr<QObject> owner_;
    // A plain pointer that deletes nothing; it refers to the page made last, and is only of use
    // while owner_ stands.
    PhonePreparePageModel* page_ = nullptr;
    std::unique_ptr<QQuickWindow> window_;
    // The QML root now on screen. Replacing it deletes all items of the former scene, so item
    // pointers fetched before a call of show must be fetched again after it.
    std::unique_ptr<QObject> root_;
    // Filled by the engine's warnings signal, emptied at the start of show and read by cleanup. In
    // a test that shows several scenes, cleanup therefore sees those raised since the last show.
    QList<QQmlError> warnings_;

    // Compiles the text, creates its root item and makes it the only scene in the window. A text
    // that does not compile prints its errors and gives null, which is why callers wrap the call
    // in QVERIFY.
    QQuickItem* show(const QByteArray& qml) {
        warnings_.clear();
        QQmlComponent component(&engine_);
        component.setData("import QtQuick\nimport Nevoscan.Compact\n" + qml,
                          QUrl(QStringLiteral("qrc:/test/CompactPrepare.qml")));
        // The new scene is created first and the old one deleted after it, so for a moment both
        // exist.
        root_.reset(component.create());
        if (!root_) {
            qWarning() << component.errors();
            return nullptr;
        }
        auto* item = qobject_cast<QQuickItem*>(root_.get());
        // An item created from C++ has no parent item and is not drawn until it gets one. This
        // sets the visual parent alone: root_ still owns the object.
        item->setParentItem(window_->contentItem());
        // Only the width is taken from the window; the height is what the text gives or what its
        // content asks for. A test that wants another width must resize the window before it calls
        // show.
        item->setWidth(window_->width());
        QCoreApplication::processEvents();
        return item;
    }
    // For items that may be hidden, such as a caption that should be there but not visible. Use
    // shown() where the test is about what the user sees or is going to click.
    QQuickItem* item(const QString& name) {
        // The page is searched first and the wider tree only when that finds nothing, so a name
        // used in both places gives the page's item.
        QQuickItem* found = findItem(window_->contentItem(), name);
        if (!found && window_->contentItem()->parentItem())
            found = findItem(window_->contentItem()->parentItem(), name);  // popups' items
        return found;
    }
    // The counterpart of item() that counts an item only while it and all its parents are visible.
    // Tests use its null result to say that something is not on screen.
    QQuickItem* shown(const QString& name) {
        QQuickItem* found = findShown(window_->contentItem(), name);
        if (!found && window_->contentItem()->parentItem())
            found = findShown(window_->contentItem()->parentItem(), name);  // popups' items
        return found;
    }

    // The page model of a recording stored in a fresh library, made as the window model makes it.
    bool makePage(bool external, bool forty = false) {
        // external wins when both flags are set. Only the external recording can be absent, so a
        // plain makePage(false) need not be prepared to skip.
        return makePageOf([external, forty](const std::filesystem::path& root) {
            return external ? externalTenTwenty(root)
                   : forty  ? std::optional(fortyChannels(root))
                            : std::optional(threeChannels(root));
        });
    }
    // Lays out what the application would find on disk, then opens it: a temporary folder, the
    // recording's file, the library entry, the app model over that folder and the page model over
    // its first recording. Returns false, before any model is replaced, when make gives no
    // recording.
    bool makePageOf(const std::function<std::optional<nevo::Recording>(const std::filesystem::path&)>& make) {
        docs_ = std::make_unique<QTemporaryDir>();
        const std::filesystem::path root = docs_->path().toStdString();
        // The recording makers write into this folder, so it has to be there before make runs.
        std::filesystem::create_directories(root / "Recordings");
        const auto recording = make(root);
        if (!recording) return false;
        // Saved before the app model is constructed, because recordings().front() just below needs
        // the entry to be there already.
        nevo::store::RecordingLibrary(root).save({*recording});
        // Settings live in memory, so a test neither reads nor leaves anything in the user's own
        // settings.
        app_ = std::make_unique<AppModelObject>(root, std::make_shared<nevo::InMemorySettings>(),
                                                std::make_shared<GuiThreadExecutor>());
        owner_ = std::make_unique<QObject>();
        auto* core = new PrepareSignalPageModel(
            app_->model().recordings().front(),
            std::make_shared<nevo::prepare::PrepareSignalAppModelAdapter>(app_->model()),
            std::make_shared<GuiThreadExecutor>());
        page_ = new PhonePreparePageModel(core, owner_.get());
        // Tells the QML engine that deleting this object is C++'s business, so its garbage
        // collector leaves page_ alone.
        QQmlEngine::setObjectOwnership(page_, QQmlEngine::CppOwnership);
        // Set before showPage is called, since the scene resolves testPage while it is being
        // created.
        engine_.rootContext()->setContextProperty(QStringLiteral("testPage"), page_);
        return true;
    }
    // The page is put into a navigation stack and not shown bare, because several tests follow it
    // as it pushes further pages. The window is resized first: show reads its width. cleanup
    // brings the window back to 390 x 844 for the next test.
    QQuickItem* showPage(QSize size = {390, 844}) {
        window_->resize(size);
        return show("PhoneNavigationStack { width: " + QByteArray::number(size.width()) +
                    "; height: " + QByteArray::number(size.height()) +
                    "\ninitialItem: PhonePreparePage { model: testPage } }");
    }
    void waitUntilLoaded() {
        // Asks for both: no read is running, and traces have arrived. A read that ends without
        // traces therefore times out here after 30 s. As with any QTest macro, a failure returns
        // from this helper alone, not from the test that called it.
        QTRY_VERIFY_WITH_TIMEOUT(!page_->windowStep().value("isLoading").toBool() &&
                                     page_->windowStep().value("hasTraces").toBool(),
                                 30'000);
    }
    // Clicks the centre of the item shown under that name, once a frame has laid out what the
    // last change showed (a row just made visible takes its place in its column then).
    void click(const QString& name) {
        // The spy is set up before the frame is asked for, so that frame cannot slip by uncounted.
        // It is then waited for, because the positions of items just shown are settled only when a
        // frame is prepared.
        QSignalSpy frames(window_.get(), &QQuickWindow::frameSwapped);
        window_->update();
        QTRY_VERIFY(!frames.isEmpty());
        // Looked up after the frame, as the item may have been made or moved by it.
        QQuickItem* target = shown(name);
        QVERIFY2(target, qPrintable(name));
        // The event goes to the window and not to the item, so whatever lies on top at that point
        // receives it. The target's centre must be inside the window: nothing is scrolled here.
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, sceneCentre(target).toPoint());
    }
    // Reads the bottom bar from the model's description of the page, in order, rather than from
    // the items drawn. It tells which actions the page offers, whether or not a frame has been
    // drawn since.
    QStringList barIdentifiers() const {
        QStringList out;
        for (const QVariant& b : page_->frame().value("bar").toList())
            out << b.toMap().value("identifier").toString();
        return out;
    }
    // Types `text` into the prompt up and saves it.
    void typeIntoPrompt(const QString& text) {
        // Waits for the field, since the prompt may open a little after the click that asked for
        // it. The doubled parentheses around the assignment mark it as meant.
        QQuickItem* field = nullptr;
        QTRY_VERIFY((field = shown(QStringLiteral("PhoneNameField"))));
        field->forceActiveFocus();
        // Select all and delete, so that the typed text replaces what the field holds and is not
        // added to it.
        QTest::keyClick(window_.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window_.get(), Qt::Key_Backspace);
        // Goes through Latin-1, where a character outside it becomes 0, so this is for plain texts
        // such as "0:45" only. The right-to-left run name is set on the model instead.
        for (const QChar c : text) QTest::keyClick(window_.get(), c.toLatin1());
        click(QStringLiteral("PhoneNameSave"));
        // The prompt is expected to close after Save even when the page refuses the text, as with
        // "nan" or a clock text for a duration. The tests then check that the value did not
        // change.
        QTRY_VERIFY(!shown(QStringLiteral("PhoneNameField")));
    }

private slots:
    void initTestCase() {
        // Colours are fixed to the light appearance, so the comparison with the palette's
        // secondary text colour does not depend on the system's setting.
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);
        // Connected once for the whole run. show empties the list between scenes.
        connect(&engine_, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& w) { warnings_ << w; });
        window_ = std::make_unique<QQuickWindow>();
        // As the application's engine has it: the window moves asynchronous incubations on.
        engine_.setIncubationController(window_->incubationController());
        window_->resize(390, 844);
        window_->show();
        // Frames are drawn only for an exposed window, and click waits for one. Without this the
        // first click could time out.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        // Checked before the scene is taken down, so warnings raised by the teardown are not
        // counted against this test. The inner condition keeps first() from being called on an
        // empty list.
        QVERIFY2(warnings_.isEmpty(),
                 qPrintable(warnings_.isEmpty() ? QString() : warnings_.first().toString()));
        root_.reset();
        // The narrow-window test leaves the window at 320 x 568, and the following ones count on
        // the full size.
        window_->resize(390, 844);
    }
    void cleanupTestCase() { window_.reset(); }

    void figureCardPlacesTitleMarkCaptionChartAndLegend() {
        // Bare: the chart directly under the title row.
        QQuickItem* bare = show(
            "Column { width: 390\n"
            "PhonePreprocessFigure { title: \"Traces\"\n"
            "  Rectangle { objectName: \"Chart\"; width: parent.width; height: 100 } } }");
        QVERIFY(bare);
        QQuickItem* title = item("PhonePreprocessFigureTitle");
        QQuickItem* chart = item("Chart");
        QVERIFY(title && chart);
        // item() and not shown(): the mark and the caption line exist in a bare card too, and what
        // is checked is that they are hidden.
        QVERIFY(!item("PhoneInfo")->isVisible());
        QVERIFY(!item("PhonePreprocessFigureCaption")->isVisible());
        QCOMPARE(sceneTopLeft(title).y(), 13.0);
        // The card stands 16 points in from the side and pads its content by 14, so the chart
        // starts at 30.
        QCOMPARE(sceneTopLeft(chart).x(), 16.0 + 14.0);
        QCOMPARE(sceneTopLeft(chart).y(), sceneTopLeft(title).y() + title->height());
        // Kept as a number because the next show deletes these items.
        const qreal bareChartY = sceneTopLeft(chart).y();

        // With info, caption, a trailing control and a legend.
        QVERIFY(
            show("Column { width: 390\n"
                 "PhonePreprocessFigure { title: \"Traces\"; info: \"Why\"; caption: \"Time in s\"\n"
                 "  trailing: Rectangle { objectName: \"Trailing\"; width: 30; height: 12 }\n"
                 "  legend: PhonePreprocessLegend { items: [{title: \"Raw\", color: \"grey\"}, "
                 "{title: \"Raw\", color: \"blue\"}] }\n"
                 "  Rectangle { objectName: \"Chart\"; width: parent.width; height: 100 } } }"));
        QQuickItem* mark = item("PhoneInfo");
        QQuickItem* trailing = item("Trailing");
        QQuickItem* caption = item("PhonePreprocessFigureCaption");
        // The variables are reused but the items are new: the former title and chart went with the
        // first scene.
        title = item("PhonePreprocessFigureTitle");
        chart = item("Chart");
        QVERIFY(mark->isVisible() && trailing && caption->isVisible());
        QCOMPARE(sceneTopLeft(mark).x(), sceneTopLeft(title).x() + title->width() + 6);
        QCOMPARE(sceneTopLeft(trailing).x() + trailing->width(), 390.0 - 16 - 14);  // at the right end
        QCOMPARE(sceneTopLeft(caption).y(), sceneTopLeft(title).y() + title->height() + 2);
        QCOMPARE(caption->height(), 15.0);
        // The caption pushes the chart down by its own 15 points, the 2 above it and 8 below it,
        // 25 in all. In the bare card none of the three is left as an empty gap.
        QCOMPARE(sceneTopLeft(chart).y(), bareChartY + 2 + 15 + 8);
        // Both legend items of one title are shown, after the chart with 8 points above the row.
        QQuickItem* first = item("PhonePreprocessLegendItem-0");
        QQuickItem* second = item("PhonePreprocessLegendItem-1");
        QVERIFY(first && second);
        QCOMPARE(sceneTopLeft(first).y(), sceneTopLeft(chart).y() + 100 + 8);
        // Legend items are named by their position and not by their title, so two that are both
        // called "Raw" can be told apart. They stand 12 points from one another.
        QCOMPARE(sceneTopLeft(second).x(), sceneTopLeft(first).x() + first->width() + 12);
    }

    void placeholderIsOneCentredLineInA116PointBox() {
        QVERIFY(
            show("Column { Item { width: 300; height: 120\n"
                 "PhonePreprocessFigurePlaceholder { text: \"Reading the window…\" } } }"));
        QQuickItem* box = item("PhonePreprocessFigurePlaceholder");
        // The surrounding item is 300 x 120: the box takes its width from there but keeps its own
        // 116 points of height.
        QCOMPARE(box->height(), 116.0);
        QCOMPARE(box->width(), 300.0);
    }

    void progressCardCaptionPlacesBarAndCancel() {
        QQuickItem* root = show(
            "Column { width: 390; property int cancels: 0\n"
            "PhonePreprocessProgress { id: card; title: \"Checking\"; caption: \"Looking, 25%\"; "
            "fraction: 0.25; identifier: \"BadChannelProgress\"; onCancel: parent.cancels++ } }");
        QVERIFY(root);
        QQuickItem* card = item("BadChannelProgress");
        QQuickItem* above = item("PhonePreprocessProgressCaptionAbove");
        QQuickItem* bar = item("PhonePreprocessProgressBar");
        QVERIFY(card && above && bar);
        QVERIFY(above->isVisible());
        QVERIFY(!item("PhonePreprocessProgressCaptionBelow")->isVisible());
        // The title line is 19.5 points high and the caption follows 2 points below it, at 21.5.
        // With the caption on top the card adds no margin above the title.
        QCOMPARE(sceneTopLeft(above).y(), 19.5 + 2);
        QCOMPARE(sceneTopLeft(bar).y(), 19.5 + 2 + above->height() + 10);
        QQuickItem* fill = findItem(bar, "PhoneProgressFill");
        QVERIFY(fill->isVisible());
        // The filled part is the fraction of the bar's own width, so the check holds whatever
        // margins the bar has.
        QCOMPARE(fill->width(), 0.25 * bar->width());
        // Cancel calls once and changes nothing else.
        QQuickItem* cancel = item("BadChannelProgressCancel");
        QVERIFY(cancel);
        // The height is taken before the click to show that Cancel only reports. The card does not
        // close or shrink by itself; taking it away is left to whoever put it up.
        const qreal height = card->height();
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, sceneCentre(cancel).toPoint());
        QCOMPARE(root->property("cancels").toInt(), 1);
        QCOMPARE(card->height(), height);
        QVERIFY(above->isVisible());

        // Caption below, inset margins, no fraction: a sweeping bar.
        QVERIFY(show(
            "Column { width: 390\n"
            "PhonePreprocessProgress { title: \"ICA\"; caption: \"Fitting\"; identifier: \"ICAProgress\"; "
            "captionBelow: true; inset: true } }"));
        bar = item("PhonePreprocessProgressBar");
        QQuickItem* below = item("PhonePreprocessProgressCaptionBelow");
        QVERIFY(below->isVisible());
        QVERIFY(!item("PhonePreprocessProgressCaptionAbove")->isVisible());
        // The inset form has margins of 18 on the left, 16 on the right and 14 on top, so the bar
        // is 390 - 34 = 356 wide.
        QCOMPARE(sceneTopLeft(bar).x(), 18.0);
        QCOMPARE(bar->width(), 390.0 - 18 - 16);
        // With the caption below, only the 19.5-point title and a 10-point gap lie between the top
        // margin and the bar: 14 + 19.5 + 10 = 43.5.
        QCOMPARE(sceneTopLeft(bar).y(), 14 + 19.5 + 10);
        QCOMPARE(sceneTopLeft(below).y(), sceneTopLeft(bar).y() + bar->height() + 6);
        // With no fraction given the bar shows its moving part in place of a fill.
        QVERIFY(findItem(bar, "PhoneProgressSweep")->isVisible());

        // An empty caption: no line and no gap.
        QVERIFY(
            show("Column { width: 390\n"
                 "PhonePreprocessProgress { title: \"ICA\"; identifier: \"ICAProgress\" } }"));
        bar = item("PhonePreprocessProgressBar");
        // The 2-point gap belongs to the caption, so it goes when the caption is empty: the bar
        // sits at 29.5, and the card ends where the bar does.
        QCOMPARE(sceneTopLeft(bar).y(), 19.5 + 10);
        QCOMPARE(item("ICAProgress")->height(), 19.5 + 10 + bar->height());
    }

    void mapDrawsTheHeadAndMarksByState() {
        QVERIFY(
            show("Column { width: 390\n"
                 "PhoneBadChannelMap { side: 250; labels: [\"Fp1\", \"T7\", \"O2\", \"Cz\", \"Fz\", \"T8\", "
                 "\"EKG\"]; bad: [\"T7\", \"Fp1\"]; suggested: [\"O2\", \"T7\"] } }"));
        QQuickItem* map = item("BadChannelMap");
        QVERIFY(map);
        QCOMPARE(map->height(), 260.0);
        QCOMPARE(map->property("headRadius").toDouble(), 105.0);
        QCOMPARE(map->property("headY").toDouble(), 131.0);
        QQuickItem* drawing = item("PhoneBadChannelMapDrawing");
        // The drawing is 250 wide, which leaves 140 of the 390, half on either side.
        QCOMPARE(sceneTopLeft(drawing).x(), 70.0);  // centred across 390
        QQuickItem* head = item("PhoneBadChannelMapHead");
        const QPointF centre = sceneCentre(head);
        // An electrode item's own origin is the electrode's point on the head, so its (0, 0) is
        // mapped and not its centre. This is why Cz can be compared with the middle of the head to
        // within half a point.
        const QPointF cz = item("PhoneBadChannelMapElectrode-Cz")->mapToScene(QPointF(0, 0));
        const QPointF fz = item("PhoneBadChannelMapElectrode-Fz")->mapToScene(QPointF(0, 0));
        const QPointF t8 = item("PhoneBadChannelMapElectrode-T8")->mapToScene(QPointF(0, 0));
        QVERIFY(std::abs(cz.x() - centre.x()) < 0.5 && std::abs(cz.y() - centre.y()) < 0.5);
        // The head is seen from above with its front at the top: Fz is straight above the centre,
        // and T8, checked next, straight to its right.
        QVERIFY(std::abs(fz.x() - centre.x()) < 0.5 && fz.y() < centre.y() - 20);
        QVERIFY(std::abs(t8.y() - centre.y()) < 0.5 && t8.x() > centre.x() + 50);
        // EKG is not a place on the scalp. It gets no mark and no item, and the other labels are
        // drawn as usual.
        QVERIFY(!item("PhoneBadChannelMapElectrode-EKG"));
        // T7 was passed both as bad and as suggested. Bad wins, so a channel already marked is not
        // offered again as a suggestion.
        QCOMPARE(item("PhoneBadChannelMapElectrode-T7")->property("mark").toString(), QStringLiteral("bad"));
        QCOMPARE(item("PhoneBadChannelMapElectrode-O2")->property("mark").toString(),
                 QStringLiteral("suggested"));
        QCOMPARE(item("PhoneBadChannelMapElectrode-Cz")->property("mark").toString(),
                 QStringLiteral("plain"));
        // The spoken text follows the same rule: T7 is named under bad and left out of the
        // suggested ones. The bad list was passed as T7, Fp1 and is read out as Fp1, T7.
        QCOMPARE(map->property("drawing").toMap().value("label").toString(),
                 QStringLiteral("Head from above, bad: Fp1, T7, suggested: O2"));

        // Dimmed: only the undecided electrodes turn pale; a layout places its own positions.
        QVERIFY(show(
            "Column { width: 390\n"
            "PhoneBadChannelMap { side: 232; dimmed: true; labels: [\"A\", \"B\", \"C\"]; bad: [\"A\"]; "
            "suggested: [\"B\"]; layout: [{label: \"A\", x: 0, y: 1, z: 0}, {label: \"B\", x: 1, y: 0, z: 0},"
            " {label: \"C\", x: 0, y: 0.5, z: -0.8}] } }"));
        QCOMPARE(item("PhoneBadChannelMapElectrode-A")->property("mark").toString(), QStringLiteral("bad"));
        QCOMPARE(item("PhoneBadChannelMapElectrode-B")->property("mark").toString(),
                 QStringLiteral("suggested"));
        // The same channel without dimming would read "plain". A and B keep their marks, since a
        // decision or a suggestion must stay readable on the dimmed map.
        QCOMPARE(item("PhoneBadChannelMapElectrode-C")->property("mark").toString(),
                 QStringLiteral("dimmed"));
        map = item("BadChannelMap");
        const double r = map->property("headRadius").toDouble();
        const QPointF mid(map->property("headX").toDouble(), map->property("headY").toDouble());
        const QPointF a = item("PhoneBadChannelMapElectrode-A")->position();
        const QPointF c = item("PhoneBadChannelMapElectrode-C")->position();
        // A lies at y = 1, z = 0, the very front at the level of the rim, so it falls exactly one
        // radius above the centre.
        QVERIFY(std::abs(a.x() - mid.x()) < 1e-6 && std::abs(a.y() - (mid.y() - r)) < 1e-6);
        // C lies below the level of the rim (z = -0.8) and is drawn outside the circle, not folded
        // back into it.
        QVERIFY(std::hypot(c.x() - mid.x(), c.y() - mid.y()) > r);

        QVERIFY(show("Column { width: 390; PhoneBadChannelMap { labels: [\"Cz\"] } PhoneBadMapLegend {} }"));
        // With nothing bad or suggested the text stops after the head itself and names no empty
        // lists.
        QCOMPARE(item("BadChannelMap")->property("drawing").toMap().value("label").toString(),
                 QStringLiteral("Head from above"));
        QVERIFY(item("PhoneBadMapLegend")->height() >= 15);
    }

    void stretchBarMarksAndValue() {
        QVERIFY(
            show("Column { width: 390; Item { width: 300; height: 20\n"
                 "PhoneStretchBar { width: 300; duration: 3600; stretches: [{start: 0, duration: 1}, "
                 "{start: 1800, duration: 360}] } } }"));
        QQuickItem* bar = item("PhoneStretchBar");
        QCOMPARE(bar->height(), 6.0);
        QQuickItem* tiny = item("PhoneStretchMark-0");
        QQuickItem* wide = item("PhoneStretchMark-1");
        // One second of 3600 on 300 points would be 0.08 of a point, too thin to see, so a mark is
        // at least 4 wide.
        QCOMPARE(tiny->width(), 4.0);
        QCOMPARE(tiny->height(), 10.0);
        // The marks are 10 high on a bar of 6, so they stand out by 2 points above and below.
        QCOMPARE(tiny->y(), -2.0);
        // 1800 of 3600 s is half of the 300 points, 150, and 360 s is a tenth, 30. Here the true
        // width is above the minimum and is kept.
        QCOMPARE(wide->x(), 150.0);
        QCOMPARE(wide->width(), 30.0);
        QCOMPARE(bar->property("marks").toList().size(), 2);

        // A bar with a very short duration and no stretches at all must still build without
        // warnings and carry no marks.
        QVERIFY(show("Column { width: 390; PhoneStretchBar { duration: 0.5 } }"));
        QCOMPARE(item("PhoneStretchBar")->property("marks").toList().size(), 0);
    }

    void nextBackAndTheBarBeforeAndAfterASave() {
        QVERIFY(makePage(false));
        QVERIFY(showPage());
        waitUntilLoaded();
        QVERIFY(shown(QStringLiteral("PreprocessStepContent-Window")));
        // The first step has nothing before it, so Back is absent from the bar and not merely
        // disabled.
        QCOMPARE(barIdentifiers(), QStringList{QStringLiteral("PreprocessNext")});
        click(QStringLiteral("PreprocessNext"));
        QTRY_VERIFY(shown(QStringLiteral("PreprocessStepContent-Bad Channels")));
        QCOMPARE(barIdentifiers(),
                 (QStringList{QStringLiteral("PreprocessBack"), QStringLiteral("PreprocessNext")}));
        click(QStringLiteral("PreprocessBack"));
        QTRY_COMPARE(page_->step(), 0);
        // Steps count from 0: window, bad channels, filters, ICA, save. Setting the step directly
        // skips the ones between, and the page allows a save without having visited them.
        page_->setStep(4);
        QTRY_VERIFY(shown(QStringLiteral("PreprocessStepContent-Save")));
        QCOMPARE(barIdentifiers(), QStringList{QStringLiteral("SavePreprocessingRunButton")});
        QVERIFY(shown(QStringLiteral("PreprocessRunName")));
        click(QStringLiteral("SavePreprocessingRunButton"));
        QTRY_COMPARE(barIdentifiers(), (QStringList{QStringLiteral("PreprocessOpenCleanedSignal"),
                                                    QStringLiteral("UsePreprocessingRunInAnalysisButton")}));
        QVERIFY(page_->savedID().has_value());
        QTRY_VERIFY(shown(QStringLiteral("ICASavedCard")));
        QCOMPARE(app_->model().preprocessingRuns().size(), 1u);
        // After the save, Export Report writes the saved run's report, not the page's later settings.
        const QString savedId = QString::fromStdString(page_->savedID()->text()).toLower();
        // Changed after the save on purpose: the page's settings now differ from the saved run's,
        // and the report has to name the run while the run itself must still have its high-pass
        // off.
        page_->setHighPassEnabled(true);
        page_->exportReport(1);
        const auto& artifact = page_->core()->page().state().exportArtifact;
        QVERIFY(artifact);
        QFile report(QString::fromStdString(artifact->url.string()));
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QByteArray reportText = report.readAll().toLower();
        QVERIFY(reportText.contains(savedId.toUtf8()));
        // The stored run is a record of what was saved, and later switches on the page do not
        // reach it.
        QVERIFY(!app_->model().preprocessingRuns().front().filterSettings.isHighPassOn());
        // Still there on the first step: the bar follows the saved run, not the step.
        page_->setStep(0);
        QTRY_VERIFY(shown(QStringLiteral("PreprocessStepContent-Window")));
        QCOMPARE(barIdentifiers().size(), 2);
    }

    // A step is made once: shown again it is the same item, and it shows what changed while it
    // was hidden.
    void aKeptStepShowsWhatChangedWhileItWasHidden() {
        QVERIFY(makePage(false));
        QVERIFY(showPage());
        waitUntilLoaded();
        page_->setStep(2);
        QQuickItem* filters = nullptr;
        QTRY_VERIFY((filters = shown(QStringLiteral("PreprocessStepContent-Filters"))));
        // 0.5 is the value the page starts with. It is checked so that the later "2" is known to
        // be a change.
        QTRY_COMPARE(shown(QStringLiteral("PreprocessHighPassValue"))->property("text").toString(),
                     QStringLiteral("0.5"));
        page_->setStep(0);
        QTRY_VERIFY(shown(QStringLiteral("PreprocessStepContent-Window")));
        // The pointer is kept across steps, which is fine only because a step is hidden and not
        // deleted when another one is shown.
        QVERIFY(!filters->isVisible());
        // Opens the edit and answers it on the model, without the prompt on screen, so the value
        // changes while the filters step is hidden.
        page_->askHighPass();
        page_->submitEdit(QStringLiteral("2"));
        QCOMPARE(page_->filtersStep().value("highPassText").toString(), QStringLiteral("2"));
        page_->setStep(2);
        QTRY_VERIFY(filters->isVisible());
        // Compares the pointers: the step must be the same item again, not a new one that happens
        // to look alike.
        QCOMPARE(shown(QStringLiteral("PreprocessStepContent-Filters")), filters);
        QCOMPARE(shown(QStringLiteral("PreprocessHighPassValue"))->property("text").toString(),
                 QStringLiteral("2"));
        // The step after the one shown is made ahead.
        QTRY_VERIFY(item(QStringLiteral("PreprocessStepContent-ICA")));
        // item() finds the ICA step and shown() does not: it has been made, but stays hidden until
        // its turn.
        QVERIFY(!shown(QStringLiteral("PreprocessStepContent-ICA")));
    }

    // Sixteen suggestions on one card: the rows are made as they come near the view, not all
    // at once, and the card holds every row once scrolled to its end.
    void suggestionRowsAreMadeAsTheyScrollIntoView() {
        QVERIFY(makePage(false, true));
        QVERIFY(showPage());
        waitUntilLoaded();
        page_->setStep(1);
        QTRY_VERIFY(shown(QStringLiteral("SuggestBadChannelsButton")));
        page_->suggestBadChannels();
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("BadChannelCheckResult")), 60'000);
        const int suggested = page_->suggestions()->count();
        // Sixteen channels are loud. The test asks for twelve only, enough rows that they cannot
        // all be near the view at once, and so does not hang on the check's exact verdict.
        QVERIFY2(suggested >= 12, qPrintable(QString::number(suggested)));
        auto* list = qobject_cast<QQuickItem*>(shown(QStringLiteral("PreprocessStepContent-Bad Channels")));
        QVERIFY(list);
        // Collects the names of the rows that exist at this moment, visible or not. It is a
        // function and not a list because rows come and go while the list settles and scrolls. The
        // inner std::function is there so that it can call itself.
        const auto madeRows = [&] {
            QStringList names;
            const std::function<void(QQuickItem*)> look = [&](QQuickItem* at) {
                if (at->objectName().startsWith(QLatin1String("BadChannelSuggestion-")))
                    names << at->objectName();
                for (QQuickItem* child : at->childItems()) look(child);
            };
            look(list);
            return names;
        };
        QTRY_VERIFY(!madeRows().isEmpty());
        QQuickItem* card = item(QStringLiteral("BadChannelSuggestionCard"));
        QVERIFY(card);
        // On its card, which scrolls with the rows.
        QCOMPARE(card->parentItem(), list->property("contentItem").value<QQuickItem*>());
        // (Rows made while the result card was still taking its place are let go again.)
        QTRY_VERIFY2(madeRows().size() < suggested, qPrintable(madeRows().join(' ')));
        // The last row's name is built from the model's list, since the row itself is not expected
        // to exist yet.
        const QString last =
            QStringLiteral("BadChannelSuggestion-") +
            page_->badChannelsStep().value("suggestions").toList().back().toMap().value("label").toString();
        // Without this the check after scrolling would prove nothing: the row has to be absent
        // first.
        QVERIFY(!madeRows().contains(last));
        // Scrolled to the end: the last row is there, on the card, above Mark by hand.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_VERIFY(madeRows().contains(last));
        QQuickItem* lastRow = shown(last);
        QVERIFY(lastRow);
        QVERIFY(lastRow->mapToScene(QPointF(0, 0)).y() <
                shown(QStringLiteral("ManualBadChannelMenu"))->mapToScene(QPointF(0, 0)).y());
    }

    // The row's buttons do what they say: "Mark Bad" marks the suggested channel bad (the row
    // reads "Marked bad" with Undo, and the channel is among the bad ones the run leaves out or
    // rebuilds), "Keep" keeps another one out of them, and Undo takes a decision back.
    void aSuggestionsButtonsMarkKeepAndUndo() {
        QVERIFY(makePage(false, true));
        QVERIFY(showPage());
        waitUntilLoaded();
        page_->setStep(1);
        QTRY_VERIFY(shown(QStringLiteral("SuggestBadChannelsButton")));
        click(QStringLiteral("SuggestBadChannelsButton"));
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("BadChannelCheckResult")), 60'000);
        // value(i) gives an empty map past the end of the list, so a missing suggestion shows as
        // an empty label and is caught by the QVERIFY below rather than by a crash.
        const auto suggestion = [&](int i) {
            return page_->badChannelsStep().value("suggestions").toList().value(i).toMap();
        };
        // Looks a row up by label, not by position, so the check does not depend on a decision
        // leaving the order as it was. An unknown label gives an empty text, which matches none of
        // the three decisions.
        const auto decisionOf = [&](const QString& label) {
            for (const QVariant& s : page_->badChannelsStep().value("suggestions").toList())
                if (s.toMap().value("label").toString() == label)
                    return s.toMap().value("decision").toString();
            return QString();
        };
        const auto bad = [&] { return page_->badChannelsStep().value("bad").toStringList(); };
        const QString first = suggestion(0).value("label").toString();
        const QString second = suggestion(1).value("label").toString();
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        // Suggesting marks nothing: the list of bad channels stays empty until the user decides.
        QVERIFY(bad().isEmpty());

        QTRY_VERIFY(shown(QStringLiteral("SuggestionMarkBad-") + first));
        click(QStringLiteral("SuggestionMarkBad-") + first);
        QTRY_COMPARE(decisionOf(first), QStringLiteral("bad"));
        // The second suggestion is still undecided and must not have come along.
        QCOMPARE(bad(), QStringList{first});
        QTRY_VERIFY(shown(QStringLiteral("SuggestionUndo-") + first));
        QVERIFY(!shown(QStringLiteral("SuggestionMarkBad-") + first));

        click(QStringLiteral("SuggestionKeep-") + second);
        QTRY_COMPARE(decisionOf(second), QStringLiteral("kept"));
        // Keep is a decision too, but it adds nothing to the bad channels.
        QCOMPARE(bad(), QStringList{first});

        click(QStringLiteral("SuggestionUndo-") + first);
        QTRY_COMPARE(decisionOf(first), QStringLiteral("undecided"));
        QVERIFY(bad().isEmpty());
        // Undo belongs to its own row. The other row's decision stands.
        QCOMPARE(decisionOf(second), QStringLiteral("kept"));
    }

    // In a window 320 points wide a suggestion keeps its words apart and whole: the check's title,
    // in the secondary colour, ends before its value and wraps rather than run under it; a long
    // channel label wraps beside its buttons; the summary's sensitivity menu stays on the card.
    void aSuggestionRowKeepsItsWordsApartInANarrowWindow() {
        QVERIFY(makePageOf(
            [](const std::filesystem::path& root) { return std::optional(oneUncorrelated(root)); }));
        QVERIFY(showPage({320, 568}));
        waitUntilLoaded();
        page_->setStep(1);
        QTRY_VERIFY(shown(QStringLiteral("SuggestBadChannelsButton")));
        page_->suggestBadChannels();
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("BadChannelCheckResult")), 60'000);
        QQuickItem* card = shown(QStringLiteral("BadChannelCheckResult"));
        QQuickItem* sensitivity = shown(QStringLiteral("BadChannelSensitivityAfterCheck"));
        QVERIFY(sensitivity);
        // Both rectangles are in scene coordinates, so contains() tells directly whether the menu
        // stays within the card on all four sides.
        const QRectF cardRect(card->mapToScene(QPointF(0, 0)), card->size());
        const QRectF menuRect(sensitivity->mapToScene(QPointF(0, 0)), sensitivity->size());
        QVERIFY2(cardRect.contains(menuRect), qPrintable(QString::number(menuRect.right())));

        auto* list = qobject_cast<QQuickItem*>(shown(QStringLiteral("PreprocessStepContent-Bad Channels")));
        QVERIFY(list);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        const QString row = QStringLiteral("BadChannelSuggestion-Left mastoid");
        QTRY_VERIFY(shown(row));
        QQuickItem* suggestion = shown(row);
        // The search starts at the row and not at the window, since parts of a row carry the same
        // name in each row.
        QQuickItem* label = nevo::testing::findItem(suggestion, QStringLiteral("BadChannelSuggestionLabel"));
        QVERIFY(label);
        // A text reports truncated when it was cut to fit. Wrapping onto more lines does not count
        // as that, and it is what the label should do here.
        QVERIFY(!label->property("truncated").toBool());
        QQuickItem* markBad = shown(QStringLiteral("SuggestionMarkBad-Left mastoid"));
        QVERIFY(markBad);
        // The label's right end is compared with the button's left end. The next check keeps the
        // button itself inside the 320-point window.
        QVERIFY(label->mapToScene(QPointF(label->width(), 0)).x() < markBad->mapToScene(QPointF(0, 0)).x());
        QVERIFY(markBad->mapToScene(QPointF(markBad->width(), 0)).x() <= 320);

        QStringList titles;
        // Reasons are numbered from 0 without gaps, and the first missing number ends the loop.
        // How many there are is left to the check.
        for (int i = 0;; ++i) {
            QQuickItem* reason =
                nevo::testing::findItem(suggestion, QStringLiteral("BadChannelReason-%1").arg(i));
            if (!reason) break;
            QQuickItem* title = nevo::testing::findItem(reason, QStringLiteral("BadChannelReasonTitle"));
            QQuickItem* value = nevo::testing::findItem(reason, QStringLiteral("BadChannelReasonValue"));
            QQuickItem* limit = nevo::testing::findItem(reason, QStringLiteral("BadChannelReasonLimit"));
            QVERIFY(title && value && limit);
            titles << title->property("text").toString();
            for (QQuickItem* text : {title, value, limit})
                QVERIFY2(!text->property("truncated").toBool(),
                         qPrintable(text->property("text").toString()));
            const qreal titleEnd = title->mapToScene(QPointF(title->width(), 0)).x();
            const qreal valueStart = value->mapToScene(QPointF(0, 0)).x();
            const qreal valueEnd = value->mapToScene(QPointF(value->width(), 0)).x();
            // Title, value and limit follow one another from left to right without overlapping:
            // the title ends before the value starts, and the value before the limit.
            QVERIFY2(titleEnd <= valueStart, qPrintable(titles.last()));
            QVERIFY(valueEnd <= limit->mapToScene(QPointF(0, 0)).x());
            QCOMPARE(title->property("color").value<QColor>(),
                     PhonePaletteObject::instance()->secondaryText());
        }
        // Also guards the loop above, which would pass without having checked anything if the row
        // showed no reasons.
        QVERIFY2(titles.contains(QStringLiteral("Uncorrelated with other channels")),
                 qPrintable(titles.join(", ")));
    }

    // A fit on the external 16-channel recording: the tiles carry their heads, and a tile's page
    // shows the component's head, rule rows, time course and spectrum, all following Previous and
    // Next.
    void theComponentPageShowsItsHeadRulesCourseAndSpectrum() {
        if (!makePage(true)) QSKIP("the shared external recordings are not here");
        QVERIFY(showPage());
        waitUntilLoaded();
        page_->setStep(3);
        QTRY_VERIFY(shown(QStringLiteral("PreprocessStepContent-ICA")));
        page_->runICA();
        // A fit that fails never reaches a count above 1, so the wait ends in its timeout, and the
        // page's error and fit texts are printed to say why.
        QTRY_VERIFY2_WITH_TIMEOUT(page_->icaStep().value("componentCount").toInt() > 1,
                                  qPrintable(page_->icaStep().value("error").toString() + " / " +
                                             page_->icaStep().value("fitLead").toString() +
                                             page_->icaStep().value("fitRest").toString()),
                                  60'000);
        QTRY_VERIFY(!page_->icaStep().value("running").toBool());
        const int count = page_->icaStep().value("componentCount").toInt();
        for (const QVariant& c : page_->icaStep().value("components").toList())
            QVERIFY(c.toMap().value("head").isValid());
        QTRY_VERIFY(shown(QStringLiteral("ICAComponentRow-IC00")));
        // The tiles have settled (a loaded machine lays them out a few frames late).
        QTRY_VERIFY(!root_->property("busy").toBool());
        // The stack can be idle while the tiles still move into place, so a little more time is
        // given before a tile's position is used for a click.
        QTest::qWait(200);
        click(QStringLiteral("ICAComponentRow-IC00"));
        QQuickItem* detail = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((detail = shown(QStringLiteral("ICAComponentDetail"))), 15'000);
        // The pushed page holds a position in the list of components. Its index must match the
        // tile that was clicked.
        QTRY_COMPARE(detail->property("index").toInt(), 0);
        QVERIFY(shown(QStringLiteral("ICADetailHead")));
        QTRY_VERIFY(shown(QStringLiteral("ICADetailTimeCourse")));
        // Read afresh at each call: the map is replaced when another component is chosen, and a
        // copy would go on showing the first one.
        const auto detailOf = [&] { return detail->property("detail").toMap(); };
        QTRY_COMPARE(detailOf().value("index").toLongLong(), 0);
        const int rules = detailOf().value("reasons").toList().size();
        for (int r = 0; r < rules; ++r) QVERIFY(item(QStringLiteral("ICADetailRule-%1").arg(r)));
        // The chart is there exactly when the component has a spectrum. An empty one leaves the
        // chart out rather than drawing empty axes.
        QCOMPARE(shown(QStringLiteral("ICADetailSpectrum")) != nullptr,
                 !detailOf().value("spectrum").toList().isEmpty());
        // The course is the first ten seconds at 256 Hz.
        QCOMPARE(detailOf().value("course").toList().size(), 2560);
        // The first component has none before it.
        QVERIFY(!shown(QStringLiteral("ICAPreviousComponent"))->isEnabled());
        // The push has ended before the header takes a click.
        QTRY_VERIFY(!root_->property("busy").toBool());
        click(QStringLiteral("ICANextComponent"));
        QTRY_COMPARE(detail->property("index").toInt(), 1);
        QTRY_COMPARE(detailOf().value("index").toLongLong(), 1);
        // The choice is not the page's alone: the shared ICA model below it has moved to the same
        // component.
        QCOMPARE(page_->core()->ica()->icaReview().value("detail").toMap().value("index").toLongLong(), 1);
        // The page is now at index 1, so there is a next one only from three components on. With
        // exactly two, the button must be disabled.
        QCOMPARE(shown(QStringLiteral("ICANextComponent"))->isEnabled(), count > 2);
    }

    void startDurationAndHighPassAreTypedIntoThePrompt() {
        QVERIFY(makePage(false));
        QVERIFY(showPage());
        waitUntilLoaded();
        const double duration = page_->windowStep().value("duration").toDouble();  // 30 s on 60 s
        click(QStringLiteral("PreprocessWindowStart"));
        typeIntoPrompt(QStringLiteral("0:45"));
        // 45 s typed for a 30-s window on a 60-s recording would end at 75 s, so the start is held
        // at 60 - 30 = 30.
        QTRY_COMPARE(page_->windowStep().value("start").toDouble(), 60 - duration);  // held inside
        waitUntilLoaded();
        click(QStringLiteral("PreprocessWindowDuration"));
        typeIntoPrompt(QStringLiteral("1:30"));  // a clock text is no duration
        QCOMPARE(page_->windowStep().value("duration").toDouble(), duration);
        click(QStringLiteral("PreprocessWindowDuration"));
        typeIntoPrompt(QStringLiteral("500"));
        // 500 s is cut to the recording's 60, and a window that long fits only from 0, so the
        // start of 30 moves back as well.
        QTRY_COMPARE(page_->windowStep().value("duration").toDouble(), 60.0);
        QCOMPARE(page_->windowStep().value("start").toDouble(), 0.0);  // pulled back
        waitUntilLoaded();
        page_->setStep(2);
        QTRY_VERIFY(shown(QStringLiteral("PreprocessHighPassValue")));
        click(QStringLiteral("PreprocessHighPassValue"));
        // "nan" reads as a number to a floating-point parser, yet it is no frequency. The value
        // has to stay as it was.
        typeIntoPrompt(QStringLiteral("nan"));
        QCOMPARE(page_->filtersStep().value("highPassText").toString(), QStringLiteral("0.5"));
        click(QStringLiteral("PreprocessHighPassValue"));
        // Exponent notation is accepted and shown again in plain form, 0.1.
        typeIntoPrompt(QStringLiteral("1e-1"));
        QTRY_COMPARE(page_->filtersStep().value("highPassText").toString(), QStringLiteral("0.1"));
    }

    void badChannelsShowLayoutBThenLayoutAAfterTheCheck() {
        if (!makePage(true)) QSKIP("the shared external recordings are not here");
        QVERIFY(showPage());
        waitUntilLoaded();
        page_->setStep(1);
        QTRY_VERIFY(shown(QStringLiteral("SuggestBadChannelsButton")));
        QVERIFY(!shown(QStringLiteral("BadChannelCheckResult")));
        QVERIFY(shown(QStringLiteral("BadChannelMap")));
        click(QStringLiteral("SuggestBadChannelsButton"));
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("BadChannelCheckResult")), 60'000);
        QVERIFY(!shown(QStringLiteral("SuggestBadChannelsButton")));
        QVERIFY(shown(QStringLiteral("PhoneBadMapLegend")));
        // Marking by hand adds a red mark and leaves the kept set alone.
        const QString fz = QStringLiteral("PhoneBadChannelMapElectrode-Fz");
        QVERIFY(item(fz));
        // toggleMarkedBad takes a channel's index in the recording and not its label, so the index
        // is looked up among the choices first. -1 stands for not found.
        const QVariantList choices = page_->badChannelsStep().value("manualChoices").toList();
        qint64 fzIndex = -1;
        for (const QVariant& c : choices)
            if (c.toMap().value("label").toString() == QLatin1String("Fz"))
                fzIndex = c.toMap().value("index").toLongLong();
        QVERIFY(fzIndex >= 0);
        page_->toggleMarkedBad(fzIndex);
        QTRY_COMPARE(item(fz)->property("mark").toString(), QStringLiteral("bad"));
        // A sensitivity change re-derives the suggestions without a new check.
        page_->setSensitivity(QStringLiteral("strict"));
        // QVERIFY and not QTRY: the result has to be up at once after the change, with no moment
        // in which the page falls back to the layout before the check.
        QVERIFY(shown(QStringLiteral("BadChannelCheckResult")));
    }

    void theReferenceChannelMenuStaysOpenWhileTicking() {
        QVERIFY(makePage(false));
        QVERIFY(showPage());
        waitUntilLoaded();
        page_->setStep(2);
        // The row that opens the channel menu is shown for this kind of reference only, so it is
        // waited for next.
        page_->setReference(QStringLiteral("selectedChannels"));
        QTRY_VERIFY(shown(QStringLiteral("PreprocessReferenceChannels")));
        click(QStringLiteral("PreprocessReferenceChannels"));
        QTRY_VERIFY(shown(QStringLiteral("PreprocessReferenceChannel-C3")));
        click(QStringLiteral("PreprocessReferenceChannel-C3"));
        QTRY_COMPARE(page_->filtersStep().value("referenceChannelsText").toString(), QStringLiteral("C3"));
        // The first tick must not close the menu, as a click in an ordinary menu would. C4 is then
        // ticked without opening it again.
        QVERIFY(shown(QStringLiteral("PreprocessReferenceChannel-C4")));  // still open
        click(QStringLiteral("PreprocessReferenceChannel-C4"));
        QTRY_COMPARE(page_->filtersStep().value("referenceChannelsText").toString(),
                     QStringLiteral("C3 and C4"));
        QVERIFY(shown(QStringLiteral("PreprocessReferenceChannel-C5")));
    }

    // After a save, Use in Analysis opens Start Analysis with the saved run as the data source, and
    // its launch pushes the module page of a route the window keeps, on the page's own stack.
    void useInAnalysisStartsAnalysisOnTheSavedRun() {
        QVERIFY(makePage(false));
        CompactAppParts parts;
        parts.home = std::make_shared<nevo::compact::PhoneHomeAppModelAdapter>(app_->model());
        // A local object that the scene refers to, so the scene has to be taken down before this
        // function returns.
        CompactWindowModel compact(WorkspaceWindowContext{}, parts);
        engine_.rootContext()->setContextProperty(QStringLiteral("testCompact"), &compact);
        QQuickItem* root = show(
            "PhoneNavigationStack { width: 390; height: 844\n"
            "initialItem: PhonePreparePage { model: testPage; compact: testCompact } }");
        QVERIFY(root);
        waitUntilLoaded();
        page_->setStep(4);
        QTRY_VERIFY(shown(QStringLiteral("SavePreprocessingRunButton")));
        click(QStringLiteral("SavePreprocessingRunButton"));
        QTRY_VERIFY(shown(QStringLiteral("UsePreprocessingRunInAnalysisButton")));
        const QString runId = QString::fromStdString(app_->model().preprocessingRuns().front().id.text());
        click(QStringLiteral("UsePreprocessingRunInAnalysisButton"));
        QTRY_VERIFY(shown(QStringLiteral("PhoneStartAnalysis")));
        PhoneStartAnalysisModel* launcher = nullptr;
        // The launcher may be a child of the scene or of the window model, so the second is
        // searched when the first has none.
        for (auto* candidate : root->findChildren<PhoneStartAnalysisModel*>()) launcher = candidate;
        if (!launcher)
            for (auto* candidate : compact.findChildren<PhoneStartAnalysisModel*>()) launcher = candidate;
        QVERIFY(launcher);
        // The saved run is chosen in advance, in place of the recording as it was stored.
        QCOMPARE(QString::fromStdString(launcher->state().choices.dataSourceID), runId);
        launcher->chooseModule(QStringLiteral("Spectrogram"));
        QVERIFY(launcher->analyze());
        // Two deep: the Prepare page and the module page on top of it. The analysis opens on the
        // same stack, so Back leads to the page it came from.
        QTRY_COMPARE(root->property("depth").toInt(), 2);
        auto* top = root->property("currentItem").value<QQuickItem*>();
        // While the stack is busy a push is still under way.
        QTRY_VERIFY(!root->property("busy").toBool());
        // The page on the stack carries only an id; the window model keeps the route itself, with
        // the module and the data source.
        const auto* route = compact.route(top->property("routeId").toString());
        QVERIFY(route);
        QCOMPARE(route->module, nevo::analysispages::ResearchAnalysisModule::spectrogram);
        QCOMPARE(QString::fromStdString(route->context.initialDataSourceID), runId);
        // The request is used up once the analysis has started, which also takes the launcher off
        // the screen.
        QVERIFY(!page_->startRun());
        QTRY_VERIFY(!shown(QStringLiteral("PhoneStartAnalysis")));
        // Done here and not left to cleanup, which runs after the locals are gone. The warnings
        // collected up to this point are dropped as well, so cleanup does not judge them.
        root_.reset();
        warnings_.clear();
    }

    // A strip whose owner passes both ends (as the segment and handoff sheets do): a press 15
    // points outside the window's left edge takes that edge, one 25 points outside moves the
    // whole window; each drag ends once, and a strip that is not movable ends none.
    void theStripsEdgesAreCaughtFromTwentyPointsOutside() {
        // The owner item plays the part of a sheet: it holds both ends, s and e. The strip only
        // reports where a drag began and how far it has gone, and the rules object turns that into
        // new ends. For a drag of the whole window the owner works the end out again from the old
        // length, so the length cannot drift.
        QQuickItem* root = show(R"(
            Item {
                id: owner
                width: 390; height: 120
                property real s: 600
                property real e: 630
                property int ends: 0
                property bool movable: true
                PhonePreprocessWindowStrip {
                    id: strip
                    property var drag: ({})
                    property real dragWidth: 1
                    x: 45; y: 20; width: 300
                    start: owner.s
                    duration: owner.e - owner.s
                    total: 1200
                    isMovable: owner.movable
                    identifier: "TestStrip"
                    onDragBegan: (x, width) => {
                        dragWidth = width
                        drag = PhoneWindowStripRules.beginEdgeDrag(x, owner.s, owner.e, total, width)
                    }
                    onDragMoved: (translation) => {
                        const ends = PhoneWindowStripRules.edgeDragged(drag, translation, owner.s, owner.e, total, dragWidth)
                        if (drag.part === "whole") {
                            const length = owner.e - owner.s
                            owner.s = ends.start
                            owner.e = ends.start + length
                        } else {
                            owner.s = ends.start
                            owner.e = ends.end
                        }
                    }
                    onDragEnded: owner.ends++
                }
            })");
        QVERIFY(root);
        QQuickItem* track = item(QStringLiteral("TestStrip"));
        QVERIFY(track);
        // 0.25 points a second: the window (600-630 s) is drawn 12 points wide from x 150.
        const auto dragFrom = [&](double x, double dx) {
            // Takes strip coordinates and presses at half the height. Eight moves lead up to the
            // release, as a hand would, so the strip sees a drag and not one jump.
            const QPoint from = track->mapToScene(QPointF(x, track->height() / 2)).toPoint();
            QTest::mousePress(window_.get(), Qt::LeftButton, {}, from);
            for (int step = 1; step <= 8; ++step)
                QTest::mouseMove(window_.get(), from + QPoint(qRound(dx * step / 8), 0));
            QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, from + QPoint(qRound(dx), 0));
        };
        dragFrom(150 - 15, -40);  // the leading edge, 160 s earlier, in tenths
        QCOMPARE(root->property("s").toDouble(), 440.0);
        // Only the leading edge moved: 40 points at 0.25 points a second are 160 s, so 600 became
        // 440 and the end stayed at 630.
        QCOMPARE(root->property("e").toDouble(), 630.0);
        QCOMPARE(root->property("ends").toInt(), 1);
        // The window is now 440-630 s (47.5 points from x 110): 25 points left of it is the body.
        dragFrom(110 - 25, -20.3);
        // The press lies more than 20 points from the edge, so it takes the whole window, and the
        // length of 190 s comes through unchanged.
        QCOMPARE(root->property("e").toDouble() - root->property("s").toDouble(), 190.0);
        // Mouse positions are whole points, so 20.3 becomes 20, which is 80 s: about 360 is
        // expected. One point is 4 s, hence the tolerance.
        QVERIFY(std::abs(root->property("s").toDouble() - (440 - 20 * 4)) < 4.01);  // unrounded, whole points
        QCOMPARE(root->property("ends").toInt(), 2);
        // The trailing edge onto the leading one stops 0.1 s after it.
        const double s = root->property("s").toDouble();
        // The end of the window in strip points. At about 550 s it is near 137, and the press 15
        // points to its right still catches the trailing edge.
        const double right = 0.25 * root->property("e").toDouble();
        dragFrom(right + 15, -200);
        // 200 points are 800 s, far beyond the start, so the end is stopped short of it. Dragged
        // ends are rounded to tenths, while the start left by the previous drag is not; so it is
        // rounded here first, and half a tenth is allowed.
        QVERIFY(std::abs(root->property("e").toDouble() - (std::round(s * 10) / 10 + 0.1)) < 0.051);
        QCOMPARE(root->property("ends").toInt(), 3);
        root->setProperty("movable", false);
        const double before = root->property("s").toDouble();
        dragFrom(5, 100);
        QCOMPARE(root->property("s").toDouble(), before);
        // The count stays at 3: a drag on a strip that cannot be moved reports no end, so an owner
        // does not act on it.
        QCOMPARE(root->property("ends").toInt(), 3);
    }

    // The preview window's own strip moves the whole window (its page passes no ends), reads the
    // window once when the drag ends, and draws over the recording's activity strip.
    void thePageStripMovesTheWholeWindowAndReadsItOnce() {
        QVERIFY(makePage(false));
        QVERIFY(showPage());
        waitUntilLoaded();
        QQuickItem* track = shown(QStringLiteral("PreprocessWindowStrip"));
        QVERIFY(track);
        const double start = page_->windowStep().value("start").toDouble();
        const double duration = page_->windowStep().value("duration").toDouble();
        // Points per second along the strip for the 60-s recording. A track 300 points wide would
        // give 5.
        const double k = track->width() / 60.0;
        // Two points inside the window's start, so the press lands on the window itself.
        const QPoint from = track->mapToScene(QPointF(k * start + 2, track->height() / 2)).toPoint();
        QTest::mousePress(window_.get(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 6; ++step) QTest::mouseMove(window_.get(), from + QPoint(step * 10, 0));
        QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, from + QPoint(60, 0));
        // Waits first for a sign that the drag has taken effect. Calling waitUntilLoaded at once
        // could pass on the traces of the old window.
        QTRY_VERIFY(page_->windowStep().value("isLoading").toBool() ||
                    page_->windowStep().value("start").toDouble() != start);
        waitUntilLoaded();
        QCOMPARE(page_->windowStep().value("duration").toDouble(), duration);
        // The two 60s differ: the first is the recording's length in seconds, the second the
        // points dragged, which 60 / k turns into seconds. At 5 points a second that is 12 s. Near
        // the end of the recording the start is held at 60 - duration.
        QCOMPARE(page_->windowStep().value("start").toDouble(), std::min(60 - duration, start + 60 / k));
    }

    // A recording whose file is gone: the page says it cannot be read and a save stores nothing.
    void aRecordingWhoseFileIsGoneSaysSoAndSavesNothing() {
        docs_ = std::make_unique<QTemporaryDir>();
        const std::filesystem::path root = docs_->path().toStdString();
        std::filesystem::create_directories(root / "Recordings");
        const auto recording = threeChannels(root);
        nevo::store::RecordingLibrary(root).save({recording});
        // Removed after the library was saved and before the app model opens it, so the library
        // still lists a recording that has no file behind it.
        std::filesystem::remove(root / recording.sandboxRelativePath);
        app_ = std::make_unique<AppModelObject>(root, std::make_shared<nevo::InMemorySettings>(),
                                                std::make_shared<GuiThreadExecutor>());
        owner_ = std::make_unique<QObject>();
        auto* core = new PrepareSignalPageModel(
            app_->model().recordings().front(),
            std::make_shared<nevo::prepare::PrepareSignalAppModelAdapter>(app_->model()),
            std::make_shared<GuiThreadExecutor>());
        page_ = new PhonePreparePageModel(core, owner_.get());
        QQmlEngine::setObjectOwnership(page_, QQmlEngine::CppOwnership);
        engine_.rootContext()->setContextProperty(QStringLiteral("testPage"), page_);
        QVERIFY(showPage());
        QQuickItem* warning = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((warning = shown(QStringLiteral("PreprocessUnreadable"))), 15'000);
        QVERIFY(warning->property("text").toString().contains(QStringLiteral("cannot be read")));
        page_->setStep(4);
        // Called on the model itself, so that it is the save that refuses and not only a button
        // that is disabled.
        page_->save();
        QVERIFY(app_->model().preprocessingRuns().empty());
        QVERIFY(!page_->savedID());
        // The bar does not move on to the actions that follow a save.
        QCOMPARE(barIdentifiers(), QStringList{QStringLiteral("SavePreprocessingRunButton")});
    }

    // Run names are stored as typed, however long and in whichever direction, and cut on screen.
    void longAndRightToLeftRunNamesAreStoredAsTyped() {
        QVERIFY(makePage(false));
        QVERIFY(showPage());
        waitUntilLoaded();
        page_->setStep(4);
        QQuickItem* field = nullptr;
        QTRY_VERIFY((field = shown(QStringLiteral("PreprocessRunName"))));
        // Far wider than the window. The field must keep to the window's width, while the name
        // itself is stored in full, as the comparison after the save shows.
        const QString longName = QString(10'000, QLatin1Char('n'));
        page_->setRunName(longName);
        QTRY_VERIFY(field->width() <= window_->width());
        QVERIFY(root_.get());
        // Only the widths on screen are limited. The stored name is compared letter by letter
        // below.
        page_->save();
        QTRY_COMPARE(app_->model().preprocessingRuns().size(), 1u);
        QCOMPARE(QString::fromStdString(app_->model().preprocessingRuns().front().name), longName);
        QQuickItem* shownName = nullptr;
        QTRY_VERIFY((shownName = shown(QStringLiteral("PreprocessSavedRunName"))));
        QVERIFY(shownName->width() <= window_->width());
        // A second page of the same recording, saved under a right-to-left name.
        root_.reset();
        // The scene was taken down just before, since it is bound to the page model that goes
        // here. app_ stays, so the first run is still stored and the second save makes two.
        owner_.reset();
        owner_ = std::make_unique<QObject>();
        auto* core = new PrepareSignalPageModel(
            app_->model().recordings().front(),
            std::make_shared<nevo::prepare::PrepareSignalAppModelAdapter>(app_->model()),
            std::make_shared<GuiThreadExecutor>());
        page_ = new PhonePreparePageModel(core, owner_.get());
        QQmlEngine::setObjectOwnership(page_, QQmlEngine::CppOwnership);
        engine_.rootContext()->setContextProperty(QStringLiteral("testPage"), page_);
        QVERIFY(showPage());
        waitUntilLoaded();
        page_->setStep(4);
        // Written as escapes, so the order of the letters in the source does not depend on how an
        // editor displays right-to-left text.
        const QString rtl = QStringLiteral("\u05E0\u05D9\u05E7\u05D5\u05D9 \u05E8\u05D0\u05E9\u05D5\u05DF");
        page_->setRunName(rtl);
        page_->save();
        QTRY_COMPARE(app_->model().preprocessingRuns().size(), 2u);
        QTRY_COMPARE(page_->saveStep().value("runsCount").toString(), QStringLiteral("2"));
        bool found = false;
        // Searches all runs for the name, so the test does not depend on whether a new run is put
        // first or last.
        for (const auto& run : app_->model().preprocessingRuns())
            found = found || QString::fromStdString(run.name) == rtl;
        QVERIFY(found);
    }

    // From check to cleaned signal on the external recording, through the window model's own page
    // maker: check bad channels (a cancelled second check keeps the first), mark one by hand, pick
    // the spectrum's channel, fit ICA on a short window (a cancelled second fit keeps the first),
    // remove a component and save. The run is in the shared runs list and opens cleaned in the
    // compact viewer.
    void aCheckedCleanedRunOpensCleanedInTheViewer() {
        docs_ = std::make_unique<QTemporaryDir>();
        const std::filesystem::path root = docs_->path().toStdString();
        std::filesystem::create_directories(root / "Recordings");
        const auto recording = externalTenTwenty(root);
        if (!recording) QSKIP("the shared external recordings are not here");
        nevo::store::RecordingLibrary(root).save({*recording});
        app_ = std::make_unique<AppModelObject>(root, std::make_shared<nevo::InMemorySettings>(),
                                                std::make_shared<GuiThreadExecutor>());
        // The viewer's window model and the compact one are built over the same context and so
        // over the same app model. That is how a run saved on the page can be found by the viewer
        // later.
        const WorkspaceWindowContext context =
            windowContextOver(app_->model(), std::make_shared<GuiThreadExecutor>());
        WorkspaceWindowModel viewerWindow(context);
        CompactWindowModel compact(context);
        // Without this link the compact model would have no viewer window of its own choosing to
        // open the cleaned signal with; both are locals and must outlast the scene.
        compact.setViewerWindow(&viewerWindow);
        owner_ = std::make_unique<QObject>();
        page_ = compact.makePrepare(owner_.get(), nevo::qt::quuid(recording->id));
        QVERIFY(page_);
        QQmlEngine::setObjectOwnership(page_, QQmlEngine::CppOwnership);
        QVERIFY(page_->activityStrip().source);  // the strip under the preview window draws the recording
        engine_.rootContext()->setContextProperty(QStringLiteral("testPage"), page_);
        engine_.rootContext()->setContextProperty(QStringLiteral("testCompact"), &compact);
        QQuickItem* stack = show(
            "PhoneNavigationStack { width: 390; height: 844\n"
            "initialItem: PhonePreparePage { model: testPage; compact: testCompact } }");
        QVERIFY(stack);
        waitUntilLoaded();
        // Asks and answers on the model, without the prompt. Ten seconds instead of the usual
        // window keep the ICA fit short.
        page_->askDuration();
        page_->submitEdit(QStringLiteral("10"));
        waitUntilLoaded();
        QCOMPARE(page_->windowStep().value("duration").toDouble(), 10.0);

        page_->setStep(1);
        QTRY_VERIFY(shown(QStringLiteral("SuggestBadChannelsButton")));
        click(QStringLiteral("SuggestBadChannelsButton"));
        QTRY_VERIFY_WITH_TIMEOUT(page_->badChannelsStep().value("layoutA").toBool(), 60'000);
        // Kept for comparison: after the cancelled second check the list must be this one again,
        // decisions included.
        const QVariantList firstSuggestions = page_->badChannelsStep().value("suggestions").toList();
        QCOMPARE(page_->suggestions()->count(), firstSuggestions.size());
        page_->suggestBadChannels();
        // No waiting here: the check counts as running as soon as it is asked for, so the cancel
        // on the next line meets a check in progress.
        QVERIFY(page_->badChannelsStep().value("running").toBool());
        page_->cancelBadChannelScan();
        QTRY_VERIFY(!page_->badChannelsStep().value("running").toBool());
        // The page stays in the layout with a result. Cancelling does not take it back to the
        // state before the first check.
        QVERIFY(page_->badChannelsStep().value("layoutA").toBool());
        QCOMPARE(page_->badChannelsStep().value("suggestions").toList(), firstSuggestions);
        qint64 t7 = -1;
        for (const QVariant& c : page_->badChannelsStep().value("manualChoices").toList())
            if (c.toMap().value("label").toString() == QLatin1String("T7"))
                t7 = c.toMap().value("index").toLongLong();
        QVERIFY(t7 >= 0);
        page_->toggleMarkedBad(t7);
        QTRY_COMPARE(item(QStringLiteral("PhoneBadChannelMapElectrode-T7"))->property("mark").toString(),
                     QStringLiteral("bad"));

        // The spectrum takes Fz first; the menu picks another channel, kept across previews.
        page_->setStep(2);
        QTRY_VERIFY(shown(QStringLiteral("PreprocessingBeforeAfterPSDChart")));
        page_->previewFilters();
        QTRY_VERIFY_WITH_TIMEOUT(page_->filtersStep().value("hasSpectrum").toBool(), 30'000);
        // The preview compares its first channels: Fz when among them, else the first.
        QStringList titles;
        for (const QVariant& c : page_->filtersStep().value("psdChannels").toList())
            titles << c.toMap().value("title").toString();
        QVERIFY(titles.size() > 1);
        // The channel the page chooses by itself, before the menu has been touched.
        QCOMPARE(page_->filtersStep().value("psdChannel").toString(),
                 titles.contains(QStringLiteral("Fz")) ? QStringLiteral("Fz") : titles.front());
        QTRY_VERIFY(shown(QStringLiteral("PreprocessPSDChannel")));
        click(QStringLiteral("PreprocessPSDChannel"));
        QTRY_VERIFY(shown(QStringLiteral("PreprocessPSDChannel-") + titles.back()));
        click(QStringLiteral("PreprocessPSDChannel-") + titles.back());
        QTRY_COMPARE(page_->filtersStep().value("psdChannel").toString(), titles.back());
        // A changed filter forces a new preview. The chosen channel must survive it and not fall
        // back to the default.
        page_->setHighPassEnabled(true);
        page_->previewFilters();
        QTRY_VERIFY_WITH_TIMEOUT(!page_->windowStep().value("isLoading").toBool(), 30'000);
        QTRY_COMPARE(page_->filtersStep().value("psdChannel").toString(), titles.back());

        page_->setStep(3);
        QTRY_VERIFY(shown(QStringLiteral("PreprocessStepContent-ICA")));
        page_->runICA();
        QTRY_VERIFY_WITH_TIMEOUT(!page_->icaStep().value("running").toBool() &&
                                     page_->icaStep().value("componentCount").toInt() > 1,
                                 90'000);
        const int count = page_->icaStep().value("componentCount").toInt();
        // The list model that feeds the tiles and the step's own count must agree.
        QCOMPARE(page_->components()->count(), count);
        QTRY_VERIFY(shown(QStringLiteral("ICAComponentRow-IC00")));
        // The suggested components come ticked; the first one that is not is ticked by hand.
        const auto removedNow = [&] {
            std::vector<std::int64_t> out;
            for (const QVariant& c : page_->icaStep().value("components").toList())
                if (c.toMap().value("removed").toBool()) out.push_back(c.toMap().value("index").toLongLong());
            return out;
        };
        std::vector<std::int64_t> expected = removedNow();
        // Finds the lowest component not yet ticked: with 0, 1 and 4 ticked it stops at 2. The
        // next check makes sure that such a component exists.
        std::int64_t ticked = 0;
        while (std::find(expected.begin(), expected.end(), ticked) != expected.end()) ++ticked;
        QVERIFY(ticked < count);
        expected.push_back(ticked);
        // Sorted, since the new index was put at the end while removedNow gives the components in
        // list order.
        std::sort(expected.begin(), expected.end());
        // Two digits with a leading zero, as the tiles are named: component 3 is IC03.
        const QString tickName = QStringLiteral("ICARemove-IC%1").arg(ticked, 2, 10, QLatin1Char('0'));
        QQuickItem* tick = nullptr;
        QTRY_VERIFY((tick = shown(tickName)));
        auto* flick = stack->findChild<QQuickItem*>(QStringLiteral("PreprocessStepContent-ICA"));
        if (flick) {  // scrolled into view
            const double y =
                tick->mapToItem(flick->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
            // Puts the tick 200 points below the top of the view and never scrolls above the
            // start: a tick at 900 gives 700, one at 150 gives 0.
            flick->setProperty("contentY", std::max(0.0, y - 200));
            QTest::qWait(100);
        }
        // A click in the window reaches only what lies inside it, hence the scrolling before. The
        // centre is worked out now, after the tick has moved.
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, sceneCentre(tick).toPoint());
        QTRY_COMPARE(removedNow(), expected);
        page_->runICA();
        QVERIFY(page_->icaStep().value("running").toBool());
        page_->cancelICA();
        QTRY_VERIFY_WITH_TIMEOUT(!page_->icaStep().value("running").toBool(), 30'000);
        QCOMPARE(page_->icaStep().value("componentCount").toInt(), count);
        // The cancelled fit leaves both the components and the ticks made by hand as they were.
        QCOMPARE(removedNow(), expected);

        page_->setStep(4);
        QTRY_VERIFY(shown(QStringLiteral("SavePreprocessingRunButton")));
        // With a component ticked for removal the button says that saving also applies the ICA.
        QCOMPARE(shown(QStringLiteral("SavePreprocessingRunButton"))->property("text").toString(),
                 QStringLiteral("Apply ICA and Save"));
        click(QStringLiteral("SavePreprocessingRunButton"));
        QTRY_VERIFY_WITH_TIMEOUT(page_->savedID().has_value(), 30'000);
        QCOMPARE(app_->model().preprocessingRuns().size(), 1u);
        const nevo::PreprocessingRun run = app_->model().preprocessingRuns().front();
        QVERIFY(run.icaRemoval);
        std::vector<std::int64_t> saved = run.icaRemoval->removed;
        // The order in which a run stores its removed components is not part of what is checked.
        std::sort(saved.begin(), saved.end());
        QCOMPARE(saved, expected);
        // The channel marked by hand on the second step has come through to the stored run, found
        // by its index in the recording.
        QVERIFY(std::any_of(run.badChannels.begin(), run.badChannels.end(),
                            [&](const nevo::BadChannelMark& m) { return m.channelIndex == t7; }));
        std::unique_ptr<QObject> runsOwner = std::make_unique<QObject>();
        auto* runs = compact.makePreprocessingRuns(runsOwner.get(), nevo::qt::quuid(recording->id), QUuid());
        QVERIFY(runs);
        QVERIFY(runs->hasRun(QString::fromStdString(run.id.text())));
        QTRY_COMPARE(page_->saveStep().value("runsCount").toString(), QStringLiteral("1"));

        click(QStringLiteral("PreprocessOpenCleanedSignal"));
        QQuickItem* cleaned = nullptr;
        // Looks for a viewer that was given a cleaned run. The name alone would not do, as a
        // viewer without a run has the same one.
        const std::function<void(QQuickItem*)> look = [&](QQuickItem* at) {
            if (at->objectName() == QLatin1String("PhoneViewerHost") &&
                !at->property("cleanedRunId").toString().isEmpty())
                cleaned = at;
            for (QQuickItem* child : at->childItems()) look(child);
        };
        // The comma makes each try search again before it tests the result. The search starts
        // above the content item where it can, to include what popups show.
        QTRY_VERIFY((look(window_->contentItem()->parentItem() ? window_->contentItem()->parentItem()
                                                               : window_->contentItem()),
                     cleaned != nullptr));
        auto* viewer = cleaned->property("model").value<CompactViewerModel*>();
        QVERIFY(viewer && viewer->viewer());
        QTRY_VERIFY_WITH_TIMEOUT(viewer->viewer()->showsCleanedRun(), 30'000);
        // The viewer must show this very run, not merely some cleaned signal.
        QCOMPARE(viewer->viewer()->cleanedRunId(), nevo::qt::quuid(run.id));
        // The scene goes before the two window models it refers to, which are locals of this
        // function. Warnings collected so far are dropped with it, so cleanup does not judge them.
        root_.reset();
        warnings_.clear();
    }

    void theHostsCoverClosesFromThePage() {
        QVERIFY(makePage(false));
        QQuickItem* root = show(
            "Item { id: holder; width: 390; height: 844; property int closes: 0\n"
            "PhonePreprocessHost { id: host; model: testPage; shown: true; onClosed: holder.closes++ } }");
        QVERIFY(root);
        QTRY_VERIFY(shown(QStringLiteral("PreprocessSignalPhone")));
        click(QStringLiteral("PhoneBack"));
        // One click on Back reports exactly one close to the owner.
        QTRY_COMPARE(root->property("closes").toInt(), 1);
        // The holder only counts and does not set shown back, so the cover has to take itself
        // down.
        QTRY_VERIFY(!shown(QStringLiteral("PreprocessSignalPhone")));
    }

    void theHelpButtonOpensTheCleaningArticle() {
        QVERIFY(makePage(false));
        QVERIFY(showPage());
        // The guide is asked for without waiting for the traces, since help must not depend on the
        // recording having been read.
        QTRY_VERIFY(shown(QStringLiteral("PageUserGuide")));
        click(QStringLiteral("PageUserGuide"));
        QQuickItem* article = nullptr;
        QTRY_VERIFY((article = shown(QStringLiteral("PhoneGuideArticle"))));
        // Compares the title of the article opened, so the button is tied to this subject and not
        // just to the guide as a whole.
        QCOMPARE(article->property("entryTitle").toString(),
                 QStringLiteral("Clean a Recording: Bad Channels, ICA, Then Use the Result"));
        click(QStringLiteral("PhoneClose"));
        QTRY_VERIFY(!shown(QStringLiteral("PhoneGuideArticle")));
    }
};

// The class carries Q_OBJECT and is declared in a .cpp, so the moc file has to be included after
// it, here at the end, for its slots to be found as tests.
NEVOSCAN_QTEST_MAIN(CompactPrepareTest)
#include "tst_compact_prepare.moc"
