#pragma once

// The research range editor as QML sees it: the kind tiles, the range strip, the card of the
// chosen kind (facts, custom fields, saved-window picker, estimate), and the channel grid with
// its summary, its All/None actions and the non-voltage footnote. The choice belongs to the
// caller: it hands the editor its recording, windows and choice (`setSource`, `setChoice`) and
// hears every edit through `setWriter`; without a writer the editor keeps its edits itself.
// Every derived value is computed once per change of the inputs. GUI thread only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "exportpanels/ResearchScopeEditor.h"
#include "kit/ui/FactList.h"
#include "kit/ui/PropertyNotices.h"
#include "kit/ui/RecordList.h"

// One chip of the channel grid.
struct ResearchScopeChipRow {
    qint64 channelIndex = 0;
    QString label;
    bool isOn = false;
    QString identifier;
    bool operator==(const ResearchScopeChipRow&) const = default;
};

class ResearchScopeEditorModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString rangeTitle READ rangeTitle NOTIFY rangeChanged)
    // The kind's raw value ("Custom Segment").
    Q_PROPERTY(QString kind READ kind NOTIFY rangeChanged)
    // {kind, title, detail, isSelected, identifier}, one per offered kind.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY rangeChanged)
    Q_PROPERTY(QString kindGridValue READ kindGridValue NOTIFY rangeChanged)
    Q_PROPERTY(double durationSeconds READ durationSeconds NOTIFY rangeChanged)
    Q_PROPERTY(bool hasStripRange READ hasStripRange NOTIFY rangeChanged)
    Q_PROPERTY(double stripStart READ stripStart NOTIFY rangeChanged)
    Q_PROPERTY(double stripEnd READ stripEnd NOTIFY rangeChanged)
    Q_PROPERTY(bool stripIsDraggable READ stripIsDraggable NOTIFY rangeChanged)
    // "none", "facts", "customSegment", "noSavedWindows", "savedWindow", "fullRecording".
    Q_PROPERTY(QString card READ card NOTIFY rangeChanged)
    // {label, value, isLast}: the panel look's facts of the card.
    // Roles label, value, isLast.
    Q_PROPERTY(RecordListModel* facts READ facts CONSTANT)
    Q_PROPERTY(double customStart READ customStart NOTIFY rangeChanged)
    Q_PROPERTY(double customEnd READ customEnd NOTIFY rangeChanged)
    // {id, text, isChosen, identifier}, in the caller's order.
    Q_PROPERTY(QVariantList savedWindows READ savedWindows NOTIFY savedChanged)
    Q_PROPERTY(QString savedWindowSummary READ savedWindowSummary NOTIFY savedChanged)
    Q_PROPERTY(bool savedWindowRowIsLast READ savedWindowRowIsLast NOTIFY savedChanged)
    Q_PROPERTY(QVariant estimateText READ estimateText NOTIFY savedChanged)
    Q_PROPERTY(QString noSavedWindowsText READ noSavedWindowsText CONSTANT)
    // What the panel look shows of the two parts.
    Q_PROPERTY(bool showsRangePart READ showsRangePart NOTIFY channelsChanged)
    Q_PROPERTY(bool showsChannelPart READ showsChannelPart NOTIFY channelsChanged)
    // The chips (roles channelIndex, label, isOn, identifier) and what the grid says of them.
    Q_PROPERTY(QObject* channels READ channels CONSTANT)
    Q_PROPERTY(QStringList channelLabels READ channelLabels NOTIFY channelsChanged)
    Q_PROPERTY(QString channelSummary READ channelSummary NOTIFY channelsChanged)
    Q_PROPERTY(QString channelAccessibilityValue READ channelAccessibilityValue NOTIFY channelsChanged)
    Q_PROPERTY(bool chipAreaScrolls READ chipAreaScrolls NOTIFY channelsChanged)
    Q_PROPERTY(double chipAreaHeight READ chipAreaHeight NOTIFY channelsChanged)
    Q_PROPERTY(QVariant nonVoltageNote READ nonVoltageNote NOTIFY channelsChanged)

