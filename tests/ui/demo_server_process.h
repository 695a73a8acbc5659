#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The demo server (demo-server/server.js) on a free loopback port with a fresh data dir. Its
// camera media are kept between runs in the temporary folder, so only the first run makes them.
class DemoServerProcess {
public:
    // With `testControl` the server takes injected faults (delays, refusals) at __test/faults;
    // with `tls` it serves https with the certificate it keeps in its data dir. `options`: more
    // of the server's command-line options (such as "--video", "1280x720@25").
    explicit DemoServerProcess(int cameras, bool testControl = false, bool tls = false,
                               const QStringList &options = {});
    ~DemoServerProcess();

    // Starts the server and waits until its camera media are ready; false when it fails.
    bool start(int timeoutMs = 300000);
    enum class Sessions { Kept, Forgotten };
    // Stops the server and starts it again on the same port with the same data; like a real
    // server's restart, the sessions are kept unless told to be forgotten.
    bool restart(Sessions sessions = Sessions::Kept);
    [[nodiscard]] QString error() const { return m_error; }
    void stop();

    [[nodiscard]] QString baseUrl() const { return m_baseUrl; }
    [[nodiscard]] QString mail() const { return m_mail; }
    [[nodiscard]] QString password() const { return m_password; }
    // With tls: the certificate's file and its SHA-256 fingerprint as the server printed it.
    [[nodiscard]] QString certificateFile() const;
    [[nodiscard]] QString certificateFingerprint() const { return m_fingerprint; }
    [[nodiscard]] quint16 port() const;

private:
    void readLine(const QString &line);

    int m_cameras;
    bool m_testControl;
    bool m_tls;
    QStringList m_options;
    QTemporaryDir m_dataDir;
    QProcess m_process;
    int m_port = 0; // 0: a free one, until the first start
    QString m_baseUrl;
    QString m_mail;
    QString m_password;
    QString m_fingerprint;
    bool m_mediaReady = false;
    QString m_error;
};
