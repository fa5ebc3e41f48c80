import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import "qrc:/kit/ui/qml"

// The page's action bar: the runs list, the presets and report menus and the three run actions
// (Add to Research Handoff, Use in Analysis, Save) in one row, in two rows, or as More actions
// and Save when the page is narrow, as the view-model's arrangement says. Each control is an item
// of the view-model's action part (`model`); a press runs it by its key, a menu lists its
// children. The page's layout gives the arrangement.
Item {
    id: bar
    property var model
    property string arrangement: "titled"
    readonly property var items: model ? model.actionBarItems : []
    implicitWidth: rows.implicitWidth
    implicitHeight: rows.implicitHeight

    // The bar's order: runs, presets, report, handoff, analysis, save, more. In two rows the runs,
    // presets and report stand above the three run actions.
    function inRow(index, row) {
        if (bar.arrangement !== "twoRows") return true
        return row === 0 ? index <= 2 : index >= 3
    }
    function shown(index) {
        if (bar.arrangement === "moreMenu") return index === 5 || index === 6
        return index !== 6
    }

    Component {
        id: menuComponent
        Menu {
            id: menu
            property var entries: []
            Repeater {
                model: menu.entries
                delegate: MenuItem {
                    required property var modelData
                    text: modelData.detail && modelData.detail.length > 0
                          ? modelData.title + " — " + modelData.detail : modelData.title
                    enabled: modelData.enabled
                    objectName: modelData.identifier
                    onTriggered: {
                        if (modelData.isMenu) {
                            const sub = menuComponent.createObject(bar, {entries: modelData.children})
                            sub.popup()
                        } else {
                            bar.model.performAction(modelData.key)
                        }
                    }
                }
            }
        }
    }

    Column {
        id: rows
        spacing: 8
        Repeater {
            model: bar.arrangement === "twoRows" ? [0, 1] : [0]
            delegate: Row {
                id: barRow
                required property int modelData
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                spacing: 8
                Repeater {
                    model: bar.items
                    delegate: KitButton {
                        id: barButton
                        required property var modelData
                        required property int index
                        visible: bar.shown(index) && bar.inRow(index, barRow.modelData)
                        objectName: modelData.identifier
                        readonly property bool symbolOnly: index === 0 && bar.arrangement === "iconOnlyRuns"
                        text: modelData.title
                        contentItem: Item {
                            implicitWidth: barButton.symbolOnly ? 15 : label.implicitWidth
                            implicitHeight: label.implicitHeight
                            Text {
                                id: label
                                visible: !barButton.symbolOnly
                                anchors.centerIn: parent
                                text: barButton.text
                                textFormat: Text.PlainText
                                font: barButton.font
                                color: barButton.foregroundColor
                            }
                            KitSymbol {
                                visible: barButton.symbolOnly
                                anchors.centerIn: parent
                                name: barButton.modelData.systemImage
                                size: 15
                                color: barButton.foregroundColor
                            }
                        }
                        isProminent: index === 5
                        enabled: modelData.enabled
                        Accessible.name: modelData.accessibilityLabel.length > 0 ? modelData.accessibilityLabel
                                                                                : modelData.title
                        onClicked: {
                            if (!modelData.isMenu) {
                                bar.model.performAction(modelData.key)
                                return
                            }
                            // More actions lists its sections' entries one after another.
                            const entries = index === 6
                                ? bar.model.moreActionsSections.reduce((all, section) => all.concat(section.children), [])
                                : modelData.children
                            menuComponent.createObject(bar, {entries: entries}).popup()
                        }
                    }
                }
            }
        }
    }
}
