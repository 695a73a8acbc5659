#pragma once

#include "records/monitor_status.h"
#include "services/session.h"
#include "support/load_state.h"

#include <QtQml/qqml.h>

// Types of the core library that views use by name.

// A screen's load state: views compare its status with LoadState.Loading and the like.
struct LoadStateForeign {
    Q_GADGET
    QML_FOREIGN(LoadState)
    QML_NAMED_ELEMENT(LoadState)
    QML_UNCREATABLE("A screen owns its load states.")
};

// MonitorStatus.Recording and the other kinds of status, to pick the colour of a status dot.
namespace MonitorStatusForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(MonitorStatus)
QML_NAMED_ELEMENT(MonitorStatus)
} // namespace MonitorStatusForeign

// The session as AppScope hands it to views.
struct SessionForeign {
    Q_GADGET
    QML_FOREIGN(Session)
    QML_ANONYMOUS
};
