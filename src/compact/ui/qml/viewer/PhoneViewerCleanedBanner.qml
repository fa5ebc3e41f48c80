pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The banner over a cleaned signal, with the switch back to the recorded one. Given less room
// than it wants (`maximumWidth`, negative for no limit), the run's text is cut at its end on its
// one line; the caption and the switch keep their size.
Item {
    id: banner
    property string text
    property bool showsOriginal: false
    property real maximumWidth: -1
    readonly property PhoneViewerColours colours: PhoneViewerColours {}
    readonly property real fixedWidth: 14 + 8 + caption.implicitWidth + 8 + switchFrame.width + 6
    signal showsOriginalToggled(bool on)

    objectName: "ViewerCleanedBanner"
    height: 34
    width: maximumWidth < 0 ? fixedWidth + label.implicitWidth : Math.min(fixedWidth + label.implicitWidth, maximumWidth)
    PhoneViewerChipGround { anchors.fill: parent; shadowOffset: 6 }
    Text {
        id: label
        objectName: "ViewerCleanedBannerText"
        x: 14
        width: Math.max(0, banner.width - banner.fixedWidth)
        anchors.verticalCenter: parent.verticalCenter
        text: banner.text
        textFormat: Text.PlainText
        font: PhoneMetrics.fontOf(13.5, "semibold")
        color: banner.colours.ink
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        id: caption
        x: label.x + label.width + 8
        anchors.verticalCenter: parent.verticalCenter
        text: "Show Original"
        font: PhoneMetrics.fontOf(13.5)
        color: banner.colours.mutedGrey
    }
    Item {
        id: switchFrame
        x: caption.x + caption.implicitWidth + 8
        width: 42
        height: 34
        PhoneSwitch {
            anchors.centerIn: parent
            label: "Show Original"
            identifier: "ViewerShowOriginal"
            isOn: banner.showsOriginal
            scale: 0.8
            onToggled: (on) => banner.showsOriginalToggled(on)
        }
    }
}
