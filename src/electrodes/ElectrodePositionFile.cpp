/*
 * Turns the bytes of an electrode position file into labelled 3-D points, usually with a note for
 * a record it has to leave out. readFile loads the bytes under a size limit and passes them to
 * read, which decodes them, picks one reader by extension or content, and throws when that reader
 * returns no entries. A reader starts from make with its format and frame, cuts the text into
 * records, lets number and usable judge the fields and the point, and appends entries in file
 * order. Angles become points on the unit sphere; Cartesian values keep their size, and two EEGLAB
 * formats are turned a quarter about z. The readers share no mutable state, and landmarks stay in
 * the result until a caller applies withoutLandmarks.
 */
#include "electrodes/ElectrodePositionFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/Files.h"
#include "base/Text.h"

namespace nevo {
namespace {

using File = ElectrodePositionFile;
using Format = File::Format;
using Frame = File::Frame;

constexpr double kPi = 3.14159265358979323846;

double radians(double degrees) {
    return degrees * kPi / 180.0;
}

std::string_view trimmed(std::string_view s) {
    return text::trimmedSpacesAndTabs(s);
}

// Changes ASCII letters only and ignores the locale, so the bytes of a multi-byte UTF-8 character
// pass through untouched.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Joins parts[from] up to but not including parts[to] with single spaces. The separators that
// stood between the fields are not restored: "Left,Ear" split by fields comes back as "Left Ear".
std::string joined(const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) out += ' ';
        out += parts[i];
    }
    return out;
}

