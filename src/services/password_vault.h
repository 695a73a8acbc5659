#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

// Remembered passwords, kept in the desktop's secret store (the Secret Service) and nowhere else:
// with no store, nothing is remembered. One password per server, under the server's key.
class PasswordVault : public QObject {
    Q_OBJECT
public:
    explicit PasswordVault(QObject *parent = nullptr);

    // Asks the store once per run whether it answers; `answered` follows when it has.
    void askStore();
    // Once answered: "" when a secret store answers, otherwise why passwords cannot be kept.
    [[nodiscard]] const std::optional<QString> &storeProblem() const { return m_storeProblem; }
    // Nothing when none is kept (or the store cannot be read).
    QCoro::Task<std::optional<QString>> read(QString serverKey);
    // Throws KorvaneException with the store's reason when it cannot keep it.
    QCoro::Task<void> write(QString serverKey, QString password);
    // Forgetting a password that was never kept is no failure.
    QCoro::Task<void> remove(QString serverKey);

    static constexpr auto service = "Korvane Desktop";

Q_SIGNALS:
    void answered();

private:
    QCoro::Task<> probe();

    bool m_asked = false;
    std::optional<QString> m_storeProblem;
};
