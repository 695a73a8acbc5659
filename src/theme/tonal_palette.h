#pragma once

#include <QColor>

// A family of colours of one hue and chroma at any tone (CIE L*, 0 black to 100 white). Chroma is
// reduced where the colour would fall outside sRGB, so every tone stays displayable.
class TonalPalette {
public:
    TonalPalette(double hue, double chroma) : m_hue(hue), m_chroma(chroma) {}
    static TonalPalette fromColor(const QColor &color);

    [[nodiscard]] QColor tone(double lightness) const;
    [[nodiscard]] double hue() const { return m_hue; }
    [[nodiscard]] double chroma() const { return m_chroma; }

private:
    double m_hue;    // degrees in CIE LCh(ab)
    double m_chroma; // CIE LCh(ab) chroma
};
