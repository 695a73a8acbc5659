/*
 * Keeps the live view's preferences in QSettings, in a group per server key. Reads and writes go
 * through open(), which first takes over values stored outside a group and then enters the
 * server's group, so callers use the bare keys. Each call works on a QSettings object of its own,
 * which writes its changes out when destroyed.
 */
#include "screens/live/live_view_store.h"

#include <QSettings>
#include <QUrl>

namespace {

const QStringList keys{LiveViewStore::rememberKey, LiveViewStore::columnsKey,
                       LiveViewStore::slotsKey};

std::unique_ptr<QSettings> openFile(const QString &filePath) {
    return filePath.isEmpty() ? std::make_unique<QSettings>()
                              : std::make_unique<QSettings>(filePath, QSettings::IniFormat);
}

// Moves the values kept for no server into the group, unless it has values of its own.
void takeOverUnkeyedValues(QSettings &settings, const QString &group) {
    settings.beginGroup(group);
    // A single key in the group is enough to leave the ungrouped values untouched.
    const bool hasOwn = !settings.childKeys().isEmpty();
    settings.endGroup();
    if (hasOwn)
        return;
    for (const QString &key : keys) {
        if (settings.contains(key)) {
            settings.setValue(group + '/' + key, settings.value(key));
            // Removing the ungrouped value keeps the next server from taking it over too.
            settings.remove(key);
        }
    }
}

} // namespace

// The key is percent-encoded because QSettings reads "/" as a group separator; "a/b" becomes
// "a%2Fb" and stays one group.
LiveViewStore::LiveViewStore(QString filePath, QString serverKey)
    : m_filePath(std::move(filePath)),
      m_group(serverKey.isEmpty() ? QString()
                                  : QStringLiteral("live_view_of/") +
                                        QString::fromLatin1(QUrl::toPercentEncoding(serverKey))) {}

std::unique_ptr<QSettings> LiveViewStore::open() const {
    auto settings = openFile(m_filePath);
    if (!m_group.isEmpty()) {
        // Must run before beginGroup(), as it addresses both the ungrouped keys and the group from
        // the root.
        takeOverUnkeyedValues(*settings, m_group);
        settings->beginGroup(m_group);
    }
    return settings;
}

std::optional<LiveViewStore::Saved> LiveViewStore::read() const {
    const auto settings = open();
    if (settings->status() != QSettings::NoError)
        return std::nullopt;
    Saved saved;
    saved.remember = settings->value(rememberKey, false).toBool();
    bool isNumber = false;
    // A missing value fails the conversion as well, so columns stays absent instead of becoming 0.
    const int columns = settings->value(columnsKey).toInt(&isNumber);
    if (isNumber)
        saved.columns = columns;
    saved.slotIds = settings->value(slotsKey).toStringList();
    return saved;
}

void LiveViewStore::writeRemember(bool remember) const {
    const auto settings = open();
    settings->setValue(rememberKey, remember);
}

void LiveViewStore::writeLayout(int columns, const QStringList &slotIds) const {
    const auto settings = open();
    settings->setValue(rememberKey, true);
    settings->setValue(columnsKey, columns);
    settings->setValue(slotsKey, slotIds);
}
