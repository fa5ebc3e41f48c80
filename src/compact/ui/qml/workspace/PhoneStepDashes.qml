pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The row of dashes under the batch wizard's header: one 4-point capsule per step, the current
// one long in the accent, the ones before it short in the accent at 45 %, the ones after it short
// in the idle colour; read as one element ("Step 2 of 6").
Item {
    id: dashes
    property int count: 6
    property int current: 0

    objectName: "BatchStepDashes"
    width: parent ? parent.width : 390
    implicitHeight: 8 + 4
    Accessible.role: Accessible.StaticText
    Accessible.name: "Step " + (current + 1) + " of " + Math.max(0, count)

    Row {
        x: 22
        y: 8
        spacing: 6
        Repeater {
            model: Math.max(0, dashes.count)
            delegate: Rectangle {
                required property int index
                objectName: "BatchStepDash-" + index
                width: index === dashes.current ? 36 : 24
                height: 4
                radius: 2
                color: index <= dashes.current ? dashes.CompactEnvironment.accentColor : PhonePalette.stepDashesFill
                opacity: index < dashes.current ? 0.45 : 1
            }
        }
    }
}
