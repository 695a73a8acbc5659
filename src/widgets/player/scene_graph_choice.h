#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Which scene graph Qt Quick draws with. Where OpenGL runs on a real GPU, OpenGL. Where it is a
// software rasterizer (llvmpipe, softpipe, swrast) or missing, Qt Quick's software adaptation:
// it repaints only the parts of the window that changed, while OpenGL in software redraws the
// whole window for every change, which a grid of videos makes many times a second.
enum class SceneGraph { OpenGL, Software };

struct SceneGraphChoice {
    SceneGraph graph = SceneGraph::OpenGL;
    QString reason; // one line for the app's log
};

// A scene graph asked for by the user, before the machine's own is considered.
struct SceneGraphRequest {
    QString value;  // as given: "software" or "opengl" are understood
    QString origin; // where it came from, for the log
};

namespace SceneGraphRule {

inline constexpr char option[] = "--scene-graph";
inline constexpr char environmentVariable[] = "KORVANE_SCENE_GRAPH";

// "--scene-graph=VALUE" (or "--scene-graph VALUE") among the arguments, else the environment
// variable's value when it is set and not empty.
[[nodiscard]] std::optional<SceneGraphRequest> requestFrom(const QStringList &arguments,
                                                           const QString &environment);

// The scene graph a request settles on its own; none when it leaves the choice to the machine.
[[nodiscard]] std::optional<SceneGraph> forced(const std::optional<SceneGraphRequest> &request);

// The choice for a request (if any), whether the machine has a GPU device at all, and the OpenGL
// renderer's name (none: no OpenGL context could be made; not asked without a GPU device). A
// request of a value not understood is set aside, and the log says so.
[[nodiscard]] SceneGraphChoice choose(const std::optional<SceneGraphRequest> &request,
                                      bool gpuDevice, const std::optional<QString> &openGLRenderer);

} // namespace SceneGraphRule
