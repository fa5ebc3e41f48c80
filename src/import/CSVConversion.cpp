/*
 * Turns an inspected CSV file into an EDF+ or BDF+ file by reading the source a second time and
 * streaming its rows into fixed-size records. The inspection supplies the runs of consecutive
 * samples, and from these the record layout, the onset of each record and the annotations are all
 * worked out before the writer is opened. The row loop then finds its place purely by counting
 * sample rows against those runs, so it has to accept the same rows the inspection counted.
 * Samples that do not fill a whole record at the end of a run are left out, which keeps a record
 * from spanning a gap.
 */
#include "import/CSVConversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Uuid.h"

namespace nevo::CSVImport {

namespace fs = std::filesystem;

namespace {

// A row of nothing but separators, quotes and white space, such as ";;;" or an empty line, counts
// as blank. Such rows are neither taken as the header nor counted as samples.
bool isBlankRow(std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '"' && c != ',' && c != ';') return false;
    return true;
}

// Spelled "uV" because EDF header fields hold plain ASCII, which has no micro sign.
std::string_view physicalDimension(Unit unit) {
    switch (unit) {
        case Unit::microvolt:
            return "uV";
        case Unit::millivolt:
            return "mV";
        case Unit::volt:
            return "V";
    }
    return "";
}

}  // namespace

// The random name keeps conversions from writing over one another's output.
fs::path outputURL(EDFPlusFileWriter::SampleFormat format) {
    // The working folder may not exist yet (a launch clears it), and the writer makes no folders.
    files::createPrivateFolders(temporaryFolder());
    return temporaryFolder() /
           (Uuid::random().text() + (format == EDFPlusFileWriter::SampleFormat::bdf24 ? ".bdf" : ".edf"));
}

// Without headband timing the single run starts at sample 0 and spans rowCount rows, so a file
// with no rows gives a run of length 0, which yields no records.
std::vector<Run> conversionRuns(const Inspection& inspection) {
    if (inspection.muse) return inspection.muse->runs;
    return {Run{0, inspection.rowCount, 0}};
}

// The span runs to the end of the last run, so it includes the gaps between runs and relies on the
// runs being in ascending order. The writer is handed the span in seconds divided by 100000:
// 921600 samples at 256 Hz last 3600 s, which gives 0.036.
std::optional<RecordLayout> recordLayout(const Inspection& inspection, double rate) {
    if (!std::isfinite(rate) || !(rate > 0)) return std::nullopt;
    const std::vector<Run> runs = conversionRuns(inspection);
    const std::int64_t span = runs.empty() ? 0 : runs.back().startSample + runs.back().sampleCount;
    const auto layout = EDFPlusFileWriter::recordLayout(rate, static_cast<double>(span) / rate / 100000);
    if (!layout) return std::nullopt;
    RecordLayout out{layout->recordDuration, layout->samplesPerRecord, 0};
    // The remainder is taken run by run, since samples of two runs never share a record. With 256
    // samples per record, a run of 1000 leaves out 232.
    for (const Run& r : runs) out.leftOutSamples += r.sampleCount % out.samplesPerRecord;
    return out;
}

// Cells are bounds-checked before parsing, so a row cut short is rejected and not read past its
// end.
bool isSampleRow(const MuseLayout& layout, const std::vector<ByteRange>& cells, bool decimalComma) {
    for (int c : layout.eegColumns)
        if (c < 0 || static_cast<std::size_t>(c) >= cells.size() ||
            !parseNumber(cells[static_cast<std::size_t>(c)], decimalComma))
            return false;
    return true;
}

