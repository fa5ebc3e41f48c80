#include "figures/RunDeflate.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nevo::figures {

namespace {

// Tokens: a literal byte (below 256) or 256 + the length of a copy of the byte before (3 ... 258).
constexpr std::uint16_t kCopy = 256;
constexpr std::size_t kMaximumCopy = 258;
// Tokens per block: each block has codes of its own, so a page's text and its traces are each
// coded for what they hold.
constexpr std::size_t kBlockTokens = 8192;
constexpr std::size_t kStoredBytes = 65535;

constexpr int kLiteralCodes = 286;
constexpr int kLengthCodes = 19;
constexpr int kMaximumBits = 15;
constexpr int kMaximumLengthBits = 7;

struct LengthCode {
    std::uint16_t symbol = 0;  // 257 ... 285
    std::uint8_t extraBits = 0;
    std::uint16_t extra = 0;
};

constexpr std::array<std::uint8_t, 29> kExtraBitsOf{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// The length symbol of each copy length, with its extra bits.
constexpr auto kLengthCodeOf = [] {
    constexpr std::array<std::uint16_t, 29> base{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                 15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                 67, 83, 99, 115, 131, 163, 195, 227, 258};
    std::array<LengthCode, kMaximumCopy + 1> codes{};
    for (std::size_t length = 3; length <= kMaximumCopy; ++length) {
        std::size_t k = 28;
        while (base[k] > length) --k;
        codes[length] = {static_cast<std::uint16_t>(257 + k), kExtraBitsOf[k],
                         static_cast<std::uint16_t>(length - base[k])};
    }
    return codes;
}();

// The order in which the code lengths of the code-length alphabet are written.
constexpr std::array<std::uint8_t, kLengthCodes> kLengthOrder{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                              11, 4,  12, 3, 13, 2, 14, 1, 15};

// Huffman code lengths of at most `limit` bits for the symbols' counts (0 for a symbol not
// used). Two symbols at least get a code, so every code is complete, as every decoder wants.
void codeLengths(const std::uint32_t* counts, int symbols, int limit, std::uint8_t* lengths) {
    // Each used symbol as its weight above its number: sorted, by weight and then by symbol.
    std::array<std::uint64_t, kLiteralCodes> used{};
    int n = 0;
    for (int s = 0; s < symbols; ++s) {
        lengths[s] = 0;
        if (counts[s] > 0) used[static_cast<std::size_t>(n++)] = std::uint64_t{counts[s]} << 16 | unsigned(s);
    }
    const auto symbolOf = [&](int i) { return static_cast<int>(used[static_cast<std::size_t>(i)] & 0xFFFF); };
    if (n < 2) {
        // One symbol (or none): it and a neighbour take a bit each.
        const int s = n == 1 ? symbolOf(0) : 0;
        lengths[s] = 1;
        lengths[s == 0 ? 1 : 0] = 1;
        return;
    }
    std::array<std::uint32_t, 2 * kLiteralCodes> nodeWeight{};
    std::array<std::uint16_t, 2 * kLiteralCodes> parent{};
    std::array<std::uint8_t, 2 * kLiteralCodes> depth{};
    for (;;) {
        // Leaves 0 ... n - 1 by weight; internal nodes n ... 2n - 2 in the order they are made,
        // whose weights never fall, so two queues give the lightest pair each time.
        std::sort(used.begin(), used.begin() + n);
        for (int i = 0; i < n; ++i)
            nodeWeight[static_cast<std::size_t>(i)] =
                static_cast<std::uint32_t>(used[static_cast<std::size_t>(i)] >> 16);
        int leaf = 0, inner = n, made = n;
        const auto lightest = [&] {
            if (leaf < n && (inner >= made || nodeWeight[static_cast<std::size_t>(leaf)] <=
                                                  nodeWeight[static_cast<std::size_t>(inner)]))
                return leaf++;
            return inner++;
        };
        while (made < 2 * n - 1) {
            const int a = lightest();
            const int b = lightest();
            nodeWeight[static_cast<std::size_t>(made)] =
                nodeWeight[static_cast<std::size_t>(a)] + nodeWeight[static_cast<std::size_t>(b)];
            parent[static_cast<std::size_t>(a)] = parent[static_cast<std::size_t>(b)] =
                static_cast<std::uint16_t>(made);
            ++made;
        }
        depth[static_cast<std::size_t>(made - 1)] = 0;
        int deepest = 0;
        for (int i = made - 2; i >= 0; --i) {
            depth[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(depth[parent[static_cast<std::size_t>(i)]] + 1);
            if (i < n) deepest = std::max<int>(deepest, depth[static_cast<std::size_t>(i)]);
        }
        if (deepest <= limit) break;
        // Too deep: the counts flattened, and again.
        for (int i = 0; i < n; ++i) {
            std::uint64_t& u = used[static_cast<std::size_t>(i)];
            u = (((u >> 16) >> 1) | 1) << 16 | (u & 0xFFFF);
        }
    }
    for (int i = 0; i < n; ++i) lengths[symbolOf(i)] = depth[static_cast<std::size_t>(i)];
}

// Each byte with its bits in reverse order.
constexpr auto kReversedByte = [] {
    std::array<std::uint8_t, 256> reversed{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned r = 0;
        for (int i = 0; i < 8; ++i) r |= ((b >> i) & 1u) << (7 - i);
        reversed[b] = static_cast<std::uint8_t>(r);
    }
    return reversed;
}();

// Canonical codes of the lengths, bit-reversed for writing low bit first.
void canonicalCodes(const std::uint8_t* lengths, int symbols, std::uint16_t* codes) {
    std::array<std::uint16_t, kMaximumBits + 2> count{};
    for (int s = 0; s < symbols; ++s) ++count[lengths[s]];
    count[0] = 0;
    std::array<std::uint16_t, kMaximumBits + 2> next{};
    std::uint16_t code = 0;
    for (int bits = 1; bits <= kMaximumBits; ++bits) {
        code = static_cast<std::uint16_t>((code + count[static_cast<std::size_t>(bits - 1)]) << 1);
        next[static_cast<std::size_t>(bits)] = code;
    }
    for (int s = 0; s < symbols; ++s) {
        const int bits = lengths[s];
        if (bits == 0) {
            codes[s] = 0;
            continue;
        }
        const std::uint32_t c = next[static_cast<std::size_t>(bits)]++;
        const std::uint32_t reversed = std::uint32_t{kReversedByte[c & 0xFF]} << 8 | kReversedByte[c >> 8];
        codes[s] = static_cast<std::uint16_t>(reversed >> (16 - bits));
    }
}

class BitWriter {
public:
    explicit BitWriter(std::uint8_t* out) : out_(out) {}
    // At most 56 bits at a time. The whole bytes go out at once, without a branch: eight bytes are
    // written each time (the room runs on past the data), the last of them written again later.
    void put(std::uint64_t bits, int count) {
        buffer_ |= bits << filled_;
        filled_ += count;
        std::memcpy(out_, &buffer_, 8);
        out_ += filled_ >> 3;
        buffer_ >>= filled_ & ~7;
        filled_ &= 7;
    }
    // To the next byte boundary, with zero bits.
    void align() {
        while (filled_ > 0) {
            *out_++ = static_cast<std::uint8_t>(buffer_);
            buffer_ >>= 8;
            filled_ = std::max(0, filled_ - 8);
        }
        buffer_ = 0;
    }
    void bytes(const std::uint8_t* data, std::size_t size) {
        if (size == 0) return;  // an empty input may come as a null pointer
        std::memcpy(out_, data, size);
        out_ += size;
    }
    std::uint8_t* end() const { return out_; }

private:
    std::uint8_t* out_;
    std::uint64_t buffer_ = 0;
    int filled_ = 0;
};

void storedBlocks(BitWriter& w, const std::uint8_t* data, std::size_t size, bool final) {
    do {
        const std::size_t n = std::min(size, kStoredBytes);
        size -= n;
        w.put(final && size == 0 ? 1 : 0, 3);
        w.align();
        const std::array<std::uint8_t, 4> header{
            static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(~n),
            static_cast<std::uint8_t>(~n >> 8)};
        w.bytes(header.data(), header.size());
        w.bytes(data, n);
        data += n;
    } while (size > 0);
}

// The symbols' counts of one block's tokens, the end of block among them.
using Counts = std::array<std::uint32_t, kLiteralCodes>;

// The tokens of one block as a block with codes of its own, or stored where that is shorter.
void block(BitWriter& w, const std::uint16_t* tokens, std::size_t count, const Counts& counts,
           const std::uint8_t* raw, std::size_t rawSize, bool final) {
    std::array<std::uint8_t, kLiteralCodes + 2> lengths{};
    codeLengths(counts.data(), kLiteralCodes, kMaximumBits, lengths.data());
    int literalCodes = kLiteralCodes;
    while (literalCodes > 257 && lengths[static_cast<std::size_t>(literalCodes - 1)] == 0) --literalCodes;
    // Every copy is at distance 1: two distance codes of a bit each, 0 used.
    constexpr int distanceCodes = 2;
    lengths[static_cast<std::size_t>(literalCodes)] = 1;
    lengths[static_cast<std::size_t>(literalCodes + 1)] = 1;
    const int all = literalCodes + distanceCodes;

    // The code lengths run-length coded: (symbol, extra bits).
    std::array<std::uint8_t, kLiteralCodes + 2> runSymbols{};
    std::array<std::uint8_t, kLiteralCodes + 2> runExtras{};
    int runs = 0;
    std::array<std::uint32_t, kLengthCodes> lengthCounts{};
    const auto add = [&](int symbol, int extra) {
        runSymbols[static_cast<std::size_t>(runs)] = static_cast<std::uint8_t>(symbol);
        runExtras[static_cast<std::size_t>(runs++)] = static_cast<std::uint8_t>(extra);
        ++lengthCounts[static_cast<std::size_t>(symbol)];
    };
    for (int i = 0; i < all;) {
        const std::uint8_t l = lengths[static_cast<std::size_t>(i)];
        int run = 1;
        while (i + run < all && lengths[static_cast<std::size_t>(i + run)] == l) ++run;
        i += run;
        if (l == 0) {
            for (; run >= 11; run -= std::min(run, 138)) add(18, std::min(run, 138) - 11);
            if (run >= 3) {
                add(17, run - 3);
                run = 0;
            }
            for (; run > 0; --run) add(0, 0);
            continue;
        }
        add(l, 0);
        --run;
        for (; run >= 3; run -= std::min(run, 6)) add(16, std::min(run, 6) - 3);
        for (; run > 0; --run) add(l, 0);
    }
    std::array<std::uint8_t, kLengthCodes> lengthLengths{};
    codeLengths(lengthCounts.data(), kLengthCodes, kMaximumLengthBits, lengthLengths.data());
    int lengthCodes = kLengthCodes;
    while (lengthCodes > 4 && lengthLengths[kLengthOrder[static_cast<std::size_t>(lengthCodes - 1)]] == 0)
        --lengthCodes;

    // Bits of this block against storing it.
    std::uint64_t bits = 3 + 5 + 5 + 4 + 3 * static_cast<std::uint64_t>(lengthCodes);
    for (std::size_t s = 0; s < kLengthCodes; ++s) bits += std::uint64_t{lengthCounts[s]} * lengthLengths[s];
    bits += 2 * std::uint64_t{lengthCounts[16]} + 3 * std::uint64_t{lengthCounts[17]} +
            7 * std::uint64_t{lengthCounts[18]};
    for (int s = 0; s < kLiteralCodes; ++s)
        bits += std::uint64_t{counts[static_cast<std::size_t>(s)]} * lengths[static_cast<std::size_t>(s)];
    // Each copy's extra bits and distance code.
    for (int s = 257; s < kLiteralCodes; ++s)
        bits += std::uint64_t{counts[static_cast<std::size_t>(s)]} *
                (kExtraBitsOf[static_cast<std::size_t>(s - 257)] + 1u);
    const std::uint64_t storedBits = 8 * (rawSize + 5 * (rawSize / kStoredBytes + 1)) + 7;
    if (bits >= storedBits) {
        storedBlocks(w, raw, rawSize, final);
        return;
    }

    std::array<std::uint16_t, kLiteralCodes> codes{};
    canonicalCodes(lengths.data(), literalCodes, codes.data());
    std::array<std::uint16_t, kLengthCodes> lengthCodesOf{};
    canonicalCodes(lengthLengths.data(), kLengthCodes, lengthCodesOf.data());
    w.put(final ? 1 : 0, 1);
    w.put(2, 2);  // Huffman codes of its own
    w.put(static_cast<std::uint64_t>(literalCodes - 257), 5);
    w.put(distanceCodes - 1, 5);
    w.put(static_cast<std::uint64_t>(lengthCodes - 4), 4);
    for (int i = 0; i < lengthCodes; ++i) w.put(lengthLengths[kLengthOrder[static_cast<std::size_t>(i)]], 3);
    for (int r = 0; r < runs; ++r) {
        const std::uint8_t s = runSymbols[static_cast<std::size_t>(r)];
        w.put(lengthCodesOf[s], lengthLengths[s]);
        if (s >= 16) w.put(runExtras[static_cast<std::size_t>(r)], s == 16 ? 2 : s == 17 ? 3 : 7);
    }

    // Each token's whole code, bits and count in one word: a literal's, or a copy's length
    // symbol, its extra bits and distance 1 (the first of two one-bit codes: a zero bit).
    std::array<std::uint32_t, kCopy + kMaximumCopy + 1> code{};
    for (std::size_t b = 0; b < kCopy; ++b) code[b] = std::uint32_t{codes[b]} << 5 | lengths[b];
    for (std::size_t length = 3; length <= kMaximumCopy; ++length) {
        const LengthCode& c = kLengthCodeOf[length];
        const int n = lengths[c.symbol];
        code[kCopy + length] = (std::uint32_t{codes[c.symbol]} | std::uint32_t{c.extra} << n) << 5 |
                               static_cast<std::uint32_t>(n + c.extraBits + 1);
    }
    // Two tokens at a time (21 bits each at most).
    std::size_t i = 0;
    for (; i + 1 < count; i += 2) {
        const std::uint32_t first = code[tokens[i]];
        const std::uint32_t second = code[tokens[i + 1]];
        const int bits = static_cast<int>(first & 31);
        w.put(std::uint64_t{first >> 5} | std::uint64_t{second >> 5} << bits,
              bits + static_cast<int>(second & 31));
    }
    if (i < count) {
        const std::uint32_t c = code[tokens[i]];
        w.put(c >> 5, static_cast<int>(c & 31));
    }
    w.put(codes[256], lengths[256]);
}

// How many bytes from `i` on are each unlike the byte after them (at least one: the caller knows
// data[i] is), sixteen compared at a time.
std::size_t literalStretch(const std::uint8_t* data, std::size_t i, std::size_t size) {
    std::size_t p = i + 1;
#if defined(__SSE2__)
    for (; p + 17 <= size; p += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p + 1));
        const int same = _mm_movemask_epi8(_mm_cmpeq_epi8(here, next));
        if (same != 0) return p + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(same))) - i;
    }
