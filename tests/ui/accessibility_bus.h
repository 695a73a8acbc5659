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
    QString text; // what it shows, for objects that show text
    QRect rect;   // screen coordinates; empty when it has none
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

// What a screen reader misses among the items shown: every visible text must reach the bus as
// the name of some object, and every control must be on the bus, at its place, named as it reads,
// with the key it answers to (its keyHint) in its description.
[[nodiscard]] QStringList busProblems(const QList<QQuickItem *> &items,
                                      const QList<BusObject> &objects);
