/*
 * Runs FileDownload against a scripted local server, saving into a temporary folder per test, and
 * checks both the signals and the files left in that folder. A download begins with start(), whose
 * return value tells whether it was accepted; the outcome of an accepted one arrives later through
 * finished or failed, so the spies are attached before start() and the tests then run the event
 * loop. Name handling is checked separately through the static safeFileName().
 */
#include "services/file_download.h"
#include "test_http_server.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Mode = ScriptedResponse::Mode;

// Saving a server file into a folder: the bytes as served, nothing left behind on failure or
// cancel, no file of the user's replaced, no name that reaches outside the folder.
class TestFileDownload : public QObject {
    Q_OBJECT
    TestHttpServer server;
    QNetworkAccessManager network;

    // 300000 bytes running through the values 0 to 250 in steps of 7: 0, 7, 14 and so on, with
    // index 36 giving 252 % 251 = 1. The pattern includes zero bytes and repeats only after 251
    // bytes, so text conversion or a shifted block would show up in the comparison.
    static QByteArray payload() {
        QByteArray bytes;
        for (int i = 0; i < 300000; ++i)
            bytes.append(char(i * 7 % 251));
        return bytes;
    }
    // Sorted by name, so the result can be compared with a fixed list.
    static QStringList filesIn(const QTemporaryDir &dir) {
        return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    }
    ScriptedResponse file(Mode mode = Mode::Complete, int status = 200) {
        ScriptedResponse response = ScriptedResponse::text(payload(), "video/mp4", status);
        response.mode = mode;
        return response;
    }
    QUrl address() const {
        return QUrl(server.baseUrl() + QStringLiteral("t/fileBin/k/m/clip.mp4"));
    }

private Q_SLOTS:
    void savesTheBytesAsServed() {
        QTemporaryDir dir;
        server.respond(file());
        FileDownload download(network);
        QSignalSpy finished(&download, &FileDownload::finished);
        QVERIFY(download.start(address(), dir.path(), QStringLiteral("clip.mp4")));
        QVERIFY(finished.wait(10000));
        QFile saved(QDir(dir.path()).filePath("clip.mp4"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), payload());
        QCOMPARE(filesIn(dir), QStringList{"clip.mp4"});
        QCOMPARE(download.progress(), 1.0);

        // A second download of the same name keeps the first file.
        QVERIFY(download.start(address(), dir.path(), QStringLiteral("clip.mp4")));
        QVERIFY(finished.wait(10000));
        // The signal carries the path really written, which differs from the requested name when
        // that name is taken.
        QCOMPARE(finished.last().first().toString(), QDir(dir.path()).filePath("clip (2).mp4"));
        // "clip (2).mp4" comes first because a space sorts before a dot.
        QCOMPARE(filesIn(dir), (QStringList{"clip (2).mp4", "clip.mp4"}));
    }

    void failuresLeaveNothing_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("status");
        // The mode travels through the data table as an int and is cast back in the test.
        QTest::newRow("connection lost mid-file") << int(Mode::CloseMidBody) << 200;
        QTest::newRow("refused") << int(Mode::Complete) << 404;
    }
    void failuresLeaveNothing() {
        QFETCH(int, mode);
        QFETCH(int, status);
        QTemporaryDir dir;
        server.respond(file(Mode(mode), status));
        FileDownload download(network);
        QSignalSpy failed(&download, &FileDownload::failed);
        QSignalSpy finished(&download, &FileDownload::finished);
        // Even a download that will fail is accepted here; a lost connection or a 404 is known
        // only once the server has responded.
        QVERIFY(download.start(address(), dir.path(), QStringLiteral("clip.mp4")));
        QVERIFY(failed.wait(10000));
        QVERIFY(!download.running());
        QCOMPARE(finished.size(), 0);
        QCOMPARE(filesIn(dir), QStringList());
    }

    void cancelLeavesNothing() {
        QTemporaryDir dir;
        // With no answer coming, the download is still running when cancel() is called.
        server.respond(file(Mode::NoAnswer));
        FileDownload download(network);
        QSignalSpy finished(&download, &FileDownload::finished);
        QVERIFY(download.start(address(), dir.path(), QStringLiteral("clip.mp4")));
        QVERIFY(download.running());
        QTest::qWait(200);
        download.cancel();
        QVERIFY(!download.running());
        // Gives a late signal or a late file time to appear before the checks.
        QTest::qWait(200);
        QCOMPARE(finished.size(), 0);
        QCOMPARE(filesIn(dir), QStringList());
    }

    void namesStayInTheFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("saved");
        // The last part after any slash or backslash is kept, with spaces and "#" untouched. ".."
        // and a name ending in a slash leave nothing, shown as an empty string.
        QTest::newRow("plain") << "porch visitor #2.mp4"
                               << "porch visitor #2.mp4";
        QTest::newRow("climbs out") << "../../.bashrc"
                                    << ".bashrc";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "passwd";
        QTest::newRow("backslashes") << "..\\..\\x.mp4"
                                     << "x.mp4";
        QTest::newRow("dot-dot only") << ".."
                                      << "";
        QTest::newRow("ends in a slash") << "clips/"
                                         << "";
    }
    void namesStayInTheFolder() {
        QFETCH(QString, name);
        QFETCH(QString, saved);
        QCOMPARE(FileDownload::safeFileName(name), saved);
    }

    void aNameWithNothingLeftIsRefused() {
        QTemporaryDir dir;
        FileDownload download(network);
        QSignalSpy failed(&download, &FileDownload::failed);
        QVERIFY(!download.start(address(), dir.path(), QStringLiteral("..")));
        // No wait is needed: failed has already been emitted when start() returns false.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(filesIn(dir), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestFileDownload)
#include "tst_file_download.moc"
