/*
 * Runs the app inside the test process and plays a user on its window with synthetic mouse and key
 * events. prepareProcess() must come before the application object, and that object before a
 * UiDriver. Lookups walk the live item tree afresh, so a returned pointer is good only while the
 * scene keeps that item. Clicks, drags, key presses and resizes end with a short run of the event
 * loop, which gives handlers and bindings time to react.
 */
#include "ui_driver.h"

#include "services/preferences.h"
#include "widgets/map/map_tile_source.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(KorvanePlugin)

namespace {

// Depth first, each parent ahead of its children. An invisible item ends its branch, since
// isVisible() is also false for whatever lies below it.
void collect(QQuickItem *item, QList<QQuickItem *> &items) {
    if (!item || !item->isVisible())
        return;
    items.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, items);
}

} // namespace

void UiDriver::prepareProcess() {
    // Preferences of a test run never touch the user's own.
    static QTemporaryDir config;
    // The folder is static so that it lasts until the process ends; the variable must be set
    // before anything looks up the config location.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // Nor the user's cache (the map keeps its tiles there).
    static QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    AppRuntime::prepareProcess();
    // A map that a test opens never reaches the real tile service: tiles come from loopback,
    // where nothing answers unless the test serves them.
    Preferences::setText(MapTileSource::preferenceKey,
                         QStringLiteral("http://127.0.0.1:9/tiles/{z}/{x}/{y}.png"));
}

UiDriver::UiDriver() : m_runtime(std::make_unique<AppRuntime>()) {
    // Fatal here, because constFirst() below needs at least one root object.
    if (!m_runtime->start())
        qFatal("the app's root view could not be built");
    m_window = qobject_cast<QQuickWindow *>(m_runtime->engine().rootObjects().constFirst());
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window))
        qFatal("the app window was never shown");
    // Window shortcuts (Esc closes a page) only reach the active window.
    m_window->requestActivate();
    // Only a warning: mouse events are sent straight to the window and work without activation.
    if (!QTest::qWaitForWindowActive(m_window))
        qWarning("the app window never became active");
}

UiDriver::~UiDriver() = default;

QList<QQuickItem *> UiDriver::visibleItems() const {
    QList<QQuickItem *> items;
    // Starts one level above the content item when it has a parent, so that the content item's
    // siblings are walked too.
    collect(m_window->contentItem()->parentItem() ? m_window->contentItem()->parentItem()
                                                  : m_window->contentItem(),
            items);
    return items;
}

// With duplicate names the first in tree order wins; a hidden item counts as absent.
QQuickItem *UiDriver::find(const QString &objectName) const {
    for (QQuickItem *item : visibleItems()) {
        if (item->objectName() == objectName)
            return item;
    }
    return nullptr;
}

QQuickItem *UiDriver::waitFor(const QString &objectName, int timeoutMs) const {
    QQuickItem *found = nullptr;
    QTest::qWaitFor([&] { return (found = find(objectName)) != nullptr; }, timeoutMs);
    return found;
}

// Hidden is as good as destroyed here, and a name that never existed succeeds at once.
bool UiDriver::waitGone(const QString &objectName, int timeoutMs) const {
    return QTest::qWaitFor([&] { return find(objectName) == nullptr; }, timeoutMs);
}

void UiDriver::click(QQuickItem *item) const {
    if (!item)
        qFatal("click on an item that is not there");
    // Scene coordinates serve as window coordinates: a 100x40 item at (10, 20) is clicked at (60,
    // 40). The event goes to whatever lies on top at that point.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QTest::qWait(20);
}

void UiDriver::dragDown(QQuickItem *item, int pixels) const {
    if (!item)
        qFatal("drag on an item that is not there");
    // Centred across but a third of the way down: 30 pixels below the top of an item 90 high.
    const QPoint start = item->mapToScene(QPointF(item->width() / 2, item->height() / 3)).toPoint();
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, start);
    constexpr int steps = 20;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the integer steps exact at the end: for 50 pixels the
        // offsets run 2, 5, 7 and so on up to 50.
        QTest::mouseMove(m_window, start + QPoint(0, pixels * i / steps), 10);
    }
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, pixels), 10);
    QTest::qWait(20);
}

