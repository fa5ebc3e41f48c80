import QtQuick

// The viewer's menu-bar shortcuts with a modifier (Ctrl, Alt or Meta); plain keys (arrows,
// Space, Page Up/Down, Home/End) belong to the viewer's focus scope, and Ctrl+W to the shell's
// Close Tab in a workspace tab. The shortcuts are made once per entry of the menu table and
// follow its changes in place: remaking them on every change would leave the old ones alive
// beside the new ones for a moment, and two shortcuts on one key fire neither.
Item {
    id: shortcuts
    property var commands
    property bool active: true
    readonly property var items: commands ? commands.menuItems : []

    Instantiator {
        model: shortcuts.items.length
        delegate: Shortcut {
            required property int index
            readonly property var entry: shortcuts.items[index] || ({})
            sequence: entry.shortcut || ""
            enabled: shortcuts.active && entry.shortcut !== undefined && entry.shortcut !== "" && !entry.isPlainKey
                     && entry.command !== "close" && entry.isEnabled === true
            context: Qt.WindowShortcut
            onActivated: shortcuts.commands.run(entry.command, entry.argument)
        }
    }
}
