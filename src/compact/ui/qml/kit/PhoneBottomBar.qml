import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// The bar of action buttons pinned to the bottom of a page or sheet: an optional note above the
// buttons (10 points apart) and a ground that fades out upwards over the content. Anchor it to
// the bottom of its page; a page's bar (not in a sheet) hides the tab bar (PhonePage.hidesTabBar).
Item {
    id: bar
    property string note: ""
    property bool inSheet: false
    default property alias buttons: buttonRow.data
    readonly property color ground: inSheet ? PhonePalette.sheetGround : PhonePalette.pageGround
    readonly property real topPadding: PhoneMetrics.bottomBarTopPadding(note.length > 0, inSheet)

    width: parent ? parent.width : implicitWidth
    implicitHeight: topPadding + column.implicitHeight + 12

    // With a note: an 18-point fade above the bar and solid ground under it; without: one fade
    // over the bar that reaches solid ground at 30 % (sheet) or 32 % (page) of its height.
    Rectangle {
        visible: bar.note.length > 0
        y: -18
        width: parent.width
        height: 18
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(bar.ground.r, bar.ground.g, bar.ground.b, 0) }
            GradientStop { position: 1; color: bar.ground }
        }
    }
    Rectangle {
        anchors.fill: parent
        color: bar.note.length > 0 ? bar.ground : "transparent"
        gradient: bar.note.length > 0 ? null : fade
        Gradient {
            id: fade
            GradientStop { position: 0; color: Qt.rgba(bar.ground.r, bar.ground.g, bar.ground.b, 0) }
            GradientStop { position: PhoneMetrics.bottomBarFadeStop(bar.inSheet); color: bar.ground }
            GradientStop { position: 1; color: bar.ground }
        }
    }
    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        y: bar.topPadding
        spacing: 5
        Text {
            visible: bar.note.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: bar.note
            font: PhoneMetrics.fontOf(12)
            color: PhonePalette.tertiaryText
            maximumLineCount: 1
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        RowLayout {
            id: buttonRow
            width: parent.width
            spacing: 10
        }
    }
}
