/*
 * Holds the state behind a screen that edits one camera's ONVIF settings. Choosing a monitor
 * starts a load, whose answer fills the form; the view reads that form as one map and changes it
 * field by field by name. Edits stay local until a save builds a payload from the whole form and
 * sends it. Save and reboot are coroutines behind one shared gate, and each reports its result
 * through a notice.
 */
#include "screens/onvif/onvif_device_manager_tab.h"

#include "app/app_scope.h"
#include "services/korvane_api.h"
#include "services/korvane_exception.h"
#include "services/session.h"
#include "support/json_text.h"

#include <QDateTime>
#include <QPointer>

namespace {

// The text fields of the form by the names the view uses.
constexpr std::pair<const char *, QString OnvifDeviceForm::*> textFields[] = {
    {"utcDateTime", &OnvifDeviceForm::utcDateTime},
    {"dateTimeType", &OnvifDeviceForm::dateTimeType},
    {"timezone", &OnvifDeviceForm::timezone},
    {"ntpServer", &OnvifDeviceForm::ntpServer},
    {"hostname", &OnvifDeviceForm::hostname},
    {"ipAddress", &OnvifDeviceForm::ipAddress},
    {"gateway", &OnvifDeviceForm::gateway},
    {"dnsServers", &OnvifDeviceForm::dnsServers},
    {"httpPort", &OnvifDeviceForm::httpPort},
    {"rtspPort", &OnvifDeviceForm::rtspPort},
    {"encoding", &OnvifDeviceForm::encoding},
    {"quality", &OnvifDeviceForm::quality},
    {"h264Profile", &OnvifDeviceForm::h264Profile},
    {"govLength", &OnvifDeviceForm::govLength},
    {"frameRateLimit", &OnvifDeviceForm::frameRateLimit},
    {"encodingInterval", &OnvifDeviceForm::encodingInterval},
    {"bitrateLimit", &OnvifDeviceForm::bitrateLimit},
    {"brightness", &OnvifDeviceForm::brightness},
    {"contrast", &OnvifDeviceForm::contrast},
    {"colorSaturation", &OnvifDeviceForm::colorSaturation},
    {"sharpness", &OnvifDeviceForm::sharpness},
};

// These names must also stand in textFields: reload() looks them up in the map from form(), where
// an unknown name reads as empty and its row would never show. The order here is the order of the
// rows.
constexpr std::pair<const char *, const char *> imagingLabels[] = {
    {"brightness", "Brightness"},
    {"contrast", "Contrast"},
    {"colorSaturation", "Color Saturation"},
    {"sharpness", "Sharpness"},
};

// Milliseconds, passed as the duration of each notice.
constexpr int noticeMs = 4000;

// Prefers the message of the application's own exception type; for others the bytes of what() are
// read as UTF-8.
QString failureText(const std::exception &e) {
    if (const auto *known = dynamic_cast<const KorvaneException *>(&e))
        return known->message();
    return QString::fromUtf8(e.what());
}

} // namespace

// Counts a group as refused only when its response is an object whose "ok" is the boolean false.
// With {"a": {"ok": false}, "b": {"ok": true}, "c": {}} only "a" is listed; a missing "ok", a null
// or a response that is no object does not count as a refusal.
OnvifSaveOutcome saveOutcomeOf(const Json &responses) {
    QStringList failed;
    if (responses.is_object()) {
        for (const auto &[group, response] : responses.items()) {
            // find() is meant for objects, so other kinds of JSON get end() instead and are ruled
            // out again in the condition below.
            const auto ok = response.is_object() ? response.find("ok") : response.end();
            if (response.is_object() && ok != response.end() && *ok == Json(false))
                failed << fromStd(group);
        }
    }
    if (failed.isEmpty())
        return {QStringLiteral("Settings applied successfully."), false};
    return {QStringLiteral("Saved with warnings — failed: ") + failed.join(QStringLiteral(", ")),
            true};
}

OnvifDeviceManagerTab::OnvifDeviceManagerTab(QObject *parent) : QObject(parent) {}

