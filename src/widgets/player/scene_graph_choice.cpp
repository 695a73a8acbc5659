/*
 * Picks the scene graph from values passed in and words the reason for the log, keeping no state
 * between calls. A request found by requestFrom() goes to choose(), where forced() lets an
 * understood one win over anything known of the machine. Otherwise each sign against OpenGL is
 * tried in turn, and OpenGL is what remains.
 */
#include "widgets/player/scene_graph_choice.h"

namespace SceneGraphRule {

namespace {

// Mesa's software rasterizers, as their GL_RENDERER strings name them ("llvmpipe (LLVM 15.0.6,
// 256 bits)", "softpipe", "Software Rasterizer" of the old swrast driver).
bool drawsInSoftware(const QString &renderer) {
    for (const char *name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString nameOf(SceneGraph graph) {
    return graph == SceneGraph::Software ? QStringLiteral("software") : QStringLiteral("OpenGL");
}

SceneGraphChoice chosen(SceneGraph graph, const QString &why) {
    // One arg() call fills both places in a single pass, so a "%1" inside why, which may quote the
    // user's text, stays as it is.
    return {graph, QStringLiteral("Scene graph: %1 (%2)").arg(nameOf(graph), why)};
}

} // namespace

std::optional<SceneGraphRequest> requestFrom(const QStringList &arguments,
                                             const QString &environment) {
    const QString name = QLatin1String(option);
    const QString prefix = name + QLatin1Char('=');
    // Starts past the program's own name; the first match wins, even with an empty value after
    // "=".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].startsWith(prefix))
            return SceneGraphRequest{arguments[i].mid(prefix.size()), name};
        // As the last argument the bare option has no value, so it is passed over and the
        // environment decides.
        if (arguments[i] == name && i + 1 < arguments.size())
            return SceneGraphRequest{arguments[i + 1], name};
    }
    if (!environment.isEmpty())
        return SceneGraphRequest{environment, QLatin1String(environmentVariable)};
    return std::nullopt;
}

std::optional<SceneGraph> forced(const std::optional<SceneGraphRequest> &request) {
    const QString value = request ? request->value.trimmed().toLower() : QString();
    if (value == QLatin1String("software"))
        return SceneGraph::Software;
    if (value == QLatin1String("opengl"))
        return SceneGraph::OpenGL;
    return std::nullopt;
}

SceneGraphChoice choose(const std::optional<SceneGraphRequest> &request, bool gpuDevice,
                        const std::optional<QString> &openGLRenderer) {
    if (const auto graph = forced(request))
        return chosen(*graph, QStringLiteral("set by ") + request->origin);
    // Ends whichever reason the machine gives, as in: no GPU device; --scene-graph "metal" is
    // neither "software" nor "opengl".
    const QString setAside =
        request ? QStringLiteral("; %1 \"%2\" is neither \"software\" nor \"opengl\"")
                      .arg(request->origin, request->value)
                : QString();
    // Tested before the renderer, which is also absent here, so that the log names the real cause.
    if (!gpuDevice)
        return chosen(SceneGraph::Software, QStringLiteral("no GPU device") + setAside);
    // Must come before the name is read below, since the optional is dereferenced there.
    if (!openGLRenderer)
        return chosen(SceneGraph::Software, QStringLiteral("no OpenGL context") + setAside);
    if (drawsInSoftware(*openGLRenderer)) {
        return chosen(SceneGraph::Software,
                      QStringLiteral("OpenGL draws in software: %1").arg(*openGLRenderer) +
                          setAside);
    }
    return chosen(SceneGraph::OpenGL,
                  QStringLiteral("OpenGL renderer: %1").arg(*openGLRenderer) + setAside);
}

} // namespace SceneGraphRule
