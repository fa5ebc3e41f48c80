/*
 * Generates whole handoff folders on disk and reads them back to check their files, manifest,
 * checksums and refusals. A recording, a window, the inputs with their options, and a set of
 * writer callbacks go into generateResearchHandoff, and the tests decode the JSON it leaves in the
 * returned folder. The callbacks stand in for the figure and spectrum exports, which lets a test
 * make one fail, cancel the job or produce known bytes. The tests share the exports' temporary
 * directory, so the failure tests compare its handoff folders before and after a call, and the
 * fixture removes them after each test.
 */
#include "export/handoff/ResearchHandoff.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <set>

#include "base/Files.h"
#include "base/Sha256.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/ResearchHandoffErrors.h"
#include "export/handoff/HandoffFixture.h"
#include "export/handoff/HandoffIntegrity.h"
#include "export/handoff/HandoffScripts.h"
#include "export/engine/HandoffSignalContract.h"
#include "support/EdfTestFile.h"

namespace nevo::ResearchExportEngine {
namespace {

namespace fs = std::filesystem;
using testing::handoffRecording;
using testing::handoffWindow;

// Only the handoff's own files: no figure writers, no spectrum.
HandoffFileWriters noFigures() {
    // An empty callback means that its file is left out, not that the export fails.
    return {};
}

// The spectrum is on in default inputs, so it has to be switched off here. No preprocessing run is
// set, which makes the source raw. Tests that want the spectrum pass a default
// ResearchHandoffInputs instead.
ResearchHandoffInputs rawInputs() {
    ResearchHandoffInputs inputs;
    inputs.options.includePSDAnalysis = false;
    return inputs;
}

// Finds handoff folders by a part of their name. Two listings are equal only if a call left no new
// folder behind, so nothing else may create or remove such folders between them. If the directory
// cannot be opened, the error code keeps the constructor from throwing and the set is empty.
std::set<fs::path> exportFolders() {
    std::set<fs::path> folders;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(temporaryDirectory(), ec))
        if (e.path().filename().string().find("research-handoff") != std::string::npos)
            folders.insert(e.path());
    return folders;
}

// The file must exist and be readable, because the optional is dereferenced directly.
json::Json readJSON(const fs::path& file) {
    return json::parse(*files::readWholeFile(file));
}

// Teardown also runs after a failed ASSERT, so one test's folders do not reach the "before"
// listing of the next. Removal errors go into the error code and do not fail the test.
class ResearchHandoffTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ec;
        for (const fs::path& p : exportFolders()) fs::remove_all(p, ec);
    }
};

