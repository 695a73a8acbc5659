/*
 * Compares what the window shows with what a screen reader gets over AT-SPI. The program first
 * restarts itself inside a private D-Bus session and starts the accessibility bus there; a
 * separate Python process then reads this process's objects and prints them as JSON, which becomes
 * a list of BusObject. busProblems() holds that list against the visual items. The bus gives no
 * pointer back to a QQuickItem, so controls are matched by screen rectangle, role and name. Items
 * and bus objects must therefore come from the same state of the window, or a control that moved
 * in between counts as missing.
 */
#include "accessibility_bus.h"

#include "accessibility_check.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Debian's interpreter, the one python3-gi and gir1.2-atspi-2.0 install into.
constexpr auto python = "/usr/bin/python3";
// Bounds the whole read in milliseconds; a reader still running after that is killed.
constexpr int readerTimeoutMs = 60000;

// AT-SPI role names of the roles isControlRole() accepts.
const QSet<QString> controlRoleNames{
    QStringLiteral("push button"), QStringLiteral("toggle button"),
    QStringLiteral("check box"),   QStringLiteral("radio button"),
    QStringLiteral("text"),        QStringLiteral("password text"),
    QStringLiteral("entry"),       QStringLiteral("page tab"),
    QStringLiteral("combo box"),   QStringLiteral("menu item"),
    QStringLiteral("slider"),      QStringLiteral("spin button"),
};

// isVisible() ignores opacity, so an item faded out by itself or by an ancestor still counts as
// visible to Qt. One zero anywhere up the chain hides it.
bool shown(const QQuickItem *item) {
    for (; item; item = item->parentItem()) {
        if (qFuzzyIsNull(item->opacity()))
            return false;
    }
    return true;
}

// Icons are glyphs of the icon font, decorative and hidden from screen readers on purpose.
bool isIconGlyph(const QQuickItem *item) {
    return item->property("font").value<QFont>().family() == QStringLiteral("Material Icons");
}

// Text a control draws is read as the control's name, checked with the control.
bool insideControl(QQuickItem *item) {
    // Starts at the parent, so an item that is itself a control does not count as inside one.
    // Ancestors without an accessible interface are passed over and the climb goes on.
    for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(parent);
        if (accessible && isControlRole(accessible->role()))
            return true;
    }
    return false;
}

// The field a drop-down shows its value in: read as the drop-down's value, checked with it.
bool isComboBoxField(const QQuickItem *item) {
    // The class is tested by name, which needs no private Qt headers. Comparing with contentItem
    // singles out the value field from the other children of the drop-down.
    const QQuickItem *parent = item->parentItem();
    return parent && parent->inherits("QQuickComboBox") &&
           parent->property("contentItem").value<QQuickItem *>() == item;
}

QString describe(const QQuickItem *item) {
    return QStringLiteral("%1 (%2)").arg(item->objectName(),
                                         QString::fromLatin1(item->metaObject()->className()));
}

// Looks for the exact, untrimmed text among the names of all objects, wherever they are. Two items
// with the same text are thus both satisfied by one object.
QString textProblem(QQuickItem *item, const QSet<QString> &names) {
    const QString text = item->property("text").toString();
    if (text.trimmed().isEmpty() || isIconGlyph(item) || insideControl(item) ||
        names.contains(text))
        return {};
    return QStringLiteral("text \"%1\" of %2 is not on the bus").arg(text, describe(item));
}

// A control's object reads disabled exactly when the control is.
QString enabledProblem(QQuickItem *item, const BusObject &object) {
    // Either state is enough to read as enabled, so a disabled control must have neither.
    const bool readsEnabled = object.states.contains(QStringLiteral("enabled")) ||
                              object.states.contains(QStringLiteral("sensitive"));
    if (readsEnabled == item->isEnabled())
        return {};
    return QStringLiteral("control %1 is %2 but reads as %3")
        .arg(describe(item), item->isEnabled() ? "enabled" : "disabled",
             readsEnabled ? "enabled" : "disabled");
}

