import QtQuick
import QtQuick.Window
import Hokm

// The one window: portrait, right to left, showing the current scene.
Window {
    id: root
    width: 540
    height: 960
    minimumWidth: 270
    minimumHeight: 480
    visible: true
    title: "حکم"
    color: "#0b2a20"

    Item {
        id: sceneRoot
        anchors.fill: parent
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        Loader {
            id: sceneLoader
            objectName: "sceneLoader"
            anchors.fill: parent
            source: SceneLoader.currentSource
            focus: true
        }
    }
}
