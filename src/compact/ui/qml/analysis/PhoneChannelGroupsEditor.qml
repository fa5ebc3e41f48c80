pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Compact

// The channel groups editor sheet of the compact channel-group page: Cancel and Done in its
// header, one row per group (tap: open its chips; hold or right-click: "Rename…" and
// "Delete Group"), "Add Group", "Load Preset" when presets can be loaded, the switch for channels in
// several groups, the loaded line, the left-out note and "Save as Preset…" in its bottom bar.
// Done and a confirmed save hand the groups back through the editor; Cancel and a drag down
// drop them (`cancelled`).
PhoneSheet {
    id: sheetView
    property PhoneChannelGroupsEditorModel editor: null
    signal cancelled()

    objectName: "ChannelGroupsEditor"
    fitsContent: false
    visible: editor !== null
    onDismissed: sheetView.cancelled()

    Item {
        width: parent ? parent.width : 390
        height: sheetView.availableHeight
        Accessible.name: "Channel Groups"

        PhoneSheetHeader {
            id: header
            width: parent.width
            title: "Channel Groups"
            cancelTitle: "Cancel"
            confirmTitle: "Done"
            hasConfirm: true
            handlesCancel: true
            onCancelled: sheetView.cancelled()
            onConfirmed: if (sheetView.editor) sheetView.editor.finish()
        }

        Flickable {
            id: scroller
            anchors.top: header.bottom
            anchors.bottom: bar.top
            width: parent.width
            clip: true
            contentHeight: content.height + 16
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: content
                width: scroller.width
                spacing: 0

                Item { width: 1; height: 12 }
                PhoneCard {
                    width: parent.width
                    cornerGround: PhonePalette.sheetGround
                    Repeater {
                        model: sheetView.editor ? sheetView.editor.rows : null
                        delegate: Column {
                            id: groupRow
                            required property int index
                            required property string groupId
                            required property string name
                            required property string members
                            required property int count
                            required property bool isOpen
                            required property string identifier
                            width: parent ? parent.width : 0

                            Item {
                                width: parent.width
                                height: Math.max(52, texts.implicitHeight + 16)
                                PhoneSeparator { visible: groupRow.index > 0; width: parent.width; leading: 18 }
                                PhoneRowButton {
                                    anchors.fill: parent
                                    identifier: groupRow.identifier
                                    accessibleName: groupRow.name
                                    onClicked: sheetView.editor.toggleOpen(groupRow.groupId)
                                    Item {
                                        anchors.fill: parent
                                        PhoneIcon {
                                            id: chevron
                                            x: 18
                                            anchors.verticalCenter: parent.verticalCenter
                                            name: groupRow.isOpen ? "chevron.down" : "chevron.right"
                                            size: 14
                                            weight: "semibold"
                                            color: PhonePalette.faintText
                                        }
                                        Column {
                                            id: texts
                                            anchors.left: chevron.right
                                            anchors.leftMargin: 10
                                            anchors.right: countText.left
                                            anchors.rightMargin: 10
                                            anchors.verticalCenter: parent.verticalCenter
                                            Text {
                                                objectName: "ChannelGroupName"
                                                width: parent.width
                                                height: 59 / 3
                                                verticalAlignment: Text.AlignVCenter
                                                text: groupRow.name
                                                elide: Text.ElideRight
                                                maximumLineCount: 1
                                                wrapMode: Text.NoWrap
                                                color: PhonePalette.primaryText
                                                font: PhoneMetrics.fontOf(15)
                                                textFormat: Text.PlainText
                                            }
                                            Text {
                                                width: parent.width
                                                height: 49 / 3
                                                verticalAlignment: Text.AlignVCenter
                                                text: groupRow.members
                                                elide: Text.ElideRight
                                                maximumLineCount: 1
                                                wrapMode: Text.NoWrap
                                                color: PhonePalette.secondaryText
                                                font: PhoneMetrics.fontOf(12.5)
                                                textFormat: Text.PlainText
                                            }
                                        }
                                        Text {
                                            id: countText
                                            anchors.right: parent.right
                                            anchors.rightMargin: 16
                                            anchors.verticalCenter: parent.verticalCenter
                                            height: 55 / 3
                                            verticalAlignment: Text.AlignVCenter
                                            text: String(groupRow.count)
                                            color: PhonePalette.mutedText
                                            font: PhoneMetrics.fontOf(14)
                                        }
                                    }
                                }
                                TapHandler {
                                    acceptedButtons: Qt.RightButton
                                    onTapped: (point) => groupMenu.popup(groupRow, point.position.x, point.position.y)
                                }
                                TapHandler {
                                    acceptedDevices: PointerDevice.TouchScreen
                                    onLongPressed: groupMenu.popup(groupRow, point.position.x, point.position.y)
                                }
                                PhoneMenu {
                                    id: groupMenu
                                    PhoneMenuChoice {
                                        objectName: "ChannelGroupRename"
                                        text: "Rename\u2026"
                                        symbol: "pencil"
                                        onTriggered: sheetView.editor.requestRename(groupRow.groupId)
                                    }
                                    PhoneDeleteMenuItem {
                                        objectName: "ChannelGroupDelete"
                                        text: "Delete Group"
                                        onRequested: sheetView.editor.removeGroup(groupRow.groupId)
                                    }
                                }
                            }

                            // The open group's chips, five to a row.
                            Item {
                                visible: groupRow.isOpen
                                width: parent.width
                                height: visible ? chipGrid.height + 2 + 14 : 0
                                Grid {
                                    id: chipGrid
                                    x: 16
                                    y: 2
                                    width: parent.width - 32
                                    columns: 5
                                    columnSpacing: 6
                                    rowSpacing: 6
                                    readonly property real chipWidth: (width - 4 * columnSpacing) / 5
                                    Repeater {
                                        model: groupRow.isOpen && sheetView.editor ? sheetView.editor.chips : null
                                        delegate: Item {
                                            id: chip
                                            required property string memberId
                                            required property string label
                                            required property bool chosen
                                            required property string identifier
                                            width: chipGrid.chipWidth
                                            height: 30
                                            PhonePressedButton {
                                                identifier: chip.identifier
                                                accessibleName: chip.label
                                                isSelected: chip.chosen
                                                widens: false
                                                width: chipGrid.chipWidth
                                                height: 30
                                                onClicked: sheetView.editor.toggleChip(chip.memberId)
                                                Rectangle {
                                                    width: chipGrid.chipWidth
                                                    height: 30
                                                    radius: 9
                                                    color: chip.chosen ? CompactEnvironment.accentSoftFill : PhonePalette.cardGround
                                                    border.width: chip.chosen ? 0 : 0.5
                                                    border.color: PhonePalette.hairline
                                                    Text {
                                                        anchors.fill: parent
                                                        anchors.leftMargin: 4
                                                        anchors.rightMargin: 4
                                                        horizontalAlignment: Text.AlignHCenter
                                                        verticalAlignment: Text.AlignVCenter
                                                        text: chip.label
                                                        elide: Text.ElideRight
                                                        fontSizeMode: Text.HorizontalFit
                                                        minimumPointSize: font.pointSize * 0.75
                                                        font: PhoneMetrics.fontOf(13, "semibold")
                                                        color: chip.chosen ? CompactEnvironment.accentTextColor : PhonePalette.primaryText
                                                        textFormat: Text.PlainText
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                Item { width: 1; height: 10 }
                PhoneCard {
                    width: parent.width
                    cornerGround: PhonePalette.sheetGround
                    PhoneRowButton {
                        width: parent ? parent.width : 0
                        height: 46
                        identifier: "ChannelGroupAdd"
                        accessibleName: "Add Group"
                        onClicked: sheetView.editor.addGroup()
                        PhoneRow {
                            width: parent.width
                            title: "Add Group"
                            icon: "plus.circle"
                            titleStyle: "plainAction"
                        }
                    }
                    Item {
                        visible: sheetView.editor !== null && sheetView.editor.hasPresets
                        width: parent ? parent.width : 0
                        height: visible ? 46 : 0
                        PhoneSeparator { width: parent.width; leading: 18 }
                        PhoneRow {
                            width: parent.width
                            title: "Load Preset"
                            titleStyle: "plain"
                            PhonePressedButton {
                                id: loadButton
                                identifier: "ChannelGroupsLoadPreset"
                                accessibleName: "Load Preset"
                                onClicked: loadMenu.popup(loadButton, 0, loadButton.height)
                                PhonePickLabel { title: "Choose" }
                                PhoneMenu {
                                    id: loadMenu
                                    PhoneMenuGroup {
                                        Repeater {
                                            model: sheetView.editor ? sheetView.editor.presets : null
                                            delegate: PhoneMenuChoiceButton {
                                                required property int index
                                                required property string presetId
                                                required property string name
                                                required property string summary
                                                required property bool isChosen
                                                objectName: presetId
                                                text: name
                                                subtitle: summary
                                                isChosen: isChosen
                                                onTriggered: sheetView.editor.load(index)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                    Item {
                        width: parent ? parent.width : 0
                        height: sharedRow.height
                        PhoneSeparator { width: parent.width; leading: 18 }
                        PhoneToggleRow {
                            id: sharedRow
                            width: parent.width
                            title: "Allow channels in more than one group"
                            plain: true
                            identifier: "ChannelGroupsShared"
                            isOn: sheetView.editor ? sheetView.editor.allowsShared : false
                            onToggled: (isOn) => sheetView.editor.allowsShared = isOn
                        }
                    }
                }

                Item {
                    visible: sheetView.editor !== null && sheetView.editor.loadedLine.length > 0
                    width: parent.width
                    height: visible ? 12 + 49 / 3 : 0
                    PhoneInfoLine {
                        objectName: "ChannelGroupsLoadedLine"
                        x: 22
                        y: 12
                        width: parent.width - 44
                        icon: "checkmark.circle"
                        tint: PhonePalette.secondaryText
                        text: sheetView.editor ? sheetView.editor.loadedLine : ""
                    }
                }
                Item {
                    width: parent.width
                    height: 12 + 49 / 3
                    PhoneInfoLine {
                        x: 22
                        y: 12
                        width: parent.width - 44
                        icon: "info.circle"
                        tint: PhonePalette.secondaryText
                        text: "A channel in no group is left out."
                    }
                }
            }
        }

        PhoneBottomBar {
            id: bar
            anchors.bottom: parent.bottom
            width: parent.width
            inSheet: true
            PhoneButton {
                Layout.fillWidth: true
                text: "Save as Preset\u2026"
                kind: "secondary"
                inSheet: true
                identifier: "ChannelGroupsSavePreset"
                onClicked: sheetView.editor.requestSaveAsPreset()
            }
        }
    }

    PhoneNameAlert {
        request: sheetView.editor && sheetView.editor.hasPrompt
                 ? { id: sheetView.editor.promptId, title: sheetView.editor.promptTitle, message: "",
                     actionTitle: sheetView.editor.promptAction, initial: sheetView.editor.promptInitial }
                 : null
        onSaved: (request, text) => sheetView.editor.confirmPrompt(text)
        onFinished: if (sheetView.editor && sheetView.editor.hasPrompt) sheetView.editor.closePrompt()
    }
}
