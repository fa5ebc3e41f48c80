import QtQuick
import QtQuick.Controls.Basic

// "Compare Side by Side with": the other recordings, then this recording at another time.
Menu {
    id: menu
    objectName: "ViewerCompareMenuContent"
    property var commands
    title: "Compare Side by Side"
    MenuItem { text: "Compare Side by Side with"; enabled: false }
    Repeater {
        model: menu.commands ? menu.commands.compareItems : []
        MenuItem {
            required property var modelData
            required property int index
            objectName: "ViewerCompareEntry" + index
            text: modelData.title
            onTriggered: menu.commands.run("compareWith", modelData.recordingId)
        }
    }
}
