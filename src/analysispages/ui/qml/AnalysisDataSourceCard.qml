import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// The data source card of a module page's Setup over its view-model (`page`): the source shown,
// the choices when there are two or more, then the current choice's warnings. `optionsNote`
// stands under the choices, `footnote` under the warnings (each only when not empty).
KitPanelCard {
    id: card
    property var page
    property bool showsHeading: true
    property string optionsNote: ""
    property string footnote: ""
    width: parent ? parent.width : 0
    padding: 10
    Column {
        width: parent.width
        spacing: 6
        AnalysisHeading { visible: card.showsHeading; text: "Data Source" }
        RowLayout {
            width: parent.width
            Text { text: "Source"; color: KitPalette.workspaceSecondaryText; font.pointSize: KitMetrics.pointSize(12) }
            Text {
                objectName: "AnalysisDataSourceTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: card.page ? card.page.dataSourceTitle : ""
                color: KitPalette.workspaceText
                font.pointSize: KitMetrics.pointSize(12)
                elide: Text.ElideMiddle
            }
        }
        Repeater {
            model: card.page ? card.page.dataSourceOptions : null
            delegate: KitButton {
                required property string id
                required property string title
                required property bool isSelected
                required property string identifier
                objectName: identifier
                width: parent ? parent.width : 0
                text: title
                isOn: isSelected
                onClicked: card.page.setDataSource(id)
            }
        }
        AnalysisFootnote { width: parent.width; visible: text !== ""; text: card.optionsNote }
        Repeater {
            model: card.page ? card.page.dataSourceWarnings : null
            delegate: KitWarningLine { required property string note; width: parent ? parent.width : 0; text: note }
        }
        AnalysisFootnote { width: parent.width; visible: text !== ""; text: card.footnote }
    }
}
