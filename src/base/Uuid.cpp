/*
 * Makes, reads, writes and hashes 16-byte identifiers. New ones are filled by OpenSSL's random
 * source and then stamped with the version and variant bits. parse() and text() go through the
 * bytes in storage order, two hexadecimal digits each, so one reverses the other apart from letter
 * case.
 */
#include "base/Uuid.h"

#include <algorithm>

#include <openssl/rand.h>

#include <cstring>
#include <stdexcept>

namespace nevo {

Uuid Uuid::random() {
    std::array<std::uint8_t, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("The system's random number source failed.");
    }
    // The high half of byte 6 becomes version 4, and the top two bits of byte 8 become the variant
    // 10: AB turns into 4B, and FF into BF. The other 122 bits stay random.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

std::vector<Uuid> Uuid::randomMany(std::size_t count) {
    std::vector<std::uint8_t> bytes(count * 16);
    // With a count of zero nothing is drawn, and the result is an empty list.
    if (count != 0 && RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("The system's random number source failed.");
    }
    std::vector<Uuid> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::array<std::uint8_t, 16> one{};
        std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(16 * i),
                  bytes.begin() + static_cast<std::ptrdiff_t>(16 * i + 16), one.begin());
        one[6] = static_cast<std::uint8_t>((one[6] & 0x0F) | 0x40);
        one[8] = static_cast<std::uint8_t>((one[8] & 0x3F) | 0x80);
        out.emplace_back(one);
    }
    return out;
}

static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    std::size_t out = 0;
    // i walks the characters and out the bytes. Each group between dashes has an even number of
    // digits, so a pair never straddles a dash and i + 1 stays below 36. A dash anywhere else
    // fails as a digit.
    for (std::size_t i = 0; i < 36;) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        const int hi = hexValue(text[i]);
        const int lo = hexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[out++] = static_cast<std::uint8_t>(hi * 16 + lo);
        i += 2;
    }
    return Uuid(bytes);
}

std::string Uuid::text() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(36);
    for (std::size_t i = 0; i < 16; ++i) {
        // Bytes 4, 6, 8 and 10 start the groups after the first, which puts the dashes at
        // characters 8, 13, 18 and 23, where parse() expects them.
        if (i == 4 || i == 6 || i == 8 || i == 10) s.push_back('-');
        s.push_back(digits[bytes_[i] >> 4]);
        s.push_back(digits[bytes_[i] & 0x0F]);
    }
    return s;
}

bool Uuid::isNil() const {
    for (auto b : bytes_)
        if (b != 0) return false;
    return true;
}

}  // namespace nevo

// Folds both halves into one number. Without the multiplication, any identifier with two equal
// halves would fold to zero. The halves are read in the machine's byte order, so the hash is for
// use in memory and not for storing.
std::size_t std::hash<nevo::Uuid>::operator()(const nevo::Uuid& id) const noexcept {
    std::uint64_t a = 0, b = 0;
    std::memcpy(&a, id.bytes().data(), 8);
    std::memcpy(&b, id.bytes().data() + 8, 8);
    return std::hash<std::uint64_t>()(a ^ (b * 0x9E3779B97F4A7C15ULL));
}
