import QtQuick
import Nevoscan.Kit

// The face of a menu or picker button: icon, caption, value (semibold), detail and a down arrow,
// each only when present, in a neutral unfilled chrome.
Item {
    id: label
    property string caption
    property string systemImage
    property string value
    property string detail
    property bool showsArrow: true
    property bool fillsWidth: false
    // The widest the label may be (0: no limit); a longer value is cut with an ellipsis.
    property real maximumWidth: 0
    readonly property var chrome: KitMetrics.chrome(false, false, undefined, false, false,
                                                             KitEnvironment.workspaceControlHeight,
                                                             KitEnvironment.workspaceControlsAreCompact,
                                                             KitEnvironment.workspaceIsInPanel)

    implicitHeight: chrome.height
    implicitWidth: row.implicitWidth + 2 * chrome.horizontalPadding

    KitControlGround {
        anchors.fill: parent
        radius: label.chrome.cornerRadius
        PointerHighlight { cornerRadius: label.chrome.cornerRadius }
    }

    Row {
        id: row
        x: label.chrome.horizontalPadding
        width: label.fillsWidth ? label.width - 2 * label.chrome.horizontalPadding : implicitWidth
        height: parent.height
        spacing: 6

        KitSymbol {
            visible: label.systemImage !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: label.systemImage
            size: 15
            color: KitPalette.workspaceText
        }
        Text {
            visible: label.caption !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: label.caption
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(11.5)
            color: KitPalette.platformSecondary
        }
        Text {
            id: valueText
            objectName: "PickLabelValue"
            visible: label.value !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: label.value
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(label.chrome.fontSize)
            font.weight: Font.DemiBold
            color: KitPalette.workspaceText
            maximumLineCount: 1
            fontSizeMode: label.fillsWidth ? Text.HorizontalFit : Text.FixedSize
            minimumPointSize: KitMetrics.pointSize(label.chrome.fontSize * 0.82)
            elide: Text.ElideRight
            width: label.fillsWidth ? Math.min(implicitWidth, Math.max(0, row.width - fixedWidth()))
                 : label.maximumWidth > 0
                   ? Math.min(implicitWidth, Math.max(0, label.maximumWidth - 2 * label.chrome.horizontalPadding - fixedWidth()))
                   : implicitWidth
            function fixedWidth() {
                var used = 0
                for (var i = 0; i < row.children.length; ++i) {
                    var c = row.children[i]
                    if (c !== valueText && c !== spacer && c.visible) used += c.implicitWidth + row.spacing
                }
                return used
            }
        }
        Text {
            visible: label.detail !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: label.detail
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(11.5)
            color: KitPalette.platformSecondary
        }
        Item {
            id: spacer
            visible: label.fillsWidth
            height: 1
            width: {
                var used = 0
                for (var i = 0; i < row.children.length; ++i) {
                    var c = row.children[i]
                    if (c !== spacer && c.visible) used += c.width + row.spacing
                }
                return Math.max(2, row.width - used - row.spacing)
            }
        }
        KitSymbol {
            objectName: "PickLabelArrow"
            visible: label.showsArrow
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.down"
            size: 9
            weight: 3.6
            color: KitPalette.platformTertiary
        }
    }
}
