#pragma once

#include "support/load_state.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the admin lists share: the load of their records, a tile per record, and the one form
// that may be open over them in a sheet. Each list says how it loads, what a tile shows and
// which form it opens.
class AdminListScreen : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(LoadState *loadState READ loadState CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY listChanged)
    // One map per record in server order.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY listChanged)
public:
    explicit AdminListScreen(QObject *parent = nullptr);

    [[nodiscard]] LoadState *loadState() { return &m_load; }
    [[nodiscard]] bool empty() const { return m_load.isLoaded() && count() == 0; }
    [[nodiscard]] QVariantList tiles() const;

public Q_SLOTS:
    virtual void load() = 0;
    // Loads what the form offers, then shows it; index -1 makes a new record.
    virtual void openForm(int index) = 0;
    // The sheet closed: drops the form, and reloads when it changed something on the server.
    void closeForm(bool changed);

Q_SIGNALS:
    void listChanged();
    void formChanged();

protected:
    [[nodiscard]] virtual qsizetype count() const = 0;
    [[nodiscard]] virtual QVariantMap tile(qsizetype index) const = 0;
    [[nodiscard]] QObject *formObject() const { return m_form; }
    // Shows the form in place of any other, owned by this list.
    void showForm(QObject *form);

    LoadState m_load;

private:
    QObject *m_form = nullptr;
};