TEST_F(ResearchHandoffTest, WritesTheFolderWithManifestAndChecksumsLast) {
    const ResearchExportArtifact a =
        generateResearchHandoff(handoffRecording(), handoffWindow(), rawInputs(), {}, noFigures());
    EXPECT_EQ(a.title, "Research Handoff");
    // The analysis folder is created even when nothing goes into it, while the raw folder exists
    // only when a copy was requested.
    EXPECT_TRUE(fs::is_empty(a.url / "analysis"));
    EXPECT_FALSE(fs::exists(a.url / "raw"));
    const auto manifest = json::decode<ResearchHandoffManifest>(readJSON(a.url / "metadata/manifest.json"));
    const auto index =
        json::decode<ResearchHandoffChecksumIndex>(readJSON(a.url / "metadata/checksums.json"));
    std::vector<std::string> manifestPaths = handoffFilePaths(manifest.files);
    EXPECT_TRUE(std::is_sorted(manifestPaths.begin(), manifestPaths.end()));
    // The order is by byte value, so the capital R comes before the lower-case folder names.
    EXPECT_EQ(manifestPaths.front(), "README.md");
    // The index holds the manifest's files plus the manifest itself, hence one more. It cannot
    // hold its own digest, since writing that would change the file. This forces the order of
    // writing: contents first, then the manifest, then the checksums.
    ASSERT_EQ(index.files.size(), manifest.files.size() + 1);
    std::set<std::string> indexPaths;
    for (const auto& e : index.files) indexPaths.insert(e.path);
    EXPECT_TRUE(indexPaths.contains("metadata/manifest.json"));
    EXPECT_FALSE(indexPaths.contains("metadata/checksums.json"));
    for (const ResearchHandoffFile& f : manifest.files) {
        // Digest and size are computed again from the file on disk, so a file changed after it was
        // recorded would show up here.
        EXPECT_EQ(f.sha256, Sha256::fileHex(a.url / f.path)) << f.path;
        EXPECT_EQ(f.byteCount, static_cast<std::int64_t>(fs::file_size(a.url / f.path))) << f.path;
    }
    EXPECT_TRUE(manifest.analysisModules.empty());
    EXPECT_FALSE(manifest.preprocessingRunId.has_value());
    EXPECT_EQ(manifest.channelOrder, (std::vector<std::string>{"channel-0", "channel-1"}));
    // 512 samples at the fixture's 256 Hz are 2 s of signal.
    EXPECT_EQ(manifest.sampleCountPerChannel.at("channel-1"), 512);
    EXPECT_EQ(manifest.recordingDisplayLabel, "QVR-AB000000");
    EXPECT_EQ(manifest.annotationOverlayState, "annotation overlays off");
    const auto provenance = json::decode<AnalysisProvenance>(readJSON(a.url / "metadata/provenance.json"));
    // The algorithm named when no spectrum was computed; with one it is "Welch PSD".
    EXPECT_EQ(provenance.algorithm, "Selected-window handoff");
    EXPECT_EQ(provenance.disclaimer, kResearchHandoffDisclaimer);
    EXPECT_EQ(*files::readWholeFile(a.url / "disclaimer.txt"), kResearchHandoffDisclaimer);
    EXPECT_TRUE(verifyHandoffIntegrity(a.url));
}

TEST_F(ResearchHandoffTest, OptionsTheCallerCannotSwitchOffStayOn) {
    ResearchHandoffInputs inputs = rawInputs();
    // These three are requested off but come back on in the recorded options. The spectrum,
    // switched off by rawInputs, is a choice that is respected.
    inputs.options.includeSignalCSV = inputs.options.includeMNELoader = inputs.options.includeRequirements =
        false;
    const fs::path root =
        generateResearchHandoff(handoffRecording(), handoffWindow(), inputs, {}, noFigures()).url;
    const json::Json parameters = readJSON(root / "metadata/parameters.json");
    const auto options = json::decode<ResearchHandoffBundleOptions>(parameters["handoffOptions"]);
    EXPECT_TRUE(options.includeSignalCSV && options.includeMNELoader && options.includeRequirements &&
                options.includeEEGLABLoader && options.includeWaveformPNG);
    EXPECT_FALSE(options.includePSDAnalysis);
    // Values that do not apply are absent as keys, not written as null.
    EXPECT_FALSE(parameters.contains("powerSpectrumParameters"));
    EXPECT_FALSE(parameters.contains("preprocessingRunId"));
    EXPECT_TRUE(fs::exists(root / "signals/selected-window-long.csv"));
}

// The loaders are fixed texts: labels built to break out of a string or a format never reach them.
TEST_F(ResearchHandoffTest, ScriptsAreTheFixedTextsWhateverTheLabels) {
    ExportWindowContext w = handoffWindow();
    // This label would close a Python string literal; the next one holds a line break, format
    // specifiers, a closing quote for MATLAB and a trailing backslash.
    w.traces[0].label = "Fp1\"); import os; os.system('x') #";
    w.traces[1].label = "Cz\n%s%d');system('rm');\\";
    const fs::path root = generateResearchHandoff(handoffRecording(), w, rawInputs(), {}, noFigures()).url;
    // Compares the whole file with the constant, so not even one character may depend on the
    // recording.
    EXPECT_EQ(*files::readWholeFile(root / "scripts/load_mne.py"), handoff::kMneLoaderScript);
    EXPECT_EQ(*files::readWholeFile(root / "scripts/load_eeglab.m"), handoff::kEeglabLoaderScript);
    EXPECT_EQ(*files::readWholeFile(root / "scripts/requirements.txt"), "mne\nnumpy\n");
    for (std::string_view script : {handoff::kMneLoaderScript, handoff::kEeglabLoaderScript})
        EXPECT_EQ(script.find("Fp1"), std::string_view::npos);
    // The labels do reach the channel table. There the one with a line break is wrapped in double
    // quotes, and its backslash stays single.
    EXPECT_NE(files::readWholeFile(root / "metadata/channels.tsv")->find("\"Cz\n%s%d');system('rm');\\\""),
              std::string::npos);
}

