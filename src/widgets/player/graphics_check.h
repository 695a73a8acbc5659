#pragma once

#include "widgets/player/scene_graph_choice.h"

#include <QString>
#include <QStringList>
#include <optional>

class QQuickWindow;

// The scene graph the player draws into: OpenGL, or Qt Quick's software adaptation.
namespace PlayerGraphics {

// After the QGuiApplication exists and before the first window: chooses the scene graph (from
// the arguments, then KORVANE_SCENE_GRAPH, then the machine's OpenGL) and sets it for every
// window.
SceneGraphChoice chooseSceneGraph(const QStringList &arguments);

// Whether the machine shows a GPU device node (DRM, or NVIDIA's own).
[[nodiscard]] bool hasGpuDevice();

// The OpenGL renderer's name (GL_RENDERER) of a context made for the asking; none when no
// context can be made.
[[nodiscard]] std::optional<QString> openGLRenderer();

// "" when the window's scene graph is one the player draws into; otherwise why no video will
// show (Qt Quick can be told to use another through its own environment variables).
[[nodiscard]] QString problemWith(const QQuickWindow &window);

} // namespace PlayerGraphics
