/*
 * Reads and writes text preferences through QSettings; a missing key reads as an empty string, and
 * each write is synced at once.
 */
#include "services/preferences.h"

#include <QSettings>

namespace Preferences {

QString text(const QString &key) {
    return QSettings().value(key).toString();
}

void setText(const QString &key, const QString &value) {
    QSettings settings;
    settings.setValue(key, value);
    settings.sync();
}

} // namespace Preferences
