import QtQuick
import QtQuick.Layouts
import "qrc:/kit/ui/qml"
import Nevoscan.Kit 1.0

// The narrow layout's step indicator: a badge per step joined by hairlines, then the current
// step's number of 6 in gold and its title.
ColumnLayout {
    id: indicator
    property var batch
    property color goldText
    objectName: "BatchHandoffStepIndicator"
    spacing: 8
    Accessible.role: Accessible.List
    Accessible.name: batch.steps.stepIndicatorLabel

    RowLayout {
        spacing: 0
        Layout.fillWidth: true
        Repeater {
            model: indicator.batch.steps.stepRows
            delegate: RowLayout {
                id: chip
                required property var model
                required property int index
                spacing: 0
                Layout.fillWidth: index < 5
                Rectangle {
                    objectName: chip.model.identifier
                    width: 26
                    height: 26
                    radius: 13
                    color: "transparent"
                    border.width: chip.model.current ? 1.5 : 0
                    border.color: indicator.goldText
                    enabled: chip.model.enabled
                    opacity: enabled ? 1 : 0.5
                    Accessible.role: Accessible.Button
                    Accessible.name: chip.model.accessibilityLabel
                    Accessible.description: chip.model.accessibilityValue
                    BatchStepBadge {
                        anchors.centerIn: parent
                        number: chip.model.number
                        current: chip.model.current
                        done: chip.model.done
                    }
                    TapHandler { onTapped: indicator.batch.steps.goToStep(chip.model.number) }
                }
                Rectangle {
                    visible: chip.index < 5
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: KitPalette.line
                }
            }
        }
    }
    RowLayout {
        spacing: 8
        Layout.fillWidth: true
        Text {
            text: indicator.batch.steps.stepCounter
            font.pointSize: KitMetrics.pointSize(13)
            font.bold: true
            color: indicator.goldText
            Layout.alignment: Qt.AlignBaseline
        }
        Text {
            text: indicator.batch.steps.stepTitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: KitMetrics.pointSize(13)
            font.weight: Font.DemiBold
            color: KitPalette.workspaceText
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignBaseline
        }
    }
}
