/*
 * Pins the exact texts, defaults and parsing behind the phone's naming sheet, its CSV import sheet
 * and the fact, montage, filter and export lines of a recording. Two local builders make a CSV
 * inspection by hand, so no CSV text is parsed here. An import test hands that inspection to a
 * PhoneCSVImport, which keeps the time column, the selection and the typed rate from call to call.
 * The checks in such a test therefore build on the calls before them, and moving one can change
 * what the next one sees.
 */
#include <gtest/gtest.h>

#include "compact/home/PhoneCSVImport.h"
#include "compact/home/PhoneNameRecording.h"
#include "compact/home/PhoneRecordingTexts.h"
#include "FakeHomeApp.h"

using namespace nevo;
using namespace nevo::compact;
using nevo::compact::testing::recordingNamed;

namespace {

// The counts of empty and non-numeric cells stay at their defaults, so a test that needs a faulty
// column sets them afterwards. One decimal means value steps of 0.1: a range of -10 to 10 has 200
// of them.
CSVImport::ColumnSummary column(int index, std::string name, double lo, double hi, bool rising = false,
                                std::int64_t rows = 10) {
    CSVImport::ColumnSummary c;
    c.index = index;
    c.name = std::move(name);
    c.numeric = rows;
    c.minimum = lo;
    c.maximum = hi;
    c.decimals = 1;
    c.increasesEveryRow = rising;
    return c;
}

// Callers number their columns by position, so that index i and headers[i] name the same column.
// Keep to that in new tests, since labels and plans are checked against both.
CSVImport::Inspection table(std::vector<CSVImport::ColumnSummary> columns) {
    CSVImport::Inspection in;
    in.dialect.hasHeader = true;
    // The names must be copied before the move below, which leaves the parameter without its
    // columns.
    for (const auto& c : columns) in.headers.push_back(c.name);
    in.columns = std::move(columns);
    in.rowCount = 10;
    return in;
}

}  // namespace

TEST(PhoneNaming, DefaultNameSubtitleAndWarning) {
    // The extension goes, the underscore becomes a space, and the two spaces before "rest" shrink
    // to one.
    EXPECT_EQ(naming::defaultName(std::string("night_01  rest.edf")), "night 01 rest");
    EXPECT_EQ(naming::defaultName(std::string("a.b.edf")), "a.b");
    // Underscores and the tab count as blanks here, so what surrounds the x is trimmed away.
    EXPECT_EQ(naming::defaultName(std::string("_x_\t_.bdf")), "x");
    EXPECT_EQ(naming::defaultName(std::nullopt), "");
    EXPECT_EQ(naming::defaultName(std::string("")), "");
    EXPECT_EQ(naming::subtitle(1, 1), "Only the de-identified copy is kept");
    // The total comes first and the position second: (5, 3) is file 3 of 5.
    EXPECT_EQ(naming::subtitle(5, 3), "File 3 of 5");
    EXPECT_FALSE(naming::canSave(" \n\t "));
    EXPECT_TRUE(naming::canSave(" a "));
    // The month-name case depends on capitals: "John Smith 03-Mar-1970" warns, while the same text
    // in lower case, in the next loop, does not. Digits alone, as in "night 01 rest", do not warn
    // either.
    for (const char* name :
         {"Patient 7", "DOB 3/4/1990", "Run 12-05-2020", "John Smith 03-Mar-1970", "PATIENT"})
        EXPECT_TRUE(naming::showsNameWarning(name)) << name;
    for (const char* name : {"night 01 rest", "john smith 03-mar-1970"})
        EXPECT_FALSE(naming::showsNameWarning(name)) << name;

    // Filled once, never over typed text and never again after the user cleared it.
    naming::Sheet sheet(Uuid::random());
    sheet.appeared(std::string("night_01.edf"));
    EXPECT_EQ(sheet.name(), "night 01");
    sheet.setName("");
    sheet.appeared(std::string("night_01.edf"));
    EXPECT_EQ(sheet.name(), "");
    naming::Sheet typed(Uuid::random());
    typed.setName("Mine");
    typed.appeared(std::string("other.edf"));
    EXPECT_EQ(typed.name(), "Mine");

    // A very long and a right-to-left name are kept as typed.
    const std::string longName(10000, 'x');
    typed.setName(longName);
    EXPECT_EQ(typed.name().size(), 10000u);
    // Four Hebrew letters in UTF-8, two bytes each. The blank check must not mistake bytes above
    // 127 for white space.
    EXPECT_TRUE(naming::canSave("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"));

    // The subject is shown only while it exists.
    auto subject = nevo::compact::testing::subjectNamed(1, "Cohort");
    typed.setSubjectID(subject.id);
    // The sheet holds only the id; the name is looked up in the list given with each call, so an
    // empty list gives no name.
    EXPECT_EQ(typed.subjectName({subject}), "Cohort");
    EXPECT_FALSE(typed.subjectName({}));
}

