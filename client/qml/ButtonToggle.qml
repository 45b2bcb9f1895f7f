import QtQuick

// A two-state button: its "active" picture fades in when active and out
// when not. Without activeImg the first child is the active picture.
// (QML methods begin in lower case: toggleActive is ToggleActive, toggle is Toggle.)
Item {
    id: toggle
    property Item activeImg: children.length > 0 ? children[0] : null
    property bool initActive: false
    property bool isActive: false
    readonly property int fadeMs: 300
    signal clicked()

    function toggleActive(active) {
        isActive = active
        fade.to = active ? 1 : 0
        fade.restart()
    }
    function toggle() { toggleActive(!isActive) }

    Component.onCompleted: toggleActive(initActive)

    NumberAnimation {
        id: fade
        target: toggle.activeImg
        property: "opacity"
        duration: toggle.fadeMs
    }
    // A handler, not a child item: the first child stays the picture.
    TapHandler { onTapped: toggle.clicked() }
}
