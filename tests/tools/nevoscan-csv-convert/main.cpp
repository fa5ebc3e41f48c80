// Test-only program: inspects a CSV file and converts it to EDF+ or BDF+, printing the report as
// JSON. Usage: nevoscan-csv-convert <csv> <output> <rate or "auto"> <unit> <detections 0|1>
// [column[=label] ...]. Without columns, a headband export converts its raw EEG columns and a generic
// table every usable column except its time column.

#include <cstdio>
#include <exception>
#include <string>
#include <variant>
#include <vector>

#include "base/Numbers.h"
#include "base/json/Json.h"
#include "import/CSVConversion.h"
#include "import/CSVImport.h"

using namespace nevo;
using namespace nevo::CSVImport;

// Takes the first five arguments as fixed and the rest as column choices, then works in three
// steps: inspect the CSV, settle rate, unit and columns, and convert with that same inspection
// result. The JSON goes to standard output only after the conversion has returned, so a failed run
// prints just a message on standard error. The exit code is 2 for too few arguments and 1 for an
// exception.
int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: nevoscan-csv-convert csv output rate unit detections [column ...]\n");
        return 2;
    }
    try {
        const Inspection in = inspect(argv[1]);
        double rate = 0;
        // With "auto" the rate is the one the inspection suggests. No suggestion, or a number that
        // does not parse, becomes 0, and convert receives that 0.
        if (std::string(argv[3]) == "auto")
            rate = in.suggestedSampleRate.value_or(0);
        else
            rate = numbers::parseDouble(argv[3]).value_or(0);
        Unit unit{};
        if (!fromRaw(argv[4], unit)) throw std::runtime_error("unknown unit");
        const bool detections = std::string(argv[5]) == "1";

        std::vector<ChannelChoice> choices;
        const bool isMuse = std::holds_alternative<Muse>(in.kind);
        for (int i = 6; i < argc; ++i) {
            const std::string arg = argv[i];
            // Without "=", find returns npos and substr(0, npos) is the whole argument. So "3=Fp1"
            // picks column 3 with the label Fp1, while "3" picks column 3 with its own header as
            // label. A bare argument that is no number gives -1, which at() rejects by throwing.
            const std::size_t eq = arg.find('=');
            const int c = static_cast<int>(numbers::parseInteger(arg.substr(0, eq)).value_or(-1));
            choices.push_back({c, eq == std::string::npos ? in.headers.at(static_cast<std::size_t>(c))
                                                          : arg.substr(eq + 1)});
        }
        if (choices.empty()) {
            if (const auto* muse = std::get_if<Muse>(&in.kind)) {
                for (int c : muse->layout.eegColumns)
                    choices.push_back({c, museChannelLabel(in.headers[static_cast<std::size_t>(c)])});
            } else {
                // This filter applies only to the default choice; columns named on the command
                // line are taken as given.
                for (const ColumnSummary& s : in.columns)
                    if (!s.problem() && s.index != in.timeColumn) choices.push_back({s.index, s.name});
            }
        }
        const Report r = convert(argv[1], in, choices, unit, detections, rate, argv[2]);

        json::Json labels = json::Json::array();
        for (const std::string& label : r.labels) labels.push_back(label);
        json::Json out = json::Json::object();
        out["format"] = std::string(toRaw(r.format));
        out["channelCount"] = r.channelCount;
        out["sampleRate"] = r.sampleRate;
        out["recordDuration"] = r.recordDuration;
        out["recordCount"] = r.recordCount;
        out["storedSamples"] = r.storedSamples;
        out["leftOutSamples"] = r.leftOutSamples;
        out["gapCount"] = r.gapCount;
        out["annotationCount"] = r.annotationCount;
        out["isDiscontinuous"] = r.isDiscontinuous;
        out["largestStep"] = r.largestStep;
        out["unit"] = r.unit;
        out["rowsWithoutTime"] = r.rowsWithoutTime;
        out["note"] = conversionNoteText(r, isMuse);
        out["labels"] = labels;
        // The source column indexes, in the order they were handed to convert, which also shows
        // which columns the default choice took.
        out["columns"] = json::Json::array();
        for (const ChannelChoice& c : choices) out["columns"].push_back(c.columnIndex);
        std::printf("%s\n", json::serialize(out).c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
