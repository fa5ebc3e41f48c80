/*
 * Checks the tab-separated channel and event tables that go with a handoff, and the function that
 * clips one event to the window. The table tests alter the recording and window from
 * HandoffFixture.h, generate the text and compare it row by row after lines has split it.
 * handoffEventRow is tested directly, first with worked values and then with awkward
 * floating-point ones that must still satisfy loaderAcceptsEvent.
 */
#include "export/handoff/HandoffSidecars.h"

#include <gtest/gtest.h>

#include "export/engine/ResearchHandoffErrors.h"
#include "export/handoff/HandoffFixture.h"

namespace nevo::ResearchExportEngine {
namespace {

using testing::handoffRecording;
using testing::handoffWindow;

// Keeps empty pieces, so "a\n" yields "a" and an empty string. The row counts asserted below thus
// also show that the tables do not end in a line break.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find('\n', begin);
        out.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) return out;
        begin = end + 1;
    }
}

TEST(HandoffChannelsTSV, WritesIdentityUnitsRateAndStatusPerTrace) {
    Recording r = handoffRecording();
    // The tab inside the text would read as a column break, so the field has to come out in
    // quotes.
    r.channels[0].prefiltering = "HP:0.1Hz\tLP:70Hz";
    ExportWindowContext w = handoffWindow();
    // Differs from the other trace's 256, which shows that the rate is taken from each trace and
    // that fractions are kept.
    w.traces[1].sampleRate = 250.5;
    SignalTrace derived = w.traces[0];
    // A copy of trace 0, so it keeps channel index 0 and that channel's filter text. It must not
    // inherit the "bad" status as well: its row says n/a.
    derived.derivedChannelID = "bipolar:Fp1-Cz";
    derived.label = "Fp1-Cz";
    w.traces.push_back(derived);
    // Channel 1 has no entry and is therefore written as good with an empty description.
    const std::map<std::int64_t, ChannelStatus> statuses = {{0, {"bad", "Marked bad in EEG Nevoscan"}}};
    const std::vector<std::string> rows = lines(handoffChannelsTSV(r, w.traces, statuses));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(
        rows[0],
        "channel_id\tname\toriginal_index\tbundle_order\ttype\tunits\toriginal_units\tsampling_frequency\t"
        "description\tstatus\tstatus_description");
    EXPECT_EQ(
        rows[1],
        "channel-0\tFp1\t0\t0\tEEG\tuV\tuV\t256\t\"HP:0.1Hz\tLP:70Hz\"\tbad\tMarked bad in EEG Nevoscan");
    EXPECT_EQ(rows[2], "channel-1\tCz\t1\t1\tEEG\tuV\tuV\t250.5\tSelected signal channel\tgood\t");
    EXPECT_EQ(rows[3],
              "bipolar:Fp1-Cz\tFp1-Cz\t0\t2\tEEG\tuV\tuV\t256\t\"HP:0.1Hz\tLP:70Hz\"\tn/a\tDerived channel");
}

TEST(HandoffEventRow, ClipsToTheHalfOpenWindowAndKeepsTheOriginalTimes) {
    // Window [10 s, 20 s) at 256 Hz.
    struct Case {
        double onset;
        std::optional<double> duration;
        std::optional<HandoffEventRow> row;
    };
    // Row fields are clipped onset, clipped duration, onset within the window, one-based sample
    // latency, then the original onset and duration. An event from 9 s lasting 3 s is cut to 10–12
    // s and starts at latency 1. One at 19.5 s lasting 5 s keeps 0.5 s and has latency 9.5 × 256 +
    // 1 = 2433.
    const std::vector<Case> cases = {
        {9, 3, HandoffEventRow{10, 2, 0, 1, 9, 3}},
        {20, std::nullopt, std::nullopt},  // a point at the end is a tail-boundary point
        {10, std::nullopt, HandoffEventRow{10, 0, 0, 1, 10, 0}},
        {8, 2, std::nullopt},                             // ends exactly at the start
        {12, -4, HandoffEventRow{12, 0, 2, 513, 12, 0}},  // a negative duration is a point
        {19.5, 5, HandoffEventRow{19.5, 0.5, 9.5, 2433, 19.5, 5}},
        {5, 100, HandoffEventRow{10, 10, 0, 1, 5, 100}},
    };
    // 2560 samples at 256 Hz make the 10 s window, so its end at 20 s comes from the sample count.
    for (const Case& c : cases)
        EXPECT_EQ(handoffEventRow(c.onset, c.duration, 10, 2560, 256), c.row) << c.onset;
}

