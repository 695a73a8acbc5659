/*
 * Declares the colour roles of a theme and the function that fills them for one brightness.
 */
#pragma once

#include <QColor>

enum class Brightness { Light, Dark };

// The colour roles of the client, all derived from one seed colour.
struct ThemeColors {
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, onSurfaceVariant;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    QColor outline, outlineVariant;
};

// Laid out as 0xAARRGGBB, here fully opaque.
inline constexpr QRgb seedColor = 0xFF4F46E5;

// Depends on its arguments alone, so the same brightness and seed give the same colours.
[[nodiscard]] ThemeColors buildTheme(Brightness brightness,
                                     QColor seed = QColor::fromRgba(seedColor));
