#pragma once

#include "records/monitor.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// One monitor's live stream on a page of its own: the stream address to play, the facts shown
// under it, or the notice that takes its place when the monitor cannot be played.
class LiveStreamScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant monitor READ monitor WRITE setMonitor NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString url READ url NOTIFY changed)
    Q_PROPERTY(QString shownUrl READ shownUrl NOTIFY changed)
    Q_PROPERTY(QVariantList infoRows READ infoRows NOTIFY changed)
    Q_PROPERTY(bool hasNotice READ hasNotice NOTIFY changed)
    Q_PROPERTY(QString noticeIcon READ noticeIcon NOTIFY changed)
    Q_PROPERTY(QString noticeTitle READ noticeTitle NOTIFY changed)
    Q_PROPERTY(QString noticeMessage READ noticeMessage NOTIFY changed)
public:
    explicit LiveStreamScreen(QObject *parent = nullptr);

    [[nodiscard]] QVariant monitor() const { return QVariant::fromValue(m_monitor); }
    // Builds the page's body for this monitor: the stream address, or the notice.
    void setMonitor(const QVariant &monitor);

    [[nodiscard]] QString title() const;
    [[nodiscard]] const QString &url() const { return m_url; }           // with the token
    [[nodiscard]] const QString &shownUrl() const { return m_shownUrl; } // token masked
    [[nodiscard]] QVariantList infoRows() const;
    [[nodiscard]] bool hasNotice() const { return m_notice != Notice::None; }
    [[nodiscard]] QString noticeIcon() const;
    [[nodiscard]] QString noticeTitle() const;
    [[nodiscard]] QString noticeMessage() const;

    // Puts the full stream address, token included, on the clipboard.
    Q_INVOKABLE void copyStreamAddress() const;

Q_SIGNALS:
    void changed();

private:
    enum class Notice { None, Base64, NoUrl };

    Monitor m_monitor;
    Notice m_notice = Notice::None;
    QString m_url;
    QString m_shownUrl;
};
