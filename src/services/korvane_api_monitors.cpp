// KorvaneApi: monitors, their save and delete, and the live stream and snapshot addresses.
#include "services/app_logger.h"
#include "services/korvane_api.h"
#include "services/korvane_exception.h"
#include "services/list_answer.h"
#include "services/request_segment.h"
#include "support/json_text.h"
#include "support/percent_encoding.h"

QCoro::Task<QList<Monitor>> KorvaneApi::getMonitors() {
    auto monitors = readList<Monitor>(co_await getJson(QStringLiteral("monitor/") + keSegment()),
                                      {true, "monitors"}, &Monitor::fromJson);
    // Counts the records built, which is fewer than the elements sent when some of them are not
    // objects.
    m_logger.info(QStringLiteral("Loaded %1 monitor(s)").arg(monitors.size()));
    co_return monitors;
}

// Reduces the possible answer shapes to one pointer into the answer, so a single check and a
// single move serve them all. From a list, the first element is taken as it comes.
QCoro::Task<Monitor> KorvaneApi::getMonitor(QString mid) {
    Json answer = co_await getJson(QStringLiteral("monitor/") + keSegment() + QLatin1Char('/') +
                                   requestSegment(mid));
    // An array, an object holding "monitors", or the monitor object itself.
    Json *candidate = &answer;
    // front() on an empty array is undefined, so an empty list becomes a null candidate: [] and
    // {"monitors":[]} both end as "not found".
    if (answer.is_array()) {
        candidate = answer.empty() ? nullptr : &answer.front();
    } else if (answer.is_object()) {
        // When "monitors" is missing or is not an array, the candidate stays the whole object,
        // which is then read as the monitor itself.
        const auto list = answer.find("monitors");
        if (list != answer.end() && list->is_array())
            candidate = list->empty() ? nullptr : &list->front();
    }
    // Also catches an answer that is null, text or a number, and a list whose first element is not
    // an object.
    if (!candidate || !candidate->is_object())
        throw KorvaneException(QStringLiteral("Monitor %1 not found.").arg(mid));
    co_return Monitor::fromJson(std::move(*candidate));
}

QCoro::Task<void> KorvaneApi::saveMonitor(QString mid, Json record) {
    FormPost post;
    post.address = apiBase() + QStringLiteral("configureMonitor/") + keSegment() +
                   QLatin1Char('/') + requestSegment(mid);
    post.fields = {{QStringLiteral("data"), toJsonText(record)}};
    post.timeoutSeconds = 25;
    post.requestLog = QStringLiteral("POST configureMonitor/%1").arg(mid);
    post.failureLog = QStringLiteral("saveMonitor failed");
    post.failurePrefix = QStringLiteral("Save failed");
    post.statusSuffix = QStringLiteral(" while saving.");
    post.badAnswerMessage = QStringLiteral("Unexpected response while saving.");
    post.defaultRejection = QStringLiteral("Save was rejected");
    // A failed or rejected save leaves by exception, so the line below is logged only when the
    // post returns.
    co_await postForm(std::move(post));
    m_logger.info(QStringLiteral("Monitor %1 saved").arg(mid));
}

QCoro::Task<void> KorvaneApi::deleteMonitor(QString mid) {
    FormPost post;
    post.address = apiBase() + QStringLiteral("configureMonitor/") + keSegment() +
                   QLatin1Char('/') + requestSegment(mid) + QStringLiteral("/delete");
    // The path alone says what to delete; the data field is just an empty JSON object.
    post.fields = {{QStringLiteral("data"), QStringLiteral("{}")}};
    post.requestLog = QStringLiteral("POST configureMonitor/%1/delete").arg(mid);
    post.failurePrefix = QStringLiteral("Delete failed");
    post.statusSuffix = QStringLiteral(" while deleting.");
    post.rule = AnswerRule::Tolerant;
    post.defaultRejection = QStringLiteral("Delete rejected");
    co_await postForm(std::move(post));
    m_logger.info(QStringLiteral("Monitor %1 deleted").arg(mid));
}

// Only builds an address and sends nothing. There is none for type "b64", nor for a mid that is a
// dot segment, which URL resolution would remove or use to climb a level. For type "flv" and mid
// "cam1" the result is the API base, flv/, the group key segment and /cam1/s.flv.
std::optional<QString> KorvaneApi::liveStreamUrl(const Monitor &monitor) const {
    const QString type = monitor.streamType();
    if (type == QLatin1String("b64") || isDotSegment(monitor.mid()))
        return std::nullopt;
    const QString tail = keSegment() + QLatin1Char('/') + encodePathSegment(monitor.mid());
    // The types are compared exactly, case included, so "MJPEG" would not match here and would
    // fall through to HLS.
    if (type == QLatin1String("mjpeg"))
        return apiBase() + QStringLiteral("mjpeg/") + tail;
    if (type == QLatin1String("flv"))
        return apiBase() + QStringLiteral("flv/") + tail + QStringLiteral("/s.flv");
    if (type == QLatin1String("mp4"))
        return apiBase() + QStringLiteral("mp4/") + tail + QStringLiteral("/s.mp4");
    // "hls", "h264" and anything unknown play as HLS.
    return apiBase() + QStringLiteral("hls/") + tail + QStringLiteral("/s.m3u8");
}

// Reports a mid that cannot be addressed with an empty string, where liveStreamUrl uses nullopt,
// so callers test for emptiness before fetching.
QString KorvaneApi::snapshotUrl(const Monitor &monitor) const {
    if (isDotSegment(monitor.mid()))
        return {};
    return apiBase() + QStringLiteral("icon/") + keSegment() + QLatin1Char('/') +
           encodePathSegment(monitor.mid());
}
