import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// The header button of the empty library: each press flips `isShown`; while it is true the steps
// show in a popover below the button, and closing the popover sets it back to false.
AbstractButton {
    id: button
    objectName: "LibraryGetStartedButton"
    property bool isShown: false
    property var texts: ({})
    property var steps: []
    readonly property color accent: KitPalette.workspaceAccentFill
    function pt(size) { return KitMetrics.pointSize(size) }

    implicitWidth: label.implicitWidth + 24
    implicitHeight: 30
    hoverEnabled: true
    Accessible.name: texts.getStartedTitle || ""
    Accessible.description: texts.getStartedHint || ""
    onClicked: isShown = !isShown

    background: Rectangle {
        radius: 8
        color: Qt.rgba(button.accent.r, button.accent.g, button.accent.b, KitPalette.isDark ? 0.20 : 0.12)
        PointerHighlight { cornerRadius: 8 }
    }
    contentItem: Item {
        opacity: button.pressed ? 0.72 : 1
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 6
            KitSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "book"
                size: 12
                bold: true
                color: button.accent
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.texts.getStartedTitle || ""
                font.pointSize: button.pt(12.5)
                font.weight: Font.DemiBold
                color: button.accent
            }
        }
    }

    Popup {
        id: popover
        objectName: "LibraryGetStartedPopover"
        y: button.height + 6
        x: Math.min(0, button.width - width)
        padding: 0
        visible: button.isShown
        // A press on the button itself is the button's: it flips the flag and so closes it.
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onClosed: button.isShown = false
        background: KitPopoverGround { cornerRadius: 12 }
        contentItem: WorkspaceGetStartedSteps {
            texts: button.texts
            model: button.steps
        }
    }
}
