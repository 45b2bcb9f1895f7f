#pragma once
// Says once in the log when the window draws without a GPU (a software
// rasterizer behind OpenGL, or Qt Quick's own software renderer), so that a
// slow screen has its reason on record.

#include <QString>

class QQuickWindow;

namespace hokm::client {

class GraphicsCheck {
public:
    // Whether an OpenGL renderer name is a software rasterizer (Mesa's
    // llvmpipe, softpipe and swrast, Microsoft's basic renderer).
    static bool IsSoftwareRenderer(const QString& renderer);
    // The log line for that renderer.
    static QString SoftwareLine(const QString& renderer);
    // Logs the line once the window's scene graph is up, if it draws in software.
    static void Watch(QQuickWindow& window);
};

}  // namespace hokm::client
