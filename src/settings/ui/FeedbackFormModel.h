#pragma once

// The Send Feedback form's view-model, for the wide form (which cuts a message at 5000
// characters on every change) and the compact page (which never cuts). It shows the form's texts
// and states; the endpoint and the key never reach it.

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "kit/ui/PropertyNotices.h"
#include "settings/feedback/FeedbackForm.h"

class FeedbackService;

class FeedbackFormModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString contactEmail READ contactEmail WRITE setContactEmail NOTIFY formChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY formChanged)
    Q_PROPERTY(QString systemVersion READ systemVersion NOTIFY submitChanged)
    Q_PROPERTY(QString deviceModel READ deviceModel NOTIFY submitChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY submitChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY submitChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY submitChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY formChanged)
    Q_PROPERTY(bool isConfigured READ isConfigured NOTIFY submitChanged)
    Q_PROPERTY(bool showsEmailError READ showsEmailError NOTIFY formChanged)
    Q_PROPERTY(int count READ count NOTIFY formChanged)
    Q_PROPERTY(int remaining READ remaining NOTIFY formChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY formChanged)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY formChanged)
    Q_PROPERTY(double formWidth READ formWidth WRITE setFormWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool sideBySide READ sideBySide NOTIFY layoutChanged)
    Q_PROPERTY(bool compact READ compact CONSTANT)

public:
    struct DeviceTexts {
        std::function<std::string()> systemVersion;
        std::function<std::string()> deviceModel;
    };
    // This computer's texts (os-release's PRETTY_NAME, else Qt's product name; the DMI model).
    static DeviceTexts currentDeviceTexts();

    // `service` outlives the model.
    FeedbackFormModel(FeedbackService& service, bool compact, DeviceTexts deviceTexts,
                      QObject* parent = nullptr);

    QString contactEmail() const;
    void setContactEmail(const QString& text);
    QString message() const;
    void setMessage(const QString& text);
    QString systemVersion() const;
    QString deviceModel() const;
    QString errorMessage() const;
    QString statusMessage() const;
    bool isSubmitting() const { return form_.isSubmitting; }
    bool canSubmit() const;
    bool isConfigured() const;
    bool showsEmailError() const { return form_.showsEmailError(); }
    int count() const { return static_cast<int>(form_.count()); }
    int remaining() const { return static_cast<int>(form_.remaining()); }
    QString countText() const;
    QString remainingText() const;
    double formWidth() const { return form_.formWidth; }
    void setFormWidth(double width);
    bool sideBySide() const { return form_.sideBySide(); }
    bool compact() const { return compact_; }

    // Every time the form comes on screen: reads the device texts anew.
    Q_INVOKABLE void appear();
    // Validates and submits; the outcome arrives later (Sending, then Sent or Failed).
    Q_INVOKABLE void send();

signals:
    void formChanged();
    void submitChanged();
    void layoutChanged();

private:
    FeedbackService& service_;
    bool compact_;
    DeviceTexts deviceTexts_;
    nevo::feedback::FeedbackForm form_;
    PropertyNotices notices_{this,
                             {&FeedbackFormModel::formChanged, &FeedbackFormModel::submitChanged,
                              &FeedbackFormModel::layoutChanged}};
};