// Splits at every `separator`, keeping empty pieces, each trimmed of spaces and tabs.
std::vector<std::string> splitKeepingEmpty(std::string_view line, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = line.find(separator, start);
        // A line without the separator yields one piece, and a separator at the very end yields a
        // last empty piece, so the result is never empty.
        out.emplace_back(
            trimmed(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

// Theta is the angle away from +z and phi the turn from +x towards +y, both in degrees; the result
// has length 1. For example (90, 0) gives (1, 0, 0) and (90, 90) gives (0, 1, 0), while a negative
// theta tilts to the opposite side, so (-90, 0) gives (-1, 0, 0).
ElectrodeCoordinate fromAngles(double thetaDegrees, double phiDegrees) {
    const double t = radians(thetaDegrees);
    const double p = radians(phiDegrees);
    return {std::sin(t) * std::cos(p), std::sin(t) * std::sin(p), std::cos(t)};
}

// A field the C library would read as a number that is refused here: "nan", "inf", a hex float,
// one out of range. Where fields are sorted into names and numbers, such a field would otherwise
// become a name or be passed over, and the numbers after it would take its place.
bool isRefusedNumber(std::string_view field) {
    std::string_view s = text::trimmedSpacesAndTabs(field);
    // from_chars takes no leading "+", so the sign is removed before the test; "+inf" and "-inf"
    // are then caught alike.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    if (s.empty()) return false;
    double value = 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        // The hex form of from_chars expects no "0x", hence the start two characters in. Only a
        // field that is hexadecimal to its end counts, so "0x1F" is refused while "0xyz" can still
        // be a name.
        const auto [end, error] =
            std::from_chars(s.data() + 2, s.data() + s.size(), value, std::chars_format::hex);
        return end == s.data() + s.size() &&
               (error == std::errc() || error == std::errc::result_out_of_range);
    }
    const auto [end, error] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // A number followed by other characters, such as "12mm", is not refused here; it stays an
    // ordinary non-numeric field.
    if (end != s.data() + s.size()) return false;
    return error == std::errc::result_out_of_range || (error == std::errc() && !std::isfinite(value));
}

bool anyRefusedNumber(const std::vector<std::string>& fields) {
    return std::any_of(fields.begin(), fields.end(), [](const std::string& f) { return isRefusedNumber(f); });
}

// A number written with a decimal comma ("0,5" between spaces, tabs or semicolons). Splitting at
// the comma would read it as two numbers and shift every coordinate after it, so the line is left
// out instead. Comma-separated values ("Cz,0,0,1") have no such lone token.
bool hasDecimalComma(std::string_view line) {
    // Looks at one token at a time, with the comma not counted as a separator. In "Cz 0,5 0 1" the
    // token "0,5" has digits on both sides of one comma, so the line is reported; "Cz, 0, 0, 1"
    // gives "Cz," and "0,", whose commas end the token, and is not.
    std::size_t i = 0;
    const auto separator = [](char c) { return c == ' ' || c == '\t' || c == ';'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < line.size()) {
        while (i < line.size() && separator(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !separator(line[i])) ++i;
        std::string_view token = line.substr(start, i - start);
        if (!token.empty() && (token.front() == '+' || token.front() == '-')) token.remove_prefix(1);
        const std::size_t comma = token.find(',');
        if (comma == std::string_view::npos || comma == 0 || comma + 1 == token.size()) continue;
        // A second comma means a comma-separated list such as "1,2,3", not a decimal number.
        if (token.find(',', comma + 1) != std::string_view::npos) continue;
        if (std::all_of(token.begin(), token.begin() + static_cast<std::ptrdiff_t>(comma), digit) &&
            std::all_of(token.begin() + static_cast<std::ptrdiff_t>(comma) + 1, token.end(), digit))
            return true;
    }
    return false;
}

// A point the geometry can use: finite, with a finite squared length (what fitting and
// normalising compute first).
bool usable(const ElectrodeCoordinate& c) {
    // One test covers every component: a NaN or infinity carries through the sum, and a finite
    // value such as 1e200 overflows to infinity when squared.
    return std::isfinite(c.x * c.x + c.y * c.y + c.z * c.z);
}

// Callers pass the index within contentLines plus one, so the number counts content lines; blank
// and comment lines are not included.
std::string noPosition(std::size_t line) {
    return "Line " + std::to_string(line) + " has no position.";
}

File make(Format format, Frame frame) {
    File f;
    f.format = format;
    f.frame = frame;
    return f;
}

}  // namespace

ElectrodePositionFileError ElectrodePositionFileError::noPositions(ElectrodePositionFile::Format format) {
    // The format's display text serves both as the title, which equality compares, and inside the
    // sentence.
    const std::string title(toRaw(format));
    return {Code::noPositions, title, "No electrode positions were found in this " + title + " file."};
}

ElectrodePositionFileError ElectrodePositionFileError::unreadable() {
    return {Code::unreadable, "", "The file could not be read as text."};
}

ElectrodePositionFileError ElectrodePositionFileError::tooLarge() {
    static_assert(ElectrodePositionFile::maximumFileBytes == 8 * 1024 * 1024, "the sentence names the limit");
    return {Code::tooLarge, "",
            "The file is too large to read: electrode position files can be at most 8 MiB."};
}

const std::set<std::string, std::less<>>& ElectrodePositionFile::landmarkNames() {
    // The names are upper-case, so a label has to go through upper before the lookup. "NZ" is not
    // in the set because withoutLandmarks drops it only under a condition.
    static const std::set<std::string, std::less<>> names = {
        "NAS", "NASION", "LPA", "RPA", "FIDNZ", "FIDT9", "FIDT10", "LEFTEAR", "RIGHTEAR", "LHJ", "RHJ"};
    return names;
}

// Accepts LF, CR and CR LF as line ends, and returns trimmed lines without blanks and without
// those that begin with "#", "%" or "//". Trimming also removes tabs at either end, so empty cells
// at the edge of a tab-separated row are gone before the row is split.
std::vector<std::string> ElectrodePositionFile::contentLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Reads `start` by reference, so it must run before `start` moves on to the next line.
    const auto take = [&](std::size_t end) {
        const std::string_view line = trimmed(text.substr(start, end - start));
        if (!line.empty() && !line.starts_with('#') && !line.starts_with('%') && !line.starts_with("//"))
            lines.emplace_back(line);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        take(i);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Picks up a last line that has no line end; when the text ends in a line break, start equals
    // the size and nothing remains.
    if (start < text.size()) take(text.size());
    return lines;
}

// A run of separators counts as one, so empty fields disappear: "Cz,,1" gives "Cz" and "1". Where
// an empty cell has to keep its column, splitKeepingEmpty is used instead.
std::vector<std::string> ElectrodePositionFile::fields(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    const auto separator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; };
    while (i < line.size()) {
        while (i < line.size() && separator(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !separator(line[i])) ++i;
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

// The whole field must be a finite decimal number, otherwise the result is empty. "-0.5" and "+3"
// are read; "12mm" stops early, "1e999" is out of range, and both give nothing.
std::optional<double> ElectrodePositionFile::number(std::string_view field) {
    std::string_view s = trimmed(field);
    if (s.empty()) return std::nullopt;
    // from_chars reads the C library's decimal form without its leading "+", hexadecimal form or
    // locale; "nan" and "inf" it reads are refused below.
    if (s.front() == '+') {
        s.remove_prefix(1);
        // With the plus removed, from_chars would accept the rest of "+-5" as -5, so a second sign
        // is refused here.
        if (s.empty() || s.front() == '-' || s.front() == '+') return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Returns the trimmed text between the first exact `<tag>` and the next `</tag>`, or nothing when
// either is absent. The match is case-sensitive, an opening tag with attributes does not match,
// and entities are not decoded.
std::optional<std::string> ElectrodePositionFile::xmlValue(std::string_view tag, std::string_view text) {
    const std::string open = "<" + std::string(tag) + ">";
    const std::string close = "</" + std::string(tag) + ">";
    const std::size_t at = text.find(open);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t from = at + open.size();
    const std::size_t to = text.find(close, from);
    if (to == std::string_view::npos) return std::nullopt;
    return std::string(text::trimmedWhitespace(text.substr(from, to - from)));
}

std::vector<ElectrodePositionFile::Entry> ElectrodePositionFile::withoutLandmarks(
    const std::vector<Entry>& entries) {
    // Both flags have to be settled before any entry is judged, because "NZ" may stand in the file
    // ahead of "LPA" and "RPA".
    bool left = false;
    bool right = false;
    for (const Entry& e : entries) {
        const std::string u = upper(e.label);
        left = left || u == "LPA";
        right = right || u == "RPA";
    }
    std::vector<Entry> out;
    for (const Entry& e : entries) {
        const std::string u = upper(e.label);
        if (landmarkNames().contains(u)) continue;
        if (u == "NZ" && left && right) continue;
        out.push_back(e);
    }
    return out;
}

// Expects an index, an angle, a radius and a label on each line. The angle starts at +y and turns
// towards +x, and the radius is a fraction of 180 degrees measured from +z.
File ElectrodePositionFile::parseEEGLABPolar(std::string_view text) {
    File f = make(Format::eeglabPolar, Frame::spherical);
    const auto lines = contentLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto parts = fields(lines[n]);
        const auto theta = parts.size() >= 4 ? number(parts[1]) : std::nullopt;
        const auto radius = parts.size() >= 4 ? number(parts[2]) : std::nullopt;
        if (!theta || !radius || hasDecimalComma(lines[n])) {
            f.notes.push_back(noPosition(n + 1));
            continue;
        }
        // Everything from the fourth field on is the label, so a name with spaces survives.
        std::string label = joined(parts, 3, parts.size());
        // Dots around the name are removed and dots inside it stay: "Cz.." becomes "Cz". A label
        // of dots alone becomes empty, and the test for npos keeps substr from being called with
        // an invalid start.
        const std::size_t first = label.find_first_not_of('.');
        label = first == std::string::npos ? std::string()
                                           : label.substr(first, label.find_last_not_of('.') - first + 1);
        // Radius 0.5 gives 90 degrees from +z. Together with theta 90, which makes a zero, the
        // point is (1, 0, 0); theta 0 gives (0, 1, 0).
        const double p = radians(*radius * 180.0);
        const double a = radians(90.0 - *theta);
        const ElectrodeCoordinate point{std::cos(a) * std::sin(p), std::sin(a) * std::sin(p), std::cos(p)};
        // Two finite inputs can still fail here: a huge angle such as 1e308 overflows to infinity
        // during conversion, and the sine of infinity is NaN.
        if (!usable(point)) {
            f.notes.push_back(noPosition(n + 1));
            continue;
        }
        f.entries.push_back({label, point});
    }
    return f;
}

// Finds its columns by header name, so their order is free and further columns are ignored.
// Without a header that names all four, the result has a note and no entries, which read turns
// into an error.
File ElectrodePositionFile::parseEEGLABCED(std::string_view text) {
    File f = make(Format::eeglabCED, Frame::rightAnteriorSuperior);
    const auto lines = contentLines(text);
    if (lines.empty()) return f;
    const auto header = fields(lines[0]);
    // Gives the index of the first header field with this name, compared in lower case; `name`
    // must therefore be passed in lower case.
    const auto column = [&](std::string_view name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (lower(header[i]) == name) return i;
        return std::nullopt;
    };
    std::optional<std::size_t> label = column("labels");
    if (!label) label = column("label");
    const auto cx = column("x");
    const auto cy = column("y");
    const auto cz = column("z");
    if (!label || !cx || !cy || !cz) {
        f.notes.emplace_back("The header names no labels, X, Y and Z.");
        return f;
    }
    // One comparison against the largest index covers all four cell accesses below.
    const std::size_t largest = std::max({*label, *cx, *cy, *cz});
    for (std::size_t r = 1; r < lines.size(); ++r) {
        // Tab cells come first because they keep an empty cell in place, so the columns after it
        // do not shift. A row with fewer tab cells than the header, for example one aligned with
        // spaces, is split again at any separator.
        auto row = splitKeepingEmpty(lines[r], '\t');
        if (row.size() < header.size()) row = fields(lines[r]);
        const bool present = row.size() > largest;
        const auto x = present ? number(row[*cx]) : std::nullopt;
        const auto y = present ? number(row[*cy]) : std::nullopt;
        const auto z = present ? number(row[*cz]) : std::nullopt;
        if (!x || !y || !z || !usable({*x, *y, *z})) {
            // The header is row 0, so the first data row is reported as row 1.
            f.notes.push_back("Row " + std::to_string(r) + " has no position.");
            continue;
        }
        // The file's x points forward and its y to the left, while the frame wants right, front,
        // up. A point on the left, (0, 1, 0), becomes (-1, 0, 0), and one in front, (1, 0, 0),
        // becomes (0, 1, 0).
        f.entries.push_back({row[*label], {-*y, *x, *z}});
    }
    return f;
}

File ElectrodePositionFile::parseEEGLABXYZ(std::string_view text) {
    File f = make(Format::eeglabXYZ, Frame::rightAnteriorSuperior);
    const auto lines = contentLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto parts = fields(lines[n]);
        // The order is index, x, y, z, label, so a line needs five fields; whatever follows the
        // fifth is joined to the label.
        const bool enough = parts.size() >= 5 && !hasDecimalComma(lines[n]);
        const auto x = enough ? number(parts[1]) : std::nullopt;
        const auto y = enough ? number(parts[2]) : std::nullopt;
        const auto z = enough ? number(parts[3]) : std::nullopt;
        if (!x || !y || !z || !usable({*x, *y, *z})) {
            f.notes.push_back(noPosition(n + 1));
            continue;
        }
        // The same quarter turn as in parseEEGLABCED, from forward and left axes to right and
        // front.
        f.entries.push_back({joined(parts, 4, parts.size()), {-*y, *x, *z}});
    }
    return f;
}

// Reads the coordinates from the end of the line, which leaves the name free to contain spaces:
// "Left Ear 1 2 3" has k = 5, so the last three fields are the point and the first two the label.
// The axes are taken as they stand.
File ElectrodePositionFile::parseSFP(std::string_view text) {
    File f = make(Format::sfp, Frame::rightAnteriorSuperior);
    const auto lines = contentLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto parts = fields(lines[n]);
        const std::size_t k = parts.size();
        // All fields are tested for refused numbers, not just the last three: "Cz nan 0 0 1" would
        // otherwise pass as an electrode called "Cz nan" at (0, 0, 1).
        const bool enough = k >= 4 && !anyRefusedNumber(parts) && !hasDecimalComma(lines[n]);
        const auto x = enough ? number(parts[k - 3]) : std::nullopt;
        const auto y = enough ? number(parts[k - 2]) : std::nullopt;
        const auto z = enough ? number(parts[k - 1]) : std::nullopt;
        if (!x || !y || !z || !usable({*x, *y, *z})) {
            f.notes.push_back(noPosition(n + 1));
            continue;
        }
        f.entries.push_back({joined(parts, 0, k - 3), {*x, *y, *z}});
    }
    return f;
}

// Works backwards over the numbers that end the line. The field before that run is the name, its
// first two numbers are theta and phi, and later ones are ignored. In "EEG Fp1 -92 -72 1" the run
// starts at field 2, so the name is "Fp1" and the angles are -92 and -72.
File ElectrodePositionFile::parseBESAELP(std::string_view text) {
    File f = make(Format::besaELP, Frame::spherical);
    const auto lines = contentLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto parts = fields(lines[n]);
        std::size_t runStart = parts.size();
        while (runStart > 0 && number(parts[runStart - 1])) --runStart;
        // A run that reaches field 0 leaves no name, and fewer than two numbers leave no pair of
        // angles. The dereferences of number further down rely on this test.
        if (parts.size() - runStart < 2 || runStart == 0 || anyRefusedNumber(parts) ||
            hasDecimalComma(lines[n])) {
            f.notes.push_back(noPosition(n + 1));
            continue;
        }
        const ElectrodeCoordinate point = fromAngles(*number(parts[runStart]), *number(parts[runStart + 1]));
        if (!usable(point)) {
            f.notes.push_back(noPosition(n + 1));
            continue;
        }
        f.entries.push_back({parts[runStart - 1], point});
    }
    return f;
}

// The fallback for files no other reader claims. Each line is sorted into numbers and names
// regardless of their order; the first name is the label, and the count of numbers decides between
// Cartesian values and angles.
File ElectrodePositionFile::parseTable(std::string_view text) {
    File f = make(Format::table, Frame::unknown);
    const auto lines = contentLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto parts = fields(lines[n]);
        std::vector<double> numbers;
        std::vector<std::string> names;
        for (const std::string& p : parts) {
            if (const auto v = number(p))
                numbers.push_back(*v);
            else
                names.push_back(p);
        }
        // Has to come before the name test, since a field such as "nan" has just been sorted into
        // the names.
        if (anyRefusedNumber(parts) || hasDecimalComma(lines[n])) {
            f.notes.push_back(noPosition(n + 1));
            continue;
        }
        if (names.empty()) {
            // A first line made of numbers only, such as a count of electrodes, is passed over
            // without a note.
            if (n > 0) f.notes.push_back("Line " + std::to_string(n + 1) + " has no name.");
            continue;
        }
        // A number in front of at least three others is taken for a row index. "1 Cz 0 0 1" holds
        // 1, 0, 0, 1 and loses the first, leaving (0, 0, 1); "0 0 1 Cz" has just three numbers and
        // keeps them.
        if (!parts.empty() && number(parts[0]) && numbers.size() >= 4) numbers.erase(numbers.begin());
        if (numbers.size() >= 3 && usable({numbers[0], numbers[1], numbers[2]})) {
            f.entries.push_back({names[0], {numbers[0], numbers[1], numbers[2]}});
        } else if (numbers.size() == 2 && usable(fromAngles(numbers[0], numbers[1]))) {
            f.entries.push_back({names[0], fromAngles(numbers[0], numbers[1])});
            // The frame belongs to the whole file, not to one entry, so a single line with two
            // angles sets it.
            f.frame = Frame::spherical;
        } else if (n > 0 || numbers.size() >= 2) {
            // A first line with fewer than two numbers does not get here, so a header such as
            // "name x y z" leaves no note.
            f.notes.push_back(noPosition(n + 1));
        }
    }
    return f;
}

// Walks the lines with a current section that the "Positions" and "Labels" headings switch. Points
// and names are collected apart and joined by index only after the last line, because names may
// come in a section of their own.
File ElectrodePositionFile::parseASAELC(std::string_view text) {
    File f = make(Format::asaELC, Frame::unknown);
    enum class Section { none, positions, labels };
    struct Position {
        // Empty when the position line has no colon; the name then comes from the labels section.
        std::optional<std::string> label;
        ElectrodeCoordinate point;
    };
    Section section = Section::none;
    std::vector<Position> positions;
    std::vector<std::string> labels;
    for (const std::string& line : contentLines(text)) {
        const std::string l = lower(line);
        if (l.starts_with("positions")) {
            section = Section::positions;
            continue;
        }
        if (l.starts_with("labels")) {
            section = Section::labels;
            continue;
        }
        // Without this skip, such a line inside the labels section would add its words to the
        // labels and shift the names after it.
        if (l.starts_with("numberpositions") || l.starts_with("unitposition") ||
            l.starts_with("referencelabel"))
            continue;
        if (section == Section::positions) {
            const std::size_t colon = line.find(':');
            std::optional<std::string> label;
            std::vector<double> numbers;
            // Only the text after the colon is searched for numbers, so a name such as "1" in "1 :
            // 0 0 90" is not read as a coordinate.
            const std::string_view rest = colon == std::string::npos
                                              ? std::string_view(line)
                                              : std::string_view(line).substr(colon + 1);
            if (colon != std::string::npos)
                label = std::string(trimmed(std::string_view(line).substr(0, colon)));
            const auto parts = fields(rest);
            if (anyRefusedNumber(parts) || hasDecimalComma(rest)) continue;
            for (const std::string& p : parts)
                if (const auto v = number(p)) numbers.push_back(*v);
            if (numbers.size() < 3 || !usable({numbers[0], numbers[1], numbers[2]})) continue;
            positions.push_back({label, {numbers[0], numbers[1], numbers[2]}});
        } else if (section == Section::labels) {
            // Labels may stand on one line or spread over several; they are gathered in order
            // either way.
            for (std::string& p : fields(line)) labels.push_back(std::move(p));
        }
    }
    bool unlabelled = false;
    // The index runs over all positions, including those with their own label, so an unlabelled
    // position 2 takes labels[2].
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i].label) {
            f.entries.push_back({*positions[i].label, positions[i].point});
            continue;
        }
        unlabelled = true;
        // A position beyond the end of the labels gives no entry. With 3 positions without names
        // and 2 labels, the third is left out and the note below states both counts.
        if (i < labels.size()) f.entries.push_back({labels[i], positions[i].point});
    }
    if (unlabelled && positions.size() != labels.size())
        f.notes.push_back("The file has " + std::to_string(positions.size()) + " positions and " +
                          std::to_string(labels.size()) + " labels.");
    return f;
}