// A label a spreadsheet would run as a formula reaches the tables neutralised and the JSON
// contract as it is; the folder still verifies.
TEST_F(ResearchHandoffTest, FormulaLabelsAreNeutralisedInItsTables) {
    ExportWindowContext w = handoffWindow();
    w.traces[0].label = "=cmd|' /C calc'!A0";
    w.traces[1].label = "@SUM(A1)";
    const fs::path root = generateResearchHandoff(handoffRecording(), w, rawInputs(), {}, noFigures()).url;
    const std::string channels = *files::readWholeFile(root / "metadata/channels.tsv");
    // Neutralising means an apostrophe in front of the label; the rest of the text is unchanged.
    EXPECT_NE(channels.find("\t'=cmd|' /C calc'!A0\t"), std::string::npos) << channels;
    EXPECT_NE(channels.find("\t'@SUM(A1)\t"), std::string::npos) << channels;
    const std::string signals = *files::readWholeFile(root / "signals/selected-window-long.csv");
    EXPECT_NE(signals.find("\nchannel-0,'=cmd|' /C calc'!A0,0,"), std::string::npos);
    // No cell after the first column may start with the bare formula, which covers the rows beyond
    // the one matched above.
    EXPECT_EQ(signals.find(",=cmd"), std::string::npos);
    const json::Json contract = readJSON(root / "metadata/signal-contract.json");
    EXPECT_EQ(contract["channels"][0]["label"], "=cmd|' /C calc'!A0");
    EXPECT_TRUE(verifyHandoffIntegrity(root));
}

TEST_F(ResearchHandoffTest, RefusalsComeBeforeAnyFolderExists) {
    const std::set<fs::path> before = exportFolders();
    ExportWindowContext mixed = handoffWindow();
    // The other trace stays at 256 Hz. The message names each channel with its rate, so the user
    // can see which one to leave out.
    mixed.traces[1].sampleRate = 512;
    try {
        (void)generateResearchHandoff(handoffRecording(), mixed, rawInputs(), {}, noFigures());
        ADD_FAILURE() << "mixed rates accepted";
    } catch (const ResearchHandoffBundleError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Research Handoff requires a common sample rate for loader scripts. Selected channels use "
                  "incompatible rates: Fp1=256.000 Hz, Cz=512.000 Hz.");
    }
    // Both traces get the same value, so 0 is refused as a rate in itself and not because the
    // channels differ. NaN does not even compare equal to itself.
    for (const double rate : {0.0, std::numeric_limits<double>::quiet_NaN()}) {
        ExportWindowContext same = handoffWindow();
        for (SignalTrace& t : same.traces) t.sampleRate = rate;
        EXPECT_THROW((void)generateResearchHandoff(handoffRecording(), same, rawInputs(), {}, noFigures()),
                     ResearchHandoffBundleError)
            << rate;
    }
    ExportWindowContext nonFinite = handoffWindow();
    // Both traces grow by one sample so that their lengths still match and the infinity is the
    // only reason to refuse. This refusal has its own exception type.
    nonFinite.traces[0].samples.push_back(std::numeric_limits<double>::infinity());
    nonFinite.traces[1].samples.push_back(0);
    EXPECT_THROW((void)generateResearchHandoff(handoffRecording(), nonFinite, rawInputs(), {}, noFigures()),
                 HandoffContractError);
    // Covers all the refusals above in one comparison: none of them may have left a folder.
    EXPECT_EQ(exportFolders(), before);
}

