#pragma once

// The display-only filter and downsampling of a view. Older documents carry only the summary
// `kind` (legacy mode); newer ones add explicit switches and a notch frequency (explicit mode).
// Which filter is in force is always decided by the rules below, never by `kind` alone.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/EnumTable.h"
#include "base/json/JsonFwd.h"

namespace nevo {

enum class PreviewFilterKind {
    off,       // "Raw"
    highPass,  // "High-pass"
    lowPass,   // "Low-pass"
    bandPass,  // "Band-pass"
    notch50,   // "Notch 50 Hz"
    notch60,   // "Notch 60 Hz"
};

NEVO_ENUM_TEXTS(PreviewFilterKind, {PreviewFilterKind::off, "Raw"},
                {PreviewFilterKind::highPass, "High-pass"}, {PreviewFilterKind::lowPass, "Low-pass"},
                {PreviewFilterKind::bandPass, "Band-pass"}, {PreviewFilterKind::notch50, "Notch 50 Hz"},
                {PreviewFilterKind::notch60, "Notch 60 Hz"});
inline constexpr auto allPreviewFilterKinds = enums::allCases<PreviewFilterKind>();

// The display downsampling target; applied only to traces sampled faster than it.
enum class DownsampleOption {
    native,  // "None": samples kept at the file's rate
    hz512,   // "512 Hz"
    hz256,   // "256 Hz"
    hz128,   // "128 Hz"
    hz64,    // "64 Hz"
    hz32,    // "32 Hz"
    hz10,    // "10 Hz"
};

NEVO_ENUM_TABLE(DownsampleOption, {DownsampleOption::native, "None"}, {DownsampleOption::hz512, "512 Hz"},
                {DownsampleOption::hz256, "256 Hz"}, {DownsampleOption::hz128, "128 Hz"},
                {DownsampleOption::hz64, "64 Hz"}, {DownsampleOption::hz32, "32 Hz"},
                {DownsampleOption::hz10, "10 Hz"});
inline constexpr auto allDownsampleOptions = enums::allCases<DownsampleOption>();
inline std::string_view toRaw(DownsampleOption option) {
    return enums::toRaw(option);
}
// Exact raw values only ("None", "512 Hz", ...).
inline std::optional<DownsampleOption> downsampleOptionFromRaw(std::string_view raw) {
    return enums::parse<DownsampleOption>(raw);
}
// The target rate in Hz; absent for `native`.
std::optional<double> targetRateHz(DownsampleOption option);

struct FilterSettings {
    PreviewFilterKind kind = PreviewFilterKind::off;  // summary; in legacy mode the only switch
    double highPassHz = 0.5;                          // consulted only while the high-pass is on
    double lowPassHz = 70;                            // consulted only while the low-pass is on
    DownsampleOption downsample = DownsampleOption::native;
    std::optional<bool> highPassEnabled;  // absent: `kind` decides
    std::optional<bool> lowPassEnabled;   // absent: `kind` decides
    std::optional<double> notchHz;        // explicit mode only; absent: no notch
    std::optional<double> notchQ;         // absent: 30

    bool operator==(const FilterSettings&) const = default;

    // Kind off, 0.5 Hz / 70 Hz, no downsampling, both switches and the notch absent.
    static const FilterSettings defaults;
    // The same value under the name the viewer's opening rule uses.
    static const FilterSettings standard;

    // Both switches absent: `kind` alone decides.
    bool isLegacyMode() const { return !highPassEnabled && !lowPassEnabled; }

    bool isHighPassOn() const;
    bool isLowPassOn() const;
    std::optional<double> effectiveNotchHz() const;
    double effectiveNotchQ() const;
    bool isRaw() const;          // no pass filter on and no notch in force
    bool isPassthrough() const;  // isRaw and no downsampling

    // Sets `kind` from the switches.
    void normalizeKind();
    // In legacy mode writes the switches and the notch frequency that are in force; in
    // explicit mode does nothing.
    void makeFlagsExplicit();

    // Edits of one setting: make the flags explicit, write the field, normalise the kind.
    void setHighPassEnabled(bool on);
    void setLowPassEnabled(bool on);
    void setNotchHz(std::optional<double> hz);
    void setNotchQ(std::optional<double> q);

    // The display filter a recording opens with: the defaults, with a high-pass at the given
    // cut-off when one is given.
    static FilterSettings opening(std::optional<double> highPassHz);
    static FilterSettings openingFilter(std::optional<double> highPassHz) { return opening(highPassHz); }

    std::string shortLabel() const;             // "High-pass + Notch 50 Hz"
    std::string compactLabel() const;           // "HP 0.50 Hz | LP 70 Hz"
    std::string provenanceDescription() const;  // "Filter: Raw; downsample: None"
};

inline const FilterSettings FilterSettings::defaults{};
inline const FilterSettings FilterSettings::standard{};

// "downsample" reads leniently: any text that is not a raw value (and "Native") reads as
// `native`; a value that is not a text fails.
void toJson(json::Json& out, const DownsampleOption& value);
void fromJson(const json::Json& in, DownsampleOption& value);
void toJson(json::Json& out, const FilterSettings& value);
void fromJson(const json::Json& in, FilterSettings& value);

}  // namespace nevo
