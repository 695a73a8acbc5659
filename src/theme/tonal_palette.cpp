/*
 * Converts between sRGB and CIE LCh(ab) to give colours of one hue and chroma at a chosen
 * lightness. fromColor() goes through linear light, XYZ and Lab and keeps only hue and chroma.
 * tone() takes the way back and, where the colour does not fit in sRGB, searches for the largest
 * chroma that does.
 */
#include "theme/tonal_palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// D65 reference white.
constexpr double whiteX = 95.047, whiteY = 100.0, whiteZ = 108.883;

// Undoes the sRGB transfer curve for a channel from 0 to 1, because the matrices below hold for
// linear light only.
double linearize(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double delinearize(double linear) {
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

double labF(double t) {
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116;
}

// Tests the cube, which is the t that labF() compared, so both directions change branch at the
// same point.
double labFInverse(double f) {
    const double cube = f * f * f;
    return cube > 216.0 / 24389.0 ? cube : (116 * f - 16) / (24389.0 / 27.0);
}

// sRGB of an LCh(ab) colour, or nothing when it lies outside the sRGB gamut.
std::optional<QColor> srgbFromLch(double lightness, double chroma, double hueDegrees) {
    const double hue = hueDegrees * std::numbers::pi / 180.0;
    const double a = chroma * std::cos(hue), b = chroma * std::sin(hue);
    // With a and b at 0, all three values are equal and the colour is a grey.
    const double fy = (lightness + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    const double x = labFInverse(fx) * whiteX / 100, y = labFInverse(fy) * whiteY / 100,
                 z = labFInverse(fz) * whiteZ / 100;
    const double linear[3] = {3.2404542 * x - 1.5371385 * y - 0.4985314 * z,
                              -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
                              0.0556434 * x - 0.2040259 * y + 1.0572252 * z};
    double rgb[3];
    for (int i = 0; i < 3; ++i) {
        // The small tolerance keeps rounding errors from rejecting colours on the edge of the
        // gamut; the clamp then removes the excess.
        if (linear[i] < -1e-4 || linear[i] > 1.0001)
            return std::nullopt;
        rgb[i] = std::clamp(delinearize(std::clamp(linear[i], 0.0, 1.0)), 0.0, 1.0);
    }
    return QColor::fromRgbF(float(rgb[0]), float(rgb[1]), float(rgb[2]));
}

} // namespace

TonalPalette TonalPalette::fromColor(const QColor &color) {
    const double r = linearize(color.redF()), g = linearize(color.greenF()),
                 bl = linearize(color.blueF());
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * bl) * 100;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * bl) * 100;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * bl) * 100;
    const double fx = labF(x / whiteX), fy = labF(y / whiteY), fz = labF(z / whiteZ);
    const double a = 500 * (fx - fy), b = 200 * (fy - fz);
    // atan2 gives angles from -180 to 180, so negative ones are moved up: -60 becomes 300.
    double hue = std::atan2(b, a) * 180.0 / std::numbers::pi;
    if (hue < 0)
        hue += 360;
    return {hue, std::hypot(a, b)};
}

QColor TonalPalette::tone(double lightness) const {
    if (lightness <= 0)
        return QColor::fromRgbF(0, 0, 0);
    if (lightness >= 100)
        return QColor::fromRgbF(1, 1, 1);
    if (auto exact = srgbFromLch(lightness, m_chroma, m_hue))
        return *exact;
    // Largest chroma that still fits in sRGB at this tone and hue.
    double low = 0, high = m_chroma;
    // Bisection: low fits, since chroma 0 is a grey, and high does not. After 24 halvings a range
    // of 48 is narrowed to about 0.000003.
    for (int step = 0; step < 24; ++step) {
        const double mid = (low + high) / 2;
        (srgbFromLch(lightness, mid, m_hue) ? low : high) = mid;
    }
    return srgbFromLch(lightness, low, m_hue).value_or(QColor::fromRgbF(0, 0, 0));
}
