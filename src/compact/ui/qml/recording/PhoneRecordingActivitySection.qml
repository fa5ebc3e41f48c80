pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The workflow panel's Activity section: this recording's timeline by day, newest first, one
// card per day; every line is a shortcut (a saved run, the run lists, the files, Prepare Signal,
// the viewer at the right place, or the Info section for the import).
Column {
    id: activity
    required property PhoneRecordingPageModel model

    objectName: "RecordingActivitySection"
    width: parent ? parent.width : 390

    Repeater {
        model: activity.model.activityRows
        delegate: Item {
            id: row
            required property string key
            required property string kind
            required property string title
            required property string detail
            required property string timeText
            required property string tintDark
            required property string tintLight
            required property bool isFirst
            required property bool isLast
            required property string identifier
            width: activity.width
            height: kind === "day" ? heading.height : lineButton.height + (isFirst ? 6 : 0) + (isLast ? 6 : 0)

            PhoneSectionHeader {
                id: heading
                visible: row.kind === "day"
                width: parent.width
                title: row.kind === "day" ? row.title : ""
                topSpacing: 22
                bottomSpacing: 9
            }
            PhoneCardSlice {
                visible: row.kind === "line"
                x: 16
                width: parent.width - 32
                height: parent.height
                isFirst: row.isFirst
                isLast: row.isLast
            }
            PhoneRowButton {
                id: lineButton
                visible: row.kind === "line"
                x: 16
                y: row.isFirst ? 6 : 0
                width: parent.width - 32
                height: visible ? line.implicitHeight : 0
                identifier: row.identifier
                accessibleName: row.title + ", " + row.detail
                onClicked: activity.model.openActivity(row.key)
                PhoneTimelineLine {
                    id: line
                    width: parent.width
                    title: row.title
                    detail: row.detail
                    timeText: row.timeText
                    tint: PhonePalette.isDark ? row.tintDark : row.tintLight
                    isFirst: row.isFirst
                    isLast: row.isLast
                }
            }
        }
    }
}
