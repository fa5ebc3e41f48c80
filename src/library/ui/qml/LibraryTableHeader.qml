import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit

// The column titles over the library list; NAME, DURATION and CHANNELS sort it.
Item {
    id: tableHeader
    property var page          // the LibraryPageController
    property string density: "full"

    LibraryStyle { id: looks }

    implicitHeight: 28
    width: parent ? parent.width : implicitWidth

    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }

    component SortButton: Item {
        id: button
        property var page
        property string title
        property string column
        readonly property bool current: page && page.sortColumn === column
        LibraryStyle { id: buttonStyle }
        objectName: "LibrarySort-" + column
        implicitWidth: label.implicitWidth
        implicitHeight: 28
        Accessible.role: Accessible.Button
        Accessible.name: "Sort by " + title.toLowerCase()
        Accessible.onPressAction: page.pressSortColumn(column)
        ToolTip.visible: hover.hovered
        ToolTip.text: "Sort by " + title.toLowerCase()
        HoverHandler { id: hover }
        TapHandler { onTapped: button.page.pressSortColumn(button.column) }
        Row {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Text {
                text: button.title
                font.pointSize: buttonStyle.pt(11)
                font.weight: Font.DemiBold
                color: button.current ? buttonStyle.secondaryText : buttonStyle.tertiaryText
            }
            Text {
                visible: button.current
                anchors.verticalCenter: parent.verticalCenter
                text: button.page && button.page.sortAscending ? "\u2303" : "\u2304"
                font.pointSize: buttonStyle.pt(8)
                font.weight: Font.Bold
                color: buttonStyle.secondaryText
            }
        }
    }
    component PlainTitle: Text {
        font.pointSize: KitMetrics.pointSize(11)
        font.weight: Font.DemiBold
        color: KitPalette.platformTertiary
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 10
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            SortButton { page: tableHeader.page; title: "NAME"; column: "name" }
        }
        Item { Layout.preferredWidth: 78; Layout.fillHeight: true; SortButton { page: tableHeader.page; title: "DURATION"; column: "duration" } }
        Item { Layout.preferredWidth: 74; Layout.fillHeight: true; SortButton { page: tableHeader.page; title: "CHANNELS"; column: "channels" } }
        PlainTitle { visible: tableHeader.density === "full"; text: "FORMAT"; Layout.preferredWidth: 72 }
        PlainTitle {
            visible: tableHeader.density !== "compact"
            text: "WORKFLOW"
            Layout.preferredWidth: tableHeader.density === "full" ? 230 : 170
        }
    }
}
