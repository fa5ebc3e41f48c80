/*
 * Checks the feedback settings and the form, and builds the parts of the request without sending
 * it. endpointURL() and apiKey() read the settings and hand the text to their parsers, and
 * isConfigured() needs both to succeed. makePayload() trims and checks the form, requestBody()
 * writes the accepted payload as JSON, and judgeStatus() turns the reply's status into an error or
 * none. The system version and device model each have a function that reads a file and another
 * that only works on its text. Lengths are counted in grapheme clusters, not bytes.
 */
#include "settings/feedback/Feedback.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "base/Settings.h"
#include "base/Text.h"

namespace nevo::feedback {

namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Works on A to Z alone and ignores the locale, so bytes of multi-byte characters pass unchanged.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lowerAscii(c);
    return out;
}

// A small text file read whole (os-release, a DMI value), at most 64 KiB of it.
std::optional<std::string> readSmallFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string out(64 * 1024, '\0');
    in.read(out.data(), static_cast<std::streamsize>(out.size()));
    // A file shorter than the buffer ends the read early and sets the stream's fail state, so the
    // byte count decides what is kept, not the state.
    out.resize(static_cast<std::size_t>(in.gcount()));
    return out;
}

// The value of an os-release assignment: quotes removed, backslash escapes inside double quotes
// (and outside quotes) resolved.
std::string unquotedValue(std::string_view raw) {
    std::string out;
    char quote = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        // Single quotes are tested before the backslash because a backslash inside them is an
        // ordinary character.
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                out += c;
        } else if (c == '\\' && i + 1 < raw.size()) {
            // The escaped character is taken without being looked at, so \" does not close the
            // quote. A backslash at the very end has nothing to escape and is kept by a later
            // branch.
            out += raw[++i];
        } else if (quote == '"') {
            if (c == '"')
                quote = 0;
            else
                out += c;
        } else if (c == '"' || c == '\'') {
            // Quotes may open in the middle of a value, and the pieces join: "a"'b' gives ab.
            quote = c;
        } else if (c == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
            // Outside quotes a # begins a comment only at the start or after a blank: A#1 is kept
            // whole, while A #1 gives "A " with its blank, which systemVersionText() trims.
            break;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string_view description(FeedbackSubmissionError error) {
    switch (error) {
        case FeedbackSubmissionError::notConfigured:
            return "Feedback submission is not configured yet. Please use the support email for now.";
        case FeedbackSubmissionError::invalidEmail:
            return "Enter a valid contact email address.";
        case FeedbackSubmissionError::emptyMessage:
            return "Enter a feedback message before sending.";
        case FeedbackSubmissionError::messageTooLong:
            return "Feedback message must be 5000 characters or fewer.";
        case FeedbackSubmissionError::missingIOSVersion:
            return "Enter the system version.";
        case FeedbackSubmissionError::missingDeviceModel:
            return "Enter the device model.";
        case FeedbackSubmissionError::serverRejected:
            return "Feedback could not be sent. Please try again later.";
        case FeedbackSubmissionError::transportFailed:
            return "Network request failed. Please check your connection and try again.";
    }
    // Reached only by a value outside the enumerators; without a default case the compiler can
    // warn about a new error that has no text.
    return {};
}

std::optional<Endpoint> parseEndpoint(std::string_view text, EndpointPolicy policy) {
    const std::string_view url = text::trimmedWhitespace(text);
    if (url.empty()) return std::nullopt;
    // Refuses blanks, control characters and non-ASCII bytes, so an international host name has to
    // be given in its ASCII form.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return std::nullopt;
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0 || !isAsciiLetter(url[0])) return std::nullopt;
    const std::string scheme = lowerAscii(url.substr(0, colon));
    const std::string_view rest = url.substr(colon + 3);
    // The authority ends at the first slash, question mark or #; with none of them npos makes
    // substr take all the rest.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return std::nullopt;
    std::string_view host;
    std::string_view port;
    if (!authority.empty() && authority[0] == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return std::nullopt;
            port = after.substr(1);
        }
    } else {
        // The first colon ends the host, so an IPv6 address without brackets fails: "::1" leaves
        // an empty host.
        const std::size_t portColon = authority.find(':');
        host = authority.substr(0, portColon);
        if (portColon != std::string_view::npos) port = authority.substr(portColon + 1);
    }
    if (host.empty() || port.size() > 5) return std::nullopt;
    for (const char c : port)
        if (c < '0' || c > '9') return std::nullopt;
    // Compared as exact text, so "localhost" does not count as loopback and needs https.
    const bool loopback = host == "127.0.0.1" || host == "::1";
    const bool allowed =
        scheme == "https" || (scheme == "http" && loopback && policy == EndpointPolicy::allowLoopbackHttp);
    if (!allowed) return std::nullopt;
    return Endpoint{std::string(url), scheme, std::string(host)};
}

