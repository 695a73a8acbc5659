#pragma once

#include "records/account_settings_schema.h"
#include "records/api_key.h"
#include "records/file_bin_entry.h"
#include "records/korvane_event.h"
#include "records/korvane_log.h"
#include "records/monitor.h"
#include "records/monitor_settings_schema.h"
#include "records/permission_set.h"
#include "records/sub_account.h"
#include "records/timelapse_frame.h"
#include "records/video_recording.h"
#include "services/http_exchange.h"
#include "support/json.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

class AppLogger;
class DefinitionsLoad;
class QNetworkAccessManager;

// How a form POST's answer decides success.
enum class AnswerRule {
    Strict,   // a JSON object whose "ok" is true
    Tolerant, // anything but an object whose "ok" is false
    Data,     // a JSON object, returned to the caller without an "ok" test
};

// One request as the API sends it: its address, its log lines and the messages of its failures.
// Every GET and form POST goes through these steps; operations differ only in these values.
struct ApiRequest {
    QString address; // full address (already holding the token segment)
    int timeoutSeconds = 20;
    QString requestLog; // info line before sending
    QString failureLog; // error line on network failure ("{failureLog}: {error}"), "" for none
    QString failurePrefix = QStringLiteral("Request failed");
    // Error line on a status other than 200 ("{statusLog} -> HTTP {status}"), "" for none.
    QString statusLog;
    QString statusSuffix; // after "HTTP {status}"
};

// The settings of one write operation; every write follows the same steps with its own values.
struct FormPost : ApiRequest {
    TextPairs fields; // form fields in the order sent
    AnswerRule rule = AnswerRule::Strict;
    QString badAnswerMessage = QStringLiteral("Unexpected response from server.");
    QString defaultRejection = QStringLiteral("Operation failed");
};

// The client's only door to the server's HTTP API. Holds the sign-in state; every address carries
// the session token as a path segment and nothing else authenticates a request.
class KorvaneApi : public QObject {
    Q_OBJECT
public:
    static constexpr auto machineId = "KorvaneClient";

    KorvaneApi(AppLogger &logger, QNetworkAccessManager &network, QObject *parent = nullptr);

    // Trimmed, with "http://" in front when no scheme is typed, and a final "/"; "" for blank.
    [[nodiscard]] static QString normalizeBase(const QString &endpoint);

    QCoro::Task<void> login(const QString &endpoint, const QString &mail, const QString &password);
    void logout();

    [[nodiscard]] bool isAuthenticated() const;
    [[nodiscard]] std::optional<QString> uid() const;
    [[nodiscard]] const QString &base() const { return m_base; }
    [[nodiscard]] const std::optional<QString> &authToken() const { return m_authToken; }
    [[nodiscard]] const std::optional<QString> &ke() const { return m_ke; }
    [[nodiscard]] const Json &user() const { return m_user; }

    // Authenticated GET of base + token + "/" + path (+ "?" + query when the query is not empty).
    QCoro::Task<Json> getJson(const QString &path, const TextPairs &query = {});

    // How long one second of a time-out lasts; tests shorten it.
    void setTimeoutUnit(std::chrono::milliseconds unit) { m_timeoutUnit = unit; }

    // Address builders. Token and group key are percent-encoded as single segments.
    [[nodiscard]] QString tokenSegment() const;
    [[nodiscard]] QString keSegment() const;
    [[nodiscard]] QString apiBase() const;                          // base + token + "/"
    [[nodiscard]] QString adminBase() const;                        // base + "admin/" + token + "/"
    [[nodiscard]] QString forDisplay(const QString &address) const; // token segment left out

    // Records and operations. Every path segment taken from server data or from the caller
    // (mid, names, file names) is percent-encoded as one segment; operations refuse "." and "..".

    // Monitors
    QCoro::Task<QList<Monitor>> getMonitors();
    QCoro::Task<Monitor> getMonitor(QString mid);
    // record: the complete monitor as the server should store it (Monitor::toJson).
    QCoro::Task<void> saveMonitor(QString mid, Json record);
    QCoro::Task<void> deleteMonitor(QString mid);
    // Absent for a monitor whose stream type this client cannot play ("b64").
    [[nodiscard]] std::optional<QString> liveStreamUrl(const Monitor &monitor) const;
    [[nodiscard]] QString snapshotUrl(const Monitor &monitor) const;