// Keeps the order of m_monitors, so a position in this list is the index selectMonitor() takes.
QStringList OnvifDeviceManagerTab::monitorNames() const {
    QStringList names;
    for (const Monitor &monitor : m_monitors)
        names << monitor.name();
    return names;
}

QString OnvifDeviceManagerTab::selectedName() const {
    return m_selected >= 0 ? m_monitors[m_selected].name() : QString();
}

// Builds a fresh snapshot on each call, so the view sees a change only after formChanged. An unset
// resolution or video token appears as an empty string, which the view cannot tell from a set but
// empty one.
QVariantMap OnvifDeviceManagerTab::form() const {
    QVariantMap map;
    for (const auto &[name, field] : textFields)
        map.insert(QString::fromLatin1(name), m_form.*field);
    map.insert(QStringLiteral("daylightSavings"), m_form.daylightSavings);
    map.insert(QStringLiteral("resolution"), m_form.resolution.value_or(QString()));
    map.insert(QStringLiteral("videoToken"), m_form.videoToken.value_or(QString()));
    map.insert(QStringLiteral("encodingsAvailable"), m_form.encodingsAvailable);
    map.insert(QStringLiteral("resolutionsAvailable"), m_form.resolutionsAvailable);
    map.insert(QStringLiteral("h264ProfilesSupported"), m_form.h264ProfilesSupported);
    // Both lists are filled in one pass, so the same position in each means the same encoder. An
    // encoder without a "Name" text is labelled with its token.
    QStringList tokens;
    QStringList labels;
    for (const auto &[token, encoder] : m_form.videoEncoders.items()) {
        tokens << fromStd(token);
        labels << jsonTextAt(encoder, "Name").value_or(fromStd(token));
    }
    map.insert(QStringLiteral("encoderTokens"), tokens);
    map.insert(QStringLiteral("encoderLabels"), labels);
    map.insert(QStringLiteral("imagingAvailable"), m_form.imagingAvailable);
    return map;
}

void OnvifDeviceManagerTab::loadMonitors() {
    m_monitorsLoad.run(AppScope::instance().session()->api().getMonitors(),
                       [this](QList<Monitor> monitors) {
                           m_monitors = std::move(monitors);
                           Q_EMIT monitorsChanged();
                       });
}

// An index outside the list leaves the selection alone. Choosing the current monitor again still
// reloads, which replaces unsaved edits once the data arrives.
void OnvifDeviceManagerTab::selectMonitor(int index) {
    if (index < 0 || index >= m_monitors.size())
        return;
    // The selection must be set before reload(), which takes the monitor's id from it.
    m_selected = index;
    Q_EMIT selectionChanged();
    reload();
}

void OnvifDeviceManagerTab::reload() {
    if (m_selected < 0)
        return;
    // A newer load supersedes this one, so an earlier camera's answer never reaches the form.
    m_dataLoad.run(
        AppScope::instance().session()->api().getOnvifDeviceData(m_monitors[m_selected].mid()),
        [this](const Json &data) {
            // The form is filled first, because the rows below are chosen from its new values, and
            // formChanged comes last so that the view reads both together.
            m_form.populateFromData(data);
            m_imagingRows.clear();
            const QVariantMap values = form();
            for (const auto &[field, label] : imagingLabels) {
                if (!values.value(QString::fromLatin1(field)).toString().isEmpty())
                    m_imagingRows << QVariantMap{{"field", field}, {"label", label}};
            }
            Q_EMIT formChanged();
        });
}

// An unknown name is dropped without a signal. The video token is not among the names accepted
// here, since changing it must also refill the video fields, which selectEncoder() does.
void OnvifDeviceManagerTab::setField(const QString &name, const QVariant &value) {
    if (name == QStringLiteral("daylightSavings")) {
        m_form.daylightSavings = value.toBool();
    } else if (name == QStringLiteral("resolution")) {
        // Always leaves the optional set, even for empty text, unlike a form whose resolution was
        // never given.
        m_form.resolution = value.toString();
    } else {
        const auto *found = std::find_if(std::begin(textFields), std::end(textFields),
                                         [&](const auto &entry) { return name == entry.first; });
        if (found == std::end(textFields))
            return;
        m_form.*(found->second) = value.toString();
    }
    Q_EMIT formChanged();
}

