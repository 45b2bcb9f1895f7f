import QtQuick

// A popup behind a button: opening shows `menu` and closes it again after
// ten seconds of game time; closing cancels that (btnOpen and btnClose
// are the open and close buttons' handlers).
Item {
    id: place
    property Item menu
    readonly property int autoCloseMs: 10000

    function btnOpen() {
        if (menu) menu.visible = true
        autoClose.restart()
    }
    function btnClose() {
        autoClose.stop()
        if (menu) menu.visible = false
    }

    // Qt times a lone pause on the wall clock, so the wait is a tween of a
    // dummy value, which follows the game clock; stopping it does not finish it.
    property real waited: 0
    NumberAnimation {
        id: autoClose
        target: place
        property: "waited"
        from: 0
        to: 1
        duration: place.autoCloseMs
        onFinished: if (place.menu) place.menu.visible = false
    }
}
