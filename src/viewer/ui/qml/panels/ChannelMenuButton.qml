import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// A menu over channels ({index, label}) whose face shows the chosen channel's label.
KitPickLabel {
    id: button
    property string title
    property var channels: []
    property int selection: 0
    signal chosen(int index)

    Accessible.role: Accessible.ButtonMenu
    Accessible.name: title
    TapHandler { onTapped: menu.popup(button, 0, button.height) }
    Menu {
        id: menu
        title: button.title
        Repeater {
            model: button.channels
            MenuItem {
                required property var modelData
                text: modelData.label
                checkable: true
                checked: modelData.index === button.selection
                onTriggered: button.chosen(modelData.index)
            }
        }
    }
}
