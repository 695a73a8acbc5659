#pragma once

#include <QList>
#include <QQuickItem>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

// One object of this process as a screen reader sees it over AT-SPI.
struct BusObject {
    QString role; // AT-SPI role name: "push button", "password text", "label", ...
    QString name;
    QString description;
    QString text;       // what it shows, for objects that show text
    QRect rect;         // screen coordinates; empty when it has none
    QStringList states; // AT-SPI state names: "enabled", "sensitive", "showing", ...
    QString words;      // of a masked field: its text as read word by word
};

// Runs this program again inside its own D-Bus session (dbus-run-session), with Qt's AT-SPI
// bridge always on, unless it already is there. Call first in main(); returns only when the
// program already runs inside that session.
void reexecInPrivateSessionBus(int argc, char *argv[]);

// Starts the session's accessibility bus, so that the app's bridge registers with it.
[[nodiscard]] bool startAccessibilityBus();

// This process read from the accessibility bus by a separate reader; nothing when it fails
// (the reason goes to the test log). Runs the event loop meanwhile: the app answers the reader.
[[nodiscard]] std::optional<QList<BusObject>> readAccessibilityBus();

// The item of the popup that holds `item` (what a modal surface shows); nullptr outside one.
[[nodiscard]] QQuickItem *popupHolding(QQuickItem *item);

// What a screen reader misses or is wrongly told among the items shown: every visible text must
// reach the bus as the name of some object; every control must be on the bus, at its place,
// named as it reads, disabled when it is, with the key it answers to (its keyHint) in its
// description; a masked field gives bullets, never its text. While a modal surface is open
// (`modal`), nothing outside it may be on the bus.
[[nodiscard]] QStringList busProblems(const QList<QQuickItem *> &items,
                                      const QList<BusObject> &objects,
                                      const QQuickItem *modal = nullptr);
