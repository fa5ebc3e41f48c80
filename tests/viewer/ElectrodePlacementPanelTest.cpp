/*
 * Checks the panel that offers electrode layouts for a recording, imports position files and
 * places the chosen layout. Helpers build recordings from channel labels and write small .sfp
 * texts into a temporary folder. The fixture plays the services around the panel and keeps the
 * recording, the stored layouts, the reported errors and the close count as plain members. A test
 * drives the panel by choosing, importing, turning or placing, then reads those members. An import
 * shows its outcome after the executor has run its background part and then its main part.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Files.h"
#include "support/RecordingFixture.h"
#include "support/TestExecutors.h"
#include "viewer/panels/ElectrodePlacementPanel.h"

namespace nevo {
namespace {

using Candidate = ElectrodePlacementCandidate;

Recording recordingWith(const std::vector<std::string>& labels) {
    Recording r = testing::minimalRecording();
    r.channels.clear();
    for (std::size_t i = 0; i < labels.size(); ++i)
        r.channels.push_back(testing::channel(static_cast<std::int64_t>(i), labels[i]));
    return r;
}

std::vector<std::string> biosemi64() {
    std::vector<std::string> labels;
    // A char plus a std::string joins text, so this gives A1 to A32 and B1 to B32. The names
    // candidate can place none of these labels, which is why it reports 0 of 64 channels.
    for (const char bank : {'A', 'B'})
        for (int i = 1; i <= 32; ++i) labels.push_back(bank + std::to_string(i));
    return labels;
}

const std::vector<std::string> kTenTwenty{"Fp1", "Fp2", "Fz", "C3", "Cz", "C4", "Pz", "O1", "O2"};

// An .sfp file of the 10-20 labels given, in millimetres, with any extra lines.
std::string sfp(const std::vector<std::string>& labels, const std::string& extra = "") {
    // The points lie close to a unit sphere, with x to the right, y to the front and z up. A label
    // missing from this table makes at() throw, so a new label must be added here first.
    const std::map<std::string, std::array<double, 3>> at = {
        {"Fp1", {-0.31, 0.95, 0}}, {"Fp2", {0.31, 0.95, 0}},  {"Fz", {0, 0.71, 0.71}},
        {"C3", {-0.71, 0, 0.71}},  {"Cz", {0, 0, 1}},         {"C4", {0.71, 0, 0.71}},
        {"Pz", {0, -0.71, 0.71}},  {"O1", {-0.31, -0.95, 0}}, {"O2", {0.31, -0.95, 0}}};
    std::string text;
    for (const auto& label : labels) {
        const auto& p = at.at(label);
        // Scaling by 90 gives millimetres: Fp1 becomes -27.9, 85.5 and 0, separated by tabs.
        text += label + "\t" + std::to_string(90 * p[0]) + "\t" + std::to_string(90 * p[1]) + "\t" +
                std::to_string(90 * p[2]) + "\n";
    }
    return text + extra;
}

// Acts as the program around the panel, with switches that make saving the recording or storing a
// layout fail. The service callbacks hold a pointer to the fixture, so it must stay in place while
// the panel can call them. The panel is declared last, so the fixture lets go of it before the
// members the callbacks use are destroyed.
struct PanelFixture {
    files::ScopedTempDirectory folder{"placement"};
    std::shared_ptr<testing::QueuedExecutor> executor = std::make_shared<testing::QueuedExecutor>();
    std::optional<Recording> recording;
    std::vector<Recording> saved;
    std::vector<SavedElectrodeLayout> layouts;
    std::vector<std::string> errors;
    bool refuseSave = false;
    bool storeFails = false;
    int closed = 0;
    std::shared_ptr<ElectrodePlacementPanel> panel;

    explicit PanelFixture(Recording r,
                          ElectrodeMapPlacementStart start = ElectrodeMapPlacementStart::chooseLayout)
        : recording(std::move(r)) {
        ElectrodePlacementServices s;
        s.executor = executor;
        // Reads the member at each call, so a test can reset the recording after the panel has
        // started and see what the panel does without it.
        s.findRecording = [this] { return recording; };
        s.updateRecording = [this](const Recording& changed) {
            if (refuseSave) return false;
            saved.push_back(changed);
            recording = changed;
            return true;
        };
        s.loadSavedLayouts = [this] { return layouts; };
        s.saveLayout = [this](const SavedElectrodeLayout& layout) {
            if (storeFails) throw std::runtime_error("The saved layouts could not be written.");
            layouts.insert(layouts.begin(), layout);
        };
        s.reportError = [this](const std::string& sentence) { errors.push_back(sentence); };
        s.bundle = mainElectrodeBundle();
        s.onClose = [this] { ++closed; };
        panel = ElectrodePlacementPanel::make(s, start);
        panel->start();
    }

    std::filesystem::path write(const std::string& name, const std::string& text) {
        const auto path = folder.path() / name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the panel reads it. Binary mode keeps the line ends as given on platforms that
        // would convert them.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    void import(const std::filesystem::path& path) {
        panel->importPositionFile(path);
        executor->runBackground();
        executor->runMain();
    }
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& c : panel->candidates()) out.push_back(c.id);
        return out;
    }
};

TEST(ElectrodePlacementPanelTest, StartChoosesAndSubtitles) {
    PanelFixture f(recordingWith(biosemi64()), ElectrodeMapPlacementStart::importFile);
    EXPECT_TRUE(f.panel->didStart());
    EXPECT_TRUE(f.panel->isImporting());
    const auto* chosen = f.panel->chosen();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(std::get<Candidate::BuiltIn>(chosen->source).cap, BuiltInElectrodeLayout::biosemi64);
    EXPECT_EQ(f.panel->candidateSubtitle(*chosen), "Suggested, 64 of 64 channels");
    for (const auto& c : f.panel->candidates()) {
        if (std::holds_alternative<Candidate::Names>(c.source)) {
            EXPECT_EQ(f.panel->candidateSubtitle(c), "0 of 64 channels, no file needed");
        }
    }
    f.panel->importerCancelled();
    EXPECT_FALSE(f.panel->isImporting());
    ASSERT_TRUE(f.panel->previewMap());
    EXPECT_EQ(f.panel->previewMap()->electrodes.size(), 64u);

    f.panel->placeChosen();
    ASSERT_EQ(f.saved.size(), 1u);
    ASSERT_TRUE(f.saved[0].electrodeLayout);
    EXPECT_EQ(f.saved[0].electrodeLayout->positions.size(), 64u);
    EXPECT_TRUE(f.layouts.empty());  // a built-in cap is not kept as a saved layout
    EXPECT_EQ(f.closed, 1);

    // Opened again on the placed recording: the placement in use is chosen.
    PanelFixture again(*f.recording);
    EXPECT_EQ(again.panel->chosenID(), std::optional<std::string>(again.panel->candidates().front().id));
    EXPECT_EQ(again.panel->candidateSubtitle(*again.panel->chosen()), "In use, 64 of 64 channels");

    // No electrode channel: nothing to offer, nothing chosen; a missing recording waits.
    PanelFixture none(recordingWith({}));
    EXPECT_TRUE(none.panel->candidates().empty());
    EXPECT_EQ(none.panel->chosenID(), std::nullopt);
    PanelFixture gone(recordingWith(kTenTwenty));
    // The recording disappears after the panel has started with its candidates. Placing and
    // importing then change nothing: no save, no imported layout, and the panel stays open.
    gone.recording.reset();
    gone.panel->placeChosen();
    gone.import(gone.write("cap.sfp", sfp(kTenTwenty)));
    EXPECT_TRUE(gone.saved.empty());
    EXPECT_EQ(gone.closed, 0);
    EXPECT_EQ(gone.panel->imported(), std::nullopt);
    EXPECT_FALSE(ElectrodePlacementPanel::make({}, ElectrodeMapPlacementStart::chooseLayout)->didStart());
}

TEST(ElectrodePlacementPanelTest, ImportOffersTheFileFirstAndKeepsItOnPlace) {
    PanelFixture f(recordingWith(kTenTwenty));
    // One extra line has a coordinate that is not a number, the other a decimal comma; the nine
    // good lines still import. The file is imported twice to show that the second import replaces
    // the first candidate instead of adding another.
    const auto path = f.write("cap.sfp", sfp(kTenTwenty, "Bad\tnan\t1\t2\nComma\t1,5\t2\t3\n"));
    f.import(path);
    f.import(path);
    const auto ids = f.ids();
    EXPECT_EQ(ids.front(), "imported");
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "imported"), 1);
    EXPECT_EQ(f.panel->chosenID(), std::optional<std::string>("imported"));
    const auto* chosen = f.panel->chosen();
    EXPECT_EQ(f.panel->candidateSubtitle(*chosen), "Just imported, 9 of 9 channels");
    EXPECT_EQ(chosen->fileFormat, std::optional<std::string>(".sfp"));
    EXPECT_EQ(chosen->title, "cap.sfp");
    EXPECT_GE(chosen->notes.size(), 2u);  // the reader's notes on the two lines it left out
    EXPECT_EQ(f.panel->importError(), std::nullopt);

    EXPECT_TRUE(f.panel->showsAdjust());
    EXPECT_TRUE(f.panel->canPlace());
    EXPECT_FALSE(f.panel->canRemove());
    EXPECT_EQ(f.panel->previewCount(), std::optional<std::string>("9 of 9 channels"));
    f.panel->placeChosen();
    ASSERT_EQ(f.layouts.size(), 1u);
    EXPECT_EQ(f.layouts[0].positions.size(), 9u);
    EXPECT_EQ(f.layouts[0].fileName, std::optional<std::string>("cap.sfp"));
    EXPECT_EQ(f.recording->electrodeLayout->capName, std::optional<std::string>("cap.sfp"));
    EXPECT_EQ(f.closed, 1);
}

TEST(ElectrodePlacementPanelTest, ImportErrors) {
    PanelFixture f(recordingWith(kTenTwenty));
    const auto before = f.ids();
    f.import(f.write("empty.sfp", "just words\n"));
    EXPECT_EQ(f.panel->importError(),
              std::optional<std::string>("No electrode positions were found in this .sfp file."));
    EXPECT_EQ(f.ids(), before);

    const auto big = f.folder.path() / "big.sfp";
    std::ofstream(big) << "x";
    // Resizing takes the file one byte over the limit without building megabytes of text in the
    // test.
    std::filesystem::resize_file(big, ElectrodePositionFile::maximumFileBytes + 1);
    f.import(big);
    EXPECT_EQ(f.panel->importError(),
              std::optional<std::string>(
                  "The file is too large to read: electrode position files can be at most 8 MiB."));
    f.panel->importFailed();
    EXPECT_EQ(f.panel->importError(), std::optional<std::string>("The file could not be read."));

    // Electrodes that match no channel: offered and chosen, with the count of electrodes only.
    PanelFixture other(recordingWith({"X1", "X2", "X3"}));
    // The file has twelve lines, but NAS, LPA and RPA are landmarks and not electrodes, so the
    // message counts 9. The error does not stop the import, yet a layout that matches no channel
    // cannot be placed.
    other.import(
        other.write("cap.sfp", sfp(kTenTwenty, "NAS\t0\t95\t-10\nLPA\t-80\t0\t-10\nRPA\t80\t0\t-10\n")));
    EXPECT_EQ(other.panel->importError(),
              std::optional<std::string>(
                  "None of the file's 9 electrodes has the name of a channel of this recording."));
    EXPECT_EQ(other.panel->candidateSubtitle(*other.panel->chosen()), "Just imported, 0 of 3 channels");
    EXPECT_FALSE(other.panel->canPlace());
    EXPECT_EQ(other.panel->previewNotes().back(),
              (ElectrodePlacementPanel::PreviewNote{"Not in the layout: X1, X2 and X3.", false,
                                                    std::string("ElectrodePlacementUnplaced")}));

    // Seven channels the layout leaves out: six names and the count of the rest.
    PanelFixture seven(recordingWith({"Fp1", "X1", "X2", "X3", "X4", "X5", "X6", "X7"}));
    seven.import(seven.write("cap.sfp", sfp(kTenTwenty)));
    EXPECT_EQ(seven.panel->previewNotes().back().text,
              "Not in the layout: X1, X2, X3, X4, X5, X6 and 1 more.");
    // An id that belongs to no candidate leaves nothing chosen, and with that the notes, the count
    // and the actions that need a layout go away.
    seven.panel->choose("nothing");
    EXPECT_TRUE(seven.panel->previewNotes().empty());
    EXPECT_EQ(seven.panel->previewCount(), std::nullopt);
    EXPECT_FALSE(seven.panel->canPlace());
    EXPECT_FALSE(seven.panel->showsAdjust());

    ElectrodeMap map;
    // 64 electrodes is the largest map whose names are shown in the preview; one more hides the
    // names altogether.
    map.electrodes.resize(64);
    EXPECT_EQ(electrodePlacementPreviewNames(map), ElectrodeMapNames::all);
    map.electrodes.resize(65);
    EXPECT_EQ(electrodePlacementPreviewNames(map), ElectrodeMapNames::none);
}

TEST(ElectrodePlacementPanelTest, TurnsComposeAndPlaceTheirFlags) {
    PanelFixture f(recordingWith(kTenTwenty));
    f.import(f.write("cap.sfp", sfp(kTenTwenty)));
    ASSERT_TRUE(f.panel->imported());
    const auto first = f.panel->imported()->fitted;
    ASSERT_EQ(first.turn, ElectrodeLayoutFitter::Turn::identity());
    // Each turn is applied on top of the earlier ones, so four quarter turns lead back to the
    // start; if a turn replaced the last one, a quarter turn would remain. The tolerance allows
    // for rounding in the points, while the axesTurned flag must be false again.
    for (int i = 0; i < 4; ++i) f.panel->turnImported(kTurnQuarter);
    ASSERT_EQ(f.panel->imported()->fitted.electrodes.size(), first.electrodes.size());
    for (std::size_t i = 0; i < first.electrodes.size(); ++i) {
        EXPECT_NEAR(f.panel->imported()->fitted.electrodes[i].point.x, first.electrodes[i].point.x, 1e-12);
        EXPECT_NEAR(f.panel->imported()->fitted.electrodes[i].point.y, first.electrodes[i].point.y, 1e-12);
    }
    EXPECT_FALSE(f.panel->chosen()->axesTurned);

    // Swapping left and right counts both as mirrored and as a turn of the axes, so both flags are
    // saved. A second swap cancels the first, and the flags are then left empty rather than stored
    // as false.
    f.panel->turnImported(kSwapLeftRight);
    EXPECT_TRUE(f.panel->chosen()->mirrored);
    f.panel->placeChosen();
    EXPECT_EQ(f.recording->electrodeLayout->mirrored, std::optional<bool>(true));
    EXPECT_EQ(f.recording->electrodeLayout->axesTurned, std::optional<bool>(true));
    EXPECT_EQ(f.layouts.front().mirrored, std::optional<bool>(true));

    f.panel->turnImported(kSwapLeftRight);
    f.panel->placeChosen();
    EXPECT_EQ(f.recording->electrodeLayout->mirrored, std::nullopt);
    EXPECT_EQ(f.recording->electrodeLayout->axesTurned, std::nullopt);
}

TEST(ElectrodePlacementPanelTest, RefusedSavesAndRemoval) {
    PanelFixture f(recordingWith(kTenTwenty));
    f.import(f.write("cap.sfp", sfp(kTenTwenty)));
    f.refuseSave = true;
    // The recording is saved before the layout is stored. A refused save therefore ends the
    // placement early, with no layout kept and the choice still there for another try.
    f.panel->placeChosen();
    EXPECT_EQ(f.closed, 0);  // stays open with its choice
    EXPECT_EQ(f.panel->chosenID(), std::optional<std::string>("imported"));
    EXPECT_TRUE(f.layouts.empty());

    // The recording saved but the layout not kept: the placement stands, the sentence is shown.
    f.refuseSave = false;
    f.storeFails = true;
    // By the time storing the layout throws, the recording has already changed. The failure is
    // reported but not undone, and the panel closes as it does after a success.
    f.panel->placeChosen();
    EXPECT_TRUE(f.recording->electrodeLayout);
    EXPECT_EQ(f.errors, std::vector<std::string>{"The saved layouts could not be written."});
    EXPECT_EQ(f.closed, 1);

    // The names candidate removes the placement; so does Remove.
    PanelFixture names(*f.recording);
    // Placing by names means having no stored layout: this candidate has a preview, but placing it
    // clears electrodeLayout. Both fixtures start from the placed recording, since otherwise there
    // would be nothing to clear.
    for (const auto& c : names.panel->candidates()) {
        if (std::holds_alternative<Candidate::Names>(c.source)) names.panel->choose(c.id);
    }
    ASSERT_TRUE(names.panel->previewMap());
    names.panel->placeChosen();
    EXPECT_FALSE(names.recording->electrodeLayout);
    PanelFixture removal(*f.recording);
    removal.panel->removePlacement();
    EXPECT_FALSE(removal.recording->electrodeLayout);
    EXPECT_EQ(removal.closed, 1);
}

}  // namespace
}  // namespace nevo
