#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nevo {

// A 128-bit identifier. Written as 36 upper-case hexadecimal characters in groups of
// 8-4-4-4-12; read in either letter case.
class Uuid {
public:
    Uuid() = default;  // the nil identifier
    explicit Uuid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    static Uuid random();  // version 4, from OpenSSL's RAND_bytes
    // `count` of them from one draw of the random source (far cheaper than one call each).
    static std::vector<Uuid> randomMany(std::size_t count);
    static std::optional<Uuid> parse(std::string_view text);

    std::string text() const;
    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
    bool isNil() const;

    bool operator==(const Uuid&) const = default;
    auto operator<=>(const Uuid&) const = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace nevo

template <>
struct std::hash<nevo::Uuid> {
    std::size_t operator()(const nevo::Uuid& id) const noexcept;
};
