/*
 * Finds out whether a window is drawn without a GPU and leaves one warning about it in the log.
 * Watch waits for the scene graph to start, asks which renderer is in use, tests an OpenGL name
 * with IsSoftwareRenderer and words the warning with SoftwareLine. The test runs on the render
 * thread, the logging on the application object's thread.
 */
#include "client/shell/GraphicsCheck.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <atomic>

#include "platform/Log.h"

namespace hokm::client {

bool GraphicsCheck::IsSoftwareRenderer(const QString& renderer) {
    static const char* const kSoftware[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                            "microsoft basic render"};
    for (const char* name : kSoftware) {
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive)) return true;
    }
    return false;
}

QString GraphicsCheck::SoftwareLine(const QString& renderer) {
    return QStringLiteral("drawing in software: no GPU was found (%1)").arg(renderer);
}

void GraphicsCheck::Watch(QQuickWindow& window) {
    // Runs on the render thread, with the window's OpenGL context current.
    QObject::connect(
        &window, &QQuickWindow::sceneGraphInitialized, &window,
        [&window] {
            static std::atomic<bool> said{false};
            QString renderer;
            const QSGRendererInterface* api = window.rendererInterface();
            if (api && api->graphicsApi() == QSGRendererInterface::Software) {
                renderer = QStringLiteral("Qt Quick's software renderer");
            } else if (QOpenGLContext* gl = QOpenGLContext::currentContext()) {
                const auto* name = reinterpret_cast<const char*>(gl->functions()->glGetString(GL_RENDERER));
                if (name && IsSoftwareRenderer(QString::fromUtf8(name))) renderer = QString::fromUtf8(name);
            }
            // An empty name means that no software renderer was recognised. It is tested first so
            // that such a window does not use up the one warning that all windows share.
            if (renderer.isEmpty() || said.exchange(true)) return;
            const std::string line = SoftwareLine(renderer).toStdString();
            // The line is captured by value because the queued call runs after this handler has
            // returned.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [line] { hokm::Log::Warning(line); }, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

}  // namespace hokm::client
