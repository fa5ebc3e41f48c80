import QtQuick
import Nevoscan.Workspace 1.0
import "qrc:/kit/ui/qml"

// One symbol segment of a toolbar segment row, with its help text; `identifier` is its
// objectName (tests and accessibility find it by that).
WorkspaceSegment {
    id: segment
    property string identifier
    property string systemImage
    property string help
    property string accessibleName
    property string accessibleValue
    property real symbolSize: 15

    objectName: identifier
    text: ""
    Accessible.name: accessibleName
    Accessible.description: help
    Accessible.checkable: isOn
    Accessible.checked: isOn
    implicitWidth: Math.max(WorkspaceKitMetrics.segmentMinimumWidth(controlHeight,
                                                                     WorkspaceEnvironment.workspaceSegmentsAreTight),
                            symbolSize + 14)
    contentItem: Item {
        WorkspaceSymbol {
            anchors.centerIn: parent
            name: segment.systemImage
            size: segment.symbolSize
            color: segment.isOn ? WorkspacePalette.workspaceAccentForeground : WorkspacePalette.workspaceText
        }
    }
    WorkspaceToolTip { text: segment.help; shown: segment.hovered }
}
