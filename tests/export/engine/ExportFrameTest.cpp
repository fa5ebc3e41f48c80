/*
 * Checks the parts that the research exports share: names of files and folders, text cells and
 * numbers, small numeric helpers, error sentences, artifact equality and colours. Most tests call
 * a free function of the engine and compare its result with a literal, so the literals here fix
 * the exact output. The naming tests build a Recording through one helper and match the
 * unpredictable stamp and UUID with another. A few of them also touch the disk, where they look at
 * folder permissions or copy files.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <set>

#include "base/Files.h"
#include "export/engine/AnalysisExportUtilities.h"
#include "export/engine/ExportColours.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/ResearchExportArtifact.h"
#include "export/engine/ResearchExportEngine.h"
#include "electrodes/ScalpMapPicture.h"
#include "export/engine/ResearchHandoffErrors.h"

namespace nevo {
namespace {

namespace fs = std::filesystem;
namespace engine = ResearchExportEngine;

// The fixed UUID lets a test spell out the labels that fall back to it. Only the anonymized id
// varies, so a difference between two labels comes from that text alone.
Recording recordingWithId(std::string anonymizedId) {
    Recording r;
    r.id = *Uuid::parse("0A1B2C3D-0000-4000-8000-00000000ABCD");
    r.anonymizedRecordingId = std::move(anonymizedId);
    return r;
}

// Whether `name` is prefix + "-" + a stamp "YYYY-MM-DDTHH-MM-SS.mmmZ" + "-" + an upper-case UUID
// + suffix.
bool isExportName(const std::string& name, const std::string& prefix, const std::string& suffix) {
    // In this pattern 'd' stands for any digit and every other character must match itself, which
    // makes 24 characters in all.
    const std::string shape = "dddd-dd-ddTdd-dd-dd.dddZ";
    // The exact length has to be settled first: the substr calls and the index below rely on it to
    // stay inside `name`. Besides prefix and suffix it is 1 + 24 + 1 + 36 = 62 characters, 36
    // being the length of a UUID text.
    if (name.size() != prefix.size() + 1 + shape.size() + 1 + 36 + suffix.size()) return false;
    if (name.compare(0, prefix.size() + 1, prefix + "-") != 0) return false;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    const std::string stamp = name.substr(prefix.size() + 1, shape.size());
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(stamp[i])) : stamp[i] != shape[i])
            return false;
    if (name[prefix.size() + 1 + shape.size()] != '-') return false;
    const std::string uuid = name.substr(prefix.size() + 2 + shape.size(), 36);
    // Parsing alone could accept another spelling of the same UUID. Comparing with the parsed
    // value's own text demands the exact form that Uuid writes.
    const auto parsed = Uuid::parse(uuid);
    return parsed && parsed->text() == uuid;
}

TEST(ExportNaming, FileAndFolderLabelsFollowTheirOwnRules) {
    struct Case {
        std::string id;
        std::string fileLabel;
        std::string folderLabel;
    };
    const std::string uuid = "0A1B2C3D-0000-4000-8000-00000000ABCD";
    // Only a truly empty id leads to the UUID in both labels; blanks count as an id and then
    // sanitize to nothing. In the other rows a run of refused characters becomes one hyphen and
    // hyphens at the ends are dropped, so " / " between "7" and "run" gives a single "-".
    // Underscores are kept.
    const std::vector<Case> cases{
        {"", "Recording-" + uuid, uuid},
        {"   ", "Recording-" + uuid, "DUVEvozezur"},  // blank: the analysis label, but the raw id for folders
        {"%%%", "DUVEvozezur", "DUVEvozezur"},
        {"sub.01", "sub-01", "sub.01"},  // a dot survives in folder names only
        {"  EEG 7 / run:2  ", "EEG-7-run-2", "EEG-7-run-2"},
        {"--a__b--", "a__b", "a__b"},
        {"Ämne-1", "mne-1", "mne-1"},  // each byte of a non-ASCII character is outside the set
    };
    for (const Case& c : cases) {
        const Recording r = recordingWithId(c.id);
        EXPECT_EQ(engine::fileLabel(r), c.fileLabel) << "id '" << c.id << "'";
        EXPECT_EQ(engine::folderLabel(r), c.folderLabel) << "id '" << c.id << "'";
    }
}

TEST(ExportNaming, SanitizedComponentKeepsDotsAndFallsBack) {
    EXPECT_EQ(engine::sanitizedFileComponent("a b\tc"), "a-b-c");
    EXPECT_EQ(engine::sanitizedFileComponent("x..y"), "x..y");
    EXPECT_EQ(engine::sanitizedFileComponent("/../"), "DUVEvozezur");  // never a parent-folder step
    // A result of "." or ".." would name a folder instead of a new entry, so it is replaced. Dots
    // next to other characters, as in "..a", are harmless and stay.
    EXPECT_EQ(engine::sanitizedFileComponent("."), "DUVEvozezur");
    EXPECT_EQ(engine::sanitizedFileComponent("..a"), "..a");
    EXPECT_EQ(engine::sanitizedFileComponent(""), "DUVEvozezur");
    // Only the colons change, which gives the same shape as fileTimeStamp.
    EXPECT_EQ(engine::sanitizedFileComponent("2026-01-02T03:04:05.678Z"), "2026-01-02T03-04-05.678Z");
}

TEST(ExportNaming, TimeStampHasMillisecondsAndNoColon) {
    using namespace std::chrono;
    // The 7 ms at the end of this value must come out padded as "007"; without the padding the
    // stamps would vary in length and not sort as text.
    const system_clock::time_point t{milliseconds(1766190663007)};  // 2025-12-20T00:31:03.007Z
    EXPECT_EQ(engine::fileTimeStamp(t), "2025-12-20T00-31-03.007Z");
    // A default time point is the epoch itself, and its zero milliseconds are still written out.
    EXPECT_EQ(engine::fileTimeStamp(system_clock::time_point{}), "1970-01-01T00-00-00.000Z");
}

TEST(ExportNaming, FileURLsAreNewNamesInThePrivateExportFolder) {
    const Recording r = recordingWithId("sub.01");
    const fs::path a = engine::exportFileURL(r, "metadata", "json");
    const fs::path b = engine::exportFileURL(r, "metadata", "json");
    EXPECT_NE(a, b);  // same kind within the same millisecond: the UUID differs
    // exportFileURL only hands out a name; the caller writes the file. Its parent folder does
    // exist by then, as the stat below needs.
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(a.parent_path(), engine::temporaryDirectory());
    EXPECT_EQ(a.parent_path().parent_path(), files::privateTempRoot());
    // The dot of "sub.01" becomes a hyphen here because file names use fileLabel.
    EXPECT_TRUE(isExportName(a.filename().string(), "sub-01-metadata", ".json")) << a.filename();
    // The kind word and extension are taken as given.
    EXPECT_TRUE(isExportName(engine::exportFileURL(r, "segment-256Hz", "bdf").filename().string(),
                             "sub-01-segment-256Hz", ".bdf"));
    // A counter-check on the helper itself: ".csv" is one character shorter than ".json", so the
    // length test already refuses it.
    EXPECT_FALSE(isExportName(a.filename().string(), "sub-01-metadata", ".csv"));

    struct stat st {};
    // ASSERT ends the test when stat fails, so the mode is not read from a struct that was never
    // filled in.
    ASSERT_EQ(::stat(a.parent_path().c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: 0700 gives access to the owner
    // and to nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(ExportNaming, FolderURLsAreCreatedPrivateAndKeepDots) {
    const Recording r = recordingWithId("sub.01");
    // Unlike exportFileURL, this call creates the folder before it returns, so a caller can write
    // into it at once.
    const fs::path folder = engine::exportFolderURL(r, "research-handoff");
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(isExportName(folder.filename().string(), "sub.01-research-handoff", "")) << folder.filename();
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_NE(engine::exportFolderURL(r, "research-handoff"), folder);
    fs::remove_all(folder);
}

TEST(ExportNaming, CopyReplacingItemReplacesFilesAndFolders) {
    const files::ScopedTempDirectory dir("copy");
    const fs::path source = dir.path() / "source.txt";
    files::writeAtomically(source, "new");
    // The target starts as a folder that is not empty. Replacing it takes a recursive removal,
    // since a plain file copy cannot overwrite a directory.
    fs::create_directories(dir.path() / "dest" / "item" / "inner");  // a folder where the copy goes
    const fs::path copied = engine::copyReplacingItem(source, dir.path() / "dest", "item");
    EXPECT_EQ(copied, dir.path() / "dest" / "item");
    EXPECT_EQ(files::readWholeFile(copied), "new");
    // The second copy meets the regular file left by the first, which covers the other kind of
    // existing target.
    files::writeAtomically(source, "newer");
    EXPECT_EQ(files::readWholeFile(engine::copyReplacingItem(source, dir.path() / "dest", "item")), "newer");
    EXPECT_THROW(engine::copyReplacingItem(dir.path() / "missing", dir.path() / "dest", "x"),
                 files::FileError);
}

TEST(ExportNaming, UniquedBandsKeepFirstOccurrences) {
    using B = PowerSpectrumFrequencyBand;
    // The result follows the order of the input, not a sorted order: the second delta and the
    // second theta drop out and alpha keeps its place after them.
    EXPECT_EQ(engine::uniquedBands({B::delta, B::theta, B::delta, B::alpha, B::theta}),
              (std::vector<B>{B::delta, B::theta, B::alpha}));
    EXPECT_TRUE(engine::uniquedBands({}).empty());
}

TEST(ExportTexts, DisclaimerAndProductName) {
    // The disclaimer is pinned by its length, so an edit that changes the number of characters
    // must change this value too.
    EXPECT_EQ(engine::researchDisclaimer.size(), 106u);
    EXPECT_EQ(engine::productName, "EEG Nevoscan");
}

TEST(ExportTexts, CellRules) {
    struct Case {
        std::string cell;
        std::string csv;
        std::string tsv;
    };
    // The apostrophe is added before quoting is decided, so "=a,b" first becomes "'=a,b" and then
    // gets its CSV quotes for the comma. Both formats quote for a double quote or a newline; CSV
    // adds the comma, TSV adds the tab and the carriage return. A leading minus is left alone when
    // the whole cell reads as a number, so "-1.5" and "-inf" pass but "-" and "-Fp1" do not. A
    // leading plus gets the apostrophe even in "+1".
    const std::vector<Case> cases{
        {"plain", "plain", "plain"},
        {"a,b", "\"a,b\"", "a,b"},
        {"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
        {"line\nbreak", "\"line\nbreak\"", "\"line\nbreak\""},
        {"carriage\rreturn", "carriage\rreturn", "\"carriage\rreturn\""},
        {"tab\there", "tab\there", "\"tab\there\""},
        {"", "", ""},
        // Text a spreadsheet would read as a formula gets an apostrophe first; numbers never do.
        {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
        {"+1", "'+1", "'+1"},
        {"-Fp1", "'-Fp1", "'-Fp1"},
        {"@SUM(A1:A2)", "'@SUM(A1:A2)", "'@SUM(A1:A2)"},
        {"=a,b", "\"'=a,b\"", "'=a,b"},
        {"\tTab", "'\tTab", "\"'\tTab\""},
        {"\rReturn", "'\rReturn", "\"'\rReturn\""},
        // An apostrophe of the text's own before such a character gets one more, so a reader that
        // takes one leading apostrophe off gets the text back; other apostrophes stay as they are.
        {"'=x", "''=x", "''=x"},
        {"'plain", "'plain", "'plain"},
        {"-1.5", "-1.5", "-1.5"},
        {"-2.5e-07", "-2.5e-07", "-2.5e-07"},
        {"-inf", "-inf", "-inf"},
        {"-nan", "-nan", "-nan"},
        {"-", "'-", "'-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::csvCell(c.cell), c.csv);
        EXPECT_EQ(engine::tsvCell(c.cell), c.tsv);
    }
    // An empty last cell still leaves its comma, so each row keeps its number of columns.
    EXPECT_EQ(engine::csvLine({"a", "b,c", ""}), "a,\"b,c\",");
    EXPECT_EQ(engine::tsvLine({"a", "b\tc", "n/a"}), "a\t\"b\tc\"\tn/a");
    // The value of a comment line goes through the same cell rules, both the quoting and the
    // apostrophe.
    EXPECT_EQ(engine::commentLine("recording", "x, y"), "# recording,\"x, y\"");
    EXPECT_EQ(engine::commentLine("channel", "=1+1"), "# channel,'=1+1");
    // The flag decides only whether a newline follows the last line.
    EXPECT_EQ(engine::joinedLines({"a", "b"}, false), "a\nb");
    EXPECT_EQ(engine::joinedLines({"a", "b"}, true), "a\nb\n");
}

TEST(ExportTexts, NumbersMatchPrintfFormats) {
    struct Case {
        double value;
        std::string g17;
        std::string seconds;
    };
    // Seventeen significant digits are enough to read the same double back, at the price of texts
    // such as 0.10000000000000001. Seconds have six decimals, so 1e-7 is written as zero.
    // 2.0000005 rounds up to 2.000001 because its stored value lies slightly above the half.
    const std::vector<Case> cases{
        {0.1, "0.10000000000000001", "0.100000"},
        {250, "250", "250.000000"},
        {1e-7, "9.9999999999999995e-08", "0.000000"},
        {-1.5, "-1.5", "-1.500000"},
        {123456789012345678.0, "1.2345678901234568e+17", "123456789012345680.000000"},
        {2.0000005, "2.0000005000000001", "2.000001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::g17(c.value), c.g17);
        EXPECT_EQ(engine::secondsText(c.value), c.seconds);
    }
    EXPECT_EQ(engine::g9(0.1), "0.1");
    // The value has ten digits and g9 keeps nine, so the final 1 is lost and the exponent form
    // appears.
    EXPECT_EQ(engine::g9(1234567891.0), "1.23456789e+09");
}

TEST(AnalysisExportUtilities, FiniteMedian) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN and infinities are removed before the median is taken: 3, 1 and 2 remain, and the middle
    // one is 2. With an even count, as in {4, 1}, it is the mean of the two middle values.
    EXPECT_EQ(engine::finiteMedian({3, nan, 1, inf, 2}), 2);
    EXPECT_EQ(engine::finiteMedian({4, 1}), 2.5);
    EXPECT_EQ(engine::finiteMedian({-inf, 5}), 5);
    // With no finite value left the result is NaN, which compares unequal even to itself, hence
    // isnan.
    EXPECT_TRUE(std::isnan(engine::finiteMedian({})));
    EXPECT_TRUE(std::isnan(engine::finiteMedian({nan})));
}

TEST(AnalysisExportUtilities, AppendCSVRowFillsColumnsInOrder) {
    std::vector<std::string> lines{"a,b,c"};
    // The column list sets the order and the width: "c" has no value and becomes an empty cell,
    // while "unused" is not a column and is left out. The header already in `lines` stays
    // untouched.
    engine::appendCSVRow({{"a", "x,y"}, {"b", "\"w\""}, {"unused", "z"}}, {"a", "b", "c"}, lines);
    engine::appendCSVRow({{"c", "\r"}}, {"a", "b", "c"}, lines);
    // A lone carriage return is not quoted, but as the first character of a text it is neutralised.
    EXPECT_EQ(lines, (std::vector<std::string>{"a,b,c", "\"x,y\",\"\"\"w\"\"\",", ",,'\r"}));
}

TEST(AnalysisExportUtilities, AperiodicFitSettingsText) {
    EXPECT_EQ(engine::aperiodicFitSettingsText({1, 40, false}), "1.000-40.000 Hz; knee model off");
    EXPECT_EQ(engine::aperiodicFitSettingsText({0.5, 45.25, true}), "0.500-45.250 Hz; knee model requested");
}

TEST(ResearchHandoffErrors, SentencesAndEquality) {
    const auto rates = ResearchHandoffBundleError::incompatibleSampleRates("256 Hz; 512 Hz");
    EXPECT_STREQ(rates.what(),
                 "Research Handoff requires a common sample rate for loader scripts. Selected channels use "
                 "incompatible rates: 256 Hz; 512 Hz.");
    EXPECT_EQ(rates.code(), ResearchHandoffBundleError::Code::incompatibleSampleRates);
    EXPECT_EQ(
        ResearchHandoffBundleError::missingSignalWindow().errorDescription(),
        "Select a research window with at least one signal channel before generating a Research Handoff.");
    EXPECT_EQ(
        ResearchHandoffBundleError::missingAnonymisedEDFSource().errorDescription(),
        "The De-identified EDF Copy was requested, but the local de-identified source file is unavailable.");
    // Both errors carry the same code, so the rates text must take part in the comparison.
    EXPECT_NE(rates, ResearchHandoffBundleError::incompatibleSampleRates("1 Hz"));
    // Caught as the one base of user-facing errors.
    try {
        // If the type did not derive from UserFacingError, the exception would escape the handler
        // and fail the test.
        throw ResearchHandoffBundleError::missingSignalWindow();
    } catch (const UserFacingError& e) {
        EXPECT_NE(std::string(e.what()).find("at least one signal channel"), std::string::npos);
    }
}

TEST(ResearchExportArtifact, EqualityComparesEveryField) {
    const ResearchExportArtifact a = ResearchExportArtifact::make("Metadata JSON", "/tmp/x.json");
    // The copy keeps the id as well, so the two are equal until the title alone is changed.
    ResearchExportArtifact b = a;
    EXPECT_EQ(a, b);
    b.title = "Annotation CSV";
    EXPECT_NE(a, b);
    EXPECT_NE(ResearchExportArtifact::make("Metadata JSON", "/tmp/x.json"), a);  // a new id each time
}

TEST(ExportColours, PowerScaleRamp) {
    // Both ends belong to the ramp: a stride of 0.05 from 0 to 1 gives 20 steps and 21 colours.
    // The last must be there although 0.05 has no exact binary form.
    const auto ramp = engine::powerScaleColourRamp(0, 1, 0.05);
    ASSERT_EQ(ramp.size(), 21u);
    EXPECT_EQ(ramp.front(), scalpMapColour(ScalpMapColourScale::power, 0).withAlpha(1));
    EXPECT_EQ(ramp.back(), scalpMapColour(ScalpMapColourScale::power, 1).withAlpha(1));
    for (const auto& c : ramp) EXPECT_EQ(c.alpha, 1);
    // A stride that leads away from the end gives no colours instead of an endless walk. Equal
    // ends give one colour, and a falling ramp with a negative stride works: 1, 0.75, 0.5, 0.25,
    // 0.
    EXPECT_TRUE(engine::powerScaleColourRamp(0, 1, -0.1).empty());
    EXPECT_EQ(engine::powerScaleColourRamp(0.5, 0.5, 0.1).size(), 1u);
    EXPECT_EQ(engine::powerScaleColourRamp(1, 0, -0.25).size(), 5u);
    EXPECT_EQ(engine::powerScaleColourRamp(0, 1, 0.3).size(),
              4u);  // 0, 0.3, 0.6, 0.9: 1 is not on the stride
}

TEST(ExportColours, ChannelColoursCycleThroughEight) {
    // The set holds red, green and blue without alpha, so eight entries mean that no two channels
    // in a cycle share a colour.
    std::set<std::tuple<double, double, double>> distinct;
    for (std::size_t i = 0; i < 8; ++i) {
        const figures::Colour c = engine::channelColor(i);
        distinct.insert({c.red, c.green, c.blue});
        EXPECT_EQ(engine::channelColor(i + 8), c);
        EXPECT_EQ(c.alpha, 1);
    }
    EXPECT_EQ(distinct.size(), 8u);
    EXPECT_EQ(engine::channelColor(0), engine::LightColours::systemBlue);
    EXPECT_EQ(engine::channelColor(7), engine::LightColours::brown);
}

}  // namespace
}  // namespace nevo
