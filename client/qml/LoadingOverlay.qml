import QtQuick
import Hokm

// The menu's loading panel: the screen dimmed under a spinning coin; it
// takes every press while it shows.
Item {
    objectName: "loadingPanel"
    anchors.fill: parent
    Rectangle {
        anchors.fill: parent
        color: "#90000000"
        MouseArea { anchors.fill: parent }
    }
    LoadingSpinner {
        anchors.centerIn: parent
    }
}