// Cuts the text at each opening tag and searches the pieces for values; it does not build an XML
// tree. The pieces are views into `text`, which outlives them here.
File ElectrodePositionFile::parseBrainVision(std::string_view text) {
    File f = make(Format::brainVision, Frame::spherical);
    constexpr std::string_view kOpen = "<Electrode>";
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(kOpen, start);
        pieces.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + kOpen.size();
    }
    // Piece 0 is whatever stands before the first tag, so the electrodes start at 1 and k is also
    // the number used in the notes.
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        const auto name = xmlValue("Name", pieces[k]);
        const auto thetaText = xmlValue("Theta", pieces[k]);
        const auto phiText = xmlValue("Phi", pieces[k]);
        const auto theta = thetaText ? number(*thetaText) : std::nullopt;
        const auto phi = phiText ? number(*phiText) : std::nullopt;
        if (!name || !theta || !phi) {
            f.notes.push_back("Electrode " + std::to_string(k) + " has no position.");
            continue;
        }
        // Only a radius that reads as exactly 0 excludes an electrode. A missing or unreadable
        // radius is accepted, and other values have no effect, because fromAngles yields a point
        // at distance 1.
        if (const auto radiusText = xmlValue("Radius", pieces[k])) {
            if (const auto radius = number(*radiusText); radius && *radius == 0) {
                f.notes.push_back(*name + " has no place on the head (radius 0) and is left out.");
                continue;
            }
        }
        const ElectrodeCoordinate point = fromAngles(*theta, *phi);
        if (!usable(point)) {
            f.notes.push_back("Electrode " + std::to_string(k) + " has no position.");
            continue;
        }
        f.entries.push_back({*name, point});
    }
    return f;
}

