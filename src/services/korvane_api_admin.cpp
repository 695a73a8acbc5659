// KorvaneApi: API keys, sub-accounts, permission sets, the account's own settings and the ONVIF
// device operations.
#include "services/answer_refusal.h"
#include "services/app_logger.h"
#include "services/korvane_api.h"
#include "services/korvane_exception.h"
#include "services/list_answer.h"
#include "services/request_segment.h"
#include "support/json_text.h"

namespace {

// The group key as log lines name it.
QString groupKey(const KorvaneApi &api) {
    // Without a group key the log line is still written, with an empty place where the key would
    // be.
    return api.ke().value_or(QString());
}

} // namespace

// Only an object with the list under "keys" gives records; a bare array reads as an empty list,
// because the shape's first member is false.
QCoro::Task<QList<ApiKey>> KorvaneApi::getApiKeys() {
    co_return readList<ApiKey>(
        co_await getJson(QStringLiteral("api/") + keSegment() + QStringLiteral("/list")),
        {false, "keys"}, &ApiKey::fromJson);
}

QCoro::Task<void> KorvaneApi::saveApiKey(Json record) {
    FormPost post;
    post.address = apiBase() + QStringLiteral("api/") + keSegment() + QStringLiteral("/add");
    post.fields = {{QStringLiteral("data"), toJsonText(record)}};
    post.requestLog = QStringLiteral("POST api/%1/add").arg(groupKey(*this));
    co_await postForm(std::move(post));
}

QCoro::Task<void> KorvaneApi::deleteApiKey(QString code) {
    // The code is a secret: it travels in the body and is never logged.
    FormPost post;
    post.address = apiBase() + QStringLiteral("api/") + keSegment() + QStringLiteral("/delete");
    // The code is a form field of its own here, not wrapped in a JSON "data" field as in the other
    // posts of the admin operations.
    post.fields = {{QStringLiteral("code"), code}};
    post.requestLog = QStringLiteral("POST api/%1/delete").arg(groupKey(*this));
    post.defaultRejection = QStringLiteral("Delete failed");
    co_await postForm(std::move(post));
}

// Calls send() rather than getJson(), so the body is checked and decoded here: first its nesting
// depth, then the parse, then readList.
QCoro::Task<QList<SubAccount>> KorvaneApi::getSubAccounts() {
    // Under the administration address, and with messages of its own: no error lines, and a
    // body that is not JSON fails with the decoder's own words.
    const QString path = QStringLiteral("accounts/") + keSegment();
    ApiRequest request;
    request.address = adminBase() + path;
    request.requestLog = QStringLiteral("GET ") + forDisplay(request.address);
    // A status error names the relative path alone, without the administration address in front of
    // it.
    request.statusSuffix = QStringLiteral(" for ") + path;
    const QByteArray body = co_await send(std::move(request));
    // The depth is measured on the raw bytes, before any JSON tree is built from them. The message
    // copies the form of the parser's own errors, so both kinds of bad body read alike to the
    // caller.
    if (!nestedWithin(std::string_view(body.constData(), std::size_t(body.size()))))
        throw KorvaneException(QStringLiteral("[json.exception.parse_error.101] parse error: "
                                              "nested deeper than %1 levels")
                                   .arg(maxJsonDepth));
    // Declared outside the try block so that it outlives it and can be moved into readList.
    Json answer;
    try {
        answer = Json::parse(body.cbegin(), body.cend());
    } catch (const Json::parse_error &error) {
        // To the parser an empty body is an error as well, so it ends here and not as an empty
        // list. Only parse errors are translated; other exceptions pass through unchanged.
        throw KorvaneException(QString::fromUtf8(error.what()));
    }
    // An answer that parses but has no array under "accounts" gives an empty list, not an error.
    co_return readList<SubAccount>(std::move(answer), {false, "accounts"}, &SubAccount::fromJson);
}

