import QtQuick
import QtQuick.Templates as T
import Nevoscan.Kit

// An icon button of bars and toolbars: the symbol at 13 pt, at least h + 2 wide and h tall, a 9 %
// wash of the primary colour when on.
T.Button {
    id: control
    property bool isOn: false
    property string symbol
    readonly property real controlHeight: KitEnvironment.controlHeight

    objectName: text !== "" ? text : symbol
    Accessible.name: text
    hoverEnabled: true
    padding: 0
    implicitWidth: Math.max(KitMetrics.barIconMinimumWidth(controlHeight), contentItem.implicitWidth)
    implicitHeight: controlHeight
    opacity: KitMetrics.barIconOpacity(down)

    contentItem: Item {
        implicitWidth: 13
        implicitHeight: 13
        KitSymbol {
            anchors.centerIn: parent
            name: control.symbol
            size: 15
            weight: 2.04
            color: control.isOn ? KitPalette.workspaceText : KitPalette.workspaceSecondaryText
        }
    }

    background: Rectangle {
        radius: 7
        color: control.isOn ? KitPalette.withOpacity(KitPalette.platformPrimary, 0.09) : "transparent"
        PointerHighlight { cornerRadius: 7 }
    }
}
