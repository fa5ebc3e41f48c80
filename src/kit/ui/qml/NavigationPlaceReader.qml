import QtQuick
import Nevoscan.Kit

// Tells a page where it sits: "root" of a navigation stack, "pushed" onto one, or "standalone".
// Once the page is in a window it reports in a later turn of the event loop, and only places that
// differ from the last one it reported; `page` is the item that was pushed (default: the parent).
Item {
    id: reader
    property Item page: parent
    property string reported: ""
    signal placeChanged(string place)

    width: 0
    height: 0
    visible: false
    Accessible.ignored: true

    function stackOf(item) {
        for (let p = item; p && p.parent; p = p.parent) {
            const s = p.parent;
            if (s.depth !== undefined && typeof s.push === "function" && typeof s.get === "function") return {stack: s, item: p};
        }
        return null;
    }
    function currentPlace() {
        const found = stackOf(page);
        if (!found) return KitRules.navigationPlace(false, -1);
        for (let i = 0; i < found.stack.depth; ++i) {
            if (found.stack.get(i, 0 /* DontLoad */) === found.item) return KitRules.navigationPlace(true, i);
        }
        return KitRules.navigationPlace(false, -1);
    }
    function report() {
        if (!reader.Window.window) return;
        const place = currentPlace();
        if (place === reported) return;
        reported = place;
        placeChanged(place);
    }
    // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
    // qmllint disable type
    function schedule() { if (reader.Window.window) Qt.callLater(report); }
    // qmllint enable type

    Window.onWindowChanged: schedule()
    Component.onCompleted: schedule()
    Connections {
        target: reader.page
        function onParentChanged() { reader.schedule(); }
    }
}
