import QtQuick
import QtQuick.Controls

// One item of the menu bar's menus: its title on the left, its key in the platform's own text on
// the right, a hairline above it when it starts a group.
MenuItem {
    id: item

    property string label: ""
    property string keyText: ""
    property bool startsGroup: false
    property bool dark: false

    text: label
    topPadding: startsGroup ? 10 : 4
    bottomPadding: 4
    leftPadding: 14
    rightPadding: 14
    implicitWidth: leftPadding + title.implicitWidth + (keyText.length > 0 ? 36 + keys.implicitWidth : 0) + rightPadding
    implicitHeight: topPadding + 20 + bottomPadding

    // No item is checkable: the style's check mark is never made.
    indicator: null
    contentItem: Item {
        implicitHeight: 20
        Text {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - (item.keyText.length > 0 ? keys.implicitWidth + 16 : 0)
                            - (item.subMenu ? 16 : 0))
            text: item.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: item.highlighted ? "#ffffff" : item.palette.windowText
            opacity: item.enabled ? 1 : 0.38
        }
        Text {
            id: keys
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: item.keyText
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: item.highlighted ? "#ffffff" : item.palette.placeholderText
            opacity: item.enabled ? 1 : 0.5
        }
    }
    // The arrow only on an item that opens a submenu (known once the menu has made the item).
    arrow: null
    Component.onCompleted: if (item.subMenu) item.arrow = arrowComponent.createObject(item)
    Component {
        id: arrowComponent
        Text {
            x: item.width - width - 10
            y: item.topPadding + (20 - height) / 2
            visible: item.subMenu !== null
            text: "\u203A"
            font.pixelSize: 15
            color: item.highlighted ? "#ffffff" : item.palette.windowText
            opacity: item.enabled ? 1 : 0.38
        }
    }
    background: Item {
        implicitWidth: 220
        Rectangle {
            visible: item.startsGroup
            x: 8
            y: 3
            width: parent.width - 16
            height: 1
            color: item.palette.mid
        }
        Rectangle {
            x: 4
            y: item.startsGroup ? 6 : 0
            width: parent.width - 8
            height: parent.height - y
            radius: 5
            visible: item.highlighted && item.enabled
            color: item.palette.highlight
        }
    }
}