// Shared by the three sub-account changes, which differ only in the action and the record. The
// action becomes the last path segment: "edit" posts to accounts/, the group key segment, then
// /edit, all under the administration address.
QCoro::Task<void> KorvaneApi::postAccountsJson(QString action, Json record) {
    FormPost post;
    post.address = adminBase() + QStringLiteral("accounts/") + keSegment() + QLatin1Char('/') +
                   requestSegment(action);
    post.fields = {{QStringLiteral("data"), toJsonText(record)}};
    // Both places are filled by one arg() call, so a "%2" inside the group key is not mistaken for
    // a placeholder. The record itself stays out of the log.
    post.requestLog = QStringLiteral("POST admin/accounts/%1/%2").arg(groupKey(*this), action);
    co_await postForm(std::move(post));
}

QCoro::Task<void> KorvaneApi::addSubAccount(Json record) {
    co_await postAccountsJson(QStringLiteral("register"), std::move(record));
}

QCoro::Task<void> KorvaneApi::updateSubAccount(Json record) {
    co_await postAccountsJson(QStringLiteral("edit"), std::move(record));
}

QCoro::Task<void> KorvaneApi::deleteSubAccount(QString uid) {
    // The uid travels alone: "ab1" is sent as {"uid":"ab1"} in the data field.
    Json record = Json::object();
    record["uid"] = toStd(uid);
    co_await postAccountsJson(QStringLiteral("delete"), std::move(record));
}

QCoro::Task<QList<PermissionSet>> KorvaneApi::getPermissionSets() {
    co_return readList<PermissionSet>(
        co_await getJson(QStringLiteral("permissions/") + keSegment()), {false, "permissions"},
        &PermissionSet::fromJson);
}

// The name is sent inside the JSON body and not in the path, so unlike in deletePermissionSet it
// needs no requestSegment(). The details are nested as given, whatever JSON type they have.
QCoro::Task<void> KorvaneApi::savePermissionSet(QString name, Json details) {
    Json set = Json::object();
    set["name"] = toStd(name);
    set["details"] = std::move(details);
    FormPost post;
    post.address = apiBase() + QStringLiteral("permissions/") + keSegment();
    post.fields = {{QStringLiteral("data"), toJsonText(set)}};
    post.requestLog = QStringLiteral("POST permissions/%1 (name=%2)").arg(groupKey(*this), name);
    co_await postForm(std::move(post));
}

// The deletion is a GET with the name as a path segment. The log line is reached only when
// getJson() returns without throwing.
QCoro::Task<void> KorvaneApi::deletePermissionSet(QString name) {
    co_await getJson(QStringLiteral("permissions/") + keSegment() + QLatin1Char('/') +
                     requestSegment(name) + QStringLiteral("/delete"));
    m_logger.info(QStringLiteral("Permission set \"%1\" deleted").arg(name));
}

// The record is taken by value because it is read again after the co_await; a reference to the
// caller's object could dangle by then.
QCoro::Task<void> KorvaneApi::saveAccountSettings(Json record) {
    FormPost post;
    post.address = apiBase() + QStringLiteral("accounts/") + keSegment() + QStringLiteral("/edit");
    post.fields = {{QStringLiteral("data"), toJsonText(record)}};
    post.timeoutSeconds = 25;
    post.requestLog = QStringLiteral("POST accounts/%1/edit").arg(groupKey(*this));
    post.failureLog = QStringLiteral("saveAccountSettings failed");
    post.failurePrefix = QStringLiteral("Save failed");
    post.statusSuffix = QStringLiteral(" while saving account.");
    post.badAnswerMessage = QStringLiteral("Unexpected response while saving account.");
    post.defaultRejection = QStringLiteral("Account save was rejected");
    // An exception here leaves m_user as it was, since the merge below runs only after the post
    // has returned.
    co_await postForm(std::move(post));
    // The passwords are sent but never kept. The server keeps the keys a save leaves out (the
    // user id among them), and so does the kept record.
    if (record.is_object()) {
        // Erasing a missing key does nothing, so a save without a password change passes through
        // here too. On anything but an object erase by key would throw, hence the check above.
        record.erase("pass");
        record.erase("password_again");
        // Setting a key on an array or a plain value throws, so a kept record that is not an
        // object is replaced by an empty one before the merge.
        if (!m_user.is_object())
            m_user = Json::object();
        // The merge is one level deep. With {"uid":"u1","mail":"a"} kept and {"mail":"b"} saved,
        // m_user becomes {"uid":"u1","mail":"b"}; a nested object in the record replaces the kept
        // one whole.
        for (auto &[key, value] : record.items())
            m_user[key] = std::move(value);
    }
    m_logger.info(QStringLiteral("Account settings saved"));
}

