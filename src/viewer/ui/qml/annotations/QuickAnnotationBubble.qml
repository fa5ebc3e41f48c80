import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.Viewer

// The bubble of a quick annotation: its time (and length or channel), the text with "Add", the
// type, up to three recent texts and "More…" for the full editor. Escape cancels, Return adds.
Rectangle {
    id: bubble

    property AnnotationActionsModel actions
    // A still picture's draft (the user guide's figures), shown instead of the screen's: an object
    // with the values the bubble reads of `actions` (draftTimeText, draftDurationText,
    // draftChannelLabel, draftText, draftKind, canAddDraft, draftIdentifyingWarning,
    // recentTexts). With it the bubble edits nothing, adds and cancels nothing and takes no focus.
    property var fixedDraft: null
    readonly property bool inert: fixedDraft !== null
    readonly property var shown: inert ? fixedDraft : actions

    objectName: "QuickAnnotationBubble"
    Accessible.role: Accessible.Grouping
    Accessible.name: "QuickAnnotationBubble"
    width: 330
    height: column.implicitHeight + 24
    radius: 14
    color: KitPalette.isDark ? "#393939" : "#FFFFFF"
    border.width: 1
    border.color: KitPalette.line

    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8

        Row {
            width: parent.width
            spacing: 8
            Rectangle {
                width: 22; height: 22; radius: 11
                color: KitPalette.workspaceAccentColor
                KitSymbol { anchors.centerIn: parent; name: "plus"; size: 12; bold: true; color: KitPalette.workspaceAccentForeground }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: bubble.shown ? bubble.shown.draftTimeText : ""
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(13)
                font.weight: Font.DemiBold
                color: KitPalette.text
            }
            Text {
                objectName: "QuickAnnotationDuration"
                visible: text.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: bubble.shown ? bubble.shown.draftDurationText : ""
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(11.5)
                font.weight: Font.DemiBold
                color: KitPalette.workspaceAccentColor
            }
            Text {
                visible: text.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: bubble.shown ? bubble.shown.draftChannelLabel : ""
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(11.5)
                color: KitPalette.platformSecondary
            }
        }

        Row {
            width: parent.width
            spacing: 6
            TextField {
                id: field
                objectName: "QuickAnnotationText"
                width: parent.width - addButton.width - 6
                placeholderText: "Annotation"
                text: bubble.shown ? bubble.shown.draftText : ""
                readOnly: bubble.inert
                onTextEdited: if (!bubble.inert) bubble.actions.draftText = text
                Component.onCompleted: if (!bubble.inert) forceActiveFocus()
                onAccepted: if (!bubble.inert && bubble.actions.canAddDraft) bubble.actions.addDraft()
                Keys.onEscapePressed: if (!bubble.inert) bubble.actions.cancelDraft()
            }
            KitButton {
                id: addButton
                objectName: "QuickAnnotationAdd"
                text: "Add"
                isProminent: true
                enabled: bubble.shown ? bubble.shown.canAddDraft : false
                onClicked: if (!bubble.inert) bubble.actions.addDraft()
            }
        }
        Text {
            objectName: "QuickAnnotationIdentifyingWarning"
            visible: text.length > 0
            width: parent.width
            text: bubble.shown ? bubble.shown.draftIdentifyingWarning : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: KitMetrics.pointSize(11)
            color: KitPalette.platformOrange
        }

        Row {
            width: parent.width
            spacing: 6
            ComboBox {
                objectName: "QuickAnnotationKind"
                Accessible.name: "Type"
                model: ["Note", "Event", "Artifact", "Stimulus", "Other"]
                currentIndex: bubble.shown ? model.indexOf(bubble.shown.draftKind) : 0
                onActivated: function(i) { if (!bubble.inert) bubble.actions.draftKind = model[i] }
                implicitHeight: 24
                implicitWidth: 96
            }
            Repeater {
                model: bubble.shown ? bubble.shown.recentTexts : []
                AbstractButton {
                    required property string modelData
                    height: 24
                    // The three chips share what the type menu and "More…" leave.
                    implicitWidth: Math.min(chipText.implicitWidth + 16, 58)
                    Accessible.name: "Add " + modelData
                    ToolTip.visible: hovered
                    ToolTip.text: "Add \"" + modelData + "\" here"
                    hoverEnabled: true
                    background: Rectangle { radius: height / 2; color: KitPalette.withOpacity(KitPalette.workspaceAccentColor, 0.14) }
                    contentItem: Text {
                        id: chipText
                        text: modelData
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pointSize: KitMetrics.pointSize(11.5)
                        font.weight: Font.Medium
                        color: KitPalette.text
                    }
                    onClicked: if (!bubble.inert) bubble.actions.addRecentText(modelData)
                }
            }
            AbstractButton {
                objectName: "QuickAnnotationMore"
                height: 24
                implicitWidth: moreText.implicitWidth
                Accessible.description: "Open the full editor: duration and exact time"
                background: null
                contentItem: Text {
                    id: moreText
                    text: "More\u2026"
                    verticalAlignment: Text.AlignVCenter
                    font.pointSize: KitMetrics.pointSize(11.5)
                    color: KitPalette.workspaceAccentColor
                }
                onClicked: if (!bubble.inert) bubble.actions.moreDraft()
            }
        }
    }

    AbstractButton {
        objectName: "QuickAnnotationCancel"
        x: parent.width - 12 - 20
        y: 13
        width: 20
        height: 20
        Accessible.name: "Cancel"
        ToolTip.visible: hovered
        ToolTip.text: "Cancel"
        hoverEnabled: true
        background: null
        contentItem: Item { KitSymbol { anchors.centerIn: parent; name: "xmark"; size: 10; bold: true; color: KitPalette.platformSecondary } }
        onClicked: if (!bubble.inert) bubble.actions.cancelDraft()
    }
}
