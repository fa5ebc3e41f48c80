#pragma once

// The SplitMix64 generator (Steele, Lea and Flood 2014): a 64-bit state advanced by a fixed odd
// constant and mixed into each output. Every seeded random stream of the app draws from it, so the
// same seed gives the same numbers on every run and machine.

#include <cstdint>

namespace nevo {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A number below `bound` (bound > 0): the draw modulo bound. For bounds from 2^13 to 2^52 the
    // quotient comes from a double-precision division, within one of the true quotient there, and
    // the remainder is then corrected: the same number as the hardware division gives, at a
    // fraction of its cost (an ICA fit draws one for every sample of every pass).
    std::uint64_t below(std::uint64_t bound) {
        const std::uint64_t x = next();
        if (bound < (std::uint64_t{1} << 13) || bound > (std::uint64_t{1} << 52)) return x % bound;
        const auto quotient = static_cast<std::uint64_t>(static_cast<double>(x) / static_cast<double>(bound));
        std::uint64_t r = x - quotient * bound;  // modulo 2^64
        if (static_cast<std::int64_t>(r) < 0) {
            r += bound;  // the quotient was one too large
        } else if (r >= bound) {
            r -= bound;  // one too small
        }
        return r;
    }
    // Moves on by `count` draws at once: the generator then stands where `count` calls of next()
    // would leave it, so the draws of a long stream can be made in pieces side by side.
    void skip(std::uint64_t count) { state_ += count * 0x9E3779B97F4A7C15ULL; }
    // The top 53 bits of a draw as a double in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // Whether the two generators give the same draws from here on.
    bool operator==(const SplitMix64&) const = default;

private:
    std::uint64_t state_;
};

}  // namespace nevo
