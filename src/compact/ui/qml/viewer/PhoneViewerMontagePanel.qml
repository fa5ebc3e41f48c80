pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// Montage: Referential, Average Reference and Bipolar as radio options (a tap on the lit one goes
// back to the recorded signals), then Edit Pairs and Save as Preset… for the montage editor.
PhoneViewerPanel {
    id: montage
    // [{mode, title, line, identifier, lit}]
    property var options: []
    readonly property PhoneViewerColours tones: PhoneViewerColours {}
    signal optionTapped(string mode)
    signal editPairs()
    signal savePreset()

    title: "Montage"
    identifier: "ViewerMontagePanel"
    Repeater {
        model: montage.options
        delegate: Column {
            id: option
            required property var modelData
            required property int index
            width: montage.width
            PhoneSeparator { visible: option.index > 0; width: parent.width; leading: 46; color: montage.tones.separator }
            PhonePressedButton {
                objectName: option.modelData.identifier
                identifier: option.modelData.identifier
                accessibleName: option.modelData.title
                isSelected: option.modelData.lit
                widens: false
                width: parent.width
                height: lines.implicitHeight + 20
                onClicked: montage.optionTapped(option.modelData.mode)
                Rectangle {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    radius: 10
                    color: "transparent"
                    border.width: option.modelData.lit ? 6 : 1.5
                    border.color: option.modelData.lit ? montage.CompactEnvironment.accentColor : montage.tones.mutedGrey
                }
                Column {
                    id: lines
                    x: 48
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 64
                    spacing: 1
                    Text {
                        width: parent.width
                        text: option.modelData.title
                        font: PhoneMetrics.fontOf(15, "semibold")
                        color: montage.tones.ink
                        elide: Text.ElideRight
                    }
                    Text {
                        visible: option.modelData.line.length > 0
                        width: parent.width
                        text: option.modelData.line
                        font: PhoneMetrics.fontOf(12.5)
                        color: montage.tones.mutedGrey
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
    Item { width: 1; height: 8 }
    PhoneViewerRow {
        title: "Edit Pairs"
        rowIdentifier: "ViewerMontageEditPairs"
        objectName: "ViewerMontageEditPairs"
        showsChevron: true
        titleInAccent: true
        onClicked: montage.editPairs()
    }
    PhoneViewerRow {
        title: "Save as Preset…"
        rowIdentifier: "ViewerMontageSavePreset"
        objectName: "ViewerMontageSavePreset"
        showsChevron: true
        onClicked: montage.savePreset()
    }
}
