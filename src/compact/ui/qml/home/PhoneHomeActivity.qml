pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The Home tab's activity page: the continue card of the recording opened last, then one card of
// timeline lines per calendar day, newest first. A viewed line opens the viewer, an imported line
// the recording's page; a saved run, preprocessing or handoff line pushes its page
// (`pushRequested`).
Column {
    id: activity
    required property PhoneHomeModel home
    signal pushRequested(string entryId)

    objectName: "PhoneHomeActivity"

    Item { width: 1; height: 8; visible: activity.home.hasContinue }
    PhoneContinueCard {
        visible: activity.home.hasContinue
        width: parent.width
        home: activity.home
    }

    Repeater {
        model: activity.home.activityRows
        delegate: Item {
            id: row
            required property string key
            required property string kind
            required property string entryKind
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
            // The card behind the day's lines: each line paints its slice of it.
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
                onClicked: {
                    if (row.entryKind === "analysis" || row.entryKind === "preprocessing" || row.entryKind === "handoff")
                        activity.pushRequested(row.key)
                    else
                        activity.home.openActivity(row.key)
                }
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