#endif
    while (p + 1 < size && data[p + 1] != data[p]) ++p;
    return p - i;
}

}  // namespace

std::uint32_t deflateRuns(const std::uint8_t* data, std::size_t size, bool last, std::string& out,
                          std::vector<std::uint16_t>& tokens) {
    // Every token stands for a byte at least.
    tokens.resize(size + 1);
    std::uint16_t* const firstToken = tokens.data();
    std::uint16_t* t = firstToken;
    struct Block {
        std::size_t firstToken = 0, tokens = 0, firstByte = 0, bytes = 0;
        Counts counts{};
    };
    // A few blocks a band; kept by each thread.
    thread_local std::vector<Block> blocks;
    blocks.clear();
    blocks.emplace_back();
    Counts* counts = &blocks.back().counts;
    std::uint16_t* blockEnd = t + kBlockTokens;
    // The checksum's two sums, brought below the modulus at each block, at a long run and after
    // every kReduceBytes bytes or so: between, they stay far below 2^64 (s1 below 2^26, s2 below
    // 2^43).
    constexpr std::uint64_t kModulus = 65521;
    constexpr std::size_t kReduceBytes = std::size_t{1} << 16;
    constexpr std::size_t kLongRun = 4096;
    std::uint64_t s1 = 1, s2 = 0;
    std::size_t i = 0;
    std::size_t reduceAt = kReduceBytes;
    while (i < size) {
        if (i >= reduceAt) {
            s1 %= kModulus;
            s2 %= kModulus;
            reduceAt = i + kReduceBytes;
        }
        if (t >= blockEnd) {
            s1 %= kModulus;
            s2 %= kModulus;
            Block& done = blocks.back();
            done.tokens = static_cast<std::size_t>(t - firstToken) - done.firstToken;
            done.bytes = i - done.firstByte;
            Block next;
            next.firstToken = static_cast<std::size_t>(t - firstToken);
            next.firstByte = i;
            blocks.push_back(next);
            counts = &blocks.back().counts;
            blockEnd = t + kBlockTokens;
        }
        const std::uint8_t b = data[i];
        // A stretch of bytes each unlike the next (ink): literals all, taken together up to the
        // block's end.
        if (i + 1 < size && data[i + 1] != b) {
            const std::size_t n =
                std::min(literalStretch(data, i, size), static_cast<std::size_t>(blockEnd - t));
            const std::uint8_t* from = data + i;
            for (std::size_t k = 0; k < n; ++k) {
                const std::uint8_t v = from[k];
                t[k] = v;
                ++(*counts)[v];
                s1 += v;
                s2 += s1;
            }
            t += n;
            i += n;
            continue;
        }
        *t++ = b;
        ++(*counts)[b];
        s1 += b;
        s2 += s1;
        // The run of b after it, eight bytes at a time.
        std::size_t j = i + 1;
        const std::uint64_t pattern = 0x0101010101010101ull * b;
        for (;;) {
            if (j + 8 > size) {
                while (j < size && data[j] == b) ++j;
                break;
            }
            std::uint64_t word;
            std::memcpy(&word, data + j, 8);
            word ^= pattern;
            if (word != 0) {
                j += static_cast<std::size_t>(__builtin_ctzll(word)) >> 3;
                break;
            }
            j += 8;
#if defined(__SSE2__)
            // A long run (a blank stretch): thirty-two bytes at a time.
            const __m128i repeated = _mm_set1_epi8(static_cast<char>(b));
            while (j + 32 <= size) {
                const __m128i first =
                    _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + j)), repeated);
                const __m128i second = _mm_cmpeq_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + j + 16)), repeated);
                if (_mm_movemask_epi8(_mm_and_si128(first, second)) != 0xFFFF) break;
                j += 32;
            }
