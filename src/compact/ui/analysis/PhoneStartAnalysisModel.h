#pragma once

// The compact Start Analysis panel as QML sees it: the module menu in compact order, the four
// range tiles and the chosen range's detail (a window strip, the typed start and end, the saved
// windows), the data source menu, the channel chips with All and None, the bottom bar's summary
// and Analyze. The choices are the launcher's (`StartAnalysisLauncher`), started from this
// process's memory of the recording or from the recording's resume window, and repaired each
// time the panel appears; Analyze remembers them and hands the module and its launch context to
// the page that showed the panel. GUI thread only.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "kit/ui/PropertyNotices.h"
#include "base/Subscription.h"
#include "compact/home/PhoneHomeAppModel.h"
#include "compact/preprocess/PhoneWindowStrip.h"
#include "analysis/ui/RecordingActivityStripView.h"
#include "exportpanels/StartAnalysisLauncher.h"

class PhoneStartAnalysisModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact window model")
    Q_PROPERTY(bool found READ found NOTIFY moduleChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY moduleChanged)
    Q_PROPERTY(QString recordingId READ recordingId CONSTANT)
    // The activity strips the window strip draws over.
    Q_PROPERTY(ActivityStripFeed activityStrip READ activityStrip CONSTANT)
    // [{title, symbol, isChosen}] in compact order.
    Q_PROPERTY(QVariantList modules READ modules NOTIFY moduleChanged)
    Q_PROPERTY(QString moduleTitle READ moduleTitle NOTIFY moduleChanged)
    Q_PROPERTY(QString moduleSymbol READ moduleSymbol NOTIFY moduleChanged)
    // [{kind, title, line, isEnabled, identifier, isChosen}].
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY moduleChanged)
    // The range kind's raw text ("Custom Segment", ...).
    Q_PROPERTY(QString kind READ kind NOTIFY moduleChanged)
    // The strip of the chosen range: shown for every range but a saved window (and Current Window
    // without a viewer window).
    Q_PROPERTY(bool showsStrip READ showsStrip NOTIFY rangeChanged)
    Q_PROPERTY(double stripStart READ stripStart NOTIFY rangeChanged)
    Q_PROPERTY(double stripDuration READ stripDuration NOTIFY rangeChanged)
    Q_PROPERTY(double stripTotal READ stripTotal NOTIFY rangeChanged)
    Q_PROPERTY(bool stripMovable READ stripMovable NOTIFY rangeChanged)
    Q_PROPERTY(QString stripLabel READ stripLabel NOTIFY rangeChanged)
    Q_PROPERTY(bool showsTimeBoxes READ showsTimeBoxes NOTIFY rangeChanged)
    Q_PROPERTY(QString startText READ startText NOTIFY rangeChanged)
    Q_PROPERTY(QString endText READ endText NOTIFY rangeChanged)
    // [{id, title, line, isOn}] of the recording's saved windows.
    Q_PROPERTY(QVariantList savedWindows READ savedWindows NOTIFY rangeChanged)
    // [{id, title, subtitle, isChosen}].
    Q_PROPERTY(QVariantList dataSources READ dataSources NOTIFY sourceChanged)
    Q_PROPERTY(QString sourceShortName READ sourceShortName NOTIFY sourceChanged)
    Q_PROPERTY(bool channelsFromWindow READ channelsFromWindow NOTIFY sourceChanged)
    Q_PROPERTY(QString windowChannelsNote READ windowChannelsNote NOTIFY sourceChanged)
    // [{index, label, isSelected, isBad, value, identifier}] of the analysable channels.
    Q_PROPERTY(QVariantList channels READ channels NOTIFY sourceChanged)
    Q_PROPERTY(QString channelCountText READ channelCountText NOTIFY sourceChanged)
    Q_PROPERTY(QString notInSourceLine READ notInSourceLine NOTIFY sourceChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged)
    Q_PROPERTY(bool canAnalyze READ canAnalyze NOTIFY summaryChanged)

