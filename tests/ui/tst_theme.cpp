/*
 * Checks that palettes made from a seed colour hold their hue, that theme roles change with the
 * seed, and that paired colours stay readable in light and dark. Hue is read back by making a new
 * TonalPalette from a produced colour, while readability is judged by the luminance helpers here,
 * apart from the theme code. The tests share no state, so their order does not matter.
 */
#include "theme/theme_colors.h"
#include "theme/tonal_palette.h"

#include <QGuiApplication>
#include <QTest>
#include <cmath>

namespace {

// Undoes the sRGB curve on each channel, linear near black and a power above, before weighting.
// The weights add up to 1, so black gives 0 and white 1.
double relativeLuminance(const QColor &c) {
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The lighter colour is always the numerator, so argument order does not matter: equal colours
// give 1, black and white 1.05 / 0.05 = 21.
double contrast(const QColor &a, const QColor &b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Hue is a circle, so the shorter way round counts: 350 and 10 are 340 apart, which becomes 20.
double hueDistance(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360 - d);
}

} // namespace

class TestTheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void palettesKeepHueAndReachTheirTone() {
        const TonalPalette seed = TonalPalette::fromColor(QColor::fromRgba(seedColor));
        for (double tone : {10.0, 40.0, 90.0}) {
            const TonalPalette measured = TonalPalette::fromColor(seed.tone(tone));
            QVERIFY2(hueDistance(measured.hue(), seed.hue()) < 3,
                     qPrintable(QString::number(tone)));
        }
        // Black and white have no hue to measure, so the ends of the scale are compared exactly.
        QCOMPARE(seed.tone(0).name(), QStringLiteral("#000000"));
        QCOMPARE(seed.tone(100).name(), QStringLiteral("#ffffff"));
    }

    void rolesFollowTheSeed() {
        // Another seed gives other roles: nothing is fixed per role but the error hue.
        const ThemeColors indigo = buildTheme(Brightness::Light);
        const ThemeColors teal = buildTheme(Brightness::Light, QColor(0x00, 0x80, 0x80));
        QVERIFY(indigo.primary != teal.primary);
        QVERIFY(indigo.surface != teal.surface);
        QVERIFY(indigo.outline != teal.outline);
        QVERIFY(indigo.tertiary != teal.tertiary);
        const double seedHue = TonalPalette::fromColor(QColor::fromRgba(seedColor)).hue();
        QVERIFY(hueDistance(TonalPalette::fromColor(indigo.primary).hue(), seedHue) < 3);
    }

    void readablePairsInBothBrightnesses_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void readablePairsInBothBrightnesses() {
        QFETCH(bool, dark);
        const ThemeColors c = buildTheme(dark ? Brightness::Dark : Brightness::Light);
        QVERIFY(contrast(c.primary, c.onPrimary) >= 4.5);
        QVERIFY(contrast(c.primaryContainer, c.onPrimaryContainer) >= 4.5);
        QVERIFY(contrast(c.errorContainer, c.onErrorContainer) >= 4.5);
        QVERIFY(contrast(c.surface, c.onSurface) >= 7);
        QVERIFY(contrast(c.surface, c.onSurfaceVariant) >= 4.5);
        // Container levels step away from the surface in order.
        const QColor levels[] = {c.surfaceContainerLowest, c.surfaceContainerLow,
                                 c.surfaceContainer, c.surfaceContainerHigh,
                                 c.surfaceContainerHighest};
        for (int i = 1; i < 5; ++i) {
            // Equal luminance counts as not darker, so two like levels fail in light but pass in
            // dark.
            const bool darker = relativeLuminance(levels[i]) < relativeLuminance(levels[i - 1]);
            QCOMPARE(darker, !dark);
        }
        QCOMPARE(relativeLuminance(c.surface) > 0.5, !dark);
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