TEST(PhoneNaming, FileFacts) {
    Recording r = recordingNamed(1, "X");
    r.format = RecordingFormat::edfPlus;
    // 3725 s is 3600 + 2 x 60 + 5, shown as 01:02:05.
    r.durationSeconds = 3725;
    r.channelCount = 19;
    r.annotationCount = 2;
    std::vector<PhoneFact> facts = naming::fileFacts(r);
    // The whole list is compared, so the order is pinned too. Without recorded segments there is
    // no "Gaps" row.
    EXPECT_EQ(facts, (std::vector<PhoneFact>{{"Format", "EDF+, continuous"},
                                             {"Duration", "01:02:05"},
                                             {"Channels", "19"},
                                             {"Annotations", "2"}}));
    // Two segments with a break between them make one gap, which is the number in the format text.
    r.recordedSegments = std::vector<RecordedSegment>{{0, 10, 0, 10}, {10, 10, 20, 10}};
    r.conversionNote = "Converted from CSV";
    EDFAnnotation status;
    status.source = AnnotationSource::statusTrigger;
    r.annotations = {status};
    facts = naming::fileFacts(r);
    // The four rows from before plus Gaps, Status triggers and Source. Gaps is put in after
    // Duration, which moves Channels to 3 and Annotations to 4.
    ASSERT_EQ(facts.size(), 7u);
    EXPECT_EQ(facts[0].value, "EDF+, with gaps (1)");
    EXPECT_EQ(facts[2].label, "Gaps");
    EXPECT_EQ(facts[5], (PhoneFact{"Status triggers", "1 events"}));
    EXPECT_EQ(facts[6], (PhoneFact{"Source", "Converted from CSV"}));
}

TEST(PhoneCSVImport, TableDefaultsTimeColumnAndPlan) {
    // The columns differ on purpose: a time column, two usable signals, one that never changes, a
    // second time candidate, and a rising counter. Only the two signals may end up selected by
    // default.
    auto in = table({column(0, "Timestamp", 0, 9, true), column(1, "Fp1", -10, 10), column(2, "Fp2", -5, 5),
                     column(3, "Flat", 0, 0), column(4, "Time (s)", 0, 1), column(5, "counter", 0, 9, true)});
    in.timeColumn = 0;
    in.timeColumns = {0, 4};
    // Only column 0 has a rate of its own. That is why choosing column 1 as time further down
    // leaves 256 standing.
    in.timeRates = {{0, 256}};
    // The blanks around 1.5 show that preview cells are trimmed before they are displayed.
    in.preview = {{" 0 ", "\t1.5 ", "", "0", "0", "0"}};
    // One cell of text is enough to disable the column's row, and the row then shows where that
    // text is instead of a preview value.
    in.columns[5].nonNumeric = 1;
    in.columns[5].firstNonNumericRow = 12;
    PhoneCSVImport sheet(in);
    sheet.setDefaults();
    EXPECT_EQ(sheet.timeColumn(), 0);
    EXPECT_EQ(sheet.selected(), (std::set<int>{1, 2}));
    EXPECT_EQ(sheet.rateText(), "256");
    EXPECT_EQ(sheet.rateSummary(), "256 Hz, from the time column");
    EXPECT_EQ(sheet.eegColumnsNote(), "2 of 4");
    EXPECT_EQ(sheet.timeColumnTitle(), "Timestamp");

    const auto rows = sheet.columnRows();
    // Rows are offset from columns here: with column 0 left out, rows[0] is column 1 and rows[4]
    // is column 5.
    ASSERT_EQ(rows.size(), 5u);  // the time column has no row
    EXPECT_EQ(rows[0].value, "1.5");
    EXPECT_FALSE(rows[1].value);  // an empty preview cell
    EXPECT_EQ(rows[4].value, "Text in row 12");
    EXPECT_FALSE(rows[4].isEnabled);
    EXPECT_EQ(rows[0].identifier, "CSVImportColumn-Fp1");

    const auto plan = sheet.conversionPlan();
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->sampleRate, 256);
    // Each choice pairs the column's index in the table with its header name, in column order.
    EXPECT_EQ(plan->channels, (std::vector<CSVImport::ChannelChoice>{{1, "Fp1"}, {2, "Fp2"}}));

    // A selected column chosen as time leaves the channels and does not come back with "None".
    sheet.chooseTimeColumn(1);
    EXPECT_EQ(sheet.selected(), (std::set<int>{2}));
    EXPECT_EQ(sheet.rateText(), "256");  // no rate of its own: the rate stays
    sheet.chooseTimeColumn(std::nullopt);
    EXPECT_EQ(sheet.selected(), (std::set<int>{2}));
    // Blanks around the typed rate are ignored. With no time column chosen, the summary drops its
    // words about the time column.
    sheet.applyEnteredRate(" 500 ");
    EXPECT_EQ(sheet.rateSummary(), "500 Hz");
    // The accepted range is above 0 and up to 100000, so 100001 is the first whole number too
    // large. "1,000" must not be read as 1 Hz, although the comma does serve as a decimal mark in
    // "250,5".
    for (const char* refused : {"1,000", "0", "-1", "100001", "abc", "1e9", "inf", "nan", ""}) {
        sheet.applyEnteredRate(refused);
        EXPECT_FALSE(sheet.parsedRate()) << refused;
        EXPECT_FALSE(sheet.conversionPlan()) << refused;
    }
    // The last text tried was empty, and the summary asks for a rate instead of showing one.
    EXPECT_EQ(sheet.rateSummary(), "Enter");
    for (const auto& [typed, rate] : std::vector<std::pair<const char*, double>>{
             {"250", 250}, {"250.5", 250.5}, {"250,5", 250.5}, {" 256 ", 256}, {"100000", 100000}}) {
        sheet.applyEnteredRate(typed);
        EXPECT_EQ(sheet.parsedRate(), rate) << typed;
    }
    // Nothing selected: no plan.
    sheet.toggleColumn(2);
    EXPECT_FALSE(sheet.conversionPlan());

    // Three indexes but two names give two choices: the shorter list sets the length.
    EXPECT_EQ(channelChoices({1, 2, 3}, {"a", "b"}).size(), 2u);
}

