/*
 * Makes small clips with ffmpeg in a temporary directory and serves them from an HTTP server
 * inside the test. The constructor does it all: it encodes one MP4, cuts the HLS variants out of
 * it by copying, then routes the files by name. The URL methods only join those names to the
 * server's address, so the clips can be fetched only when ready() is true.
 */
#include "test_media.h"

#include <QFile>
#include <QProcess>

TestMedia::TestMedia() {
    const QString clip = m_dir.filePath(QStringLiteral("clip.mp4"));
    // The steps stop at the first failure, since the later ones read clip.mp4. A keyframe at least
    // every 25 frames, one second here, lets the copies be cut at 1 s and 2 s without encoding
    // again.
    m_ready = make({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-t", "4", "-c:v",
                    "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25",
                    "-movflags", "+faststart", clip}) &&
              make({"-i", clip, "-c", "copy", "-f", "hls", "-hls_time", "1", "-hls_list_size", "0",
                    "-hls_playlist_type", "vod", "-hls_segment_filename",
                    m_dir.filePath(QStringLiteral("seg%d.ts")),
                    m_dir.filePath(QStringLiteral("s.m3u8"))}) &&
              makeJump(clip);
    if (!m_ready)
        return;
    serve(QStringLiteral("jump.m3u8"), "application/vnd.apple.mpegurl");
    serve(QStringLiteral("first.ts"), "video/mp2t");
    serve(QStringLiteral("second.ts"), "video/mp2t");
    serve(QStringLiteral("clip.mp4"), "video/mp4");
    serve(QStringLiteral("s.m3u8"), "application/vnd.apple.mpegurl");
    // Segments are numbered from 0 without gaps, so the first missing number ends the loop.
    for (int i = 0; QFile::exists(m_dir.filePath(QStringLiteral("seg%1.ts").arg(i))); ++i)
        serve(QStringLiteral("seg%1.ts").arg(i), "video/mp2t");
    ScriptedResponse silent;
    silent.mode = ScriptedResponse::Mode::NoAnswer;
    m_server.route("/silent.m3u8", silent);
    // The answer for paths without a route, such as missing.mp4.
    m_server.respond(ScriptedResponse::text("not here", "text/plain", 404));
}

QString TestMedia::mp4File() const {
    return m_dir.filePath(QStringLiteral("clip.mp4"));
}

QString TestMedia::hlsUrl() const {
    return m_server.baseUrl() + QStringLiteral("s.m3u8");
}

QString TestMedia::mp4Url() const {
    return m_server.baseUrl() + QStringLiteral("clip.mp4");
}

QString TestMedia::jumpUrl() const {
    return m_server.baseUrl() + QStringLiteral("jump.m3u8");
}

QString TestMedia::silentUrl() const {
    return m_server.baseUrl() + QStringLiteral("silent.m3u8");
}

QString TestMedia::missingUrl() const {
    return m_server.baseUrl() + QStringLiteral("missing.mp4");
}

bool TestMedia::make(const QStringList &ffmpegArguments) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{"-hide_banner", "-loglevel", "error", "-y"} + ffmpegArguments);
    // False as well when ffmpeg cannot be started or runs longer than 60 s.
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

// The clip's first two seconds, then its last two stamped `jumpSeconds` later, as two segments
// of a playlist.
bool TestMedia::makeJump(const QString &clip) {
    QFile playlist(m_dir.filePath(QStringLiteral("jump.m3u8")));
    // Seeking makes the second part start near 0 again, so the offset is 2 + 4.8 = 6.8 s. The
    // playlist still claims 2 s a segment, so only the timestamps show the jump. The file is
    // closed on return, before serve() reads it.
    return make({"-i", clip, "-t", "2", "-c", "copy", "-f", "mpegts",
                 m_dir.filePath(QStringLiteral("first.ts"))}) &&
           make({"-ss", "2", "-i", clip, "-c", "copy", "-output_ts_offset",
                 QString::number(2 + jumpSeconds), "-f", "mpegts",
                 m_dir.filePath(QStringLiteral("second.ts"))}) &&
           playlist.open(QIODevice::WriteOnly) &&
           playlist.write("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n"
                          "#EXT-X-PLAYLIST-TYPE:VOD\n#EXTINF:2.0,\nfirst.ts\n#EXTINF:2.0,\n"
                          "second.ts\n#EXT-X-ENDLIST\n") > 0;
}

void TestMedia::serve(const QString &fileName, const QByteArray &contentType) {
    QFile file(m_dir.filePath(fileName));
    if (file.open(QIODevice::ReadOnly))
        m_server.route("/" + fileName.toUtf8(),
                       ScriptedResponse::text(file.readAll(), contentType));
}
