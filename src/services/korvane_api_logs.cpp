// KorvaneApi: the server's system log of the account.
#include "services/app_logger.h"
#include "services/korvane_api.h"
#include "services/list_answer.h"

// Takes a bare array or an object with "logs". Elements that are not objects are dropped before
// the count below is logged.
QCoro::Task<QList<KorvaneLog>> KorvaneApi::getSystemLogs() {
    auto lines = readList<KorvaneLog>(co_await getJson(QStringLiteral("logs/") + keSegment()),
                                      {true, "logs"}, &KorvaneLog::fromJson);
    m_logger.info(QStringLiteral("Loaded %1 system log line(s)").arg(lines.size()));
    co_return lines;
}
