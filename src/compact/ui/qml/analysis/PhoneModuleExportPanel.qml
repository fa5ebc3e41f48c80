pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The export sheet of a module page: "Figures" with PNG, PDF and SVG (while there are figures),
// "Data" with the module's files (while it offers any), then Print on a card of its own (enabled
// while there are figures or tables). Each row closes the sheet and runs its action.
PhoneExportPanel {
    id: panel
    property PhoneModulePageModel model: null
    readonly property var allRows: model ? model.exportRows : []
    readonly property var figureRows: allRows.filter(r => r.section === "figures")
    readonly property var dataRows: allRows.filter(r => r.section === "data")
    readonly property var printRows: allRows.filter(r => r.section === "print")

    title: "Export"

    PhoneSectionHeader {
        visible: panel.figureRows.length > 0
        height: visible ? implicitHeight : 0
        title: "Figures"
        topSpacing: 4
        bottomSpacing: 9
    }
    PhoneExportCard {
        visible: panel.figureRows.length > 0
        height: visible ? implicitHeight : 0
        topSpacing: 0
        Repeater {
            model: panel.figureRows
            delegate: exportRow
        }
    }
    PhoneSectionHeader {
        visible: panel.dataRows.length > 0
        height: visible ? implicitHeight : 0
        title: "Data"
        topSpacing: panel.figureRows.length > 0 ? 22 : 4
        bottomSpacing: 9
    }
    PhoneExportCard {
        visible: panel.dataRows.length > 0
        height: visible ? implicitHeight : 0
        topSpacing: 0
        Repeater {
            model: panel.dataRows
            delegate: exportRow
        }
    }
    PhoneExportCard {
        topSpacing: 12
        Repeater {
            model: panel.printRows
            delegate: exportRow
        }
    }

    Component {
        id: exportRow
        Column {
            id: rowBlock
            required property int index
            required property var modelData
            width: parent ? parent.width : 0
            PhoneSeparator {
                visible: rowBlock.index > 0
                leading: 48
            }
            PhoneExportRow {
                icon: rowBlock.modelData.icon
                title: rowBlock.modelData.title
                line: rowBlock.modelData.line
                rowHeight: 52
                isEnabled: rowBlock.modelData.isEnabled
                identifier: rowBlock.modelData.identifier
                onClicked: panel.model.runExport(rowBlock.modelData.action)
            }
        }
    }
}
