pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A tiny mock screen of an appearance choice ("system" split down the middle, light on the left
// and dark on the right, "light", "dark"), filling the size it is given; hidden from
// accessibility: the control around it carries the label.
Item {
    id: picture
    property string kind: "system"
    // The picture's corners; its ground and sidebar take them, so nothing draws past them.
    property real cornerRadius: 0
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
                    id: shape
                    required property int index
                    required property var modelData
                    readonly property bool isEdge: index < 2 && picture.cornerRadius > 0
                    x: modelData.x - screen.x
                    y: modelData.y
                    width: modelData.width
                    height: modelData.height
                    radius: isEdge ? picture.cornerRadius : modelData.radius
                    color: modelData.color
                    // The sidebar keeps square corners on its inner side.
                    Rectangle {
                        visible: shape.index === 1 && shape.isEdge
                        x: picture.cornerRadius
                        width: Math.max(0, shape.width - picture.cornerRadius)
                        height: shape.height
                        color: shape.color
                    }
                }
            }
        }
    }
}