// Finds the name, x, y and z columns through the header, in any order and letter case. Rows are
// split at tabs alone, and the frame stays unknown because none is read from the table.
File ElectrodePositionFile::parseBIDSTSV(std::string_view text) {
    File f = make(Format::bidsTSV, Frame::unknown);
    const auto lines = contentLines(text);
    if (lines.empty()) return f;
    std::vector<std::string> header;
    for (const std::string& piece : splitKeepingEmpty(lines[0], '\t'))
        if (!piece.empty()) header.push_back(lower(piece));
    const auto column = [&](std::string_view name) -> std::optional<std::size_t> {
        const auto it = std::find(header.begin(), header.end(), name);
        return it == header.end() ? std::nullopt : std::optional<std::size_t>(it - header.begin());
    };
    const auto cn = column("name");
    const auto cx = column("x");
    const auto cy = column("y");
    const auto cz = column("z");
    if (!cn || !cx || !cy || !cz) {
        f.notes.emplace_back("The header names no name, x, y and z.");
        return f;
    }
    const std::size_t largest = std::max({*cn, *cx, *cy, *cz});
    for (std::size_t r = 1; r < lines.size(); ++r) {
        const auto row = splitKeepingEmpty(lines[r], '\t');
        // A row too short to reach all four columns is skipped without a note; the check also
        // keeps the cell accesses below in range.
        if (row.size() <= largest) continue;
        const auto x = number(row[*cx]);
        const auto y = number(row[*cy]);
        const auto z = number(row[*cz]);
        if (!x || !y || !z || !usable({*x, *y, *z})) {
            // BIDS writes "n/a" for a missing value, which number does not accept, so such
            // electrodes end up here.
            f.notes.push_back(row[*cn] + " has no position (n/a) and is left out.");
            continue;
        }
        f.entries.push_back({row[*cn], {*x, *y, *z}});
    }
    return f;
}

