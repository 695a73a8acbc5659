/*
 * Reads and writes single values in the application's default QSettings store; a key that was
 * never set reads as an empty string or an empty list.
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

QStringList textList(const QString &key) {
    return QSettings().value(key).toStringList();
}

void setTextList(const QString &key, const QStringList &values) {
    QSettings settings;
    settings.setValue(key, values);
    settings.sync();
}

} // namespace Preferences
