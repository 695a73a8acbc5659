/*
 * Runs the demo server as a Node child process and learns its address, account and state from the
 * lines it prints. start() builds the command line and waits while the readyRead handler feeds
 * lines to readLine(), which fills in the fields that end the wait. restart() reuses the data
 * directory and the port of the last address, and the destructor stops the process before the
 * temporary directory goes.
 */
#include "demo_server_process.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>

DemoServerProcess::DemoServerProcess(int cameras, bool testControl, bool tls,
                                     const QStringList &options)
    : m_cameras(cameras), m_testControl(testControl), m_tls(tls), m_options(options) {
    // Error output joins the same stream, so readLine() sees failure messages wherever the server
    // writes them.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&m_process, &QProcess::readyRead, [this] {
        // A half-received line stays in the buffer until its newline arrives.
        while (m_process.canReadLine())
            readLine(QString::fromUtf8(m_process.readLine()).trimmed());
    });
}

DemoServerProcess::~DemoServerProcess() {
    stop();
}

void DemoServerProcess::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
    m_process.waitForFinished();
}

bool DemoServerProcess::restart(Sessions sessions) {
    stop();
    if (sessions == Sessions::Forgotten)
        QFile::remove(m_dataDir.filePath(QStringLiteral("state/sessions.json")));
    // Needs an address from an earlier start. The two resets below matter because the wait in
    // start() ends as soon as either field is set, so leftovers would pass for the new process's
    // answer.
    m_port = QUrl(m_baseUrl).port();
    m_mediaReady = false;
    m_error.clear();
    return start();
}

bool DemoServerProcess::start(int timeoutMs) {
    const QString mediaDir = QDir::temp().filePath(QStringLiteral("korvane-demo-media"));
    QStringList arguments{QStringLiteral(KORVANE_SOURCE_DIR "/demo-server/server.js"),
                          QStringLiteral("--port"),
                          QString::number(m_port),
                          QStringLiteral("--data-dir"),
                          m_dataDir.path(),
                          QStringLiteral("--media-dir"),
                          mediaDir,
                          QStringLiteral("--cameras"),
                          QString::number(m_cameras)};
    if (m_testControl)
        arguments << QStringLiteral("--test-control");
    if (m_tls)
        arguments << QStringLiteral("--tls");
    arguments << m_options;
    m_process.start(QStringLiteral("node"), arguments);
    // Waiting runs the event loop, which delivers readyRead. A node that cannot be started also
    // ends the wait, through the NotRunning state.
    const bool ended = QTest::qWaitFor(
        [this] {
            return m_mediaReady || !m_error.isEmpty() || m_process.state() == QProcess::NotRunning;
        },
        timeoutMs);
    if (m_error.isEmpty() && !m_mediaReady) {
        m_error = ended ? QStringLiteral("the demo server stopped: ") + m_process.errorString()
                        : QStringLiteral("the demo server did not get ready in time");
    }
    return m_error.isEmpty();
}

QString DemoServerProcess::certificateFile() const {
    return m_dataDir.filePath(QStringLiteral("tls/cert.pem"));
}

quint16 DemoServerProcess::port() const {
    // Taken from the printed address, as m_port is still 0 after a first start.
    return quint16(QUrl(m_baseUrl).port());
}

void DemoServerProcess::readLine(const QString &line) {
    static const QString listening = QStringLiteral("listening on ");
    static const QString mail = QStringLiteral("e-mail:");
    static const QString password = QStringLiteral("password:");
    static const QString fingerprint = QStringLiteral("certificate SHA-256:");
    // This mark may stand anywhere in the line, and what follows it is the address; the other
    // marks must begin the line.
    if (const qsizetype at = line.indexOf(listening); at >= 0)
        m_baseUrl = line.mid(at + listening.size()).trimmed();
    else if (line.startsWith(mail))
        m_mail = line.mid(mail.size()).trimmed();
    else if (line.startsWith(password))
        m_password = line.mid(password.size()).trimmed();
    else if (line.startsWith(fingerprint))
        m_fingerprint = line.mid(fingerprint.size()).trimmed();
    else if (line == QStringLiteral("camera media ready"))
        m_mediaReady = true;
    else if (line.startsWith(QStringLiteral("media failed")) ||
             line.startsWith(QStringLiteral("demo-server:")))
        m_error = line;
}