ElectrodePositionFile ElectrodePositionFile::read(std::string_view data, std::string_view fileName) {
    // The byte-order mark is no label. Its bytes go before decoding: a file that is not UTF-8
    // throughout would otherwise turn them into three Latin-1 letters.
    if (data.starts_with("\xEF\xBB\xBF")) data.remove_prefix(3);
    // Decoding and normalising happen once, before any reader runs, so labels from all formats
    // come out in NFC.
    const std::string decoded = text::nfc(text::utf8OrLatin1(data));

    const std::string name = lower(fileName);
    const std::size_t dot = name.rfind('.');
    // Takes what follows the last dot, in lower case. A name without a dot has an empty extension
    // and is judged by its content.
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    File f;
    if (extension == "loc" || extension == "locs" || extension == "eloc") {
        f = parseEEGLABPolar(decoded);
    } else if (extension == "ced") {
        f = parseEEGLABCED(decoded);
    } else if (extension == "xyz") {
        f = parseEEGLABXYZ(decoded);
    } else if (extension == "sfp") {
        f = parseSFP(decoded);
    } else if (extension == "elc") {
        f = parseASAELC(decoded);
    } else if (extension == "elp") {
        f = parseBESAELP(decoded);
    } else if (extension == "bvef") {
        f = parseBrainVision(decoded);
    } else if (extension == "tsv" &&
               (name.ends_with("electrodes.tsv") || lower(decoded).starts_with("name\t"))) {
        // The extension alone is not enough for a .tsv: the name has to end in "electrodes.tsv" or
        // the text has to begin with a "name" column. Other .tsv files go on to the content test
        // and the table reader.
        f = parseBIDSTSV(decoded);
    } else if (decoded.find("<Electrode") != std::string::npos) {
        f = parseBrainVision(decoded);
    } else {
        f = parseTable(decoded);
    }
    // Readers report trouble through notes and return normally, so this is where an empty result
    // becomes an error; the notes are lost with it. Landmarks count as entries, so a file holding
    // nothing else still passes.
    if (f.entries.empty()) throw ElectrodePositionFileError::noPositions(f.format);
    return f;
}

ElectrodePositionFile ElectrodePositionFile::readFile(const std::filesystem::path& path) {
    std::string bytes;
    try {
        const files::ReadOnlyFile file(path);
        const std::int64_t size = file.size();
        if (size < 0) throw ElectrodePositionFileError::unreadable();
        // Tested before the read, so an oversized file is never loaded into memory. A file of
        // exactly 8 MiB is still accepted.
        if (size > maximumFileBytes) throw ElectrodePositionFileError::tooLarge();
        // One byte more than the size: a file that grew past the cap meanwhile is caught below.
        bytes = file.readAt(0, static_cast<std::size_t>(size) + 1);
    } catch (const files::FileError&) {
        throw ElectrodePositionFileError::unreadable();
    }
    if (static_cast<std::int64_t>(bytes.size()) > maximumFileBytes)
        throw ElectrodePositionFileError::tooLarge();
    // Only the last path component is passed on, so a dot in a folder name cannot be mistaken for
    // the start of an extension.
    return read(bytes, path.filename().string());
}

}  // namespace nevo
