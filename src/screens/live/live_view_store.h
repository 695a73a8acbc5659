#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

// The live view's three preferences: whether positions are remembered, the layout's column
// count and the mid of every cell ("" for an empty one). Each server has its own; values written
// before servers were told apart are taken over by the first server that has none of its own.
class LiveViewStore {
public:
    struct Saved {
        bool remember = false;
        std::optional<int> columns; // absent when never written or not a number
        QStringList slotIds;
    };

    // The app's preferences, or for tests an INI file at `filePath`; the values of the server
    // with that key (see KnownServer::key), or with none those kept for no server.
    explicit LiveViewStore(QString filePath = {}, QString serverKey = {});

    // What is stored; none when the store cannot be read.
    [[nodiscard]] std::optional<Saved> read() const;
    void writeRemember(bool remember) const;
    // "live_view_remember" true, then the column count and the cells.
    void writeLayout(int columns, const QStringList &slotIds) const;

    static inline const QString rememberKey = QStringLiteral("live_view_remember");
    static inline const QString columnsKey = QStringLiteral("live_view_columns");
    static inline const QString slotsKey = QStringLiteral("live_view_slots");

private:
    // Opens the store in the server's group.
    [[nodiscard]] std::unique_ptr<QSettings> open() const;

    QString m_filePath;
    QString m_group;
};
