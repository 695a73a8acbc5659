#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// A server the operator has signed in to, as the sign-in screen offers it again.
struct KnownServer {
    QString endpoint; // as typed, trimmed
    QString mail;
    QString name; // the operator's name for it; the host until renamed
    bool rememberPassword = false;
    QDateTime lastUsed;

    // Who the server is: its normalised address, whatever case or slash it was typed with.
    [[nodiscard]] QString key() const;
    bool operator==(const KnownServer &) const = default;
};

// The servers kept in the preferences, most recently used first. The "endpoint" and "mail"
// preferences stay those of the last used server, and a store that has only them (as written
// before servers were listed) reads as a list of that one server.
namespace KnownServers {

[[nodiscard]] QList<KnownServer> load();
void save(const QList<KnownServer> &servers);

// The name a server gets until the operator renames it: its host.
[[nodiscard]] QString defaultName(const QString &endpoint);

// The list after a successful sign-in: the server moves to the front with its e-mail address and
// the time, and a new one is added with its default name.
[[nodiscard]] QList<KnownServer> signedIn(QList<KnownServer> servers, const QString &endpoint,
                                          const QString &mail, const QDateTime &now);
// The server with that key; an empty one (no endpoint) when there is none.
[[nodiscard]] KnownServer withKey(const QList<KnownServer> &servers, const QString &key);
[[nodiscard]] QList<KnownServer> without(QList<KnownServer> servers, const QString &key);
// A blank name gives the server its default name again.
[[nodiscard]] QList<KnownServer> renamed(QList<KnownServer> servers, const QString &key,
                                         const QString &name);
[[nodiscard]] QList<KnownServer> remembering(QList<KnownServer> servers, const QString &key,
                                             bool rememberPassword);

} // namespace KnownServers
