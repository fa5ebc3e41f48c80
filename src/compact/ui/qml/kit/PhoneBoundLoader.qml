import QtQuick

// Loader's `active`, `sourceComponent` and `item` for the components of a file under
// `pragma ComponentBehavior: Bound`. Qt 6.4's Loader makes its component in a context of its own,
// which a bound component refuses ("Cannot instantiate bound component outside its creation
// context"); createObject makes it in the component's own. An item is sized to the loader in the
// directions `fillsWidth` and `fillsHeight` name and keeps its own size in the others, which the
// loader then takes; any other object (a sheet, a popup) is only parented to the loader.
Item {
    id: loader
    property bool active: true
    property Component sourceComponent: null
    property bool fillsWidth: false
    property bool fillsHeight: false
    // The object made; null while inactive.
    property QtObject item: null
    signal loaded()
    property bool completed: false

    readonly property Item shown: loader.item instanceof Item ? loader.item as Item : null
    implicitWidth: !loader.shown ? 0 : loader.fillsWidth ? loader.shown.implicitWidth : loader.shown.width
    implicitHeight: !loader.shown ? 0 : loader.fillsHeight ? loader.shown.implicitHeight : loader.shown.height

    function reload() {
        if (!loader.completed) return
        if (loader.item) {
            const old = loader.item
            loader.item = null
            // Gone from the screen at once; the object itself goes at the next turn of the loop.
            if (old instanceof Item) (old as Item).visible = false
            old.destroy()
        }
        if (!loader.active || !loader.sourceComponent) return
        const made = loader.sourceComponent.createObject(loader)
        if (made instanceof Item) {
            const placed = made as Item
            if (loader.fillsWidth) placed.width = Qt.binding(function() { return loader.width })
            if (loader.fillsHeight) placed.height = Qt.binding(function() { return loader.height })
        }
        loader.item = made
        loader.loaded()
    }
    onActiveChanged: loader.reload()
    onSourceComponentChanged: loader.reload()
    Component.onCompleted: {
        loader.completed = true
        loader.reload()
    }
}
