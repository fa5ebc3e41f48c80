/*
 * Drives the timeline export code from built analyses through to its results: CSV rows, JSON
 * documents, bundle folders and drawn figures. The export tests start from richAnalysis, write
 * real files into the engine's temporary directory and read them back, while the figure tests draw
 * smaller analyses onto a RecordingSurface and inspect the recorded texts and paths. Since the
 * export tests share that directory, each gives its recording an id of its own, which becomes the
 * start of the file name. Failures are injected through scoped objects, so the place where one is
 * declared decides which exports it affects.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <set>

#include "base/Files.h"
#include "base/json/Json.h"
#include "export/engine/DecimalCommaLocale.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/TimelineExports.h"
#include "export/engine/TimelineFixtures.h"
#include "figures/FigureFiles.h"
#include "figures/FigureTestSupport.h"
#include "model/edf/EDFHeader.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

namespace engine = ResearchExportEngine;
using Band = PowerSpectrumFrequencyBand;
using Mode = PowerSpectrumDisplayMode;
using testing::bin;
using testing::power;
using testing::timelineAnalysis;
using testing::timelineChannel;

const std::string kMicro = "\xC2\xB5";  // µ
// UTF-8 for the superscript two, so kMicro + "V" + kSquared spells the power unit the exports are
// expected to print.
const std::string kSquared = "\xC2\xB2";

// Changes only the anonymized id of the minimal recording. The tests see that id again as the file
// name prefix, the "# recording" value and the JSON display name.
Recording recordingWithId(std::string id) {
    Recording r = testing::minimalRecording();
    r.anonymizedRecordingId = std::move(id);
    return r;
}

// An unreadable file yields "<missing>" instead of an exception, so a comparison fails with a
// telling text. It also keeps the result non-empty, which matters where a test calls back() on it.
std::string read(const std::filesystem::path& path) {
    return files::readWholeFile(path).value_or("<missing>");
}

// The export files and folders whose names start with the label, working files included.
std::set<std::string> namesStartingWith(const std::string& label) {
    // A sorted set makes the comparison independent of the order in which the directory is listed.
    std::set<std::string> out;
    // rfind with position 0 can match only at the very start, so this is a prefix test. Only the
    // top level is listed, not what lies inside a bundle folder.
    for (const auto& e : std::filesystem::directory_iterator(engine::temporaryDirectory()))
        if (e.path().filename().string().rfind(label, 0) == 0) out.insert(e.path().filename().string());
    return out;
}

// Treats a newline as the end of a line, not as a separator: "a\nb\n" gives two lines and no empty
// third one. A line break inside a quoted CSV field would still be split.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        // Text after the last newline is kept as a line, so an export that lacks its final newline
        // looks the same here; tests check that newline on their own.
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// With no comma, find returns npos and substr hands back the whole line, which is how the title
// line comes through as its own key.
std::string keyOf(const std::string& line) {
    return line.substr(0, line.find(','));
}

// A result that exercises every row rule: two channels, a bin with a missing validity, an
// invalid relative value with a reason, a repeated channel warning and analysis warnings.
BandPowerTimelineAnalysis richAnalysis() {
    // The numbers 3 and 0.3 stay set and the relative validity stays valid; only the absolute
    // validity is gone. The row must still blank both powers.
    auto missing = power(Band::delta, 3, 0.3);
    missing.validity.reset();
    auto relativeInvalid = power(Band::theta, 2, 0.2);
    relativeInvalid.relativeValidity = testing::unavailableStatus("zero total, no ratio");
    // The bin runs from 10 s to 12 s. At the fixture's 256 Hz that makes the start sample 10 * 256
    // = 2560 and the count 2 * 256 = 512, as set below.
    auto b0 = bin(10, 2, {power(Band::alpha, 4.5, 0.25), missing, relativeInvalid}, 10.25);
    b0.startSampleIndex = 2560;
    b0.sampleCount = 512;
    auto fp1 = timelineChannel(0, "Fp1", {b0, bin(12, 2, {})});
    // The repeat checks that warnings are joined once each, and the comma inside the text forces
    // the joined CSV field into quotes.
    fp1.warnings = {"short, noisy", "short, noisy", "clipped"};
    // Only Fp2 gets signal metadata, so the two channels take different paths for the unit
    // columns: Fp1 has no record at all, Fp2 has one with most fields unset.
    AnalysisChannelMetadata meta;
    meta.channelID = "channel-1";
    meta.normalizedAmplitudeUnit = "uV";
    auto fp2 = timelineChannel(1, "Fp2", {bin(10, 2, {power(Band::gamma, 0.5, 0.01)})});
    fp2.signalMetadata = meta;
    // Differs from meta.channelID on purpose of the check in RowsOfABin, where the derived id is
    // the one that must appear in the channel_id column.
    fp2.derivedChannelID = "Fp2-Cz";
    // The window of 10 s to 14 s matches Fp1's two bins, 10 to 12 and 12 to 14.
    auto a = timelineAnalysis({fp1, fp2}, 10, 4);
    PSDUnitMetadata unit;
    unit.normalizedUnitLabel = kMicro + "V" + kSquared + "/Hz";
    unit.unitSource = PSDUnitSource::edfPhysicalDimension;
    unit.explanation = "from EDF";
    a.parameters.psdUnitMetadata = unit;
    a.warnings = {"Low coverage, review", "Low coverage, review", "Edge bin"};
    return a;
}

TEST(TimelineExports, CommentLinesInOrder) {
    auto a = richAnalysis();
    // Clearing both coverage fields brings out the fallback texts checked at indexes 18 and 19.
    a.parameters.coverageMode.reset();
    a.parameters.coverageDescription.reset();
    // The export time is passed in, so the "# exported_at" line can be compared exactly;
    // 1735689600 s after the epoch is the start of 2025 in UTC.
    const auto lines =
        engine::timelineCSVHeaderLines(recordingWithId("Lab, 7"), a, ResearchAnalysisKind::timeFrequency,
                                       Timestamp::fromUnixSeconds(1'735'689'600));
    std::vector<std::string> keys;
    for (const auto& line : lines) keys.push_back(keyOf(line));
    // Comparing whole vectors fixes the order as well as the set of keys. There are 25 comment
    // lines and then the column line, whose key is its first column, "channel"; the CSV file test
    // counts on the same 26.
    const std::vector<std::string> expected = {
        "# EEG Nevoscan Time-Frequency Analysis CSV",
        "# exported_at",
        "# recording",
        "# anonymised_id",
        "# selected_channels",
        "# analysis_window_start_seconds",
        "# analysis_window_duration_seconds",
        "# sample_rate",
        "# montage_reference_state",
        "# filter_downsample_state",
        "# segment_length",
        "# data_source",
        "# data_source_label",
        "# data_source_chips",
        "# overlap",
        "# frequency_resolution",
        "# disclaimer",
        "# infraslow_warning",
        "# coverage_mode",
        "# coverage_description",
        "# boundary_policy",
        "# original_edf_physical_dimension",
        "# normalized_psd_unit_label",
        "# psd_unit_source",
        "# psd_unit_explanation",
        "channel",
    };
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(lines[1], "# exported_at,2025-01-01T00:00:00Z");
    EXPECT_EQ(lines[2], "# recording,\"Lab, 7\"");
    EXPECT_EQ(lines[4], "# selected_channels,Fp1; Fp2");
    // The header writes seconds with six decimals, unlike the bin rows, where the same start reads
    // plain 10.
    EXPECT_EQ(lines[5], "# analysis_window_start_seconds,10.000000");
    EXPECT_EQ(lines[18], "# coverage_mode,legacy/unknown");
    EXPECT_EQ(lines[19], "# coverage_description,Legacy coverage was not recorded; review before reuse.");
    EXPECT_EQ(lines[20], "# boundary_policy,half-open integer sample bounds; recording-relative seconds");
    // The column count and the literal column line below must change together with the row layout,
    // because the row tests match values by position.
    EXPECT_EQ(engine::timelineCSVColumns().size(), 32u);
    EXPECT_EQ(
        lines.back(),
        "channel,bin_start_seconds,bin_end_seconds,bin_duration_seconds,band,absolute_power,relative_power,"
        "dominant_band,peak_frequency_hz,warning,channel_id,start_sample_index,sample_count,sample_rate_hz,"
        "absolute_validity,absolute_reason,relative_validity,relative_reason,integrated_power_unit,"
        "relative_power_unit,original_unit,normalized_amplitude_unit,unit_scale_to_uV,actual_start_seconds,"
        "actual_end_seconds,first_sample_index,source_sample_count,algorithm_version,amplitude_unit,"
        "squared_amplitude_unit,variance_unit,psd_density_unit");
}

// Compares complete rows, so a value that slips into a neighbouring column fails even when the
// value itself is right.
TEST(TimelineExports, RowsOfABin) {
    const auto a = richAnalysis();
    const std::string rows = engine::timelineCSVBinRows(a, a.channelResults[0], a.channelResults[0].bins[0]);
    // Fp1 has no signal metadata, so the twelve columns from original_unit to psd_density_unit all
    // read "legacy/unknown".
    const std::string legacy12 = [] {
        std::string s;
        for (int i = 0; i < 12; ++i) s += ",legacy/unknown";
        return s;
    }();
    // Covers the columns from warning to sample_rate_hz, which are equal for each band of the bin.
    // Without a derived id or metadata the channel id is "channel-0", in line with channel index
    // 0.
    const std::string shared = "\"short, noisy; clipped\",channel-0,2560,512,256,";
    // The unit record holds a density, µV²/Hz, while the integrated power column must show µV²,
    // the unit left after integrating over frequency.
    const std::string units = kMicro + "V" + kSquared + ",fraction" + legacy12;
    // The end time is 10 + 2 = 12. Alpha, with 4.5 the largest power, is repeated as the dominant
    // band in each row. In the Theta row the invalid relative value is left empty while the
    // absolute 2 stays.
    EXPECT_EQ(splitLines(rows),
              (std::vector<std::string>{
                  "Fp1,10,12,2,Alpha,4.5,0.25,Alpha,10.250000," + shared + "valid,,valid,," + units,
                  // No validity: both powers empty and unavailable, no reason.
                  "Fp1,10,12,2,Delta,,,Alpha,10.250000," + shared + "unavailable,,unavailable,," + units,
                  "Fp1,10,12,2,Theta,2,,Alpha,10.250000," + shared +
                      "valid,,unavailable,\"zero total, no ratio\"," + units,
              }));
    // splitLines would hide a missing final newline, and without it the next bin's first row would
    // run on from this one.
    EXPECT_EQ(rows.back(), '\n');
    // A bin without band powers adds no row.
    EXPECT_EQ(engine::timelineCSVBinRows(a, a.channelResults[0], a.channelResults[0].bins[1]), "");

    // Derived channel id, signal metadata; no peak or sample bounds; no unit record reads unknown.
    auto noUnits = a;
    // Works on a copy, so the analysis used above keeps its unit record.
    noUnits.parameters.psdUnitMetadata.reset();
    const auto fp2 =
        splitLines(engine::timelineCSVBinRows(noUnits, a.channelResults[1], a.channelResults[1].bins[0]));
    ASSERT_EQ(fp2.size(), 1u);
    // With metadata present, its unset fields read "unknown", not "legacy/unknown". The amplitude,
    // squared, variance and density units at the end follow from the normalized unit "uV".
    EXPECT_EQ(fp2[0],
              "Fp2,10,12,2,Gamma,0.5,0.01,Gamma,,,Fp2-Cz,,,256,valid,,valid,,unknown,fraction,unknown,uV,"
              "unknown,unknown,unknown,unknown,unknown,unknown,uV,uV" +
                  kSquared + ",uV" + kSquared + ",uV" + kSquared + "/Hz");
}

TEST(TimelineExports, CsvFileIsStreamedWholeAndLocaleFree) {
    const Recording recording = recordingWithId("TL-CSV");
    const auto a = richAnalysis();
    const auto artifact = engine::exportTimelineCSV(recording, a, ResearchAnalysisKind::bandPowerTimeline);
    EXPECT_EQ(artifact.title, "Band Power Timeline CSV");
    const std::string name = artifact.url.filename().string();
    EXPECT_EQ(name.rfind("TL-CSV-band-power-timeline-", 0), 0u) << name;
    EXPECT_EQ(artifact.url.extension(), ".csv");
    // Must run before the second export below, whose file name begins with the same id and would
    // add another entry to the set.
    EXPECT_EQ(namesStartingWith("TL-CSV"), std::set<std::string>{name});  // no working file left

    const std::string text = read(artifact.url);
    ASSERT_EQ(text.back(), '\n');
    const auto lines = splitLines(text);
    // 26 header lines, 3 + 1 rows, the two distinct warnings.
    ASSERT_EQ(lines.size(), 26u + 4u + 2u);
    // Analysis warnings follow the rows, in their original order; the entry given twice appears
    // once and is quoted for its comma.
    EXPECT_EQ(lines[lines.size() - 2], "# warning,\"Low coverage, review\"");
    EXPECT_EQ(lines.back(), "# warning,Edge bin");

    const auto tf = engine::exportTimelineCSV(recording, a, ResearchAnalysisKind::timeFrequency);
    EXPECT_EQ(tf.title, "Time-Frequency Analysis CSV");
    EXPECT_NE(tf.url.filename().string().find("-time-frequency-analysis-"), std::string::npos);

    // The same rows under a decimal-comma locale.
    const std::string rows = engine::timelineCSVBinRows(a, a.channelResults[0], a.channelResults[0].bins[0]);
    // Stays in force until the test ends, so the export and the comparison below also run under
    // it. The skip comes last, after the other checks have already run.
    testing::ScopedDecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale could be made here";
    EXPECT_EQ(engine::timelineCSVBinRows(a, a.channelResults[0], a.channelResults[0].bins[0]), rows);
    const std::string again =
        read(engine::exportTimelineCSV(recording, a, ResearchAnalysisKind::timeFrequency).url);
    // The two exports can carry different times, so each text is compared only from the end of its
    // "# exported_at" line onwards.
    EXPECT_EQ(again.substr(again.find('\n', again.find("# exported_at"))),
              read(tf.url).substr(read(tf.url).find('\n', read(tf.url).find("# exported_at"))));
}

// Each block uses its own id and then expects no entry with that prefix, which covers both the
// finished file and a working file under the same name start.
TEST(TimelineExports, FailuresAndCancellationLeaveNoFile) {
    const auto a = richAnalysis();
    {
        const Recording recording = recordingWithId("TL-CANCEL");
        CancellationSource source;
        // Cancelled before the call, so the export must throw without leaving even a header-only
        // file.
        source.cancel();
        EXPECT_THROW(
            engine::exportTimelineCSV(recording, a, ResearchAnalysisKind::bandPowerTimeline, source.token()),
            CancelledError);
        EXPECT_TRUE(namesStartingWith("TL-CANCEL").empty());
    }
    {
        // Cancelled while the first bin's rows are written: the next bin stops the export.
        const Recording recording = recordingWithId("TL-MIDWAY");
        CancellationSource source;
        int writes = 0;
        files::testing::SystemCalls calls;
        // The hook still performs the real write, at the current position when the offset is
        // negative and at the given offset otherwise, so the export runs normally up to the chosen
        // moment.
        calls.write = [&](int fd, const void* data, std::size_t size, std::int64_t offset) -> long {
            // The first write carries the header, the second the first bin's rows. The source is
            // cancelled during the second, which still completes; a change in how output is split
            // into writes would shift this count.
            if (++writes == 2) source.cancel();
            return offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
        };
        // Declared after source and writes, so it is destroyed before the variables that the hook
        // captures by reference.
        files::testing::ScopedSystemCalls scoped(calls);
        EXPECT_THROW(
            engine::exportTimelineCSV(recording, a, ResearchAnalysisKind::bandPowerTimeline, source.token()),
            CancelledError);
        // Exactly two writes prove that the export stopped at the next bin rather than finishing
        // and then noticing the cancellation.
        EXPECT_EQ(writes, 2);
        EXPECT_TRUE(namesStartingWith("TL-MIDWAY").empty());
    }
    {
        // The second write (the first bin's rows) fails: the working file goes.
        const Recording recording = recordingWithId("TL-WRITE");
        int writes = 0;
        files::testing::SystemCalls calls;
        calls.write = [&](int fd, const void* data, std::size_t size, std::int64_t offset) -> long {
            if (++writes == 2) {
                // Mimics the system call's own failure, -1 with errno set, here for a full disk.
                errno = ENOSPC;
                return -1;
            }
            return offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
        };
        files::testing::ScopedSystemCalls scoped(calls);
        EXPECT_THROW(engine::exportTimelineCSV(recording, a, ResearchAnalysisKind::bandPowerTimeline),
                     files::FileError);
        EXPECT_TRUE(namesStartingWith("TL-WRITE").empty());
    }
    {
        const Recording recording = recordingWithId("TL-SYNC");
        files::testing::SystemCalls calls;
        // Here the writes all succeed and only the flush to disk fails, so the complete content is
        // already in the working file and must still be removed.
        calls.fsync = [](int) {
            errno = EIO;
            return -1;
        };
        files::testing::ScopedSystemCalls scoped(calls);
        EXPECT_THROW(engine::exportTimelineCSV(recording, a, ResearchAnalysisKind::bandPowerTimeline),
                     files::FileError);
        EXPECT_TRUE(namesStartingWith("TL-SYNC").empty());
    }
}

// Checks the written document first as plain JSON and then through the decoder, so that both the
// key names and the round trip are held fixed.
TEST(TimelineExports, JsonDocument) {
    const Recording recording = recordingWithId("TL-JSON");
    AnalysisProvenance provenance;
    provenance.appName = "EEG Nevoscan";
    provenance.analysisModule = ResearchAnalysisKind::timeFrequency;
    const auto a = richAnalysis();
    const auto artifact =
        engine::exportTimelineJSON(recording, a, ResearchAnalysisKind::timeFrequency, provenance);
    EXPECT_EQ(artifact.title, "Time-Frequency Analysis JSON");
    EXPECT_NE(artifact.url.filename().string().find("-time-frequency-analysis-"), std::string::npos);
    const json::Json doc = json::parse(read(artifact.url));
    std::vector<std::string> keys;
    for (const auto& [key, value] : doc.items()) keys.push_back(key);
    // Lists the keys in alphabetical order, the order in which items() is expected to yield them.
    EXPECT_EQ(keys, (std::vector<std::string>{"analysis", "anonymizedRecordingId", "disclaimer", "exportType",
                                              "exportedAt", "infraslowWarning", "module", "product",
                                              "provenance", "recordingDisplayName"}));
    EXPECT_EQ(doc["module"], "Time-Frequency Analysis");
    EXPECT_EQ(doc["exportType"], "Time-Frequency Analysis JSON");
    EXPECT_EQ(doc["recordingDisplayName"], "TL-JSON");
    EXPECT_EQ(doc["product"], "EEG Nevoscan");
    const auto record = json::decode<engine::TimelineExport>(doc);
    EXPECT_EQ(record.module, ResearchAnalysisKind::timeFrequency);
    EXPECT_EQ(record.analysis.channelResults.size(), 2u);
    EXPECT_EQ(record.provenance.id, provenance.id);
    // Removes one key at a time from a fresh copy, so each of the ten top-level keys is shown to
    // be required by the decoder.
    for (const auto& key : keys) {
        json::Json missing = doc;
        missing.erase(key);
        EXPECT_THROW(json::decode<engine::TimelineExport>(missing), json::DecodeError) << key;
    }
}

TEST(TimelineExports, BundleFolder) {
    const Recording recording = recordingWithId("TL-BUNDLE");
    AnalysisProvenance provenance;
    const auto a = richAnalysis();
    const auto first = engine::exportTimelineBundle(recording, a, ResearchAnalysisKind::bandPowerTimeline,
                                                    Mode::relative, provenance);
    EXPECT_EQ(first.title, "Band Power Timeline All Results");
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(first.url))
        names.insert(e.path().filename().string());
    // A set of exact names catches extra files as well as absent ones. The CSV, JSON and plot
    // names carry the analysis kind; the other five are fixed.
    EXPECT_EQ(names, (std::set<std::string>{"band-power-timeline.csv", "band-power-timeline.json",
                                            "band-power-timeline-plot.png", "parameters.json",
                                            "figure-settings.json", "provenance.json", "disclaimer.txt",
                                            "infraslow-warning.txt"}));
    const json::Json settings = json::parse(read(first.url / "figure-settings.json"));
    EXPECT_EQ(settings.size(), 8u);
    EXPECT_EQ(settings["displayMode"], "Relative");
    EXPECT_EQ(settings["powerUnit"], "%");
    EXPECT_EQ(settings["contractVersion"], "timeline-figure-2");
    // The start time is stored as the string "10", not as a JSON number.
    EXPECT_EQ(settings["requestedStartSeconds"], "10");
    EXPECT_EQ(read(first.url / "disclaimer.txt"), a.disclaimer);
    EXPECT_EQ(read(first.url / "infraslow-warning.txt"),
              "Infraslow power is valid only with true DC-coupled recordings.");
    // Decodes the parameters and compares them whole, so a field lost in writing or reading shows
    // up, including the unit record that richAnalysis sets.
    EXPECT_EQ(json::decode<BandPowerTimelineParameters>(json::parse(read(first.url / "parameters.json"))),
              a.parameters);
    // The decoded image is asserted first because its size is read through the pointer-like result
    // right after.
    const auto png = figures::decodePng(read(first.url / "band-power-timeline-plot.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 1500);
    EXPECT_EQ(png->height, 980);

    // An analysis without channels must still give a full bundle with a plot, and its power unit
    // is µV² although the fixture sets no unit record.
    const auto second = engine::exportTimelineBundle(
        recording, timelineAnalysis({}), ResearchAnalysisKind::timeFrequency, Mode::absolute, provenance);
    EXPECT_NE(second.url, first.url);
    EXPECT_EQ(second.title, "Time-Frequency Analysis All Results");
    EXPECT_NE(second.url.filename().string().find("-time-frequency-analysis-bundle-"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(second.url / "time-frequency-analysis-plot.png"));
    EXPECT_EQ(json::parse(read(second.url / "figure-settings.json"))["powerUnit"], kMicro + "V" + kSquared);

    // Declared only now because it would make the plots of the two bundles above fail too.
    figures::testing::ScopedPngEncodingFailure noPng;
    // A try block instead of EXPECT_THROW, since the error code has to be checked as well as the
    // type.
    try {
        engine::exportTimelineBundle(recording, a, ResearchAnalysisKind::bandPowerTimeline, Mode::absolute,
                                     provenance);
        ADD_FAILURE() << "a figure without PNG data must fail";
    } catch (const ImportError& e) {
        EXPECT_EQ(e.code(), ImportError::Code::signalReadFailed);
    }
}

TEST(TimelineFigure, PageTexts) {
    std::vector<BandPowerTimelineChannelResult> channels;
    for (int i = 0; i < 5; ++i)
        channels.push_back(timelineChannel(i, "C" + std::to_string(i), {bin(0, 2, {})}));
    // Three bins but only two peaks, 8 and 10, so the line counts 3 bins and the median is (8 +
    // 10) / 2 = 9.00. The bin without a peak is left out of the median.
    channels[0].bins = {bin(0, 2, {}, 8), bin(2, 2, {}, 10), bin(4, 2, {})};
    auto a = timelineAnalysis(channels, 0, 120);
    figures::testing::RecordingSurface s;
    engine::drawTimelineFigure(s, a, Mode::relative, ResearchAnalysisKind::bandPowerTimeline,
                               {0, 0, 1500, 980}, 1500);
    ASSERT_TRUE(s.text("Band Power Timeline"));
    EXPECT_EQ(s.text("Band Power Timeline")->font.weight, figures::FontWeight::bold);
    EXPECT_TRUE(s.text("Anonymised ID: QVR-AB000000"));
    EXPECT_TRUE(s.text("C0: 3 bin(s), median peak 9.00 Hz"));
    EXPECT_TRUE(s.text("C3: 1 bin(s), peak unavailable"));
    EXPECT_FALSE(s.text("C4: 1 bin(s), peak unavailable"));  // four channel lines at most
    // A window of 120 s is labelled in minutes, while the 60 s default of the empty figure below
    // stays in seconds.
    EXPECT_TRUE(s.text("Time from requested start (min)"));
    EXPECT_TRUE(s.text("Relative power (%)"));
    EXPECT_TRUE(s.text("Window: 0.00-120.00 s; overlap 50%; resolution 0.25 Hz; Relative power (%)"));
    // Fixes the height of the first channel line on the 980 high page.
    EXPECT_EQ(s.text("C0: 3 bin(s), median peak 9.00 Hz")->at.y, 842);

    figures::testing::RecordingSurface empty;
    engine::drawTimelineFigure(empty, timelineAnalysis({}), Mode::absolute,
                               ResearchAnalysisKind::timeFrequency, {0, 0, 1500, 980}, 1500);
    EXPECT_TRUE(empty.text("No timeline bins available"));
    EXPECT_TRUE(empty.text("Time-Frequency Analysis"));
    EXPECT_TRUE(empty.text("Time from requested start (s)"));
}

TEST(TimelineFigure, HeatMapCells) {
    // Alpha at 2 and gamma absent in column 0; gamma valid zero in column 1.
    auto c = timelineChannel(0, "A",
                             {bin(0, 30, {power(Band::alpha, 2, 0.5)}),
                              bin(30, 30, {power(Band::alpha, 1, 0.5), power(Band::gamma, 0, 0)})});
    auto a = timelineAnalysis({c}, 0, 600);
    figures::testing::RecordingSurface s;
    // The plot area is passed in directly, so the heat map is tested without the page texts around
    // it.
    const figures::Rect rect{104, 246, 1200, 600};
    engine::drawBandPowerTimelineHeatMap(s, a, Mode::absolute, rect);
    EXPECT_TRUE(s.text("Valid maximum 2 " + kMicro + "V" + kSquared));
    // The labels fit steps of a twelfth of the window: 600 s is 10 min, so the first steps are 10
    // / 12 = 0.833 and 20 / 12 = 1.67, with three significant digits.
    for (const char* label : {"0", "0.833", "1.67", "10"}) EXPECT_TRUE(s.text(label)) << label;
    std::vector<double> blueAlphas;
    int crosses = 0;
    // Tells the cells apart by colour alone: blue fills are cells with a value, and strokes in
    // this grey are crosses over cells without one. A new palette means changing these conditions.
    for (const auto& p : s.paths) {
        if (!p.stroke && p.colour.red == 0 && p.colour.green > 0.4 && p.colour.blue == 1)
            blueAlphas.push_back(p.colour.alpha);
        if (p.stroke && p.colour == figures::Colour::grey(0.75)) ++crosses;
    }
    // Alpha 2 (full), alpha 1 (half), gamma 0 (floor); every other band cell is crossed.
    ASSERT_EQ(blueAlphas.size(), 3u);
    EXPECT_DOUBLE_EQ(blueAlphas[0], 0.9);
    // Opacity is 0.12 + 0.78 * value / maximum. With the maximum 2, the value 2 gives 0.9, 1 gives
    // 0.51 and 0 gives 0.12, so a valid zero stays visible.
    EXPECT_DOUBLE_EQ(blueAlphas[1], 0.12 + 0.78 * 0.5);
    EXPECT_DOUBLE_EQ(blueAlphas[2], 0.12);
    // Two columns of six bands make 12 cells, of which three hold a value.
    EXPECT_EQ(crosses, 12 - 3);

    // Nothing but zeros: every available cell at the floor, maximum 0.
    auto zero = timelineAnalysis({timelineChannel(0, "A", {bin(0, 1, {power(Band::delta, 0, 0)})})}, 0, 60);
    figures::testing::RecordingSurface z;
    engine::drawBandPowerTimelineHeatMap(z, zero, Mode::relative, rect);
    EXPECT_TRUE(z.text("Valid maximum 0 %"));
    // Again a twelfth per step, now in seconds: 60 / 12 = 5.
    for (const char* label : {"0", "5", "60"}) EXPECT_TRUE(z.text(label)) << label;
}

}  // namespace
}  // namespace nevo
