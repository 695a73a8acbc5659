/*
 * Works out what the page for one monitor shows: a playable address or a notice. setMonitor() does
 * all the deciding and stores the result in m_notice, m_url and m_shownUrl; the other methods only
 * read that state. The address exists in two forms, the full one for playing and copying and a
 * masked one for showing.
 */
#include "screens/live/live_stream_screen.h"

#include "app/app_scope.h"
#include "services/app_logger.h"
#include "services/korvane_api.h"
#include "services/session.h"
#include "support/address_redaction.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVariantMap>

LiveStreamScreen::LiveStreamScreen(QObject *parent) : QObject(parent) {}

void LiveStreamScreen::setMonitor(const QVariant &monitor) {
    // A variant that holds no Monitor and cannot be converted to one gives a default-constructed
    // record.
    m_monitor = monitor.value<Monitor>();
    // Cleared first because the two notice branches set no address, and that of the previous
    // monitor would otherwise remain.
    m_url.clear();
    m_shownUrl.clear();
    const Session &session = *AppScope::instance().session();
    AppLogger &logger = session.logger();
    const KorvaneApi &api = session.api();

    // Tested before an address is requested, so a base64 monitor gets its own notice whatever
    // liveStreamUrl() would return.
    if (m_monitor.isBase64()) {
        m_notice = Notice::Base64;
        logger.warn(
            QStringLiteral("Live stream blocked: b64 not supported (%1)").arg(m_monitor.mid()));
    } else if (const std::optional<QString> url = api.liveStreamUrl(m_monitor); !url) {
        m_notice = Notice::NoUrl;
    } else {
        m_notice = Notice::None;
        m_url = *url;
        m_shownUrl = addressWithMaskedToken(m_url, api.tokenSegment());
        // The log gets the address through forDisplay(), not m_url itself.
        logger.info(QStringLiteral("Opening live stream (%1) -> %2")
                        .arg(m_monitor.streamType(), api.forDisplay(m_url)));
    }
    // One signal serves all the properties, so it comes after every field is set; a view reading
    // on it sees a consistent state.
    Q_EMIT changed();
}

QString LiveStreamScreen::title() const {
    return QStringLiteral("Live · %1").arg(m_monitor.name());
}

QVariantList LiveStreamScreen::infoRows() const {
    const auto row = [](const char *label, const QString &value) {
        return QVariantMap{{QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("value"), value}};
    };
    return {row("Monitor", m_monitor.name()), row("ID", m_monitor.mid()),
            row("Stream type", m_monitor.streamType().toUpper()),
            row("Status", m_monitor.status())};
}

QString LiveStreamScreen::noticeIcon() const {
    // Notice::None gives "help" too, whereas the title and the message are empty then.
    return m_notice == Notice::Base64 ? QStringLiteral("block") : QStringLiteral("help");
}

QString LiveStreamScreen::noticeTitle() const {
    switch (m_notice) {
    case Notice::Base64:
        return QStringLiteral("Base64 stream not supported");
    case Notice::NoUrl:
        return QStringLiteral("No playable stream");
    case Notice::None:
        break;
    }
    return {};
}

QString LiveStreamScreen::noticeMessage() const {
    switch (m_notice) {
    case Notice::Base64:
        return QStringLiteral(
            "This monitor is configured with the \"b64\" stream type, which is not supported at "
            "this time. Switch the monitor to HLS, FLV, MP4 or MJPEG in Korvane to view a live "
            "stream here.");
    case Notice::NoUrl:
        return QStringLiteral("Could not build a stream URL for this monitor.");
    case Notice::None:
        break;
    }
    return {};
}

void LiveStreamScreen::copyStreamAddress() const {
    // While a notice shows there is no address, and the clipboard keeps what it had.
    if (!m_url.isEmpty())
        QGuiApplication::clipboard()->setText(m_url);
}