std::optional<std::string> parseApiKey(std::string_view text) {
    const std::string_view key = text::trimmedWhitespace(text);
    if (key.empty()) return std::nullopt;
    return std::string(key);
}

std::optional<Endpoint> endpointURL(const Settings& settings, EndpointPolicy policy) {
    const auto text = settings.stringValue(std::string(endpointSettingKey));
    if (!text) return std::nullopt;
    return parseEndpoint(*text, policy);
}

std::optional<std::string> apiKey(const Settings& settings) {
    const auto text = settings.stringValue(std::string(apiKeySettingKey));
    if (!text) return std::nullopt;
    return parseApiKey(*text);
}

bool isConfigured(const Settings& settings, EndpointPolicy policy) {
    return endpointURL(settings, policy).has_value() && apiKey(settings).has_value();
}

namespace {

// The end of each grapheme cluster of the text, in order; every code point when ICU cannot make
// the iterator.
template <typename F>
void forEachCharacterEnd(const icu::UnicodeString& u, F&& f) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !it) {
        // Here i is the start of a code point and the callback gets its end, so a surrogate pair
        // counts once and is never cut in half.
        for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1))
            if (!f(u.moveIndex32(i, 1))) return;
        return;
    }
    it->setText(u);
    it->first();
    // first() stands at 0, so the first next() is already the end of a cluster. An empty text
    // gives DONE at once and the callback is not called.
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; end = it->next())
        if (!f(end)) return;
}

}  // namespace

// An e followed by U+0301 counts as one character, although it is two code points and three bytes.
std::size_t characterCount(std::string_view text) {
    std::size_t n = 0;
    forEachCharacterEnd(text::unicode(text), [&](int32_t) {
        ++n;
        return true;
    });
    return n;
}

std::string firstCharacters(std::string_view text, std::size_t count) {
    const icu::UnicodeString u = text::unicode(text);
    int32_t cut = 0;
    std::size_t n = 0;
    forEachCharacterEnd(u, [&](int32_t end) {
        // The walk stops at the cluster after the last one wanted. For "abc" and 2 the cut goes to
        // 1 and then 2, and the call for 3 ends it with "ab"; a count of 0 leaves the cut at 0.
        if (n == count) return false;
        ++n;
        cut = end;
        return true;
    });
    // When nothing is cut, the caller's own bytes come back without a round trip through UTF-16.
    if (cut == u.length()) return std::string(text);
    return text::utf8(u.tempSubStringBetween(0, cut));
}

std::string trimmed(std::string_view text) {
    return std::string(text::trimmedWhitespace(text));
}

bool isValidEmail(std::string_view text) {
    const std::string_view address = text::trimmedWhitespace(text);
    if (characterCount(address) > emailCharacterLimit) return false;
    // Compiled once, on first use. If that fails the pointer stays null and every address is
    // refused.
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexPattern> p(icu::RegexPattern::compile(
            icu::UnicodeString(u"^[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"), 0, status));
        return U_SUCCESS(status) ? std::move(p) : nullptr;
    }();
    if (!pattern) return false;
    // The matcher refers to this string without copying it, so it needs a name and must outlive
    // the matcher.
    const icu::UnicodeString u = text::unicode(address);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(u, status));
    if (U_FAILURE(status) || !matcher) return false;
    const bool matches = matcher->matches(status);
    return U_SUCCESS(status) && matches;
}

