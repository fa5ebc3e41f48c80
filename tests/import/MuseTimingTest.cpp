/*
 * Feeds synthetic headband rows to the collector and checks the timing it derives from them:
 * sample rate, runs, gaps, markers and the texts shown for them. The first group adds rows one at
 * a time through addSample, addMissingRow and addOtherRow, then calls finish for the result or the
 * refusal. The second group writes whole CSV files, passes them to inspect and in two tests hands
 * that inspection on to convert. The times come from formulas with a repeatable jitter, so
 * expected values can be worked out by hand and a failure repeats exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "import/CSVConversion.h"
#include "import/CSVImport.h"
#include "import/MuseCollector.h"
#include "support/CSVFiles.h"

namespace testsupport = nevo::testsupport;
using namespace nevo::CSVImport;

namespace {

MuseLayout layout() {
    return MuseLayout{0, {1, 2, 3, 4}, {}, std::nullopt, std::nullopt};
}

// A deterministic jitter in [-amplitude, amplitude].
double jitter(std::int64_t i, double amplitude) {
    // The remainder h runs from 0 to 999, so dividing by 999 reaches both ends of the range. For i
    // = 0, h is 0 and the result is -amplitude; for i = 1, h is 761 and the result is about 0.52 *
    // amplitude.
    const std::uint64_t h = (static_cast<std::uint64_t>(i) * 2654435761u) % 1000;
    return (static_cast<double>(h) / 999.0 * 2 - 1) * amplitude;
}

// Round to `decimals` places, as an export would write the time.
double written(double t, int decimals) {
    // With 3 decimals f is 1000, so 1000.00390625 becomes 1000004 after rounding and 1000.004
    // after the division.
    const double f = std::pow(10.0, decimals);
    return std::round(t * f) / f;
}

// Sample i lies at start + i / rate plus its jitter, and rounding comes last so that the time
// holds no more decimals than the count passed with it. At 256 Hz samples are about 3.9 ms apart;
// the default jitter moves two neighbours at most 2 ms closer, so times still increase.
void addSamples(MuseCollector& c, double start, std::int64_t count, double rate,
                double jitterAmplitude = 0.001, int decimals = 6) {
    for (std::int64_t i = 0; i < count; ++i)
        c.addSample(decimals, std::nullopt, HeadbandState::unknown, "",
                    written(start + static_cast<double>(i) / rate + jitter(i, jitterAmplitude), decimals));
}

}  // namespace

TEST(MuseTiming, SteadyExportIsOneRunWithAgreeingClocks) {
    MuseCollector c(layout());
    addSamples(c, 1000, 60 * 256, 256);
    const MuseTiming t = c.finish();
    EXPECT_EQ(t.sampleCount, 60 * 256);
    EXPECT_EQ(t.sampleRate, 256);
    EXPECT_NEAR(t.measuredRate, 256, 0.1);
    // A run holds its first sample, its sample count and its position on the time grid. Without a
    // gap there is a single run from sample 0 at position 0.
    EXPECT_EQ(t.runs, (std::vector<nevo::CSVImport::Run>{{0, 60 * 256, 0}}));
    EXPECT_TRUE(t.gaps.empty());
    EXPECT_GE(t.jitterSeconds, 0.004);
    EXPECT_LE(t.jitterSeconds, 0.0065);
    EXPECT_NEAR(t.timestampResolution, 1e-6, 1e-12);
    // With times written to the microsecond the threshold stays at 0.03 s, more than seven sample
    // intervals at 256 Hz, so a jitter of 1 ms cannot reach it.
    EXPECT_EQ(t.gapThresholdSeconds, 0.03);
    EXPECT_LT(t.largestPauseSeconds, t.gapThresholdSeconds);
    EXPECT_EQ(t.clockText(), "Sample clock and timestamps agree");
    EXPECT_EQ(t.gapsText(), "None found");
}

TEST(MuseTiming, CoarseTimestampsRaiseTheGapThreshold) {
    MuseCollector c(layout());
    // One decimal puts about 25.6 samples on the same written time, after which the time jumps by
    // 0.1 s. A threshold of 0.03 s would take each jump for a gap, so it must grow with the
    // resolution, here to twice 0.1 s.
    addSamples(c, 50, 40 * 256, 256, 0, 1);
    const MuseTiming t = c.finish();
    EXPECT_DOUBLE_EQ(t.timestampResolution, 0.1);
    EXPECT_DOUBLE_EQ(t.gapThresholdSeconds, 0.2);
    EXPECT_TRUE(t.gaps.empty());
    EXPECT_NE(t.timestampsText().find("written to 0.1 s only"), std::string::npos);
}

TEST(MuseTiming, MissingRowsBetweenSamplesBecomeAGap) {
    MuseCollector c(layout());
    const double r = 256;
    // These rows lie between 9.9 and 9.924 s, ahead of the first sample near 10 s. They count as
    // missing rows but open no gap, because no sample comes before them.
    for (int i = 0; i < 25; ++i)
        c.addMissingRow(6, std::nullopt, "", 9.9 + i * 0.001);  // before the first sample
    std::int64_t index = 0;
    // The loop makes 40 * 256 + 25 rows and 25 of them have no values, so index ends at 10240. It
    // counts samples only, while i counts positions on the time grid.
    for (std::int64_t i = 0; i < 40 * 256 + 25; ++i) {
        const double t = 10 + static_cast<double>(i) / r + jitter(i, 0.001);
        // The comma in the else branch keeps the call and ++index in one statement, so index does
        // not advance for a missing row.
        if (i >= 5000 && i < 5025)
            c.addMissingRow(6, std::nullopt, "", t);
        else
            c.addSample(6, std::nullopt, HeadbandState::unknown, "", t), ++index;
    }
    const MuseTiming t = c.finish();
    // 25 rows before the first sample and 25 between samples make 50, although only the second
    // group shows up as a gap.
    EXPECT_EQ(t.missingRows, 50);
    ASSERT_EQ(t.gaps.size(), 1u);
    // The tolerance of 1e-12 is far below the 1 ms jitter, so the length has to be a whole number
    // of grid steps, 25 / 256 = 0.09765625 s, and not a difference of two timestamps.
    EXPECT_NEAR(t.gaps[0].durationSeconds, 25 / r, 1e-12);
    ASSERT_EQ(t.runs.size(), 2u);
    EXPECT_EQ(t.runs[0], (nevo::CSVImport::Run{0, 5000, 0}));
    // The second run starts with sample 5000 but at grid position 5025. The difference of 25 is
    // the gap, and the run holds the remaining 5240 samples.
    EXPECT_EQ(t.runs[1], (nevo::CSVImport::Run{5000, index - 5000, 5025}));
    EXPECT_EQ(t.missingRowsText(), "50 rows without values from the headband (NaN) are part of the gaps");
    EXPECT_EQ(t.clockText(), "Sample clock and timestamps agree");
}

// Feeds the same jittered clock to two collectors with a different fault from sample 6000 on. In
// one the times return to the old schedule, in the other they stay 2 s behind it. Both show a long
// pause at the same place, so only the samples after it can tell a delay from a loss.
TEST(MuseTiming, CaughtUpDelayIsNoGapButARealLossIs) {
    const double r = 256;
    MuseCollector delayed(layout());
    MuseCollector lost(layout());
    const std::int64_t m = 6000;
    for (std::int64_t i = 0; i < 60 * 256; ++i) {
        const double base = 100 + static_cast<double>(i) / r + jitter(i, 0.001);
        // A burst delayed by half a second whose samples then arrive until they are back on time.
        const double late = i >= m ? std::max(base, 100 + static_cast<double>(m) / r + 0.5) : base;
        delayed.addSample(6, std::nullopt, HeadbandState::unknown, "", late);
        lost.addSample(6, std::nullopt, HeadbandState::unknown, "", base + (i >= m ? 2.0 : 0.0));
    }
    const MuseTiming d = delayed.finish();
    EXPECT_TRUE(d.gaps.empty());
    // The step from sample 5999 to 6000 is half a second plus one sample interval, less at most 1
    // ms of jitter. It is reported as a pause even though it is no gap.
    EXPECT_GE(d.largestPauseSeconds, 0.5);
    EXPECT_NE(d.timestampsText().find("; pauses up to 0.5"), std::string::npos);

    const MuseTiming l = lost.finish();
    ASSERT_EQ(l.gaps.size(), 1u);
    // The allowance is one and a half sample intervals, about 5.9 ms, since the length found may
    // differ from 2 s by a grid step.
    EXPECT_NEAR(l.gaps[0].durationSeconds, 2.0, 1.5 / r);
    EXPECT_NEAR(l.gaps[0].startSeconds, static_cast<double>(m) / r, 1e-9);
    EXPECT_EQ(l.runs.size(), 2u);
    // The shift of 2 s has to end up in the gap. If it were spread over the sample clock, the
    // offset would be far above 10 ms.
    EXPECT_LT(std::fabs(l.clockOffsetSeconds), 0.01);
}

TEST(MuseTiming, ClockTimesThatWrapContinue) {
    MuseCollector c(layout());
    for (std::int64_t i = 0; i < 20 * 256; ++i) {
        // The clock starts at 3590 s and falls back to 0 after 10 s, at sample 2560. The period of
        // 3600 passed with each sample lets the collector carry on from there, so the 20 s stay
        // one run at 256 Hz.
        const double t = std::fmod(3590.0 + static_cast<double>(i) / 256, 3600.0);
        c.addSample(3, 3600.0, HeadbandState::unknown, "", written(t, 3));
    }
    const MuseTiming t = c.finish();
    EXPECT_TRUE(t.gaps.empty());
    EXPECT_EQ(t.sampleRate, 256);
    EXPECT_EQ(t.runs.size(), 1u);
}

// Checks the ways finish can refuse its samples. Rows a second apart and a lone sample raise
// ImportError, while a steady rate of 128 Hz raises NotAMuseRate, which carries the measured rate.
// The last case shows that 220 Hz is accepted as well as 256 Hz.
TEST(MuseTiming, AveragedAndForeignRatesAreRefused) {
    MuseCollector averaged(layout());
    addSamples(averaged, 0, 100, 1, 0);
    try {
        averaged.finish();
        FAIL() << "averaged rows accepted";
    } catch (const ImportError& e) {
        EXPECT_EQ(e, ImportError::averagedRows(1));
        EXPECT_NE(std::string(e.what()).find("one row about every 1 s,"), std::string::npos);
    }
    MuseCollector slow(layout());
    // No jitter is added, so only the rounding to six decimals disturbs the times and the rate can
    // be checked to 1e-4.
    addSamples(slow, 0, 30 * 128, 128, 0);
    try {
        slow.finish();
        FAIL() << "128 Hz accepted";
    } catch (const MuseCollector::NotAMuseRate& e) {
        EXPECT_NEAR(e.rate, 128, 1e-4);
    }
    MuseCollector one(layout());
    // A single timestamp has no interval, so no rate can be derived from it.
    addSamples(one, 0, 1, 256);
    EXPECT_THROW(one.finish(), ImportError);
    MuseCollector at220(layout());
    addSamples(at220, 0, 30 * 220, 220);
    EXPECT_EQ(at220.finish().sampleRate, 220);
}

TEST(MuseTiming, MarkersAndHeadbandOffOnTheGrid) {
    MuseCollector c(layout());
    const double r = 256;
    for (std::int64_t i = 0; i < 40 * 256; ++i) {
        const double t = 500 + static_cast<double>(i) / r;
        std::string marker;
        if (i == 1000) marker = "/Marker/1";
        if (i == 2000) marker = "/muse/elements/blink";
        // The band is off for samples 2560 to 3839. That is 1280 samples, which gives a start of
        // 2560 / 256 = 10 s and a length of 5 s.
        const HeadbandState hb = i >= 2560 && i < 3840 ? HeadbandState::off : HeadbandState::on;
        c.addSample(6, std::nullopt, hb, marker, t);
        // The event lies 1 ms after sample 3000 and before sample 3001, which follows after 3.9
        // ms, so the rows stay in time order.
        if (i == 3000) c.addOtherRow(6, std::nullopt, "/muse/event/connected", t + 0.001);
    }
    const MuseTiming t = c.finish();
    ASSERT_EQ(t.markers.size(), 3u);
    EXPECT_EQ(t.markers[0].text, "Marker 1");
    EXPECT_NEAR(t.markers[0].seconds, 1000 / r, 1e-6);
    // The marker's own time is put into the expected value so that this line compares only text
    // and flag. The next line checks the time with a tolerance.
    EXPECT_EQ(t.markers[1], (Marker{t.markers[1].seconds, "Blink (Muse)", true}));
    EXPECT_NEAR(t.markers[1].seconds, 2000 / r, 1e-6);
    EXPECT_EQ(t.markers[2].text, "Headband connected");
    EXPECT_NEAR(t.markers[2].seconds, 3000 / r + 0.001, 1e-6);  // an event row keeps its own time
    ASSERT_EQ(t.headbandOff.size(), 1u);
    EXPECT_NEAR(t.headbandOff[0].startSeconds, 10, 1e-12);
    EXPECT_NEAR(t.headbandOff[0].durationSeconds, 5, 1e-12);
    // Only the blink has the detection flag set, so it is counted apart from the other two.
    EXPECT_EQ(t.markersText(), "2 markers and events, 1 headband detection (blink, jaw clench)");
}

TEST(MuseTiming, MarkerTexts) {
    struct Case {
        const char* cell;
        MarkerText text;
    };
    // The cells cover surrounding spaces, trailing words after a known path, a path in other
    // letter case, free text that passes through unchanged, and a blank cell that becomes
    // "Marker". The flag is true just for the blink and jaw clench detections.
    for (const Case& c : {Case{"/Marker/1", {"Marker 1", false}},
                          Case{" /muse/event/connected ", {"Headband connected", false}},
                          Case{"/muse/event/disconnected now", {"Headband disconnected", false}},
                          Case{"/muse/event/battery_low", {"Headband battery low", false}},
                          Case{"/muse/elements/jaw_clench", {"Jaw clench (Muse)", true}},
                          Case{"/muse/Elements/blink", {"Blink (Muse)", true}},
                          Case{"stimulus on", {"stimulus on", false}}, Case{"   ", {"Marker", false}}}) {
        EXPECT_EQ(markerText(c.cell), c.text) << c.cell;
    }
    EXPECT_EQ(markerText(std::string(200, 'x')).text.size(), 120u);
}

TEST(MuseTiming, RangeMinima) {
    std::vector<float> lags;
    // 37 and 101 share no factor, so any 101 neighbouring entries hold each value from 0 to 100
    // once.
    for (int i = 0; i < 1000; ++i) lags.push_back(static_cast<float>((i * 37) % 101));
    const auto blocks = blockMinima(lags);
    // The ranges are half open: {3, 5} covers the values 10 and 47 and gives 10. A plain scan
    // supplies the expected minimum for the whole list, for long and short ranges, and for the
    // last entry alone.
    for (auto [b, e] :
         std::vector<std::pair<int, int>>{{0, 1000}, {3, 5}, {60, 200}, {64, 128}, {999, 1000}, {500, 501}}) {
        float want = INFINITY;
        for (int i = b; i < e; ++i) want = std::min(want, lags[static_cast<std::size_t>(i)]);
        EXPECT_EQ(lagMinimum(lags, blocks, b, e), want) << b << " " << e;
    }
    // An empty range gives infinity, the neutral start value of a minimum.
    EXPECT_TRUE(std::isinf(lagMinimum(lags, blocks, 5, 5)));
}

namespace {

// Builds an export of nine columns with a sample row for each step. The band-power and marker rows
// in between leave the raw columns empty, which is how they differ from samples. Each row has as
// many cells as the header.
std::string museCsv(double rate, int seconds) {
    std::string out = "TimeStamp,Delta_TP9,RAW_TP9,RAW_AF7,RAW_AF8,RAW_TP10,AUX_RIGHT,HeadBandOn,Elements\n";
    // Starting 10 s after midnight keeps the first row on the same date, although its jitter is -1
    // ms.
    const double start = 1714521600 + 10;  // 2024-05-01 00:00:10 UTC
    for (int i = 0; i < static_cast<int>(rate * seconds); ++i) {
        const double t = start + i / rate + jitter(i, 0.001);
        const auto whole = static_cast<std::int64_t>(std::floor(t));
        // Rounding down keeps the value at 999 or less. Rounding 0.9996 s to the nearest
        // millisecond would give 1000 and a fourth digit.
        const auto ms = static_cast<int>(std::floor((t - static_cast<double>(whole)) * 1000));
        const std::int64_t day = whole - 1714521600;
        char clock[64];
        std::snprintf(clock, sizeof clock, "2024-05-01 %02d:%02d:%02d.%03d", static_cast<int>(day / 3600),
                      static_cast<int>(day / 60 % 60), static_cast<int>(day % 60), ms);
        const std::string v = std::to_string(800 + i % 50) + "." + std::to_string(i % 10);
        out += std::string(clock) + ",," + v + "," + v + "," + v + "," + v + ",0.5,1,\n";
        if (i % 256 == 0) out += std::string(clock) + ",0.7,,,,,,,\n";  // a band-power row
        if (i == 100) out += std::string(clock) + ",,,,,,,,/Marker/1\n";
    }
    return out;
}

}  // namespace

TEST(MuseInspection, HeadbandExportsAreRecognisedByTheirRate) {
    testsupport::CSVFiles files;
    const Inspection muse = inspect(files.write("muse.csv", museCsv(256, 35)));
    ASSERT_TRUE(std::holds_alternative<Muse>(muse.kind));
    EXPECT_EQ(muse.rowCount, 256 * 35);
    EXPECT_EQ(muse.suggestedSampleRate, 256.0);
    EXPECT_EQ(muse.rateSource, RateSource::timestamps);
    ASSERT_TRUE(muse.muse);
    // 35 s at 256 Hz are 8960 sample rows, with a band-power row at every 256th, so 35, plus one
    // marker row.
    EXPECT_EQ(muse.muse->otherRows, 36);
    EXPECT_EQ(muse.muse->markers.size(), 1u);
    EXPECT_TRUE(muse.muse->gaps.empty());
    EXPECT_TRUE(muse.timeColumns.empty());
    EXPECT_EQ(muse.sampleFilter, std::get<Muse>(muse.kind).layout);
    EXPECT_EQ(muse.columns[2].numeric, 256 * 35);
    // The values run from 800.0 to 849.9, and the lowest appears in the very first row.
    EXPECT_EQ(muse.columns[2].minimum, 800);
    EXPECT_EQ(muse.columns[6].problem(), std::nullopt);
    EXPECT_EQ(muse.columns[1].numeric, 0);  // band powers are not summarised

    const Inspection slow = inspect(files.write("slow.csv", museCsv(128, 35)));
    EXPECT_TRUE(std::holds_alternative<Generic>(slow.kind));
    EXPECT_EQ(slow.museNote, notAMuseRateText(128));
    EXPECT_NE(slow.museNote->find("The timestamps give 128 samples a second"), std::string::npos);
    // The band-power and marker rows are left out of the count here too, although the file is read
    // as a generic table.
    EXPECT_EQ(slow.rowCount, 128 * 35);
    EXPECT_EQ(slow.suggestedSampleRate, 128.0);
    EXPECT_EQ(slow.columns[0].problem(), "Not a raw EEG column");
    EXPECT_EQ(slow.columns[2].problem(), std::nullopt);
    EXPECT_TRUE(slow.sampleFilter);

    // Rows past the sampled lines that are wider than the header plus one cell.
    std::string wide = "TimeStamp,RAW_TP9,RAW_AF7,RAW_AF8,RAW_TP10\n";
    // The header has five cells and these rows have six, which is still accepted. Row 71 has eight
    // cells and is the one the error must name, counting from the first row after the header.
    for (int i = 0; i < 70; ++i) wide += "2024-05-01 00:00:00.000,1,2,3,4,5\n";
    wide += "2024-05-01 00:00:00.004,1,2,3,4,5,6,7\n";
    // The inner catch checks which error came and throws it again, so that EXPECT_THROW also fails
    // when inspect throws nothing.
    EXPECT_THROW(
        {
            try {
                inspect(files.write("wide.csv", wide));
            } catch (const ImportError& e) {
                EXPECT_EQ(e, ImportError::columnsDoNotMatchHeader(71));
                throw;
            }
        },
        ImportError);

    // Too few samples for a timing: read as a generic table without a rate.
    const Inspection few = inspect(files.write("few.csv",
                                               "TimeStamp,RAW_TP9,RAW_AF7,RAW_AF8,RAW_TP10\n"
                                               "2024-05-01 00:00:00.000,1,2,3,4\n"));
    EXPECT_TRUE(std::holds_alternative<Generic>(few.kind));
    EXPECT_EQ(few.rowCount, 1);
    EXPECT_EQ(few.suggestedSampleRate, std::nullopt);
}

// A timestamp that lies further from the export's first one than any recording lasts (here after
// 40 s of samples, in either direction) cannot be placed on the sample grid: the cell is refused
// as out of range (it is a number).
TEST(MuseInspection, ATimestampFarFromTheFirstIsOutOfRange) {
    testsupport::CSVFiles files;
    // At 256 Hz, 1e20 s would be grid position 2.56e22, beyond the 9.2e18 of a 64-bit integer.
    // -3e10 s would fit one and still has to be refused. The spelling matters as well, because the
    // message repeats the cell as written.
    for (const std::string far : {"1e20", "-3e10", "1e300", "1e+30"}) {
        std::string csv = "TimeStamp,RAW_TP9,RAW_AF7,RAW_AF8,RAW_TP10\n";
        for (int i = 0; i < 40 * 256; ++i)
            csv += nevo::numbers::fixed(1000 + i / 256.0 + jitter(i, 0.001), 6) + ",1,2,3,4\n";
        csv += far + ",1,2,3,4\n";
        // Normal samples follow, so the far time stands between good rows and is not merely the
        // end of the file.
        for (int i = 0; i < 256; ++i) csv += nevo::numbers::fixed(1041 + i / 256.0, 6) + ",1,2,3,4\n";
        try {
            const Inspection in = inspect(files.write("far.csv", csv));
            // ADD_FAILURE lets the loop go on to the remaining values, where FAIL would leave the
            // test.
            ADD_FAILURE() << far << ": read with " << (in.muse ? in.muse->gaps.size() : 0) << " gaps";
        } catch (const ImportError& e) {
            EXPECT_EQ(e, ImportError::timeOutOfRange("TimeStamp", 40 * 256 + 1, far)) << e.what();
            EXPECT_EQ(std::string(e.what()),
                      "Row " + std::to_string(40 * 256 + 1) + " of TimeStamp holds \u201C" + far +
                          "\u201D, which is out of range: no time of a recording lies that far from its "
                          "first timestamp. Nothing was imported: fix the file.");
        }
    }
}

TEST(MuseInspection, AveragedExportConvertsItsSampleRows) {
    // One averaged row a second, with marker rows between: a generic table of its sample rows.
    std::string csv = "TimeStamp,RAW_TP9,RAW_AF7,RAW_AF8,RAW_TP10,Elements\n";
    for (int i = 0; i < 40; ++i) {
        const std::string t =
            "2024-05-01 00:00:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".000";
        csv += t + "," + std::to_string(800 + i) + ",1,2,3,\n";
        // Markers follow rows 5, 15, 25 and 35. These four rows must not add to the 40 sample
        // rows.
        if (i % 10 == 5) csv += t + ",,,,,/Marker/" + std::to_string(i) + "\n";
    }
    testsupport::CSVFiles files;
    const auto source = files.write("averaged.csv", csv);
    const Inspection in = inspect(source);
    EXPECT_TRUE(std::holds_alternative<Generic>(in.kind));
    EXPECT_EQ(in.rowCount, 40);
    EXPECT_EQ(in.suggestedSampleRate, std::nullopt);
    // The inspection suggests no rate for this file, so the caller passes 1 Hz. The 40 samples
    // then fill 40 records.
    const Report report =
        convert(source, in, {{1, "TP9"}}, Unit::microvolt, false, 1, files.path() / "a.edf");
    EXPECT_EQ(report.recordCount, 40);
    EXPECT_EQ(report.storedSamples, 40);
}

TEST(MuseInspection, SampleRowsWithoutATimestampAreCountedAndReported) {
    // 600 sample rows in a row lose their timestamp (empty, or text a clock cannot be read from);
    // the band-power and marker rows keep theirs.
    std::string csv;
    std::int64_t sampleRows = 0;
    std::int64_t untimed = 0;
    const std::string full = museCsv(256, 35);
    std::size_t begin = 0;
    for (std::size_t end = full.find('\n'); end != std::string::npos;
         begin = end + 1, end = full.find('\n', begin)) {
        std::string line = full.substr(begin, end - begin);
        // The timestamp is 23 characters long, so an empty second cell puts the first ",," at 23.
        // That rules out band-power rows, and the ",0.5,1," rules out marker rows. A begin of 0 is
        // the header.
        const bool isSample = begin > 0 && line.find(",,") == 23 && line.find(",0.5,1,") != std::string::npos;
        // The counter is raised for each sample row, because the left side of && comes first. The
        // right side sees the raised value, so the rows with old counts 5000 to 5599 are changed,
        // 600 in all.
        if (isSample && sampleRows++ >= 5000 && sampleRows <= 5600) {
            line.replace(0, 23, untimed % 2 == 0 ? "" : "00:00:??");
            ++untimed;
        }
        csv += line + "\n";
    }
    ASSERT_EQ(untimed, 600);
    testsupport::CSVFiles files;
    const auto source = files.write("untimed.csv", csv);
    const Inspection in = inspect(source);
    EXPECT_EQ(in.rowsWithoutTime, untimed);
    EXPECT_EQ(rowsWithoutTimeText(untimed), std::to_string(untimed) +
                                                " rows with EEG values but no readable timestamp cannot be "
                                                "placed in time and are left out.");
    EXPECT_EQ(rowsWithoutTimeText(1),
              "1 row with EEG values but no readable timestamp cannot be placed in time and is left out.");
    EXPECT_EQ(rowsWithoutTimeText(0), std::nullopt);
    ASSERT_TRUE(in.muse);
    // 8960 sample rows less the 600 without a time leave 8360.
    EXPECT_EQ(in.rowCount, sampleRows - untimed);

    const Report report = convert(source, in, {{2, "TP9"}}, Unit::microvolt, false,
                                  in.suggestedSampleRate.value(), files.path() / "untimed.edf");
    EXPECT_EQ(report.rowsWithoutTime, untimed);
    EXPECT_NE(conversionNoteText(report, true)
                  .find(", " + std::to_string(untimed) + " rows without a timestamp left out"),
              std::string::npos);
}
