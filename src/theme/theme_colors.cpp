/*
 * Derives a full set of colour roles from one seed colour. The seed gives a hue and a chroma,
 * these shape the tonal palettes, and each role takes one palette at one tone for light and
 * another for dark. Because a tone is a CIE lightness, the contrast of two roles follows from the
 * distance between their tones, largely whatever the seed's hue.
 */
#include "theme/theme_colors.h"

#include "theme/tonal_palette.h"

#include <algorithm>
#include <cmath>

ThemeColors buildTheme(Brightness brightness, QColor seed) {
    // Tonal palettes around the seed's hue: a vivid primary, muted secondary and neutrals, a
    // tertiary turned by 60 degrees and a fixed red for errors.
    const TonalPalette source = TonalPalette::fromColor(seed);
    // A dull seed is raised to chroma 48; a stronger one keeps its own.
    const TonalPalette primary(source.hue(), std::max(source.chroma(), 48.0));
    const TonalPalette secondary(source.hue(), 16);
    // Wraps round the colour circle: a seed hue of 330 gives 390, which becomes 30.
    const TonalPalette tertiary(std::fmod(source.hue() + 60, 360), 24);
    const TonalPalette neutral(source.hue(), 4);
    const TonalPalette neutralVariant(source.hue(), 8);
    const TonalPalette error(25, 84);

    const bool dark = brightness == Brightness::Dark;
    // Tone pairs: {light, dark}.
    auto pick = [dark](const TonalPalette &palette, double lightTone, double darkTone) {
        return palette.tone(dark ? darkTone : lightTone);
    };

    ThemeColors colors;
    // Each accent and its `on` role lie 60 tones apart in both modes: 40 and 100, or 80 and 20.
    colors.primary = pick(primary, 40, 80);
    colors.onPrimary = pick(primary, 100, 20);
    colors.primaryContainer = pick(primary, 90, 30);
    colors.onPrimaryContainer = pick(primary, 10, 90);
    colors.secondary = pick(secondary, 40, 80);
    colors.onSecondary = pick(secondary, 100, 20);
    colors.secondaryContainer = pick(secondary, 90, 30);
    colors.onSecondaryContainer = pick(secondary, 10, 90);
    colors.tertiary = pick(tertiary, 40, 80);
    colors.onTertiary = pick(tertiary, 100, 20);
    colors.tertiaryContainer = pick(tertiary, 90, 30);
    colors.onTertiaryContainer = pick(tertiary, 10, 90);
    colors.error = pick(error, 40, 80);
    colors.onError = pick(error, 100, 20);
    colors.errorContainer = pick(error, 90, 30);
    colors.onErrorContainer = pick(error, 10, 90);
    colors.surface = pick(neutral, 98, 6);
    colors.onSurface = pick(neutral, 10, 90);
    colors.onSurfaceVariant = pick(neutralVariant, 30, 80);
    // From lowest to highest, the containers move away from white in light mode and away from
    // black in dark mode.
    colors.surfaceContainerLowest = pick(neutral, 100, 4);
    colors.surfaceContainerLow = pick(neutral, 96, 10);
    colors.surfaceContainer = pick(neutral, 94, 12);
    colors.surfaceContainerHigh = pick(neutral, 92, 17);
    colors.surfaceContainerHighest = pick(neutral, 90, 22);
    colors.outline = pick(neutralVariant, 50, 60);
    colors.outlineVariant = pick(neutralVariant, 80, 30);
    return colors;
}
