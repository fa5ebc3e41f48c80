#pragma once

// The compact Analysis tab as QML sees it: the current recording's card (the one picked in the
// recording picker, else the latest opened, else the newest import), the two latest saved runs of
// it under "Continue", the module catalogue, and the tab's presentations (the picker, the Start
// sheet, the guide). A module row keeps a route for the current recording through the window
// (`openModule` gives its id, which the tab pushes); the Start sheet's launch does the same and
// says so with `routeLaunched`. The pick lasts as long as the tab; a picked recording that is
// deleted falls back as if none were picked. GUI thread only.

#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "analysis/ui/RecordingActivityStripView.h"
#include "base/Subscription.h"
#include "compact/analysis/PhoneAnalysisRoute.h"
#include "compact/home/PhoneHomeAppModel.h"
#include "kit/PhoneTimeTexts.h"

class PhoneStartAnalysisModel;
class PhoneAnalysisPickerModel;
Q_MOC_INCLUDE("compact/ui/analysis/PhoneStartAnalysisModel.h")

class PhoneAnalysisTabModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact window model")
    Q_PROPERTY(bool hasRecording READ hasRecording NOTIFY changed)
    Q_PROPERTY(QString recordingId READ recordingId NOTIFY changed)
    Q_PROPERTY(QString cardName READ cardName NOTIFY changed)
    Q_PROPERTY(QString cardLine READ cardLine NOTIFY changed)
    Q_PROPERTY(QString cardAccessibleName READ cardAccessibleName NOTIFY changed)
    // [{runId, title, detail, timeText, tintDark, tintLight, isFirst, isLast, identifier,
    // accessibleLabel}]: at most two.
    Q_PROPERTY(QVariantList continueRows READ continueRows NOTIFY changed)
    // [{title, description, identifier, modules: [{title, icon, identifier}]}] in hub order.
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)
    Q_PROPERTY(bool showsPicker READ showsPicker WRITE setShowsPicker NOTIFY presentationsChanged)
    Q_PROPERTY(bool showsStart READ showsStart WRITE setShowsStart NOTIFY presentationsChanged)
    Q_PROPERTY(bool showsGuide READ showsGuide WRITE setShowsGuide NOTIFY presentationsChanged)

public:
    // Keeps a route for the window's life and gives its id.
    using KeepRoute = std::function<QString(nevo::compact::PhoneAnalysisRoute)>;
    using Clock = std::function<nevo::Timestamp()>;

    PhoneAnalysisTabModel(std::shared_ptr<nevo::compact::PhoneHomeAppModel> app, KeepRoute keep,
                          QObject* parent = nullptr);
    ~PhoneAnalysisTabModel() override;

    // Tests and tools: the clock and calendar of the Continue rows' times.
    void setClock(Clock clock, nevo::kit::PhoneCalendar calendar);
    void setActivityStrip(ActivityStripFeed strips) { strips_ = std::move(strips); }
    std::optional<nevo::Uuid> chosenID() const { return chosenID_; }
    // The current recording; none for an empty library.
    const std::optional<nevo::Recording>& current() const { return current_; }

    bool hasRecording() const { return current_.has_value(); }
    QString recordingId() const;
    QString cardName() const;
    QString cardLine() const;
    QString cardAccessibleName() const;
    QVariantList continueRows() const;
    QVariantList categories() const;
    bool showsPicker() const { return showsPicker_; }
    void setShowsPicker(bool on);
    bool showsStart() const { return showsStart_; }
    void setShowsStart(bool on);
    bool showsGuide() const { return showsGuide_; }
    void setShowsGuide(bool on);

    // A module row (by its title) for the current recording: the kept route's id; empty without a
    // recording or for a title that names no module.
    Q_INVOKABLE QString openModule(const QString& title);
    // The picker's choice: it becomes current and the picker closes.
    Q_INVOKABLE void choose(const QUuid& recordingId);
    // The picker over the library with the current recording chosen, a child of `parent`.
    Q_INVOKABLE PhoneAnalysisPickerModel* makePicker(QObject* parent);
    // The Start sheet's panel for the current recording (null without one); its launch closes
    // the sheet, keeps the route and emits `routeLaunched`.
    Q_INVOKABLE PhoneStartAnalysisModel* makeStartAnalysis(QObject* parent);

signals:
    void changed();
    void presentationsChanged();
    void routeLaunched(const QString& routeId);

private:
    void refresh();

    std::shared_ptr<nevo::compact::PhoneHomeAppModel> app_;
    KeepRoute keep_;
    Clock clock_;
    nevo::kit::PhoneCalendar calendar_;
    ActivityStripFeed strips_;
    nevo::Subscription subscription_;
    std::optional<nevo::Uuid> chosenID_;
    std::optional<nevo::Recording> current_;
    bool showsPicker_ = false;
    bool showsStart_ = false;
    bool showsGuide_ = false;
};

// The recording picker of the compact Analysis tab (and of any page that needs one recording):
// the search with its results, the three latest opened under "Recent", and the recordings by
// subject in foldable groups, the chosen one's group open when it appears. A tap hands the id on
// (`chosen`); the picker changes nothing in the library. GUI thread only.
class PhoneAnalysisPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Analysis tab's model")
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    // The trimmed search is not blank: the results show instead of Recent and the groups.
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
    // Rows: [{id, name, duration, isChosen, identifier, hasSeparator}].
    Q_PROPERTY(QVariantList results READ results NOTIFY changed)
    Q_PROPERTY(QString resultCount READ resultCount NOTIFY changed)
    Q_PROPERTY(QVariantList recent READ recent NOTIFY changed)
    // [{key, title, count, isOpen, rows}].
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)

public:
    PhoneAnalysisPickerModel(std::shared_ptr<nevo::compact::PhoneHomeAppModel> app,
                             std::optional<nevo::Uuid> chosenID, QObject* parent = nullptr);
    ~PhoneAnalysisPickerModel() override;

    QString searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    bool searching() const;
    QVariantList results() const;
    QString resultCount() const;
    QVariantList recent() const;
    QVariantList groups() const;
    const std::set<std::string>& openGroups() const { return openGroups_; }

    // Each time the sheet opens: an empty search, every group closed but the chosen one's.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void setGroupOpen(const QString& key, bool open);
    Q_INVOKABLE void choose(const QUuid& recordingId);

signals:
    void changed();
    void chosen(const QUuid& recordingId);

private:
    QVariantList rowsOf(const std::vector<nevo::Recording>& recordings) const;

    std::shared_ptr<nevo::compact::PhoneHomeAppModel> app_;
    std::optional<nevo::Uuid> chosenID_;
    nevo::Subscription subscription_;
    QString searchText_;
    std::set<std::string> openGroups_;
};
