pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The Save Window / Exclude card: a name (or a reason and a note), start and end in one-second
// steps, the detail line, and one tap that stores the record; afterwards it says where to find it.
Item {
    id: card
    // The card's texts and state (CompactViewerModel.windowCard).
    property var cardState: ({})
    property string name: ""
    property string note: ""
    readonly property PhoneViewerColours tones: PhoneViewerColours {}
    readonly property bool stored: (cardState.savedLine || "").length > 0
    signal closeRequested()
    signal startStepped(int direction)
    signal endStepped(int direction)
    signal store(string name, string note)

    objectName: cardState.identifier || "SaveWindowPanel"
    width: 330
    PhoneViewerFloatGround { anchors.fill: parent; radius: 20; ground: card.tones.panelGround }

    Item {
        id: header
        width: parent.width
        height: 50
        PhoneFirmButton {
            objectName: "WindowPanelCancel"
            accessibleName: card.stored ? "Close" : "Cancel"
            width: Math.max(60, leadText.implicitWidth + 16)
            height: 50
            onActivated: card.closeRequested()
            Text {
                id: leadText
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: card.stored ? "Close" : "Cancel"
                font: PhoneMetrics.fontOf(15)
                color: card.CompactEnvironment.accentColor
            }
        }
        Column {
            anchors.centerIn: parent
            spacing: 1
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.cardState.title || ""
                font: PhoneMetrics.fontOf(15.5, "bold")
                color: card.tones.ink
                Accessible.role: Accessible.Heading
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.cardState.rangeText || ""
                font: PhoneMetrics.fontOf(11.5)
                color: card.tones.mutedGrey
            }
        }
        PhoneFirmButton {
            objectName: "WindowPanelSave"
            accessibleName: card.stored ? "Done" : (card.cardState.actionTitle || "")
            isEnabled: card.stored || !!card.cardState.canSave
            anchors.right: parent.right
            width: Math.max(60, trailText.implicitWidth + 16)
            height: 50
            onActivated: {
                if (card.stored) card.closeRequested()
                else card.store(card.name, card.note)
            }
            Text {
                id: trailText
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: card.stored ? "Done" : (card.cardState.actionTitle || "")
                font: PhoneMetrics.fontOf(15, "semibold")
                color: (card.stored || card.cardState.canSave) ? card.CompactEnvironment.accentColor : card.tones.disabledText
            }
        }
        PhoneSeparator { anchors.bottom: parent.bottom; width: parent.width; leading: 18; color: card.tones.separator }
    }

    Flickable {
        anchors.fill: parent
        anchors.topMargin: 50
        clip: true
        contentHeight: form.implicitHeight + 10
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        Column {
            id: form
            width: card.width
            component FieldBox: Item {
                id: box
                property string prompt
                property string key
                property string value
                signal edited(string text)
                width: card.width
                height: 46
                Rectangle {
                    x: 16
                    width: parent.width - 32
                    height: 46
                    radius: 12
                    color: card.tones.fieldGround
                    PhoneBareField {
                        x: 11
                        width: parent.width - 22
                        anchors.verticalCenter: parent.verticalCenter
                        height: 34
                        label: box.prompt
                        prompt: box.prompt
                        identifier: box.key
                        text: box.value
                        onEdited: (text) => box.edited(text)
                    }
                }
            }
            component TimeRow: Item {
                id: timeRow
                property string title
                property string stem
                property string valueText
                signal stepped(int direction)
                width: card.width
                height: 50
                Text {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: timeRow.title
                    font: PhoneMetrics.fontOf(14.5, "semibold")
                    color: card.tones.ink
                }
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Text {
                        objectName: timeRow.stem + "Value"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(62, implicitWidth)
                        horizontalAlignment: Text.AlignRight
                        text: timeRow.valueText
                        font: PhoneMetrics.fontOf(15, "semibold")
                        color: card.tones.ink
                    }
                    PhoneViewerRoundButton {
                        objectName: timeRow.stem + "Down"
                        identifier: objectName
                        accessibleName: timeRow.title + " a second earlier"
                        diameter: 30
                        icon: "minus"
                        iconSize: 13
                        ink: card.tones.labelGrey
                        onClicked: timeRow.stepped(-1)
                    }
                    PhoneViewerRoundButton {
                        objectName: timeRow.stem + "Up"
                        identifier: objectName
                        accessibleName: timeRow.title + " a second later"
                        diameter: 30
                        icon: "plus"
                        iconSize: 13
                        ink: card.tones.labelGrey
                        onClicked: timeRow.stepped(1)
                    }
                }
            }
            PhoneViewerGroupLabel { title: card.cardState.nameLabel || "" }
            FieldBox {
                prompt: card.cardState.namePrompt || ""
                key: card.cardState.nameKey || ""
                value: card.name
                onEdited: (text) => card.name = text
            }
            PhoneViewerGroupLabel { visible: !!card.cardState.hasNote; height: visible ? implicitHeight : 0; title: "Note" }
            FieldBox {
                visible: !!card.cardState.hasNote
                height: visible ? 46 : 0
                prompt: "Optional"
                key: "ExcludeNote"
                value: card.note
                onEdited: (text) => card.note = text
            }
            PhoneViewerGroupLabel { title: "Time" }
            TimeRow {
                title: "Start"
                stem: "WindowPanelStart"
                valueText: card.cardState.startText || ""
                onStepped: (direction) => card.startStepped(direction)
            }
            PhoneSeparator { width: card.width; leading: 16; color: card.tones.separator }
            TimeRow {
                title: "End"
                stem: "WindowPanelEnd"
                valueText: card.cardState.endText || ""
                onStepped: (direction) => card.endStepped(direction)
            }
            PhoneViewerGroupLabel { title: card.cardState.detailLabel || "" }
            Text {
                objectName: "WindowPanelDetail"
                x: 16
                width: card.width - 32
                text: card.cardState.detailText || ""
                wrapMode: Text.Wrap
                font: PhoneMetrics.fontOf(13.5)
                color: card.tones.mutedGrey
            }
            Item { width: 1; height: card.stored ? 9 : 0 }
            PhoneInfoLine {
                objectName: "WindowPanelSaved"
                visible: card.stored
                x: 16
                width: card.width - 32
                icon: "checkmark.circle"
                tint: card.tones.mutedGrey
                text: card.cardState.savedLine || ""
            }
            Item { width: 1; height: (card.cardState.problem || "").length > 0 ? 9 : 0 }
            PhoneWarningLine {
                visible: (card.cardState.problem || "").length > 0
                x: 16
                width: card.width - 32
                text: card.cardState.problem || ""
            }
        }
    }
}
