#include "settings/feedback/Feedback.h"

#include <gtest/gtest.h>

#include "settings/feedback/FeedbackForm.h"
#include "base/Settings.h"

namespace fb = nevo::feedback;
using fb::EndpointPolicy;
using fb::FeedbackSubmissionError;

namespace {

std::string repeated(std::string_view piece, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += piece;
    return out;
}

const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // ZWJ
const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";  // regional indicators D E

}  // namespace

TEST(FeedbackEndpoint, OnlyHttpsWithAHostAndNoUserInfoIsAnEndpoint) {
    struct Case {
        const char* text;
        EndpointPolicy policy;
        bool accepted;
    };
    const Case cases[] = {
        {"https://feedback.invalid/functions/v1/send", EndpointPolicy::httpsOnly, true},
        {"  https://feedback.invalid/send\n", EndpointPolicy::httpsOnly, true},
        {"HTTPS://feedback.invalid:8443", EndpointPolicy::httpsOnly, true},
        {"", EndpointPolicy::httpsOnly, false},
        {"   \n", EndpointPolicy::httpsOnly, false},
        {"http://feedback.invalid/send", EndpointPolicy::httpsOnly, false},
        {"http://127.0.0.1:8080/send", EndpointPolicy::httpsOnly, false},
        {"ftp://feedback.invalid/send", EndpointPolicy::httpsOnly, false},
        {"file:///etc/passwd", EndpointPolicy::httpsOnly, false},
        {"https://user:secret@feedback.invalid/", EndpointPolicy::httpsOnly, false},
        {"https://@feedback.invalid/", EndpointPolicy::httpsOnly, false},
        {"https:///path", EndpointPolicy::httpsOnly, false},
        {"https://feedback.invalid:80x/", EndpointPolicy::httpsOnly, false},
        {"https://feed back.invalid/", EndpointPolicy::httpsOnly, false},
        {"feedback.invalid/send", EndpointPolicy::httpsOnly, false},
        // The tests' policy admits plain http to the loopback addresses only.
        {"http://127.0.0.1:8080/send", EndpointPolicy::allowLoopbackHttp, true},
        {"http://[::1]:8080/send", EndpointPolicy::allowLoopbackHttp, true},
        {"http://localhost:8080/send", EndpointPolicy::allowLoopbackHttp, false},
        {"http://127.0.0.2/send", EndpointPolicy::allowLoopbackHttp, false},
        {"http://feedback.invalid/send", EndpointPolicy::allowLoopbackHttp, false},
        {"http://u@127.0.0.1/send", EndpointPolicy::allowLoopbackHttp, false},
        {"ftp://127.0.0.1/send", EndpointPolicy::allowLoopbackHttp, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fb::parseEndpoint(c.text, c.policy).has_value(), c.accepted) << "'" << c.text << "'";
    const auto trimmed = fb::parseEndpoint("  https://feedback.invalid/send\n", EndpointPolicy::httpsOnly);
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->url, "https://feedback.invalid/send");
    EXPECT_EQ(fb::parseEndpoint("http://[::1]:1/", EndpointPolicy::allowLoopbackHttp)->host, "::1");
}

TEST(FeedbackEndpoint, SettingsAreReadAtEveryCallAndBlankOrNonTextIsNotConfigured) {
    nevo::InMemorySettings settings;
    EXPECT_FALSE(fb::isConfigured(settings, EndpointPolicy::httpsOnly));
    settings.setValue(std::string(fb::endpointSettingKey), std::string("https://feedback.invalid/send"));
    EXPECT_FALSE(fb::isConfigured(settings, EndpointPolicy::httpsOnly));  // no key yet
    settings.setValue(std::string(fb::apiKeySettingKey), std::string(" \t\n"));
    EXPECT_FALSE(fb::isConfigured(settings, EndpointPolicy::httpsOnly));
    settings.setValue(std::string(fb::apiKeySettingKey), std::string(" key-1\n"));
    EXPECT_TRUE(fb::isConfigured(settings, EndpointPolicy::httpsOnly));
    EXPECT_EQ(fb::apiKey(settings), "key-1");
    settings.setValue(std::string(fb::endpointSettingKey), 42LL);
    EXPECT_FALSE(fb::isConfigured(settings, EndpointPolicy::httpsOnly));
    settings.setValue(std::string(fb::endpointSettingKey), std::string("https://feedback.invalid/send"));
    settings.setValue(std::string(fb::apiKeySettingKey), true);
    EXPECT_FALSE(fb::isConfigured(settings, EndpointPolicy::httpsOnly));
}

