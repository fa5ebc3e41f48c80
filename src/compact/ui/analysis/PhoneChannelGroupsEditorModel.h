#pragma once

// The compact channel groups editor as QML sees it: the group rows, the chips of the open group,
// the presets that can be loaded, the switch for shared members, the loaded line and the pending
// rename or save-as prompt, over one working copy (nevo::compact::PhoneChannelGroupsEditor).
// "Done" hands the copy back through `done` with save false, a confirmed "Save as Preset" with
// save true; "Cancel" hands nothing back. Made by the channel-group page's model each time the
// sheet opens; GUI thread only.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "compact/analysis/PhoneChannelGroupsEditor.h"
#include "kit/ui/RecordList.h"

struct PhoneGroupEditorRow {
    QString groupId;
    QString name;
    QString members;
    int count = 0;
    bool isOpen = false;
    QString identifier;
    bool operator==(const PhoneGroupEditorRow&) const = default;
};

struct PhoneGroupEditorChip {
    QString memberId;
    QString label;
    bool chosen = false;
    QString identifier;
    bool operator==(const PhoneGroupEditorChip&) const = default;
};

struct PhoneGroupEditorPreset {
    int index = 0;
    QString presetId;
    QString name;
    QString summary;
    bool isChosen = false;
    bool operator==(const PhoneGroupEditorPreset&) const = default;
};

class PhoneChannelGroupsEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the channel-group page's model")
    // Roles `groupId`, `name`, `members`, `count`, `isOpen`, `identifier`.
    Q_PROPERTY(RecordListModel* rows READ rows CONSTANT)
    // The open group's chips: roles `memberId`, `label`, `chosen`, `identifier`.
    Q_PROPERTY(RecordListModel* chips READ chips CONSTANT)
    // Roles `index`, `presetId`, `name`, `summary`, `isChosen`.
    Q_PROPERTY(RecordListModel* presets READ presets CONSTANT)
    Q_PROPERTY(bool hasPresets READ hasPresets CONSTANT)
    Q_PROPERTY(QString openGroup READ openGroup NOTIFY changed)
    Q_PROPERTY(bool allowsShared READ allowsShared WRITE setAllowsShared NOTIFY changed)
    Q_PROPERTY(QString loadedLine READ loadedLine NOTIFY changed)
    Q_PROPERTY(bool hasPrompt READ hasPrompt NOTIFY changed)
    Q_PROPERTY(QString promptId READ promptId NOTIFY changed)
    Q_PROPERTY(QString promptTitle READ promptTitle NOTIFY changed)
    Q_PROPERTY(QString promptAction READ promptAction NOTIFY changed)
    Q_PROPERTY(QString promptInitial READ promptInitial NOTIFY changed)

public:
    using Done = std::function<void(nevo::RegionPreset preset, bool save)>;

    PhoneChannelGroupsEditorModel(nevo::compact::PhoneChannelGroupsEditor editor, Done done,
                                  QObject* parent = nullptr);

    const nevo::compact::PhoneChannelGroupsEditor& editor() const { return editor_; }
    RecordList<PhoneGroupEditorRow>* rows() const { return rows_; }
    RecordList<PhoneGroupEditorChip>* chips() const { return chips_; }
    RecordList<PhoneGroupEditorPreset>* presets() const { return presets_; }
    bool hasPresets() const { return !editor_.loadable().empty(); }
    QString openGroup() const;
    bool allowsShared() const { return editor_.preset().allowsChannelsInMultipleRegions; }
    void setAllowsShared(bool allows);
    QString loadedLine() const;
    bool hasPrompt() const { return editor_.nameRequest().has_value(); }
    QString promptId() const { return promptId_; }
    QString promptTitle() const;
    QString promptAction() const;
    QString promptInitial() const;

    Q_INVOKABLE void addGroup();
    Q_INVOKABLE void toggleOpen(const QString& groupId);
    Q_INVOKABLE void toggleChip(const QString& memberId);
    Q_INVOKABLE void removeGroup(const QString& groupId);
    Q_INVOKABLE void load(int index);
    Q_INVOKABLE void requestRename(const QString& groupId);
    Q_INVOKABLE void requestSaveAsPreset();
    // A text that is empty or only white space cannot be confirmed.
    Q_INVOKABLE bool canConfirm(const QString& text) const;
    Q_INVOKABLE void confirmPrompt(const QString& text);
    Q_INVOKABLE void closePrompt();
    // "Done".
    Q_INVOKABLE void finish();

signals:
    void changed();

private:
    void refresh();

    nevo::compact::PhoneChannelGroupsEditor editor_;
    Done done_;
    RecordList<PhoneGroupEditorRow>* rows_;
    RecordList<PhoneGroupEditorChip>* chips_;
    RecordList<PhoneGroupEditorPreset>* presets_;
    QString promptId_;
};
