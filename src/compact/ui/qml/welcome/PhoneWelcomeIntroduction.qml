pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The compact layout's paged first-run welcome: swipeable pages, each a picture, a title, a line
// and a card of short points, ending with "Import Recordings". Every page but the last shows
// "Continue" and a "Skip" at its top-trailing corner; the last shows a second "Skip" under its
// button. Both Skips run `finish`, Import runs `importRecordings`. The body falls back from a
// 210-point picture to a 150-point one and then to scrolling, so the button stays on screen.
// `pictureComponent` draws a page's picture (the application's welcome pictures): it is given
// picture, pageId, dark, bandColor, markSide and cornerRadius.
Item {
    id: welcome
    objectName: "WelcomeIntroduction"
    property var pages: []
    property bool shown: false
    property Component pictureComponent: null
    property int page: 0
    signal finish()
    signal importRecordings()

    visible: opacity > 0
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
    // Each showing starts on the first page.
    onShownChanged: if (shown) page = 0

    Rectangle {
        anchors.fill: parent
        color: PhonePalette.pageGround
        // The welcome takes every tap and scroll meant for the window below.
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onWheel: (wheel) => wheel.accepted = true }
    }

    SwipeView {
        id: pager
        objectName: "WelcomePager"
        anchors.fill: parent
        currentIndex: welcome.page
        onCurrentIndexChanged: welcome.page = currentIndex
        Repeater {
            model: welcome.pages
            delegate: PhoneWelcomePage {
                required property var modelData
                pageData: modelData
                pageCount: welcome.pages.length
                pictureComponent: welcome.pictureComponent
                onContinued: pager.currentIndex = Math.min(pager.count - 1, pageData.id + 1)
                onSkipped: welcome.finish()
                onImported: welcome.importRecordings()
            }
        }
    }
}
