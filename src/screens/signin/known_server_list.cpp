/*
 * Presents the stored list of known servers to views as a flat model and writes edits back to
 * storage. The rows are a copy taken at the last reload(); removing and renaming both go through
 * store(), which saves the new list and reloads it, so the model is never patched row by row. The
 * current-server mark and the trusted certificate are not part of that copy: data() asks the
 * session for them on each read.
 */
#include "screens/signin/known_server_list.h"

#include "app/app_scope.h"
#include "services/certificate_review.h"
#include "services/certificate_trust.h"
#include "services/korvane_api.h"
#include "services/korvane_exception.h"

#include <QLocale>

KnownServerList::KnownServerList(QObject *parent) : QAbstractListModel(parent) {
    reload();
}

int KnownServerList::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_servers.size());
}

QVariant KnownServerList::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_servers.size())
        return {};
    const KnownServer &server = m_servers[index.row()];
    switch (role) {
    case KeyRole:
        return server.key();
    case NameRole:
        return server.name;
    case SummaryRole:
        return server.mail.isEmpty() ? server.endpoint : server.endpoint + " · " + server.mail;
    case CurrentRole: {
        const Session *session = AppScope::instance().session();
        // Wrapping the session's address in a KnownServer puts both sides of the comparison
        // through the same key().
        return session->isLoggedIn() && KnownServer{session->api().base()}.key() == server.key();
    }
    case DescriptionRole: {
        const QString pin = AppScope::instance().session()->trust().pinFor(
            tlsEndpoint(QUrl(KorvaneApi::normalizeBase(server.endpoint))));
        QStringList parts{server.endpoint, server.mail, lastUsedText(server.lastUsed),
                          pin.isEmpty() ? QString() : QStringLiteral("trusted certificate ") + pin};
        // Drops the empty parts so that no stray separators are read out: without mail and pin,
        // only the address and the last use remain.
        parts.removeAll(QString());
        return parts.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> KnownServerList::roleNames() const {
    return {{KeyRole, "key"},
            {NameRole, "name"},
            {SummaryRole, "summary"},
            {DescriptionRole, "description"},
            {CurrentRole, "current"}};
}

QString KnownServerList::keyAt(int row) const {
    return row >= 0 && row < m_servers.size() ? m_servers[row].key() : QString();
}

QString KnownServerList::nameAt(int row) const {
    return row >= 0 && row < m_servers.size() ? m_servers[row].name : QString();
}

KnownServer KnownServerList::server(const QString &key) const {
    return KnownServers::withKey(m_servers, key);
}

QString KnownServerList::lastUsedText(const QDateTime &lastUsed) {
    if (!lastUsed.isValid())
        return {};
    return QStringLiteral("Last used %1")
        .arg(QLocale().toString(lastUsed.toLocalTime(), QStringLiteral("MMM d, yyyy HH:mm")));
}

void KnownServerList::reload() {
    beginResetModel();
    m_servers = KnownServers::load();
    endResetModel();
    Q_EMIT countChanged();
}

void KnownServerList::remove(const QString &key) {
    // Read before store(), whose reload drops the entry; a later lookup would find only an empty
    // server.
    const bool remembered = server(key).rememberPassword;
    store(KnownServers::without(m_servers, key));
    if (remembered) {
        // Its password goes with it; the store's answer changes nothing here.
        [](QString key) -> QCoro::Task<> {
            // The key is a parameter, not a capture: a coroutine keeps its parameters in its own
            // frame, while captures would die with the temporary lambda.
            try {
                co_await AppScope::instance().vault().remove(key);
            } catch (const KorvaneException &e) {
                AppScope::instance().logger()->warn(e.message());
            }
        }(key);
    }
}

void KnownServerList::rename(const QString &key, const QString &name) {
    store(KnownServers::renamed(m_servers, key, name));
}

void KnownServerList::store(const QList<KnownServer> &servers) {
    // Saving comes first because reload() reads the list back from storage.
    KnownServers::save(servers);
    reload();
}
