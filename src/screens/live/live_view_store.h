#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The live view's three preferences: whether positions are remembered, the layout's column
// count and the mid of every cell ("" for an empty one).
class LiveViewStore {
public:
    struct Saved {
        bool remember = false;
        std::optional<int> columns; // absent when never written or not a number
        QStringList slotIds;
    };

    // The app's preferences, or for tests an INI file at `filePath`.
    explicit LiveViewStore(QString filePath = {});

    // What is stored; none when the store cannot be read.
    [[nodiscard]] std::optional<Saved> read() const;
    void writeRemember(bool remember) const;
    // "live_view_remember" true, then the column count and the cells.
    void writeLayout(int columns, const QStringList &slotIds) const;

    static inline const QString rememberKey = QStringLiteral("live_view_remember");
    static inline const QString columnsKey = QStringLiteral("live_view_columns");
    static inline const QString slotsKey = QStringLiteral("live_view_slots");

private:
    QString m_filePath;
};