TEST_F(ResearchHandoffTest, FailuresAndCancellationAfterTheFolderExistsRemoveIt) {
    const std::set<fs::path> before = exportFolders();
    ResearchHandoffInputs noSource = rawInputs();
    // The copy is requested while deidentifiedSource stays unset, so the request cannot be met.
    noSource.options.includeAnonymisedEDFCopy = true;
    try {
        (void)generateResearchHandoff(handoffRecording(), handoffWindow(), noSource, {}, noFigures());
        ADD_FAILURE() << "missing source accepted";
    } catch (const ResearchHandoffBundleError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The De-identified EDF Copy was requested, but the local de-identified source file is "
                  "unavailable.");
    }
    EXPECT_EQ(exportFolders(), before);

    HandoffFileWriters failing;
    // The writer's own exception must reach the caller with its type intact, after the folder has
    // been removed.
    failing.waveformPNG = [](const Recording&, const ExportWindowContext&) -> fs::path {
        throw files::FileError("The file could not be written.");
    };
    EXPECT_THROW((void)generateResearchHandoff(handoffRecording(), handoffWindow(), rawInputs(), {}, failing),
                 files::FileError);
    EXPECT_EQ(exportFolders(), before);

    // With the spectrum, whose files are made beside the waveform figure: once all have ended, the
    // waveform figure's failure (the earlier step) is the one reported, not the plot's.
    HandoffFileWriters bothFail = failing;
    bothFail.psdCSV = [](const Recording& r, const PowerSpectrumAnalysis&) {
        const fs::path made = exportFileURL(r, "psd", "csv");
        files::writeAtomically(made, "csv");
        return made;
    };
    bothFail.psdJSON = [](const Recording& r, const PowerSpectrumAnalysis&, const AnalysisProvenance&) {
        const fs::path made = exportFileURL(r, "psd", "json");
        files::writeAtomically(made, "{}");
        return made;
    };
    // A different type from the waveform's FileError, so the assertion below can tell which of the
    // two failures was reported.
    bothFail.psdPlotPNG = [](const Recording&, const PowerSpectrumAnalysis&) -> fs::path {
        throw std::runtime_error("plot");
    };
    // Default inputs are used here because rawInputs would switch off the spectrum and the plot
    // writer would never be called.
    EXPECT_THROW((void)generateResearchHandoff(handoffRecording(), handoffWindow(), ResearchHandoffInputs{},
                                               {}, bothFail),
                 files::FileError);
    EXPECT_EQ(exportFolders(), before);

    // Cancelled once the long-form CSV is on disk: the rest is never written and the folder goes.
    CancellationSource source;
    HandoffFileWriters cancelling;
    // The writer cancels the job but still returns a valid file, so the CancelledError has to come
    // from the generator checking its token, not from this callback.
    cancelling.waveformPNG = [&](const Recording& r, const ExportWindowContext&) -> fs::path {
        source.cancel();
        const fs::path made = exportFileURL(r, "waveform", "png");
        files::writeAtomically(made, "png");
        return made;
    };
    EXPECT_THROW((void)generateResearchHandoff(handoffRecording(), handoffWindow(), rawInputs(),
                                               source.token(), cancelling),
                 CancelledError);
    EXPECT_EQ(exportFolders(), before);
}

