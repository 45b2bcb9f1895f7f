import QtQuick

// A coin or diamond icon that flies into the menu header: it appears near
// where it was made, fades in, jumps onto targetPos, gives the target a
// punch and removes itself. Call set(target, targetPos) once.
Image {
    id: icon
    property Item target
    property point startPos
    property point targetPos
    property real jumpHeight: 0
    property real jump: 0
    property real punch: 0
    property real targetScale: 1
    readonly property real unitPixels: 100
    width: 64
    height: 64
    opacity: 0
    // Shares the header icon's texture, which is made with mipmaps.
    mipmap: true

    function set(newTarget, newTargetPos) {
        target = newTarget
        targetScale = newTarget ? newTarget.scale : 1
        startPos = Qt.point(x + Math.floor(Math.random() * 200) - 100, y + Math.floor(Math.random() * 200) - 100)
        targetPos = newTargetPos
        jumpHeight = (Math.random() * 2 - 1.5) * unitPixels
        x = startPos.x
        y = startPos.y
        flight.start()
    }

    onJumpChanged: {
        x = startPos.x + (targetPos.x - startPos.x) * jump
        // One jump: up by jumpHeight at the middle of the flight.
        y = startPos.y + (targetPos.y - startPos.y) * jump - jumpHeight * 4 * jump * (1 - jump)
    }
    onPunchChanged: {
        if (target) target.scale = targetScale * (1 + 0.3 * Math.sin(punch * Math.PI * 10) * (1 - punch))
    }

    SequentialAnimation {
        id: flight
        NumberAnimation { target: icon; property: "opacity"; from: 0; to: 1; duration: 500 }
        NumberAnimation { target: icon; property: "jump"; from: 0; to: 1; duration: 400 }
        NumberAnimation { target: icon; property: "punch"; from: 0; to: 1; duration: 120 }
        ScriptAction {
            script: {
                if (icon.target) icon.target.scale = icon.targetScale
                icon.destroy()
            }
        }
    }
}
