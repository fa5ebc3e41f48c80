import QtQuick
import QtQuick.Controls.Basic
import Nevoscan.Viewer

// Analyze menu, Export button, Compare menu (when offered) and the More menu.
Row {
    id: group
    property ViewerCommands commands: null
    property int density: 0
    spacing: 6
    readonly property bool c: commands !== undefined && commands !== null

    ViewerPickButton {
        objectName: "ViewerAnalyzeMenu"
        anchors.verticalCenter: parent.verticalCenter
        systemImage: "chart.xyaxis.line"
        value: group.density === 2 ? "" : "Analyze"
        showsArrow: true
        help: group.c ? group.commands.analyzeHelp : ""
        accessibleName: "Analyze"
        menuComponent: Component {
            Menu {
                objectName: "ViewerAnalyzeMenuContent"
                Repeater {
                    // By count: the entries change in place, so an open menu keeps its items and order.
                    model: group.c ? group.commands.analyzeItems.length : 0
                    MenuItem {
                        required property int index
                        readonly property var modelData: group.c ? (group.commands.analyzeItems[index] || ({})) : ({})
                        objectName: modelData.identifier
                        text: modelData.title
                        Accessible.description: modelData.hint
                        onTriggered: group.commands.run("openAnalysisModule", modelData.value)
                    }
                }
                MenuSeparator {}
                MenuItem {
                    objectName: "ViewerAnalyzePrepareSignal"
                    text: "Preprocess Signal\u2026"
                    onTriggered: group.commands.run("openPrepareSignal")
                }
            }
        }
    }

    ViewerPickButton {
        objectName: "ViewerExportCurrentViewButton"
        anchors.verticalCenter: parent.verticalCenter
        bareSymbol: group.density === 2
        systemImage: "square.and.arrow.up"
        value: "Export"
        help: ViewerKeys.help("Export Current View", "Ctrl+E")
        accessibleName: "Export Current View"
        onClicked: group.commands.run("exportCurrentView")
    }

    ViewerPickButton {
        objectName: "ViewerCompareMenu"
        visible: group.c && group.commands.offersCompare
        anchors.verticalCenter: parent.verticalCenter
        bareSymbol: true
        systemImage: "rectangle.split.2x1"
        help: "Compare Side by Side"
        accessibleName: "Compare Side by Side"
        menuComponent: Component { ViewerCompareMenu { commands: group.commands } }
    }

    ViewerPickButton {
        objectName: "ViewerMoreMenu"
        anchors.verticalCenter: parent.verticalCenter
        bareSymbol: true
        systemImage: "ellipsis"
        help: "More"
        accessibleName: "More"
        menuComponent: Component { ViewerMoreMenu { commands: group.commands } }
    }
}
