#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <memory>

#include "base/Subscription.h"
#include "kit/ui/FactList.h"
#include "kit/ui/PropertyNotices.h"
#include "library/CSVImportScreen.h"
#include "library/IntakeAppModel.h"

// One column of the table as the channel chips show it.
struct CSVColumnRow {
    int column = 0;
    QString name;
    bool clean = false;
    bool isOn = false;
    QString detail;
    QString problem;
    bool operator==(const CSVColumnRow&) const = default;
};

// The CSV conversion panel of the pending CSV session: the user's choices (columns, rate, unit,
// headband switches) and everything the panel shows from them, and the model's conversion state.
// Another session starts with fresh choices. Made by the window model (`makeCSVImportPanel`)
// over the application model's intake view.
class CSVImportPanelModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QUuid sessionId READ sessionId NOTIFY sessionChanged)
    Q_PROPERTY(bool hasSession READ hasSession NOTIFY sessionChanged)
    Q_PROPERTY(QString title READ title NOTIFY sessionChanged)
    Q_PROPERTY(bool isHeadband READ isHeadband NOTIFY sessionChanged)
    Q_PROPERTY(bool showsHeadbandTiming READ showsHeadbandTiming NOTIFY sessionChanged)
    Q_PROPERTY(QString museNote READ museNote NOTIFY sessionChanged)
    // Roles `label`, `value`, `isLast`.
    Q_PROPERTY(RecordListModel* fileFacts READ fileFacts CONSTANT)
    Q_PROPERTY(RecordListModel* headbandFacts READ headbandFacts CONSTANT)
    Q_PROPERTY(QString headbandFootnote READ headbandFootnote NOTIFY sessionChanged)
    Q_PROPERTY(QString eegLabels READ eegLabels NOTIFY sessionChanged)
    // The "Include <label>" rows, one per clean AUX column, all bound to includeAux.
    Q_PROPERTY(QStringList auxTitles READ auxTitles NOTIFY sessionChanged)
    Q_PROPERTY(bool hasDetections READ hasDetections NOTIFY sessionChanged)
    Q_PROPERTY(bool includeAux READ includeAux WRITE setIncludeAux NOTIFY choicesChanged)
    Q_PROPERTY(bool includeDetections READ includeDetections WRITE setIncludeDetections NOTIFY choicesChanged)
    Q_PROPERTY(QString rateText READ rateText WRITE setRateText NOTIFY choicesChanged)
    Q_PROPERTY(QString rateFootnote READ rateFootnote NOTIFY choicesChanged)
    Q_PROPERTY(QString rateProblem READ rateProblem NOTIFY choicesChanged)
    // "µV", "mV" or "V".
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY choicesChanged)
    // In column order (roles: the fields of CSVColumnRow).
    Q_PROPERTY(RecordListModel* columns READ columns CONSTANT)
    Q_PROPERTY(QString channelsTrailing READ channelsTrailing NOTIFY tableChanged)
    Q_PROPERTY(QStringList columnNames READ columnNames NOTIFY tableChanged)
    Q_PROPERTY(QStringList cleanDetails READ cleanDetails NOTIFY tableChanged)
    Q_PROPERTY(QStringList previewLines READ previewLines NOTIFY tableChanged)
    Q_PROPERTY(QString storageText READ storageText NOTIFY choicesChanged)
    Q_PROPERTY(QString storageFootnote READ storageFootnote NOTIFY choicesChanged)
    Q_PROPERTY(QString leftOutMessage READ leftOutMessage NOTIFY choicesChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY choicesChanged)
    Q_PROPERTY(bool canConvert READ canConvert NOTIFY choicesChanged)
    Q_PROPERTY(bool isConverting READ isConverting NOTIFY conversionChanged)
    Q_PROPERTY(double progress READ progress NOTIFY conversionChanged)
    Q_PROPERTY(QString progressLabel READ progressLabel NOTIFY conversionChanged)
    Q_PROPERTY(QString error READ error NOTIFY conversionChanged)

public:
    explicit CSVImportPanelModel(std::shared_ptr<nevo::library::IntakeAppModel> app,
                                 QObject* parent = nullptr);
    ~CSVImportPanelModel() override;

    QUuid sessionId() const { return sessionId_; }
    bool hasSession() const { return !sessionId_.isNull(); }
    QString title() const;
    bool isHeadband() const;
    bool showsHeadbandTiming() const;
    QString museNote() const;
    RecordList<FactRow>* fileFacts() const { return fileFacts_; }
    RecordList<FactRow>* headbandFacts() const { return headbandFacts_; }
    QString headbandFootnote() const;
    QString eegLabels() const;
    QStringList auxTitles() const;
    bool hasDetections() const;
    bool includeAux() const;
    void setIncludeAux(bool on);
    bool includeDetections() const;
    void setIncludeDetections(bool on);
    QString rateText() const;
    void setRateText(const QString& text);
    QString rateFootnote() const;
    QString rateProblem() const;
    QString unit() const;
    void setUnit(const QString& unit);
    RecordList<CSVColumnRow>* columns() const { return columns_; }
    QString channelsTrailing() const;
    QStringList columnNames() const;
    QStringList cleanDetails() const;
    QStringList previewLines() const;
    QString storageText() const;
    QString storageFootnote() const;
    QString leftOutMessage() const;
    QString hint() const;
    bool canConvert() const;
    bool isConverting() const;
    double progress() const;
    QString progressLabel() const;
    QString error() const;

    // The panel came on screen: the defaults, once per session.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void toggleColumn(int index);
    Q_INVOKABLE void convert();
    // Close and Cancel: the session goes (a running conversion with it).
    Q_INVOKABLE void discard();
    // The progress card's Cancel: the conversion stops, the choices stay.
    Q_INVOKABLE void cancelConversion();

signals:
    void sessionChanged();
    void tableChanged();
    void choicesChanged();
    void conversionChanged();

private:
    void modelChanged();
    // After every change: the lists follow the screen, then QML hears what changed.
    void publish();
    void updateLists();

    std::shared_ptr<nevo::library::IntakeAppModel> app_;
    nevo::Subscription appSubscription_;
    RecordList<FactRow>* fileFacts_;
    RecordList<FactRow>* headbandFacts_;
    RecordList<CSVColumnRow>* columns_;
    QUuid sessionId_;
    std::unique_ptr<nevo::library::CSVImportScreen> screen_;
    PropertyNotices notices_{this,
                             {&CSVImportPanelModel::sessionChanged, &CSVImportPanelModel::tableChanged,
                              &CSVImportPanelModel::choicesChanged, &CSVImportPanelModel::conversionChanged}};
};
