pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The recording page's floating title bar: the name, which takes over from the header as the
// panel rises (opacity max(2K − 1, 0)), and the header buttons: Back, the star and the More menu
// (rename, star, pin, move, mark reviewed, copy the name; share the recording's files; delete).
Item {
    id: bar
    required property PhoneRecordingPageModel model
    property real titleOpacity: 0
    // The name is left to the header below for the screen reader until the panel is half up.
    property bool titleHidden: true
    signal back()

    objectName: "RecordingTitleBar"

    Text {
        objectName: "RecordingTitleBarName"
        x: 70
        width: Math.max(0, bar.width - 70 - 110)
        height: 21.3
        anchors.verticalCenter: parent.verticalCenter
        verticalAlignment: Text.AlignVCenter
        text: bar.model.name
        elide: Text.ElideRight
        color: "white"
        opacity: bar.titleOpacity
        font: PhoneMetrics.font("recordingPageSemibold16_5")
        textFormat: Text.PlainText
        Accessible.ignored: bar.titleHidden
    }

    Row {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        PhoneRoundButton {
            icon: "chevron.left"
            label: "Back"
            style: "glass"
            identifier: "RecordingBack"
            onClicked: bar.back()
        }
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        // The star: gold and filled when starred, a white outline otherwise.
        Item {
            objectName: "RecordingStarButton"
            width: 38
            height: 38
            opacity: PhoneMetrics.pressedOpacity("round", true, starArea.down)
            Accessible.role: Accessible.Button
            Accessible.name: bar.model.isStarred ? "Unstar" : "Star"
            Accessible.onPressAction: bar.model.setStarred(!bar.model.isStarred)
            PhoneRoundButtonGround { anchors.fill: parent; style: "glass" }
            PhoneIcon {
                anchors.centerIn: parent
                name: bar.model.isStarred ? "star.fill" : "star"
                size: 17
                weight: "semibold"
                color: bar.model.isStarred ? PhonePalette.libraryRowTone : "white"
            }
            PhoneButtonArea {
                id: starArea
                accessibleName: bar.model.isStarred ? "Unstar" : "Star"
                onActivated: bar.model.setStarred(!bar.model.isStarred)
            }
        }

        PhoneRoundMenu {
            icon: "ellipsis"
            label: "More"
            style: "glass"
            identifier: "RecordingMoreMenu"
            PhoneMenuGroup {
                PhoneMenuChoice { text: "Rename"; symbol: "pencil"; onTriggered: bar.model.requestRename() }
                PhoneMenuChoice {
                    text: bar.model.isStarred ? "Unstar" : "Star"
                    symbol: "star"
                    onTriggered: bar.model.setStarred(!bar.model.isStarred)
                }
                PhoneMenuChoice {
                    text: bar.model.isPinned ? "Unpin" : "Pin"
                    symbol: "pin"
                    onTriggered: bar.model.setPinned(!bar.model.isPinned)
                }
                PhoneMenuChoice { text: "Move to Subject\u2026"; symbol: "folder"; onTriggered: bar.model.requestMove() }
                PhoneMenuChoice {
                    objectName: "RecordingMarkReviewedButton"
                    text: "Mark Reviewed"
                    symbol: "checkmark.circle"
                    onTriggered: bar.model.markReviewed()
                }
                PhoneMenuChoice { text: "Copy Name"; symbol: "doc.on.doc"; onTriggered: bar.model.copyName() }
            }
            PhoneMenuGroup {
                PhoneMenuChoice {
                    text: "Share Recording Files\u2026"
                    symbol: "square.and.arrow.up"
                    onTriggered: bar.model.openFiles()
                }
            }
            PhoneMenuGroup {
                PhoneDeleteMenuItem {
                    objectName: "RecordingDeleteButton"
                    text: "Delete Recording\u2026"
                    onRequested: bar.model.requestDelete()
                }
            }
        }
    }
}
