/*
 * Shows one window, creates player views in it from a small QML component and measures what is on
 * screen. The constructor aborts the process when the component or the window fails, so the other
 * methods can rely on both. The waits run the event loop, so playback goes on meanwhile.
 */
#include "player_scene.h"

#include "widgets/player/mpv_core.h"

#include <QTest>

PlayerScene::PlayerScene(QSize size, const QByteArray &viewType)
    : m_component(&m_engine), m_window(std::make_unique<QQuickWindow>()) {
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml")); // where the app's module lives
    m_component.setData("import Korvane.Player\n" + viewType + " {}\n", QUrl());
    if (!m_component.isReady())
        qFatal("no %s: %s", viewType.constData(), qPrintable(m_component.errorString()));
    m_window->resize(size);
    m_window->setColor(Qt::darkGray); // the black box of a view stands out
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qFatal("the player window was never shown");
}

PlayerScene::~PlayerScene() {
    // Setting a parent item gives no ownership, so the window would not delete the views.
    // childItems() returns a copy, which stays whole while the deletions shrink the real list.
    const QList<QQuickItem *> views = m_window->contentItem()->childItems();
    qDeleteAll(views);
    m_window.reset();
}

QQuickItem *PlayerScene::addView(const QString &url, double aspectRatio, QQuickItem *parent) {
    QObject *created = m_component.createWithInitialProperties(
        {{QStringLiteral("url"), url}, {QStringLiteral("aspectRatio"), aspectRatio}});
    auto *view = qobject_cast<QQuickItem *>(created);
    if (!view)
        qFatal("no PlayerView: %s", qPrintable(m_component.errorString()));
    view->setParentItem(parent ? parent : m_window->contentItem());
    return view;
}

MediaPlayer *PlayerScene::playerOf(const QQuickItem *view) {
    return qvariant_cast<MediaPlayer *>(view->property("player"));
}

bool PlayerScene::waitUntilPlaying(MediaPlayer *player, int timeoutMs) {
    if (!QTest::qWaitFor([&] { return player->playing(); }, timeoutMs))
        return false;
    // The position must pass its value here by more than 0.2 s: from 1.0 it has to exceed 1.2.
    // Both waits get the full time-out.
    const double start = player->position();
    return QTest::qWaitFor([&] { return player->playing() && player->position() > start + 0.2; },
                           timeoutMs);
}

bool PlayerScene::waitForNoPlayers(int timeoutMs) {
    return QTest::qWaitFor([] { return MpvCore::liveCount() == 0; }, timeoutMs);
}

double PlayerScene::litShare(const QRectF &rect) const {
    const QImage image = m_window->grabWindow();
    // The grabbed image is in device pixels: 1280 across for a 640 wide window gives 2, so x 10
    // becomes 20.
    const qreal scale = image.width() / qreal(m_window->width());
    const QRect area = QRectF(rect.topLeft() * scale, rect.size() * scale).toRect() & image.rect();
    if (area.isEmpty())
        return 0;
    qsizetype lit = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // A pixel the window would show through is not lit, whatever its colour.
            const QRgb pixel = image.pixel(x, y);
            // The window's own dark grey passes too, so a rect reaching past a view counts its
            // surroundings as lit.
            if (qAlpha(pixel) == 255 && std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 40)
                ++lit;
        }
    }
    return double(lit) / (qsizetype(area.width()) * area.height());
}