// While it converts, the sheet says what it writes: BDF+ as soon as one chosen channel's value
// steps need more than 16 bits over its range, EDF+ otherwise. The chosen channels decide, not
// every column of the table.
TEST(PhoneCSVImport, WritingTextFollowsTheChosenChannels) {
    auto fine = column(2, "Fine", -100, 100);
    fine.decimals = 3;  // 200 in steps of 0.001: 200,000 steps
    auto in = table({column(0, "Time (s)", 0, 9, true), column(1, "Fp1", -10, 10), fine});
    in.timeColumn = 0;
    in.timeColumns = {0};
    PhoneCSVImport sheet(in);
    sheet.setDefaults();
    ASSERT_EQ(sheet.selected(), (std::set<int>{1, 2}));
    // 16 bits hold 65,536 values. Fp1 needs only 20 / 0.1 = 200 steps, so it is Fine that forces
    // BDF+.
    EXPECT_EQ(sheet.writingText(), "Writing BDF+");
    sheet.toggleColumn(2);
    EXPECT_EQ(sheet.writingText(), "Writing EDF+");
    // Two toggles bring Fine back and drop Fp1, which shows that Fine is enough on its own.
    sheet.toggleColumn(2);
    sheet.toggleColumn(1);
    EXPECT_EQ(sheet.writingText(), "Writing BDF+");
}

