#pragma once

// A deflate writer for the filtered rows of a figure page: a page is mostly white, so its rows,
// each taken as its difference from the row above, are long runs of zero bytes with the ink in
// between. Each run of a byte repeated (found eight bytes at a time) becomes copies of the byte
// before it, everything else literals, coded with Huffman codes made for the data (or stored as
// it is where that is smaller) — zlib's run-length strategy in a fraction of its time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nevo::figures {

// Appends `size` bytes as raw deflate data (no zlib header) to `out`. With `last` the final
// block closes the stream; otherwise the data ends with an empty stored block on a byte
// boundary (as zlib's sync flush ends it), so pieces joined in order, the last one written with
// `last`, are one stream. No piece refers back into the one before it. `tokens` is scratch.
// Gives the bytes' Adler-32 checksum (from its start value 1, as zlib's adler32 gives it).
std::uint32_t deflateRuns(const std::uint8_t* data, std::size_t size, bool last, std::string& out,
                          std::vector<std::uint16_t>& tokens);

}  // namespace nevo::figures
