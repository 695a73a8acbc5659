#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// Awaits a server request: "" when it succeeded, else the message of the KorvaneException it
// raised (other failures propagate).
[[nodiscard]] QCoro::Task<QString> requestFailure(QCoro::Task<> request);
