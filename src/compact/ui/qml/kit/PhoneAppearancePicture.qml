pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A tiny mock screen of an appearance choice ("system" split down the middle, light on the left
// and dark on the right, "light", "dark"), filling the size it is given; hidden from
// accessibility: the control around it carries the label.
Item {
    id: picture
    property string kind: "system"
    Accessible.ignored: true

    Repeater {
        model: PhoneMetrics.appearancePicture(picture.kind, picture.width, picture.height)
        delegate: Item {
            id: screen
            required property var modelData
            x: modelData.clipX
            width: modelData.clipWidth
            height: picture.height
            clip: true
            Repeater {
                model: screen.modelData.rects
                delegate: Rectangle {
                    required property var modelData
                    x: modelData.x - screen.x
                    y: modelData.y
                    width: modelData.width
                    height: modelData.height
                    radius: modelData.radius
                    color: modelData.color
                }
            }
        }
    }
}
