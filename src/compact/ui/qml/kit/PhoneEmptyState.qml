import QtQuick
import Nevoscan.Compact

// What an empty list or page shows: a symbol in a circle, a title, an explaining line and up to
// two actions, a filled button (shown with both `buttonTitle` and `hasButton`) and a text link
// (with `linkTitle` and `hasLink`).
Column {
    id: empty
    property string icon: "tray"
    property string title
    property string line: ""
    property string buttonTitle: ""
    property string buttonIcon: ""
    property bool hasButton: buttonTitle.length > 0
    property string buttonIdentifier: ""
    property string linkTitle: ""
    property bool hasLink: linkTitle.length > 0
    property string linkIdentifier: ""
    signal buttonClicked()
    signal linkClicked()

    width: parent ? parent.width : implicitWidth
    spacing: 0

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 52
        height: 52
        radius: 26
        color: PhonePalette.emptyStateBadgeGround
        PhoneIcon {
            anchors.centerIn: parent
            name: empty.icon
            size: 24
            weight: "medium"
            color: PhonePalette.emptyStateIcon
        }
    }
    Item { width: 1; height: 16 }
    PhoneLineText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: empty.title
        fontName: "emptyStateSemibold17"
        boxHeight: 22
        color: PhonePalette.readingText
    }
    Text {
        readonly property var lines: PhoneMetrics.wrappedLines(17.55, 13.5)
        width: parent.width
        visible: empty.line.length > 0
        topPadding: 4 + lines.padding
        bottomPadding: lines.padding
        leftPadding: 24
        rightPadding: 24
        horizontalAlignment: Text.AlignHCenter
        text: empty.line
        font: PhoneMetrics.font("homeLibraryRegular13_5")
        color: PhonePalette.mutedText
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        lineHeightMode: Text.FixedHeight
        lineHeight: 17.55
    }
    Item {
        visible: empty.hasButton && empty.buttonTitle.length > 0
        width: parent.width
        height: 20 + 42
        Item {
            id: mainButton
            objectName: empty.buttonIdentifier.length > 0 ? empty.buttonIdentifier : "PhoneEmpty-" + empty.buttonTitle
            anchors.horizontalCenter: parent.horizontalCenter
            y: 20
            width: buttonRow.implicitWidth + 44
            height: 42
            opacity: PhoneMetrics.pressedOpacity("pressed", true, buttonArea.down)
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: empty.CompactEnvironment.accentColor
                PhoneShadow {
                    cornerRadius: parent.radius
                    radius: 6
                    offsetY: 4
                    readonly property color tone: empty.CompactEnvironment.accentFillTone
                    color: Qt.rgba(tone.r, tone.g, tone.b, 0.25)
                }
            }
            Row {
                id: buttonRow
                anchors.centerIn: parent
                spacing: 7
                PhoneIcon {
                    visible: empty.buttonIcon.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    name: empty.buttonIcon
                    size: 17
                    weight: "semibold"
                    color: empty.CompactEnvironment.onAccentColor
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: empty.buttonTitle
                    font: PhoneMetrics.fontOf(15.5, "semibold")
                    color: empty.CompactEnvironment.onAccentColor
                    textFormat: Text.PlainText
                }
            }
            PhoneButtonArea {
                id: buttonArea
                targetWidth: 100
                targetHeight: 42
                accessibleName: empty.buttonTitle
                onActivated: empty.buttonClicked()
            }
        }
    }
    Item {
        visible: empty.hasLink && empty.linkTitle.length > 0
        width: parent.width
        height: 16 + 53 / 3
        Item {
            objectName: empty.linkIdentifier.length > 0 ? empty.linkIdentifier : "PhoneEmpty-" + empty.linkTitle
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
            width: linkText.implicitWidth
            height: 53 / 3
            opacity: PhoneMetrics.pressedOpacity("pressed", true, linkArea.down)
            PhoneLineText {
                id: linkText
                text: empty.linkTitle
                fontName: "sectionLinkSemibold13_5"
                color: empty.CompactEnvironment.accentColor
            }
            PhoneButtonArea {
                id: linkArea
                targetWidth: 100
                targetHeight: 18
                accessibleName: empty.linkTitle
                onActivated: empty.linkClicked()
            }
        }
    }
}
