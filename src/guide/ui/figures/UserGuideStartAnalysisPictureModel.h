#pragma once

// What the guide's Start Analysis picture hands the real Start Analysis pieces: the range-type
// tiles over the picture's own `kind`, the module rows of the panel with Power Spectral Analysis
// chosen, and a range editor over the sample recording's first twelve channels, all selected,
// for the channel grid. Nothing here reads the library or a store, and nothing is remembered:
// the editor's writer drops every edit, so the selection stays whatever is clicked.
// GUI thread only.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>
#include <QtQml/qqmlregistration.h>

#include "model/recording/Recording.h"
#include "model/research/ResearchScope.h"

class ResearchScopeEditorModel;

namespace nevo::guide::figures {

// The case names the guide figures use for a range type ("customSegment"); none for another text.
std::optional<ResearchScopeKind> scopeKindFromCaseName(std::string_view caseName);
std::string_view scopeKindCaseName(ResearchScopeKind kind);

// The three range-type tiles of the guide's Start Analysis and Research Handoff pictures
// (Custom Segment, Saved Window, Full Recording) with `selected` highlighted: the details are
// "start and end", "none saved" and "05:00" whatever the recording holds. Each tile is
// {kind (the kind's raw text), title, detail, isSelected, identifier (empty)}.
QVariantList scopeKindTiles(ResearchScopeKind selected);

// How many of the sample channels the picture shows and selects.
inline constexpr std::size_t kStartAnalysisChannelCount = 12;

}  // namespace nevo::guide::figures

class UserGuideStartAnalysisPictureModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The highlighted range type as its case name; another text leaves it unchanged.
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY kindChanged)
    Q_PROPERTY(QString kindGridValue READ kindGridValue NOTIFY kindChanged)
    // {title, detail, trailingDetail, systemImage, isOn, isLast}, in the modules' order.
    Q_PROPERTY(QVariantList modules READ modules CONSTANT)
    // The ResearchScopeEditorModel the channel grid reads.
    Q_PROPERTY(QObject* channelEditor READ channelEditor CONSTANT)
    Q_PROPERTY(double durationSeconds READ durationSeconds NOTIFY recordingChanged)

public:
    // Over the guide's sample recording.
    explicit UserGuideStartAnalysisPictureModel(QObject* parent = nullptr);
    ~UserGuideStartAnalysisPictureModel() override;

    // Shows `recording` instead: its first twelve channels (all of them when it has fewer).
    void setRecording(const nevo::Recording& recording);

    QString kind() const;
    void setKind(const QString& caseName);
    QVariantList tiles() const;
    QString kindGridValue() const;
    QVariantList modules() const { return modules_; }
    QObject* channelEditor() const;
    double durationSeconds() const { return durationSeconds_; }

    // The kind of a tile's raw text ("Full Recording"), as a tap on the tile chooses it.
    Q_INVOKABLE void chooseTile(const QString& raw);

signals:
    void kindChanged();
    void recordingChanged();

private:
    nevo::ResearchScopeKind kind_ = nevo::ResearchScopeKind::customSegment;
    QVariantList modules_;
    ResearchScopeEditorModel* channels_ = nullptr;
    double durationSeconds_ = 0;
};
