/*
 * Turns a server request's failure into text, so that callers need no try block.
 */
#include "screens/settings/request_failure.h"

#include "services/korvane_exception.h"

QCoro::Task<QString> requestFailure(QCoro::Task<> request) {
    try {
        co_await std::move(request);
    } catch (const KorvaneException &e) {
        co_return e.message();
    }
    co_return QString();
}
