import QtQuick

// The viewer's toolbar: window length, amplitude, rows, modes, analyse and
// export controls, bound to the viewer's view-model.
Item {
    id: root
    objectName: "viewerToolbar"

    // The viewer's view-model.
    property var viewer

    implicitHeight: 44
}
