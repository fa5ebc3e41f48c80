import QtQuick
import Nevoscan.Kit

// A legal body as a column of styled rows (blank, title, section, bullet, paragraph), each row's
// text selectable; the workspace style inside the reader, the plain style elsewhere.
Column {
    id: body
    property var rows: []
    property bool usesWorkspaceStyle: true
    readonly property real bodySize: usesWorkspaceStyle ? 13 : 15

    objectName: "LegalDocumentText"
    spacing: usesWorkspaceStyle ? 8 : 10

    component RowText: TextEdit {
        readOnly: true
        selectByMouse: true
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        color: KitPalette.text
        selectionColor: KitPalette.withOpacity(KitPalette.workspaceAccentTint, 0.35)
        selectedTextColor: KitPalette.text
        font.pointSize: KitMetrics.pointSize(body.bodySize)
    }

    Repeater {
        model: body.rows
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            readonly property string kind: modelData.kind
            objectName: "LegalRow-" + index
            width: body.width
            implicitHeight: kind === "blank" ? 4
                            : kind === "title" ? titleText.implicitHeight + 4
                            : kind === "section" ? sectionItem.implicitHeight + 8
                            : kind === "bullet" ? bulletText.implicitHeight
                            : paragraphText.implicitHeight
            height: implicitHeight

            RowText {
                id: titleText
                objectName: "LegalTitleRow"
                visible: row.kind === "title"
                y: 4
                width: row.width
                text: visible ? row.modelData.text : ""
                font.pointSize: KitMetrics.pointSize(body.usesWorkspaceStyle ? 15 : 22)
                font.weight: Font.DemiBold
            }
            Item {
                id: sectionItem
                visible: row.kind === "section"
                y: 8
                width: row.width
                implicitHeight: !visible ? 0 : body.usesWorkspaceStyle ? heading.implicitHeight : headline.implicitHeight
                KitReaderHeading {
                    id: heading
                    objectName: "LegalSectionRow"
                    visible: body.usesWorkspaceStyle
                    width: parent.width
                    heading: sectionItem.visible ? row.modelData.text : ""
                }
                RowText {
                    id: headline
                    visible: !body.usesWorkspaceStyle
                    width: parent.width
                    text: sectionItem.visible ? row.modelData.text : ""
                    font.pointSize: KitMetrics.pointSize(17)
                    font.weight: Font.DemiBold
                }
            }
            Text {
                id: dot
                visible: row.kind === "bullet"
                text: "•"
                color: KitPalette.text
                font.pointSize: KitMetrics.pointSize(body.bodySize)
            }
            RowText {
                id: bulletText
                objectName: "LegalBulletRow"
                visible: row.kind === "bullet"
                x: dot.implicitWidth + 8
                width: row.width - x
                text: visible ? row.modelData.text : ""
            }
            RowText {
                id: paragraphText
                objectName: "LegalParagraphRow"
                visible: row.kind === "paragraph"
                width: row.width
                text: visible ? row.modelData.text : ""
            }
        }
    }
}
