import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Nevoscan.Kit
import Nevoscan.AnalysisPages

// The footer's export menu: a plain button whose face reads "Export" with the drop-down arrow;
// it opens the page's export entries (`items`: {title, identifier, kind, systemImage}) above
// itself, and reports the one chosen. Disabled it keeps its face and does not open.
T.AbstractButton {
    id: menuButton
    property bool isDisabled: false
    property var items: []
    signal chosen(string kind)
    readonly property alias menu: menu

    objectName: "AnalysisExportMenu"
    enabled: !isDisabled
    hoverEnabled: true
    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight
    opacity: KitMetrics.buttonOpacity(enabled, down)
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: "Export"
    padding: 0
    contentItem: KitPickLabel {
        id: face
        value: "Export"
        showsArrow: true
        fillsWidth: false
    }
    background: Item {}
    onClicked: menu.open()

    Menu {
        id: menu
        objectName: "AnalysisExportMenuList"
        y: -implicitHeight - 4
        Repeater {
            model: menuButton.items
            delegate: MenuItem {
                required property var modelData
                objectName: modelData.identifier
                text: modelData.title
                // Items a Repeater makes are not the menu's own: it closes itself on a choice.
                onTriggered: {
                    menu.close()
                    menuButton.chosen(modelData.kind)
                }
            }
        }
    }
}
