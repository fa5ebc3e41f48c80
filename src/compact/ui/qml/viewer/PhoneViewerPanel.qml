pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The frame of every compact viewer panel: a 50-point header with the title, an accessory and
// Done over a separator, then the body, scrolling or not. Floating it is 330 points wide on its
// card ground with round bottom corners; inside a container that sets phoneViewerPanelFills it
// takes the whole container, square, without a ground.
Item {
    id: panel
    property string title
    property string identifier
    property bool scrolls: true
    property real bodyTop: 10
    property alias accessory: accessoryHolder.data
    default property alias content: column.data
    readonly property bool fills: CompactEnvironment.phoneViewerPanelFills
    readonly property PhoneViewerColours colours: PhoneViewerColours {}
    readonly property real contentWidth: width
    signal done()

    objectName: identifier
    width: fills ? (parent ? parent.width : 330) : 330
    // The header and the whole body (a sheet that fits its content takes this).
    implicitHeight: 50 + column.implicitHeight + (scrolls ? bodyTop + 10 : 0)
    Accessible.role: Accessible.Pane
    Accessible.name: title

    PhoneViewerFloatGround {
        anchors.fill: parent
        visible: !panel.fills
        radius: 20
        ground: panel.colours.panelGround
    }

    Flickable {
        id: body
        anchors.fill: parent
        anchors.topMargin: 50
        clip: true
        interactive: panel.scrolls && contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.implicitHeight + (panel.scrolls ? panel.bodyTop + 10 : 0)
        Column {
            id: column
            y: panel.scrolls ? panel.bodyTop : 0
            width: body.width
        }
    }

    Item {
        id: header
        width: parent.width
        height: 50
        Text {
            id: titleText
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, parent.width - 16 - 12 - accessoryHolder.width - doneButton.width)
            text: panel.title
            font: PhoneMetrics.fontOf(16.5, "bold")
            color: panel.colours.ink
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
        Row {
            anchors.right: parent.right
            height: parent.height
            spacing: 0
            Item {
                id: accessoryHolder
                width: childrenRect.width
                height: parent.height
            }
            PhoneViewerDoneButton {
                id: doneButton
                onActivated: panel.done()
            }
        }
        PhoneSeparator {
            anchors.bottom: parent.bottom
            width: parent.width
            leading: 18
            color: panel.colours.separator
        }
    }
}
