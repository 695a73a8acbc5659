/*
 * Turns a player's reports and a slider's drag into transport bar values, and a recording into
 * info rows. Reports arrive in seconds and are kept as milliseconds; the slider works in fractions
 * of the duration. While a drag lasts, m_dragValue stands in for the reported position. Seeking
 * only emits seekRequested(): m_position changes when the player reports back.
 */
#include "screens/recordings/player_screen.h"

#include "app/app_scope.h"
#include "services/app_logger.h"
#include "services/korvane_api.h"
#include "services/session.h"
#include "support/address_redaction.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

using std::chrono::milliseconds;

namespace {

milliseconds fromSeconds(double seconds) {
    // Negative input becomes 0 and the rest is rounded, not cut: 12.3456 seconds gives 12346 ms.
    return milliseconds(std::llround(std::max(seconds, 0.0) * 1000));
}

QVariantMap infoRow(const char *icon, const char *label, const QString &value) {
    return {{QStringLiteral("icon"), QString::fromLatin1(icon)},
            {QStringLiteral("label"), QString::fromLatin1(label)},
            {QStringLiteral("value"), value}};
}

} // namespace

PlayerScreen::PlayerScreen(QObject *parent) : QObject(parent) {}

void PlayerScreen::setRecording(const QVariant &recording) {
    m_recording = recording.value<VideoRecording>();
    const Session *session = AppScope::instance().session();
    // Without a session both addresses are empty, and copyAddress() then leaves the clipboard
    // alone.
    m_url = session ? session->api().videoUrl(m_recording) : QString();
    m_shownUrl = session ? addressWithMaskedToken(m_url, session->api().tokenSegment()) : QString();
    AppScope::instance().logger()->info(QStringLiteral("PlayerScreen: ") + m_recording.filename());
    Q_EMIT recordingChanged();
}

QVariantList PlayerScreen::infoRows() const {
    QVariantList rows;
    if (m_recording.time()) {
        rows.append(infoRow("event", "Date / Time",
                            QLocale().toString(m_recording.time()->toLocalTime(),
                                               QStringLiteral("ddd, MMM d, yyyy · HH:mm:ss"))));
    }
    if (const auto duration = m_recording.duration())
        rows.append(infoRow("timer", "Duration", lengthText(*duration)));
    rows.append(
        infoRow("description", "File",
                m_recording.filename() + QStringLiteral("  ·  ") + m_recording.sizeLabel()));
    // The row carries the masked text, so a copy action has to go through copyAddress(), which
    // uses m_url.
    QVariantMap address = infoRow("link", "URL", m_shownUrl);
    address.insert(QStringLiteral("copyable"), true);
    rows.append(address);
    return rows;
}

void PlayerScreen::copyAddress() const {
    if (!m_url.isEmpty())
        QGuiApplication::clipboard()->setText(m_url);
}

QString PlayerScreen::fmt(milliseconds duration) {
    // Part seconds are dropped: 3,725,900 ms counts as 3725 seconds and reads "1:02:05".
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    const qint64 hours = seconds / 3600;
    const QString minutesAndSeconds = QStringLiteral("%1:%2")
                                          .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                          .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours < 1 ? minutesAndSeconds
                     : QString::number(hours) + QLatin1Char(':') + minutesAndSeconds;
}

QString PlayerScreen::lengthText(milliseconds duration) {
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    if (seconds < 60)
        return QStringLiteral("%1s").arg(seconds);
    // Minutes are not split into hours: 3725 seconds reads "62m 5s", and exactly 60 reads "1m 0s".
    return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60);
}

QString PlayerScreen::positionLabel() const {
    // The label previews the drag target: 0.25 of a 120,000 ms recording shows "00:30".
    if (m_dragging)
        return fmt(milliseconds(std::llround(m_dragValue * double(m_duration.count()))));
    return fmt(m_position);
}

double PlayerScreen::sliderValue() const {
    if (m_dragging)
        return m_dragValue;
    // Guards the division below and also ensures that clamp() gets a lower bound no greater than
    // its upper one.
    if (m_duration.count() <= 0)
        return 0;
    // A position reported beyond the duration is held at the end: 61 s of 60 s gives 1.0.
    return double(std::clamp(m_position, milliseconds(0), m_duration).count()) /
           double(m_duration.count());
}

void PlayerScreen::reportPosition(double seconds) {
    if (m_dragging)
        return;
    m_position = fromSeconds(seconds);
    Q_EMIT transportChanged();
}

void PlayerScreen::reportDuration(double seconds) {
    m_duration = fromSeconds(seconds);
    Q_EMIT transportChanged();
}

void PlayerScreen::beginDrag(double fraction) {
    m_dragging = true;
    m_dragValue = fraction;
    Q_EMIT transportChanged();
}

void PlayerScreen::dragTo(double fraction) {
    m_dragValue = fraction;
    Q_EMIT transportChanged();
}

void PlayerScreen::endDrag(double fraction) {
    // Cleared before the seek, so that a position the player reports in answer to seekRequested()
    // is not dropped. Until one arrives, the label and slider fall back to the position from
    // before the drag.
    m_dragging = false;
    Q_EMIT transportChanged();
    seekTo(fraction);
}

void PlayerScreen::seekTo(double fraction) {
    if (m_duration.count() == 0)
        return;
    // The fraction is not clamped here. Half of 90,500 ms is 45,250 ms, sent as 45.25 seconds.
    const qint64 target = std::llround(fraction * double(m_duration.count()));
    Q_EMIT seekRequested(double(target) / 1000.0);
}