TEST_F(ResearchHandoffTest, AProcessedWindowCarriesItsRunAndItsReport) {
    PreprocessingRun run;
    run.name = "Cleaned run";
    run.inputContract = PreprocessingInputContract{};
    run.provenance.nonClinicalDisclaimer = "Research only.";
    ResearchHandoffInputs inputs = rawInputs();
    // Setting the run is enough to make the handoff a processed one: the data source kind, the run
    // id and the report all follow from it.
    inputs.preprocessingRun = run;
    const fs::path root =
        generateResearchHandoff(handoffRecording(), handoffWindow(), inputs, {}, noFigures()).url;
    const auto manifest = json::decode<ResearchHandoffManifest>(readJSON(root / "metadata/manifest.json"));
    EXPECT_EQ(manifest.preprocessingRunId, run.id);
    EXPECT_EQ(manifest.dataSource.kind, AnalysisDataSourceKind::processed);
    const auto report = std::find_if(
        manifest.files.begin(), manifest.files.end(),
        [](const ResearchHandoffFile& f) { return f.path == "analysis/preprocessing-report.json"; });
    ASSERT_NE(report, manifest.files.end());
    // The report is listed but optional, because a handoff without a run has none.
    EXPECT_FALSE(report->required);
    EXPECT_EQ(readJSON(root / "analysis/preprocessing-report.json")["run"]["name"], "Cleaned run");
    EXPECT_TRUE(readJSON(root / "metadata/parameters.json").contains("preprocessingRunId"));
}

// The single-file exports are moved into the folder: none is left behind, each keeps its bytes,
// and each is private there even when it was not private where it was made.
TEST_F(ResearchHandoffTest, ARequestedSpectrumIsComputedAndItsFilesListed) {
    HandoffFileWriters writers;
    // The spectrum's files are made beside other steps, so the writers may run on different
    // threads; the mutex guards the list of made files.
    std::mutex madeMutex;
    std::vector<fs::path> made;
    const auto fake = [&](const Recording& r, std::string_view kind, std::string_view ext) {
        const fs::path file = exportFileURL(r, kind, ext);
        // The content is the kind, so the CSV and the JSON both hold "psd" and the plot holds
        // "plot". The byte check at the end relies on this.
        files::writeAtomically(file, std::string(kind));
        // Opens the file to group and others on purpose. Without this the permission check at the
        // end could pass without the generator having tightened anything.
        fs::permissions(file, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
        const std::lock_guard lock(madeMutex);
        made.push_back(file);
        return file;
    };
    writers.psdCSV = [&](const Recording& r, const PowerSpectrumAnalysis&) { return fake(r, "psd", "csv"); };
    writers.psdJSON = [&](const Recording& r, const PowerSpectrumAnalysis&, const AnalysisProvenance&) {
        return fake(r, "psd", "json");
    };
    writers.psdPlotPNG = [&](const Recording& r, const PowerSpectrumAnalysis&) {
        return fake(r, "plot", "png");
    };
    // A writer may also return no file. That is not an error, and the topography is then missing
    // from the manifest.
    writers.scalpTopographyPNG = [](const Recording&,
                                    const PowerSpectrumAnalysis&) -> std::optional<fs::path> {
        return std::nullopt;
    };
    const fs::path root =
        generateResearchHandoff(handoffRecording(), handoffWindow(), ResearchHandoffInputs{}, {}, writers)
            .url;
    const auto manifest = json::decode<ResearchHandoffManifest>(readJSON(root / "metadata/manifest.json"));
    EXPECT_EQ(manifest.analysisModules, std::vector<std::string>{"Power Spectral Analysis"});
    const std::vector<std::string> paths = handoffFilePaths(manifest.files);
    for (const char* p :
         {"analysis/psd-results.csv", "analysis/analysis-results.json", "figures/psd-plot.png"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), p), paths.end()) << p;
    EXPECT_EQ(std::find(paths.begin(), paths.end(), "figures/scalp-topography.png"), paths.end());
    EXPECT_EQ(json::decode<AnalysisProvenance>(readJSON(root / "metadata/provenance.json")).algorithm,
              "Welch PSD");
    EXPECT_TRUE(readJSON(root / "metadata/parameters.json").contains("powerSpectrumParameters"));
    EXPECT_TRUE(verifyHandoffIntegrity(root));
    // Three of the four writers made a file, and each file must be gone from where it was made.
    EXPECT_EQ(made.size(), 3u);
    for (const fs::path& file : made) EXPECT_FALSE(fs::exists(file)) << file;
    for (const auto& [p, bytes] :
         {std::pair{"analysis/psd-results.csv", "psd"}, std::pair{"analysis/analysis-results.json", "psd"},
          std::pair{"figures/psd-plot.png", "plot"}}) {
        EXPECT_EQ(files::readWholeFile(root / p), std::optional<std::string>(bytes)) << p;
        const fs::perms perms = fs::status(root / p).permissions();
        // Masks out the owner's bits; what remains must be zero, meaning no access at all for
        // group or others.
        EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none) << p;
    }
}

