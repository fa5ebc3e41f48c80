import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit

// A table and the detail of its chosen row: side by side (each scrolling, the detail
// `detailWidth` wide, 14 apart) from `minimumSideBySideWidth` on, else one scroll view with the
// table above the detail. `scrollToDetail()` brings the detail's top into view.
Item {
    id: split
    property real detailWidth: 320
    property real minimumSideBySideWidth: 760
    property Component table: null
    property Component detail: null
    width: parent ? parent.width : implicitWidth
    readonly property bool sideBySide: KitRules.tableAndDetailSideBySide(width, minimumSideBySideWidth)
    readonly property Item detailItem: (sideBySide ? sideDetail.item : stackedDetail.item) as Item

    function scrollToDetail(animated) {
        if (sideBySide) scroller.scrollTo(detailFlick, 0, animated);
        else scroller.scrollTo(stackedFlick, stackedDetail.y, animated);
    }

    QtObject {
        id: scroller
        function scrollTo(flick, y, animated) {
            const target = Math.max(0, Math.min(y, flick.contentHeight - flick.height));
            if (animated) { scrollAnimation.target = flick; scrollAnimation.to = target; scrollAnimation.restart(); }
            else flick.contentY = target;
        }
    }
    NumberAnimation { id: scrollAnimation; property: "contentY"; duration: 200; easing.type: Easing.InOutQuad }

    // Side by side.
    RowLayout {
        visible: split.sideBySide
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 14
        spacing: 14
        Flickable {
            id: tableFlick
            objectName: "WorkspaceTableScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: sideTable.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Loader {
                id: sideTable
                width: tableFlick.width
                active: split.sideBySide
                sourceComponent: split.table
            }
        }
        Flickable {
            id: detailFlick
            objectName: "WorkspaceDetailScroll"
            Layout.preferredWidth: split.detailWidth
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: sideDetail.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Loader {
                id: sideDetail
                objectName: "WorkspaceListSplitDetail"
                width: detailFlick.width
                active: split.sideBySide
                sourceComponent: split.detail
            }
        }
    }

    // Stacked.
    Flickable {
        id: stackedFlick
        objectName: "WorkspaceStackedScroll"
        visible: !split.sideBySide
        anchors.fill: parent
        contentWidth: width
        contentHeight: stackedColumn.implicitHeight + 14
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: stackedColumn
            x: 16
            width: stackedFlick.width - 32
            spacing: 14
            Loader {
                width: parent.width
                active: !split.sideBySide
                sourceComponent: split.table
            }
            Loader {
                id: stackedDetail
                objectName: "WorkspaceListSplitDetail"
                width: parent.width
                active: !split.sideBySide
                sourceComponent: split.detail
            }
        }
    }
}
