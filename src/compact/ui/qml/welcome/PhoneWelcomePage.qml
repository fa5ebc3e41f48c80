pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Compact

// One page of the compact welcome: its body (picture, title, line, points card, page marks) in
// the first layout that fits above the primary button, the button, and the page's Skip.
Item {
    id: page
    property var pageData: ({ id: 0, title: "", line: "", picture: "mark", points: [] })
    property int pageCount: 1
    property Component pictureComponent: null
    readonly property bool isLast: PhoneRules.welcomeIsLastPage(pageData.id, pageCount)
    // What the body's column takes besides its picture and the space above it.
    readonly property real restHeight: 22 + titleText.height + lineText.height + 18 + pointsCard.height + 16 + 7
    // The top-trailing Skip stands above the picture where the two would meet (a window about as
    // narrow as the picture): the picture then starts 8 points under it.
    readonly property real pictureWidth: Math.min(342, width - 32)
    readonly property bool skipMeetsPicture: !isLast && (width + pictureWidth) / 2 > skip.x
    readonly property real skipClearance: skipMeetsPicture ? skip.y + skip.height + 8 : 0
    readonly property var layout: PhoneRules.welcomeBody(bodyArea.height, Math.max(46, skipClearance) + 210 + restHeight,
                                                         Math.max(24, skipClearance) + 150 + restHeight)
    signal continued()
    signal skipped()
    signal imported()

    objectName: "WelcomePage-" + pageData.id

    // The top-trailing Skip, on every page but the last.
    Item {
        id: skip
        objectName: "WelcomeSkip"
        visible: !page.isLast
        z: 2
        anchors.right: parent.right
        anchors.rightMargin: 20
        y: 14
        width: skipText.implicitWidth
        height: 59 / 3
        opacity: PhoneMetrics.pressedOpacity("pressed", true, skipArea.down)
        Text {
            id: skipText
            anchors.verticalCenter: parent.verticalCenter
            text: "Skip"
            font: PhoneMetrics.fontOf(15, "semibold")
            color: page.CompactEnvironment.accentColor
            textFormat: Text.PlainText
        }
        PhoneButtonArea {
            id: skipArea
            // 7 points more above and below, none beside.
            targetWidth: 44
            targetHeight: 30
            accessibleName: "Skip"
            onActivated: page.skipped()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.bottomMargin: 6
        spacing: 0

        Item {
            id: bodyArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: page.layout.scrolls

            Flickable {
                anchors.fill: parent
                interactive: page.layout.scrolls
                contentWidth: width
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: column
                    width: parent.width
                    spacing: 0
                    Item { width: 1; height: Math.max(page.layout.pictureTop, page.skipClearance) }
                    Rectangle {
                        objectName: "WelcomePicture"
                        anchors.horizontalCenter: parent.horizontalCenter
                        // 342 points, kept 16 points inside a window narrower than the phone's.
                        width: page.pictureWidth
                        height: page.layout.pictureHeight
                        radius: 24
                        color: PhonePalette.cardGround
                        Accessible.ignored: true
                        PhoneCardShadow { cornerRadius: 24 }
                        Loader {
                            width: parent.width
                            height: parent.height
                            sourceComponent: page.pictureComponent
                            onLoaded: {
                                item.picture = Qt.binding(() => page.pageData.picture)
                                item.pageId = Qt.binding(() => page.pageData.id)
                                item.dark = Qt.binding(() => PhonePalette.isDark)
                                item.bandColor = Qt.binding(() => PhonePalette.cardGround)
                                item.markSide = Qt.binding(() => PhoneRules.welcomeMarkSide(page.layout.pictureHeight))
                                item.cornerRadius = 24
                            }
                        }
                        // The picture's round bottom corners.
                        PhoneCornerMask { radius: 24; color: PhonePalette.pageGround }
                    }
                    Item { width: 1; height: 22 }
                    Text {
                        id: titleText
                        width: parent.width
                        height: 98 / 3
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: page.pageData.title
                        font: PhoneMetrics.font("welcomeIntroductionBold25", -0.375)
                        color: PhonePalette.primaryText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        // On the narrowest windows the title shrinks to 80 % before it is cut.
                        fontSizeMode: Text.HorizontalFit
                        minimumPointSize: font.pointSize * 0.8
                        leftPadding: 12
                        rightPadding: 12
                        textFormat: Text.PlainText
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        id: lineText
                        readonly property var lines: PhoneMetrics.wrappedLines(21.3, 15)
                        width: parent.width
                        leftPadding: 30
                        rightPadding: 30
                        topPadding: 5 + lines.padding
                        bottomPadding: lines.padding
                        horizontalAlignment: Text.AlignHCenter
                        text: page.pageData.line
                        font: PhoneMetrics.font("welcomeIntroductionRegular15")
                        color: PhonePalette.subtitleText
                        wrapMode: Text.Wrap
                        lineHeightMode: Text.FixedHeight
                        lineHeight: 21.3
                        textFormat: Text.PlainText
                    }
                    Item { width: 1; height: 18 }
                    Item {
                        id: pointsCard
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(370, parent.width - 32)
                        height: points.implicitHeight + 12
                        Rectangle {
                            anchors.fill: parent
                            radius: 20
                            color: PhonePalette.cardGround
                            PhoneCardShadow { cornerRadius: 20 }
                        }
                        Column {
                            id: points
                            y: 6
                            width: parent.width
                            CompactEnvironment.phoneOnCard: true
                            Repeater {
                                model: page.pageData.points
                                delegate: Item {
                                    id: point
                                    required property int index
                                    required property var modelData
                                    width: points.width
                                    height: pointColumn.implicitHeight + 18
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: modelData.title + ", " + modelData.detail
                                    PhoneSeparator {
                                        visible: point.index > 0
                                        leading: 49
                                    }
                                    PhoneIcon {
                                        x: 16
                                        y: 9 + 1
                                        name: point.modelData.symbol
                                        size: 20
                                        weight: "regular"
                                        color: point.CompactEnvironment.accentColor
                                    }
                                    Column {
                                        id: pointColumn
                                        x: 16 + 20 + 13
                                        y: 9
                                        width: point.width - x - 16
                                        spacing: 1
                                        Text {
                                            width: parent.width
                                            text: point.modelData.title
                                            font: PhoneMetrics.font("welcomeIntroductionSemibold15")
                                            color: PhonePalette.primaryText
                                            wrapMode: Text.Wrap
                                            lineHeightMode: Text.FixedHeight
                                            lineHeight: 19.5
                                            textFormat: Text.PlainText
                                        }
                                        Text {
                                            width: parent.width
                                            text: point.modelData.detail
                                            font: PhoneMetrics.font("welcomeIntroductionRegular13")
                                            color: PhonePalette.detailText
                                            wrapMode: Text.Wrap
                                            lineHeightMode: Text.FixedHeight
                                            lineHeight: 17.94
                                            textFormat: Text.PlainText
                                        }
                                    }
                                }
                            }
                        }
                    }
                    Item { width: 1; height: 16 }
                    Row {
                        objectName: "WelcomePageMarks"
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 7
                        readonly property string spokenLabel: PhoneRules.welcomeMarksLabel(page.pageData.id, page.pageCount)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: spokenLabel
                        Repeater {
                            model: page.pageCount
                            delegate: Rectangle {
                                required property int index
                                width: index === page.pageData.id ? 20 : 7
                                height: 7
                                radius: 3.5
                                color: index === page.pageData.id ? page.CompactEnvironment.accentColor
                                                                  : PhonePalette.welcomeIntroductionTone
                            }
                        }
                    }
                    Item { width: 1; height: 7 }
                }
            }
        }

        PhoneButton {
            objectName: PhoneRules.welcomePrimaryIdentifier(page.isLast)
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            kind: "primary"
            text: PhoneRules.welcomePrimaryTitle(page.isLast)
            onClicked: page.isLast ? page.imported() : page.continued()
        }
        Item {
            objectName: "WelcomeSkipLast"
            visible: page.isLast
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 14
            implicitWidth: lastSkip.implicitWidth
            implicitHeight: 19
            opacity: PhoneMetrics.pressedOpacity("pressed", true, lastSkipArea.down)
            Text {
                id: lastSkip
                anchors.verticalCenter: parent.verticalCenter
                text: "Skip"
                font: PhoneMetrics.font("welcomeIntroductionSemibold14_5")
                color: page.CompactEnvironment.accentColor
                textFormat: Text.PlainText
            }
            PhoneButtonArea {
                id: lastSkipArea
                targetWidth: 44
                targetHeight: 30
                accessibleName: "Skip"
                onActivated: page.skipped()
            }
        }
    }
}
