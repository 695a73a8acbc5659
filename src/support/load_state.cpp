/*
 * Status and error are both set before changed is emitted, so listeners read a matching pair.
 */
#include "support/load_state.h"

int LoadState::begin() {
    m_status = Loading;
    m_error.clear();
    Q_EMIT changed();
    return ++m_serial;
}

void LoadState::finish(Status status, QString error) {
    m_status = status;
    m_error = std::move(error);
    Q_EMIT changed();
}