    // Recordings
    QCoro::Task<QList<VideoRecording>> getVideos(QString mid, QDate day);
    QCoro::Task<QList<KorvaneEvent>> getEvents(QString mid, QDate day);
    QCoro::Task<QList<TimelapseFrame>> getTimelapseFrames(QString mid, QDate day);
    QCoro::Task<void> deleteTimelapseFrame(QString frameUrl); // a TimelapseFrame::url
    // An empty mid lists the whole group.
    QCoro::Task<QList<FileBinEntry>> getFileBinFiles(QString mid, QDateTime start, QDateTime end);
    QCoro::Task<void> deleteFileBinFile(QString mid, QString name);
    [[nodiscard]] QString videoUrl(const VideoRecording &recording) const;
    [[nodiscard]] QString fileBinFileUrl(const QString &mid, const QString &name) const;
    // "start" and "end" of the day's local calendar date: midnight and 86400 s later.
    [[nodiscard]] static TextPairs dayQuery(QDate day);
    // The date-time's own calendar fields, year unpadded, no fraction, no zone.
    [[nodiscard]] static QString iso(const QDateTime &time);

    // Administration
    QCoro::Task<QList<ApiKey>> getApiKeys();
    QCoro::Task<void> saveApiKey(Json record);
    QCoro::Task<void> deleteApiKey(QString code);
    QCoro::Task<QList<SubAccount>> getSubAccounts();
    QCoro::Task<void> addSubAccount(Json record);
    QCoro::Task<void> updateSubAccount(Json record); // the record names the user by "uid"
    QCoro::Task<void> deleteSubAccount(QString uid);
    QCoro::Task<QList<PermissionSet>> getPermissionSets();
    QCoro::Task<void> savePermissionSet(QString name, Json details);
    QCoro::Task<void> deletePermissionSet(QString name);
    // On success user() takes the record's entries, all but the passwords.
    QCoro::Task<void> saveAccountSettings(Json record);
    QCoro::Task<Json> getOnvifDeviceData(QString mid);
    // Returns the device's "responses" object (empty when there is none).
    QCoro::Task<Json> saveOnvifDeviceData(QString mid, Json payload);
    QCoro::Task<void> rebootOnvifDevice(QString mid);

    // System log
    QCoro::Task<QList<KorvaneLog>> getSystemLogs();

private:
    // The administration POST of the sub-account operations (register, edit, delete).
    QCoro::Task<void> postAccountsJson(QString action, Json record);

protected:
    // Sends one request, a GET or (with a body) a form POST, and logs it; raises the request's
    // messages on a network failure or a status other than 200, else returns the body.
    QCoro::Task<QByteArray> send(ApiRequest request,
                                 std::optional<QByteArray> formBody = std::nullopt);
    // The form POST every write operation follows; returns the decoded answer.
    QCoro::Task<Json> postForm(FormPost post);
    [[nodiscard]] std::chrono::milliseconds timeout(int seconds) const {
        return m_timeoutUnit * seconds;
    }

    AppLogger &m_logger;
    QNetworkAccessManager &m_network;

private:
    std::chrono::milliseconds m_timeoutUnit{1000};
    QString m_base;
    std::optional<QString> m_authToken;
    std::optional<QString> m_ke;
    Json m_user = Json::object();

    // Settings definitions
public:
    // The parsed settings forms, fetched at most once per sign-in: callers that ask while the
    // load runs share it, and a failed load fails every later call until sign-out.
    QCoro::Task<MonitorSettingsSchema> getMonitorSchema();
    QCoro::Task<AccountSettingsSchema> getAccountSchema();

private:
    // The load of this sign-in, started by the first caller.
    QCoro::Task<std::shared_ptr<DefinitionsLoad>> definitions();
    QCoro::Task<> loadDefinitions(std::shared_ptr<DefinitionsLoad> load);

    std::shared_ptr<DefinitionsLoad> m_definitionsLoad;
};
