import QtQuick

// Spins an item about the vertical axis at 100 degrees per second from the
// angle it had when it started: transform: Rotate { origin.x: width / 2 }.
Rotation {
    id: spin
    property real startAngle: 0
    property bool running: true
    axis { x: 0; y: 1; z: 0 }
    angle: startAngle

    property NumberAnimation turning: NumberAnimation {
        target: spin
        property: "angle"
        from: spin.startAngle
        to: spin.startAngle + 360
        duration: 3600
        loops: Animation.Infinite
        running: spin.running
    }
}
