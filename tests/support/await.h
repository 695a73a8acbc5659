#pragma once

#include "services/korvane_exception.h"

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <exception>
#include <optional>

namespace detail {

// Awaits the task inside a coroutine that always ends the loop, also when the task throws.
template <typename T>
QCoro::Task<> runToEnd(QCoro::Task<T> task, QEventLoop &loop, bool &done,
                       std::optional<std::conditional_t<std::is_void_v<T>, int, T>> &result,
                       std::exception_ptr &error) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            result = 0;
        } else {
            result = co_await std::move(task);
        }
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

} // namespace detail

// Runs a task to its end on a nested event loop and returns its value or rethrows its failure.
template <typename T> T awaitTask(QCoro::Task<T> &&task) {
    QEventLoop loop;
    bool done = false;
    std::optional<std::conditional_t<std::is_void_v<T>, int, T>> result;
    std::exception_ptr error;
    auto runner = detail::runToEnd(std::move(task), loop, done, result, error);
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// Runs a task expected to fail and returns the KorvaneException's message, or nullopt when it
// succeeded.
template <typename T> std::optional<QString> failureOf(QCoro::Task<T> &&task) {
    try {
        awaitTask(std::move(task));
    } catch (const KorvaneException &e) {
        return e.message();
    }
    return std::nullopt;
}
