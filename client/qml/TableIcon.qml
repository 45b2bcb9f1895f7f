import QtQuick
import QtQuick.Shapes

// Small vector icons of the table screen, drawn in a 100 x 100 box.
Item {
    id: icon
    property string kind: "coin"
    property color color: "#f2c14e"
    property color shade: Qt.darker(color, 1.45)
    width: 48
    height: 48

    Shape {
        width: 100
        height: 100
        scale: Math.min(icon.width, icon.height) / 100
        transformOrigin: Item.TopLeft
        layer.enabled: true
        layer.samples: 4

        // Coin: a rim, a face and a mark.
        ShapePath {
            strokeColor: icon.kind === "coin" ? icon.shade : "transparent"
            strokeWidth: 6
            fillColor: icon.kind === "coin" ? icon.color : "transparent"
            PathAngleArc { centerX: 50; centerY: 50; radiusX: 44; radiusY: 44; startAngle: 0; sweepAngle: 360 }
        }
        ShapePath {
            strokeColor: icon.kind === "coin" ? icon.shade : "transparent"
            strokeWidth: 5
            fillColor: "transparent"
            PathAngleArc { centerX: 50; centerY: 50; radiusX: 28; radiusY: 28; startAngle: 0; sweepAngle: 360 }
        }

        // Crown: the hakem's mark.
        ShapePath {
            strokeColor: icon.kind === "crown" ? icon.shade : "transparent"
            strokeWidth: 4
            joinStyle: ShapePath.RoundJoin
            fillColor: icon.kind === "crown" ? icon.color : "transparent"
            startX: 10; startY: 78
            PathLine { x: 6; y: 30 }
            PathLine { x: 30; y: 52 }
            PathLine { x: 50; y: 16 }
            PathLine { x: 70; y: 52 }
            PathLine { x: 94; y: 30 }
            PathLine { x: 90; y: 78 }
            PathLine { x: 10; y: 78 }
        }
        ShapePath {
            strokeColor: "transparent"
            fillColor: icon.kind === "crown" ? icon.shade : "transparent"
            startX: 12; startY: 84
            PathLine { x: 88; y: 84 }
            PathLine { x: 88; y: 94 }
            PathLine { x: 12; y: 94 }
            PathLine { x: 12; y: 84 }
        }

        // Trophy cup.
        ShapePath {
            strokeColor: icon.kind === "cup" ? icon.shade : "transparent"
            strokeWidth: 4
            joinStyle: ShapePath.RoundJoin
            fillColor: icon.kind === "cup" ? icon.color : "transparent"
            startX: 24; startY: 10
            PathLine { x: 76; y: 10 }
            PathQuad { x: 56; y: 62; controlX: 78; controlY: 54 }
            PathLine { x: 56; y: 76 }
            PathLine { x: 70; y: 90 }
            PathLine { x: 30; y: 90 }
            PathLine { x: 44; y: 76 }
            PathLine { x: 44; y: 62 }
            PathQuad { x: 24; y: 10; controlX: 22; controlY: 54 }
        }
        ShapePath {
            strokeColor: icon.kind === "cup" ? icon.shade : "transparent"
            strokeWidth: 5
            fillColor: "transparent"
            startX: 24; startY: 20
            PathQuad { x: 28; y: 46; controlX: 4; controlY: 22 }
        }
        ShapePath {
            strokeColor: icon.kind === "cup" ? icon.shade : "transparent"
            strokeWidth: 5
            fillColor: "transparent"
            startX: 76; startY: 20
            PathQuad { x: 72; y: 46; controlX: 96; controlY: 22 }
        }

        // Diamond (the second currency).
        ShapePath {
            strokeColor: icon.kind === "diamond" ? Qt.darker(icon.color, 1.6) : "transparent"
            strokeWidth: 4
            joinStyle: ShapePath.RoundJoin
            fillColor: icon.kind === "diamond" ? icon.color : "transparent"
            startX: 26; startY: 16
            PathLine { x: 74; y: 16 }
            PathLine { x: 94; y: 38 }
            PathLine { x: 50; y: 92 }
            PathLine { x: 6; y: 38 }
            PathLine { x: 26; y: 16 }
        }
        ShapePath {
            strokeColor: icon.kind === "diamond" ? Qt.darker(icon.color, 1.6) : "transparent"
            strokeWidth: 3
            fillColor: "transparent"
            startX: 6; startY: 38
            PathLine { x: 94; y: 38 }
            PathMove { x: 36; y: 38 }
            PathLine { x: 50; y: 90 }
            PathLine { x: 64; y: 38 }
        }

        // Home.
        ShapePath {
            strokeColor: icon.kind === "home" ? icon.color : "transparent"
            strokeWidth: 8
            joinStyle: ShapePath.RoundJoin
            capStyle: ShapePath.RoundCap
            fillColor: "transparent"
            startX: 10; startY: 50
            PathLine { x: 50; y: 14 }
            PathLine { x: 90; y: 50 }
            PathMove { x: 22; y: 42 }
            PathLine { x: 22; y: 88 }
            PathLine { x: 42; y: 88 }
            PathLine { x: 42; y: 64 }
            PathLine { x: 58; y: 64 }
            PathLine { x: 58; y: 88 }
            PathLine { x: 78; y: 88 }
            PathLine { x: 78; y: 42 }
        }

        // Shuffle arrows (redeal).
        ShapePath {
            strokeColor: icon.kind === "shuffle" ? icon.color : "transparent"
            strokeWidth: 8
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            fillColor: "transparent"
            startX: 10; startY: 30
            PathCubic { x: 84; y: 70; control1X: 50; control1Y: 30; control2X: 50; control2Y: 70 }
            PathMove { x: 10; y: 70 }
            PathCubic { x: 84; y: 30; control1X: 50; control1Y: 70; control2X: 50; control2Y: 30 }
            PathMove { x: 72; y: 18 }
            PathLine { x: 86; y: 30 }
            PathLine { x: 72; y: 42 }
            PathMove { x: 72; y: 58 }
            PathLine { x: 86; y: 70 }
            PathLine { x: 72; y: 82 }
        }

        // Retry (a circular arrow).
        ShapePath {
            strokeColor: icon.kind === "retry" ? icon.color : "transparent"
            strokeWidth: 9
            capStyle: ShapePath.RoundCap
            fillColor: "transparent"
            PathAngleArc { centerX: 50; centerY: 52; radiusX: 34; radiusY: 34; startAngle: -60; sweepAngle: 300 }
        }
        ShapePath {
            strokeColor: "transparent"
            fillColor: icon.kind === "retry" ? icon.color : "transparent"
            startX: 62; startY: 4
            PathLine { x: 88; y: 24 }
            PathLine { x: 58; y: 34 }
            PathLine { x: 62; y: 4 }
        }
    }
}
