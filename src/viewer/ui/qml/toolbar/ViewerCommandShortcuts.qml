import QtQuick

// The viewer's menu-bar shortcuts with a modifier (Ctrl, Alt or Meta); plain keys (arrows,
// Space, Page Up/Down, Home/End) belong to the viewer's focus scope, and Ctrl+W to the shell's
// Close Tab in a workspace tab.
Item {
    id: shortcuts
    property var commands
    property bool active: true

    Instantiator {
        model: shortcuts.commands ? shortcuts.commands.menuItems : []
        delegate: Shortcut {
            required property var modelData
            sequence: modelData.shortcut
            enabled: shortcuts.active && !modelData.isPlainKey && modelData.command !== "close" && modelData.isEnabled
            context: Qt.WindowShortcut
            onActivated: shortcuts.commands.run(modelData.command, modelData.argument)
        }
    }
}
