/*
 * Takes CSV text apart in two steps, first into physical lines and then one line into its unquoted
 * cells.
 */
#pragma once

// Reading back what the analysis CSV writers wrote: physical lines, and the cells of one record
// with RFC 4180 quoting undone.

#include <string>
#include <vector>

namespace nevo::testing {

// The text after the last newline is added even when it is empty, so "a\n" gives "a" and "".
// Quotes are not looked at, so a newline inside a quoted cell splits it.
inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = text.find('\n', from);
        if (end == std::string::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, end - from));
        from = end + 1;
    }
}

inline std::vector<std::string> csvCells(const std::string& line) {
    // Starting with one empty cell makes an empty line give one cell and a trailing comma give an
    // empty last one.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A doubled quote must be tested before a closing one: "b ""c"", d" is the single cell
            // b "c", d.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

}  // namespace nevo::testing
