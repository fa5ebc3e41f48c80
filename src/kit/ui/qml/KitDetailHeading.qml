import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// The heading of a list page's detail side: the title (at most three lines) and a caption.
Column {
    id: heading
    property string title: ""
    property var caption: undefined
    readonly property bool hasCaption: caption !== undefined && caption !== null && caption.length > 0
    spacing: 2
    width: parent ? parent.width : implicitWidth
    Layout.fillWidth: true
    Accessible.role: Accessible.Heading
    Accessible.name: hasCaption ? title + ", " + caption : title

    Text {
        objectName: "WorkspaceDetailHeadingTitle"
        x: 2
        width: heading.width - 4
        text: heading.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        font.pointSize: KitMetrics.pointSize(14)
        font.weight: Font.DemiBold
        color: KitPalette.text
    }
    Text {
        objectName: "WorkspaceDetailHeadingCaption"
        visible: heading.hasCaption
        x: 2
        width: heading.width - 4
        text: heading.hasCaption ? heading.caption : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pointSize: KitMetrics.pointSize(11.5)
        color: KitPalette.platformSecondary
    }
}