public:
    using Choice = nevo::exportpanels::ResearchRangeChoice;

    explicit ResearchScopeEditorModel(QObject* parent = nullptr);
    ~ResearchScopeEditorModel() override;

    // What the editor shows the choice over; `viewerContext` absent: no viewer window.
    void setSource(nevo::Recording recording, std::optional<nevo::ExportWindowContext> viewerContext,
                   std::vector<nevo::SavedResearchWindow> savedWindows,
                   nevo::exportpanels::ResearchScopeEditorSetup setup);
    void setSavedWindows(std::vector<nevo::SavedResearchWindow> savedWindows);
    void setAvailableChannels(std::optional<std::set<std::int64_t>> available);
    // The stem of the chips' identifiers ("ResearchScopeChannel-" unless given).
    void setChipIdentifierPrefix(std::string prefix);
    // The caller's choice as it now is.
    void setChoice(const Choice& choice);
    const Choice& choice() const { return choice_; }
    // Where edits go; the caller answers with `setChoice`. Without one the editor keeps them.
    void setWriter(std::function<void(const Choice&)> write) { write_ = std::move(write); }
    const nevo::exportpanels::ResearchScopeEditorView& view() const { return view_; }

    QString rangeTitle() const;
    QString kind() const;
    QVariantList tiles() const;
    QString kindGridValue() const;
    double durationSeconds() const;
    bool hasStripRange() const { return view_.stripRange.has_value(); }
    double stripStart() const;
    double stripEnd() const;
    bool stripIsDraggable() const { return view_.stripIsDraggable; }
    QString card() const;
    RecordListModel* facts() const { return facts_; }
    double customStart() const { return choice_.customStart; }
    double customEnd() const { return choice_.customEnd; }
    QVariantList savedWindows() const;
    QString savedWindowSummary() const;
    bool savedWindowRowIsLast() const { return view_.savedWindowRowIsLast; }
    QVariant estimateText() const;
    QString noSavedWindowsText() const;
    bool showsRangePart() const { return view_.panelShowsRangePart; }
    bool showsChannelPart() const { return view_.panelShowsChannelPart; }
    QObject* channels() const;
    QStringList channelLabels() const { return channelLabels_; }
    QString channelSummary() const;
    QString channelAccessibilityValue() const;
    bool chipAreaScrolls() const;
    double chipAreaHeight() const;
    QVariant nonVoltageNote() const;

    // Edits; each writes the caller's choice.
    Q_INVOKABLE void chooseKind(const QString& raw);
    Q_INVOKABLE void setCustomStart(double seconds);
    Q_INVOKABLE void setCustomEnd(double seconds);
    Q_INVOKABLE void setCustomRange(double start, double end);
    Q_INVOKABLE void chooseSavedWindow(const QString& id);
    Q_INVOKABLE void toggleChannel(qint64 index);
    Q_INVOKABLE void selectAllChannels();
    Q_INVOKABLE void selectNoChannels();
    // Whether "Start", its field, "End" and its field fit one line of a card this wide.
    Q_INVOKABLE bool customFieldsFitOneLine(double cardWidth) const;

signals:
    void rangeChanged();
    void savedChanged();
    void channelsChanged();

private:
    void rebuild();
    void write(Choice next);

    std::optional<nevo::Recording> recording_;
    std::optional<nevo::ExportWindowContext> viewerContext_;
    std::vector<nevo::SavedResearchWindow> savedWindows_;
    nevo::exportpanels::ResearchScopeEditorSetup setup_;
    Choice choice_;
    std::function<void(const Choice&)> write_;
    std::string chipPrefix_{nevo::exportpanels::ids::channelPrefix};
    nevo::exportpanels::ResearchScopeEditorView view_;
    QStringList channelLabels_;
    RecordList<ResearchScopeChipRow>* chips_ = nullptr;
    RecordList<FactRow>* facts_;
    PropertyNotices notices_{
        this,
        {&ResearchScopeEditorModel::rangeChanged, &ResearchScopeEditorModel::savedChanged,
         &ResearchScopeEditorModel::channelsChanged}};
};
