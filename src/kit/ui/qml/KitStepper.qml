import QtQuick
import Nevoscan.Kit

// A number within [lower, upper] changed by `step` per press, shown as the caller's `text`
// between a minus and a plus segment. A press clamps to the range without rounding to the step;
// the stepper writes nothing itself: it emits `valueEdited(value)` and the caller owns `value`.
KitSegmentedButtons {
    id: stepper
    property real value: 0
    property real lower: 0
    property real upper: 1
    property real step: 1
    property string text: ""
    signal valueEdited(real value)

    Accessible.role: Accessible.SpinBox
    Accessible.name: text
    Accessible.description: text

    KitSegment {
        id: less
        objectName: "WorkspaceStepperLess"
        text: "\u2212"
        showsDivider: true
        enabled: KitRules.stepperCanDecrease(stepper.value, stepper.lower)
        Accessible.name: "Less"
        KitToolTip { text: "Decrease"; shown: less.hovered }
        onClicked: stepper.valueEdited(KitRules.stepperDecreased(stepper.value, stepper.lower, stepper.step))
    }
    Item {
        objectName: "WorkspaceStepperValue"
        implicitWidth: Math.max(66, valueText.implicitWidth + 12)
        width: implicitWidth
        height: parent.height
        Text {
            id: valueText
            anchors.centerIn: parent
            text: stepper.text
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(13)
            font.weight: Font.Medium
            color: KitPalette.text
        }
        Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: KitPalette.line }
    }
    KitSegment {
        id: more
        objectName: "WorkspaceStepperMore"
        text: "+"
        enabled: KitRules.stepperCanIncrease(stepper.value, stepper.upper)
        Accessible.name: "More"
        KitToolTip { text: "Increase"; shown: more.hovered }
        onClicked: stepper.valueEdited(KitRules.stepperIncreased(stepper.value, stepper.upper, stepper.step))
    }
}