void UiDriver::focusAndType(const QString &objectName, const QString &text) const {
    QQuickItem *item = waitFor(objectName);
    if (!item)
        qFatal("no item %s to type into", qPrintable(objectName));
    item->forceActiveFocus();
    // Clears old content first, so that the typed text replaces it.
    item->setProperty("text", QString());
    type(text);
}

void UiDriver::type(const QString &text) const {
    for (const QChar ch : text) {
        const QString one(ch);
        // The event carries its character as text with no real key code, so text inputs insert it
        // while handlers looking for a certain key do not match.
        QTest::sendKeyEvent(QTest::Press, m_window, Qt::Key_unknown, one, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, m_window, Qt::Key_unknown, one, Qt::NoModifier);
    }
}

void UiDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    QTest::keyClick(m_window, key, modifiers);
    QTest::qWait(20);
}

QString UiDriver::textOf(const QQuickItem *item) {
    return item ? item->property("text").toString() : QString();
}

QString UiDriver::toolTipOf(QQuickItem *item) {
    // Evaluated in the item's own QML context, where the attached ToolTip resolves; a failed
    // evaluation gives an empty string.
    QQmlExpression expression(qmlContext(item), item, QStringLiteral("ToolTip.text"));
    return expression.evaluate().toString();
}

bool UiDriver::waitForText(const QString &objectName, const QString &text, int timeoutMs) const {
    // A missing item reads as empty text, so waiting for "" also succeeds when no such item is
    // visible.
    return QTest::qWaitFor([&] { return textOf(find(objectName)) == text; }, timeoutMs);
}

bool UiDriver::signIn(const QString &endpoint, const QString &mail, const QString &password) const {
    focusAndType(QStringLiteral("endpointInput"), endpoint);
    focusAndType(QStringLiteral("mailInput"), mail);
    focusAndType(QStringLiteral("passwordInput"), password);
    // Return goes to the password field, which was focused last, and submits the form.
    press(Qt::Key_Return);
    return waitFor(QStringLiteral("homeScreen")) != nullptr;
}

QQuickItem *UiDriver::openPage(const QString &type, const QVariantMap &properties) const {
    // The page's component lives as long as the window: the page may outlast this call.
    auto *page = new QQmlComponent(&m_runtime->engine(), m_window);
    page->setData(QStringLiteral("import Korvane\n%1 {}\n").arg(type).toUtf8(), QUrl());
    QQmlComponent opener(&m_runtime->engine());
    // Pages is reachable by name from QML, so a small helper object passes the call on.
    opener.setData("import QtQml\nimport Korvane\nQtObject { function open(page, properties) "
                   "{ return Pages.open(page, properties); } }",
                   QUrl());
    std::unique_ptr<QObject> object(opener.create());
    if (!page->isReady() || !object)
        qFatal("%s%s", qPrintable(page->errorString()), qPrintable(opener.errorString()));
    QVariant shown;
    // Untyped QML functions take and return QVariant, hence the wrapped arguments.
    QMetaObject::invokeMethod(object.get(), "open", Q_RETURN_ARG(QVariant, shown),
                              Q_ARG(QVariant, QVariant::fromValue(page)),
                              Q_ARG(QVariant, properties));
    // The page takes input once it has faded in.
    QQuickItem *stack = find(QStringLiteral("pageStack"));
    QTest::qWaitFor([&] { return stack && !stack->property("busy").toBool(); });
    return shown.value<QQuickItem *>();
}

void UiDriver::resize(int width, int height) const {
    m_window->resize(width, height);
    // The window system may apply a new size later, or not at all; the wait then runs out and the
    // test goes on.
    QTest::qWaitFor([&] { return m_window->width() == width && m_window->height() == height; });
    QTest::qWait(50);
}

void UiDriver::screenshot(const QString &name) const {
    const QString dir = qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QTest::qWait(250); // let animations settle
    m_window->grabWindow().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
