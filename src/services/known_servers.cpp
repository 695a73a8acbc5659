/*
 * Stores the list of sign-in servers through QSettings and works out changed versions of it. The
 * editing functions take the list by value and return a new one, so a change lasts only once the
 * result is handed to save. Entries are matched by key(), not by the endpoint as typed. Order
 * carries meaning: signedIn puts the current server in front, save copies the front entry's
 * endpoint and mail into the preferences, and load falls back on those two when the array yields
 * no server.
 */
#include "services/known_servers.h"

#include "services/korvane_api.h"
#include "services/preferences.h"

#include <QSettings>
#include <QUrl>
#include <algorithm>

namespace {

const QString arrayKey = QStringLiteral("servers");
const QString endpointField = QStringLiteral("endpoint");
const QString mailField = QStringLiteral("mail");
const QString nameField = QStringLiteral("name");
const QString rememberField = QStringLiteral("rememberPassword");
const QString lastUsedField = QStringLiteral("lastUsed");

// Works out the key of each entry it passes, so the match ignores how the endpoint was typed. The
// iterator points into the caller's list and is void once that list changes.
QList<KnownServer>::iterator find(QList<KnownServer> &servers, const QString &key) {
    return std::find_if(servers.begin(), servers.end(),
                        [&](const KnownServer &server) { return server.key() == key; });
}

} // namespace

QString KnownServer::key() const {
    // Scheme and host are case-insensitive; the path is not.
    QUrl address(KorvaneApi::normalizeBase(endpoint));
    address.setScheme(address.scheme().toLower());
    address.setHost(address.host().toLower());
    return address.toString();
}

namespace KnownServers {

QList<KnownServer> load() {
    QSettings settings;
    QList<KnownServer> servers;
    const int count = settings.beginReadArray(arrayKey);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        KnownServer server{
            settings.value(endpointField).toString(), settings.value(mailField).toString(),
            settings.value(nameField).toString(), settings.value(rememberField).toBool(),
            settings.value(lastUsedField).toDateTime()};
        // Of several entries with the same key the first is kept, which is the most recently used
        // one because save keeps the list's order.
        if (!server.endpoint.trimmed().isEmpty() && find(servers, server.key()) == servers.end())
            servers.append(server);
    }
    settings.endArray();
    // save blanks this preference when it stores an empty list, so removing the last server does
    // not bring it back here.
    const QString lastEndpoint = Preferences::text(Preferences::endpointKey);
    if (servers.isEmpty() && !lastEndpoint.trimmed().isEmpty())
        servers.append({lastEndpoint,
                        Preferences::text(Preferences::mailKey),
                        defaultName(lastEndpoint),
                        false,
                        {}});
    return servers;
}

void save(const QList<KnownServer> &servers) {
    {
        QSettings settings;
        // Without this, going from three servers to two would leave the third one's values, its
        // mail included, in the store beyond the new array size.
        settings.remove(arrayKey);
        settings.beginWriteArray(arrayKey, int(servers.size()));
        for (int i = 0; i < servers.size(); ++i) {
            settings.setArrayIndex(i);
            settings.setValue(endpointField, servers[i].endpoint);
            settings.setValue(mailField, servers[i].mail);
            settings.setValue(nameField, servers[i].name);
            settings.setValue(rememberField, servers[i].rememberPassword);
            settings.setValue(lastUsedField, servers[i].lastUsed);
        }
        settings.endArray();
    }
    // The last used server, or none once every server is removed.
    Preferences::setText(Preferences::endpointKey,
                         servers.isEmpty() ? QString() : servers.front().endpoint);
    Preferences::setText(Preferences::mailKey,
                         servers.isEmpty() ? QString() : servers.front().mail);
}

// Port and path are dropped, so "host:8080/app" is named "host". Text in which no host can be
// found is used as the name itself.
QString defaultName(const QString &endpoint) {
    const QString host = QUrl(KorvaneApi::normalizeBase(endpoint)).host();
    return host.isEmpty() ? endpoint.trimmed() : host;
}

QList<KnownServer> signedIn(QList<KnownServer> servers, const QString &endpoint,
                            const QString &mail, const QDateTime &now) {
    KnownServer server{endpoint.trimmed(), mail.trimmed(), defaultName(endpoint), false, now};
    // The operator's name and password choice are copied before the erase, which voids the
    // iterator; endpoint, mail and time come from the new sign-in.
    if (const auto known = find(servers, server.key()); known != servers.end()) {
        server.name = known->name;
        server.rememberPassword = known->rememberPassword;
        servers.erase(known);
    }
    servers.prepend(server);
    return servers;
}

// Returns a copy, so changing it leaves the list as it was.
KnownServer withKey(const QList<KnownServer> &servers, const QString &key) {
    for (const KnownServer &server : servers) {
        if (server.key() == key)
            return server;
    }
    return {};
}

QList<KnownServer> without(QList<KnownServer> servers, const QString &key) {
    if (const auto known = find(servers, key); known != servers.end())
        servers.erase(known);
    return servers;
}

// The name is trimmed before it is stored. An unknown key returns the list unchanged, as in
// without and remembering.
QList<KnownServer> renamed(QList<KnownServer> servers, const QString &key, const QString &name) {
    if (const auto known = find(servers, key); known != servers.end())
        known->name = name.trimmed().isEmpty() ? defaultName(known->endpoint) : name.trimmed();
    return servers;
}

QList<KnownServer> remembering(QList<KnownServer> servers, const QString &key,
                               bool rememberPassword) {
    if (const auto known = find(servers, key); known != servers.end())
        known->rememberPassword = rememberPassword;
    return servers;
}

} // namespace KnownServers
