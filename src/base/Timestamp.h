#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nevo {

// A point in time in UTC with whole seconds: every model time is made through this type,
// so a value compares equal after it was saved and read back.
class Timestamp {
public:
    constexpr Timestamp() = default;
    static constexpr Timestamp fromUnixSeconds(std::int64_t s) { return Timestamp(s); }
    static Timestamp now();
    static std::optional<Timestamp> fromCivil(int year, int month, int day, int hour, int minute, int second);

    // "YYYY-MM-DDTHH:MM:SSZ"; anything else (fractions, offsets, out-of-range fields) fails.
    static std::optional<Timestamp> parse(std::string_view text);
    std::string text() const;

    constexpr std::int64_t unixSeconds() const { return seconds_; }
    constexpr Timestamp addingSeconds(std::int64_t s) const { return Timestamp(seconds_ + s); }

    bool operator==(const Timestamp&) const = default;
    auto operator<=>(const Timestamp&) const = default;

    struct Civil {
        int year, month, day, hour, minute, second;
    };
    Civil civil() const;

private:
    constexpr explicit Timestamp(std::int64_t s) : seconds_(s) {}
    std::int64_t seconds_ = 0;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d);
void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d);

}  // namespace nevo
