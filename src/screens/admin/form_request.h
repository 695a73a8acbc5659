#pragma once

#include "services/korvane_exception.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <optional>

// A form's save or delete: `busy` is set while it runs and the form emits changed() around it,
// then finished() or failed(message) for a KorvaneException. Other failures pass on, once the
// form's buttons work again. Nothing is touched once the form is gone.
template <typename Form>
QCoro::Task<> runFormRequest(Form *form, bool Form::*busy, QCoro::Task<> request) {
    QPointer<Form> self(form);
    form->*busy = true;
    Q_EMIT form->changed();
    QString failure;
    bool done = false;
    try {
        co_await std::move(request);
        done = true;
    } catch (const KorvaneException &e) {
        failure = e.message();
    } catch (...) {
        if (self) {
            form->*busy = false;
            Q_EMIT form->changed();
        }
        throw;
    }
    if (!self)
        co_return;
    form->*busy = false;
    Q_EMIT form->changed();
    if (done)
        Q_EMIT form->finished();
    else
        Q_EMIT form->failed(failure);
}

// The value of a finished task, or an empty list when it failed for whatever reason.
template <typename T> QCoro::Task<QList<T>> orEmpty(QCoro::Task<QList<T>> task) {
    try {
        co_return co_await std::move(task);
    } catch (const std::exception &) {
        co_return QList<T>();
    }
}

// The value of a finished task, or nothing when it failed for whatever reason.
template <typename T> QCoro::Task<std::optional<T>> unlessFailed(QCoro::Task<T> task) {
    try {
        co_return co_await std::move(task);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}
