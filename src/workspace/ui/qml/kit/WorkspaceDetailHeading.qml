import QtQuick
import QtQuick.Layouts
import Nevoscan.Workspace 1.0

// The heading of a list page's detail side: the title (at most three lines) and a caption.
ColumnLayout {
    id: heading
    property string title: ""
    property var caption: undefined
    spacing: 2
    Layout.fillWidth: true
    Accessible.role: Accessible.Heading
    Accessible.name: title + (captionText.visible ? ", " + caption : "")

    Text {
        objectName: "WorkspaceDetailHeadingTitle"
        Layout.fillWidth: true
        Layout.leftMargin: 2
        Layout.rightMargin: 2
        text: heading.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: WorkspacePalette.text
    }
    Text {
        id: captionText
        objectName: "WorkspaceDetailHeadingCaption"
        visible: heading.caption !== undefined && heading.caption !== null && heading.caption.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: 2
        Layout.rightMargin: 2
        text: visible ? heading.caption : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11.5
        color: WorkspacePalette.platformSecondary
    }
}