// A masked field (a password) tells how many characters it holds, never which.
QString maskedProblem(QQuickItem *item, const BusObject &object) {
    // Echo mode 0 is TextInput.Normal, which masks nothing.
    if (!item->inherits("QQuickTextInput") || item->property("echoMode").toInt() == 0)
        return {};
    const QString mask = item->property("passwordCharacter").toString();
    const QChar bullet = mask.isEmpty() ? QChar(0x2022) : mask.front();
    // A six-character password must read as exactly six bullets.
    const QString bullets(item->property("length").toInt(), bullet);
    const auto onlyBullets = [bullet](const QString &text) {
        return std::all_of(text.begin(), text.end(), [bullet](QChar c) { return c == bullet; });
    };
    // The count is checked in the plain text only; the word-by-word reading may differ in length,
    // or be empty, but may hold no other character.
    if (object.text == bullets && onlyBullets(object.words))
        return {};
    return QStringLiteral("masked field %1 gives \"%2\" (word by word \"%3\") to the bus")
        .arg(describe(item), object.text, object.words);
}

// Several objects can share the control's rectangle. The first one with a control role and the
// right name decides the result; those with other names are kept for the message. A control
// without a label matches nothing and is always reported.
QString controlProblem(QQuickItem *item, const QAccessibleInterface *accessible,
                       const QList<BusObject> &objects) {
    const QString label = visibleLabel(item);
    const QString key = item->property("keyHint").toString();
    const QRect rect = accessible->rect();
    QStringList namesThere;
    for (const BusObject &object : objects) {
        if (object.rect == rect && controlRoleNames.contains(object.role)) {
            if (!label.isEmpty() && object.name == label) {
                if (QString problem = enabledProblem(item, object); !problem.isEmpty())
                    return problem;
                if (QString problem = maskedProblem(item, object); !problem.isEmpty())
                    return problem;
                // A control with keyHint "F5" needs "Key: F5" somewhere in its description; one
                // without a hint passes here.
                if (key.isEmpty() || object.description.contains(QStringLiteral("Key: ") + key))
                    return {};
                return QStringLiteral("control %1 answers to key %2, but its description reads "
                                      "\"%3\"")
                    .arg(describe(item), key, object.description);
            }
            namesThere << QStringLiteral("%1 \"%2\"").arg(object.role, object.name);
        }
    }
    // Tells an absent control from one that is there under another name, which usually calls for a
    // different remedy.
    if (namesThere.isEmpty())
        return QStringLiteral("control %1 with label \"%2\" is not on the bus")
            .arg(describe(item), label);
    return QStringLiteral("control %1 with label \"%2\" reads as %3")
        .arg(describe(item), label, namesThere.join(QStringLiteral(", ")));
}

// A drop-down's value reaches a screen reader as the text of an object within the drop-down.
QString comboBoxValueProblem(QQuickItem *item, const QRect &rect, const QList<BusObject> &objects) {
    const QString value = item->property("displayText").toString();
    if (value.isEmpty())
        return {};
    for (const BusObject &object : objects) {
        // The object may be the drop-down itself or anything within its bounds, but one without a
        // rectangle never matches, as QRect::contains() rejects a null rectangle.
        if (object.text == value && rect.contains(object.rect))
            return {};
    }
    return QStringLiteral("drop-down %1 shows \"%2\", which is not on the bus")
        .arg(describe(item), value);
}

// A control behind a modal surface must not be reachable, as it is not for the pointer.
QString behindModalProblem(QQuickItem *item, const QAccessibleInterface *accessible,
                           const QList<BusObject> &objects) {
    for (const BusObject &object : objects) {
        // All three must agree, so that a control of the modal surface lying at the same place
        // under another name is not taken for the one behind it.
        if (object.rect == accessible->rect() && controlRoleNames.contains(object.role) &&
            object.name == visibleLabel(item))
            return QStringLiteral("control %1 behind the modal surface is on the bus as \"%2\"")
                .arg(describe(item), object.name);
    }
    return {};
}

} // namespace

void reexecInPrivateSessionBus(int argc, char *argv[]) {
    // The restarted program inherits this variable, which keeps it from restarting again.
    if (qEnvironmentVariableIsSet("KORVANE_PRIVATE_SESSION_BUS"))
        return;
    // Both variables are set before the exec, since the new program image takes over the
    // environment as it is then.
    qputenv("KORVANE_PRIVATE_SESSION_BUS", "1");
    // The bridge otherwise waits for the desktop to say a screen reader runs.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    // The real path of the binary, because argv[0] may be relative or a bare name. The string must
    // live until execvp(), as the argument list points into it.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<char *> arguments{const_cast<char *>("dbus-run-session"), const_cast<char *>("--"),
                                  const_cast<char *>(self.c_str())};
    // Starts at 1, as the resolved path already stands in for argv[0]; execvp() needs the closing
    // null pointer.
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    execvp("dbus-run-session", arguments.data());
    // Reached only when the exec failed: on success execvp() does not return.
    qFatal("dbus-run-session could not start: %s", std::strerror(errno));
}

