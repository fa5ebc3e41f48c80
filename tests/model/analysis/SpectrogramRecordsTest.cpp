/*
 * Checks how the description of a spectrogram channel is derived from its computed result and its
 * source trace, and which JSON keys the spectrogram records need. The result supplies segment,
 * overlap and hop in samples, the trace supplies units and position in time, and derive combines
 * them into gaps, overlaps and a readable note. The JSON tests use the same two builders, passing
 * a full and a minimal record to the shared contract check.
 */
#include <gtest/gtest.h>

#include "model/analysis/SpectrogramRecords.h"
#include "support/RecordContract.h"

using namespace nevo;
using nevo::testing::expectRecordContract;
using nevo::testing::RecordContract;

namespace {

// The arguments are segment length, overlap and hop, the three numbers that decide between gap,
// overlap and abutting windows. The rest stays fixed: the minimum and maximum agree with the power
// values, and the resolution of 0.5 Hz fits 256 / 512.
SpectrogramChannelResult result(std::int64_t l, std::int64_t o, std::int64_t h, double fs = 256) {
    SpectrogramChannelResult r;
    r.channelIndex = 3;
    r.channelLabel = "Cz";
    r.sampleRate = fs;
    r.times = {1, 2};
    r.frequencies = {0, 0.5};
    r.powerDB = {{-10, -20}, {-11, -21}};
    r.minDB = -21;
    r.maxDB = -10;
    r.segmentLengthSamples = l;
    r.overlapSamples = o;
    r.hopSamples = h;
    r.frequencyResolution = 0.5;
    r.actualMaxFrequency = 0.5;
    return r;
}

// The 2560 samples at 256 Hz last 10 seconds, so the trace runs from 10 to 20. The first sample
// index agrees with the start: 10 * 256 = 2560. Spaces in the original unit are deliberate, as
// they must reach the metadata unchanged.
SignalTrace trace() {
    SignalTrace t;
    t.channelIndex = 3;
    t.label = "Cz";
    t.sampleRate = 256;
    t.startTime = 10;
    t.samples.assign(2560, 0.0);
    t.unit = "uV";
    t.originalUnit = " uV\n";
    t.unitScaleToMicrovolts = 1;
    t.firstSampleIndex = 2560;
    return t;
}

TEST(SpectrogramRecords, MetadataFollowsResultAndTrace) {
    // The hop of 600 is longer than the segment of 512, so samples between two windows are left
    // out although an overlap of 256 was asked for.
    const SpectrogramChannelMetadata m = SpectrogramChannelMetadata::derive(result(512, 256, 600), trace());
    // Built from the channel index, because this result has no derived channel id.
    EXPECT_EQ(m.channelID, "channel-3");
    EXPECT_EQ(m.physicalDimension, "uV");
    EXPECT_EQ(m.originalPhysicalDimension, " uV\n");
    EXPECT_EQ(m.normalizedPowerUnit, "uV\u00b2/Hz");
    // The gap is hop minus segment: 600 - 512 = 88 samples, and 88 / 256 = 0.34375 seconds.
    EXPECT_EQ(m.gapSamples, 88);
    EXPECT_DOUBLE_EQ(m.gapSeconds, 0.34375);
    // Segment minus hop would be -88; the effective overlap stops at 0, and the difference is
    // reported as the gap instead.
    EXPECT_EQ(m.effectiveOverlapSamples, 0);
    // The nominal hop comes from the requested overlap, 512 - 256 = 256, and is kept beside the
    // actual hop of 600.
    EXPECT_EQ(m.nominalHopSamples, 256);
    EXPECT_EQ(m.actualStartTime, 10);
    // Start plus samples over rate: 10 + 2560 / 256 = 20.
    EXPECT_EQ(m.actualEndTime, 20);
    EXPECT_EQ(m.firstSampleIndex, 2560);
    // The note shows both nominal and actual figures. It rounds the gap to three decimals, 0.344,
    // but writes the hop in full as 2.34375.
    EXPECT_EQ(m.windowingNote(),
              "fs 256 Hz; uV\u00b2/Hz; segment 512; nominal overlap 256; nominal hop 256; actual hop 600 "
              "(2.34375 s); "
              "gap 88 samples (0.344 s); cap not applied");

    // Hop equal to segment is the borderline case: neither gap nor overlap is reported. The sparse
    // sampling flag alone switches the note to the applied cap, whatever the hop is.
    SpectrogramChannelResult capped = result(512, 0, 512);
    capped.sparseSampling = true;
    capped.derivedChannelID = "bipolar-1";
    const auto abut = SpectrogramChannelMetadata::derive(capped, trace());
    // A derived channel id takes precedence over the one made from the index, which is still 3
    // here.
    EXPECT_EQ(abut.channelID, "bipolar-1");
    EXPECT_EQ(
        abut.windowingNote(),
        "fs 256 Hz; uV\u00b2/Hz; segment 512; nominal overlap 0; nominal hop 512; actual hop 512 (2 s); "
        "windows abut; no overlap or gap; 400-bin cap applied");
    // The effective overlap is segment minus actual hop: 512 - 128 = 384 samples.
    const auto overlapping = SpectrogramChannelMetadata::derive(result(512, 384, 128), trace());
    EXPECT_NE(overlapping.windowingNote().find("; effective overlap 384 samples; cap not applied"),
              std::string::npos);

    // With a rate of 0 the seconds cannot be computed by division, so they are reported as 0,
    // though the hop still leaves 88 samples between windows.
    SpectrogramChannelResult noRate = result(512, 0, 600, 0);
    EXPECT_EQ(SpectrogramChannelMetadata::derive(noRate, trace()).gapSeconds, 0);
    EXPECT_EQ(SpectrogramChannelMetadata::derive(noRate, trace()).actualHopSeconds, 0);
}

TEST(SpectrogramRecords, ChannelResultJson) {
    // Fills in the six optional fields on top of the plain result; the same plain result is passed
    // at the end as the minimal record.
    SpectrogramChannelResult full = result(512, 256, 256);
    full.warnings = {"w"};
    full.derivedChannelID = "d";
    full.sampleCount = 2560;
    full.actualSampleOriginTime = 10;
    full.firstSampleIndex = 2560;
    full.algorithmVersion = std::string(kSpectrogramIntegrityVersion);
    full.fftLength = 512;
    expectRecordContract(RecordContract<SpectrogramChannelResult>{
        full,
        {"channelIndex", "channelLabel", "sampleRate", "times", "frequencies", "powerDB", "minDB", "maxDB",
         "segmentLengthSamples", "overlapSamples", "hopSamples", "sparseSampling", "frequencyResolution",
         "actualMaxFrequency", "warnings"},
        {"derivedChannelID", "sampleCount", "actualSampleOriginTime", "firstSampleIndex", "algorithmVersion",
         "fftLength"},
        result(512, 256, 256)});
}

TEST(SpectrogramRecords, ParametersJson) {
    SpectrogramParameters p;
    p.recordingLabel = "R1";
    p.selectedChannelLabels = {"Cz"};
    p.analyzedChannelLabels = {"Cz"};
    p.sampleRateSummary = "256 Hz";
    p.channelMetadata = {SpectrogramChannelMetadata::derive(result(512, 256, 256), trace())};
    p.timeBinSamplingNote = "note";
    p.requestedMaxFrequency = 80;
    // Copied before the unit metadata is set, so p remains the minimal record without that key.
    SpectrogramParameters full = p;
    full.psdUnitMetadata = PSDUnitMetadata::fromTraces({trace()});
    expectRecordContract(RecordContract<SpectrogramParameters>{full,
                                                               {"recordingLabel",
                                                                "selectedChannelLabels",
                                                                "analyzedChannelLabels",
                                                                "startTime",
                                                                "duration",
                                                                "sampleRateSummary",
                                                                "montageReferenceState",
                                                                "filterDownsampleState",
                                                                "dataSource",
                                                                "channelMetadata",
                                                                "windowTaper",
                                                                "segmentLengthSummary",
                                                                "requestedOverlap",
                                                                "nominalOverlapSummary",
                                                                "actualHopSamplesSummary",
                                                                "actualHopSecondsSummary",
                                                                "timeBinSamplingNote",
                                                                "frequencyResolutionSummary",
                                                                "requestedMaxFrequency",
                                                                "actualMaxFrequencySummary"},
                                                               {"psdUnitMetadata"},
                                                               p});
    // A reference into p, whose metadata was derived from a trace with unit, scale and position,
    // so the six optional fields are filled. The minimal record is a copy, and clearing its fields
    // leaves p as it was.
    const SpectrogramChannelMetadata& m = p.channelMetadata.front();
    SpectrogramChannelMetadata minimal = m;
    minimal.channelID.reset();
    minimal.originalPhysicalDimension.reset();
    minimal.unitScaleToMicrovolts.reset();
    minimal.actualStartTime.reset();
    minimal.actualEndTime.reset();
    minimal.firstSampleIndex.reset();
    expectRecordContract(RecordContract<SpectrogramChannelMetadata>{
        m,
        {"channelIndex", "channelLabel", "sampleRate", "physicalDimension", "normalizedPowerUnit",
         "segmentLengthSamples", "nominalOverlapSamples", "nominalHopSamples", "actualHopSamples",
         "actualHopSeconds", "timeBinCapApplied", "effectiveOverlapSamples", "gapSamples", "gapSeconds",
         "frequencyResolution", "actualMaxFrequency"},
        {"channelID", "originalPhysicalDimension", "unitScaleToMicrovolts", "actualStartTime",
         "actualEndTime", "firstSampleIndex"},
        minimal});
}

}  // namespace
