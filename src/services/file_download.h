#pragma once

#include <QFile>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

// Saves one file from the server into a folder, streaming it to disk with progress. The bytes go
// to "{name}.part" first and take the file's name only once complete; a failed or cancelled
// download leaves nothing behind, and an existing file of the same name is never replaced.
class FileDownload : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY stateChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY stateChanged)
    // 0..1, or -1 while the length is unknown.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
public:
    explicit FileDownload(QNetworkAccessManager &network, QObject *parent = nullptr);
    ~FileDownload() override;

    // The name a server-given file name is saved under: its last path segment only, so that it
    // cannot reach outside the chosen folder; "" when nothing usable is left.
    [[nodiscard]] static QString safeFileName(const QString &name);

    [[nodiscard]] bool running() const { return m_reply != nullptr; }
    [[nodiscard]] QString fileName() const { return m_fileName; }
    [[nodiscard]] double progress() const { return m_progress; }

    // Starts saving `address` as `name` in `folder`; false (with failed()) when it cannot start.
    bool start(const QUrl &address, const QString &folder, const QString &name);
    void cancel();

Q_SIGNALS:
    void stateChanged();
    void progressChanged();
    void finished(const QString &path);
    void failed(const QString &message);

private:
    void onReadyRead();
    void onFinished();
    void fail(const QString &message);
    void discard();

    QNetworkAccessManager &m_network;
    QPointer<QNetworkReply> m_reply;
    QFile m_part;
    QString m_target;
    QString m_fileName;
    double m_progress = 0;
    qint64 m_received = 0;
};
