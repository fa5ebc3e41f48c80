// nevoscan-edf-writer: a test-only program that writes EDF+/BDF+ files with the core's writers so
// that oracle checks can read them with the field's reference tools. Prints what it wrote as JSON.
// Not installed.
//
//   nevoscan-edf-writer new edf|bdf OUT       a synthetic recording (signals follow fixed formulas)
//   nevoscan-edf-writer copy SOURCE OUT       an annotated copy with fixed annotations
//   nevoscan-edf-writer deidentify FILE redactFlagged|removeAll
//   nevoscan-edf-writer taps FACTOR           the anti-aliasing taps
//   nevoscan-edf-writer segment SOURCE OUT START END RATE|- CHANNEL...   a segment export
#include <cmath>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Numbers.h"
#include "export/AntiAliasingFilter.h"
#include "export/EDFAnnotatedCopyWriter.h"
#include "export/EDFDeidentifier.h"
#include "export/EDFPlusFileWriter.h"
#include "export/EDFSegmentPlan.h"
#include "model/edf/EDFHeader.h"
#include "signal/EDFParser.h"

namespace {

using nevo::EDFPlusFileWriter;

constexpr double kPi = 3.14159265358979323846;

// Signal j, sample n (counted over the whole file), at rate r: the formula the oracle repeats.
double sampleValue(std::size_t j, std::int64_t n, double rate) {
    // Time comes from the sample number over the whole file, so the sines run on without a jump at
    // record boundaries. The third signal is a sawtooth that uses n alone: it climbs from 0 to
    // 0.999 in 1000 samples, which is 5 s at 200 Hz, and sample 1234 gives 0.234.
    const double t = static_cast<double>(n) / rate;
    switch (j) {
        case 0:
            return 450 * std::sin(2 * kPi * 3 * t);
        case 1:
            return 150 * std::sin(2 * kPi * 10 * t) + 20;
        default:
            return 0.001 * static_cast<double>(n % 1000);
    }
}

// Builds ten seconds of three signals record by record, with values and annotation texts that test
// the edges of the format. It then prints what a reader should find in the file, which in places
// differs from what was passed in. Any kind other than "bdf" gives EDF.
int writeNew(const std::string& kind, const std::string& out) {
    const auto format =
        kind == "bdf" ? EDFPlusFileWriter::SampleFormat::bdf24 : EDFPlusFileWriter::SampleFormat::edf16;
    const double rate = 200;
    const auto layout = EDFPlusFileWriter::recordLayout(rate, 0);
    if (!layout) return 1;
    // The first label holds an en dash, three bytes in UTF-8, and is split in two literals because
    // the A and 1 after \x93 would otherwise be read as more hex digits. The limits of C4 have
    // more digits than the eight characters an EDF header field holds, so the range in the file
    // cannot be exactly this one.
    const std::vector<EDFPlusFileWriter::Signal> signals = {
        {"Fp1\xE2\x80\x93"
         "A1",
         "AgCl electrode", "uV", -500, 500, "HP:0.1Hz", layout->samplesPerRecord},
        {"C4", "", "uV", -200.0000001, 200.0000001, "", layout->samplesPerRecord},
        {"Slow", "", "uV", 0, 1, "", layout->samplesPerRecord}};
    // These cover a missing duration, a zero duration, two annotations with the same onset, a tab
    // inside a text and text outside ASCII. The literal is split before the "e" because e is a hex
    // digit and would be taken into the \x9F escape.
    const std::vector<EDFPlusFileWriter::Annotation> annotations = {
        {0.5, std::nullopt, "Eyes closed"},
        {2.25, 1.5,
         "Gr\xC3\xBC\xC3\x9F"
         "e \xCE\xB1\xCE\xB2\xCE\xB3 \xE6\x97\xA5\xE6\x9C\xAC"},
        {7.0, 0.0, "Tab\there"},
        {7.0, 0.125, "Second at seven"}};
    // Records per second times ten: a record duration of 0.5 s gives 20 records, one of 1 s gives
    // 10. The onsets below are multiples of the duration, so the recording has no gaps.
    const int records = 10 * static_cast<int>(std::lround(1 / layout->recordDuration));  // 10 s
    std::vector<double> onsets;
    for (int i = 0; i < records; ++i) onsets.push_back(i * layout->recordDuration);
    EDFPlusFileWriter writer(out, format, onsets, signals, annotations, layout->recordDuration);
    std::vector<std::vector<double>> record(
        signals.size(), std::vector<double>(static_cast<std::size_t>(layout->samplesPerRecord)));
    // The buffer is filled anew for each record. With 200 samples per record, r = 3 and k = 5 give
    // n = 605, or 3.025 s.
    for (int r = 0; r < records; ++r) {
        for (std::size_t j = 0; j < signals.size(); ++j)
            for (std::int64_t k = 0; k < layout->samplesPerRecord; ++k)
                record[j][static_cast<std::size_t>(k)] =
                    sampleValue(j, r * layout->samplesPerRecord + k, rate);
        // Done after the formula has filled the record, so exactly two samples of the file depart
        // from it: sample 5 of the first signal and sample 7 of the second, both in record 3. The
        // next pass overwrites them in the buffer.
        if (r == 3) {
            record[0][5] = std::nan("");  // written as the digital minimum
            record[1][7] = 1e6;           // clamped to the digital maximum
        }
        writer.writeRecord(record);
    }
    writer.finish();

    nlohmann::json j;
    j["rate"] = rate;
    j["records"] = records;
    j["recordDuration"] = layout->recordDuration;
    j["samplesPerRecord"] = layout->samplesPerRecord;
    j["labels"] = {"Fp1_A1", "C4", "Slow"};  // as the header writes them
    // The limits are taken from the writer, not from the list above, because the check needs the
    // range that was really used for scaling. The first push_back turns the null value into an
    // array.
    for (const auto& s : writer.fittedSignals()) {
        j["physicalMin"].push_back(s.physicalMin);
        j["physicalMax"].push_back(s.physicalMax);
    }
    // The expected annotations as onset, duration and text. A missing duration is listed as 0, and
    // the tab is expected to read back as a space.
    j["annotations"] = {{0.5, 0.0, "Eyes closed"},
                        {2.25, 1.5,
                         "Gr\xC3\xBC\xC3\x9F"
                         "e \xCE\xB1\xCE\xB2\xCE\xB3 \xE6\x97\xA5\xE6\x9C\xAC"},
                        {7.0, 0.0, "Tab here"},
                        {7.0, 0.125, "Second at seven"}};
    std::cout << j.dump() << "\n";
    return 0;
}

// Adds three annotations to a copy of the source. They are deliberately out of time order, with
// the one at 0 s last, and the JSON lists them in this same order with a missing duration as 0.
int copy(const std::string& source, const std::string& out) {
    const auto header = nevo::EDFParser::parseHeader(source);
    const std::vector<nevo::EDFAnnotatedCopyWriter::Entry> entries = {
        {1.25, 0.5, "Blink"},
        {4.0, std::nullopt, "\xE4\xB8\xAD\xE6\x96\x87 caf\xC3\xA9"},
        {0.0, 2.0, "Start"}};
    nevo::EDFAnnotatedCopyWriter::write(source, header, entries, out);
    nlohmann::json j;
    j["firstRecordOnsetSeconds"] = header.firstRecordOnsetSeconds;
    j["annotations"] = nlohmann::json::array();
    for (const auto& e : entries)
        j["annotations"].push_back({e.onsetSeconds, e.durationSeconds.value_or(0), e.text});
    std::cout << j.dump() << "\n";
    return 0;
}

// The policy is parsed before the file is touched, so an unknown policy returns 64 and leaves the
// file as it was. The JSON holds only the counts from the result.
int deidentify(const std::string& file, const std::string& policy) {
    nevo::EDFDeidentifier d;
    if (!nevo::fromRaw(policy, d.annotationPolicy)) return 64;
    const auto r = d.deidentify(file);
    std::cout << nlohmann::json{{"labelsReplaced", r.labelsReplaced},
                                {"fieldsBlanked", r.fieldsBlanked},
                                {"annotationTextsRedacted", r.annotationTextsRedacted},
                                {"annotationTextsRemoved", r.annotationTextsRemoved}}
                     .dump()
              << "\n";
    return 0;
}

int taps(const std::string& factor) {
    const auto m = nevo::numbers::parseInteger(factor);
    if (!m) return 64;
    std::cout << nlohmann::json(nevo::antiAliasingTaps(*m)).dump(-1, ' ', false) << "\n";
    return 0;
}

// Expects the whole argument list with the command still at index 0: source, output, start, end
// and rate are at 1 to 5, and channels start at 6. It reads these without checking the size, so
// the caller must have made sure of at least seven entries.
int segment(const std::vector<std::string>& args) {
    const auto start = nevo::numbers::parseDouble(args[3]);
    const auto end = nevo::numbers::parseDouble(args[4]);
    if (!start || !end) return 64;
    nevo::EDFSegmentRequest request{*start, *end, {}, std::nullopt};
    // A "-" leaves the target rate empty, so the request asks for no particular rate.
    if (args[5] != "-") request.targetSampleRate = nevo::numbers::parseDouble(args[5]);
    for (std::size_t i = 6; i < args.size(); ++i)
        if (const auto index = nevo::numbers::parseInteger(args[i])) request.channelIndexes.push_back(*index);
    const auto header = nevo::EDFParser::parseHeader(args[1]);
    const auto plan = nevo::EDFSegmentPlan::make(request, header);
    const std::int64_t clipped =
        plan.writeSegment(args[1], header, {{0.5, std::nullopt, "Segment mark"}}, args[2]);
    nlohmann::json j;
    // Start and end are read from the plan, not from the request, so the output shows the bounds
    // the export worked with.
    j["startSeconds"] = plan.startSeconds;
    j["endSeconds"] = plan.endSeconds;
    j["firstSourceRecord"] = plan.sourceRecords.front();
    j["records"] = plan.sourceRecords.size();
    j["clipped"] = clipped;
    for (const auto& c : plan.channels) {
        const char* kind = c.method.kind == nevo::EDFSegmentPlan::Method::Kind::lowPass     ? "lowPass"
                           : c.method.kind == nevo::EDFSegmentPlan::Method::Kind::keepEvery ? "keepEvery"
                                                                                            : "copy";
        // Every inner pair starts with a string, so the JSON library makes this an object; the
        // number-first lists used for annotations become arrays.
        j["channels"].push_back({{"index", c.index},
                                 {"label", c.label},
                                 {"method", kind},
                                 {"factor", c.method.factor},
                                 {"sampleRate", c.sampleRate}});
    }
    std::cout << j.dump() << "\n";
    return 0;
}

}  // namespace

// Picks the command by its name together with its argument count, so a known command with the
// wrong number of arguments also ends at the usage text. Exit code 64 stands for usage errors and
// arguments a command rejects, 1 for exceptions.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "new") return writeNew(args[1], args[2]);
        if (args.size() == 3 && args[0] == "copy") return copy(args[1], args[2]);
        if (args.size() == 3 && args[0] == "deidentify") return deidentify(args[1], args[2]);
        if (args.size() == 2 && args[0] == "taps") return taps(args[1]);
        if (args.size() >= 7 && args[0] == "segment") return segment(args);
    } catch (const std::exception& e) {
        std::cerr << "nevoscan-edf-writer: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: nevoscan-edf-writer new edf|bdf OUT | copy SOURCE OUT | deidentify FILE POLICY | "
                 "taps FACTOR | "
                 "segment SOURCE OUT START END RATE|- CHANNEL...\n";
    return 64;
}
