#pragma once

#include "test_http_server.h"

#include <QString>
#include <QTemporaryDir>

// Short test clips made with the ffmpeg command line: a colour pattern (never black) of 320x240,
// 4 s at 25 fps, as an MP4 file and as HLS segments served over loopback; and as HLS that jumps
// ahead in time halfway, as a live stream does after segments were skipped.
class TestMedia {
public:
    TestMedia();

    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] QString mp4File() const;     // a local path
    [[nodiscard]] QString hlsUrl() const;      // the playlist over HTTP
    [[nodiscard]] QString mp4Url() const;      // the MP4 over HTTP
    [[nodiscard]] QString jumpUrl() const;     // the MPEG-TS over HTTP, its jump after 2 s
    static constexpr double jumpSeconds = 4.8; // under the 5 s from which mpv takes a jump for a
                                               // new timeline
    [[nodiscard]] QString silentUrl() const;   // a server that reads the request and never answers
    [[nodiscard]] QString missingUrl() const;  // answers 404

private:
    bool make(const QStringList &ffmpegArguments);
    bool makeJump(const QString &clip);
    void serve(const QString &fileName, const QByteArray &contentType);

    QTemporaryDir m_dir;
    TestHttpServer m_server;
    bool m_ready = false;
};
