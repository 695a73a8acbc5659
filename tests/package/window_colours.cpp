// Prints how many different colours an X window shows, counting up to 256. A window that Qt
// Quick has drawn shows many (text is antialiased); one that has not drawn yet shows one or two.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <cstdio>

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    bool ok = false;
    const WId window = argc == 2 ? QString::fromLocal8Bit(argv[1]).toULongLong(&ok, 0) : 0;
    if (!ok) {
        std::fputs("usage: window_colours WINDOW_ID\n", stderr);
        return 2;
    }
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 256; ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    std::printf("%lld\n", static_cast<long long>(colours.size()));
    return 0;
}
