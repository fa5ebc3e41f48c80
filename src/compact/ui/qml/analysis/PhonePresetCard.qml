import QtQuick
import Nevoscan.Compact

// The parameter preset in use: its name and where it comes from (a tap chooses another), Save
// and Apply (disabled while `canApply` is false). The page places it on a card.
Item {
    id: preset
    property string name
    property string source
    property bool canApply: true
    signal save()
    signal apply()
    signal choose()

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(46, 10 + chooser.implicitHeight)

    MouseArea {
        id: chooser
        objectName: "AnalysisPresetChoose"
        x: 18
        width: saveButton.x - 10 - x
        height: parent.height
        implicitHeight: texts.implicitHeight
        Accessible.role: Accessible.Button
        Accessible.name: preset.name
        Accessible.description: preset.source
        onClicked: preset.choose()
        Column {
            id: texts
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            opacity: chooser.pressed ? 0.75 : 1
            Text {
                width: parent.width
                height: 59 / 3
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font: PhoneMetrics.fontOf(15, "regular")
                color: PhonePalette.primaryText
                text: preset.name
            }
            Item { width: 1; height: 1 }
            Text {
                width: parent.width
                height: 49 / 3
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font: PhoneMetrics.fontOf(12.5, "regular")
                color: PhonePalette.tertiaryText
                text: preset.source
            }
        }
    }
    PhoneSmallButton {
        id: saveButton
        x: applyButton.x - 10 - width
        anchors.verticalCenter: parent.verticalCenter
        text: "Save"
        kind: "plain"
        identifier: "AnalysisPresetSave"
        onClicked: preset.save()
    }
    PhoneSmallButton {
        id: applyButton
        x: preset.width - 14 - width
        anchors.verticalCenter: parent.verticalCenter
        text: "Apply"
        kind: "tinted"
        enabled: preset.canApply
        identifier: "AnalysisPresetApply"
        onClicked: preset.apply()
    }
}
