import QtQuick
import Nevoscan.Compact

// The round search toggle of a Workspace page's header: "Search" while closed, "Close Search"
// while open; the page clears its query when the search closes.
PhoneRoundButton {
    id: toggle
    property bool isOn: false
    signal toggled(bool on)
    icon: "magnifyingglass"
    label: isOn ? "Close Search" : "Search"
    style: "plain"
    onClicked: toggle.toggled(!toggle.isOn)
}
