#pragma once

#include "services/known_servers.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The servers signed in to, most recently used first, as the sign-in screen and the shell's
// server menu list them. Removing a server also forgets its remembered password.
class KnownServerList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    // Summary: address and e-mail as a row shows them; Description: as a screen reader reads
    // them, with when the server was last used and the certificate trusted for it, if any.
    // Current: the server this run is signed in to.
    enum Role { KeyRole = Qt::UserRole + 1, NameRole, SummaryRole, DescriptionRole, CurrentRole };

    explicit KnownServerList(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE [[nodiscard]] QString keyAt(int row) const;
    Q_INVOKABLE [[nodiscard]] QString nameAt(int row) const;
    // The server with that key; an empty one when there is none.
    [[nodiscard]] KnownServer server(const QString &key) const;

    // How the list says when a server was last used.
    [[nodiscard]] static QString lastUsedText(const QDateTime &lastUsed);

public Q_SLOTS:
    void reload();
    void remove(const QString &key);
    void rename(const QString &key, const QString &name);

Q_SIGNALS:
    void countChanged();

private:
    void store(const QList<KnownServer> &servers);

    QList<KnownServer> m_servers;
};
