import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// A fixed left column and a flexible right column, each scrolling, with a rule between them,
// from `minimumSideBySideWidth` on (the left column min(W / 2, leftWidth [+ 32])); below it one
// scroll view with the left content, a rule and the right content, 14 apart.
Item {
    id: columns
    property real leftWidth: 300
    property bool leftWidthIncludesMargins: false
    property real minimumSideBySideWidth: 720
    // The left and right contents (QML items already own `left` and `right` as anchor lines).
    property Component leftColumn: null
    property Component rightColumn: null
    readonly property var layout: KitRules.panelColumns(width, leftWidth, leftWidthIncludesMargins,
                                                                 minimumSideBySideWidth)
    readonly property bool sideBySide: layout.sideBySide

    Row {
        visible: columns.sideBySide
        anchors.fill: parent
        Flickable {
            id: leftFlick
            objectName: "WorkspacePanelColumnsLeft"
            width: columns.layout.leftWidth
            height: parent.height
            contentWidth: width
            contentHeight: leftLoader.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Loader {
                id: leftLoader
                x: 16; y: 16
                width: leftFlick.width - 32
                active: columns.sideBySide
                sourceComponent: columns.leftColumn
            }
        }
        Rectangle { objectName: "WorkspacePanelColumnsRule"; width: 1; height: parent.height; color: KitPalette.line }
        Flickable {
            id: rightFlick
            objectName: "WorkspacePanelColumnsRight"
            width: columns.layout.rightWidth
            height: parent.height
            contentWidth: width
            contentHeight: rightLoader.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Loader {
                id: rightLoader
                x: 16; y: 16
                width: rightFlick.width - 32
                active: columns.sideBySide
                sourceComponent: columns.rightColumn
            }
        }
    }
    Flickable {
        id: stacked
        objectName: "WorkspacePanelColumnsStacked"
        visible: !columns.sideBySide
        anchors.fill: parent
        contentWidth: width
        contentHeight: stackedColumn.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: stackedColumn
            x: 16; y: 16
            width: stacked.width - 32
            spacing: 14
            Loader { width: parent.width; active: !columns.sideBySide; sourceComponent: columns.leftColumn }
            Rectangle { width: parent.width; height: 1; color: KitPalette.line }
            Loader { width: parent.width; active: !columns.sideBySide; sourceComponent: columns.rightColumn }
        }
    }
}