// The result is an object in every case that does not throw: "onvifData" when it is one, otherwise
// an empty object, so a caller can look up keys without checking the type first.
QCoro::Task<Json> KorvaneApi::getOnvifDeviceData(QString mid) {
    Json answer = co_await getJson(QStringLiteral("onvifDeviceManager/") + keSegment() +
                                   QLatin1Char('/') + requestSegment(mid));
    // The text comes from "msg", then from "err", then from the fixed wording: a refusal with only
    // "err":"no device" is reported as "no device".
    if (isRefusal(answer)) {
        throw KorvaneException(
            jsonTextAt(answer, "msg")
                .value_or(jsonTextOr(answer, "err", QStringLiteral("ONVIF request failed"))));
    }
    if (answer.is_object()) {
        // The iterator is const but the value it points to is not, so the data can be moved out of
        // the answer without a copy.
        const auto data = answer.find("onvifData");
        if (data != answer.end() && data->is_object())
            co_return std::move(*data);
    }
    co_return Json::object();
}

QCoro::Task<Json> KorvaneApi::saveOnvifDeviceData(QString mid, Json payload) {
    FormPost post;
    post.address = apiBase() + QStringLiteral("onvifDeviceManager/") + keSegment() +
                   QLatin1Char('/') + requestSegment(mid) + QStringLiteral("/save");
    post.fields = {{QStringLiteral("data"), toJsonText(payload)}};
    post.timeoutSeconds = 30;
    post.requestLog = QStringLiteral("POST onvifDeviceManager/%1/save").arg(mid);
    post.failureLog = QStringLiteral("saveOnvifDeviceData failed");
    post.failurePrefix = QStringLiteral("Save failed");
    post.rule = AnswerRule::Data;
    Json answer = co_await postForm(std::move(post));
    // On anything but an object find() returns end(), so no type check is needed first. Responses
    // are looked for before the refusal: {"ok":false,"responses":{...}} returns the responses,
    // leaving the caller to see which groups failed.
    const auto responses = answer.find("responses");
    if (responses != answer.end() && responses->is_object())
        co_return std::move(*responses);
    // Without per-group responses, "ok" false means nothing was applied: report it as the failure
    // it is rather than as a save with nothing to warn about.
    if (isRefusal(answer))
        throw KorvaneException(jsonTextOr(answer, "msg", QStringLiteral("Save was rejected")));
    // Stands for a save that was not refused and whose answer holds no per-group responses.
    co_return Json::object();
}

QCoro::Task<void> KorvaneApi::rebootOnvifDevice(QString mid) {
    const Json answer =
        co_await getJson(QStringLiteral("onvifDeviceManager/") + keSegment() + QLatin1Char('/') +
                         requestSegment(mid) + QStringLiteral("/reboot"));
    // Only "msg" is tried before the fixed wording, not "err" as in getOnvifDeviceData. Throwing
    // here keeps the success line below out of the log.
    if (isRefusal(answer))
        throw KorvaneException(jsonTextOr(answer, "msg", QStringLiteral("Reboot failed")));
    m_logger.info(QStringLiteral("Monitor %1 rebooted via ONVIF").arg(mid));
}
