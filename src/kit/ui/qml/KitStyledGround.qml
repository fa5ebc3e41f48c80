import QtQuick
import Nevoscan.Kit

// A ground whose solid look the caller gives (`solid`, a component filling the ground); in glass
// it is a control ground over the styled ground colour with its line, and a filled one shows the
// accent.
Item {
    id: styled
    property Component solid
    property bool isFilled: false
    property bool isInteractive: false
    property real radius: 7
    property string style: ""
    readonly property string styleInEffect: style.length > 0 ? style : KitEnvironment.workspaceControlStyle

    Loader {
        anchors.fill: parent
        active: styled.styleInEffect !== "glass"
        sourceComponent: styled.solid
    }
    KitControlGround {
        anchors.fill: parent
        visible: styled.styleInEffect === "glass"
        style: "glass"
        radius: styled.radius
        isFilled: styled.isFilled
        isInteractive: styled.isInteractive
        fill: KitPalette.workspaceControlFill
        showsLine: true
    }
}
