import QtQuick
import Nevoscan.Kit

// One module of the catalogue: icon, title with its question, the summary on wide rows, and "›".
// Choosing it shows the module's guided setup.
Rectangle {
    id: moduleRow
    property var entry
    property var model
    readonly property bool selected: model.selectedModule === entry.title
    AnalysisSectionStyle { id: looks }
    objectName: entry.identifier
    implicitHeight: Math.max(48, grid.implicitHeight + 8)
    color: selected ? looks.selectedGround : (hover.hovered ? looks.hoverGround : "transparent")
    Accessible.role: Accessible.Button
    Accessible.name: entry.title
    Accessible.description: entry.spokenValue
    Accessible.selected: selected
    HoverHandler { id: hover }
    TapHandler { onTapped: moduleRow.model.selectModule(moduleRow.entry.title) }

    AnalysisGridRow {
        id: grid
        x: 16
        width: parent.width - 32
        height: parent.height
        widths: moduleRow.model.gridWidths(moduleRow.model.moduleColumns(), 10, width)
        Rectangle {
            height: 28
            radius: 7
            color: moduleRow.selected ? looks.accent : Qt.rgba(looks.accent.r, looks.accent.g, looks.accent.b, 0.14)
            KitSymbol {
                anchors.centerIn: parent
                name: moduleRow.entry.systemImage
                size: 14
                color: moduleRow.selected ? looks.accentForeground : looks.accent
            }
        }
        Column {
            spacing: 2
            Text {
                width: parent.width
                text: moduleRow.entry.title
                font.pointSize: looks.pt(13)
                font.weight: Font.DemiBold
                color: looks.primaryText
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: moduleRow.entry.question
                font.pointSize: looks.pt(11.5)
                color: looks.tertiaryText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Text {
            property bool gridSkipped: !moduleRow.model.moduleRowsWide
            text: moduleRow.entry.summary
            font.pointSize: looks.pt(12)
            color: looks.secondaryText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            text: "\u203A"
            horizontalAlignment: Text.AlignRight
            font.pointSize: looks.pt(13)
            color: looks.tertiaryText
        }
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }
}
