// The copy of a saved preprocessing run's signal: its texts, block sizes and margins, and a copy
// written and read back (values, calibration, a trigger channel kept as recorded).

#include <gtest/gtest.h>

#include <cmath>

#include "base/Files.h"
#include "export/EDFCleanedCopy.h"
#include "export/PreprocessingChangeSummary.h"
#include "model/edf/RecordingTimeline.h"
#include "model/trace/VoltageUnits.h"
#include "preprocessing/PreprocessingRunReplay.h"
#include "preprocessing/PreviewChain.h"
#include "signal/EDFParser.h"
#include "signal/InputContract.h"
#include "signal/SignalDataReader.h"
#include "support/EdfTestFile.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

using Writer = EDFAnnotatedCopyWriter;
using testing::annotationSignal;
using testing::EdfTestFile;
using testing::EdfTestSignal;

BadChannelMark mark(int index, const std::string& label, bool confirmed) {
    BadChannelMark m;
    m.channelIndex = index;
    m.channelLabel = label;
    m.confirmedByUser = confirmed;
    return m;
}

// A label's position in the list is its component number, since the scores are appended in order.
// The removed numbers are not checked against that list, which lets a test name a component that
// has no score.
PreprocessingICARemoval removal(std::vector<std::int64_t> removed, std::vector<ICAComponentLabel> labels) {
    PreprocessingICARemoval r;
    for (auto l : labels) {
        ICAComponentScores s;
        s.label = l;
        r.decomposition.scores.push_back(s);
    }
    r.removed = std::move(removed);
    return r;
}

TEST(PreprocessingChangeSummary, ItemsInTheirOrder) {
    EXPECT_EQ(joinedAsPhrase({}), "");
    EXPECT_EQ(joinedAsPhrase({"Fp1", "Fp2", "F7"}), "Fp1, Fp2 and F7");
    EXPECT_EQ(preprocessingChangeSummary(PreprocessingRun{}), "No change to the signal");

    using L = ICAComponentLabel;
    PreprocessingRun run;
    // The removed components are given out of order to show that the text sorts them and groups
    // them by label: 0 and 3 are eye, 7 is muscle.
    run.icaRemoval =
        removal({7, 0, 3}, {L::eye, L::brain, L::brain, L::eye, L::brain, L::brain, L::brain, L::muscle});
    run.badChannels = {mark(5, "T7", true), mark(6, "T8", false)};
    PreprocessingInputContract contract;
    // Channel 5 is T7, the confirmed mark. T8 is neither confirmed nor interpolated and must not
    // appear as rebuilt.
    contract.interpolatedChannelIndexes = std::vector<std::int64_t>{5};
    run.inputContract = contract;
    DriftDetrendSettings drift;
    drift.method = DetrendMethod::linear;
    drift.highPassCutoffHz = 0.5;
    drift.notchHz = 50;
    run.driftSettings = drift;
    PreprocessingReferenceSettings reference;
    reference.method = PreprocessingReferenceMethod::commonAverage;
    run.referenceSettings = reference;
    // The steps appear in a fixed order, whatever order the settings were filled in. Two label
    // groups are joined with "and"; the four groups further down are separated by semicolons.
    EXPECT_EQ(
        preprocessingChangeSummary(run),
        "ICA, IC00 and IC03 eye and IC07 muscle removed; T7 rebuilt; high-pass 0.5 Hz; linear detrend; notch "
        "50 Hz; common average reference");
    // The short note names only the notch and the removed components here; high-pass, detrend and
    // reference are left to the longer summary.
    EXPECT_EQ(Writer::cleaningNote(run), "N:50Hz ICA cleaned: IC00 IC03 IC07 removed");
    EXPECT_EQ(Writer::cleaningAnnotationText(run).substr(0, 36), "EEG Nevoscan: Cleaned with ICA (ICA,");

    PreprocessingRun three;
    // Component -1 has no score, so it is called "other", and it sorts ahead of IC00.
    three.icaRemoval = removal({0, 1, 2, -1}, {L::eye, L::muscle, L::heart});
    EXPECT_EQ(preprocessingChangeSummary(three),
              "ICA, IC-1 other; IC00 eye; IC01 muscle; IC02 heart removed");
    PreprocessingRun none;
    // An ICA removal that is present but empty still selects the ICA wording, with nothing in the
    // list. A high-pass of 0 counts as no filter and isn't mentioned.
    none.icaRemoval = removal({}, {});
    none.driftSettings = DriftDetrendSettings{};
    none.driftSettings->highPassCutoffHz = 0;
    EXPECT_EQ(preprocessingChangeSummary(none), "ICA,  removed");
    EXPECT_EQ(Writer::cleaningNote(none), "ICA cleaned:  removed");
    EXPECT_EQ(Writer::cleaningNote(PreprocessingRun{}), "Preprocessed in EEG Nevoscan");
}

