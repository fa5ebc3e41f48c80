// The naming panel's and the CSV conversion screen's rules, from the draft and the inspection
// alone: titles, default names, the save rule, the warnings, the file facts; the CSV defaults,
// the typed rate (an ambiguous "1,000" refused), the request, hints and section texts.

#include <gtest/gtest.h>

#include "library/CSVImportScreen.h"
#include "library/NameRecordingPanel.h"
#include "support/RecordingFixture.h"

namespace nevo::library {
namespace {

namespace np = name_panel;

// The first argument is the size of the batch and the second the one-based place in it. A size of
// 0 or 1 gives the fixed title, and only a real batch shows the place, so title(5, 2) reads "2 of
// 5".
TEST(NameRecordingPanel, TitleAndDefaultNameFollowTheBatch) {
    EXPECT_EQ(np::title(0, 0), "Name This Recording");
    EXPECT_EQ(np::title(1, 1), "Name This Recording");
    EXPECT_EQ(np::title(5, 2), "Name Recording 2 of 5");
    EXPECT_EQ(np::title(3, 3), "Name Recording 3 of 3");
    // A single import starts empty; a batch offers the next number; a typed name stays.
    EXPECT_EQ(np::defaultName("", 1, 7), std::nullopt);
    // The last argument is how many recordings there are already, and the offered number is one
    // more: 0 gives "Recording 1", 7 gives "Recording 8". An empty optional means that the text in
    // the field is left alone.
    EXPECT_EQ(np::defaultName("", 3, 0), "Recording 1");
    EXPECT_EQ(np::defaultName("", 3, 7), "Recording 8");
    EXPECT_EQ(np::defaultName("Mine", 3, 7), std::nullopt);
}

// Spaces, tabs and line breaks all count as blank. Spaces around a real name don't block the save,
// so canSave can be given the text as typed.
TEST(NameRecordingPanel, OnlyABlankNameBlocksTheSave) {
    EXPECT_FALSE(np::canSave(""));
    EXPECT_FALSE(np::canSave("   \n\t"));
    EXPECT_TRUE(np::canSave("  Night 1 "));
}

TEST(NameRecordingPanel, IdentifyingWarnings) {
    for (const char* name : {"Patient 12", "MRN 4471", "ward 3", "eeg 12/03/2024", "Recording 2024-03-12",
                             "Jane Doe 3-Mar-2021", "PATIENT"})
        EXPECT_TRUE(np::showsNameWarning(name)) << name;
    // Near misses that must stay quiet: a plain number or a bare year is not enough. The last one
    // is the flagged "Jane Doe 3-Mar-2021" in small letters, so that pattern depends on capitals,
    // while "PATIENT" and "ward 3" show that the word patterns don't.
    for (const char* name : {"Bedside 1", "Recording 12", "EEG 2024", "jane doe 3-mar-2021"})
        EXPECT_FALSE(np::showsNameWarning(name)) << name;
    // The note gets its own warning (the model keeps such a note empty).
    EXPECT_TRUE(np::showsNoteWarning("seen on ward 4 by Dr X"));
    EXPECT_FALSE(np::showsNoteWarning("eyes closed at rest"));
}

TEST(NameRecordingPanel, SubjectTextNamesAKnownSubjectOnly) {
    store::LibraryPatient a{testing::fixedId(10), "Subject B", {}, std::nullopt, std::nullopt};
    store::LibraryPatient b{testing::fixedId(11), "Subject A", {}, true, std::nullopt};
    EXPECT_EQ(np::subjectText(std::nullopt, {a, b}), "None");
    // The subject is looked up by id in the list handed in, so an id that is not in that list
    // reads the same as no subject at all.
    EXPECT_EQ(np::subjectText(a.id, {a, b}), "Subject B");
    EXPECT_EQ(np::subjectText(testing::fixedId(99), {a, b}), "None");  // deleted meanwhile
    const auto menu = np::subjectChoices({a, b});
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].name, "Subject A");  // pinned first
}

// Keeps the order of the facts, so comparing with a list of labels checks which rows appear and
// also their sequence.
std::vector<std::string> labels(const std::vector<np::FileFact>& facts) {
    std::vector<std::string> out;
    for (const auto& f : facts) out.push_back(f.label);
    return out;
}

