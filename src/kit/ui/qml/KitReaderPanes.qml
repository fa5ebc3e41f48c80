import QtQuick
import Nevoscan.Kit

// A list of documents beside the chosen one's text: side by side from 560 points on (the list
// min(0.42 W, listWidth) wide), else the list above the article, min(max(0.4 H, 150), 300) high;
// a hairline between the panes and along their top.
Item {
    id: panes
    property real listWidth: 240
    property alias rows: listPane.data
    property alias article: articlePane.data
    width: parent ? parent.width : implicitWidth
    readonly property var layout: KitRules.readerPanes(width, height, listWidth)

    Rectangle {
        id: listPane
        objectName: "WorkspaceReaderList"
        width: panes.layout.sideBySide ? panes.layout.listWidth : panes.width
        height: panes.layout.sideBySide ? panes.height : panes.layout.listHeight
        color: KitPalette.withOpacity(KitPalette.insetGround, 0.4)
        clip: true
    }
    Rectangle {
        id: divider
        x: panes.layout.sideBySide ? listPane.width : 0
        y: panes.layout.sideBySide ? 0 : listPane.height
        width: panes.layout.sideBySide ? 1 : panes.width
        height: panes.layout.sideBySide ? panes.height : 1
        color: KitPalette.line
    }
    Item {
        id: articlePane
        objectName: "WorkspaceReaderArticle"
        x: panes.layout.sideBySide ? divider.x + 1 : 0
        y: panes.layout.sideBySide ? 0 : divider.y + 1
        width: panes.width - x
        height: panes.height - y
        clip: true
    }
    Rectangle { width: panes.width; height: 1; color: KitPalette.line; z: 2 }
}
