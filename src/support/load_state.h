#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <type_traits>
#include <utility>

// Where a screen's load stands: loading, failed (with a message for the user) or loaded.
// A screen owns one per thing it loads and starts every load through `run`: only the newest load
// may change the state or deliver its value, and nothing arrives once the owner (and with it this
// object) is gone.
class LoadState : public QObject {
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
public:
    enum Status { Loading, Failed, Loaded };
    Q_ENUM(Status)

    explicit LoadState(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] Status status() const { return m_status; }
    [[nodiscard]] QString error() const { return m_error; } // "" unless Failed
    [[nodiscard]] bool isLoading() const { return m_status == Loading; }
    [[nodiscard]] bool isLoaded() const { return m_status == Loaded; }

    // Awaits `task` as the newest load. When it is still the newest once the task ends, hands its
    // value to `deliver` (nothing for a task without one) and becomes Loaded, or becomes Failed
    // with the message of what it threw.
    template <typename T, typename Deliver> QCoro::Task<> run(QCoro::Task<T> task, Deliver deliver);

    // Awaits `task` as the newest load and becomes Loaded or Failed as above.
    template <typename T> QCoro::Task<> run(QCoro::Task<T> task) {
        return run(std::move(task), [](auto &&...) {});
    }

Q_SIGNALS:
    void changed();

private:
    int begin();
    void finish(Status status, QString error);

    Status m_status = Loading;
    QString m_error;
    int m_serial = 0; // of the newest load
};

template <typename T, typename Deliver>
QCoro::Task<> LoadState::run(QCoro::Task<T> task, Deliver deliver) {
    QPointer<LoadState> self(this);
    const int serial = begin();
    QString failure;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            if (!self || serial != self->m_serial)
                co_return;
            deliver();
        } else {
            T value = co_await std::move(task);
            if (!self || serial != self->m_serial)
                co_return;
            deliver(std::move(value));
        }
        self->finish(Loaded, {});
        co_return;
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (self && serial == self->m_serial)
        self->finish(Failed, std::move(failure));
}