// The three lists are matched by position, so summaries must be in choice order and not in the
// file's column order. The loop stops at the shortest list.
std::vector<EDFPlusFileWriter::Signal> writerSignals(const std::vector<std::string>& labels,
                                                     const std::vector<ColumnSummary>& summaries,
                                                     const std::vector<ChannelChoice>& choices, Unit unit,
                                                     std::int64_t samplesPerRecord) {
    std::vector<EDFPlusFileWriter::Signal> out;
    out.reserve(choices.size());
    for (std::size_t i = 0; i < choices.size() && i < labels.size() && i < summaries.size(); ++i) {
        EDFPlusFileWriter::Signal s;
        s.label = labels[i];
        s.physicalDimension = std::string(physicalDimension(unit));
        // A constant column would give an empty physical range, which cannot be scaled to digital
        // values, so its maximum is raised by 1: a column of only 5s gets the range 5 to 6.
        s.physicalMin = summaries[i].minimum;
        s.physicalMax =
            summaries[i].maximum > summaries[i].minimum ? summaries[i].maximum : summaries[i].minimum + 1;
        s.samplesPerRecord = samplesPerRecord;
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<EDFPlusFileWriter::Annotation> writerAnnotations(const Inspection& inspection,
                                                             bool includeDetections) {
    std::vector<EDFPlusFileWriter::Annotation> out;
    if (!inspection.muse) return out;
    for (const Marker& m : inspection.muse->markers)
        if (!m.isDetection || includeDetections) out.push_back({m.seconds, std::nullopt, m.text});
    for (const Gap& off : inspection.muse->headbandOff)
        out.push_back({off.startSeconds, off.durationSeconds, "Headband off"});
    // Markers and headband-off spans are collected separately, so they need merging by time. The
    // stable sort keeps a marker ahead of a span with the same onset.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.onsetSeconds < b.onsetSeconds; });
    return out;
}

// Both counts are left out when 0 and take the singular for 1, as in ", 1 gap kept, 1 row without
// a timestamp left out".
std::string conversionNoteText(const Report& report, bool isMuse) {
    std::string out = isMuse ? "Muse headband CSV" : "CSV";
    out += ", converted on this device to ";
    out += report.format == EDFPlusFileWriter::SampleFormat::bdf24 ? "BDF+" : "EDF+";
    if (report.gapCount > 0) {
        out += ", " + numbers::integer(report.gapCount) + " gap";
        if (report.gapCount != 1) out += "s";
        out += " kept";
    }
    if (report.rowsWithoutTime > 0)
        out += ", " + numbers::integer(report.rowsWithoutTime) +
               (report.rowsWithoutTime == 1 ? " row" : " rows") + " without a timestamp left out";
    return out;
}

Report convert(const fs::path& source, const Inspection& inspection,
               const std::vector<ChannelChoice>& choices, Unit unit, bool includeDetections, double rate,
               const fs::path& output, const std::function<void(double)>& progress,
               const CancellationToken& cancel) {
    if (choices.empty()) throw ImportError(ImportError::Code::noChannelSelected);
    if (!std::isfinite(rate) || !(rate > 0) || rate > 100000)
        throw ImportError(ImportError::Code::invalidSampleRate);

    // Filled in choice order, so chosen[i] describes choices[i] as writerSignals expects. A column
    // with even one empty or non-numeric cell is refused here, with the row the inspection
    // recorded.
    std::vector<ColumnSummary> chosen;
    chosen.reserve(choices.size());
    for (const ChannelChoice& choice : choices) {
        if (choice.columnIndex < 0 ||
            static_cast<std::size_t>(choice.columnIndex) >= inspection.columns.size())
            throw ImportError(ImportError::Code::noNumericColumns);
        const ColumnSummary& s = inspection.columns[static_cast<std::size_t>(choice.columnIndex)];
        if (s.unavailable) throw ImportError::badCell(choice.label, 1, *s.unavailable);
        if (s.firstNonNumericRow)
            throw ImportError::badCell(choice.label, *s.firstNonNumericRow,
                                       s.firstNonNumericText.value_or(""));
        if (s.firstEmptyRow) throw ImportError::emptyCell(choice.label, *s.firstEmptyRow);
        if (s.numeric == 0) throw ImportError(ImportError::Code::noNumericColumns);
        chosen.push_back(s);
    }

    const std::vector<Run> runs = conversionRuns(inspection);
    const auto layout = recordLayout(inspection, rate);
    if (!layout) throw ImportError::rateNotStorable(rate);
    const std::int64_t spr = layout->samplesPerRecord;

    // Only whole records get an onset. At 256 Hz with 256 samples per record, a run of 1000
    // samples from sample 0 gives onsets 0, 1 and 2 s; a next run starting at sample 1280
    // continues at 5 s, and the jump is how the gap is kept.
    std::vector<double> onsets;
    for (const Run& run : runs)
        for (std::int64_t k = 0; k < run.sampleCount / spr; ++k)
            onsets.push_back(static_cast<double>(run.startSample + k * spr) / rate);
    // Reached when no single run is long enough for one record, even if the runs together would
    // be.
    if (onsets.empty()) throw ImportError(ImportError::Code::tooShort);

    std::vector<std::string> wanted;
    wanted.reserve(choices.size());
    for (const ChannelChoice& c : choices) wanted.push_back(c.label);
    const std::vector<std::string> labels = edfLabels(wanted);
    const std::vector<EDFPlusFileWriter::Signal> signals = writerSignals(labels, chosen, choices, unit, spr);
    const std::vector<EDFPlusFileWriter::Annotation> annotations =
        writerAnnotations(inspection, includeDetections);
    // One format serves the whole file, so the chosen columns are judged together.
    const auto format =
        needsBDF(chosen) ? EDFPlusFileWriter::SampleFormat::bdf24 : EDFPlusFileWriter::SampleFormat::edf16;

    Report report;
    report.format = format;
    report.channelCount = static_cast<std::int64_t>(signals.size());
    report.sampleRate = rate;
    report.recordDuration = layout->recordDuration;
    report.recordCount = static_cast<std::int64_t>(onsets.size());
    report.leftOutSamples = layout->leftOutSamples;
    report.gapCount = runs.empty() ? 0 : static_cast<std::int64_t>(runs.size()) - 1;
    report.annotationCount = static_cast<std::int64_t>(annotations.size());
    report.unit = std::string(toRaw(unit));
    report.labels = labels;
    report.rowsWithoutTime = inspection.rowsWithoutTime;

    // The writer takes all onsets up front and writeRecord is given no time, so records must be
    // written in the order of this list.
    EDFPlusFileWriter writer(output, format, onsets, signals, annotations, layout->recordDuration);

    const Dialect& dialect = inspection.dialect;
    // Reading restarts at the top of the file, so the preamble and the header row have to be
    // passed again before rows are counted. Blank rows ahead of the header are skipped with it.
    LineReader reader(source);
    for (int i = 0; i < dialect.skippedLines; ++i)
        if (!reader.nextLine()) break;
    if (dialect.hasHeader) {
        while (const auto line = reader.nextLine())
            if (!isBlankRow(*line)) break;
    }

    // One buffer per signal, used with the same index as columns below, so there must be one
    // signal for each choice.
    std::vector<std::vector<double>> buffers(signals.size());
    for (auto& b : buffers) b.reserve(static_cast<std::size_t>(spr));
    std::vector<std::size_t> columns;
    for (const ChannelChoice& c : choices) columns.push_back(static_cast<std::size_t>(c.columnIndex));
    const double bytes = static_cast<double>(std::max<std::int64_t>(inspection.bytes, 1));

    std::vector<ByteRange> cells;
    const std::size_t width = std::max(inspection.headers.size(), inspection.columns.size()) + 1;
    std::size_t runIndex = 0;
    std::int64_t inRun = 0;
    std::int64_t rows = 0;
    // Moves on once the current run has had all its rows. Being a loop, it also steps over runs of
    // length 0, so runs[runIndex] always has rows outstanding inside the row loop.
    const auto skipFinishedRuns = [&] {
        while (runIndex < runs.size() && inRun >= runs[runIndex].sampleCount) {
            ++runIndex;
            inRun = 0;
        }
    };
    skipFinishedRuns();
    while (runIndex < runs.size()) {
        const auto line = reader.nextLine();
        if (!line) break;
        if (isBlankRow(*line)) continue;
        ++rows;
        // Cancellation and progress are handled only every 8192 non-blank rows, to keep their cost
        // out of the common path.
        if (rows % 8192 == 0) {
            cancel.throwIfCancelled();
            if (progress) progress(std::min(1.0, static_cast<double>(reader.bytesRead()) / bytes));
        }
        // Cells beyond the header and one more are never needed (inspection refused such rows
        // wherever their cells count), so a hostile line costs no more than its own bytes.
        splitCells(*line, dialect.delimiter, cells, width);
        // Rows that fail the filter are skipped before inRun advances. Counting one would shift
        // every later sample against the planned onsets.
        if (inspection.sampleFilter) {
            const auto t = static_cast<std::size_t>(inspection.sampleFilter->timestampColumn);
            if (t >= cells.size() || !parseTimeCell(cells[t], dialect.decimalComma) ||
                !isSampleRow(*inspection.sampleFilter, cells, dialect.decimalComma))
                continue;
        }
        const Run& run = runs[runIndex];
        // The part of the run that fills whole records: 768 of 1000 rows at 256 per record. The
        // other 232 rows are still read and counted, so the next run begins at its own first row,
        // but they never enter the buffers, which are therefore empty when a run ends.
        const std::int64_t whole = run.sampleCount - run.sampleCount % spr;
        if (inRun < whole) {
            for (std::size_t k = 0; k < columns.size(); ++k) {
                // A missing or unreadable cell becomes NaN instead of being skipped, so all
                // buffers grow together and checking the first one's length is enough.
                double v = std::numeric_limits<double>::quiet_NaN();
                if (columns[k] < cells.size())
                    if (const auto n = parseNumber(cells[columns[k]], dialect.decimalComma)) v = n->value;
                buffers[k].push_back(v);
            }
            if (static_cast<std::int64_t>(buffers.front().size()) == spr) {
                writer.writeRecord(buffers);
                report.storedSamples += spr;
                for (auto& b : buffers) b.clear();
            }
        }
        ++inRun;
        skipFinishedRuns();
    }
    reader.close();
    writer.finish();
    if (progress) progress(1.0);

    // A digital range of 24 bits has 2^24 - 1 steps and one of 16 bits has 2^16 - 1. The largest
    // step over all signals is the coarsest rounding in the file: a range of -100 to 100 in 16
    // bits gives 200 / 65535, about 0.003 in the chosen unit.
    const double levels = format == EDFPlusFileWriter::SampleFormat::bdf24 ? 16777215.0 : 65535.0;
    for (const auto& s : writer.fittedSignals())
        report.largestStep = std::max(report.largestStep, (s.physicalMax - s.physicalMin) / levels);
    report.isDiscontinuous = writer.isDiscontinuous();
    return report;
}

}  // namespace nevo::CSVImport
