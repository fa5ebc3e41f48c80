#pragma once

// The module part of the compact channel-group page as QML sees it, over the page core: the
// window rows with their limits, the "Channel Groups" row that opens the groups editor, the band,
// power and overlap rows, and the editor sheet itself, shown exactly while the page's
// `phoneEditsGroups` is set. The page's figures, tables, notices and export rows come from
// `content()`. The page core recomputes at once on every edit in the compact layout. The page's
// model calls `pageChanged()` after the core changed; GUI thread only.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "analysispages/RegionalBandPowerComparisonPage.h"
#include "compact/analysis/PhoneChannelGroupContent.h"
#include "compact/ui/analysis/PhoneChannelGroupsEditorModel.h"

class PhoneChannelGroupModuleModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact module page's model")
    // {index, letter, start, length, startText, lengthText, startIdentifier, lengthIdentifier} of
    // the page's own windows.
    Q_PROPERTY(QVariantList windows READ windows NOTIFY changed)
    Q_PROPERTY(QString groupsSubtitle READ groupsSubtitle NOTIFY changed)
    Q_PROPERTY(QString groupsValue READ groupsValue NOTIFY changed)
    // {value, title} of the offered bands.
    Q_PROPERTY(QVariantList bands READ bands NOTIFY changed)
    Q_PROPERTY(QString band READ band WRITE setBand NOTIFY changed)
    Q_PROPERTY(QString power READ power WRITE setPower NOTIFY changed)
    Q_PROPERTY(QString overlap READ overlap WRITE setOverlap NOTIFY changed)
    Q_PROPERTY(PhoneChannelGroupsEditorModel* groupsEditor READ groupsEditor NOTIFY groupsEditorChanged)

public:
    explicit PhoneChannelGroupModuleModel(
        std::shared_ptr<nevo::analysispages::RegionalBandPowerComparisonPage> page,
        QObject* parent = nullptr);

    nevo::compact::content::ModuleContent content() const;
    void applyRange(const nevo::AnalysisLaunchContext& context);
    Q_INVOKABLE void pageChanged();

    QVariantList windows() const;
    QString groupsSubtitle() const;
    QString groupsValue() const;
    QVariantList bands() const;
    QString band() const;
    void setBand(const QString& band);
    QString power() const;
    void setPower(const QString& power);
    QString overlap() const;
    void setOverlap(const QString& overlap);
    PhoneChannelGroupsEditorModel* groupsEditor() const { return editor_; }

    Q_INVOKABLE void setWindowStart(int index, double seconds);
    Q_INVOKABLE void setWindowLength(int index, double seconds);
    // The time boxes' typed texts ("1:05", "65.5"); a text that reads as no time changes nothing.
    Q_INVOKABLE void commitWindowStart(int index, const QString& text);
    Q_INVOKABLE void commitWindowLength(int index, const QString& text);
    // The "Channel Groups" row.
    Q_INVOKABLE void openGroupsEditor();
    // The sheet's Cancel or drag down: the page's groups stay as they were.
    Q_INVOKABLE void cancelGroupsEditing();

signals:
    void changed();
    void groupsEditorChanged();

private:
    nevo::compact::content::ChannelGroupState state() const;
    void syncEditor();
    void finishGroupsEditing(nevo::RegionPreset preset, bool save);

    std::shared_ptr<nevo::analysispages::RegionalBandPowerComparisonPage> page_;
    PhoneChannelGroupsEditorModel* editor_ = nullptr;
};
