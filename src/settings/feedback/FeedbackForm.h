#pragma once

// The Send Feedback form's state and rules, shared by the wide form and the compact page: what
// enables Send, the inline address error, the counter, the cut of the wide form at 5000
// characters, the side-by-side details and the steps of a Send.

#include <optional>
#include <string>

#include "settings/feedback/Feedback.h"

namespace nevo::feedback {

// Below this measured column width Contact stands over Device; 0 (not measured yet) is side by side.
inline constexpr double sideBySideMinimumWidth = 580;
inline constexpr double formMaximumWidth = 820;
inline constexpr std::string_view sentStatusText = "Feedback sent. Thank you.";

class FeedbackForm {
public:
    // The wide form cuts a longer message at 5000 characters on every change; the compact page
    // never does (its counter goes below 0 and Send stays disabled).
    explicit FeedbackForm(bool cutsLongMessages) : cutsLongMessages_(cutsLongMessages) {}

    std::string contactEmail;
    std::string iosVersion;
    std::string deviceModel;
    std::optional<std::string> errorMessage;
    std::optional<std::string> statusMessage;
    bool isSubmitting = false;
    double formWidth = 0;

    const std::string& message() const { return message_; }
    // Returns whether the stored text differs from `text` (it was cut).
    bool setMessage(std::string text);

    // Every time the form is shown: the device texts overwrite what was there.
    void appear(std::string systemVersion, std::string model);

    // Configured, not submitting, a valid address, a message within the limit and, on the wide
    // form, both device texts.
    bool canSubmit(bool configured) const;
    bool showsEmailError() const;
    std::size_t count() const;
    long long remaining() const;
    bool sideBySide() const;

    // Send, step 1 and 2: clears both messages and starts submitting; returns the payload to
    // submit, or nothing when validation failed (the error is shown and submitting has ended).
    std::optional<FeedbackSubmissionPayload> beginSend();
    // The submission's end: nothing is success (the message is cleared, the rest stays).
    void finishSend(std::optional<FeedbackSubmissionError> error);

private:
    bool cutsLongMessages_;
    std::string message_;
};

}  // namespace nevo::feedback
