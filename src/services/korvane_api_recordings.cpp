// KorvaneApi: a day's recordings, events and timelapse frames, the file bin, and the addresses
// from which recordings and files are played.
#include "services/answer_refusal.h"
#include "services/app_logger.h"
#include "services/korvane_api.h"
#include "services/korvane_exception.h"
#include "services/list_answer.h"
#include "services/request_segment.h"
#include "support/iso_date_time.h"
#include "support/json_text.h"
#include "support/percent_encoding.h"

// Gives the range that the video, event and timelapse requests share. The day is taken in the
// system's local time zone, which startOfDay() uses when given no other.
TextPairs KorvaneApi::dayQuery(QDate day) {
    // The first moment of the day, also where a clock change skips midnight; the end is exactly
    // one day of seconds later, so it is 23:00 or 01:00 on the days the clocks change.
    const QDateTime start = day.startOfDay();
    return {{QStringLiteral("start"), iso(start)},
            {QStringLiteral("end"), iso(start.addSecs(86400))}};
}

// dayQuery and getFileBinFiles both format their times through here, so the two kinds of range
// keep the same form.
QString KorvaneApi::iso(const QDateTime &time) {
    return isoQueryText(time);
}

QCoro::Task<QList<VideoRecording>> KorvaneApi::getVideos(QString mid, QDate day) {
    auto videos =
        readList<VideoRecording>(co_await getJson(QStringLiteral("videos/") + keSegment() +
                                                      QLatin1Char('/') + requestSegment(mid),
                                                  dayQuery(day)),
                                 {true, "videos"}, &VideoRecording::fromJson);
    // The count is filled in before the mid: chained arg() calls scan the text again, and digits
    // cannot bring in a new placeholder as a mid could.
    m_logger.info(QStringLiteral("Loaded %1 video(s) for %2").arg(videos.size()).arg(mid));
    co_return videos;
}

// Works as getVideos does, with the monitor in the path and the day in the query; only the
// endpoint, the key and the record type differ.
QCoro::Task<QList<KorvaneEvent>> KorvaneApi::getEvents(QString mid, QDate day) {
    auto events =
        readList<KorvaneEvent>(co_await getJson(QStringLiteral("events/") + keSegment() +
                                                    QLatin1Char('/') + requestSegment(mid),
                                                dayQuery(day)),
                               {true, "events"}, &KorvaneEvent::fromJson);
    m_logger.info(QStringLiteral("Loaded %1 event(s) for %2").arg(events.size()).arg(mid));
    co_return events;
}

QCoro::Task<QList<TimelapseFrame>> KorvaneApi::getTimelapseFrames(QString mid, QDate day) {
    // Kept in a variable because it is used twice: for the request, and without the query as the
    // base handed to each frame's factory.
    const QString path =
        QStringLiteral("timelapse/") + keSegment() + QLatin1Char('/') + requestSegment(mid);
    TextPairs query = dayQuery(day);
    query.append({QStringLiteral("noLimit"), QStringLiteral("1")});
    const QString frameBase = apiBase() + path;
    // With no key in the shape, only a bare array is read and an object gives an empty list. The
    // lambda may hold frameBase by reference, as readList calls it before returning, while this
    // coroutine's locals still exist.
    co_return readList<TimelapseFrame>(
        co_await getJson(path, query), {true, nullptr},
        [&frameBase](const Json &record) { return TimelapseFrame::fromJson(record, frameBase); });
}

QCoro::Task<void> KorvaneApi::deleteTimelapseFrame(QString frameUrl) {
    // An empty address would turn into a request for just "/delete".
    if (frameUrl.isEmpty())
        throw KorvaneException(QStringLiteral("Delete failed: the frame has no address"));
    ApiRequest request;
    // The frame's address is used whole, with no base or group key added. The suffix goes at the
    // very end, so the address must not carry a query string.
    request.address = frameUrl + QStringLiteral("/delete");
    request.requestLog = QStringLiteral("GET ") + forDisplay(request.address) +
                         QStringLiteral(" (timelapse delete)");
    request.failurePrefix = QStringLiteral("Delete failed");
    // Only an explicit refusal fails: the server may answer a deletion with any body.
    if (const auto body = parseJson(co_await send(std::move(request))); body && isRefusal(*body))
        throw KorvaneException(jsonTextOr(*body, "msg", QStringLiteral("Delete rejected")));
    m_logger.info(QStringLiteral("Timelapse frame deleted"));
}

// An empty mid leaves out the monitor segment and asks for the files of the whole group: fileBin/
// and the group key segment, against the same path with /cam1 for mid "cam1". The range is sent as
// the caller gives it, not widened to whole days.
QCoro::Task<QList<FileBinEntry>> KorvaneApi::getFileBinFiles(QString mid, QDateTime start,
                                                             QDateTime end) {
    QString path = QStringLiteral("fileBin/") + keSegment();
    if (!mid.isEmpty())
        path += QLatin1Char('/') + requestSegment(mid);
    const TextPairs query{{QStringLiteral("limit"), QStringLiteral("0")},
                          {QStringLiteral("start"), iso(start)},
                          {QStringLiteral("end"), iso(end)}};
    co_return readList<FileBinEntry>(co_await getJson(path, query), {false, "files"},
                                     &FileBinEntry::fromJson);
}

// The mid and the name go through requestSegment() separately, so the slashes between the segments
// are only those written here. Unlike in getFileBinFiles, the monitor segment is not optional.
QCoro::Task<void> KorvaneApi::deleteFileBinFile(QString mid, QString name) {
    co_await getJson(QStringLiteral("fileBin/") + keSegment() + QLatin1Char('/') +
                     requestSegment(mid) + QLatin1Char('/') + requestSegment(name) +
                     QStringLiteral("/delete"));
    m_logger.info(QStringLiteral("FileBin file deleted: %1/%2").arg(mid, name));
}

// Picks the address by what the recording's href holds. A full http or https address is returned
// untouched, an empty one is rebuilt from mid and filename, and the rest is taken as a path on the
// server: "/a/b.mp4" becomes base() followed by "a/b.mp4". Nothing is put between the two, so
// base() has to end with a slash.
QString KorvaneApi::videoUrl(const VideoRecording &recording) const {
    const QString &href = recording.href();
    if (href.startsWith(QLatin1String("http://")) || href.startsWith(QLatin1String("https://")))
        return href;
    if (href.isEmpty()) {
        // The rebuilt path needs both parts as real segments; if either is a dot segment there is
        // no address, and callers get an empty string.
        if (isDotSegment(recording.mid()) || isDotSegment(recording.filename()))
            return {};
        return apiBase() + QStringLiteral("videos/") + keSegment() + QLatin1Char('/') +
               encodePathSegment(recording.mid()) + QLatin1Char('/') +
               encodePathSegment(recording.filename());
    }
    // The server's own paths already carry the token.
    return base() + (href.startsWith(QLatin1Char('/')) ? href.mid(1) : href);
}

// The address is the one deleteFileBinFile uses, without its "/delete" ending. Callers must expect
// an empty string when either part is a dot segment.
QString KorvaneApi::fileBinFileUrl(const QString &mid, const QString &name) const {
    if (isDotSegment(mid) || isDotSegment(name))
        return {};
    return apiBase() + QStringLiteral("fileBin/") + keSegment() + QLatin1Char('/') +
           encodePathSegment(mid) + QLatin1Char('/') + encodePathSegment(name);
}