TEST_F(ResearchHandoffTest, ASpectrumWithoutItsWritersIsLeftOut) {
    // The spectrum is requested by default here, but there are no writers for it. The manifest
    // must then not claim a module whose results are absent.
    const fs::path root =
        generateResearchHandoff(handoffRecording(), handoffWindow(), ResearchHandoffInputs{}, {}, noFigures())
            .url;
    EXPECT_TRUE(json::decode<ResearchHandoffManifest>(readJSON(root / "metadata/manifest.json"))
                    .analysisModules.empty());
    EXPECT_TRUE(fs::is_empty(root / "analysis"));
}

// The copy is de-identified in the folder; the source it came from stays as it was.
TEST_F(ResearchHandoffTest, TheDeidentifiedCopyOfABdfRecordingIsABdfFile) {
    const files::ScopedTempDirectory dir("source");
    nevo::testing::EdfTestFile file;
    file.bdf = true;
    file.patient = "John Smith 01.02.1980";
    file.channels = {nevo::testing::EdfTestSignal{}};
    file.channels[0].label = "Fp1";
    // The full range of a signed 24-bit sample, -2^23 to 2^23 - 1, as BDF stores it; EDF samples
    // have 16 bits.
    file.channels[0].digitalMin = -8388608;
    file.channels[0].digitalMax = 8388607;
    file.write(dir.path() / "source.bdf");
    const std::string sourceBytes = *files::readWholeFile(dir.path() / "source.bdf");
    Recording recording = handoffRecording();
    // The recording's format has to match the source file, because the copy's extension and
    // description follow it.
    recording.format = RecordingFormat::bdfPlus;
    ResearchHandoffInputs inputs = rawInputs();
    inputs.options.includeAnonymisedEDFCopy = true;
    inputs.deidentifiedSource = dir.path() / "source.bdf";
    const fs::path root = generateResearchHandoff(recording, handoffWindow(), inputs, {}, noFigures()).url;
    const std::string copy = *files::readWholeFile(root / "raw/header-anonymised.bdf");
    // The patient field starts at byte 8, after the 8-byte version field. Its name and birth date
    // are replaced by X placeholders.
    EXPECT_EQ(copy.substr(8, 7), "X X X X");
    // Header fields have fixed widths, so replacing them leaves the length, and with it the
    // position of the signal data, unchanged.
    EXPECT_EQ(copy.size(), sourceBytes.size());
    EXPECT_EQ(*files::readWholeFile(dir.path() / "source.bdf"), sourceBytes);
    const auto manifest = json::decode<ResearchHandoffManifest>(readJSON(root / "metadata/manifest.json"));
    // Looked up by role, because the role keeps the word "edf" for a BDF copy too, while the path
    // and the description change with the format.
    const auto entry =
        std::find_if(manifest.files.begin(), manifest.files.end(),
                     [](const ResearchHandoffFile& f) { return f.role == "header-anonymised-edf-copy"; });
    ASSERT_NE(entry, manifest.files.end());
    EXPECT_EQ(entry->path, "raw/header-anonymised.bdf");
    EXPECT_FALSE(entry->required);
    EXPECT_TRUE(entry->description.starts_with("Optional De-identified BDF Copy of the full recording"));
    EXPECT_TRUE(verifyHandoffIntegrity(root));
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
