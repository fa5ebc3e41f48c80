import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "qrc:/kit/ui/qml"
import Nevoscan.Kit 1.0
import Nevoscan.Export 1.0

// The Start Analysis panel: on the left the analysis range, the data source and the channels, on
// the right the modules (side by side from 660 points, the left column 400 wide; stacked below
// that); the footer says in one line what will be analysed, or why nothing can be, beside Cancel
// and Analyze. A click on a module chooses it; a double-click, Return on it, Analyze or Return
// on the panel opens its page. Given the window (`workspace`) and the recording's id; a host that
// opens it from a viewer calls `model.useViewer(viewer)`. `launched` follows a page tab's opening
// (the host closes the panel); `close()` is Cancel.
ExportFlowPanel {
    id: root
    property alias workspace: launcher.workspace
    property alias recordingId: launcher.recordingId
    property alias initialDataSourceId: launcher.initialDataSourceId
    readonly property alias model: launcher
    signal launched()

    title: launcher.title
    subtitle: launcher.subtitle
    systemImage: "chart.xyaxis.line"
    identifier: "AnalysisScopePanel"
    showsFooter: launcher.pushedModule === ""

    StartAnalysisPanelModel {
        id: launcher
        isPresented: root.isPresented
        hasClose: root.hasClose
        onLaunched: root.launched()
    }
    onVisibleChanged: if (visible) launcher.appear()

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.visible && launcher.canAnalyze && launcher.pushedModule === ""
        onActivated: launcher.analyze()
    }

    KitPanelColumns {
        id: columns
        objectName: "AnalysisScopeColumns"
        anchors.fill: parent
        visible: launcher.pushedModule === ""
        leftWidth: 400
        minimumSideBySideWidth: 660
        leftColumn: leftPart
        rightColumn: rightPart
    }

    Component {
        id: leftPart
        ColumnLayout {
            spacing: 14

            ResearchScopeRangeEditor {
                Layout.fillWidth: true
                editor: launcher.rangeEditor
            }

            // The data source, with the caution for a saved run that has gone.
            ColumnLayout {
                objectName: "AnalysisScopeDataSourceHeader"
                Layout.fillWidth: true
                spacing: 7
                Accessible.role: Accessible.Grouping
                Accessible.name: "Data Source"

                KitPanelHeading { Layout.fillWidth: true; text: "Data Source" }
                KitPanelCard {
                    id: sourceCard
                    Layout.fillWidth: true
                    RowLayout {
                        width: parent ? parent.width : 0
                        height: Math.max(33, implicitHeight)
                        spacing: 10
                        Item { Layout.preferredWidth: 1 }
                        Text {
                            text: "Data source"
                            textFormat: Text.PlainText
                            font.pointSize: KitMetrics.pointSize(12)
                            color: KitPalette.workspaceText
                        }
                        Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
                        AbstractButton {
                            id: sourcePicker
                            objectName: "AnalysisDataSourceSelector"
                            hoverEnabled: true
                            padding: 0
                            implicitWidth: sourceFace.implicitWidth
                            implicitHeight: sourceFace.implicitHeight
                            Accessible.role: Accessible.ButtonMenu
                            Accessible.name: "Data Source"
                            Accessible.description: launcher.dataSourceTitle
                            contentItem: KitPickLabel {
                                id: sourceFace
                                value: launcher.dataSourceTitle
                                maximumWidth: Math.max(120, sourceCard.width - 130)
                            }
                            background: Item {}
                            onClicked: sourceMenu.open()
                            Menu {
                                id: sourceMenu
                                y: sourcePicker.height + 2
                                Repeater {
                                    model: launcher.dataSourceChoices
                                    delegate: MenuItem {
                                        required property var modelData
                                        text: modelData.title
                                        checkable: true
                                        checked: modelData.isSelected
                                        onTriggered: launcher.chooseDataSource(modelData.id)
                                    }
                                }
                            }
                        }
                        Item { Layout.preferredWidth: 1 }
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    visible: launcher.dataSourceOptions.length > 0
                    spacing: 5
                    Repeater {
                        model: launcher.dataSourceOptions
                        delegate: KitButton {
                            required property var modelData
                            objectName: modelData.identifier
                            // A long run name is cut at the column's edge rather than running past it.
                            width: Math.min(implicitWidth, parent ? parent.width : implicitWidth)
                            text: modelData.title
                            isOn: modelData.isSelected
                            onClicked: launcher.chooseDataSource(modelData.id)
                        }
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    visible: launcher.dataSourceChips.length > 0
                    spacing: 5
                    Repeater {
                        model: launcher.dataSourceChips
                        delegate: KitChip { required property string modelData; text: modelData; tone: "blue" }
                    }
                }
                Repeater {
                    model: launcher.dataSourceWarnings
                    delegate: KitWarningLine {
                        required property string modelData
                        Layout.fillWidth: true
                        text: modelData
                    }
                }
                KitPanelNote {
                    objectName: "AnalysisScopeInvalidProcessedSource"
                    Layout.fillWidth: true
                    visible: launcher.showsMissingRunNote
                    systemImage: "exclamationmark.triangle"
                    tone: "caution"
                    text: launcher.missingRunNote
                }
            }

            // The channels: a Saved Window's stored count, else the grid over the source's channels.
            ColumnLayout {
                Layout.fillWidth: true
                visible: launcher.showsSavedWindowChannels
                spacing: 7
                KitPanelHeading {
                    objectName: launcher.showsSavedWindowChannels ? "AnalysisScopeChannelsHeader" : ""
                    Layout.fillWidth: true
                    text: "Channels"
                }
                KitPanelCard {
                    Layout.fillWidth: true
                    KitPanelFactRow {
                        objectName: "AnalysisScopeSavedWindowChannels"
                        width: parent ? parent.width : 0
                        label: "Saved Window channels"
                        value: launcher.savedWindowChannelCount
                        isLast: true
                    }
                }
                ExportFlowFootnote { Layout.fillWidth: true; text: launcher.savedWindowFootnote }
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: !launcher.showsSavedWindowChannels
                spacing: 7
                ResearchScopeChannelGrid {
                    Layout.fillWidth: true
                    editor: launcher.channelEditor
                    gridIdentifier: "AnalysisScopeChannelsDisclosure"
                    headingIdentifier: "AnalysisScopeChannelsHeader"
                }
                KitPanelNote {
                    objectName: "AnalysisScopeEmptyChannelsWarning"
                    Layout.fillWidth: true
                    visible: launcher.showsEmptyChannelsWarning
                    systemImage: "exclamationmark.triangle"
                    tone: "caution"
                    text: launcher.emptyChannelsWarning
                }
            }
        }
    }

    Component {
        id: rightPart
        Item {
            implicitHeight: moduleColumn.implicitHeight
            ColumnLayout {
                id: moduleColumn
                width: Math.min(parent.width, 640)
                spacing: 7
                KitPanelHeading {
                    objectName: "AnalysisScopeModuleHeader"
                    Layout.fillWidth: true
                    text: "Analysis Module"
                }
                KitPanelCard {
                    objectName: "AnalysisScopeModulePicker"
                    Layout.fillWidth: true
                    Accessible.role: Accessible.List
                    Accessible.name: "Module"
                    Accessible.description: launcher.moduleTitle
                    // Keyed by title: the rows stay while the choice changes, so a click and the
                    // double-click it starts reach one row.
                    Repeater {
                        model: launcher.modules
                        delegate: ExportFlowChoiceRow {
                            id: moduleRow
                            required property var model
                            width: parent ? parent.width : 0
                            title: moduleRow.model.title
                            detail: moduleRow.model.detail
                            trailingDetail: moduleRow.model.trailingDetail
                            systemImage: moduleRow.model.systemImage
                            isOn: moduleRow.model.isOn
                            isLast: moduleRow.model.isLast
                            identifier: moduleRow.model.identifier
                            onChoose: launcher.chooseModule(moduleRow.model.title)
                            onOpen: launcher.openModule(moduleRow.model.title)
                        }
                    }
                }
                ExportFlowFootnote { Layout.fillWidth: true; text: launcher.moduleFootnote }
                ExportFlowFootnote { Layout.fillWidth: true; text: launcher.modulePageFootnote }
            }
        }
    }

    // Outside a window the module's page is pushed over the panel; its back returns here.
    Rectangle {
        objectName: "AnalysisScopePushedModule"
        anchors.fill: parent
        visible: launcher.pushedModule !== ""
        color: KitPalette.panelGround
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 10
            KitColumnBackButton {
                objectName: "AnalysisScopePushedModuleBack"
                title: "Start Analysis"
                onClicked: launcher.popPushedModule()
            }
            Text {
                text: launcher.pushedModule
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(17)
                font.bold: true
                color: KitPalette.workspaceText
            }
            Text {
                text: launcher.pushedSummary
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(12)
                color: KitPalette.platformSecondary
            }
            Item { Layout.fillHeight: true }
        }
    }

    footerNote: [
        Row {
            objectName: "AnalysisScopeRangeError"
            visible: launcher.footerIsFailure
            spacing: 5
            KitSymbol {
                name: "exclamationmark.triangle"
                size: 11
                color: KitPalette.platformOrange
            }
            Text {
                objectName: "AnalysisScopeRangeErrorText"
                text: launcher.footerIsFailure ? launcher.footerText : ""
                textFormat: Text.PlainText
                width: Math.min(implicitWidth, 460)
                wrapMode: Text.Wrap
                maximumLineCount: 3
                font.pointSize: KitMetrics.pointSize(11.5)
                color: KitPalette.platformOrange
            }
        },
        Text {
            objectName: "AnalysisScopeSummary"
            visible: !launcher.footerIsFailure && launcher.found
            text: visible ? launcher.footerText : ""
            textFormat: Text.PlainText
            width: Math.min(implicitWidth, 460)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            font.pointSize: KitMetrics.pointSize(11.5)
            color: KitPalette.platformSecondary
        }
    ]
    footerActions: [
        KitButton {
            id: analyzeButton
            objectName: launcher.analyzeIdentifier
            isProminent: true
            enabled: launcher.canAnalyze
            Accessible.name: "Analyze Selected Range"
            contentItem: Row {
                spacing: 6
                KitSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: launcher.analyzeSymbol
                    size: 12
                    color: analyzeButton.foregroundColor
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Analyze Selected Range"
                    textFormat: Text.PlainText
                    font.pointSize: KitMetrics.pointSize(12)
                    font.weight: Font.DemiBold
                    color: analyzeButton.foregroundColor
                }
            }
            onClicked: launcher.analyze()
        },
        KitButton {
            objectName: "AnalysisScopePanelCancel"
            visible: launcher.showsCancel
            text: "Cancel"
            onClicked: root.close()
        }
    ]
}