public:
    using Launch =
        std::function<void(nevo::analysispages::ResearchAnalysisModule, nevo::AnalysisLaunchContext)>;

    PhoneStartAnalysisModel(std::shared_ptr<nevo::compact::PhoneHomeAppModel> app, nevo::Recording recording,
                            QObject* parent = nullptr,
                            nevo::exportpanels::AnalysisScopeLauncherMemory* memory = nullptr,
                            std::optional<nevo::exportpanels::LauncherOpener> opener = std::nullopt);

    void onLaunch(Launch launch) { launch_ = std::move(launch); }
    void setActivityStrip(ActivityStripFeed strips) { strips_ = std::move(strips); }
    ActivityStripFeed activityStrip() const { return strips_; }
    const nevo::exportpanels::StartAnalysisState& state() const { return state_; }

    bool found() const { return true; }
    QString title() const;
    QString subtitle() const;
    QString recordingId() const;
    QVariantList modules() const;
    QString moduleTitle() const;
    QString moduleSymbol() const;
    QVariantList tiles() const;
    QString kind() const;
    bool showsStrip() const;
    double stripStart() const;
    double stripDuration() const;
    double stripTotal() const;
    bool stripMovable() const;
    QString stripLabel() const;
    bool showsTimeBoxes() const;
    QString startText() const;
    QString endText() const;
    QVariantList savedWindows() const;
    QVariantList dataSources() const;
    QString sourceShortName() const;
    bool channelsFromWindow() const;
    QString windowChannelsNote() const;
    QVariantList channels() const;
    QString channelCountText() const;
    QString notInSourceLine() const;
    QString summary() const;
    bool canAnalyze() const;

    // Each time the panel shows: stale choices are repaired.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void chooseModule(const QString& title);
    Q_INVOKABLE void chooseKind(const QString& kind);
    // Typed times ("1:05", "65"); a text that is not a time changes nothing.
    Q_INVOKABLE void commitStart(const QString& text);
    Q_INVOKABLE void commitEnd(const QString& text);
    // The strip: a drag begins at `x` on a strip `width` wide, moves by a translation, ends.
    Q_INVOKABLE void stripBegin(double x, double width);
    Q_INVOKABLE void stripMove(double translation);
    Q_INVOKABLE void stripEnd();
    Q_INVOKABLE void stripAdjust(bool increment);
    Q_INVOKABLE void chooseSavedWindow(const QString& id);
    Q_INVOKABLE void chooseDataSource(const QString& id);
    Q_INVOKABLE void toggleChannel(int index);
    Q_INVOKABLE void allChannels();
    Q_INVOKABLE void noChannels();
    // Analyze: the choices are remembered and the launch handed on; nothing without a context.
    Q_INVOKABLE bool analyze();

signals:
    // By section: the module, the time range and its strip, the data source and channels, the summary.
    void moduleChanged();
    void rangeChanged();
    void sourceChanged();
    void summaryChanged();

private:
    std::vector<nevo::SavedResearchWindow> windows() const;
    const std::vector<nevo::PreprocessingRun>& runs() const { return app_->preprocessingRuns(); }
    std::optional<std::pair<double, double>> viewerWindow() const;

    std::shared_ptr<nevo::compact::PhoneHomeAppModel> app_;
    nevo::Recording recording_;
    nevo::exportpanels::AnalysisScopeLauncherMemory* memory_;
    nevo::exportpanels::LauncherOpener opener_;
    nevo::exportpanels::StartAnalysisState state_;
    nevo::Subscription subscription_;
    Launch launch_;
    ActivityStripFeed strips_;
    // The strip drag under way.
    std::optional<nevo::compact::window_strip::Drag> drag_;
    nevo::compact::window_strip::Layout dragLayout_;
    PropertyNotices notices_{
        this,
        {&PhoneStartAnalysisModel::moduleChanged, &PhoneStartAnalysisModel::rangeChanged,
         &PhoneStartAnalysisModel::sourceChanged, &PhoneStartAnalysisModel::summaryChanged}};
};