TEST(EDFCleanedCopy, LimitsMarginsAndBlocks) {
    // A header number field holds eight characters, so the decimals give way to the sign and the
    // whole digits: "-6553.60" and "6553.600" are both eight long. -9999999 just fits; -10000000
    // would need nine, and cutting it would make the limit ten times too small.
    EXPECT_EQ(Writer::physicalLimitText(-6553.6), "-6553.60");
    EXPECT_EQ(Writer::physicalLimitText(6553.6), "6553.600");
    EXPECT_EQ(Writer::physicalLimitText(-9999999), "-9999999");
    EXPECT_FALSE(Writer::physicalLimitText(-1e7));  // never cut to "-1000000"

    struct Margin {
        std::optional<double> highPass;
        std::optional<double> notch;
        std::optional<double> q;
        double expected;
    };
    // A lower high-pass cutoff needs a longer margin, but not in proportion: 1 Hz gives 3 s and
    // 0.01 Hz gives 60 s. A 50 Hz notch beside the 1 Hz high-pass doesn't add to its 3 s, and
    // alone it gives 2 s, the same as a run with no filter at all.
    for (const Margin& m : std::vector<Margin>{{1.0, std::nullopt, std::nullopt, 3},
                                               {1.0, 50.0, 35.0, 3},
                                               {0.01, std::nullopt, std::nullopt, 60},
                                               {std::nullopt, 50.0, std::nullopt, 2},
                                               {std::nullopt, 10.0, std::nullopt, 6}}) {
        PreprocessingRun run;
        run.driftSettings = DriftDetrendSettings{};
        run.driftSettings->highPassCutoffHz = m.highPass;
        run.driftSettings->notchHz = m.notch;
        run.driftSettings->notchQ = m.q;
        EXPECT_DOUBLE_EQ(PreprocessingRunReplay::filterMarginSeconds(run), m.expected);
    }
    EXPECT_EQ(PreprocessingRunReplay::filterMarginSeconds(PreprocessingRun{}), 2);

    // 256 Hz, 32 inputs, 1 s records: 732 records would read 732 + 4 s of 32 channels, more than the
    // reader takes at once; the block is held to what fits with its margins.
    EDFSegmentPlan plan;
    plan.recordDuration = 1;
    plan.channels.resize(1);
    plan.channels[0].sourceSampleRate = 256;
    plan.channels[0].sampleRate = 256;
    plan.channels[0].samplesPerRecord = 256;
    PreprocessingRun run;
    PreprocessingInputContract contract;
    // Only the number of inputs matters here. The block is limited by the 32 channels that have to
    // be read, not by the one channel that is written.
    contract.inputChannelIndexes.resize(32);
    run.inputContract = contract;
    // 4194304 / 8192 = 512 s of 32 channels fit in one read. Taking off the 2 s margin on each
    // side leaves 508 records of 1 s.
    EXPECT_EQ(EDFCleanedCopy::recordsPerBlock(plan, run), 4194304 / (256 * 32) - 4);
    // A block length is reported only when it can change the result. Of the cases here that is the
    // linear detrend, which is fitted to each block; no drift settings and the moving median give
    // none.
    EXPECT_FALSE(plan.cleanedBlockSeconds(run));
    run.driftSettings = DriftDetrendSettings{};
    run.driftSettings->method = DetrendMethod::movingMedian;
    EXPECT_FALSE(plan.cleanedBlockSeconds(run));
    run.driftSettings->method = DetrendMethod::linear;
    EXPECT_EQ(plan.cleanedBlockSeconds(run), 508.0);
    plan.sourceRecords.resize(10);
    // Two signals with the annotation one: a header of 256 * 3 = 768 bytes. Each record has 256
    // samples of 3 bytes plus 120 annotation bytes, 888 in all, and 768 + 10 * 888 = 9648.
    EXPECT_EQ(plan.estimatedCleanedFileBytes(120), 9648);

    plan.startSeconds = 0;
    plan.endSeconds = 10;
    const auto lines = plan.cleanedSummaryLines(run, 0, false, 0, plan.cleanedBlockSeconds(run));
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "File: BDF+C, 24-bit (cleaned values need more than 16 bits).",
                  "Data: the saved run's signal; the header and an annotation at the start say so.",
                  "Range: 00:00.000 to 00:10.000 of the recording, " + formatGapDuration(10) +
                      " in 10 data "
                      "records of " +
                      formatGapDuration(1) + ".",
                  "Channels: 1 channel at 256 Hz, in microvolts.",
                  "The run's detrend is fitted to each block of " + formatGapDuration(508) +
                      ", as to each analysis window.",
                  "Annotations: 0, with times from the start of the copy, after the one that says how the "
                  "data were cleaned.",
                  "Size: about " + fileByteCountText(9648) + ".",
              }));
    // Without a block length the detrend line drops out, so the annotations line moves up from
    // index 5 to 4.
    EXPECT_EQ(plan.cleanedSummaryLines(run, 2, true, 1, std::nullopt)[4],
              "Annotations: only the one that says how the data were cleaned.");
}

