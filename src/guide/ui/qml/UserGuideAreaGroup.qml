import QtQuick
import Nevoscan.Guide

// One mode's group of an area page: its title with the count, and its entries, eight at first.
Column {
    id: groupColumn
    property var group: ({})
    property UserGuideNavigationModel navigation
    spacing: 8
    topPadding: 16
    UserGuideGroupTitle { x: 2; title: groupColumn.group.title || ""; count: groupColumn.group.count }
    UserGuideEntryList {
        width: parent.width
        navigation: groupColumn.navigation
        entries: groupColumn.group.entries || []
        firstShown: 8
        summaryLines: 1
        showsIcons: false
        showAllLabel: groupColumn.group.showAllLabel || ""
    }
}
