#pragma once

// The cell, line and number rules of every CSV and TSV file the research exports write, and the
// one way their text reaches a file (atomically, UTF-8 without a byte-order mark). Numbers never
// depend on the process locale.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nevo::ResearchExportEngine {

// The characters a spreadsheet reads as the start of a formula.
inline constexpr std::string_view kFormulaStarts = "=+-@\t\r";

// A CSV cell: quoted, with inner quotes doubled, when it holds a comma, a double quote or a line
// feed; a carriage return alone is not quoted. Text that would open with a formula character
// (after any apostrophes of its own) gets a leading "'" first, so a spreadsheet shows it as text;
// a cell that reads as a number never does. Taking one leading "'" off a cell that opens with
// apostrophes and then a formula character gives the text back (the loaders do).
std::string csvCell(std::string_view text);
// csvCell's text appended to `out`.
void appendCsvCell(std::string& out, std::string_view text);
// A TSV cell: neutralised as a CSV cell, then quoted the same way when it holds a tab, a line
// feed, a carriage return or a quote.
std::string tsvCell(std::string_view text);
// The cells through csvCell joined by ",", and through tsvCell joined by a tab.
std::string csvLine(const std::vector<std::string>& cells);
std::string tsvLine(const std::vector<std::string>& cells);
// A comment line "# key,value" with the value through csvCell; the key is written as it is.
std::string commentLine(std::string_view key, std::string_view value);
// Lines joined by "\n", with one more "\n" after the last when `finalLineFeed`.
std::string joinedLines(const std::vector<std::string>& lines, bool finalLineFeed);

// printf's "%.17g" (every double reads back exactly), "%.9g" and "%.6f" without the locale.
std::string g17(double value);
std::string g9(double value);
std::string generalNumber(double value, int precision);
std::string fixedNumber(double value, int decimals);
// generalNumber's text appended to `out` as it is (a number cell needs neither quotes nor the
// formula rule).
void appendGeneralNumber(std::string& out, double value, int precision);
// generalNumber's and fixedNumber's text, through csvCell, appended to `out`.
void appendGeneralNumberCell(std::string& out, double value, int precision);
void appendFixedNumberCell(std::string& out, double value, int decimals);
// Seconds of annotation and event tables: "%.6f".
std::string secondsText(double seconds);

// Writes the text in one atomic replacement (files::writeAtomically): a failed write leaves no
// partial file. Throws files::FileError.
void writeTextFile(const std::filesystem::path& target, std::string_view text);

}  // namespace nevo::ResearchExportEngine