// Fz and Cz in µV, a Status channel of trigger codes; 20 records of 1 s at 64 Hz.
EdfTestFile cleanedSource() {
    EdfTestFile f;
    f.bdf = true;
    f.reserved = "BDF+C";
    f.records = 20;
    EdfTestSignal fz;
    fz.label = "Fz";
    fz.samplesPerRecord = 64;
    // These limits make one digital step 0.001 µV, so the sine of 40000 steps below is 40 µV high
    // on a 3 µV offset.
    fz.physicalMin = -8388.608;
    fz.physicalMax = 8388.607;
    fz.digitalMin = -8388608;
    fz.digitalMax = 8388607;
    fz.prefiltering = "HP:0.1Hz";
    fz.digital = [](std::int64_t i) {
        return static_cast<std::int64_t>(std::lround(40000 * std::sin(0.2 * i) + 3000));
    };
    // Starts as a copy of Fz to share its rate and calibration. The empty prefiltering gives a
    // channel with no recorded filter text.
    EdfTestSignal cz = fz;
    cz.label = "Cz";
    cz.prefiltering = "";
    cz.digital = [](std::int64_t i) {
        return static_cast<std::int64_t>(std::lround(25000 * std::cos(0.13 * i)));
    };
    EdfTestSignal status = fz;
    status.label = "Status";
    status.unit = "Boolean";
    // Integer division by the 64 samples of a record: 255 for i from 0 to 63, 0 from 64 to 191,
    // then 255 again from 192.
    status.digital = [](std::int64_t i) { return (i / 64) % 3 == 0 ? 255 : 0; };
    f.channels = {fz, cz, status, annotationSignal(60)};
    return f;
}

