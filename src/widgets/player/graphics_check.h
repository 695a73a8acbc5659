#pragma once

#include <QString>

class QQuickWindow;

// The player draws with OpenGL inside Qt Quick, so the scene graph must run on OpenGL.
namespace PlayerGraphics {

// Before the first window: puts Qt Quick on OpenGL.
void requireOpenGL();

// "" when the window's scene graph runs on OpenGL; otherwise why no video will show.
[[nodiscard]] QString problemWith(const QQuickWindow &window);

} // namespace PlayerGraphics