TEST(NameRecordingPanel, FileFactsShowGapsTriggersAndSourceOnlyWhenPresent) {
    Recording plain = testing::minimalRecording();
    // 3725 s is 3600 + 2 * 60 + 5, which reads 01:02:05.
    plain.durationSeconds = 3725;
    plain.channelCount = 19;
    plain.annotationCount = 4;
    const auto facts = np::fileFacts(plain);
    EXPECT_EQ(labels(facts), (std::vector<std::string>{"Format", "Duration", "Channels", "Annotations"}));
    EXPECT_EQ(facts[0].value, "EDF");
    EXPECT_EQ(facts[1].value, "01:02:05");
    EXPECT_EQ(facts[2].value, "19");
    EXPECT_EQ(facts[3].value, "4");

    Recording bdf = plain;
    bdf.format = RecordingFormat::bdf;
    bdf.durationSeconds = 30;
    // The second segment's data follow on at 10 s, but its third value places it at 15 s on the
    // recording's clock. The first segment ends at 10 s, so there is one gap of 5 s.
    bdf.recordedSegments = std::vector<RecordedSegment>{{0, 10, 0, 10}, {10, 10, 15, 10}};
    EDFAnnotation trigger;
    trigger.source = AnnotationSource::statusTrigger;
    // Two of the three annotations come from the status trigger and the third keeps its default
    // source, so the trigger row must say 2 events and not 3.
    bdf.annotations = {trigger, trigger, EDFAnnotation{}};
    bdf.conversionNote = "CSV, converted on this device to BDF+";
    const auto more = np::fileFacts(bdf);
    EXPECT_EQ(labels(more), (std::vector<std::string>{"Format", "Duration", "Gaps", "Channels", "Annotations",
                                                      "Status triggers", "Source"}));
    // The D marks a discontinuous file in the EDF+ and BDF+ naming, which fits the gap between the
    // two segments.
    EXPECT_EQ(more[0].value, "BDF+D (24-bit)");
    EXPECT_EQ(more[2].value, "1 gap, 5 s without data");
    EXPECT_EQ(more[5].value, "2 events");
    EXPECT_EQ(more[6].value, "CSV, converted on this device to BDF+");
}

// ---- CSV screen ----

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

CSVImport::Inspection plainTable(std::vector<CSVImport::ColumnSummary> columns) {
    CSVImport::Inspection in;
    in.dialect.hasHeader = true;
    // The names are copied out before the next line moves the columns away; in the other order the
    // headers would stay empty.
    for (const auto& c : columns) in.headers.push_back(c.name);
    in.columns = std::move(columns);
    in.rowCount = 10;
    return in;
}

// Each text ends in one of three ways: a rate, an ambiguity with a message, or neither. Accepted
// rates lie above 0 and go up to 100000 inclusive. A comma is the decimal mark in "256,0" and
// "1,0000", but with exactly three digits after it, it could also group thousands, so "1,000"
// gives no rate. Spaces and tabs around the number are dropped, a line break is not.
TEST(CSVImportScreen, TypedRates) {
    struct Case {
        const char* text;
        std::optional<double> rate;
        bool ambiguous;
    } cases[] = {
        {"256", 256, false},     {"  256\t", 256, false}, {"256,0", 256, false},  {"2.56e2", 256, false},
        {"250.5", 250.5, false}, {"1,5", 1.5, false},     {"1,0000", 1, false},   {"100000", 100000, false},
        {"1,000", {}, true},     {"256,000", {}, true},   {"12,345.5", {}, true}, {"0", {}, false},
        {"-5", {}, false},       {"100001", {}, false},   {"abc", {}, false},     {"", {}, false},
        {"inf", {}, false},      {"nan", {}, false},      {"256 Hz", {}, false},  {"\n256", {}, false},
    };
    for (const auto& c : cases) {
        const TypedRate typed = parseTypedRate(c.text);
        EXPECT_EQ(typed.rate, c.rate) << c.text;
        // A text that is plainly no rate, such as "abc" or "0", has no problem message either; the
        // message is kept for the ambiguous comma.
        EXPECT_EQ(typed.problem.has_value(), c.ambiguous) << c.text;
    }
    // The escapes are the UTF-8 bytes of curly quotation marks. The literal is split after the
    // opening one because a hex escape takes in every hex digit that follows, so the 1 of "1,000"
    // would become part of it.
    EXPECT_EQ(parseTypedRate("1,000").problem,
              "\xE2\x80\x9C"
              "1,000\xE2\x80\x9D could mean 1 Hz or 1000 Hz. Type the rate without the comma, or with "
              "a point as the decimal mark.");
}

