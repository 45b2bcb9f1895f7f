import QtQuick
import QtQuick.Window

Window {
    id: root
    width: 540
    height: 960
    visible: true
    title: "حکم"
    color: "#0f3d2e"
}
