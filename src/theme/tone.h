#pragma once

#include <QColor>

// A colour family of the views; the shade comes from the theme where it is a theme role.
enum class Tone { Red, Orange, Primary, Outline };

// The accents are fixed; primary and outline are the theme's roles of the current brightness.
[[nodiscard]] QColor toneColor(Tone tone, const QColor &primary, const QColor &outline);
