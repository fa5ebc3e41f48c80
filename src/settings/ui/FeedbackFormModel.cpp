/*
 * Connects the form's rules to QML and to the service that submits. Setters store a changed value
 * in form_ and then raise the property notices, while getters compute from form_ or ask the
 * service. A send passes through beginSend, the service and finishSend, with notices raised after
 * both form steps so that the submitting state and the result can be shown.
 */
#include "settings/ui/FeedbackFormModel.h"

#include <QPointer>
#include <QSysInfo>

#include "settings/ui/FeedbackService.h"

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

FeedbackFormModel::DeviceTexts FeedbackFormModel::currentDeviceTexts() {
    // Both texts are functions, so they are looked up when the form asks and not when the model is
    // built. Qt's product name serves only as the fallback.
    return {
        [] { return nevo::feedback::currentSystemVersionText(QSysInfo::prettyProductName().toStdString()); },
        [] { return nevo::feedback::currentDeviceModel(); }};
}

// The form receives the opposite of compact, since its flag means that long messages are cut: a
// wide form passes true.
FeedbackFormModel::FeedbackFormModel(FeedbackService& service, bool compact, DeviceTexts deviceTexts,
                                     QObject* parent)
    : QObject(parent),
      service_(service),
      compact_(compact),
      deviceTexts_(std::move(deviceTexts)),
      form_(!compact) {}

QString FeedbackFormModel::contactEmail() const {
    return qt(form_.contactEmail);
}

void FeedbackFormModel::setContactEmail(const QString& text) {
    const std::string value = text.toStdString();
    // An unchanged text stops here, so a field writing back what it was just given causes no
    // further notices.
    if (value == form_.contactEmail) return;
    form_.contactEmail = value;
    notices_.emitChanged();
}

QString FeedbackFormModel::message() const {
    return qt(form_.message());
}

void FeedbackFormModel::setMessage(const QString& text) {
    const std::string value = text.toStdString();
    // The comparison is with the stored text, which may already be cut. With 5000 characters
    // stored on the wide form, a text of 5001 differs, is cut again and still raises the notices.
    if (value == form_.message()) return;
    form_.setMessage(value);
    notices_.emitChanged();
}

QString FeedbackFormModel::systemVersion() const {
    return qt(form_.iosVersion);
}
QString FeedbackFormModel::deviceModel() const {
    return qt(form_.deviceModel);
}
QString FeedbackFormModel::errorMessage() const {
    return qt(form_.errorMessage.value_or(""));
}
QString FeedbackFormModel::statusMessage() const {
    return qt(form_.statusMessage.value_or(""));
}
bool FeedbackFormModel::canSubmit() const {
    return form_.canSubmit(service_.isConfigured());
}
bool FeedbackFormModel::isConfigured() const {
    return service_.isConfigured();
}

QString FeedbackFormModel::countText() const {
    return QStringLiteral("%1 / %2").arg(count()).arg(nevo::feedback::messageCharacterLimit);
}

QString FeedbackFormModel::remainingText() const {
    return QStringLiteral("%1 remaining").arg(remaining());
}

void FeedbackFormModel::setFormWidth(double width) {
    if (width == form_.formWidth) return;
    form_.formWidth = width;
    notices_.emitChanged();
}

void FeedbackFormModel::appear() {
    // A missing function gives an empty text, which on the wide form keeps Send disabled.
    form_.appear(deviceTexts_.systemVersion ? deviceTexts_.systemVersion() : std::string(),
                 deviceTexts_.deviceModel ? deviceTexts_.deviceModel() : std::string());
    notices_.emitChanged();
}

void FeedbackFormModel::send() {
    // beginSend sets this flag and finishSend clears it, so a second tap in between does not
    // submit twice.
    if (form_.isSubmitting) return;
    // The compact page asks for the device texts again at the moment of sending.
    if (compact_)
        form_.appear(deviceTexts_.systemVersion ? deviceTexts_.systemVersion() : std::string(),
                     deviceTexts_.deviceModel ? deviceTexts_.deviceModel() : std::string());
    auto payload = form_.beginSend();
    // Raised before the payload check, so that a validation error is announced as well as the
    // start of a submission.
    notices_.emitChanged();
    if (!payload) return;
    // The service outlives the model, so an outcome may arrive after the model is gone. The
    // QPointer is null by then and the outcome is dropped.
    QPointer<FeedbackFormModel> self(this);
    service_.submit(*payload, [self](FeedbackService::Outcome outcome) {
        if (!self) return;
        self->form_.finishSend(outcome);
        self->notices_.emitChanged();
    });
}
