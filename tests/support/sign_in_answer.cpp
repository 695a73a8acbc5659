/*
 * Builds the sign-in answer: signInAnswer() serves the dumped text of signInJson(), so a test can
 * compare against the same record the server sends.
 */
#include "sign_in_answer.h"

#include "support/json_text.h"

Json signInJson(const QString &token, const QString &ke, const QString &uid) {
    Json user = {{"auth_token", toStd(token)}, {"ke", toStd(ke)}};
    if (!uid.isEmpty())
        user["uid"] = toStd(uid);
    return {{"ok", true}, {"$user", std::move(user)}};
}

ScriptedResponse signInAnswer(const QString &token, const QString &ke, const QString &uid) {
    return ScriptedResponse::json(QByteArray::fromStdString(signInJson(token, ke, uid).dump()));
}
