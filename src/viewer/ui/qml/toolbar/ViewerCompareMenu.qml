import QtQuick
import QtQuick.Controls.Basic
import Nevoscan.Viewer

// "Compare Side by Side with": the other recordings, then this recording at another time.
Menu {
    id: menu
    objectName: "ViewerCompareMenuContent"
    property ViewerCommands commands: null
    title: "Compare Side by Side"
    MenuItem { text: "Compare Side by Side with"; enabled: false }
    // The list's rows change in place; rows come and go at its end (after the heading).
    Instantiator {
        model: menu.commands ? menu.commands.compareItems : null
        delegate: MenuItem {
            id: entry
            required property var model
            required property int index
            objectName: "ViewerCompareEntry" + index
            text: entry.model.title
            // Inside a component Qt 6.4's qmllint takes this file's root for its base type.
            // qmllint disable type
            onTriggered: menu.commands.run("compareWith", entry.model.recordingId)
            // qmllint enable type
        }
        onObjectAdded: (index, object) => menu.insertItem(index + 1, object)
        onObjectRemoved: (index, object) => menu.takeItem(index + 1)
    }
}
