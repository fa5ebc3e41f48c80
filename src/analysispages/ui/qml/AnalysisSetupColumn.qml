import QtQuick
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// The Setup column of a module page over its view-model (`page`): the page's `leading` cards,
// the data source card, the page's `afterDataSource` items, the window card, the page's method
// cards (`methodCards: [ ... ]`), the channel list and the analysed channels line. The cards'
// own settings are reached through `dataSourceCard`, `windowCard` and `channelsCard`
// (`windowCard.pickerName: ...`); the analysed channels line shows when it has a name
// (`analyzedChannelsName`).
Column {
    id: column
    property var page
    property alias leading: leadingColumn.data
    property alias afterDataSource: afterDataSourceColumn.data
    property alias methodCards: methodColumn.data
    readonly property alias dataSourceCard: dataSourceItem
    readonly property alias windowCard: windowItem
    readonly property alias channelsCard: channelsItem
    property string analyzedChannelsName: ""
    width: parent ? parent.width : 280
    spacing: 12

    Column {
        id: leadingColumn
        width: parent.width
        spacing: 12
    }
    AnalysisDataSourceCard {
        id: dataSourceItem
        page: column.page
    }
    Column {
        id: afterDataSourceColumn
        width: parent.width
        spacing: 12
    }
    AnalysisWindowCard {
        id: windowItem
        page: column.page
    }
    Column {
        id: methodColumn
        width: parent.width
        spacing: 12
    }
    AnalysisChannelsCard {
        id: channelsItem
        page: column.page
    }
    AnalysisFootnote {
        objectName: column.analyzedChannelsName
        visible: column.analyzedChannelsName !== ""
        width: parent.width
        text: column.page ? column.page.analyzedChannelsText : ""
    }
}
