import QtQuick
import Nevoscan.Kit

// Beside a guide entry's title: "NEW" when it was added in the running version, the older
// version it was added in, or nothing (a newer version, no version, or no running version).
Item {
    id: release
    property var addedIn: undefined
    property real textSize: 13
    readonly property var tag: KitRules.releaseTag(addedIn, KitRules.runningVersion)
    implicitWidth: tag.kind === "none" ? 0 : loader.implicitWidth
    implicitHeight: tag.kind === "none" ? 0 : loader.implicitHeight
    visible: tag.kind !== "none"
    baselineOffset: height / 2 + KitRules.capHeight(textSize) / 2

    Loader {
        id: loader
        sourceComponent: release.tag.kind === "new" ? newTag : release.tag.kind === "version" ? versionTag : null
    }
    Component { id: newTag; KitNewTag { textSize: release.textSize } }
    Component {
        id: versionTag
        Rectangle {
            objectName: "VersionTag"
            implicitWidth: label.implicitWidth + 10
            implicitHeight: label.implicitHeight + 4
            radius: 4
            color: KitPalette.withOpacity(KitPalette.faintText, 0.16)
            Accessible.role: Accessible.StaticText
            Accessible.name: "Added in " + release.tag.version
            Text {
                id: label
                anchors.centerIn: parent
                text: release.tag.version
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(9.5)
                font.bold: true
                color: KitPalette.mutedText
            }
        }
    }
}
