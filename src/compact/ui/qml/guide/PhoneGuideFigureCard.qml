pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact
import Nevoscan.Guide

// The card of an illustrated figure: "Sample data" at its top right, the picture laid out at its
// kind's design width and scaled down (never up) to the room it has, and over it the numbered
// badges of the kind's marks, the lit one outlined. The picture takes no input; the card reads
// as one element labelled with the kind's caption.
Item {
    id: card
    property string kind
    property int lit: 0
    readonly property var info: PhoneGuideRules.figure(kind)
    readonly property real designWidth: info.designWidth || 402
    readonly property real available: area.width
    readonly property real pictureScale: PhoneGuideRules.figureScale(available, designWidth)
    property var badges: []

    function refresh() { badges = PhoneGuideRules.badges(kind, picture, lit, pictureScale) }
    onLitChanged: refresh()
    onPictureScaleChanged: refreshLater.restart()

    objectName: "GuideFigure-" + kind
    width: parent ? parent.width : 390
    implicitHeight: ground.height + 10
    Accessible.role: Accessible.Graphic
    Accessible.name: info.caption || ""

    Rectangle {
        id: ground
        x: 16
        y: 10
        width: parent.width - 32
        height: label.height + 6 + area.height + 16 + 2
        radius: 16
        color: PhonePalette.cardGround
        PhoneCardShadow { cornerRadius: 16 }
        Rectangle {
            id: label
            anchors.right: parent.right
            anchors.rightMargin: 8
            y: 8
            width: labelText.implicitWidth + 12
            height: 13.67 + 4
            radius: 6
            color: PhonePalette.guideFigureCardFill
            Text {
                id: labelText
                anchors.centerIn: parent
                text: "Sample data"
                font: PhoneMetrics.fontOf(10.5, "semibold")
                color: PhonePalette.isDark ? PhonePalette.versionTagTone2 : PhonePalette.versionTagText
            }
        }
        // The 0.5-point edge around the picture.
        Rectangle {
            x: area.x - 0.5
            y: area.y - 0.5
            width: area.width + 1
            height: area.height + 1
            radius: 10.5
            color: PhonePalette.controlStroke
        }
        Item {
            id: area
            x: 8
            y: label.y + label.height + 6
            width: parent.width - 16
            height: Math.max(card.pictureScale * holder.height, 1)
            clip: true
            // A card wider than the design width keeps the picture at the leading edge; the
            // figure ground continues beside it rather than the edge's hairline colour.
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: PhonePalette.pageGround
            }
            Item {
                id: holder
                width: card.designWidth
                height: picture.height
                transformOrigin: Item.TopLeft
                scale: card.pictureScale
                PhoneGuidePicture {
                    id: picture
                    objectName: "GuidePicture-" + card.kind
                    width: card.designWidth
                    kind: card.kind
                    onHeightChanged: refreshLater.restart()
                }
                // The badges, in picture units (their sizes already divided by the scale).
                Repeater {
                    model: card.badges
                    delegate: Item {
                        id: badgeCell
                        required property var modelData
                        Rectangle {
                            objectName: "GuideFigureHighlight-" + badgeCell.modelData.number
                            visible: badgeCell.modelData.isLit
                            x: badgeCell.modelData.hx
                            y: badgeCell.modelData.hy
                            width: badgeCell.modelData.hw
                            height: badgeCell.modelData.hh
                            radius: badgeCell.modelData.hr
                            color: Qt.alpha(PhonePalette.guideFigureMarkTone, 0.08)
                            border.color: PhonePalette.guideFigureMarkTone
                            border.width: badgeCell.modelData.hl
                        }
                        Rectangle {
                            objectName: "GuideFigureBadge-" + badgeCell.modelData.number
                            x: badgeCell.modelData.x - badgeCell.modelData.diameter / 2
                            y: badgeCell.modelData.y - badgeCell.modelData.diameter / 2
                            width: badgeCell.modelData.diameter
                            height: badgeCell.modelData.diameter
                            radius: badgeCell.modelData.diameter / 2
                            color: PhonePalette.guideFigureMarkTone
                            border.color: PhonePalette.cardGround
                            border.width: badgeCell.modelData.ring
                            Text {
                                anchors.centerIn: parent
                                text: String(badgeCell.modelData.number)
                                font.pixelSize: badgeCell.modelData.fontSize
                                font.weight: Font.Black
                                color: "white"
                            }
                        }
                    }
                }
            }
            UserGuideFigureShield { anchors.fill: parent }
        }
    }
    Component.onCompleted: refreshLater.restart()
    // The marks are read once the picture has been laid out.
    Timer {
        id: refreshLater
        interval: 0
        onTriggered: card.refresh()
    }
}
