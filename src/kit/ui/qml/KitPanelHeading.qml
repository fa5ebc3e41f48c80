import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// A section heading: the text in upper case with its info mark (the `info` note first, then
// `notes`) and an optional trailing text at the far end.
RowLayout {
    id: heading
    property string text: ""
    property var trailing: undefined      // string or undefined
    property var info: undefined          // string or undefined
    property var notes: []
    readonly property var markNotes: KitRules.headingNotes(info === undefined ? "" : info, notes)

    spacing: 6
    Accessible.role: Accessible.Heading
    Accessible.name: text

    Item { implicitWidth: 2 }
    Text {
        objectName: "WorkspacePanelHeadingText"
        text: KitMetrics.headingText(heading.text)
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(10.5)
        font.bold: true
        font.letterSpacing: 0.735
        color: KitPalette.mutedText
    }
    KitInfoMark {
        title: heading.text
        notes: heading.markNotes
        tint: KitPalette.mutedText
        size: 11.5
        textSize: 10.5
    }
    Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
    Text {
        visible: heading.trailing !== undefined && heading.trailing !== null
        text: visible ? heading.trailing : ""
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(11)
        font.weight: Font.DemiBold
        color: KitPalette.faintText
    }
    Item { implicitWidth: 2 }
}
