import QtQuick

// The touch reading of a chart: a press held 0.2 s without moving more than 10 points starts it,
// then every drag position is reported (`moved(x)`, in the chart's own coordinates) until the
// finger lifts (`ended()`). A quick swipe passes on to the page's scrolling.
MouseArea {
    id: reading
    readonly property bool isReading: phase === 2
    property int phase: 0  // 0 idle, 1 pressed and waiting, 2 reading
    property real pressX: 0
    property real pressY: 0
    signal moved(real x)
    signal ended()

    objectName: "PhoneTouchReading"
    preventStealing: phase === 2
    propagateComposedEvents: true

    Timer {
        id: hold
        interval: 200
        onTriggered: {
            reading.phase = 2;
            reading.moved(reading.pressX);
        }
    }
    onPressed: mouse => {
        pressX = mouse.x;
        pressY = mouse.y;
        phase = 1;
        hold.restart();
    }
    onPositionChanged: mouse => {
        if (phase === 1 && Math.hypot(mouse.x - pressX, mouse.y - pressY) > 10) {
            hold.stop();
            phase = 0;
            mouse.accepted = false;
        } else if (phase === 2) {
            moved(mouse.x);
        }
    }
    onReleased: finish()
    onCanceled: finish()
    function finish() {
        hold.stop();
        const was = phase;
        phase = 0;
        if (was === 2) ended();
    }
}
