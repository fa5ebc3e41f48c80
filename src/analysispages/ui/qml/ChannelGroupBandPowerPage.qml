import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Workspace 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// The Channel Group Band Power Comparison page in the analysis frame, in its plain first form:
// the bands, windows and channel groups on the left; one grouped bar panel per band and the
// summary table on the right; export and save in the footer. Everything it shows comes from
// `model` (ChannelGroupPageModel); edits only mark a draft until Recompute.
AnalysisPageFrame {
    id: root
    objectName: "AnalysisModuleWorkspacePage"
    property var model
    // "tab", "inspector" (pushed beside the traces) or "sheet" (a viewer's sheet).
    property string presentation: "tab"
    frame: model ? model.frame : null
    page: model
    Binding { target: root.frame; property: "presentation"; value: root.presentation; when: root.frame !== null }

    Component.onCompleted: if (model) model.appear()
    Component.onDestruction: if (model) model.disappear()
    onVisibleChanged: if (!visible && model) model.disappear()

    component Heading: Text {
        font.pointSize: WorkspaceKitMetrics.pointSize(12)
        font.weight: Font.DemiBold
        color: WorkspacePalette.workspaceText
    }
    component Line: Text {
        width: parent ? parent.width : 0
        font.pointSize: WorkspaceKitMetrics.pointSize(11)
        color: WorkspacePalette.workspaceText
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
    }

    setup: Component {
        Column {
            width: parent ? parent.width : 280
            spacing: 12
            WorkspacePanelCard {
                width: parent.width
                padding: 10
                Column {
                    width: parent.width
                    spacing: 6
                    Heading { text: "Bands" }
                    Flow {
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: root.model ? root.model.bands : null
                            delegate: CheckBox {
                                required property string band
                                required property string title
                                required property bool isOn
                                objectName: "ChannelGroupBand-" + band
                                text: title
                                checked: isOn
                                onToggled: root.model.setBand(band, checked)
                            }
                        }
                    }
                }
            }
            WorkspacePanelCard {
                width: parent.width
                padding: 10
                Column {
                    width: parent.width
                    spacing: 6
                    Heading { text: "Windows" }
                    Repeater {
                        model: root.model ? root.model.windows : null
                        delegate: Line {
                            required property string label
                            required property double startTime
                            required property double duration
                            required property string identifier
                            objectName: identifier
                            text: label + ": " + startTime.toFixed(1) + " s, " + duration.toFixed(1) + " s"
                        }
                    }
                    WorkspaceButton {
                        objectName: "ChannelGroupAddWindowButton"
                        text: "Add Window"
                        onClicked: root.model.addWindow()
                    }
                }
            }
            WorkspacePanelCard {
                width: parent.width
                padding: 10
                Column {
                    width: parent.width
                    spacing: 6
                    Heading { text: "Channel Groups" }
                    Repeater {
                        model: root.model ? root.model.groups : null
                        delegate: Line {
                            required property string name
                            required property int memberCount
                            text: name + " (" + memberCount + ")"
                        }
                    }
                    WorkspaceButton {
                        objectName: "ChannelGroupAddGroupButton"
                        text: "Add Group"
                        onClicked: root.model.addGroup()
                    }
                }
            }
        }
    }

    component Chart: ChartItem {
        width: parent ? parent.width : 0
        height: implicitHeight
        dark: WorkspacePalette.isDark
        Accessible.role: Accessible.Graphic
        Accessible.name: figure.accessibleName
    }
    component RowChart: Flickable {
        id: rowChart
        property alias figure: rowItem.figure
        property alias itemName: rowItem.objectName
        width: parent ? parent.width : 0
        height: rowItem.implicitHeight
        contentWidth: Math.max(width, rowItem.width)
        contentHeight: height
        clip: true
        flickableDirection: Flickable.HorizontalFlick
        ChartItem {
            id: rowItem
            width: Math.max(rowChart.width, implicitWidth)
            height: implicitHeight
            dark: WorkspacePalette.isDark
        }
    }

    figures: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            visible: root.model && root.model.hasResult
            WorkspaceFigureCard {
                width: parent.width
                title: "Channel Group Band Power"
                RowChart {
                    itemName: root.model ? root.model.groupedBarBlock.identifier : ""
                    figure: root.model ? root.model.groupedBarsChart : undefined
                }
                Line { text: root.model ? root.model.groupedBarBlock.captionLines.join("\n") : "" }
            }
            WorkspaceFigureCard {
                width: parent.width
                title: "Window Comparison"
                Chart { objectName: "WindowDifferenceBarPlot"; figure: root.model ? root.model.comparisonBarsChart : undefined }
                Chart { objectName: "WindowDifferenceHeatmap"; figure: root.model ? root.model.comparisonHeatmapChart : undefined }
                RowChart { itemName: "WindowDifferenceSlopePlot"; figure: root.model ? root.model.slopePlotChart : undefined }
            }
            WorkspaceFigureCard {
                width: parent.width
                title: "Channel Group x Band"
                RowChart { itemName: "StructureBandMatrixHeatmap"; figure: root.model ? root.model.bandMatrixChart : undefined }
            }
            WorkspaceFigureCard {
                width: parent.width
                title: "Time Course"
                RowChart { itemName: "StructuralBandPowerTimeCourseTrend"; figure: root.model ? root.model.timeCourseChart : undefined }
            }
        }
    }

    tables: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 4
            visible: root.model && root.model.hasResult
            Repeater {
                model: root.model ? root.model.summaryRows : null
                delegate: Line {
                    required property string windowLabel
                    required property string groupName
                    required property string bandTitle
                    required property var cells
                    text: groupName + " / " + windowLabel + " / " + bandTitle + ": "
                          + cells.map(c => c.label + " " + c.value).join("; ")
                }
            }
        }
    }

    footerSecondary: Component {
        AnalysisWorkspaceExportMenu {
            isDisabled: !(root.model && root.model.canExport)
            items: root.model ? root.model.exportItems : []
            onChosen: (kind) => root.model.exportResult(kind)
        }
    }
    footerPrimary: Component {
        WorkspaceButton {
            objectName: "ChannelGroupSaveAnalysisRunButton"
            text: "Save Analysis Run"
            isProminent: true
            enabled: root.model && root.model.canSave
            onClicked: root.model.save()
        }
    }
}
