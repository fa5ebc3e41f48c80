#pragma once

// Feedback below the forms: where the endpoint and its key come from (two settings read at every
// call), the device texts, the validation of the four values with its fixed order and messages,
// the request's body and headers, and how a response is judged. The transfer itself is Qt's
// (settings/ui/FeedbackService).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace nevo {
class Settings;
}

namespace nevo::feedback {

// The settings holding the endpoint and the key. A release puts them in the system-scope settings
// file; nothing in the source names a value for either.
inline constexpr std::string_view endpointSettingKey = "DUVEvozezurFeedbackEndpointURL";
inline constexpr std::string_view apiKeySettingKey = "DUVEvozezurSupabaseAnonKey";

inline constexpr std::size_t messageCharacterLimit = 5000;
inline constexpr std::size_t emailCharacterLimit = 254;

enum class FeedbackSubmissionError {
    notConfigured,
    invalidEmail,
    emptyMessage,
    messageTooLong,
    missingIOSVersion,
    missingDeviceModel,
    serverRejected,
    transportFailed,
};

// The sentence a form shows for the error, as it stands.
std::string_view description(FeedbackSubmissionError error);

// The validated message: four trimmed texts in the order they are sent.
struct FeedbackSubmissionPayload {
    std::string contactEmail;
    std::string message;
    std::string iosVersion;
    std::string deviceModel;
    bool operator==(const FeedbackSubmissionPayload&) const = default;
};

// Which addresses count as an endpoint. `httpsOnly` is the application's; `allowLoopbackHttp`
// also admits plain http to 127.0.0.1 and ::1, for the tests' local servers.
enum class EndpointPolicy { httpsOnly, allowLoopbackHttp };

// An endpoint that passed the policy: the trimmed address text and its parts.
struct Endpoint {
    std::string url;
    std::string scheme;  // lower case: "https", or "http" under allowLoopbackHttp
    std::string host;    // as written, brackets of an IPv6 literal removed
    bool operator==(const Endpoint&) const = default;
};

// The endpoint of a setting's text: trimmed, absolute, "https" (or loopback "http" under the
// test policy), a host, no user-info, nothing that is not printable ASCII. Anything else is no
// endpoint.
std::optional<Endpoint> parseEndpoint(std::string_view text, EndpointPolicy policy);
// The trimmed key text, or nothing when blank.
std::optional<std::string> parseApiKey(std::string_view text);

// Both read anew from the settings at every call; a value that is missing or not text is none.
std::optional<Endpoint> endpointURL(const Settings& settings, EndpointPolicy policy);
std::optional<std::string> apiKey(const Settings& settings);
bool isConfigured(const Settings& settings, EndpointPolicy policy);

// User-perceived characters (grapheme clusters) of UTF-8 text.
std::size_t characterCount(std::string_view text);
// The first `count` user-perceived characters.
std::string firstCharacters(std::string_view text, std::size_t count);
// The text without Unicode white space and line breaks at either end.
std::string trimmed(std::string_view text);

// The trimmed text has at most 254 characters and as a whole matches the contact address pattern.
bool isValidEmail(std::string_view text);

// The payload of the four raw texts, or the first error that applies (address, message empty,
// message too long, system version, device model).
std::variant<FeedbackSubmissionPayload, FeedbackSubmissionError> makePayload(std::string_view contactEmail,
                                                                             std::string_view message,
                                                                             std::string_view iosVersion,
                                                                             std::string_view deviceModel);

// The request body: one compact JSON object of the four strings in field order.
std::string requestBody(const FeedbackSubmissionPayload& payload);
// The request's own header fields in the order they are set.
std::array<std::pair<std::string, std::string>, 4> requestHeaders(const std::string& key);

// How a transfer that ended with an HTTP status is judged: nothing for 200 ... 299, else
// serverRejected (redirects are never followed, so a 3xx is rejected too).
std::optional<FeedbackSubmissionError> judgeStatus(int status);

// ---- device texts -------------------------------------------------------------------------

// The PRETTY_NAME of an os-release text (quotes and escapes of its shell-like syntax removed),
// or `fallbackProductName` when it has none or it is blank.
std::string systemVersionText(std::optional<std::string_view> osRelease,
                              std::string_view fallbackProductName);
// The DMI product name, trimmed, or "Unknown" when there is none or it is blank.
std::string deviceModelText(std::optional<std::string_view> dmiProductName);

// The texts of this computer: /etc/os-release (else /usr/lib/os-release) and
// /sys/class/dmi/id/product_name.
std::string currentSystemVersionText(std::string_view fallbackProductName);
std::string currentDeviceModel();

}  // namespace nevo::feedback
