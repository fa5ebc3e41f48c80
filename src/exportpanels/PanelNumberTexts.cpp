// Locale number texts of the export panels, through ICU.

#include "exportpanels/PanelNumberTexts.h"

#include <cmath>
#include <memory>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include "base/Numbers.h"
#include "export/EDFSegmentPlan.h"

namespace nevo::exportpanels {

namespace {

icu::Locale icuLocale(std::string_view locale) {
    // The view need not end in a null character, which the ICU constructor requires, hence the
    // temporary string.
    return locale.empty() ? icu::Locale::getDefault() : icu::Locale(std::string(locale).c_str());
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Falls back to "." when ICU has no symbols for the locale, which makes `localeByteCountText`
// return its text unchanged.
std::string decimalSeparator(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) return ".";
    return utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
}

}  // namespace

std::string localeGroupedInteger(std::int64_t value, std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(icuLocale(locale), status));
    // Without an ICU format the number still appears, only without the locale's grouping.
    if (U_FAILURE(status) || !format) return numbers::integer(value);
    icu::UnicodeString text;
    format->format(static_cast<int64_t>(value), text);
    return utf8(text);
}

std::string localeFixed(double value, int decimals, std::string_view locale) {
    // Infinities and NaN skip ICU, so they read the same in every locale.
    if (!std::isfinite(value)) return numbers::fixed(value, decimals);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(icuLocale(locale), status));
    if (U_FAILURE(status) || !format) return numbers::fixed(value, decimals);
    // Equal minimum and maximum both pad and round: with two decimals in en_US, 1234.5 becomes
    // "1,234.50", as grouping stays on.
    format->setMinimumFractionDigits(decimals);
    format->setMaximumFractionDigits(decimals);
    icu::UnicodeString text;
    format->format(value, text);
    return utf8(text);
}

std::optional<double> parseLocaleNumber(std::string_view text, std::string_view locale) {
    const icu::UnicodeString input =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    const icu::UnicodeString trimmed = icu::UnicodeString(input).trim();
    if (trimmed.isEmpty()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(icuLocale(locale), status));
    if (U_FAILURE(status) || !format) return std::nullopt;
    icu::Formattable result;
    icu::ParsePosition position(0);
    format->parse(trimmed, result, position);
    // ICU stops at the first character it cannot use and still reports success for what came
    // before. Comparing the end position with the length rejects such input: "12,5 mm" in de_DE
    // stops at 4 of 7 characters.
    if (position.getErrorIndex() >= 0 || position.getIndex() != trimmed.length()) return std::nullopt;
    status = U_ZERO_ERROR;
    const double value = result.getDouble(status);
    // ICU can read its own infinity symbol as a number, so a successful parse still needs the
    // finite check.
    if (U_FAILURE(status) || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string localeByteCountText(std::int64_t bytes, std::string_view locale) {
    std::string text = fileByteCountText(bytes);
    const std::string separator = decimalSeparator(icuLocale(locale));
    if (separator == ".") return text;
    // Only the first dot is exchanged, as the number comes first in the text: "1.5 MB" becomes
    // "1,5 MB", while "2 MB" has no dot and stays as it is.
    const auto dot = text.find('.');
    if (dot != std::string::npos) text.replace(dot, 1, separator);
    return text;
}

}  // namespace nevo::exportpanels
