import QtQuick
import Nevoscan.Kit

// One symbol segment of a toolbar segment row, with its help text; `identifier` is its
// objectName (tests and accessibility find it by that).
KitSegment {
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
    implicitWidth: Math.max(KitMetrics.segmentMinimumWidth(controlHeight,
                                                                     KitEnvironment.workspaceSegmentsAreTight),
                            symbolSize + 14)
    contentItem: Item {
        KitSymbol {
            anchors.centerIn: parent
            name: segment.systemImage
            size: segment.symbolSize
            color: segment.isOn ? KitPalette.workspaceAccentForeground : KitPalette.workspaceText
        }
    }
    KitToolTip { text: segment.help; shown: segment.hovered }
}
