import QtQuick
import Hokm

// A coin spinning about its upright axis: the app's "please wait".
AppIcon {
    id: coin
    property bool running: visible
    name: "coin"
    width: 150
    height: 150
    transform: Rotate {
        origin.x: coin.width / 2
        running: coin.running
    }
}
