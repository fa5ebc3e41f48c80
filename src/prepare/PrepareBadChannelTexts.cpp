/*
 * Turns the results of a bad-channel check into English sentences to show or speak. The window
 * count goes through groupedWholeNumber and follows the locale, while the other counts are written
 * by numbers::integer without one. Lists are collected entry by entry and then joined, so the
 * separators are put in at one place. Nothing is kept between calls.
 */
#include "prepare/PrepareBadChannelTexts.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <memory>
#include <set>

#include "base/Numbers.h"
#include "base/Text.h"
#include "preprocessing/BadChannelScanTexts.h"
#include "prepare/PreprocessingRunTexts.h"

namespace nevo::prepare {

namespace {

constexpr std::size_t kNamedNotChecked = 4;

// The separator depends on whether any text is there yet, not on the position: {"", "a", "", "b"}
// with ", " gives "a, , b". Empty parts at the front vanish, later ones leave their separator.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const auto& part : parts) {
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

// The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty: an empty one is found at every position and the loop would not
// end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string notCheckedEntry(const std::string& entry) {
    // Only the first colon splits: "ECG: not in a voltage unit" becomes "ECG (not in a voltage
    // unit)", and further colons stay in the brackets.
    const auto colon = entry.find(':');
    if (colon == std::string::npos) return entry;
    return entry.substr(0, colon) + " (" +
           std::string(text::trimmedSpacesAndTabs(std::string_view(entry).substr(colon + 1))) + ")";
}

}  // namespace

std::string groupedWholeNumber(std::int64_t value, std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    // createFromName needs a terminated C string, which a string_view does not promise, hence the
    // copy.
    const icu::Locale chosen =
        locale.empty() ? icu::Locale::getDefault() : icu::Locale::createFromName(std::string(locale).c_str());
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(chosen, status));
    // ICU reports failure through the status instead of throwing. Plain ungrouped digits then keep
    // the sentence complete.
    if (U_FAILURE(status) || !format) return numbers::integer(value);
    icu::UnicodeString formatted;
    format->format(static_cast<int64_t>(value), formatted);
    std::string out;
    formatted.toUTF8String(out);
    return out;
}

std::string groupedWindowsText(const BadChannelScanSummary& scan, std::string_view locale) {
    return groupedWholeNumber(scan.windowCount, locale) + " windows of 1 s";
}

std::string checkResultText(const BadChannelScanSummary& scan, std::int64_t suggested,
                            BadChannelSensitivity sensitivity, std::string_view locale) {
    const std::string windows = groupedWindowsText(scan, locale);
    // Zero and negative counts both lead to the "No channel" sentence.
    if (suggested > 0) return numbers::integer(suggested) + " suggested in " + windows + ".";
    return "No channel meets the " + std::string(sensitivityTitle(sensitivity)) + " limits in " + windows +
           ".";
}

std::string notCheckedText(const BadChannelScanSummary& scan) {
    const auto& list = scan.notChecked;
    std::vector<std::string> named;
    // Six entries give four names and ", and 2 more"; exactly four give no tail.
    for (std::size_t i = 0; i < list.size() && i < kNamedNotChecked; ++i)
        named.push_back(notCheckedEntry(list[i]));
    std::string body = joined(named, ", ");
    if (list.size() > kNamedNotChecked)
        body +=
            ", and " + numbers::integer(static_cast<std::int64_t>(list.size() - kNamedNotChecked)) + " more";
    return "Not checked: " + body + ".";
}

std::optional<std::string> interpolationPlanText(const ChannelRebuildPlan& plan,
                                                 const std::vector<SignalTrace>& traces) {
    // The full stop is added here, so the refusal must come without one.
    if (plan.refusal) return *plan.refusal + ".";
    // The plan knows indexes, the traces know labels. Names therefore follow the order of the
    // traces, and an index without a loaded trace is left out.
    const std::set<std::int64_t> rebuilt(plan.rebuildable.begin(), plan.rebuildable.end());
    std::vector<std::string> labels;
    for (const auto& trace : traces)
        if (rebuilt.contains(trace.channelIndex)) labels.push_back(trace.label);
    std::vector<std::string> parts;
    if (!labels.empty()) parts.push_back("Rebuilt in the result: " + joined(labels, ", ") + ".");
    if (!plan.notes.empty()) {
        std::vector<std::string> entries;
        // Copied because the plan is const and the text is rewritten: "T7: reason" becomes "T7,
        // reason". With commas now inside the entries, "; " has to separate them.
        for (auto entry : plan.notes) {
            replaceAll(entry, ": ", ", ");
            entries.push_back(std::move(entry));
        }
        parts.push_back("Not rebuilt: " + joined(entries, "; ") + ".");
    }
    if (parts.empty()) return std::nullopt;
    return joined(parts, " ");
}

std::string_view suggestionDecisionPhrase(SuggestedBadChannelDecision decision) {
    switch (decision) {
        case SuggestedBadChannelDecision::pending:
            return "suggested, not decided";
        case SuggestedBadChannelDecision::confirmed:
            return "marked bad";
        case SuggestedBadChannelDecision::ignored:
            return "kept";
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new enumerator is not handled.
    return "";
}

std::string suggestionReasonText(const SuggestedBadChannel& suggestion) {
    std::vector<std::string> lines;
    if (suggestion.measurements)
        for (const auto& m : *suggestion.measurements) lines.push_back(summaryLine(m));
    return suggestion.channelLabel + ", " + std::string(suggestionDecisionPhrase(suggestion.userDecision)) +
           ". " + joined(lines, "; ");
}

std::string suggestionsCaption(const BadChannelScanSummary& scan, BadChannelSensitivity sensitivity,
                               std::string_view locale) {
    return "Whole recording | " + groupedWindowsText(scan, locale) + " | " +
           std::string(sensitivityTitle(sensitivity));
}

std::string noSuggestionText(BadChannelSensitivity sensitivity) {
    return "No channel meets the " + std::string(sensitivityTitle(sensitivity)) + " limits.";
}

}  // namespace nevo::prepare
