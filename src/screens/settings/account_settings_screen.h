#pragma once

#include "screens/settings/settings_form.h"
#include "support/json.h"
#include "support/load_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The "Account" destination: the signed-in user's own settings in a form built from the
// server's account schema, seeded from the user's record; a new password when the schema offers
// one.
class AccountSettingsScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState *loadState READ loadState CONSTANT)
    Q_PROPERTY(SettingsForm *form READ form CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
public:
    explicit AccountSettingsScreen(QObject *parent = nullptr);

    [[nodiscard]] LoadState *loadState() { return &m_load; }
    [[nodiscard]] SettingsForm *form() { return &m_form; }
    [[nodiscard]] bool saving() const { return m_saving; }

    // What a save sends: every field's value (top-level ones only, of the record's keys) and the
    // details with every key no field covers; the passwords only when one was typed.
    [[nodiscard]] Json buildData() const;

public Q_SLOTS:
    void load();
    // Refuses mismatched passwords before anything is sent.
    void save();
    // Seeds the form again from the user's current record, without a request.
    void reset();

Q_SIGNALS:
    void busyChanged();
    void notice(const QString &text, bool error);

private:
    void seed();
    QCoro::Task<> runSave(Json data);

    LoadState m_load;
    SettingsForm m_form{SettingsForm::Kind::Account};
    bool m_saving = false;
};
