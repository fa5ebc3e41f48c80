import QtQuick
import QtQuick.Templates as T
import Nevoscan.Kit

// One segment inside KitSegmentedButtons: 13 pt medium text, the accent fill when on, at
// least h + 4 wide (h - 2 when segments are tight), a trailing divider when `showsDivider`; the
// hover wash only while off; 0.4 disabled, 0.6 pressed.
T.Button {
    id: control
    property bool isOn: false
    property bool showsDivider: false
    property bool isFirst: false   // set by the group
    property bool isLast: false
    readonly property bool isWorkspaceSegment: true
    readonly property real controlHeight: KitEnvironment.controlHeight

    objectName: text
    Accessible.name: text
    hoverEnabled: true
    leftPadding: 2
    rightPadding: 2
    topPadding: 0
    bottomPadding: 0
    height: parent ? parent.height : controlHeight
    implicitHeight: controlHeight
    implicitWidth: Math.max(KitMetrics.segmentMinimumWidth(controlHeight,
                                                                     KitEnvironment.workspaceSegmentsAreTight),
                            Math.ceil(contentItem.implicitWidth) + leftPadding + rightPadding)
    opacity: KitMetrics.segmentOpacity(enabled, down)
    font.pointSize: KitMetrics.pointSize(13)
    font.weight: Font.Medium

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.isOn ? KitPalette.workspaceAccentForeground : KitPalette.workspaceText
        maximumLineCount: 1
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Item {
        // The fill; the outer ends take the group's rounded corners.
        Item {
            anchors.fill: parent
            clip: true
            visible: control.isOn
            Rectangle {
                objectName: "SegmentFill"
                x: control.isFirst ? 0 : -8
                width: parent.width + (control.isFirst ? 0 : 8) + (control.isLast ? 0 : 8)
                height: parent.height
                radius: (control.isFirst || control.isLast) ? 7 : 0
                color: KitPalette.workspaceAccentFill
            }
        }
        Rectangle {
            visible: control.showsDivider
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: KitPalette.workspaceControlLine
        }
        PointerHighlight { cornerRadius: 0; isEnabled: !control.isOn }
    }
}
