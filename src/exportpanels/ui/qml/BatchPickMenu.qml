import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Nevoscan.Kit

// A pull-down over a pick label: first the "none" entry (when `noneTitle` is set), then one entry
// per choice ({id, name, isOn}); choosing calls `chosen(id)`, "" for none.
T.AbstractButton {
    id: picker
    property string identifier
    property string label
    property string value
    property var choices: []
    property string noneTitle: ""
    property real maximumWidth: 260
    signal chosen(string id)

    objectName: identifier
    hoverEnabled: true
    padding: 0
    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: label
    Accessible.description: value
    contentItem: KitPickLabel { id: face; value: picker.value; maximumWidth: picker.maximumWidth }
    background: Item {}
    onClicked: menu.open()
    Menu {
        id: menu
        objectName: picker.identifier + "Menu"
        y: picker.height + 2
        MenuItem {
            visible: picker.noneTitle !== ""
            height: visible ? implicitHeight : 0
            objectName: picker.identifier + "-none"
            text: picker.noneTitle
            onTriggered: picker.chosen("")
        }
        Repeater {
            model: picker.choices
            delegate: MenuItem {
                required property var modelData
                objectName: picker.identifier + "-" + modelData.id
                text: modelData.name
                checkable: true
                checked: modelData.isOn === true
                onTriggered: picker.chosen(modelData.id)
            }
        }
    }
}