TEST(PhoneCSVImport, HeadbandAndUncheckedIndexes) {
    auto in = table({column(0, "TimeStamp", 0, 9, true), column(1, "RAW_TP9", 700, 900),
                     column(2, "RAW_AF7", 700, 900), column(3, "AUX_RIGHT", 0, 0)});
    in.columns[3].empty = 4;
    CSVImport::MuseLayout layout;
    layout.eegColumns = {1, 2};
    layout.auxColumns = {3};
    in.kind = CSVImport::Muse{layout};
    CSVImport::MuseTiming timing;
    timing.sampleRate = 256;
    // 256 x 754 samples at 256 Hz last 754 s, which is 12 x 60 + 34 and so reads 12:34.
    timing.runs = {{0, 256 * 754, 0}};
    timing.gaps = {{10, 3}, {40, 4}};
    timing.gapThresholdSeconds = 2;
    in.muse = timing;
    PhoneCSVImport sheet(in);
    sheet.setDefaults();
    EXPECT_EQ(sheet.title(), "Import Muse CSV");
    EXPECT_TRUE(sheet.isHeadbandForm());
    EXPECT_EQ(sheet.museTitle(), "Muse, 2 EEG channels");
    EXPECT_EQ(sheet.museTimingLine(), "256 Hz | 12:34 | 2 gaps longer than 2 s, kept as gaps");
    EXPECT_EQ(sheet.museChips(), (std::vector<std::string>{"TP9", "AF7"}));
    EXPECT_FALSE(sheet.offersAux());  // the AUX column holds empty cells
    EXPECT_FALSE(sheet.offersDetections());
    // Asking for AUX does not override the check on empty cells: the plan below still holds the
    // two EEG channels only.
    sheet.setIncludeAux(true);
    const auto plan = sheet.conversionPlan();
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->channels, (std::vector<CSVImport::ChannelChoice>{{1, "EEG TP9"}, {2, "EEG AF7"}}));
    EXPECT_EQ(plan->unit, CSVImport::Unit::microvolt);
    EXPECT_EQ(sheet.rateSummary(), "256 Hz");

    // A layout naming columns the header does not have: no plan, no label, no crash.
    CSVImport::MuseLayout broken;
    // The header has columns 0 to 3, so 7 lies past its end and -1 before its start. Both ends
    // need a bounds check, and the chips still give one entry per layout column, with empty text.
    broken.eegColumns = {7, -1};
    in.kind = CSVImport::Muse{broken};
    PhoneCSVImport bad(in);
    EXPECT_EQ(bad.channelLabel(7), "");
    EXPECT_EQ(bad.channelLabel(-1), "");
    EXPECT_FALSE(bad.conversionPlan());
    EXPECT_EQ(bad.museChips(), (std::vector<std::string>{"", ""}));
    // A time column out of range is no title.
    auto generic = table({column(0, "a", 0, 1)});
    generic.timeColumns = {5};
    PhoneCSVImport odd(generic);
    odd.setDefaults();
    // The candidate is taken over unchecked, so timeColumn() can hold an index without a header.
    // Code that looks up the header has to check the range itself, as the title does.
    EXPECT_EQ(odd.timeColumn(), 5);
    EXPECT_FALSE(odd.timeColumnTitle());
}

TEST(PhoneRecordingTexts, NumbersFormatsAndFacts) {
    EXPECT_EQ(plainNumberText(50), "50");
    EXPECT_EQ(plainNumberText(-2), "-2");
    EXPECT_EQ(plainNumberText(0.5), "0.5");
    EXPECT_EQ(plainNumberText(0.16), "0.16");
    // Very small values switch to exponent form instead of a long row of zeros.
    EXPECT_EQ(plainNumberText(1e-7), "1e-07");
    EXPECT_EQ(trimmedNumberText(256), "256");
    EXPECT_EQ(trimmedNumberText(12.34), "12.3");

    Recording r = recordingNamed(1, "R");
    r.format = RecordingFormat::bdfPlus;
    // Four segments leave three breaks between them.
    r.recordedSegments =
        std::vector<RecordedSegment>{{0, 1, 0, 1}, {1, 1, 5, 1}, {2, 1, 9, 1}, {3, 1, 20, 1}};
    EXPECT_EQ(formatContinuityText(r), "BDF+, with gaps (3)");
    r.recordedSegments.reset();
    r.format = RecordingFormat::edfPlus;
    EXPECT_EQ(formatContinuityText(r), "EDF+, continuous");
    // The plain format gets no word on continuity, unlike the plus format just above.
    r.format = RecordingFormat::bdf;
    EXPECT_EQ(formatContinuityText(r), "BDF");

    EDFChannel a = nevo::testing::channel(0, "A"), b = nevo::testing::channel(1, "B");
    a.sampleRate = 256;
    b.sampleRate = 250.5;
    r.channels = {a, b};
    // Lowest rate first, although the faster channel is stored first.
    EXPECT_EQ(phoneSampleRateText(r), "250.5 to 256 Hz");
    a.sampleRate = b.sampleRate = 0;
    a.isAnnotationChannel = true;
    // The recording holds copies of the channels, so the changes to a reach it only through this
    // assignment.
    r.channels = {a};
    EXPECT_EQ(phoneSampleRateText(r), "Unknown");

    const kit::PhoneCalendar london{"Europe/London"};
    // 23:30 UTC is 00:30 the next day in London, where summer time is one hour ahead. The
    // calendar's zone decides the date, hence the 10th.
    EXPECT_EQ(importDateText(*Timestamp::fromCivil(2024, 9, 9, 23, 30, 0), london), "10 Sept 2024");

    r = recordingNamed(2, "F");
    r.durationSeconds = 65;
    r.channelCount = 3;
    r.annotations.resize(3);
    auto groups = factGroups(r, std::nullopt, london);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].size(), 6u);
    EXPECT_EQ(groups[1].size(), 5u);
    EXPECT_EQ(groups[0][0], (PhoneFact{"Subject", "None"}));
    EXPECT_EQ(groups[0][5], (PhoneFact{"Gaps", "None"}));
    EXPECT_EQ(groups[1][0], (PhoneFact{"Annotations", "3 from the file"}));
    EXPECT_EQ(groups[1][1], (PhoneFact{"Triggers", "None"}));
    r.annotations.clear();
    r.localNotes.resize(2);
    // The added part appears only when there are local notes; with none, the text above ends after
    // the file's count.
    EXPECT_EQ(factGroups(r, std::string("S"), london)[1][0].value, "0 from the file, 2 added");
    EXPECT_EQ(factGroups(r, std::string("S"), london)[0][0].value, "S");
}