TEST(EDFCleanedCopy, WritesTheRunsSignalAndKeepsTriggerCodes) {
    files::ScopedTempDirectory dir("cleaned");
    const auto source = dir.path() / "source.bdf";
    cleanedSource().write(source);
    const EDFHeader header = EDFParser::parseHeader(source);
    Recording recording = nevo::testing::minimalRecording();
    recording.channels = header.channels;

    PreprocessingReferenceSettings average;
    average.method = PreprocessingReferenceMethod::commonAverage;
    PreprocessingRun run;
    run.recordingId = recording.id;
    run.referenceSettings = average;
    // The run takes in and produces only Fz and Cz. Status, index 2, is requested below all the
    // same and has to come from the source.
    run.inputContract = fixedReferenceInputContract({0, 1}, {}, average, recording, {});

    EDFSegmentRequest request;
    // 3 to 13 s falls on record borders, so the copy takes source records 3 to 12, ten in all.
    request.startSeconds = 3;
    request.endSeconds = 13;
    request.channelIndexes = {0, 1, 2};
    const EDFSegmentPlan plan = EDFSegmentPlan::make(request, header);
    const auto out = dir.path() / "cleaned.bdf";
    const auto result = Writer::writeCleanedCopy(
        plan, recording, run, source, header, {{0, std::nullopt, Writer::cleaningAnnotationText(run)}}, out);
    EXPECT_EQ(result.clippedSamples, 0);
    // Records last 1 s, so the number of records per block is also its length in seconds.
    EXPECT_EQ(result.blockSeconds, static_cast<double>(EDFCleanedCopy::recordsPerBlock(plan, run)));

    const EDFHeader written = EDFParser::parseHeader(out);
    ASSERT_EQ(written.channels.size(), 4u);
    EXPECT_EQ(written.numberOfDataRecords, 10);
    EXPECT_EQ(written.headerBytes, 256 * 5);
    EXPECT_EQ(written.channels[0].physicalDimension, "uV");
    // The recorded filter text stays in front and the run's note is added after it.
    EXPECT_EQ(written.channels[0].prefiltering, "HP:0.1Hz Preprocessed in EEG Nevoscan");
    EXPECT_EQ(written.channels[2].physicalDimension, "Boolean");  // kept as recorded
    EXPECT_EQ(written.channels[2].digitalMax, 8388607);

    // The copy holds Fz and Cz minus their mean over the same 10 s, within one digital step.
    const auto raw = normalizeTracesToMicrovolts(SignalDataReader(source, header).read({0, 1}, 3, 10));
    // The copy's clock starts at the requested start, so its second 0 is the source's second 3.
    const auto copy = SignalDataReader(out, written).read({0, 1, 2}, 0, 10);
    ASSERT_EQ(copy.size(), 3u);
    // 33554.43 / 16777215 is about 0.002 µV, twice the source's step, because the copy's limits
    // are twice as wide.
    const double step = 2 * 16777.215 / 16777215;  // r = 2 x 8388.608 µV
    for (std::size_t i = 0; i < raw[0].samples.size(); ++i) {
        // With two channels, subtracting the mean leaves equal and opposite values: 10 and 4 have
        // the mean 7 and become 3 and -3.
        const double mean = (raw[0].samples[i] + raw[1].samples[i]) / 2;
        ASSERT_NEAR(copy[0].samples[i], raw[0].samples[i] - mean, step) << i;
        ASSERT_NEAR(copy[1].samples[i], raw[1].samples[i] - mean, step) << i;
    }
    const auto status = SignalDataReader(source, header).read({2}, 3, 10);
    // Compared exactly, with no tolerance, since a trigger code that is off by one step is a
    // different code.
    EXPECT_EQ(copy[2].samples, status[0].samples);

    // A voltage channel the run does not produce is refused, and nothing is left behind.
    PreprocessingRun narrow = run;
    // The run now covers Fz alone while the plan still asks for Cz. The reference settings are
    // cleared too, so that they agree with a contract made without a reference.
    narrow.inputContract = fixedReferenceInputContract({0}, {}, std::nullopt, recording, {});
    narrow.referenceSettings.reset();
    const auto refused = dir.path() / "refused.bdf";
    EXPECT_THROW(Writer::writeCleanedCopy(plan, recording, narrow, source, header, {}, refused),
                 EDFSegmentError);
    EXPECT_FALSE(std::filesystem::exists(refused));
}

}  // namespace
}  // namespace nevo
