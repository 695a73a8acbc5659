#pragma once

#include "app/app_runtime.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>
#include <memory>

// Drives the real app in a real window: finds items by objectName, clicks, types, waits for
// text, and saves screenshots into KORVANE_SCREENSHOT_DIR when that is set.
class UiDriver {
public:
    // Before the QGuiApplication: a private preferences folder and the app's process settings.
    static void prepareProcess();

    UiDriver();
    ~UiDriver();

    [[nodiscard]] AppRuntime &app() { return *m_runtime; }
    [[nodiscard]] QQuickWindow *window() const { return m_window; }

    // How long a wait gives a condition by default: generous, since the suite runs two tests
    // at a time on loaded two-core machines, where one screen can take seconds to appear.
    static constexpr int patienceMs = 30000;

    [[nodiscard]] QQuickItem *find(const QString &objectName) const;
    // Waits until a visible item with that name exists; nullptr when it never does.
    QQuickItem *waitFor(const QString &objectName, int timeoutMs = patienceMs) const;
    bool waitGone(const QString &objectName, int timeoutMs = patienceMs) const;

    void click(QQuickItem *item) const;
    void click(const QString &objectName) const { click(waitFor(objectName)); }
    // Presses on the item's centre, drags down by `pixels` in small steps and lets go.
    void dragDown(QQuickItem *item, int pixels) const;
    void focusAndType(const QString &objectName, const QString &text) const;
    void type(const QString &text) const;
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;

    // The "text" property of an item; waits until it equals the expected text.
    [[nodiscard]] static QString textOf(const QQuickItem *item);
    bool waitForText(const QString &objectName, const QString &text,
                     int timeoutMs = patienceMs) const;
    // What the item's tooltip says (its attached ToolTip.text), shown or not.
    [[nodiscard]] static QString toolTipOf(QQuickItem *item);

    // Signs in through the sign-in form; true once the shell shows.
    bool signIn(const QString &endpoint, const QString &mail = QStringLiteral("op@example.com"),
                const QString &password = QStringLiteral("pw")) const;

    // Opens a full page of the app's QML type `type` above the shell as a destination would;
    // returns the page.
    QQuickItem *openPage(const QString &type, const QVariantMap &properties) const;

    void resize(int width, int height) const;
    void screenshot(const QString &name) const;

    // Every visible item under the window, popups included.
    [[nodiscard]] QList<QQuickItem *> visibleItems() const;

private:
    std::unique_ptr<AppRuntime> m_runtime;
    QQuickWindow *m_window = nullptr;
};

// main() for UI tests: the app's start-up order around QTest.
#define KORVANE_UI_TEST_MAIN(TestClass)                                                            \
    int main(int argc, char *argv[]) {                                                             \
        UiDriver::prepareProcess();                                                                \
        QGuiApplication app(argc, argv);                                                           \
        AppRuntime::prepareApplication();                                                          \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// QtTest's QTRY_ checks give a condition 5 s unless told otherwise; the UI tests give it as long
// as their other waits (UiDriver::patienceMs), so that a loaded machine cannot fail them.
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, UiDriver::patienceMs)
#define QTRY_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, UiDriver::patienceMs)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, UiDriver::patienceMs)
