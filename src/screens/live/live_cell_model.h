#pragma once

#include "records/monitor.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One cell of the live view as its view shows it.
struct LiveCell {
    std::optional<Monitor> monitor;
    QString url;             // "" when the stream cannot be played
    QString unsupportedText; // "b64 not supported" or "No stream URL" when it cannot
    bool canChange = false;  // another active monitor could take its place
    bool motion = false;     // a detector fired on its monitor a moment ago
    bool focused = false;    // the keyboard's cell

    // "cell_{index}_{mid}", or "cell_{index}_empty": a cell keeps its player while this stays.
    [[nodiscard]] QString identity(int index) const;
};

// The cells of the grid in slot order. A cell whose identity (or stream address) changes is
// removed and inserted afresh, so its view and player are made anew; a cell that keeps them
// only has its data changed, so its player runs on.
class LiveCellModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        IdentityRole = Qt::UserRole + 1,
        OccupiedRole,
        MonitorRole,
        MidRole,
        NameRole,
        StatusKindRole,
        UrlRole,
        UnsupportedTextRole,
        CanChangeRole,
        MotionRole,
        FocusedRole,
    };

    explicit LiveCellModel(QObject *parent = nullptr);

    [[nodiscard]] int count() const { return int(m_cells.size()); }
    [[nodiscard]] const LiveCell &at(int index) const { return m_cells[index]; }
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setCells(const QList<LiveCell> &cells);

Q_SIGNALS:
    void countChanged();

private:
    QList<LiveCell> m_cells;
};
