import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.App

// The wide layout's first-run welcome: a card over the dimmed window that pages through the
// welcome pages and ends with the button that starts importing recordings.
Item {
    id: card
    objectName: "WorkspaceWelcomeCard"

    property bool dark: false
    property color accentColor: "#007aff"
    property alias pages: cardState.pages
    property bool shown: false
    readonly property alias cardModel: cardState

    signal finish()
    signal importRecordings()

    visible: opacity > 0
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
    // Each showing starts on the first page.
    onShownChanged: if (shown) {
        made = true
        cardState.restart()
    }

    readonly property color cardColor: dark ? "#2e2e2e" : "#ffffff"
    readonly property color bandColor: dark ? "#1e1e1e" : "#f4f5f8"
    readonly property color hairline: dark ? Qt.rgba(1, 1, 1, 0.14) : "#dcdfe6"
    readonly property color pointColor: dark ? Qt.rgba(1, 1, 1, 0.06) : "#f6f7f9"
    readonly property color titleColor: dark ? "#f2f3f5" : "#1c1d21"
    readonly property color lineColor: dark ? "#a9adb8" : "#666b78"
    readonly property color skipColor: dark ? "#7b808c" : "#858a95"

    WelcomeCardModel {
        id: cardState
        onImportRequested: card.importRecordings()
        onFinishRequested: card.finish()
    }

    FocusScope {
        id: keys
        anchors.fill: parent
        focus: card.shown
        Keys.onEscapePressed: cardState.skip()
        Keys.onReturnPressed: cardState.primary()
        Keys.onEnterPressed: cardState.primary()
    }
    onVisibleChanged: if (visible) keys.forceActiveFocus()

    // The card's content is made the first time the card is to show, and kept after that for its
    // fade and any later showing: a launch past the welcome (and a compact window) makes none.
    property bool made: false
    Component.onCompleted: if (shown) made = true
    Loader {
        anchors.fill: parent
        active: card.made
        sourceComponent: Component {
            Item {
                // The backdrop takes every click and scroll meant for the window below.
                Rectangle {
                    anchors.fill: parent
                    color: Qt.rgba(0, 0, 0, 0.28)
                    Accessible.ignored: true
                    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true; onWheel: (w) => w.accepted = true }
                }

                // The shadow, black at 28 % spread about 30 pt and 24 pt down, as rings that fade outwards.
                Repeater {
                    model: 10
                    delegate: Rectangle {
                        readonly property real spread: 3 * (index + 1)
                        x: body.x - spread; y: body.y + 24 - spread
                        width: body.width + 2 * spread; height: body.height + 2 * spread
                        radius: 18 + spread
                        color: Qt.rgba(0, 0, 0, 0.05 * (1 - index / 10))
                    }
                }

                Rectangle {
                    id: body
                    objectName: "WelcomeIntroduction"
                    Accessible.role: Accessible.Grouping
                    Accessible.name: "Welcome"
                    anchors.centerIn: parent
                    width: 660
                    height: column.implicitHeight
                    radius: 18
                    color: card.cardColor

                    Column {
                        id: column
                        width: parent.width

                        WelcomePicture {
                            objectName: "WelcomePicture"
                            width: 660
                            height: 200
                            // Qt 6.4's qmllint does not know the keys of a map from C++.
                            // qmllint disable type
                            picture: cardState.shownPage.picture || ""
                            pageId: cardState.shownPage.id === undefined ? -1 : cardState.shownPage.id
                            // qmllint enable type
                            dark: card.dark
                            bandColor: card.bandColor
                            Accessible.ignored: true
                        }

                        Item {
                            width: parent.width
                            height: textBlock.implicitHeight + 44

                            Column {
                                id: textBlock
                                x: 34; y: 22
                                width: parent.width - 68
                                visible: cardState.shownIndex >= 0

                                Label {
                                    objectName: "WelcomeTitle"
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    // Qt 6.4's qmllint does not know the keys of a map from C++.
                                    // qmllint disable type
                                    text: cardState.shownPage.title || ""
                                    // qmllint enable type
                                    font.pixelSize: 26
                                    font.bold: true
                                    font.letterSpacing: -0.26
                                    color: card.titleColor
                                    Accessible.role: Accessible.Heading
                                }
                                Item { width: 1; height: 5 }
                                Label {
                                    objectName: "WelcomeLine"
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.Wrap
                                    // Qt 6.4's qmllint does not know the keys of a map from C++.
                                    // qmllint disable type
                                    text: cardState.shownPage.line || ""
                                    font.pixelSize: 15
                                    color: card.lineColor
                                }
                                Item { width: 1; height: 20 }
                                Row {
                                    id: points
                                    objectName: "WelcomePoints"
                                    width: parent.width
                                    spacing: 14
                                    readonly property var list: cardState.shownPage.points || []
                                    // qmllint enable type
                                    readonly property real boxWidth: list.length > 0
                                        ? (width - spacing * (list.length - 1)) / list.length : 0
                                    readonly property real boxHeight: {
                                        let h = 0
                                        for (let i = 0; i < pointRepeater.count; ++i)
                                            h = Math.max(h, pointRepeater.itemAt(i) ? pointRepeater.itemAt(i).contentHeight : 0)
                                        return h + 24
                                    }
                                    Repeater {
                                        id: pointRepeater
                                        model: points.list
                                        delegate: Rectangle {
                                            objectName: "WelcomePoint_" + modelData.title
                                            readonly property real contentHeight: pointColumn.implicitHeight
                                            width: points.boxWidth
                                            height: points.boxHeight
                                            radius: 12
                                            color: card.pointColor
                                            Column {
                                                id: pointColumn
                                                x: 14; y: 12
                                                width: parent.width - 28
                                                KitSymbol {
                                                    name: modelData.symbol
                                                    color: card.accentColor
                                                    size: 18
                                                    width: 20; height: 20
                                                }
                                                Item { width: 1; height: 8 }
                                                Label {
                                                    width: parent.width
                                                    wrapMode: Text.Wrap
                                                    text: modelData.title
                                                    font.pixelSize: 14
                                                    font.weight: Font.DemiBold
                                                    color: card.titleColor
                                                }
                                                Item { width: 1; height: 3 }
                                                Label {
                                                    width: parent.width
                                                    wrapMode: Text.Wrap
                                                    text: modelData.detail
                                                    font.pixelSize: 12
                                                    color: card.lineColor
                                                }
                                            }
                                        }
                                    }
                                }
                                Item { width: 1; height: 16 }
                                Row {
                                    objectName: "WelcomePageDots"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    spacing: 7
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: cardState.dotsLabel
                                    Repeater {
                                        model: cardState.pageCount
                                        delegate: Rectangle {
                                            height: 7
                                            radius: 3.5
                                            width: index === cardState.shownIndex ? 20 : 7
                                            color: index === cardState.shownIndex ? card.accentColor : card.hairline
                                            Behavior on width { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
                                        }
                                    }
                                }
                                Item { width: 1; height: 20 }
                                Item {
                                    width: parent.width
                                    height: 34
                                    AbstractButton {
                                        id: skip
                                        objectName: "WelcomeSkip"
                                        anchors.left: parent.left
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: "Skip"
                                        Accessible.name: text
                                        contentItem: Label {
                                            text: skip.text
                                            font.pixelSize: 13
                                            font.weight: Font.Medium
                                            color: card.skipColor
                                        }
                                        onClicked: cardState.skip()
                                    }
                                    AbstractButton {
                                        id: primary
                                        objectName: cardState.primaryIdentifier
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        height: 34
                                        leftPadding: 16
                                        rightPadding: 16
                                        text: cardState.primaryTitle
                                        Accessible.name: text
                                        contentItem: Label {
                                            text: primary.text
                                            font.pixelSize: 14
                                            font.weight: Font.DemiBold
                                            color: "#ffffff"
                                            verticalAlignment: Text.AlignVCenter
                                        }
                                        background: Rectangle {
                                            radius: 8
                                            color: primary.down ? Qt.darker(card.accentColor, 1.15) : card.accentColor
                                        }
                                        onClicked: cardState.primary()
                                    }
                                }
                            }
                        }
                    }

                    // Hairline border, 0.5 pt inside the edge at 60 %.
                    Rectangle {
                        anchors.fill: parent
                        radius: 18
                        color: "transparent"
                        border.width: 0.5
                        border.color: card.hairline
                        opacity: 0.6
                    }
                }
            }
        }
    }
}
