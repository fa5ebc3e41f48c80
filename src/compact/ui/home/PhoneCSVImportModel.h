#pragma once

// The compact CSV conversion sheet of the pending CSV session as QML sees it: the headband card
// and its two switches, or the table form (time column, EEG columns, sample rate and unit), the
// sample-rate prompt, the conversion's progress, error and stop, and "Convert". Another session
// is a fresh sheet. Made by the compact window model over the application's intake view and its
// compact Home view (the file's name and the batch); GUI thread only.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

#include "base/Subscription.h"
#include "compact/home/PhoneCSVImport.h"
#include "compact/home/PhoneHomeAppModel.h"
#include "kit/ui/PropertyNotices.h"
#include "kit/ui/RecordList.h"
#include "library/IntakeAppModel.h"

struct PhoneCSVColumn {
    int index = 0;
    QString name;
    QString value;
    bool isOn = false;
    bool isEnabled = false;
    QString identifier;
    bool operator==(const PhoneCSVColumn&) const = default;
};

class PhoneCSVImportModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact window model")
    Q_PROPERTY(bool hasSession READ hasSession NOTIFY sessionChanged)
    Q_PROPERTY(QString sessionId READ sessionId NOTIFY sessionChanged)
    Q_PROPERTY(QString title READ title NOTIFY sessionChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY sessionChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY sessionChanged)
    Q_PROPERTY(bool isHeadbandForm READ isHeadbandForm NOTIFY headbandChanged)
    Q_PROPERTY(QString museTitle READ museTitle NOTIFY headbandChanged)
    Q_PROPERTY(QString museTimingLine READ museTimingLine NOTIFY headbandChanged)
    Q_PROPERTY(QStringList museChips READ museChips NOTIFY headbandChanged)
    Q_PROPERTY(bool offersAux READ offersAux NOTIFY headbandChanged)
    Q_PROPERTY(bool offersDetections READ offersDetections NOTIFY headbandChanged)
    Q_PROPERTY(bool includeAux READ includeAux WRITE setIncludeAux NOTIFY headbandChanged)
    Q_PROPERTY(
        bool includeDetections READ includeDetections WRITE setIncludeDetections NOTIFY headbandChanged)
    Q_PROPERTY(QString museNote READ museNote NOTIFY headbandChanged)
    // The time column's header; empty shows "None".
    Q_PROPERTY(QString timeColumnTitle READ timeColumnTitle NOTIFY timingChanged)
    Q_PROPERTY(int timeColumn READ timeColumn NOTIFY timingChanged)
    // [{index, title, isChosen}] of the candidate time columns.
    Q_PROPERTY(QVariantList timeColumnChoices READ timeColumnChoices NOTIFY timingChanged)
    Q_PROPERTY(QString eegColumnsNote READ eegColumnsNote NOTIFY timingChanged)
    // Roles: the fields of PhoneCSVColumn, its `index` as `column` (a delegate's own index is its row).
    Q_PROPERTY(RecordListModel* columns READ columns CONSTANT)
    Q_PROPERTY(QString rateSummary READ rateSummary NOTIFY timingChanged)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY timingChanged)
    Q_PROPERTY(QStringList units READ units CONSTANT)
    Q_PROPERTY(bool hasRatePrompt READ hasRatePrompt NOTIFY timingChanged)
    Q_PROPERTY(QString ratePromptId READ ratePromptId NOTIFY timingChanged)
    Q_PROPERTY(QString ratePromptTitle READ ratePromptTitle CONSTANT)
    Q_PROPERTY(QString ratePromptMessage READ ratePromptMessage CONSTANT)
    Q_PROPERTY(QString rateText READ rateText NOTIFY timingChanged)
    Q_PROPERTY(bool canConvert READ canConvert NOTIFY conversionChanged)
    Q_PROPERTY(bool isConverting READ isConverting NOTIFY conversionChanged)
    Q_PROPERTY(double progress READ progress NOTIFY conversionChanged)
    Q_PROPERTY(QString writingText READ writingText NOTIFY conversionChanged)
    Q_PROPERTY(QString conversionError READ conversionError NOTIFY conversionChanged)

public:
    PhoneCSVImportModel(std::shared_ptr<nevo::library::IntakeAppModel> intake,
                        std::shared_ptr<nevo::compact::PhoneHomeAppModel> home, QObject* parent = nullptr);

    bool hasSession() const { return sheet_.has_value(); }
    QString sessionId() const;
    QString title() const;
    QString subtitle() const;
    QString fileName() const;
    bool isHeadbandForm() const;
    QString museTitle() const;
    QString museTimingLine() const;
    QStringList museChips() const;
    bool offersAux() const;
    bool offersDetections() const;
    bool includeAux() const;
    void setIncludeAux(bool on);
    bool includeDetections() const;
    void setIncludeDetections(bool on);
    QString museNote() const;
    QString timeColumnTitle() const;
    int timeColumn() const;
    QVariantList timeColumnChoices() const;
    QString eegColumnsNote() const;
    RecordList<PhoneCSVColumn>* columns() const { return columns_; }
    QString rateSummary() const;
    QString unit() const;
    void setUnit(const QString& unit);
    QStringList units() const;
    bool hasRatePrompt() const { return !ratePromptId_.isEmpty(); }
    QString ratePromptId() const { return ratePromptId_; }
    QString ratePromptTitle() const;
    QString ratePromptMessage() const;
    QString rateText() const;
    bool canConvert() const;
    bool isConverting() const;
    double progress() const;
    QString writingText() const;
    QString conversionError() const;

    // The sheet appeared: the defaults, once per session.
    Q_INVOKABLE void appeared();
    // A candidate's index, or -1 for "None".
    Q_INVOKABLE void chooseTimeColumn(int column);
    Q_INVOKABLE void toggleColumn(int column);
    Q_INVOKABLE void askForSampleRate();
    Q_INVOKABLE void applyEnteredRate(const QString& text);
    Q_INVOKABLE void closeRatePrompt();
    Q_INVOKABLE void convert();
    Q_INVOKABLE void cancelConversion();
    // Abandons this file.
    Q_INVOKABLE void cancel();

signals:
    // By section: the file, the headband card, the table form's timing and columns, the
    // conversion (its progress changes many times a second).
    void sessionChanged();
    void headbandChanged();
    void timingChanged();
    void conversionChanged();

private:
    void refresh();

    std::shared_ptr<nevo::library::IntakeAppModel> intake_;
    std::shared_ptr<nevo::compact::PhoneHomeAppModel> home_;
    nevo::Subscription intakeSubscription_;
    nevo::Subscription homeSubscription_;
    nevo::Uuid sessionID_;
    std::optional<nevo::compact::PhoneCSVImport> sheet_;
    RecordList<PhoneCSVColumn>* columns_;
    QString ratePromptId_;
    PropertyNotices notices_{this,
                             {&PhoneCSVImportModel::sessionChanged, &PhoneCSVImportModel::headbandChanged,
                              &PhoneCSVImportModel::timingChanged, &PhoneCSVImportModel::conversionChanged}};
};