// Tokens that are not in the loaded encoders are ignored, so the form never points at an encoder
// it has no data for. The video fields the encoder reports overwrite what was typed for the
// previous one.
void OnvifDeviceManagerTab::selectEncoder(const QString &token) {
    const auto encoder = m_form.videoEncoders.find(toStd(token));
    if (encoder == m_form.videoEncoders.end())
        return;
    m_form.videoToken = token;
    m_form.populateVideoFromEncoder(*encoder);
    Q_EMIT formChanged();
}

// Changes the form only; the camera's clock is not touched until a save.
void OnvifDeviceManagerTab::syncClock() {
    // The clock is read once, so date and time belong to the same instant even around midnight.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDate day = now.date();
    const QTime time = now.time();
    m_form.utcDateTime = onvifClockText(day.year(), day.month(), day.day(), time.hour(),
                                        time.minute(), time.second());
    Q_EMIT formChanged();
}

// The common gate of save() and reboot(): a monitor is chosen, its data is loaded and neither
// write is running. Either flag blocks both actions, so a reboot cannot be started here during a
// save, nor a save during a reboot.
bool OnvifDeviceManagerTab::canWrite() const {
    return m_selected >= 0 && m_dataLoad.isLoaded() && !m_saving && !m_rebooting;
}

// The payload is built before the request starts, so edits made while it runs are not part of it.
void OnvifDeviceManagerTab::save() {
    if (canWrite())
        runSave(m_monitors[m_selected].mid(), m_form.buildSavePayload());
}

void OnvifDeviceManagerTab::reboot() {
    if (canWrite())
        runReboot(m_monitors[m_selected].mid());
}

// Both flags share busyChanged, so each change of one also makes the view read the other again.
void OnvifDeviceManagerTab::setBusy(bool *flag, bool value) {
    *flag = value;
    Q_EMIT busyChanged();
}

// Takes its arguments by value because a coroutine outlives the call: references to the caller's
// temporaries would dangle after the first suspension.
QCoro::Task<> OnvifDeviceManagerTab::runSave(QString mid, Json payload) {
    QPointer<OnvifDeviceManagerTab> self(this);
    // A QCoro task runs at once up to its first suspension, so the flag is set before save()
    // returns and a second click is already refused.
    setBusy(&m_saving, true);
    OnvifSaveOutcome outcome;
    try {
        outcome = saveOutcomeOf(co_await AppScope::instance().session()->api().saveOnvifDeviceData(
            mid, std::move(payload)));
    } catch (const std::exception &e) {
        outcome = {failureText(e), false};
    }
    // The tab may be destroyed while the request is pending. After the await no member may be
    // touched until this check has passed.
    if (!self)
        co_return;
    // Reached after success and after a caught exception alike, so a failed request does not leave
    // the screen busy. The flag is cleared before the notice, so a handler of the notice can
    // already write again.
    setBusy(&m_saving, false);
    Q_EMIT notice(outcome.text, outcome.warning, noticeMs);
}

// Follows the same pattern as runSave(): busy flag, await, check that the tab still exists, then
// the notice. The success text says only that the request went through; nothing here waits for the
// camera to come back.
QCoro::Task<> OnvifDeviceManagerTab::runReboot(QString mid) {
    QPointer<OnvifDeviceManagerTab> self(this);
    setBusy(&m_rebooting, true);
    QString text = QStringLiteral("Reboot command sent.");
    try {
        co_await AppScope::instance().session()->api().rebootOnvifDevice(mid);
    } catch (const std::exception &e) {
        text = failureText(e);
    }
    if (!self)
        co_return;
    setBusy(&m_rebooting, false);
    Q_EMIT notice(text, false, noticeMs);
}
