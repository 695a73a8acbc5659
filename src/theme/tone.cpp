/*
 * Gives each tone its colour: a fixed accent or one of the two theme roles passed in.
 */
#include "theme/tone.h"

QColor toneColor(Tone tone, const QColor &primary, const QColor &outline) {
    switch (tone) {
    case Tone::Red:
        return QColor::fromRgba(0xFFFF5252);
    case Tone::Orange:
        return QColor::fromRgba(0xFFFFAB40);
    case Tone::Primary:
        return primary;
    case Tone::Outline:
        return outline;
    }
    return primary;
}