TEST(PhoneRecordingTexts, MontageFilterAndExportTitles) {
    Recording r = recordingNamed(1, "M");
    EXPECT_EQ(montageSummary(r), "As recorded");
    MontagePreset preset;
    preset.mode = MontageMode::referential;
    preset.referenceChannelIndex = 0;
    r.montagePreset = preset;
    EXPECT_EQ(montageSummary(r), "Against Fp1");
    // No channel has index 9, so the line falls back to the name of the mode.
    r.montagePreset->referenceChannelIndex = 9;
    EXPECT_EQ(montageSummary(r), "Referential");
    r.montagePreset->mode = MontageMode::averageReference;
    EXPECT_EQ(montageSummary(r), "Average reference");
    r.montagePreset->mode = MontageMode::bipolar;
    r.montagePreset->name = "Bipolar";
    r.channels = {nevo::testing::channel(0, "Sample1")};
    EXPECT_EQ(montageSummary(r), "Bipolar");
    // These electrodes contain neighbours of the standard double banana chains, such as Fp1 to F3
    // and F3 to C3. The generic name "Bipolar" then gives way to the layout's name; a name the
    // user chose, as in "My chain", is kept.
    r.channels = {nevo::testing::channel(0, "Fp1"), nevo::testing::channel(1, "F3"),
                  nevo::testing::channel(2, "C3"), nevo::testing::channel(3, "Fz"),
                  nevo::testing::channel(4, "Cz")};
    EXPECT_EQ(montageSummary(r), "Double banana");
    r.montagePreset->name = "My chain";
    EXPECT_EQ(montageSummary(r), "My chain");

    FilterSettings f;
    EXPECT_EQ(filterSummaryText(f), "Off");
    f.kind = PreviewFilterKind::notch60;
    EXPECT_EQ(filterSummaryText(f), "Notch 60 Hz");
    f.kind = PreviewFilterKind::bandPass;
    f.highPassHz = 1;
    f.lowPassHz = 30;
    f.notchHz = 50;
    f.highPassEnabled = true;
    f.lowPassEnabled = true;
    // With both edges on, the line leaves out the notch even though notchHz is 50. The one-sided
    // lines below do add it.
    EXPECT_EQ(filterSummaryText(f), "1 to 30 Hz");
    f.lowPassEnabled = false;
    EXPECT_EQ(filterSummaryText(f), "From 1 Hz, notch 50 Hz");
    f.highPassEnabled = false;
    f.lowPassEnabled = true;
    f.lowPassHz = 0.16;
    EXPECT_EQ(filterSummaryText(f), "Up to 0.16 Hz, notch 50 Hz");
    f.lowPassEnabled = false;
    EXPECT_EQ(filterSummaryText(f), "Notch 50 Hz");

    // Words inside the type decide, whatever their case, and "Segment" wins over "Annotated". A
    // type with none of the known words reads as plain "Exported".
    EXPECT_EQ(exportActivityTitle("Annotated Segment"), "Segment exported");
    EXPECT_EQ(exportActivityTitle("Annotated PDF"), "Annotated copy exported");
    EXPECT_EQ(exportActivityTitle("Spectrum FIGURE"), "Figure exported");
    EXPECT_EQ(exportActivityTitle("CSV"), "Exported");
}
