import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit

// The guided setup of the chosen module: its heading with chips and question, Analyse on the
// chosen recording, the recordings it can start on, the range and channels it opens with (each
// opening Start Analysis) and the Research Handoff entry.
Rectangle {
    id: column
    property var model
    readonly property var g: model.guided
    AnalysisSectionStyle { id: looks }
    objectName: "AnalysisPageColumn"
    color: looks.columnGround

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        clip: true
        ColumnLayout {
            width: scroll.availableWidth
            spacing: 0
            ColumnLayout {
                Layout.fillWidth: true
                Layout.margins: 16
                Layout.bottomMargin: 0
                spacing: 0
                Text {
                    objectName: "AnalysisPageColumnTitle"
                    Layout.fillWidth: true
                    text: column.g.title || ""
                    font.pointSize: looks.pt(18)
                    font.weight: 650
                    color: looks.primaryText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    Accessible.role: Accessible.Heading
                }
                Item { Layout.preferredHeight: 6 }
                Flow {
                    Layout.fillWidth: true
                    spacing: 6
                    visible: (column.g.chips || []).length > 0
                    Repeater {
                        model: column.g.chips || []
                        KitChip { required property var modelData; text: modelData.text; tone: modelData.tone }
                    }
                }
                Item { Layout.preferredHeight: 12; visible: (column.g.chips || []).length > 0 }
                Text {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 10
                    visible: (column.g.sentence || "").length > 0
                    text: column.g.sentence || ""
                    font.pointSize: looks.pt(13)
                    color: looks.secondaryText
                    wrapMode: Text.Wrap
                }
                Rectangle {
                    objectName: "AnalysisPageAnalyseButton"
                    visible: (column.g.analyseTitle || "").length > 0
                    Layout.fillWidth: true
                    Layout.preferredHeight: 32
                    Layout.bottomMargin: 4
                    radius: 7
                    color: looks.accent
                    opacity: analyseTap.pressed ? 0.72 : 1
                    Accessible.role: Accessible.Button
                    Accessible.name: column.g.analyseTitle || ""
                    Row {
                        anchors.centerIn: parent
                        spacing: 7
                        KitSymbol { anchors.verticalCenter: parent.verticalCenter; name: column.g.analyseSymbol || ""; size: 13; color: looks.accentForeground }
                        Text {
                            text: column.g.analyseTitle || ""
                            font.pointSize: looks.pt(13); font.weight: Font.Medium
                            color: looks.accentForeground
                            elide: Text.ElideMiddle
                        }
                    }
                    TapHandler { id: analyseTap; onTapped: column.model.openModulePage() }
                }
            }
            Item { Layout.preferredHeight: 10 }

            KitGroupTitle { Layout.fillWidth: true; text: "Recording"; info: column.g.recordingInfo }
            KitColumnCard {
                Layout.fillWidth: true
                topPadding: column.model.hasRecordings ? 0 : 11
                leftPadding: column.model.hasRecordings ? 0 : 12
                rightPadding: column.model.hasRecordings ? 0 : 12
                bottomPadding: column.model.hasRecordings ? 0 : 11
                Text {
                    visible: !column.model.hasRecordings
                    width: parent ? parent.width : 0
                    text: "Import a recording in the Library first."
                    font.pointSize: looks.pt(13)
                    color: looks.secondaryText
                    wrapMode: Text.Wrap
                }
                Repeater {
                    model: column.g.recordings || []
                    KitColumnRow {
                        required property var modelData
                        title: modelData.title
                        icon: "waveform.path.ecg"
                        value: modelData.value
                        spokenValue: modelData.spokenValue
                        identifier: modelData.identifier
                        isLast: modelData.isLast
                        actionable: true
                        ToolTip.text: modelData.help
                        onActivated: column.model.openModulePage(modelData.id)
                    }
                }
                KitColumnRow {
                    visible: (column.g.moreTitle || "").length > 0
                    title: column.g.moreTitle || ""
                    icon: "plus"
                    showsChevron: true
                    isLast: true
                    identifier: "AnalysisPageMoreRecordings"
                    actionable: true
                    onActivated: column.model.showAllRecordings()
                }
            }

            KitGroupTitle { Layout.fillWidth: true; text: "Range and Channels" }
            KitColumnCard {
                Layout.fillWidth: true
                enabled: column.model.hasRecordings
                opacity: enabled ? 1 : 0.45
                KitColumnRow {
                    title: "Range"; icon: "ruler"; value: column.g.range || undefined; showsChevron: true
                    identifier: "AnalysisPageGuidedSetup"; actionable: true
                    Accessible.description: "Opens Start Analysis, where the range, the channels and the data source are chosen"
                    onActivated: column.model.openGuidedPanel("")
                }
                KitColumnRow {
                    title: "Channels"; icon: "list.bullet"; value: column.g.channels || undefined; showsChevron: true
                    identifier: "AnalysisPageSetupChannels"; actionable: true
                    onActivated: column.model.openGuidedPanel("")
                }
                KitColumnRow {
                    title: "Data source"; icon: "slider.horizontal.3"; value: column.g.dataSource || undefined
                    showsChevron: true; isLast: true
                    identifier: "AnalysisPageSetupDataSource"; actionable: true
                    onActivated: column.model.openGuidedPanel("")
                }
            }

            KitGroupTitle {
                Layout.fillWidth: true
                text: "Handoff"
                info: "Analysis results and charts are exported from the Export menu on the module's page."
            }
            KitColumnCard {
                Layout.fillWidth: true
                enabled: column.model.hasRecordings
                opacity: enabled ? 1 : 0.45
                KitColumnRow {
                    title: "Create Research Handoff"; icon: "shippingbox"; showsChevron: true; isLast: true
                    identifier: "AnalysisCreateResearchHandoff"; actionable: true
                    onActivated: column.model.openResearchHandoff()
                }
            }
            Item { Layout.preferredHeight: 6 }
        }
    }
}
