import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// The Updates box: automatic checks on or off and a check now, both through the update plug-in;
// without the plug-in both are disabled and the switch shows off. Coming on screen reads the
// switch back from the plug-in.
KitBox {
    id: box
    property var updater: null
    property string infoText: ""
    readonly property bool available: updater ? updater.isAvailable : false

    objectName: "SettingsUpdatesBox"
    title: "Updates"
    info: infoText

    Component.onCompleted: if (updater) updater.refreshAutomaticChecks()
    onVisibleChanged: if (visible && updater) updater.refreshAutomaticChecks()

    Item {
        width: parent.width
        implicitHeight: switchRow.implicitHeight + 14
        height: implicitHeight
        RowLayout {
            id: switchRow
            x: 12
            y: 7
            width: parent.width - 24
            spacing: 12
            Text {
                text: "Check for updates automatically"
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(12.5)
                color: KitPalette.workspaceText
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.minimumWidth: 0
            }
            KitSwitch {
                id: automatic
                showsLabel: false
                objectName: "SettingsAutomaticUpdatesSwitch"
                Accessible.name: "Check for updates automatically"
                enabled: box.available
                checked: box.updater ? box.updater.checksAutomatically : false
                // The switch shows what the plug-in holds: a refused change springs back.
                onToggled: {
                    const wanted = checked
                    checked = Qt.binding(() => box.updater ? box.updater.checksAutomatically : false)
                    if (box.updater) box.updater.setAutomaticallyChecksForUpdates(wanted)
                }
                Layout.leftMargin: 8
            }
        }
    }
    Rectangle { width: parent.width; height: 1; color: KitPalette.workspaceDividerLine }
    Item {
        width: parent.width
        height: check.implicitHeight + 16
        KitButton {
            id: check
            x: 12
            y: 4
            text: "Check for Updates…"
            objectName: "SettingsCheckForUpdatesButton"
            enabled: box.available
            onClicked: if (box.updater) box.updater.checkForUpdates()
        }
    }
}