TEST(CSVImportScreen, DefaultsSwitchOffTimeCountersAndConstants) {
    auto empty = column(5, "Gap", 0, 0);
    // One empty cell is enough to make the column unclean, and the row number is what problem()
    // reports further down.
    empty.empty = 1;
    empty.firstEmptyRow = 4;
    CSVImportScreen screen(
        plainTable({column(0, "Time (s)", 0, 9, true), column(1, "Fp1", -5, 5), column(2, "Fp2", -4, 6),
                    column(3, "Counter", 1, 10, true), column(4, "TIMESTAMP_ms", 3, 9), empty,
                    column(6, "Flat", 2, 2), column(7, "Rising", 1, 3, true, 3), column(8, "X (ms)", 1, 2),
                    column(9, " Sample Index ", 1, 2), column(10, "Two", 1, 3, true, 2)}));
    screen.applyDefaults();
    // Columns 0, 3 and 7 rise in every row, 4, 8 and 9 have names that speak of time or a sample
    // index, 5 is unclean and 6 is constant. Column 10 also rises, but over only two numeric rows,
    // which is too few to take it for a counter, so it stays in with 1 and 2.
    EXPECT_EQ(screen.selected(), (std::set<int>{1, 2, 10}));
    // The table has eleven columns; the total is 10 because the unclean column can't be chosen and
    // isn't counted.
    EXPECT_EQ(screen.channelsTrailing(), "3 of 10");
    EXPECT_EQ(screen.rateText(), "");
    EXPECT_EQ(screen.rateFootnote(), csv_screen::noRateFootnote);
    // An unclean column never comes in; toggling works for clean ones.
    screen.toggleColumn(5);
    EXPECT_EQ(screen.selected().count(5), 0u);
    // Column 0 goes in and column 10 goes out, which turns {1, 2, 10} into {0, 1, 2}. A default is
    // only a starting point, so a time column can still be chosen by hand.
    screen.toggleColumn(0);
    screen.toggleColumn(10);
    EXPECT_EQ(screen.chosenColumns(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(empty.problem(), "Empty in row 4");
    // Defaults apply once: later appearances keep the choices.
    screen.applyDefaults();
    EXPECT_EQ(screen.chosenColumns(), (std::vector<int>{0, 1, 2}));
}

TEST(CSVImportScreen, RequestHintsAndFootnotesFollowTheChoices) {
    auto in = plainTable({column(0, "Fp1", -5, 5), column(1, "Fp2", -4, 6)});
    // The suggested rate becomes the text in the field, and its source decides the wording of the
    // footnote.
    in.suggestedSampleRate = 250.5;
    in.rateSource = CSVImport::RateSource::comment;
    CSVImportScreen screen(in);
    screen.applyDefaults();
    EXPECT_EQ(screen.rateText(), "250.5");
    EXPECT_EQ(
        screen.rateFootnote(),
        "250.5 Hz was read from a comment line in the file. Check it: every time in the recording depends "
        "on it.");
    ASSERT_TRUE(screen.request());
    EXPECT_EQ(screen.request()->choices, (std::vector<CSVImport::ChannelChoice>{{0, "Fp1"}, {1, "Fp2"}}));
    EXPECT_EQ(screen.request()->sampleRate, 250.5);
    EXPECT_EQ(screen.hint(), std::nullopt);

    // An ambiguous rate counts as missing: there is no request, and the hint asks for a rate while
    // rateProblem explains why this text was refused.
    screen.setRateText("1,000");
    EXPECT_FALSE(screen.request());
    EXPECT_EQ(screen.hint(), "Type the sample rate");
    EXPECT_TRUE(screen.rateProblem());
    screen.toggleColumn(0);
    screen.toggleColumn(1);
    EXPECT_EQ(screen.hint(), "Choose at least one channel");  // wins over the missing rate
    EXPECT_TRUE(screen.previewLines().empty());
    EXPECT_EQ(screen.storageFootnote(), csv_screen::plainStorageFootnote);
}

TEST(CSVImportScreen, FileFactsAndPreviewLines) {
    auto in = plainTable({column(0, "A", 0, 1), column(1, "B", 0, 2), column(2, "C", 0, 3)});
    in.dialect.delimiter = ';';
    in.dialect.decimalComma = true;
    in.dialect.hasHeader = false;
    in.preview = {{"1", "2", "3"}, {"4"}, {"5", "6", "7"}};
    CSVImportScreen screen(in);
    screen.applyDefaults();
    // With column 1 off, a preview line joins cells 0 and 2 with three spaces. The row {"4"} has
    // no cell 2, so its line is "4" followed by the three spaces alone.
    screen.toggleColumn(1);
    const auto facts = screen.fileFacts();
    ASSERT_EQ(facts.size(), 4u);
    EXPECT_EQ(facts[2].value, "Semicolon, decimal comma");
    EXPECT_EQ(facts[3].value, "No (columns numbered)");
    // A short row shows an empty cell where the column is missing.
    EXPECT_EQ(screen.previewLines(), (std::vector<std::string>{"1   3", "4   ", "5   7"}));
    EXPECT_EQ(separatorText({'\t', false, 0, true}), "Tab");
    EXPECT_EQ(separatorText({'|', false, 0, true}), "Vertical bar");
    EXPECT_EQ(separatorText({',', false, 0, true}), "Comma");
    // Whole numbers appear without a decimal part, and a column whose minimum equals its maximum
    // gets "Always" in place of a range.
    EXPECT_EQ(rangeText(column(0, "A", -1.5, 2)), "-1.5 to 2");
    EXPECT_EQ(rangeText(column(0, "A", 3, 3)), "Always 3");
}

TEST(CSVImportScreen, LeftOutSamplesAreNamedOnePerSample) {
    // 257 rows at 256 Hz in records of 1 s: one sample does not fill a record.
    auto in = plainTable({column(0, "Fp1", -5, 5, false, 257)});
    // plainTable sets 10 rows, so the count has to be raised to match the column's 257 numeric
    // cells.
    in.rowCount = 257;
    CSVImportScreen screen(in);
    screen.applyDefaults();
    screen.setRateText("256");
    const auto message = screen.leftOutMessage();
    ASSERT_TRUE(message);
    // rfind with position 0 can only match at the very start, so this is a prefix test. The record
    // length that follows in the message is left open.
    EXPECT_EQ(message->rfind("The last 1 sample of the recording do not fill a whole data record of ", 0), 0u)
        << *message;
    // Without a rate no record length can be worked out, so there is no message, although the rows
    // are the same.
    screen.setRateText("");
    EXPECT_EQ(screen.leftOutMessage(), std::nullopt);
}

TEST(CSVImportScreen, AHeadbandFileTakesItsRateAndAuxColumnsTogether) {
    CSVImport::Inspection in;
    in.headers = {"TimeStamp", "RAW_TP9", "RAW_AF7", "AUX_RIGHT", "AUX_LEFT", "Elements"};
    // The loop stops at five because the last header, "Elements", gets a column of its own below
    // with both limits at 0.
    for (int i = 0; i < 5; ++i) in.columns.push_back(column(i, in.headers[i], -800, 900));
    in.columns[4].nonNumeric = 2;  // an unclean AUX column
    in.columns.push_back(column(5, "Elements", 0, 0));
    CSVImport::MuseLayout layout;
    layout.eegColumns = {1, 2};
    layout.auxColumns = {3, 4};
    in.kind = CSVImport::Muse{layout};
    CSVImport::MuseTiming timing;
    timing.sampleRate = 256;
    timing.runs = {{0, 256, 0}, {256, 256, 300}};
    timing.markers = {{1, "blink", true}};
    // Each entry is a start and a length in seconds. The lengths add up to 1.5 + 0.5 = 2 s over 2
    // times, which the last headband fact must show.
    timing.headbandOff = {{1, 1.5}, {5, 0.5}};
    in.muse = timing;
    CSVImportScreen screen(in);
    screen.applyDefaults();
    EXPECT_EQ(screen.title(), "Import Muse CSV");
    EXPECT_TRUE(screen.showsHeadbandTiming());
    EXPECT_EQ(screen.sampleRate(), 256);
    screen.setRateText("abc");  // ignored for a headband file
    EXPECT_EQ(screen.sampleRate(), 256);
    // Column 4 is listed as AUX in the layout but has two non-numeric cells, so only column 3 is
    // left for setIncludeAux to add.
    EXPECT_EQ(screen.cleanAuxColumns(), (std::vector<int>{3}));
    EXPECT_EQ(screen.chosenColumns(), (std::vector<int>{1, 2}));
    screen.setIncludeAux(true);
    EXPECT_EQ(screen.chosenColumns(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(screen.hasDetections());
    screen.setUnit(CSVImport::Unit::volt);
    ASSERT_TRUE(screen.request());
    // The volt setting has no effect on a headband file: the request keeps microvolts, just as the
    // sample rate stays the one from the timing.
    EXPECT_EQ(screen.request()->unit, CSVImport::Unit::microvolt);
    EXPECT_EQ(screen.request()->choices[0].label, CSVImport::museChannelLabel("RAW_TP9"));
    const auto facts = screen.headbandFacts();
    ASSERT_EQ(facts.back().label, "Headband off");
    EXPECT_EQ(facts.back().value, "2 times, " + CSVImport::secondsText(2) + " (annotated)");
    EXPECT_EQ(facts[1].value, "256 Hz");
    EXPECT_EQ(screen.storageFootnote(), csv_screen::museStorageFootnote);
}

}  // namespace
}  // namespace nevo::library
