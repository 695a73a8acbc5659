/*
 * Loads the account schema, fills a form from the signed-in user's record and sends the edited
 * values back. The schema must be in the form before seed() runs, because seeding and buildData()
 * both go through the form's fields. A save runs as a coroutine guarded by m_saving, and its
 * outcome reaches the view through notice().
 */
#include "screens/settings/account_settings_screen.h"

#include "app/app_scope.h"
#include "screens/settings/request_failure.h"
#include "screens/settings/settings_values.h"
#include "services/korvane_api.h"
#include "support/json_text.h"

#include <QPointer>

namespace {

const QString passKey = QStringLiteral("pass");
const QString passAgainKey = QStringLiteral("password_again");

KorvaneApi &api() {
    return AppScope::instance().session()->api();
}

Json userDetails() {
    const Json &user = api().user();
    const auto it = user.find("details");
    return it == user.end() ? Json::object() : detailsObject(*it);
}

} // namespace

AccountSettingsScreen::AccountSettingsScreen(QObject *parent) : QObject(parent) {
    // The form is both a member and a QObject child. It is not deleted twice, because members are
    // destroyed before the QObject base and a destroyed child leaves its parent's list.
    m_form.setParent(this);
    load();
}

void AccountSettingsScreen::load() {
    m_load.run(api().getAccountSchema(), [this](const AccountSettingsSchema &schema) {
        m_form.setSchema(schema);
        seed();
    });
}

void AccountSettingsScreen::seed() {
    FormValues values = seedFormValues(m_form.fields(), api().user(), userDetails());
    // Passwords are never seeded: a new one is typed or none is sent.
    values.insert(passKey, {});
    values.insert(passAgainKey, {});
    m_form.seed(std::move(values));
}

Json AccountSettingsScreen::buildData() const {
    Json details = userDetails();
    Json data = Json::object();
    writeFormValues(m_form.fields(), m_form.values(), data, details);
    data["details"] = std::move(details);
    // An untouched password field holds an empty string, so both keys are removed rather than sent
    // as an empty password.
    if (m_form.values().value(passKey).isEmpty()) {
        data.erase(toStd(passKey));
        data.erase(toStd(passAgainKey));
    }
    return data;
}

void AccountSettingsScreen::save() {
    if (!m_form.seeded() || m_saving)
        return;
    const QString pass = m_form.values().value(passKey);
    // With an empty first field the repeat is not compared, since buildData() then drops both.
    if (!pass.isEmpty() && pass != m_form.values().value(passAgainKey)) {
        Q_EMIT notice(QStringLiteral("Passwords do not match."), true);
        return;
    }
    runSave(buildData());
}

QCoro::Task<> AccountSettingsScreen::runSave(Json data) {
    // The screen can be destroyed while the request runs, so no member may be touched after the
    // co_await until this pointer has been checked.
    QPointer<AccountSettingsScreen> self(this);
    m_saving = true;
    Q_EMIT busyChanged();
    const QString failure = co_await requestFailure(api().saveAccountSettings(std::move(data)));
    if (!self)
        co_return;
    if (failure.isEmpty()) {
        // Emptying both fields keeps the next save from sending the same password again. After a
        // failure they stay filled for another try.
        m_form.merge({{passKey, QString()}, {passAgainKey, QString()}});
        m_form.setDirty(false);
        Q_EMIT notice(QStringLiteral("Account settings saved."), false);
    } else {
        Q_EMIT notice(failure, true);
    }
    m_saving = false;
    Q_EMIT busyChanged();
}

void AccountSettingsScreen::reset() {
    if (!m_form.hasSchema())
        return;
    seed();
    m_form.setDirty(false);
    Q_EMIT notice(QStringLiteral("Form reset to saved values."), false);
}
