#pragma once

#include "records/api_key.h"
#include "screens/admin/api_key_form.h"
#include "support/load_state.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The "API Keys" destination: the account's keys as tiles, reloaded on request, and the form
// that creates or edits one, opened once the monitors and permission sets it offers are loaded.
class ApiKeysScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState *loadState READ loadState CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY keysChanged)
    // One map per key in server order, as apiKeyTile gives it.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY keysChanged)
    // The open form, or null while no sheet shows.
    Q_PROPERTY(ApiKeyForm *form READ form NOTIFY formChanged)
public:
    explicit ApiKeysScreen(QObject *parent = nullptr);

    [[nodiscard]] LoadState *loadState() { return &m_load; }
    [[nodiscard]] bool empty() const { return m_load.isLoaded() && m_keys.isEmpty(); }
    [[nodiscard]] QVariantList tiles() const;
    [[nodiscard]] ApiKeyForm *form() const { return m_form; }

public Q_SLOTS:
    void load();
    void copyCode(int index) const;
    // Loads what the form offers, then shows it; index -1 makes a new key.
    void openForm(int index);
    // The sheet closed: drops the form, and reloads when it changed something on the server.
    void closeForm(bool changed);

Q_SIGNALS:
    void keysChanged();
    void formChanged();

private:
    QCoro::Task<> prepareForm(std::optional<ApiKey> key);

    LoadState m_load;
    QList<ApiKey> m_keys;
    ApiKeyForm *m_form = nullptr;
};
