#pragma once

#include "services/file_download.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

// A view's handle on one file download at a time, over the run's HTTP client: what DownloadBar
// shows and cancels.
class Download : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running NOTIFY stateChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY stateChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
public:
    explicit Download(QObject *parent = nullptr);
    ~Download() override;

    [[nodiscard]] bool running() const { return m_file && m_file->running(); }
    [[nodiscard]] QString fileName() const { return m_file ? m_file->fileName() : QString(); }
    [[nodiscard]] double progress() const { return m_file ? m_file->progress() : 0; }

public Q_SLOTS:
    // Saves `address` as `name` in the folder the user chose (a local file URL).
    void start(const QString &address, const QUrl &folder, const QString &name);
    void cancel();

Q_SIGNALS:
    void stateChanged();
    void progressChanged();
    // Done: the text to tell the user.
    void finished(const QString &message);
    void failed(const QString &message);

private:
    std::unique_ptr<FileDownload> m_file;
};
