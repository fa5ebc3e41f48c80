pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// One recording of the compact library: the selection mark in selection mode, the name with the
// star and pin glyphs, the "Reviewed" tag and the duration; 46 points high. Display only: the
// list around it takes the taps, swipes and menus.
Item {
    id: row
    property string name
    property string durationText
    property bool isStarred: false
    property bool isPinned: false
    property string statusTag: ""
    property string spokenValue: ""
    // Absent outside selection mode; else whether the recording is chosen.
    property var mark: undefined

    implicitHeight: 46
    Accessible.role: Accessible.ListItem
    Accessible.name: name
    Accessible.description: spokenValue

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 16
        spacing: 12
        Rectangle {
            visible: row.mark !== undefined
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
            radius: 11
            color: row.mark === true ? CompactEnvironment.accentColor : "transparent"
            border.width: row.mark === true ? 0 : 1.5
            border.color: PhonePalette.chevron
            PhoneIcon {
                visible: row.mark === true
                anchors.centerIn: parent
                name: "checkmark"
                size: 12
                weight: "bold"
                color: CompactEnvironment.onAccentColor
            }
        }
        Row {
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            spacing: 5
            clip: true
            Text {
                objectName: "LibraryRowName"
                width: Math.min(implicitWidth, parent.width - (row.isStarred ? 18 : 0) - (row.isPinned ? 16 : 0))
                height: 20
                verticalAlignment: Text.AlignVCenter
                text: row.name
                elide: Text.ElideRight
                color: PhonePalette.primaryText
                font: PhoneMetrics.fontOf(16, "medium")
                textFormat: Text.PlainText
            }
            Item {
                visible: row.isStarred
                anchors.verticalCenter: parent.verticalCenter
                width: 13
                height: 13
                PhoneIcon { anchors.fill: parent; name: "star.fill"; size: 13; color: PhonePalette.libraryRowTone }
                PhoneIcon { anchors.fill: parent; name: "star"; size: 13; color: PhonePalette.libraryRowTone2 }
            }
            PhoneIcon {
                visible: row.isPinned
                anchors.verticalCenter: parent.verticalCenter
                name: "pin.fill"
                size: 11
                rotation: 35
                color: PhonePalette.mutedText
            }
        }
        Text {
            visible: row.statusTag.length > 0
            text: row.statusTag
            color: PhonePalette.positiveGreen
            font: PhoneMetrics.font("libraryRowSemibold12")
            Layout.rightMargin: 10 - 12
        }
        Text {
            objectName: "LibraryRowDuration"
            text: row.durationText
            color: PhonePalette.subtitleText
            font: PhoneMetrics.fontOf(14)
        }
    }
}
