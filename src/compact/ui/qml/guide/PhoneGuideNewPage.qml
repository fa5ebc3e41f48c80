pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// "New in 1.2": every new or narrow-layout entry, area by area; areas without one show nothing.
PhonePage {
    id: page
    objectName: "PhoneGuideNewPage"
    property PhoneGuideModel guide: null
    hidesTabBar: true
    color: PhonePalette.pageGround

    PhonePageHeader { id: header; title: "New in 1.2"; leading: "back" }
    Flickable {
        id: scroll
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}
        Column {
            id: column
            width: scroll.width
            bottomPadding: 26
            Text {
                x: 22
                width: parent.width - 44
                topPadding: 4
                font.pixelSize: 14
                color: PhonePalette.secondaryText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                text: "What version 1.2 added, area by area."
            }
            PhoneGuideRowList { guide: page.guide; rows: page.guide ? page.guide.newRows : null }
        }
    }
}