TEST(FeedbackValidation, AnAddressHasAtMost254CharactersOnceTrimmed) {
    // "a@" + a domain of labels + ".cc": exactly `length` characters.
    const auto address = [](std::size_t length) {
        std::string domain;
        while (domain.size() < length - 5) domain += domain.size() % 10 == 9 ? '.' : 'd';
        if (domain.back() == '.') domain.back() = 'd';
        return "a@" + domain + ".cc";
    };
    ASSERT_EQ(address(254).size(), 254u);
    EXPECT_TRUE(fb::isValidEmail(address(254)));
    EXPECT_TRUE(fb::isValidEmail(" \n" + address(254) + "\t "));  // white space around is not counted
    EXPECT_FALSE(fb::isValidEmail(address(255)));
    EXPECT_FALSE(fb::isValidEmail(address(300)));
}

TEST(FeedbackValidation, TheAddressThenTheMessageThenTheDeviceTextsAreChecked) {
    struct Case {
        std::string email, message, version, model;
        std::optional<FeedbackSubmissionError> error;
    };
    const Case cases[] = {
        {"bad", "", "", "", FeedbackSubmissionError::invalidEmail},
        {"a@b.cc", " \n\t ", "", "", FeedbackSubmissionError::emptyMessage},
        {"a@b.cc", repeated("x", 5001), "", "", FeedbackSubmissionError::messageTooLong},
        {"a@b.cc", "hi", " ", "", FeedbackSubmissionError::missingIOSVersion},
        {"a@b.cc", "hi", "Debian", "\n", FeedbackSubmissionError::missingDeviceModel},
        {"a@b.cc", repeated("x", 5000), "Debian", "ThinkPad", std::nullopt},
        {"a@b.cc", repeated(family, 5000), "Debian", "ThinkPad", std::nullopt},
        {"a@b.cc", repeated(family, 5001), "Debian", "ThinkPad", FeedbackSubmissionError::messageTooLong},
        // Surrounding white space does not count towards the limit.
        {"a@b.cc", "\n\n" + repeated("x", 5000) + "  \n", "Debian", "ThinkPad", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto made = fb::makePayload(c.email, c.message, c.version, c.model);
        if (c.error) {
            ASSERT_TRUE(std::holds_alternative<FeedbackSubmissionError>(made)) << c.email << c.version;
            EXPECT_EQ(std::get<FeedbackSubmissionError>(made), *c.error);
        } else {
            EXPECT_TRUE(std::holds_alternative<fb::FeedbackSubmissionPayload>(made));
        }
    }
    const auto made = fb::makePayload(" a_b+c@example.org \n", "\n\nline one\nline two\n\n", " Debian 12 ",
                                      "\tThinkPad X1\n");
    ASSERT_TRUE(std::holds_alternative<fb::FeedbackSubmissionPayload>(made));
    EXPECT_EQ(std::get<fb::FeedbackSubmissionPayload>(made),
              (fb::FeedbackSubmissionPayload{"a_b+c@example.org", "line one\nline two", "Debian 12",
                                             "ThinkPad X1"}));
}

TEST(FeedbackRequest, TheBodyIsCompactJsonInFieldOrderAndTheHeadersAreFixed) {
    const fb::FeedbackSubmissionPayload payload{"a@b.cc",
                                                "Z \"quoted\" \\ tab\t line\n\x01 caf\xC3\xA9 " + flag,
                                                "Debian GNU/Linux 12 (bookworm)", "Unknown"};
    EXPECT_EQ(fb::requestBody(payload),
              "{\"contactEmail\":\"a@b.cc\",\"message\":\"Z \\\"quoted\\\" \\\\ tab\\t line\\n\\u0001 "
              "caf\xC3\xA9 " +
                  flag + "\",\"iosVersion\":\"Debian GNU/Linux 12 (bookworm)\",\"deviceModel\":\"Unknown\"}");
    const auto headers = fb::requestHeaders("k");
    EXPECT_EQ(headers[0], (std::pair<std::string, std::string>{"Content-Type", "application/json"}));
    EXPECT_EQ(headers[1], (std::pair<std::string, std::string>{"apikey", "k"}));
    EXPECT_EQ(headers[2], (std::pair<std::string, std::string>{"User-Agent", "EEG Nevoscan"}));
    EXPECT_EQ(headers[3], (std::pair<std::string, std::string>{"Accept-Language", "en"}));
    for (const int status : {200, 204, 299}) EXPECT_FALSE(fb::judgeStatus(status)) << status;
    for (const int status : {100, 199, 300, 302, 304, 401, 429, 500})
        EXPECT_EQ(fb::judgeStatus(status), FeedbackSubmissionError::serverRejected) << status;
}

TEST(FeedbackDeviceTexts, PrettyNameElseTheProductNameAndTheDmiModelElseUnknown) {
    EXPECT_EQ(
        fb::systemVersionText("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                              "ID=debian\n",
                              "Fallback"),
        "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(fb::systemVersionText("PRETTY_NAME='Single \"quoted\"'\r\n", "Fallback"), "Single \"quoted\"");
    EXPECT_EQ(fb::systemVersionText("PRETTY_NAME=\"A \\\"b\\\" \\$c\"", "Fallback"), "A \"b\" $c");
    EXPECT_EQ(fb::systemVersionText("PRETTY_NAME=Plain", "Fallback"), "Plain");
    EXPECT_EQ(fb::systemVersionText("PRETTY_NAME=\"  \"\n", " Fallback "), "Fallback");
    EXPECT_EQ(fb::systemVersionText("NAME=x\n", "Fallback"), "Fallback");
    EXPECT_EQ(fb::systemVersionText(std::nullopt, "Fallback"), "Fallback");
    EXPECT_EQ(fb::deviceModelText("ThinkPad X1 Carbon Gen 9\n"), "ThinkPad X1 Carbon Gen 9");
    EXPECT_EQ(fb::deviceModelText(" \n"), "Unknown");
    EXPECT_EQ(fb::deviceModelText(std::nullopt), "Unknown");
    EXPECT_FALSE(fb::currentDeviceModel().empty());
    EXPECT_FALSE(fb::currentSystemVersionText("Linux").empty());
}

TEST(FeedbackForm, SendIsEnabledOnlyWhenEveryValueHoldsAndTheWideFormCutsAt5000) {
    fb::FeedbackForm wide(true);
    wide.appear("Debian 12", "ThinkPad");
    wide.contactEmail = "a@b.cc ";  // valid: the check trims
    EXPECT_FALSE(wide.canSubmit(true));
    wide.setMessage("   ");
    EXPECT_FALSE(wide.canSubmit(true));  // only spaces, although the counter shows 3
    EXPECT_EQ(wide.count(), 3u);
    EXPECT_TRUE(wide.setMessage(repeated(flag, 6000)));
    EXPECT_EQ(wide.count(), 5000u);
    EXPECT_EQ(wide.remaining(), 0);
    EXPECT_EQ(wide.message(), repeated(flag, 5000));
    EXPECT_TRUE(wide.canSubmit(true));
    EXPECT_FALSE(wide.canSubmit(false));

    fb::FeedbackForm compact(false);
    compact.appear("Debian 12", "ThinkPad");
    compact.contactEmail = "a@b.cc";
    EXPECT_FALSE(compact.setMessage(repeated("x", 5001)));
    EXPECT_EQ(compact.remaining(), -1);
    EXPECT_FALSE(compact.canSubmit(true));

    compact.contactEmail = "";
    EXPECT_FALSE(compact.showsEmailError());
    compact.contactEmail = "a b@c.de";
    EXPECT_TRUE(compact.showsEmailError());

    for (const auto& [width, side] : std::vector<std::pair<double, bool>>{
             {0, true}, {579, false}, {579.5, false}, {580, true}, {820, true}}) {
        wide.formWidth = width;
        EXPECT_EQ(wide.sideBySide(), side) << width;
    }
}

TEST(FeedbackForm, SendClearsBothMessagesAndSuccessClearsOnlyTheMessage) {
    fb::FeedbackForm form(true);
    form.appear("Debian 12", "ThinkPad");
    form.contactEmail = "bad";
    form.setMessage("hello");
    EXPECT_FALSE(form.beginSend());
    EXPECT_EQ(form.errorMessage, "Enter a valid contact email address.");
    EXPECT_FALSE(form.isSubmitting);

    form.contactEmail = " a@b.cc ";
    const auto payload = form.beginSend();
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->contactEmail, "a@b.cc");
    EXPECT_TRUE(form.isSubmitting);
    EXPECT_FALSE(form.errorMessage);
    EXPECT_FALSE(form.canSubmit(true));
    form.finishSend(FeedbackSubmissionError::serverRejected);
    EXPECT_EQ(form.errorMessage, "Feedback could not be sent. Please try again later.");
    EXPECT_EQ(form.message(), "hello");

    ASSERT_TRUE(form.beginSend());
    form.finishSend(std::nullopt);
    EXPECT_EQ(form.statusMessage, "Feedback sent. Thank you.");
    EXPECT_FALSE(form.errorMessage);
    EXPECT_EQ(form.message(), "");
    EXPECT_EQ(form.contactEmail, " a@b.cc ");
    EXPECT_EQ(form.iosVersion, "Debian 12");
    EXPECT_FALSE(form.canSubmit(true));
    form.appear("Debian 13", "Other");  // shown again: the device texts are read anew
    EXPECT_EQ(form.iosVersion, "Debian 13");
    EXPECT_EQ(form.statusMessage, "Feedback sent. Thank you.");
}

TEST(FeedbackErrors, EveryErrorHasItsSentence) {
    EXPECT_EQ(fb::description(FeedbackSubmissionError::notConfigured),
              "Feedback submission is not configured yet. Please use the support email for now.");
    EXPECT_EQ(fb::description(FeedbackSubmissionError::missingIOSVersion), "Enter the system version.");
    EXPECT_EQ(fb::description(FeedbackSubmissionError::transportFailed),
              "Network request failed. Please check your connection and try again.");
}
