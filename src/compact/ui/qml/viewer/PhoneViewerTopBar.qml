pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The bar across the top of the compact viewer: back, the recording's name as the
// recent-recordings menu, the page group around the current time, and the display chips with
// More. It keeps no state: every text, flag and action comes from the viewer. It is one line
// where that line holds every chip beside at least a 40-point name; in a narrower window the
// chips take a second line of their own at the trailing edge, so none of them is ever left out.
Item {
    id: bar
    property string name
    property string time
    property string windowText
    property string scaleText
    property string rowsText: ""
    property bool isTimeOn: false
    property bool isDisplayOn: false
    property bool isMoreOn: false
    property bool isCovered: false
    // [{id, name, place, isCurrent}]
    property var recents: []
    readonly property PhoneViewerColours colours: PhoneViewerColours {}
    signal back()
    signal previous()
    signal next()
    signal timeTapped()
    signal display()
    signal more()
    signal showAll()
    signal recentChosen(string id)

    readonly property real lineHeight: 38
    readonly property bool chipsBelow: width < backButton.width + 8 + 40 + 8 + pageGroup.width + 8
                                               + chips.implicitWidth + 8 + moreButton.width

    objectName: "ViewerTopBar"
    height: chipsBelow ? 2 * lineHeight : lineHeight

    PhoneViewerRoundButton {
        id: backButton
        objectName: "ViewerBackButton"
        identifier: "ViewerBackButton"
        accessibleName: "Back"
        y: (bar.lineHeight - height) / 2
        icon: "chevron.left"
        onClicked: bar.back()
    }

    PhonePressedButton {
        id: nameButton
        objectName: "ViewerRecordingMenu"
        identifier: "ViewerRecordingMenu"
        accessibleName: bar.name
        Accessible.description: "Recent recordings"
        anchors.left: backButton.right
        anchors.leftMargin: 8
        y: (bar.lineHeight - height) / 2
        width: Math.min(nameText.implicitWidth + 29, Math.max(40, pageGroup.x - backButton.width - 16))
        height: 32
        onClicked: recentsMenu.open()
        Row {
            id: nameRow
            x: 6
            width: parent.width - 12
            height: parent.height
            spacing: 4
            Text {
                id: nameText
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - 17)
                text: bar.name
                font: PhoneMetrics.fontOf(15, "semibold")
                color: bar.colours.ink
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            PhoneIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.down"
                size: 13
                weight: "bold"
                color: bar.colours.chevronDown
            }
        }
        PhoneMenu {
            id: recentsMenu
            objectName: "ViewerRecentsMenu"
            y: nameButton.height
            Repeater {
                model: bar.recents
                delegate: MenuItem {
                    id: recent
                    required property var modelData
                    objectName: "ViewerRecent-" + modelData.name
                    text: modelData.name + "  at " + modelData.place.replace(/^at /, "")
                    checkable: true
                    checked: modelData.isCurrent
                    onTriggered: bar.recentChosen(recent.modelData.id)
                }
            }
            MenuItem {
                objectName: "ViewerRecentsEmpty"
                visible: bar.recents.length === 0
                height: visible ? implicitHeight : 0
                enabled: false
                text: "No other recordings"
            }
        }
    }

    Rectangle {
        id: pageGroup
        x: (bar.chipsBelow ? moreButton.x : chips.x) - 8 - width
        y: (bar.lineHeight - height) / 2
        width: pageRow.implicitWidth + 8
        height: 32
        radius: 16
        color: bar.colours.controlGround
        Row {
            id: pageRow
            x: 4
            height: parent.height
            spacing: 2
            PhonePressedButton {
                objectName: "ViewerPreviousPage"
                identifier: "ViewerPreviousPage"
                accessibleName: "Previous Page"
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                onClicked: bar.previous()
                PhoneIcon { anchors.centerIn: parent; name: "chevron.left"; size: 16; weight: "semibold"; color: bar.colours.pageInk }
            }
            PhonePressedButton {
                objectName: "ViewerCurrentTime"
                identifier: "ViewerCurrentTime"
                accessibleName: "Go To"
                Accessible.description: bar.time
                anchors.verticalCenter: parent.verticalCenter
                width: timeLabel.implicitWidth + 12
                height: 32
                onClicked: bar.timeTapped()
                Text {
                    id: timeLabel
                    anchors.centerIn: parent
                    text: bar.time
                    font: PhoneMetrics.fontOf(15, "semibold")
                    color: bar.isTimeOn ? bar.CompactEnvironment.accentColor : bar.colours.ink
                }
            }
            PhonePressedButton {
                objectName: "ViewerNextPage"
                identifier: "ViewerNextPage"
                accessibleName: "Next Page"
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                onClicked: bar.next()
                PhoneIcon { anchors.centerIn: parent; name: "chevron.right"; size: 16; weight: "semibold"; color: bar.colours.pageInk }
            }
        }
    }

    // The chips: the rows chip with Show All while the rows are limited, otherwise the window and
    // the scale; every one opens the display card but Show All, which brings all rows back.
    Row {
        id: chips
        x: bar.width - width - (bar.chipsBelow ? 0 : moreButton.width + 8)
        y: bar.chipsBelow ? bar.lineHeight + (bar.lineHeight - height) / 2 : (bar.lineHeight - height) / 2
        height: 32
        spacing: 8
        enabled: !bar.isCovered
        PhoneViewerChip {
            objectName: "ViewerRowsChip"
            identifier: "ViewerRowsChip"
            visible: bar.rowsText.length > 0
            text: bar.rowsText
            highlighted: true
            onClicked: bar.display()
        }
        PhoneViewerChip {
            objectName: "ViewerShowAllRows"
            identifier: "ViewerShowAllRows"
            visible: bar.rowsText.length > 0
            text: "Show All"
            onClicked: bar.showAll()
        }
        PhoneViewerChip {
            objectName: "ViewerWindowMenu"
            identifier: "ViewerWindowMenu"
            visible: bar.rowsText.length === 0
            text: bar.windowText
            highlighted: bar.isDisplayOn
            onClicked: bar.display()
        }
        PhoneViewerChip {
            objectName: "ViewerAmplitudeMenu"
            identifier: "ViewerAmplitudeMenu"
            visible: bar.rowsText.length === 0
            text: bar.scaleText
            highlighted: bar.isDisplayOn
            onClicked: bar.display()
        }
    }
    PhoneViewerRoundButton {
        id: moreButton
        objectName: "ViewerMoreButton"
        identifier: "ViewerMoreButton"
        accessibleName: "More"
        x: bar.width - width
        y: (bar.lineHeight - height) / 2
        enabled: !bar.isCovered
        icon: "ellipsis"
        ground: bar.isMoreOn ? (bar.colours.dark ? "#E5E5EA" : "#16181D") : bar.colours.controlGround
        ink: bar.isMoreOn ? (bar.colours.dark ? "#1C1C1E" : "#FFFFFF") : bar.colours.backInk
        onClicked: bar.more()
    }
}
