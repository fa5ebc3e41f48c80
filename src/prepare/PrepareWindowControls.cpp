/*
 * Builds the preview window's readable texts, with numbers written through ICU in the caller's
 * locale. The helpers make a fresh formatter for each number, and each caller sets its own
 * grouping and decimals on it. Where ICU gives no formatter, the text falls back to locale-free
 * digits, so a caller gets a string either way.
 */
#include "prepare/PrepareWindowControls.h"

#include <memory>

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include "base/Numbers.h"
#include "model/common/ModelTexts.h"

namespace nevo::prepare {

namespace {

std::unique_ptr<icu::NumberFormat> numberFormat(std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    // The copy gives ICU the null-terminated name that a string_view does not promise; it lives
    // until this statement ends.
    std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createInstance(icu::Locale(std::string(locale).c_str()), status));
    if (U_FAILURE(status)) return nullptr;
    return format;
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// At most one decimal, none for a whole value, no grouping.
std::string secondsText(double seconds, std::string_view locale) {
    auto format = numberFormat(locale);
    if (!format) return numbers::shortest(seconds);
    format->setGroupingUsed(false);
    format->setMinimumFractionDigits(0);
    format->setMaximumFractionDigits(1);
    icu::UnicodeString text;
    format->format(seconds, text);
    return utf8(text);
}

}  // namespace

std::string windowSummary(double start, double duration, double recordingSeconds, std::string_view locale) {
    // The end is summed before rounding: start 0.04 and duration 0.04 read "0 to 0.1", not "0 to
    // 0".
    return secondsText(start, locale) + " to " + secondsText(start + duration, locale) + " s of " +
           clockText(recordingSeconds);
}

std::string windowSummary(const PrepareSignalPage& page, std::string_view locale) {
    const auto [start, duration] = page.previewWindow();
    return windowSummary(start, duration, page.state().recording.durationSeconds, locale);
}

std::string_view loadButtonTitle(bool isLoading) {
    return isLoading ? windowTexts::loading : windowTexts::load;
}

std::string groupedCount(std::int64_t count, std::string_view locale) {
    auto format = numberFormat(locale);
    // Without a formatter the count is still shown, as plain integer text.
    if (!format) return numbers::integer(count);
    format->setGroupingUsed(true);
    icu::UnicodeString text;
    format->format(static_cast<int64_t>(count), text);
    return utf8(text);
}

}  // namespace nevo::prepare
