import QtQuick

// The red dot that tells of something waiting (a request, an unread chat).
Rectangle {
    width: 34
    height: 34
    radius: width / 2
    color: "#ff4d3d"
    border.color: "white"
    border.width: 4
}
