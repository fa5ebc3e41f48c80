import QtQuick
import QtQuick.Layouts
import Nevoscan.Guide 1.0
import Nevoscan.WorkspacePages 1.0
import "qrc:/kit/ui/qml"
import "qrc:/workspacepages/ui/qml/analysis" as Analysis

// The windows of one recording in a window editor: the heading with their count, one card per
// window with its range, note and availability (a tap edits it, its trash deletes it), and under
// saved windows the note on labels. `cardMark` may name a guide mark for a card (window, index).
ColumnLayout {
    id: list
    property WindowEditorModel editor: null
    readonly property bool excluded: editor !== null && editor.kind === "excluded"
    property string title: excluded ? "This Recording\u2019s Windows" : "Saved Windows"
    property bool showsNote: !excluded
    property var cardMark: null
    Analysis.AnalysisSectionStyle { id: looks }
    spacing: 8

    KitPanelHeading {
        Layout.fillWidth: true
        text: list.title
        trailing: list.editor && list.editor.countText !== "" ? list.editor.countText : undefined
    }
    Text {
        visible: list.editor !== null && list.editor.windows.count === 0
        leftPadding: 2
        text: list.excluded ? "No excluded windows for this recording." : "No Saved Windows for this recording."
        font.pointSize: looks.pt(11.5)
        color: looks.secondaryText
    }
    Repeater {
        model: list.editor ? list.editor.windows : []
        KitPanelListCard {
            id: card
            required property var model
            required property int index
            readonly property string guideMark: list.cardMark ? list.cardMark(card.model, index) : ""
            Layout.fillWidth: true
            isChosen: card.model.isChosen
            identifier: card.model.identifier
            deleteLabel: card.model.deleteLabel
            onChoose: list.editor.edit(card.model.id)
            onRemove: list.editor.deleteWindow(card.model.id)
            UserGuideMark.mark: card.guideMark
            UserGuideMark.active: card.guideMark !== ""
            Text { text: card.model.title; font.pointSize: looks.pt(13); font.weight: Font.Medium; color: looks.primaryText; elide: Text.ElideRight; width: parent ? parent.width : 0; textFormat: Text.PlainText }
            Text { text: card.model.detail; font.pointSize: looks.pt(11.5); color: looks.secondaryText; wrapMode: Text.Wrap; maximumLineCount: 2; width: parent ? parent.width : 0 }
            Text { visible: card.model.note !== ""; text: card.model.note; font.pointSize: looks.pt(11.5); color: looks.secondaryText; wrapMode: Text.Wrap; maximumLineCount: 2; width: parent ? parent.width : 0; textFormat: Text.PlainText }
            Row {
                visible: card.model.problem !== ""
                spacing: 4
                KitSymbol { name: "exclamationmark.triangle"; size: 11.5; color: "#E67E00" }
                Text { text: card.model.problem; font.pointSize: looks.pt(11.5); color: "#E67E00" }
            }
        }
    }
    KitPanelNote {
        Layout.fillWidth: true
        Layout.topMargin: 4
        visible: list.showsNote
        text: "Labels are human-readable only. Export paths and canonical IDs use the anonymised recording ID and stable window UUID."
    }
}