#endif
        }
        std::size_t run = j - i - 1;
        i = j;
        // The run's bytes added to the sums at once.
        const std::uint64_t n = run;
        if (n >= kLongRun) {
            s1 %= kModulus;
            s2 = (s2 % kModulus + n * s1 + b * (n * (n + 1) / 2)) % kModulus;
            s1 = (s1 + n * b) % kModulus;
        } else {
            s2 += n * s1 + b * (n * (n + 1) / 2);
            s1 += n * b;
        }
        // Copies of 258 (the longest, and the commonest symbol), the last one and two bytes as
        // literals.
        for (; run >= 3; run -= std::min(run, kMaximumCopy)) {
            const std::size_t length = std::min(run, kMaximumCopy);
            *t++ = static_cast<std::uint16_t>(kCopy + length);
            ++(*counts)[kLengthCodeOf[length].symbol];
        }
        (*counts)[b] += static_cast<std::uint32_t>(run);
        for (; run > 0; --run) *t++ = b;
    }
    Block& final = blocks.back();
    final.tokens = static_cast<std::size_t>(t - firstToken) - final.firstToken;
    final.bytes = size - final.firstByte;

    // No block outgrows its stored form by more than a few bytes. Written into room kept by each
    // thread and never cleared first, then appended to `out` at its own size.
    const std::size_t room = size + 5 * (size / kStoredBytes + blocks.size() + 2) + 64;
    thread_local std::unique_ptr<std::uint8_t[]> written;
    thread_local std::size_t writtenRoom = 0;
    if (writtenRoom < room) {
        written = std::make_unique_for_overwrite<std::uint8_t[]>(room);
        writtenRoom = room;
    }
    BitWriter w(written.get());
    if (size == 0) {
        storedBlocks(w, data, 0, last);
    } else {
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            Block& b = blocks[k];
            b.counts[256] = 1;  // the end of the block
            block(w, firstToken + b.firstToken, b.tokens, b.counts, data + b.firstByte, b.bytes,
                  last && k + 1 == blocks.size());
        }
    }
    if (!last) storedBlocks(w, data, 0, false);  // an empty block, to the byte boundary
    w.align();
    out.append(reinterpret_cast<const char*>(written.get()),
               static_cast<std::size_t>(w.end() - written.get()));
    return static_cast<std::uint32_t>((s2 % kModulus) << 16 | (s1 % kModulus));
}

}  // namespace nevo::figures
