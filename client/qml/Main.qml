import QtQuick
import QtQuick.Window
import Hokm

// The one window: portrait, right to left, showing the current scene.
Window {
    id: root
    // 540 x 960, or smaller in the same portrait shape when the screen is shorter.
    readonly property int startHeight: Qt.platform.pluginName === "offscreen"
        || Screen.desktopAvailableHeight <= 0 || Screen.desktopAvailableHeight >= 960
        ? 960 : Math.max(480, Screen.desktopAvailableHeight - 48)
    width: Math.round(startHeight * 9 / 16)
    height: startHeight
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

        // Over every scene: the rewarded video, the share window and the toast.
        Item {
            id: overlays
            width: 1080
            height: 1920
            scale: Math.min(sceneRoot.width / 1080, sceneRoot.height / 1920)
            transformOrigin: Item.TopLeft
            x: (sceneRoot.width - width * scale) / 2
            y: (sceneRoot.height - height * scale) / 2
            ShareWindowView {}
            ToastView {}
            StandInAdView {}
        }
    }
}
