import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// The keyboard shortcuts card: the menu bar's keys in seven groups, in one column below 640
// points and two from there (four groups, then three), and the pointer and trackpad gestures
// under them. The texts are the router's; the card performs none of them.
KitPanel {
    id: panel

    // The window's command router (its shortcut groups and column split).
    property var router: null
    readonly property var groups: router ? router.shortcutGroups : []
    readonly property var gestures: router ? router.shortcutGestures : []
    // The scroll view's width, 0 until measured.
    property real measuredWidth: 0
    readonly property var columns: router ? router.shortcutColumns(measuredWidth) : []

    signal closeRequested()

    function measure() { panel.measuredWidth = scroll.width }

    objectName: "KeyboardShortcutsPanel"
    title: "Keyboard Shortcuts"
    subtitle: "Every one is also in the menu bar"
    systemImage: "keyboard"
    closeIdentifier: "KeyboardShortcutsClose"
    onClose: panel.closeRequested()

    component ShortcutSection: KitPanelSection {
        id: section
        required property string sectionTitle
        required property var rows
        objectName: "KeyboardShortcutsGroup-" + sectionTitle
        title: sectionTitle
        Column {
            width: parent ? parent.width : 0
            Repeater {
                model: section.rows
                delegate: KitPanelRow {
                    required property var modelData
                    required property int index
                    label: modelData.action
                    isLast: index === section.rows.length - 1
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.action
                    Accessible.description: modelData.keys.join(", ")
                    Row {
                        spacing: 5
                        Repeater {
                            model: modelData.keys
                            delegate: KitKeyCap {
                                required property string modelData
                                text: modelData
                            }
                        }
                    }
                }
            }
        }
    }

    ScrollView {
        id: scroll
        objectName: "KeyboardShortcutsScroll"
        anchors.fill: parent
        clip: true
        contentWidth: availableWidth
        contentHeight: content.height + 32
        ScrollBar.vertical.policy: ScrollBar.AsNeeded
        // Measured a turn later: the columns are rebuilt outside the layout pass that resized it.
        // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
        // qmllint disable type
        onWidthChanged: Qt.callLater(panel.measure)
        Component.onCompleted: Qt.callLater(panel.measure)
        // qmllint enable type

        Column {
            id: content
            x: 16
            y: 16
            width: scroll.availableWidth - 32
            spacing: 18
            Row {
                objectName: "KeyboardShortcutsColumns"
                width: parent.width
                spacing: 18
                Repeater {
                    model: panel.columns
                    delegate: Column {
                        required property var modelData
                        required property int index
                        objectName: "KeyboardShortcutsColumn-" + index
                        width: (content.width - 18 * (panel.columns.length - 1)) / Math.max(panel.columns.length, 1)
                        spacing: 18
                        Repeater {
                            model: modelData
                            delegate: ShortcutSection {
                                required property var modelData
                                width: parent.width
                                sectionTitle: panel.groups[modelData].title
                                rows: panel.groups[modelData].rows
                            }
                        }
                    }
                }
            }
            ShortcutSection {
                width: parent.width
                sectionTitle: "Pointer and trackpad"
                rows: panel.gestures
            }
        }
    }
}
