import QtQuick
import Nevoscan.Compact
import Nevoscan.Settings

// One legal document under its header, whose round button opens the document on the maker's
// website (left out when this build names no website).
PhonePage {
    id: page
    property string title
    property PhoneLegalModel legal: null
    objectName: "PhoneLegalDocument"
    hidesTabBar: true

    PhonePageHeader {
        id: header
        title: page.title
        leading: "back"
        titleInset: 66
        PhoneRoundButton {
            visible: page.legal ? page.legal.hasWebPage : false
            icon: "safari"
            label: page.legal ? page.legal.openInBrowserTitleOf(page.title) : ""
            identifier: "PhoneLegalOpenInBrowser"
            onClicked: if (page.legal) page.legal.openInBrowserOf(page.title)
        }
    }
    Flickable {
        anchors.fill: parent
        anchors.topMargin: header.height
        contentWidth: width
        contentHeight: body.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        PhoneLegalText {
            id: body
            x: 22
            y: 8
            width: parent.width - 44
            rows: page.legal ? page.legal.rowsOf(page.title) : []
            legal: page.legal
        }
    }
}
