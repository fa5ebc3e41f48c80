import QtQuick

// Declares the caption of the figure it sits in: the nearest enclosing KitFigureCard shows
// it when the card was given none, and the first caption declared wins. It takes no room, and a
// caption never travels past the nearest card.
Item {
    id: declaration
    property string caption: ""
    property Item card: null
    visible: false
    width: 0
    height: 0
    Accessible.ignored: true

    function offer() {
        let p = declaration.parent;
        // Read through the item that holds it (a parent or a loader): its own properties are out of qmllint's sight.
        // qmllint disable type
        while (p && p.isWorkspaceFigureCard !== true) p = p.parent;
        if (card && card !== p) card.withdrawCaption(declaration);
        card = p;
        if (card) card.offerCaption(declaration);
    }
    onCaptionChanged: if (card) card.refreshCaption()
    onParentChanged: offer()
    Component.onCompleted: offer()
    Component.onDestruction: if (card) card.withdrawCaption(declaration)
    // qmllint enable type
}
