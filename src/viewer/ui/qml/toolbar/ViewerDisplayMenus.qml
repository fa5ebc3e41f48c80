import QtQuick
import QtQuick.Controls.Basic
import Nevoscan.Kit
import Nevoscan.Viewer

// Window length, amplitude and rows menus and the polarity button, at a density.
Row {
    id: group
    property ViewerCommands commands: null
    property int density: 0
    spacing: 6
    readonly property bool c: commands !== undefined && commands !== null

    ViewerPickButton {
        objectName: "ViewerWindowMenu"
        anchors.verticalCenter: parent.verticalCenter
        caption: group.density === 0 ? "Window" : ""
        systemImage: group.density === 1 ? "arrow.left.and.right" : ""
        value: group.c ? group.commands.windowText : ""
        showsArrow: true
        help: "Window Length (" + ViewerKeys.text("Ctrl+=") + " " + ViewerKeys.text("Ctrl+-") + ")"
        accessibleName: "Window"
        accessibleValue: value
        menuComponent: Component {
            Menu {
                objectName: "ViewerWindowMenuContent"
                Repeater {
                    // By count: the entries change in place, so an open menu keeps its items and order.
                    model: group.c ? group.commands.windowLengthItems.length : 0
                    MenuItem {
                        required property int index
                        readonly property var modelData: group.c ? (group.commands.windowLengthItems[index] || ({})) : ({})
                        objectName: modelData.identifier
                        text: modelData.title
                        onTriggered: group.commands.run("setWindowLength", modelData.value)
                    }
                }
                MenuSeparator {}
                MenuItem {
                    objectName: "ViewerSaveCurrentWindowButton"
                    text: "Save Current Window\u2026"
                    onTriggered: group.commands.run("showSaveWindow")
                }
            }
        }
    }

    ViewerPickButton {
        objectName: "ViewerAmplitudeMenu"
        anchors.verticalCenter: parent.verticalCenter
        caption: group.density === 0 ? "Scale" : ""
        value: group.c ? group.commands.amplitudeValue : ""
        detail: group.c ? group.commands.gainDetail : ""
        showsArrow: true
        help: "Amplitude Scale"
        accessibleName: "Amplitude"
        accessibleValue: value
        menuComponent: Component {
            Menu {
                objectName: "ViewerAmplitudeMenuContent"
                MenuItem { objectName: "AmplitudeMenuScaleSection"; text: "Scale"; enabled: false }
                Repeater {
                    // By count: the entries change in place, so an open menu keeps its items and order.
                    model: group.c ? group.commands.amplitudeScaleItems.length : 0
                    MenuItem {
                        required property int index
                        readonly property var modelData: group.c ? (group.commands.amplitudeScaleItems[index] || ({})) : ({})
                        text: modelData.title
                        checkable: true
                        checked: modelData.isChecked === true
                        // A click toggles the item; the check follows the viewer's state again.
                        onToggled: checked = Qt.binding(() => modelData.isChecked === true)
                        onTriggered: group.commands.run("setAmplitudeScale", modelData.value)
                    }
                }
                MenuSeparator {}
                MenuItem { objectName: "AmplitudeMenuModeSection"; text: "Amplitude Mode"; enabled: false }
                Repeater {
                    // By count: the entries change in place, so an open menu keeps its items and order.
                    model: group.c ? group.commands.amplitudeModeItems.length : 0
                    MenuItem {
                        required property int index
                        readonly property var modelData: group.c ? (group.commands.amplitudeModeItems[index] || ({})) : ({})
                        objectName: modelData.identifier
                        text: modelData.title
                        checkable: true
                        checked: modelData.isChecked === true
                        // A click toggles the item; the check follows the viewer's state again.
                        onToggled: checked = Qt.binding(() => modelData.isChecked === true)
                        onTriggered: group.commands.run("setAmplitudeAutoFit", modelData.value)
                    }
                }
                MenuItem {
                    enabled: false
                    contentItem: Text {
                        objectName: "AmplitudeModeExplanation"
                        text: group.c ? group.commands.amplitudeModeExplanation : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        width: 260
                        font.pointSize: 10
                        // Plain Text is black by default: unreadable on the dark menu.
                        color: KitPalette.workspaceSecondaryText
                    }
                }
                MenuSeparator {}
                MenuItem { objectName: "AmplitudeMenuReferenceRulerSection"; text: "Reference Ruler"; enabled: false }
                Repeater {
                    // By count: the entries change in place, so an open menu keeps its items and order.
                    model: group.c ? group.commands.measurementItems.length : 0
                    MenuItem {
                        required property int index
                        readonly property var modelData: group.c ? (group.commands.measurementItems[index] || ({})) : ({})
                        objectName: modelData.identifier
                        text: modelData.title
                        onTriggered: group.commands.run(modelData.value)
                    }
                }
                MenuSeparator {}
                MenuItem { text: "Gain"; enabled: false }
                Repeater {
                    // By count: the entries change in place, so an open menu keeps its items and order.
                    model: group.c ? group.commands.gainItems.length : 0
                    MenuItem {
                        required property int index
                        readonly property var modelData: group.c ? (group.commands.gainItems[index] || ({})) : ({})
                        text: modelData.title
                        checkable: true
                        checked: modelData.isChecked === true
                        // A click toggles the item; the check follows the viewer's state again.
                        onToggled: checked = Qt.binding(() => modelData.isChecked === true)
                        onTriggered: group.commands.run("setGain", modelData.value)
                    }
                }
            }
        }
    }

    ViewerPickButton {
        objectName: "ViewerRowsMenu"
        anchors.verticalCenter: parent.verticalCenter
        caption: group.density === 0 ? "Rows" : ""
        systemImage: group.density === 1 ? "rectangle.grid.1x2" : ""
        value: group.c ? group.commands.rowsValue : ""
        showsArrow: true
        help: "Rows per Screen"
        accessibleName: "Rows per screen"
        accessibleValue: group.c ? group.commands.rowsText : ""
        menuComponent: Component {
            Menu {
                objectName: "ViewerRowsMenuContent"
                MenuItem { text: "Rows per Screen"; enabled: false }
                Repeater {
                    // By count: the entries change in place, so an open menu keeps its items and order.
                    model: group.c ? group.commands.rowsItems.length : 0
                    MenuItem {
                        required property int index
                        readonly property var modelData: group.c ? (group.commands.rowsItems[index] || ({})) : ({})
                        objectName: modelData.identifier
                        text: modelData.title
                        checkable: true
                        checked: modelData.isChecked === true
                        // A click toggles the item; the check follows the viewer's state again.
                        onToggled: checked = Qt.binding(() => modelData.isChecked === true)
                        onTriggered: group.commands.run("setRowsPerScreen", modelData.value)
                    }
                }
                MenuSeparator {}
                Repeater {
                    // By count: the entries change in place, so an open menu keeps its items and order.
                    model: group.c ? group.commands.zoomItems.length : 0
                    MenuItem {
                        required property int index
                        readonly property var modelData: group.c ? (group.commands.zoomItems[index] || ({})) : ({})
                        objectName: "ViewerRowsMenu" + modelData.command
                        text: modelData.title
                        enabled: modelData.isEnabled
                        onTriggered: group.commands.run(modelData.command)
                    }
                }
            }
        }
    }

    ViewerPickButton {
        objectName: "ViewerPolarityToggle"
        anchors.verticalCenter: parent.verticalCenter
        // The short text changes with the polarity: read it first so the binding follows it (a bare
        // read would be dropped by the compiled binding).
        value: group.c && group.commands.polarityText.length >= 0 ? group.commands.polarityShortFor(group.density) : ""
        help: ViewerKeys.help("Switch Polarity", "Shift+Ctrl+P")
        accessibleName: "Polarity"
        accessibleValue: group.c ? group.commands.polarityText : ""
        onClicked: group.commands.run("togglePolarity")
    }
}
