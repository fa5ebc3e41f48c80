import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// A pick label that opens `menu` under itself when pressed (the page's sensitivity, channel and
// band menus).
AbstractButton {
    id: button
    property string value
    property Menu menu: null

    implicitWidth: pick.implicitWidth
    implicitHeight: pick.implicitHeight
    padding: 0
    Accessible.description: value
    contentItem: KitPickLabel {
        id: pick
        value: button.value
    }
    background: null
    onClicked: if (menu) menu.popup(button, 0, button.height)
}
