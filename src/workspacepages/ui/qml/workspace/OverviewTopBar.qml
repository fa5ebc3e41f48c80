import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.WorkspacePages as Analysis

// The overview's top bar: "Workspace", the privacy line with its note and the Batch Handoff
// button; 52 points high with a hairline below.
Rectangle {
    id: bar
    signal batchHandoff()
    Analysis.AnalysisSectionStyle { id: looks }
    implicitHeight: 52
    height: 52
    color: looks.listGround
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 8
        Text {
            text: "Workspace"
            font.pointSize: looks.pt(17)
            font.weight: 650
            color: looks.primaryText
            rightPadding: 6
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            text: "Kept on this computer unless you export a file"
            font.pointSize: looks.pt(13)
            color: looks.tertiaryText
            elide: Text.ElideRight
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
        }
        KitInfoMark {
            title: "Workspace"
            notes: [{id: "Recordings and local research assets remain on this device by default unless you explicitly export or share a file.",
                     text: "Recordings and local research assets remain on this device by default unless you explicitly export or share a file."}]
            tint: looks.tertiaryText
            size: 12
            textSize: 11
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
        KitButton {
            id: batchEntry
            objectName: "BatchHandoffEntry"
            text: "Batch Handoff"
            Accessible.name: "Batch Handoff"
            KitToolTip { text: "Batch Handoff"; shown: batchEntry.hovered }
            onClicked: bar.batchHandoff()
        }
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }
}
