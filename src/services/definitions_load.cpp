/*
 * Records how a load ended and wakes the callers waiting for it.
 */
#include "services/definitions_load.h"

#include <QCoroSignal>

void DefinitionsLoad::succeed(MonitorSettingsSchema monitorSchema,
                              AccountSettingsSchema accountSchema) {
    m_monitorSchema = std::move(monitorSchema);
    m_accountSchema = std::move(accountSchema);
    finish();
}

void DefinitionsLoad::fail(std::exception_ptr failure) {
    m_failure = std::move(failure);
    finish();
}

void DefinitionsLoad::finish() {
    // Set before the signal, so a caller that starts waiting during it returns at once.
    m_finished = true;
    Q_EMIT finished();
}

QCoro::Task<> DefinitionsLoad::wait() {
    // The flag is checked first because the signal does not come again for late callers.
    if (!m_finished)
        co_await qCoro(this, &DefinitionsLoad::finished);
    if (m_failure)
        std::rethrow_exception(m_failure);
}
