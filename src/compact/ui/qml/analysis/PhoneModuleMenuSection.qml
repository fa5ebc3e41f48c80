pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// One section of a module page's More menu (0 the saved run's actions, 1 the page's, 2 the
// Research Handoff, 3 the safety notices); absent while it has no entry. An entry runs the
// page's menu action by its key; the safety notices' entry asks for their submenu (`notices`).
PhoneMenuGroup {
    id: group
    property PhoneModulePageModel shell: null
    property int section: 0
    readonly property var sectionEntries: {
        const out = []
        const all = shell ? shell.menu : []
        for (let i = 0; i < all.length; ++i)
            if (all[i].section === section) out.push(all[i])
        return out
    }
    signal notices()

    visible: sectionEntries.length > 0
    height: visible ? implicitHeight : 0

    Repeater {
        model: group.sectionEntries
        delegate: PhoneMenuChoice {
            required property var modelData
            objectName: modelData.identifier.length > 0 ? modelData.identifier : "ModuleMenu-" + modelData.key
            text: modelData.title
            symbol: modelData.icon
            destructive: modelData.key === "delete"
            enabled: modelData.isEnabled
            onTriggered: {
                if (modelData.key === "notices")
                    group.notices()
                else
                    group.shell.runMenu(modelData.key)
            }
        }
    }
}
