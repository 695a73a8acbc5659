/*
 * Keeps the live view's preferences in QSettings. Each call opens its own short-lived settings
 * object, and destroying that object writes out pending changes, so calls share nothing but the
 * file path.
 */
#include "screens/live/live_view_store.h"

#include <QSettings>
#include <memory>

namespace {

std::unique_ptr<QSettings> open(const QString &filePath) {
    return filePath.isEmpty() ? std::make_unique<QSettings>()
                              : std::make_unique<QSettings>(filePath, QSettings::IniFormat);
}

} // namespace

LiveViewStore::LiveViewStore(QString filePath) : m_filePath(std::move(filePath)) {}

std::optional<LiveViewStore::Saved> LiveViewStore::read() const {
    const auto settings = open(m_filePath);
    // Checked before reading, so an unreadable store gives nullopt, while a readable one that
    // merely lacks the keys gives the defaults of Saved.
    if (settings->status() != QSettings::NoError)
        return std::nullopt;
    Saved saved;
    saved.remember = settings->value(rememberKey, false).toBool();
    bool isNumber = false;
    // toInt gives 0 for missing or non-numeric text, so only the flag tells that apart from a
    // stored 0.
    const int columns = settings->value(columnsKey).toInt(&isNumber);
    if (isNumber)
        saved.columns = columns;
    saved.slotIds = settings->value(slotsKey).toStringList();
    return saved;
}

void LiveViewStore::writeRemember(bool remember) const {
    const auto settings = open(m_filePath);
    settings->setValue(rememberKey, remember);
}

void LiveViewStore::writeLayout(int columns, const QStringList &slotIds) const {
    const auto settings = open(m_filePath);
    settings->setValue(rememberKey, true);
    settings->setValue(columnsKey, columns);
    settings->setValue(slotsKey, slotIds);
}
