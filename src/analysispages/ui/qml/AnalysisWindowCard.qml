import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// The window card of a module page's Setup over its view-model (`page`): the window presets, the
// custom start and duration, the resolved range and the window's message, then the page's own
// notes (`notes: [ ... ]`). The names are the page's (`pickerName`, `rangeName`, `startName`,
// `durationName`).
KitPanelCard {
    id: card
    property var page
    property string heading: "Window"
    property string pickerName
    property string rangeName
    property string startName: "AnalysisWindowStart"
    property string durationName: "AnalysisWindowDuration"
    property int minimumFractionDigits: 1
    property int maximumFractionDigits: 1
    // The window's message shows even when the window is usable (a range clamped to the recording).
    property bool showsMessageOfUsableWindow: false
    property alias notes: notesColumn.data
    width: parent ? parent.width : 0
    padding: 10
    Column {
        width: parent.width
        spacing: 6
        AnalysisHeading { text: card.heading }
        AnalysisComboBox {
            objectName: card.pickerName
            width: parent.width
            model: card.page ? card.page.windowPresetOptions : []
            textRole: "title"
            valueRole: "value"
            currentIndex: card.page && count > 0 ? indexOfValue(card.page.windowPreset) : -1
            // The chosen preset's title even before the list has its entries.
            displayText: card.page ? card.page.windowPresetTitle : ""
            onActivated: card.page.windowPreset = currentValue
        }
        RowLayout {
            visible: card.page && card.page.isCustomWindow
            width: parent.width
            spacing: 8
            KitPanelNumberField {
                Layout.fillWidth: true
                title: "Start"
                unit: "s"
                identifier: card.startName
                objectName: card.startName
                minimumFractionDigits: card.minimumFractionDigits
                maximumFractionDigits: card.maximumFractionDigits
                value: card.page ? card.page.customStart : 0
                onEdited: (value) => card.page.customStart = value
            }
            KitPanelNumberField {
                Layout.fillWidth: true
                title: "Duration"
                unit: "s"
                identifier: card.durationName
                objectName: card.durationName
                minimumFractionDigits: card.minimumFractionDigits
                maximumFractionDigits: card.maximumFractionDigits
                value: card.page ? card.page.customDuration : 0
                onEdited: (value) => card.page.customDuration = value
            }
        }
        Text {
            objectName: card.rangeName
            visible: text !== ""
            text: card.page ? card.page.windowRangeText : ""
            Accessible.name: card.page ? card.page.windowRangeLabel : ""
            font.pointSize: KitMetrics.pointSize(12)
            color: KitPalette.workspaceText
        }
        KitWarningLine {
            width: parent.width
            visible: card.page && card.page.windowMessage !== ""
                     && (card.showsMessageOfUsableWindow || !card.page.isWindowUsable)
            text: card.page ? card.page.windowMessage : ""
        }
        Column {
            id: notesColumn
            width: parent.width
            spacing: 6
        }
    }
}
