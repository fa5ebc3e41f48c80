import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit

// The module column: the header bar (title, module count, recording menu, Start Analysis) over
// the four categories with their module rows and the Continue table of the newest saved runs.
Rectangle {
    id: column
    property var model
    AnalysisSectionStyle { id: looks }
    color: looks.listGround

    // Header bar.
    Rectangle {
        id: header
        width: parent.width
        height: 52
        color: looks.listGround
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 8
            Text {
                text: "Analysis"
                font.pointSize: looks.pt(17)
                font.weight: 650
                color: looks.primaryText
                Layout.rightMargin: 6
                Accessible.role: Accessible.Heading
            }
            Text {
                objectName: "AnalysisModuleCount"
                visible: column.model.showsModuleCount
                text: column.model.moduleCountText
                font.pointSize: looks.pt(13)
                color: looks.tertiaryText
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            KitButton {
                id: recordingMenuButton
                objectName: "AnalysisPageRecordingMenu"
                visible: column.model.hasRecordings
                Layout.maximumWidth: 300
                text: "Recording: " + column.model.recordingMenuValue + "  \u25BE"
                Accessible.name: "Recording"
                Accessible.description: column.model.recordingMenuValue
                onClicked: recordingMenu.popup(recordingMenuButton, 0, recordingMenuButton.height)
                Menu {
                    id: recordingMenu
                    Repeater {
                        model: column.model.recordingMenu
                        MenuItem {
                            required property var modelData
                            text: (modelData.checked ? "\u2713 " : "") + modelData.title
                            onTriggered: column.model.chooseRecording(modelData.id)
                        }
                    }
                }
            }
            KitButton {
                objectName: "StartAnalysisButton"
                isProminent: true
                enabled: column.model.hasRecordings
                text: "Start Analysis"
                Accessible.description: "Guided setup: range, data source, channels, then a module"
                onClicked: column.model.openGuidedPanel("Power Spectral Analysis")
            }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }
    }

    ScrollView {
        id: scroll
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: availableWidth
        clip: true
        Column {
            width: scroll.availableWidth
            Repeater {
                model: column.model.catalogue
                Column {
                    id: section
                    required property var modelData
                    width: parent.width
                    AnalysisSectionBar {
                        width: parent.width
                        title: section.modelData.title
                        detail: section.modelData.detail
                        identifier: section.modelData.identifier
                    }
                    Repeater {
                        model: section.modelData.modules
                        AnalysisModuleRow {
                            required property var modelData
                            width: section.width
                            entry: modelData
                            model: column.model
                        }
                    }
                }
            }
            AnalysisContinueSection {
                width: parent.width
                model: column.model
            }
        }
    }
}
