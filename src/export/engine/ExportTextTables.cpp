/*
 * Turns texts and numbers into CSV and TSV cells, and cells into lines and whole files. A cell is
 * first neutralised against being read as a formula and only then quoted, and csvLine, tsvLine and
 * commentLine all build on that path. The plain number functions return bare text, while those
 * ending in Cell send their digits through the same path as text.
 */
#include "export/engine/ExportTextTables.h"

#include <charconv>

#include "base/Files.h"
#include "base/Numbers.h"

namespace nevo::ResearchExportEngine {

namespace {

void appendQuoted(std::string& out, std::string_view cell) {
    out.push_back('"');
    for (const char c : cell) {
        // A quote inside the cell is doubled, so a"b becomes "a""b".
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

std::string quoted(std::string_view cell) {
    std::string out;
    out.reserve(cell.size() + 2);
    appendQuoted(out, cell);
    return out;
}

// The shortest text of `value` with `precision` significant digits, in `buffer`.
std::string_view generalText(char (&buffer)[64], double value, int precision) {
    // Seventeen digits need at most 24 characters, as in -1.2345678901234567e-308, so the buffer
    // has room; a much higher precision would need a larger one.
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return {buffer, static_cast<std::size_t>(r.ptr - buffer)};
}

// A cell that reads whole as a number the way the number cells are written ("-1.5", "2e-07",
// "-inf", "nan").
bool isNumberText(std::string_view cell) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(cell.data(), cell.data() + cell.size(), value, std::chars_format::general);
    // The number must use up the whole cell: "-1+2" stops after "-1" and counts as text. A number
    // too large for a double, such as "-1e999", still counts as a number.
    return end == cell.data() + cell.size() &&
           (error == std::errc() || error == std::errc::result_out_of_range);
}

// The text as a spreadsheet must see it: a leading "'" when it would otherwise open with a
// formula character (after any apostrophes of its own).
std::string_view neutralised(std::string_view cell, std::string& storage) {
    // Looking past the text's own apostrophes keeps outputs distinct: a formula text gains one,
    // and the same text already carrying one gains a second. An empty cell, or one of apostrophes
    // only, is returned unchanged.
    const std::size_t first = cell.find_first_not_of('\'');
    if (first == std::string_view::npos || kFormulaStarts.find(cell[first]) == std::string_view::npos ||
        isNumberText(cell))
        return cell;
    // The returned view points into storage here, so the caller passes it in empty and keeps it
    // alive while using the view.
    storage.reserve(cell.size() + 1);
    storage.push_back('\'');
    storage.append(cell);
    return storage;
}

}  // namespace

std::string csvCell(std::string_view text) {
    std::string out;
    appendCsvCell(out, text);
    return out;
}

void appendCsvCell(std::string& out, std::string_view text) {
    std::string storage;
    const std::string_view cell = neutralised(text, storage);
    // Quoting is judged on the neutralised text, so an added apostrophe ends up inside the quotes.
    if (cell.find_first_of(",\"\n") == std::string_view::npos)
        out.append(cell);
    else
        appendQuoted(out, cell);
}

std::string tsvCell(std::string_view text) {
    std::string storage;
    const std::string_view cell = neutralised(text, storage);
    // A comma needs no quotes here, as the tab is the separator.
    if (cell.find_first_of("\t\n\r\"") == std::string_view::npos) return std::string(cell);
    return quoted(cell);
}

std::string csvLine(const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) out.push_back(',');
        out += csvCell(cells[i]);
    }
    return out;
}

std::string tsvLine(const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) out.push_back('\t');
        out += tsvCell(cells[i]);
    }
    return out;
}

std::string commentLine(std::string_view key, std::string_view value) {
    std::string out = "# ";
    out += key;
    out.push_back(',');
    // Only the value is treated as a cell; the key is written as given.
    out += csvCell(value);
    return out;
}

std::string joinedLines(const std::vector<std::string>& lines, bool finalLineFeed) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out.push_back('\n');
        out += lines[i];
    }
    // An empty list gives an empty text, not a lone line feed.
    if (finalLineFeed && !lines.empty()) out.push_back('\n');
    return out;
}

std::string generalNumber(double value, int precision) {
    char buffer[64];
    return std::string(generalText(buffer, value, precision));
}

void appendGeneralNumber(std::string& out, double value, int precision) {
    char buffer[64];
    out.append(generalText(buffer, value, precision));
}

void appendGeneralNumberCell(std::string& out, double value, int precision) {
    char buffer[64];
    appendCsvCell(out, generalText(buffer, value, precision));
}

void appendFixedNumberCell(std::string& out, double value, int decimals) {
    // Fixed notation writes out every integer digit, up to 309 for the largest doubles, hence the
    // larger buffer. If many decimals still overflow it, numbers::fixed supplies the text instead.
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                 decimals < 0 ? 0 : decimals);
    if (r.ec != std::errc()) {
        appendCsvCell(out, numbers::fixed(value, decimals));
        return;
    }
    appendCsvCell(out, std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

std::string g17(double value) {
    // Seventeen significant digits are enough to read back the same double; 0.1 becomes
    // 0.10000000000000001.
    return generalNumber(value, 17);
}

std::string g9(double value) {
    // Shorter but rounded: 0.1 stays 0.1, and a third becomes 0.333333333.
    return generalNumber(value, 9);
}

std::string fixedNumber(double value, int decimals) {
    return numbers::fixed(value, decimals);
}

std::string secondsText(double seconds) {
    return numbers::fixed(seconds, 6);
}

void writeTextFile(const std::filesystem::path& target, std::string_view text) {
    files::writeAtomically(target, text);
}

}  // namespace nevo::ResearchExportEngine
