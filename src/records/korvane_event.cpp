/*
 * Reads one motion event from its JSON record, taking nothing but its "time".
 */
#include "records/korvane_event.h"

#include "records/record_fields.h"

KorvaneEvent KorvaneEvent::fromJson(const Json &record) {
    KorvaneEvent event;
    event.m_time = dateTimeAt(record, "time").value_or(QDateTime::fromMSecsSinceEpoch(0));
    return event;
}
