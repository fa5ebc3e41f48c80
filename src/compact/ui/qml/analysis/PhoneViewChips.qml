pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The row of chips that picks one of a result page's figure views: one chip per title, the chip
// at `selection` on; a tap reports `selected(index)`. The row scrolls sideways and keeps the chosen
// chip in the middle (at once when it first shows, then with a short glide).
ListView {
    id: chips
    property var titles: []
    property int selection: 0
    property string identifierPrefix: "AnalysisView"
    signal selected(int index)

    objectName: "PhoneViewChips"
    orientation: ListView.Horizontal
    spacing: 6
    leftMargin: 16
    rightMargin: 16
    height: 34 + 10
    topMargin: 10
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: titles
    currentIndex: selection >= 0 && selection < titles.length ? selection : -1
    highlightFollowsCurrentItem: false
    // The chosen chip is brought to the middle, held between the row's two margins so that the
    // first and last chips never sit partly off the edge.
    function centreOn(index, animated) {
        const item = chips.itemAtIndex(index)
        if (!item) return
        const least = chips.originX - chips.leftMargin
        const most = Math.max(least, chips.originX + chips.contentWidth + chips.rightMargin - chips.width)
        const target = Math.min(Math.max(item.x + item.width / 2 - chips.width / 2, least), most)
        if (animated) {
            settle.to = target
            settle.restart()
        } else {
            settle.stop()
            chips.contentX = target
        }
    }
    NumberAnimation {
        id: settle
        target: chips
        property: "contentX"
        duration: 250
        easing.type: Easing.OutCubic
    }
    // Once the chips are laid out: at once when the row first shows or changes width, gliding
    // when the choice moves.
    Timer {
        id: centring
        property bool animated: false
        interval: 0
        onTriggered: chips.centreOn(chips.currentIndex, animated)
    }
    function centreLater(animated) {
        centring.animated = animated
        centring.restart()
    }
    onCurrentIndexChanged: centreLater(true)
    onWidthChanged: centreLater(false)
    Component.onCompleted: centreLater(false)

    delegate: PhoneChip {
        id: chip
        required property int index
        required property string modelData
        title: modelData
        isOn: index === chips.selection
        identifier: chips.identifierPrefix + "-" + modelData
        objectName: identifier
        onClicked: chips.selected(chip.index)
    }
}