TEST(HandoffEventRow, NeverWritesARowTheLoaderWouldRefuse) {
    // Windows whose ends fall between doubles: every row written passes the loaders' checks.
    for (const double start : {0.1, 1234.567, 86399.9}) {
        for (const double rate : {3.0, 256.0, 1000.0 / 3}) {
            const std::int64_t count = 777;
            const double end = start + static_cast<double>(count) / rate;
            // Onsets right at both edges. Near 86,400 s neighbouring doubles are about 1.5e-11
            // apart, so end - 1e-12 rounds back to end itself and lies outside the half-open
            // window.
            for (const double onset :
                 {std::nextafter(end, 0.0), end - 1e-12, start, std::nextafter(start, 1e9)}) {
                // A point, an event far shorter than a sample, one that reaches exactly to the
                // end, and one that may run past it.
                for (const std::optional<double> d :
                     {std::optional<double>{}, std::optional<double>{1e-9},
                      std::optional<double>{end - onset}, std::optional<double>{5.0}}) {
                    const auto row = handoffEventRow(onset, d, start, count, rate);
                    // Dropping an event is allowed here; only rows that are written have to hold
                    // up.
                    if (!row) continue;
                    EXPECT_TRUE(loaderAcceptsEvent(row->windowOnset, row->duration, count, rate));
                    // The columns must agree with each other: onset with start plus window onset,
                    // and latency with the window onset times the rate plus one.
                    EXPECT_LE(std::fabs(row->onset - (start + row->windowOnset)), 1e-8);
                    EXPECT_LE(std::fabs(row->sampleLatency - (1 + row->windowOnset * rate)), 1e-7);
                }
            }
        }
    }
}

TEST(HandoffEventsTSV, ListsFileAnnotationsThenLocalNotesWithTheirSources) {
    Recording r = handoffRecording();
    // The third annotation lies at 30 s, beyond the window from 10 to 12 s, and gets no row.
    r.annotations = {
        {testing::fixedId(11), 10.5, 1.0, "Eyes \"closed\"", AnnotationSource::edfPlus, 10.5},
        {testing::fixedId(12), 11, std::nullopt, "Trigger", AnnotationSource::statusTrigger, std::nullopt},
        {testing::fixedId(13), 30, std::nullopt, "outside", AnnotationSource::bdfPlus, 30},
    };
    LocalNote note;
    note.id = testing::fixedId(14);
    // Earlier than both annotations inside the window, yet its row comes last: rows are grouped by
    // source, not sorted by time across the groups.
    note.onsetSeconds = 10.25;
    note.text = "Patient John Smith 12.03.1980";
    r.localNotes = {note};
    const std::vector<std::string> rows = lines(handoffEventsTSV(r, handoffWindow(10, 2)));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0],
              "onset\tduration\twindow_onset\tsample_latency\toriginal_onset\toriginal_duration\ttrial_"
              "type\tsource\t"
              "description\toriginal_edf_onset");
    // Quotes inside the text are doubled and the field is wrapped in quotes. The latency is 0.5 ×
    // 256 + 1 = 129.
    EXPECT_EQ(rows[1], "10.5\t1\t0.5\t129\t10.5\t1\tannotation\tEDF+\t\"Eyes \"\"closed\"\"\"\t10.5");
    // A missing duration is written as 0 in both duration columns, while a missing original EDF
    // onset leaves the last cell empty.
    EXPECT_EQ(rows[2], "11\t0\t1\t257\t11\t0\tannotation\tBDF Status\tTrigger\t");
    // A local note is the user's own text: screened before it leaves the app.
    EXPECT_EQ(rows[3], "10.25\t0\t0.25\t65\t10.25\t0\tlocal_note\tLocal\t[redacted]\t");
}

TEST(HandoffEventsTSV, AnEmptyRecordingIsTheHeaderAloneAndNoTracesIsRefused) {
    EXPECT_EQ(lines(handoffEventsTSV(handoffRecording(), handoffWindow())).size(), 1u);
    ExportWindowContext empty = handoffWindow();
    empty.traces.clear();
    // The recording has no events either, so the refusal does not depend on there being a row to
    // write.
    EXPECT_THROW((void)handoffEventsTSV(handoffRecording(), empty), ResearchHandoffBundleError);
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
