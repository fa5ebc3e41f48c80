/*
 * Exports stored EDF and BDF recordings as whole-file copies and as cut segments, then reads the
 * results back to check names, titles and contents. StoredRecording writes a small file to a
 * temporary directory and builds the matching Recording from its header and annotations, so an
 * exporter gets both the stored bytes and the data in memory. Two cases need no stored file and
 * call the event table and kind word functions directly. The failure case counts the shared export
 * folder before and after its calls.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Files.h"
#include "export/engine/RecordingCopies.h"
#include "export/engine/ResearchExportEngine.h"
#include "import/AnonymizationService.h"
#include "signal/EDFParser.h"
#include "support/EdfTestFile.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

namespace fs = std::filesystem;
namespace engine = ResearchExportEngine;
using Policy = EDFDeidentifier::AnnotationTextPolicy;

// An EDF+C (or BDF+C) file of 10 one-second records: two 256 Hz channels and an annotation signal
// holding "Spike" at 1.5 s (1 s long) and an identifying text at 6 s.
struct StoredRecording {
    files::ScopedTempDirectory dir{"copies"};
    fs::path file;
    Recording recording;

    explicit StoredRecording(bool bdf = false) {
        testing::EdfTestFile f;
        f.bdf = bdf;
        f.reserved = bdf ? "BDF+C" : "EDF+C";
        f.patient = "Jane Roe 12.03.1980";
        for (const char* label : {"Fp1", "Cz"}) {
            testing::EdfTestSignal c;
            c.label = label;
            c.samplesPerRecord = 256;
            if (bdf) c.digitalMin = -8388608, c.digitalMax = 8388607;
            // A ramp that wraps: sample 0 is -1000, sample 54 is 998 and sample 55 falls back to
            // -965, so values stay within -1000 to 999 and fit both formats.
            c.digital = [](std::int64_t i) { return (i * 37) % 2000 - 1000; };
            f.channels.push_back(c);
        }
        testing::EdfTestSignal a = testing::annotationSignal(60, bdf);
        // Builds the annotation bytes of record k. They open with the record's own onset and an
        // empty text, the timekeeping entry that EDF+ requires; events follow it.
        a.rawRecord = [](std::int64_t k) {
            // The explicit length keeps the NUL that ends the entry; conversion from a plain C
            // string would stop before it.
            std::string tal = "+" + std::to_string(k) + std::string("\x14\x14\0", 3);
            // The literal is split after \x15 because a hex escape takes in the hex digits that
            // follow, so the duration's 1 would otherwise become part of it.
            if (k == 1)
                tal += std::string(
                    "+1.5\x15"
                    "1\x14Spike\x14\0",
                    15);
            if (k == 6) tal += std::string("+6\x14Patient Jane Roe 12.03.1980\x14\0", 32);
            return tal;
        };
        f.channels.push_back(a);
        file = dir.path() / (bdf ? "stored.bdf" : "stored.edf");
        f.write(file);

        recording = testing::minimalRecording();
        recording.format = bdf ? RecordingFormat::bdfPlus : RecordingFormat::edfPlus;
        const EDFHeader header = EDFParser::parseHeader(file);
        recording.channels = header.channels;
        recording.annotations = AnonymizationService::readFileAnnotations(file, header);
        // The note exists in the Recording but not in the file, so an export that shows it must
        // have merged the two lists.
        LocalNote note;
        note.id = testing::fixedId(30);
        note.onsetSeconds = 3;
        note.durationSeconds = 0.5;
        note.text = "note";
        recording.localNotes = {note};
    }
};

std::vector<std::string> annotationTexts(const fs::path& file) {
    std::vector<std::string> texts;
    for (const EDFAnnotation& a :
         AnonymizationService::readFileAnnotations(file, EDFParser::parseHeader(file)))
        texts.push_back(a.text);
    return texts;
}

// Counts direct entries without descending into subfolders; the iterator throws if the folder does
// not exist.
std::size_t exportFolderEntries() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(engine::temporaryDirectory())) ++n;
    return n;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

TEST(RecordingCopies, DeidentifiedCopiesByFormatAndPolicy) {
    struct Case {
        bool bdf;
        Policy policy;
        std::string prefix;
        std::string extension;
        std::string title;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases{
        {false,
         Policy::redactFlagged,
         "QVR-AB000000-deidentified-copy-",
         ".edf",
         "De-identified EDF Copy",
         {"Spike", "[redacted]"}},
        {false,
         Policy::removeAll,
         "QVR-AB000000-deidentified-no-annotation-text-",
         ".edf",
         "De-identified EDF Copy",
         {}},
        {true,
         Policy::redactFlagged,
         "QVR-AB000000-deidentified-copy-",
         ".bdf",
         "De-identified BDF Copy",
         {"Spike", "[redacted]"}},
    };
    for (const Case& c : cases) {
        const StoredRecording stored(c.bdf);
        const ResearchExportArtifact a =
            engine::exportDeidentifiedCopy(stored.recording, stored.file, c.policy);
        EXPECT_EQ(a.title, c.title);
        EXPECT_TRUE(startsWith(a.url.filename().string(), c.prefix)) << a.url;
        EXPECT_EQ(a.url.extension(), c.extension);
        const std::string bytes = files::readWholeFile(a.url).value_or("");
        EXPECT_EQ(bytes.find("Roe"), std::string::npos) << "the patient field and texts are de-identified";
        // Blank texts are dropped before the comparison, so removeAll passes whether its events
        // are gone or left with no text.
        std::vector<std::string> texts;
        for (const std::string& t : annotationTexts(a.url))
            if (!t.empty()) texts.push_back(t);
        EXPECT_EQ(texts, c.texts);
        // A second export of the same input must get its own path, so it cannot overwrite the
        // first.
        EXPECT_NE(engine::exportDeidentifiedCopy(stored.recording, stored.file, c.policy).url, a.url);
    }
}

TEST(RecordingCopies, AnnotatedCopyWritesTheMergedListDeidentified) {
    for (const bool bdf : {false, true}) {
        const StoredRecording stored(bdf);
        const ResearchExportArtifact a = engine::exportAnnotatedCopy(stored.recording, stored.file);
        EXPECT_EQ(a.title, bdf ? "Annotated BDF+ Copy" : "Annotated EDF+ Copy");
        EXPECT_TRUE(startsWith(a.url.filename().string(), "QVR-AB000000-annotated-copy-"));
        EXPECT_EQ(a.url.extension(), bdf ? ".bdf" : ".edf");
        // Onset order: the file's event at 1.5 s, the local note at 3 s, then the identifying text
        // of 6 s in redacted form.
        EXPECT_EQ(annotationTexts(a.url), (std::vector<std::string>{"Spike", "note", "[redacted]"}));
    }
}

TEST(RecordingCopies, SegmentsNamesCountsAndEvents) {
    const StoredRecording stored;
    // The fields are start, end, channel indexes and an optional target rate; 2 s to 5 s gives the
    // three one-second records checked below.
    EDFSegmentRequest request{2, 5, {0, 1}, std::nullopt};
    // The spike (1.5 s to 2.5 s) is cut by the segment's start; the note lies inside.
    const EDFSegmentExportResult r =
        engine::exportSegment(stored.recording, stored.file, request, true, true);
    ASSERT_EQ(r.artifacts.size(), 2u);
    EXPECT_EQ(r.artifacts[0].title, "EDF+ Segment");
    EXPECT_TRUE(startsWith(r.artifacts[0].url.filename().string(), "QVR-AB000000-segment-2"));
    EXPECT_EQ(r.artifacts[1].title, "Segment events.tsv");
    EXPECT_TRUE(startsWith(r.artifacts[1].url.filename().string(), "QVR-AB000000-segment-events-"));
    // The cut event is one of the two counted. Its part inside the segment, 2 s to 2.5 s, becomes
    // onset 0 and duration 0.5, while the original columns keep 1.5 and 1. The note at 3 s moves
    // to 1 s, and the event at 6 s lies outside.
    EXPECT_EQ(r.annotationCount, 2);
    EXPECT_EQ(r.cutAnnotationCount, 1);
    EXPECT_EQ(files::readWholeFile(r.artifacts[1].url),
              "onset\tduration\ttrial_type\tvalue\tsource\toriginal_onset\toriginal_duration\n"
              "0.000000\t0.500000\tevent\tSpike\tfile\t1.500000\t1.000000\n"
              "1.000000\t0.500000\tnote\tnote\tadded\t3.000000\t0.500000\n");
    EXPECT_EQ(EDFParser::parseHeader(r.artifacts[0].url).numberOfDataRecords, 3);

    // Resampled: the rate in the kind word; events asked for without annotations: none written.
    request.targetSampleRate = 128;
    const EDFSegmentExportResult resampled =
        engine::exportSegment(stored.recording, stored.file, request, false, true);
    ASSERT_EQ(resampled.artifacts.size(), 1u);
    EXPECT_TRUE(startsWith(resampled.artifacts[0].url.filename().string(), "QVR-AB000000-segment-128Hz-"));
    // The range is unchanged, so the same two events still overlap it; the counts are zero because
    // annotations were turned off.
    EXPECT_EQ(resampled.annotationCount, 0);
    EXPECT_EQ(resampled.cutAnnotationCount, 0);
}

// Calls the table builder on its own, so the redaction must happen there and not just in the
// export around it. Durations left unset are printed as n/a.
TEST(RecordingCopies, IdentifyingSegmentEventTextsAreRedacted) {
    std::vector<EDFSegmentAnnotation> annotations(1);
    annotations[0].text = "Patient Jane Roe 12.03.1980";
    annotations[0].origin = "file";
    annotations[0].originalOnsetSeconds = 6;
    EXPECT_EQ(engine::segmentEventsTSVText(annotations),
              "onset\tduration\ttrial_type\tvalue\tsource\toriginal_onset\toriginal_duration\n"
              "0.000000\tn/a\tevent\t[redacted]\tfile\t6.000000\tn/a\n");
}

// ICA removal changes the base word and the filter adds its frequency, so an empty plan and run
// give plain "preprocessed". segmentKindWord takes the plan alone, so the ICA removal cannot show
// in its word.
TEST(RecordingCopies, KindWordsOfProcessedSegments) {
    EDFSegmentPlan plan;
    PreprocessingRun run;
    EXPECT_EQ(engine::processedSegmentKindWord(plan, run), "preprocessed");
    run.icaRemoval = PreprocessingICARemoval{};
    plan.filter = EDFSegmentFilter{0.5};
    EXPECT_EQ(engine::processedSegmentKindWord(plan, run), "ica-cleaned-0.5Hz");
    EXPECT_EQ(engine::segmentKindWord(plan), "segment-0.5Hz");
}

TEST(RecordingCopies, FailuresLeaveNoFile) {
    const StoredRecording stored;
    // Taken before the failing calls; the final comparison holds only if nothing else changes the
    // export folder meanwhile.
    const std::size_t before = exportFolderEntries();
    // A stored copy that is gone, a range the planner refuses, a copy the de-identifier cannot read.
    EXPECT_ANY_THROW(engine::exportDeidentifiedCopy(stored.recording, stored.dir.path() / "gone.edf",
                                                    Policy::redactFlagged));
    EXPECT_ANY_THROW(
        engine::exportSegment(stored.recording, stored.file, {5, 2, {0}, std::nullopt}, true, true));
    // The bad file goes into the fixture's directory, so it does not alter the count. Its 300
    // bytes exceed the 256-byte fixed part of an EDF header, but the number fields hold no digits.
    const fs::path broken = stored.dir.path() / "broken.edf";
    files::writeAtomically(broken, std::string(300, 'x'));
    EXPECT_ANY_THROW(engine::exportDeidentifiedCopy(stored.recording, broken, Policy::redactFlagged));
    EXPECT_ANY_THROW(engine::exportAnnotatedCopy(stored.recording, broken));
    // Cancelled before the segment is written.
    CancellationSource cancel;
    cancel.cancel();
    // The type matters here: cancellation must arrive as CancelledError, whereas the calls above
    // accept any exception.
    EXPECT_THROW(engine::exportSegment(stored.recording, stored.file, {2, 5, {0}, std::nullopt}, true, true,
                                       cancel.token()),
                 CancelledError);
    EXPECT_EQ(exportFolderEntries(), before);
}

}  // namespace
}  // namespace nevo