std::variant<FeedbackSubmissionPayload, FeedbackSubmissionError> makePayload(std::string_view contactEmail,
                                                                             std::string_view message,
                                                                             std::string_view iosVersion,
                                                                             std::string_view deviceModel) {
    // Trimming comes first so that the checks and the request see the same text; a message of
    // blanks counts as empty.
    FeedbackSubmissionPayload payload{trimmed(contactEmail), trimmed(message), trimmed(iosVersion),
                                      trimmed(deviceModel)};
    // The order of the checks decides which error is shown: a bad address together with an empty
    // message reports the address.
    if (!isValidEmail(payload.contactEmail)) return FeedbackSubmissionError::invalidEmail;
    if (payload.message.empty()) return FeedbackSubmissionError::emptyMessage;
    if (characterCount(payload.message) > messageCharacterLimit)
        return FeedbackSubmissionError::messageTooLong;
    if (payload.iosVersion.empty()) return FeedbackSubmissionError::missingIOSVersion;
    if (payload.deviceModel.empty()) return FeedbackSubmissionError::missingDeviceModel;
    return payload;
}

std::string requestBody(const FeedbackSubmissionPayload& payload) {
    // Written member by member: the project's JSON objects keep their keys sorted, and the order
    // of the members is part of the request.
    const auto string = [](const std::string& value) {
        // dump() adds the quotes and escapes, and throws on malformed UTF-8, hence the validUtf8()
        // call before it.
        return nlohmann::json(text::validUtf8(value)).dump();
    };
    return "{\"contactEmail\":" + string(payload.contactEmail) + ",\"message\":" + string(payload.message) +
           ",\"iosVersion\":" + string(payload.iosVersion) +
           ",\"deviceModel\":" + string(payload.deviceModel) + "}";
}

std::array<std::pair<std::string, std::string>, 4> requestHeaders(const std::string& key) {
    return {{{"Content-Type", "application/json"},
             {"apikey", key},
             {"User-Agent", "EEG Nevoscan"},
             {"Accept-Language", "en"}}};
}

std::optional<FeedbackSubmissionError> judgeStatus(int status) {
    // Only the 2xx range is success: 204 passes, while a redirect such as 302 counts as rejected.
    if (status >= 200 && status <= 299) return std::nullopt;
    return FeedbackSubmissionError::serverRejected;
}

std::string systemVersionText(std::optional<std::string_view> osRelease,
                              std::string_view fallbackProductName) {
    std::optional<std::string> pretty;
    if (osRelease) {
        std::string_view rest = *osRelease;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            // A last line without a line feed leaves the rest empty, which ends the loop.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            line = text::trimmedSpacesAndTabs(line);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            constexpr std::string_view name = "PRETTY_NAME=";
            // The loop does not stop at a match, so the last PRETTY_NAME wins, as it would in a
            // shell.
            if (line.substr(0, name.size()) == name) pretty = unquotedValue(line.substr(name.size()));
        }
    }
    if (pretty) {
        std::string value = trimmed(text::validUtf8(*pretty));
        // A blank name is treated like a missing one and gives way to the fallback.
        if (!value.empty()) return value;
    }
    return trimmed(fallbackProductName);
}

std::string deviceModelText(std::optional<std::string_view> dmiProductName) {
    if (dmiProductName) {
        std::string_view raw = *dmiProductName;
        // Cuts the value at the first NUL byte; without one, npos keeps it whole.
        raw = raw.substr(0, raw.find('\0'));
        std::string value = trimmed(text::validUtf8(raw));
        if (!value.empty()) return value;
    }
    // Never empty, so this text passes the device model check in makePayload().
    return "Unknown";
}

std::string currentSystemVersionText(std::string_view fallbackProductName) {
    auto osRelease = readSmallFile("/etc/os-release");
    // Tried only when the first file cannot be opened, not when that file lacks a name.
    if (!osRelease) osRelease = readSmallFile("/usr/lib/os-release");
    // The view points into osRelease, which lives until the call has returned its own string.
    return systemVersionText(osRelease ? std::optional<std::string_view>(*osRelease) : std::nullopt,
                             fallbackProductName);
}

std::string currentDeviceModel() {
    const auto name = readSmallFile("/sys/class/dmi/id/product_name");
    return deviceModelText(name ? std::optional<std::string_view>(*name) : std::nullopt);
}

}  // namespace nevo::feedback
