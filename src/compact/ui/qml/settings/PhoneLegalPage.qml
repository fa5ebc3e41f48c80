import QtQuick
import Nevoscan.Compact
import Nevoscan.Settings

// The Settings tab's Legal page: the legal documents' rows.
PhonePage {
    id: page
    property PhoneLegalModel legal: null
    property CompactSettingsModel model: null
    objectName: "PhoneLegalPage"
    hidesTabBar: true

    PhonePageHeader {
        id: header
        title: "Legal"
        leading: "back"
        titleInset: 66
    }
    Flickable {
        anchors.fill: parent
        anchors.topMargin: header.height
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: content
            width: parent.width
            topPadding: 8
            bottomPadding: 16
            PhoneLegalRows { width: parent.width; legal: page.legal }
        }
    }
}