bool startAccessibilityBus() {
    // Asking for its address starts it; Qt's bridge only watches for it to appear.
    QProcess request;
    request.start(QStringLiteral("dbus-send"),
                  {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                   QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                   QStringLiteral("org.a11y.Bus.GetAddress")});
    // A dbus-send that could not be launched ends here too, since waitForFinished() then returns
    // false.
    if (!request.waitForFinished(30000) || request.exitCode() != 0) {
        qWarning("the accessibility bus did not start: %s",
                 request.readAllStandardError().constData());
        return false;
    }
    return true;
}

std::optional<QList<BusObject>> readAccessibilityBus() {
    QProcess reader;
    // The process id tells the script which application on the bus to read.
    reader.start(QString::fromLatin1(python),
                 {QStringLiteral(KORVANE_ATSPI_TREE_SCRIPT),
                  QString::number(QCoreApplication::applicationPid())});
    // A plain event loop: the app answers each of the reader's calls at once (QTest::qWaitFor
    // naps between rounds, which would slow every call).
    QEventLoop loop;
    QObject::connect(&reader, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&reader, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(readerTimeoutMs, &loop, &QEventLoop::quit);
    // A launch that failed at once may have signalled before the connections above existed;
    // entering the loop would then sit out the whole timeout.
    if (reader.state() != QProcess::NotRunning)
        loop.exec();
    const bool ended = reader.state() == QProcess::NotRunning;
    if (!ended) {
        reader.kill();
        // Waits for the killed process to end, so that the QProcess is not destroyed while it
        // still runs.
        reader.waitForFinished();
    }
    if (!ended || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        qWarning("the AT-SPI reader failed: %s", reader.readAllStandardError().constData());
        return std::nullopt;
    }
    QList<BusObject> objects;
    // Output that is not a JSON array gives an empty list, not nullopt; busProblems() then reports
    // that nothing is on the bus.
    const QJsonArray entries = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        // The values follow the order of BusObject's fields. A missing key becomes an empty
        // string, an empty list or 0.
        objects.append(
            {entry[QStringLiteral("role")].toString(), entry[QStringLiteral("name")].toString(),
             entry[QStringLiteral("description")].toString(),
             entry[QStringLiteral("text")].toString(),
             QRect(entry[QStringLiteral("x")].toInt(), entry[QStringLiteral("y")].toInt(),
                   entry[QStringLiteral("width")].toInt(), entry[QStringLiteral("height")].toInt()),
             entry[QStringLiteral("states")].toVariant().toStringList(),
             entry[QStringLiteral("words")].toString()});
    }
    return objects;
}

QQuickItem *popupHolding(QQuickItem *item) {
    // The item itself may be the popup's item; a null item gives nullptr.
    while (item && !item->inherits("QQuickPopupItem"))
        item = item->parentItem();
    return item;
}

QStringList busProblems(const QList<QQuickItem *> &items, const QList<BusObject> &objects,
                        const QQuickItem *modal) {
    QSet<QString> names;
    for (const BusObject &object : objects)
        names.insert(object.name);
    QStringList problems;
    for (QQuickItem *item : items) {
        if (!shown(item))
            continue;
        QString problem;
        // Items outside the modal surface are checked only for being absent, and only when they
        // are controls. The surface and its descendants go through the ordinary checks below.
        if (modal && modal != item && !modal->isAncestorOf(item)) {
            const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
            if (accessible && isControlRole(accessible->role()))
                problem = behindModalProblem(item, accessible, objects);
        } else if (item->inherits("QQuickText")) {
            problem = textProblem(item, names);
        } else if (const QAccessibleInterface *accessible =
                       QAccessible::queryAccessibleInterface(item);
                   accessible && isControlRole(accessible->role()) && !isComboBoxField(item)) {
            problem = controlProblem(item, accessible, objects);
            // The value is checked only once the control itself passes, so an item adds at most
            // one line.
            if (problem.isEmpty() && item->inherits("QQuickComboBox"))
                problem = comboBoxValueProblem(item, accessible->rect(), objects);
        }
        if (!problem.isEmpty())
            problems << problem;
    }
    // Without this, an empty bus would pass whenever no item needs an object, for instance with
    // only controls behind a modal surface.
    if (objects.isEmpty())
        problems << QStringLiteral("nothing of the app is on the bus");
    return problems;
}
