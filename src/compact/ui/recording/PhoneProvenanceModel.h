#pragma once

// The compact "Data & Processing History" page of one result as QML sees it: its subtitle, its
// short timeline, the analysis parameters and the bands, and its share as a text or JSON file
// (written into a share folder of its own, then offered to the window's share popup; a failure's
// sentence goes to the alert). The library recording is found by the provenance's anonymised id
// on every change. GUI thread only.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "base/Subscription.h"
#include "compact/ui/common/PhoneActivityRows.h"
#include "compact/home/PhoneHomeAppModel.h"
#include "kit/PhoneTimeTexts.h"
#include "kit/ui/FactList.h"
#include "kit/ui/RecordList.h"
#include "compact/recording/PhoneSavedRun.h"
#include "model/analysis/AnalysisProvenance.h"

class PhoneProvenanceModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact window model")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // Roles: the fields of PhoneActivityRow; `timeText` is the line's time column.
    Q_PROPERTY(RecordListModel* timeline READ timeline CONSTANT)
    // Roles `label`, `value`, `isLast`.
    Q_PROPERTY(RecordListModel* parameters READ parameters CONSTANT)
    Q_PROPERTY(RecordListModel* bands READ bands CONSTANT)
    // The file last shared; empty before.
    Q_PROPERTY(QUrl sharedFile READ sharedFile NOTIFY shared)
    Q_PROPERTY(QString sharedTitle READ sharedTitle NOTIFY shared)

public:
    using Clock = std::function<nevo::Timestamp()>;

    PhoneProvenanceModel(std::shared_ptr<nevo::compact::PhoneHomeAppModel> app,
                         nevo::AnalysisProvenance provenance, std::optional<nevo::Timestamp> savedAt,
                         QObject* parent = nullptr);

    // Tests and tools: the clock, the calendar and the folder the shares go under.
    void setClock(Clock clock, nevo::kit::PhoneCalendar calendar);
    void setShareRoot(std::filesystem::path root) { shareRoot_ = std::move(root); }

    QString title() const;
    QString subtitle() const;
    RecordList<PhoneActivityRow>* timeline() const { return timeline_; }
    RecordList<FactRow>* parameters() const { return parameters_; }
    RecordList<FactRow>* bands() const { return bands_; }
    QUrl sharedFile() const { return sharedFile_; }
    QString sharedTitle() const { return sharedTitle_; }

    // Writes the history and offers it (`shared`); false, with the sentence in the alert, when it
    // could not be written.
    Q_INVOKABLE bool share(bool asDataFile);

signals:
    void changed();
    void shared();

private:
    void refresh();
    nevo::compact::history::Page page() const;

    std::shared_ptr<nevo::compact::PhoneHomeAppModel> app_;
    nevo::AnalysisProvenance provenance_;
    std::optional<nevo::Timestamp> savedAt_;
    nevo::Subscription subscription_;
    Clock clock_;
    nevo::kit::PhoneCalendar calendar_;
    std::optional<std::filesystem::path> shareRoot_;
    RecordList<PhoneActivityRow>* timeline_;
    RecordList<FactRow>* parameters_;
    RecordList<FactRow>* bands_;
    QUrl sharedFile_;
    QString sharedTitle_;
};
