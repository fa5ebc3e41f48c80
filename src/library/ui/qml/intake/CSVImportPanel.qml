import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.Library 1.0
import "qrc:/kit/ui/qml"

// The CSV conversion panel: what the inspection found, the channels, the sample rate and unit (or
// the headband's own timing), how the data will be stored, and Convert with its progress card.
KitPanel {
    id: panel
    // The window's workspace model, which makes the panel's model.
    property var workspace: null
    readonly property CSVImportPanelModel panelModel: workspace ? workspace.makeCSVImportPanel(panel) : null
    readonly property CSVImportPanelModel model: panelModel

    objectName: "CSVImportPanel"
    title: panelModel.title
    systemImage: "tablecells"
    closeIdentifier: "CSVImportClose"
    onClose: panelModel.discard()

    // A new session: its defaults, once.
    Connections {
        target: panel.panelModel
        function onSessionChanged() { if (panel.panelModel.hasSession) panel.panelModel.appeared() }
    }
    Component.onCompleted: panelModel.appeared()

    // Return converts while Convert is enabled.
    IntakeReturnKey {
        target: panel
        enabled: panelModel.canConvert
        onTriggered: panelModel.convert()
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        enabled: !panelModel.isConverting

        ColumnLayout {
            x: 16
            y: 16
            width: scroll.availableWidth - 32
            spacing: 16

            // ---- a headband file with its timing ----
            KitPanelSection {
                visible: panelModel.showsHeadbandTiming
                title: "Muse headband recording"
                footnote: panelModel.headbandFootnote
                Repeater {
                    model: panelModel.headbandFacts
                    delegate: KitPanelFactRow {
                        required label
                        required value
                        required isLast
                        width: parent ? parent.width : 0
                    }
                }
            }
            KitPanelSection {
                visible: panelModel.showsHeadbandTiming
                title: "Channels"
                footnote: "Raw EEG in µV, as the headband sent it. The AUX input is often not connected, so it is left out unless you include it. Muse EEG is recorded around 800 µV, the headband's mid-scale, so the Viewer opens it with the 0.5 Hz display high-pass on to show the waves; the stored values stay as recorded."
                KitPanelFactRow {
                    width: parent ? parent.width : 0
                    label: "EEG"
                    value: panelModel.eegLabels
                    isLast: panelModel.auxTitles.length === 0 && !panelModel.hasDetections
                }
                Repeater {
                    model: panelModel.auxTitles
                    delegate: KitPanelRow {
                        required property var modelData
                        required property int index
                        width: parent ? parent.width : 0
                        label: modelData
                        isLast: index === panelModel.auxTitles.length - 1 && !panelModel.hasDetections
                        KitPanelSwitch {
                            title: modelData
                            identifier: "CSVImportIncludeAux"
                            checked: panelModel.includeAux
                            onToggled: panelModel.includeAux = checked
                        }
                    }
                }
                KitPanelRow {
                    visible: panelModel.hasDetections
                    width: parent ? parent.width : 0
                    label: "Headband detections as annotations"
                    isLast: true
                    KitPanelSwitch {
                        title: "Headband detections as annotations"
                        checked: panelModel.includeDetections
                        onToggled: panelModel.includeDetections = checked
                    }
                }
            }

            // ---- any other table ----
            KitPanelNote {
                Layout.fillWidth: true
                visible: !panelModel.showsHeadbandTiming && panelModel.museNote !== ""
                systemImage: "doc.text.magnifyingglass"
                text: panelModel.museNote
                tone: "neutral"
                keeps: "status"
            }
            RowLayout {
                visible: !panelModel.showsHeadbandTiming
                Layout.fillWidth: true
                spacing: 16
                KitPanelSection {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    title: "File"
                    Repeater {
                        model: panelModel.fileFacts
                        delegate: KitPanelFactRow {
                            required label
                            required value
                            required isLast
                            width: parent ? parent.width : 0
                        }
                    }
                }
                KitPanelSection {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    title: "Sample rate and unit"
                    footnote: panelModel.rateFootnote
                    KitPanelRow {
                        width: parent ? parent.width : 0
                        label: "Sample rate"
                        RowLayout {
                            spacing: 6
                            KitPanelField {
                                Layout.preferredWidth: 110
                                placeholder: "Sample rate"
                                identifier: "CSVImportSampleRate"
                                isInRow: true
                                text: panelModel.rateText
                                onEdited: (value) => panelModel.rateText = value
                            }
                            Text {
                                text: "Hz"
                                textFormat: Text.PlainText
                                color: KitPalette.platformSecondary
                                font.pointSize: KitMetrics.pointSize(13)
                            }
                        }
                    }
                    KitPanelRow {
                        width: parent ? parent.width : 0
                        label: "Unit"
                        isLast: true
                        KitChoice {
                            objectName: "CSVImportUnit"
                            options: [{ value: "µV", title: "µV" }, { value: "mV", title: "mV" }, { value: "V", title: "V" }]
                            selection: panelModel.unit
                            onChosen: (value) => panelModel.unit = value
                        }
                    }
                }
            }
            KitWarningLine {
                objectName: "CSVImportRateProblem"
                Layout.fillWidth: true
                visible: !panelModel.showsHeadbandTiming && panelModel.rateProblem !== ""
                systemImage: "exclamationmark.triangle"
                text: panelModel.rateProblem
            }
            KitPanelSection {
                visible: !panelModel.showsHeadbandTiming
                title: "Channels"
                trailing: panelModel.channelsTrailing
                footnote: "Columns that look like a time or a sample number start switched off. A column with text or empty cells cannot be a channel."
                Item {
                    width: parent ? parent.width : 0
                    height: grid.implicitHeight + 20
                KitChannelGrid {
                    id: grid
                    x: 10
                    y: 10
                    width: parent.width - 20
                    height: implicitHeight
                    mostInARow: 5
                    rowHeight: 34
                    minimumCellWidth: KitMetrics.channelGridColumnWidth(panelModel.columnNames, panelModel.cleanDetails)
                    model: panelModel.columns
                    delegate: Item {
                        id: cell
                        required property int column
                        required property string name
                        required property bool clean
                        required property bool isOn
                        required property string detail
                        required property string problem
                        width: grid.cellContentWidth
                        height: grid.rowHeight
                        KitChannelChip {
                            anchors.fill: parent
                            visible: cell.clean
                            label: cell.name
                            detail: cell.detail
                            isOn: cell.isOn
                            identifier: "CSVImportColumn" + cell.column
                            onToggle: panelModel.toggleColumn(cell.column)
                        }
                        Rectangle {
                            objectName: "CSVImportInertColumn" + cell.column
                            anchors.fill: parent
                            visible: !cell.clean
                            radius: 7
                            color: KitPalette.withOpacity(KitPalette.text, 0.03)
                            Accessible.role: Accessible.StaticText
                            Accessible.name: cell.name + ", " + cell.problem
                            Row {
                                anchors.verticalCenter: parent.verticalCenter
                                x: 7
                                spacing: 6
                                KitSymbol {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "square.dashed"
                                    size: 12.5
                                    color: KitPalette.workspaceTertiaryText
                                }
                                Column {
                                    anchors.verticalCenter: parent.verticalCenter
                                    Text {
                                        text: cell.name
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        font.pointSize: KitMetrics.pointSize(11.5)
                                        font.weight: Font.Medium
                                        color: KitPalette.platformSecondary
                                    }
                                    Text {
                                        text: cell.problem
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        font.pointSize: KitMetrics.pointSize(10)
                                        color: KitPalette.workspaceTertiaryText
                                    }
                                }
                            }
                        }
                    }
                }
                }
            }
            KitPanelSection {
                visible: !panelModel.showsHeadbandTiming && panelModel.previewLines.length > 0
                title: "First rows"
                Column {
                    width: parent ? parent.width : 0
                    topPadding: 9
                    bottomPadding: 9
                    leftPadding: 12
                    rightPadding: 12
                    spacing: 4
                    Repeater {
                        model: panelModel.previewLines
                        delegate: Text {
                            required property string modelData
                            text: modelData
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            font.family: "monospace"
                            font.pointSize: KitMetrics.pointSize(11.5)
                            color: KitPalette.text
                        }
                    }
                }
            }

            // ---- storage ----
            KitPanelSection {
                title: "Storage"
                footnote: panelModel.storageFootnote
                KitPanelFactRow {
                    objectName: "CSVImportStoredAs"
                    width: parent ? parent.width : 0
                    label: "Stored as"
                    value: panelModel.storageText
                    isLast: panelModel.leftOutMessage === ""
                }
                Text {
                    objectName: "CSVImportLeftOut"
                    visible: panelModel.leftOutMessage !== ""
                    width: parent ? parent.width : 0
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 8
                    bottomPadding: 8
                    text: panelModel.leftOutMessage
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: KitMetrics.pointSize(11.5)
                    color: KitPalette.platformSecondary
                }
            }
            KitWarningLine {
                objectName: "CSVImportError"
                Layout.fillWidth: true
                visible: panelModel.error !== ""
                systemImage: "exclamationmark.triangle"
                text: panelModel.error
            }
            Item { Layout.preferredHeight: 1 }
        }
    }

    // ---- the progress card ----
    Rectangle {
        objectName: "CSVImportProgressCard"
        visible: panelModel.isConverting
        anchors.centerIn: parent
        width: Math.min(320, parent.width - 40)
        height: progressColumn.implicitHeight + 40
        radius: 14
        color: KitPalette.cardGround
        border.width: 1
        border.color: KitPalette.workspaceControlLine
        ColumnLayout {
            id: progressColumn
            anchors.fill: parent
            anchors.margins: 20
            spacing: 14
            Text {
                text: panelModel.progressLabel
                textFormat: Text.PlainText
                color: KitPalette.text
                font.pointSize: KitMetrics.pointSize(13)
            }
            ProgressBar {
                objectName: "CSVImportProgress"
                Layout.fillWidth: true
                from: 0
                to: 1
                value: panelModel.progress
                Accessible.name: panelModel.progressLabel
            }
            KitButton {
                objectName: "CSVImportCancelConversion"
                Layout.alignment: Qt.AlignHCenter
                text: "Cancel"
                onClicked: panelModel.cancelConversion()
            }
        }
    }

    footer: [
        KitButton {
            objectName: "CSVImportCancel"
            text: "Cancel"
            onClicked: panelModel.discard()
        },
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 },
        Text {
            objectName: "CSVImportHint"
            visible: panelModel.hint !== ""
            text: panelModel.hint
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(11.5)
            color: KitPalette.platformSecondary
        },
        KitButton {
            objectName: "CSVImportConvert"
            text: "Convert"
            isProminent: true
            enabled: panelModel.canConvert
            onClicked: panelModel.convert()
        }
    ]
}
