import QtQuick

// The viewer's menu-bar shortcuts with a modifier (Ctrl, Alt or Meta); plain keys (arrows,
// Space, Page Up/Down, Home/End) belong to the viewer's focus scope, and Ctrl+W to the shell's
// Close Tab in a workspace tab. The shortcuts are made once per entry of the menu table and read
// their entry again when the table changes (a changed title or enabling): made afresh on every
// change, the replaced ones would stand beside the new ones until they are deleted, and a key
// two shortcuts share fires neither.
Item {
    id: shortcuts
    property var commands
    property bool active: true
    readonly property var items: shortcuts.commands ? shortcuts.commands.menuItems : []

    Instantiator {
        model: shortcuts.items.length
        delegate: Shortcut {
            required property int index
            readonly property var entry: index < shortcuts.items.length ? shortcuts.items[index] : null
            sequence: entry ? entry.shortcut : ""
            enabled: shortcuts.active && entry !== null && !entry.isPlainKey && entry.command !== "close"
                     && entry.isEnabled
            context: Qt.WindowShortcut
            onActivated: shortcuts.commands.run(entry.command, entry.argument)
        }
    }
}
