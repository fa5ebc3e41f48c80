pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A setting of a module page: its title and, at the trailing side, either a pop-up menu (the
// chosen title in a pick label, a tick on the chosen entry) or a small segmented control.
// `row` is {kind ("menu"/"segment"), title, identifier, options: [{value, title}], selection,
// chosenTitle}; a choice calls `chosen(value)`.
PhoneRow {
    id: setting
    property var row: ({})
    signal chosen(string value)

    title: row.title || ""
    titleStyle: "plain"

    Item {
        visible: setting.row.kind !== "segment"
        width: visible ? pick.implicitWidth : 0
        height: 28
        PhoneButtonArea {
            objectName: setting.row.identifier || ""
            accessibleName: (setting.row.title || "") + ", " + (setting.row.chosenTitle || "")
            onActivated: menu.open()
        }
        PhonePickLabel {
            id: pick
            anchors.verticalCenter: parent.verticalCenter
            title: setting.row.chosenTitle || ""
        }
        PhoneMenu {
            id: menu
            y: parent.height
            Repeater {
                model: setting.row.options || []
                delegate: PhoneMenuChoice {
                    required property var modelData
                    text: modelData.title
                    isChosen: modelData.value === setting.row.selection
                    onTriggered: setting.chosen(modelData.value)
                }
            }
        }
    }
    PhoneSegmented {
        objectName: setting.row.kind === "segment" ? setting.row.identifier || "" : ""
        visible: setting.row.kind === "segment"
        width: visible ? implicitWidth : 0
        options: setting.row.options || []
        selection: setting.row.selection
        size: "small"
        identifier: "PhoneSegmented"
        onSelected: value => setting.chosen(value)
    }
}
