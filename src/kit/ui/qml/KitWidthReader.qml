import QtQuick

// Measures the width it is given and hands it to its content: `measuredWidth` is 0 until the
// first layout, then the reader's width; content binds to it and must read 0 as not known yet.
Column {
    id: reader
    property real measuredWidth: 0
    default property alias content: holder.data

    spacing: 0

    Item {
        id: bar
        width: reader.width
        height: 0
        onWidthChanged: reader.measuredWidth = width
    }
    Item {
        id: holder
        width: reader.width
        implicitHeight: childrenRect.height
        height: implicitHeight
    }
}
