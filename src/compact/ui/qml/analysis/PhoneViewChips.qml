pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The row of chips that picks one of a result page's figure views: one chip per title, the chip
// at `selection` on; a tap reports `selected(index)`. The row scrolls sideways and keeps the chosen
// chip in the middle (at once when it first shows, then with a short spring).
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
    highlightRangeMode: ListView.ApplyRange
    preferredHighlightBegin: width / 2 - 40
    preferredHighlightEnd: width / 2 + 40
    highlightMoveDuration: 250
    currentIndex: selection >= 0 && selection < titles.length ? selection : -1
    Component.onCompleted: {
        positionViewAtIndex(currentIndex, ListView.Center)
        keepInside()
    }
    // Centring leaves the side margins out of its bounds, so the first chip would sit partly
    // under the left edge: the row is held between its two margins.
    function keepInside() {
        const least = originX - leftMargin
        const most = Math.max(least, originX + contentWidth + rightMargin - width)
        contentX = Math.min(Math.max(contentX, least), most)
    }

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
