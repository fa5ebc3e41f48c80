import QtQuick
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// The Parameters section of a module page over its view-model (`page`): the result's parameter
// rows under `title`, while there is a result (and `shows`).
Column {
    id: card
    property var page
    property string title: "Analysis Parameters"
    property bool shows: true
    width: parent ? parent.width : 300
    AnalysisWorkspaceParameters {
        visible: card.shows && card.page && card.page.hasResult
        width: parent.width
        title: card.title
        Repeater {
            model: card.page ? card.page.parameterRows : null
            delegate: AnalysisMetadataRow {
                required label
                required value
                objectName: "AnalysisParameterRow-" + label
            }
        }
    }
}
