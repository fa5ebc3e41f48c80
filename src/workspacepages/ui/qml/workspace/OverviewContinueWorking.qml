import QtQuick
import Nevoscan.Kit
import Nevoscan.WorkspacePages as Analysis

// "Continue Working": the eight newest saved items, newest first, each row selecting its item
// for the detail column; the KIND column only while the page is wide enough for it.
Column {
    id: section
    property var model
    Analysis.AnalysisSectionStyle { id: looks }
    objectName: "WorkspaceContinueWorking"
    readonly property real rowWidth: width - 32

    Analysis.AnalysisSectionBar {
        width: section.width
        title: "Continue Working"
        detail: "Most recent first"
        Rectangle { parent: parent; anchors.top: parent.top; width: parent.width; height: 1; color: looks.hairline }
    }
    Text {
        visible: section.model.recentCount === 0
        x: 14
        width: section.width - 28
        topPadding: 10
        bottomPadding: 10
        text: "Saved analysis runs, preprocessing runs and handoffs appear here."
        wrapMode: Text.Wrap
        font.pointSize: looks.pt(12)
        color: looks.secondaryText
    }
    Item {
        visible: section.model.recentCount > 0
        width: section.width
        height: 28
        Accessible.ignored: true
        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Repeater {
                model: section.model.recentTitles
                Text {
                    required property string modelData
                    required property int index
                    width: section.model.recentColumnWidths(section.rowWidth)[index] || 0
                    text: modelData
                    font.pointSize: looks.pt(11)
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.33
                    color: looks.tertiaryText
                    elide: Text.ElideRight
                }
            }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }
    }
    Repeater {
        model: section.model.recent
        Rectangle {
            id: row
            required property string itemId
            required property string title
            required property string recordingLabel
            required property string kindName
            required property string saved
            required property string savedHelp
            required property string status
            required property string identifier
            required property string spoken
            required property bool selected
            readonly property var widths: section.model.recentColumnWidths(section.rowWidth)
            objectName: identifier
            width: section.width
            height: 40
            color: selected ? looks.selectedGround : hover.hovered ? looks.hoverGround : "transparent"
            Accessible.role: Accessible.Button
            Accessible.name: title
            Accessible.description: spoken
            Accessible.selected: selected
            HoverHandler { id: hover }
            TapHandler { onTapped: section.model.selectRecentItem(row.itemId) }
            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Text {
                    width: row.widths[0] || 0
                    text: row.title
                    font.pointSize: looks.pt(12.5); font.weight: Font.DemiBold
                    color: looks.primaryText; elide: Text.ElideRight; textFormat: Text.PlainText
                }
                Text {
                    width: row.widths[1] || 0
                    text: row.recordingLabel
                    font.pointSize: looks.pt(12.5)
                    color: looks.primaryText; elide: Text.ElideRight; textFormat: Text.PlainText
                }
                Text {
                    visible: section.model.showsKind
                    width: visible ? (row.widths[2] || 0) : 0
                    text: row.kindName
                    font.pointSize: looks.pt(12.5)
                    color: looks.primaryText; elide: Text.ElideRight
                }
                Text {
                    width: row.widths[row.widths.length - 1] || 0
                    text: row.saved
                    font.pointSize: looks.pt(12.5)
                    color: looks.secondaryText; elide: Text.ElideRight
                    KitToolTip { text: row.savedHelp; shown: hover.hovered }
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }
        }
    }
}
