import QtQuick

// One of the app's bundled icons by name ("coin", "gem", "trophy", ...).
Image {
    property string name
    source: name === "" ? "" : "qrc:/icons/" + name + ".png"
    sourceSize.width: 128
    sourceSize.height: 128
    fillMode: Image.PreserveAspectFit
    smooth: true
    mipmap: true
}
