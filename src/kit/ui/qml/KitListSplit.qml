import QtQuick

// The body of a workspace list page: a table and the chosen item's detail (side by side or
// stacked), bringing the detail's top into view, animated over 0.2 s, each time the page calls
// `choose()`, also when the same item is chosen again; showing the page does not scroll.
KitTableAndDetail {
    id: listSplit
    property int chosenCount: 0
    function choose() { chosenCount += 1; }
    onChosenCountChanged: scrollToDetail(true)
}
