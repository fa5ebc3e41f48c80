/*
 * Holds the feedback form's rules without any Qt: it stores the typed texts, derives the counter
 * and whether Send is enabled, and runs a submission in two halves. beginSend validates and marks
 * the form as submitting, and finishSend takes the outcome and ends that state. Between the two,
 * isSubmitting keeps canSubmit false.
 */
#include "settings/feedback/FeedbackForm.h"

namespace nevo::feedback {

bool FeedbackForm::setMessage(std::string text) {
    // The limit counts user-perceived characters, not bytes. On the wide form 5001 characters are
    // stored as the first 5000 and the result is true, while exactly 5000 are stored unchanged.
    if (cutsLongMessages_ && characterCount(text) > messageCharacterLimit) {
        message_ = firstCharacters(text, messageCharacterLimit);
        return true;
    }
    message_ = std::move(text);
    return false;
}

void FeedbackForm::appear(std::string systemVersion, std::string model) {
    iosVersion = std::move(systemVersion);
    deviceModel = std::move(model);
}

bool FeedbackForm::canSubmit(bool configured) const {
    // The compact page does not test the device texts: an empty one fails the Send with its
    // message instead.
    const bool devicesKnown =
        !cutsLongMessages_ || (!trimmed(iosVersion).empty() && !trimmed(deviceModel).empty());
    return configured && !isSubmitting && isValidEmail(contactEmail) && devicesKnown &&
           !trimmed(message_).empty() && characterCount(message_) <= messageCharacterLimit;
}

bool FeedbackForm::showsEmailError() const {
    return !contactEmail.empty() && !isValidEmail(contactEmail);
}

std::size_t FeedbackForm::count() const {
    return characterCount(message_);
}

long long FeedbackForm::remaining() const {
    // Both sides become signed before the subtraction, because an unsigned one would wrap: 5003
    // characters give -3.
    return static_cast<long long>(messageCharacterLimit) - static_cast<long long>(count());
}

bool FeedbackForm::sideBySide() const {
    return formWidth == 0 || formWidth >= sideBySideMinimumWidth;
}

std::optional<FeedbackSubmissionPayload> FeedbackForm::beginSend() {
    errorMessage.reset();
    statusMessage.reset();
    isSubmitting = true;
    auto made = makePayload(contactEmail, message_, iosVersion, deviceModel);
    if (const auto* error = std::get_if<FeedbackSubmissionError>(&made)) {
        errorMessage = std::string(description(*error));
        isSubmitting = false;
        return std::nullopt;
    }
    return std::get<FeedbackSubmissionPayload>(std::move(made));
}

void FeedbackForm::finishSend(std::optional<FeedbackSubmissionError> error) {
    if (error) {
        errorMessage = std::string(description(*error));
    } else {
        statusMessage = std::string(sentStatusText);
        // Success alone clears the message; after a failure the text stays for another try.
        message_.clear();
    }
    isSubmitting = false;
}

}  // namespace nevo::feedback
