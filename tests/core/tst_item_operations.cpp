// Operations on one item that read an answer of their own shape, and the media addresses.
#include "api_fixture.h"

using namespace std::chrono_literals;
using Mode = ScriptedResponse::Mode;

namespace {

// Contains "/", "?" and "#", which would split the path or start a query or fragment if left as
// they are. They must arrive as %2F, %3F and %23.
const QString unsafeMid = QStringLiteral("cam/1?x#y");
const QByteArray encodedMid = "cam%2F1%3Fx%23y";

// Deletions and the reboot go through the authenticated GET and log a line when done.
struct GetActionCase {
    const char *name;
    // Results are reduced to Task<void>, so calls with different arguments fit in one table.
    std::function<QCoro::Task<void>(KorvaneApi &)> call;
    // The request target exactly as the server receives it, with the token and percent-encoding.
    QByteArray target;
    // Log text shows names in their plain form, unlike the target.
    QString successLog;
    bool refusable; // an answer with "ok" false fails it
};

// One static list, returned by reference, so an index stored in a data row picks the same case
// again in getActions().
const QList<GetActionCase> &getActionCases() {
    static const QList<GetActionCase> cases{
        {"deleteFileBinFile",
         [](KorvaneApi &api) { return api.deleteFileBinFile(unsafeMid, "clip #1 a/b.mp4"); },
         "/T0KEN-7f3a9c/fileBin/grp/" + encodedMid + "/clip%20%231%20a%2Fb.mp4/delete",
         "FileBin file deleted: cam/1?x#y/clip #1 a/b.mp4", false},
        {"deletePermissionSet",
         [](KorvaneApi &api) { return api.deletePermissionSet("Night/shift #2"); },
         "/T0KEN-7f3a9c/permissions/grp/Night%2Fshift%20%232/delete",
         "Permission set \"Night/shift #2\" deleted", false},
        {"rebootOnvifDevice", [](KorvaneApi &api) { return api.rebootOnvifDevice(unsafeMid); },
         "/T0KEN-7f3a9c/onvifDeviceManager/grp/" + encodedMid + "/reboot",
         "Monitor cam/1?x#y rebooted via ONVIF", true},
    };
    return cases;
}

// Gives the form used in log lines and error messages, which leave the token out:
// "/T0KEN-7f3a9c/permissions/grp/Night%2Fshift%20%232/delete" becomes
// "permissions/grp/Night%2Fshift%20%232/delete". The encoding stays.
QString pathOf(const QByteArray &target) {
    return QString::fromLatin1(target).remove(QLatin1String("/T0KEN-7f3a9c/"));
}

} // namespace

// The server, logger and signed-in api come from the base class. Tests here compare the complete
// log or expect no request at all, so they depend on starting with both records empty.
class TestItemOperations : public SignedInApiTest {
    Q_OBJECT

    Monitor monitorOfType(const char *streamType) {
        // Uses the unsafe id so that the address tests also cover encoding. The stream type sits
        // under "details", not at the top level.
        return Monitor::fromJson(
            Json{{"mid", toStd(unsafeMid)}, {"details", {{"stream_type", streamType}}}});
    }

private Q_SLOTS:

    void getMonitor_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("name"); // "" when the monitor is not found
        // The monitor may arrive as a bare object, as the first entry of an array, or as the first
        // entry of a "monitors" array inside an object.
        QTest::newRow("single object") << QByteArray(R"({"mid":"m","name":"Gate"})") << "Gate";
        QTest::newRow("array") << QByteArray(R"([{"name":"First"},{"name":"Second"}])") << "First";
        QTest::newRow("object with monitors")
            << QByteArray(R"({"ok":true,"monitors":[{"name":"Inner"}]})") << "Inner";
        // Only an array under "monitors" is looked into; with any other type there, the outer
        // object is taken as the monitor.
        QTest::newRow("monitors not a list is the monitor itself")
            << QByteArray(R"({"name":"Outer","monitors":{}})") << "Outer";
        QTest::newRow("empty array") << QByteArray("[]") << "";
        QTest::newRow("empty monitors") << QByteArray(R"({"monitors":[]})") << "";
        // Only the first entry counts. The valid object in second place is not searched for, so
        // the result is "not found".
        QTest::newRow("first not an object") << QByteArray(R"([5,{"name":"Later"}])") << "";
        QTest::newRow("number") << QByteArray("5") << "";
        QTest::newRow("null") << QByteArray("null") << "";
    }
    void getMonitor() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, name);
        server.respond(ScriptedResponse::json(answer));
        std::optional<Monitor> monitor;
        // failureOf() takes a Task<void>, so a small coroutine stores the monitor in the outer
        // variable. The lambda object lives until the end of this full expression, which keeps its
        // captures valid while failureOf() waits.
        const auto failure = failureOf(
            [&]() -> QCoro::Task<void> { monitor = co_await api->getMonitor(unsafeMid); }());
        if (name.isEmpty())
            QCOMPARE(failure.value_or(QString()), QStringLiteral("Monitor cam/1?x#y not found."));
        else
            QCOMPARE(monitor->name(), name);
        // The id is encoded in the request and the log line, but plain in the "not found" message
        // above.
        QCOMPARE(server.lastRequest().target, "/T0KEN-7f3a9c/monitor/grp/" + encodedMid);
        QCOMPARE(logLines(logger),
                 QStringList{"GET " + server.baseUrl() + "monitor/grp/" + encodedMid});
    }

    void getActions_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<QString>("failure"); // "" for success
        // Crosses the 3 cases with 7 answers, giving 21 rows with names such as "rebootOnvifDevice
        // / ok false".
        for (int i = 0; i < getActionCases().size(); ++i) {
            const GetActionCase &c = getActionCases()[i];
            const QString path = pathOf(c.target);
            // Returns the row itself so that the values can be streamed into it as with newRow().
            auto row = [&](const char *kind) -> QTestData & {
                return QTest::addRow("%s / %s", c.name, kind);
            };
            auto json = [](const char *body) { return ScriptedResponse::json(body); };
            row("ok") << i << json(R"({"ok":true})") << "";
            // A missing "ok", or an array in place of an object, still counts as success; only an
            // explicit false can refuse.
            row("no ok") << i << json("{}") << "";
            row("array") << i << json("[]") << "";
            // For the same answer the reboot fails with "Busy", while the two deletions ignore
            // "ok" and succeed.
            row("ok false with msg")
                << i << json(R"({"ok":false,"msg":"Busy"})") << (c.refusable ? "Busy" : "");
            // Without a "msg" the reboot falls back to its own fixed text.
            row("ok false") << i << json(R"({"ok":false})") << (c.refusable ? "Reboot failed" : "");
            row("not JSON") << i << ScriptedResponse::text("<p>", "text/html")
                            << "Bad JSON from " + path;
            row("500") << i << ScriptedResponse::json("{}", 500) << "HTTP 500 for " + path;
        }
    }
    void getActions() {
        QFETCH(int, index);
        QFETCH(ScriptedResponse, response);
        QFETCH(QString, failure);
        const GetActionCase &c = getActionCases()[index];
        server.respond(response);
        const auto message = failureOf(c.call(*api));
        // An empty string stands for "no failure" on both sides, so one comparison covers success
        // and error.
        QCOMPARE(message.value_or(QString()), failure);
        QCOMPARE(server.lastRequest().target, c.target);
        const QStringList lines = logLines(logger);
        QCOMPARE(lines.first(), "GET " + server.baseUrl() + pathOf(c.target));
        // On success the log holds exactly the request line and the success line. On failure the
        // request line is still there, but the success line must be missing.
        if (failure.isEmpty())
            QCOMPARE(lines, (QStringList{lines.first(), c.successLog}));
        else
            QVERIFY(!lines.contains(c.successLog));
    }

    void getOnvifDeviceData_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("result"); // JSON text, or the failure message
        // The text is compared literally, so the key order of the answer, "b" before "a", and the
        // number 0.1 have to survive unchanged.
        QTest::newRow("device data")
            << QByteArray(R"({"ok":true,"onvifData":{"b":1,"a":{"c":0.1}}})")
            << R"({"b":1,"a":{"c":0.1}})";
        QTest::newRow("no ok test") << QByteArray(R"({"onvifData":{"x":1}})") << R"({"x":1})";
        // Missing or unusable device data gives an empty object, not an error.
        QTest::newRow("without onvifData") << QByteArray(R"({"ok":true})") << "{}";
        QTest::newRow("onvifData not an object") << QByteArray(R"({"onvifData":[1]})") << "{}";
        QTest::newRow("array") << QByteArray("[]") << "{}";
        // "msg" wins over "err" when both are present; the next two rows show "err" alone and then
        // the fixed text.
        QTest::newRow("refused with msg")
            << QByteArray(R"({"ok":false,"msg":"No device","err":"e"})") << "No device";
        QTest::newRow("refused with err")
            << QByteArray(R"({"ok":false,"err":"Timeout"})") << "Timeout";
        QTest::newRow("refused") << QByteArray(R"({"ok":false})") << "ONVIF request failed";
    }
    void getOnvifDeviceData() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, result);
        server.respond(ScriptedResponse::json(answer));
        QString outcome;
        const auto failure = failureOf([&]() -> QCoro::Task<void> {
            outcome = toJsonText(co_await api->getOnvifDeviceData(unsafeMid));
        }());
        // A failure message takes precedence; otherwise the JSON text is compared. This lets one
        // column hold either kind of expected result.
        QCOMPARE(failure.value_or(outcome), result);
        QCOMPARE(server.lastRequest().target, "/T0KEN-7f3a9c/onvifDeviceManager/grp/" + encodedMid);
        // Just the request line: success adds no line of its own here.
        QCOMPARE(logger.count(), 1);
    }

    void deleteTimelapseFrame_data() {
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<QString>("failure"); // "" for success; the start for a broken connection
        auto json = [](const char *body) { return ScriptedResponse::json(body); };
        QTest::newRow("ok") << json(R"({"ok":true})") << "";
        // With status 200 the body matters only if it is an object refusing with "ok" false;
        // empty, non-JSON and array bodies pass. This is more lenient than the calls in
        // getActions(), where a non-JSON body fails.
        QTest::newRow("empty body") << ScriptedResponse::text("", "text/plain") << "";
        QTest::newRow("not JSON") << ScriptedResponse::text("<p>", "text/html") << "";
        QTest::newRow("array") << json("[]") << "";
        QTest::newRow("ok false with msg") << json(R"({"ok":false,"msg":"Locked"})") << "Locked";
        QTest::newRow("ok false") << json(R"({"ok":false})") << "Delete rejected";
        QTest::newRow("500") << ScriptedResponse::json("{}", 500) << "HTTP 500";
        // Even 204, a success code in HTTP, is reported as a failure.
        QTest::newRow("204") << ScriptedResponse::json("", 204) << "HTTP 204";
        QTest::newRow("no answer") << noAnswer() << "Delete failed: " + timedOut;
    }
    void deleteTimelapseFrame() {
        QFETCH(ScriptedResponse, response);
        QFETCH(QString, failure);
        // The frame list is loaded first so that the address to delete is one the client built
        // itself, not one written by hand.
        server.respond(ScriptedResponse::json(R"([{"filename":"2024-03-05T07-00-00.jpg"}])"));
        const auto frames = awaitTask(api->getTimelapseFrames(unsafeMid, QDate(2024, 3, 5)));
        // Removes the line of the list request, since the log is compared in full below.
        logger.clear();
        // Set only now, so that the list request above still ran with the normal time-out.
        if (response.mode == Mode::NoAnswer)
            api->setTimeoutUnit(1ms);
        server.respond(response);

        // value(0) yields a default frame if the list is empty, so the test then fails on its
        // checks and not on an out-of-range access.
        const auto message = failureOf(api->deleteTimelapseFrame(frames.value(0).url()));
        const QString path =
            "timelapse/grp/" + encodedMid + "/2024-03-05/2024-03-05T07-00-00.jpg/delete";
        if (response.mode != Mode::NoAnswer) { // a short time-out may end it before it is sent
            QCOMPARE(server.lastRequest().method, QByteArray("GET"));
            QCOMPARE(server.lastRequest().target, QString("/T0KEN-7f3a9c/" + path).toLatin1());
        }
        // Deleting a frame marks its request line with a suffix that the other calls do not have.
        const QString requestLine = "GET " + server.baseUrl() + path + " (timelapse delete)";
        if (failure.isEmpty()) {
            QVERIFY2(!message, qPrintable(message.value_or(QString())));
            QCOMPARE(logLines(logger), (QStringList{requestLine, "Timelapse frame deleted"}));
            return;
        }
        QCOMPARE(message.value_or(QString()), failure);
        QCOMPARE(logLines(logger), QStringList{requestLine});
    }

    void timeOuts() {
        QList<TimedCall> calls;
        // Reuses the table, so a case added there is covered here as well.
        for (const GetActionCase &c : getActionCases())
            calls.append({c.name, 20, c.call});
        // The returned monitor is dropped inside a coroutine, because the list takes calls without
        // a result.
        calls.append({"getMonitor", 20,
                      [](KorvaneApi &api) -> QCoro::Task<void> { co_await api.getMonitor("m"); }});
        calls.append({"getOnvifDeviceData", 20, [](KorvaneApi &api) -> QCoro::Task<void> {
                          co_await api.getOnvifDeviceData("m");
                      }});
        calls.append({"deleteTimelapseFrame", 20, [](KorvaneApi &api) {
                          // This call takes a complete address, not an id, so one is put together
                          // from the client's own base.
                          return api.deleteTimelapseFrame(api.apiBase() +
                                                          "timelapse/grp/m/2024-03-05/f.jpg");
                      }});
        // Mismatches are collected over the whole list and reported together, one per line.
        const QStringList mismatches = timeOutMismatches(server, calls);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
    }

    void liveStreamUrl_data() {
        QTest::addColumn<QString>("streamType");
        QTest::addColumn<QString>("tail"); // after base + token; "" for no address
        // The local QString hides the QByteArray of the same name; the leading :: reaches the
        // outer one.
        const QString encodedMid = QString::fromLatin1(::encodedMid);
        const QString hls = "hls/grp/" + encodedMid + "/s.m3u8";
        QTest::newRow("hls") << "hls" << hls;
        // The leading space and capitals show that the type is trimmed and compared without regard
        // to case.
        QTest::newRow("mjpeg in any case") << " MJPEG"
                                           << "mjpeg/grp/" + encodedMid;
        QTest::newRow("flv") << "flv"
                             << "flv/grp/" + encodedMid + "/s.flv";
        QTest::newRow("mp4") << "mp4"
                             << "mp4/grp/" + encodedMid + "/s.mp4";
        // h264, an unknown type and an empty type all fall back to the HLS address.
        QTest::newRow("h264 plays as hls") << "h264" << hls;
        QTest::newRow("unknown plays as hls") << "rtmp" << hls;
        QTest::newRow("none plays as hls") << "" << hls;
        // For b64 there is no address to play, so the result is an empty optional and not an empty
        // string.
        QTest::newRow("b64 has none") << "b64"
                                      << "";
    }
    void liveStreamUrl() {
        QFETCH(QString, streamType);
        QFETCH(QString, tail);
        const auto url = api->liveStreamUrl(monitorOfType(streamType.toUtf8().constData()));
        // Presence is checked first, so a missing address is caught even though the comparison
        // below is then skipped.
        QCOMPARE(url.has_value(), !tail.isEmpty());
        if (url)
            QCOMPARE(*url, server.baseUrl() + "T0KEN-7f3a9c/" + tail);
    }

    void snapshotAndFileAddresses() {
        // These addresses include the token, unlike the paths in the log.
        const QString prefix = server.baseUrl() + "T0KEN-7f3a9c/";
        QCOMPARE(api->snapshotUrl(monitorOfType("hls")), prefix + "icon/grp/" + encodedMid);
        QCOMPARE(api->fileBinFileUrl(unsafeMid, "a b#1.mp4"),
                 prefix + "fileBin/grp/" + encodedMid + "/a%20b%231.mp4");
    }

    void dotSegmentsGiveNoAddress_data() {
        QTest::addColumn<QString>("segment");
        QTest::newRow(".") << ".";
        QTest::newRow("..") << "..";
    }
    void dotSegmentsGiveNoAddress() {
        QFETCH(QString, segment);
        const Monitor monitor =
            Monitor::fromJson(Json{{"mid", toStd(segment)}, {"details", {{"stream_type", "hls"}}}});
        // Percent-encoding leaves dots as they are, so it cannot protect such a segment. The
        // stream address comes back as an empty optional, the others as empty strings.
        QVERIFY(!api->liveStreamUrl(monitor));
        QCOMPARE(api->snapshotUrl(monitor), QString());
        QCOMPARE(api->fileBinFileUrl(segment, "a.mp4"), QString());
        QCOMPARE(api->fileBinFileUrl("m", segment), QString());
        // Puts the dot segment first in the id and then in the file name, because either place
        // alone must be enough to give no address.
        for (const auto &[mid, filename] : {std::pair(segment, QStringLiteral("a.mp4")),
                                            std::pair(QStringLiteral("m"), segment)}) {
            const auto recording =
                VideoRecording::fromJson(Json{{"mid", toStd(mid)}, {"filename", toStd(filename)}});
            QCOMPARE(api->videoUrl(recording), QString());
        }
        // An empty address, as the functions above return, ends in a clear error.
        QCOMPARE(failureOf(api->deleteTimelapseFrame(QString())),
                 QStringLiteral("Delete failed: the frame has no address"));
    }

    void videoUrl_data() {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("url"); // "{base}" stands for the server address
        const QString encodedMid = QString::fromLatin1(::encodedMid);
        QTest::newRow("absolute http") << "http://cdn/x.mp4"
                                       << "http://cdn/x.mp4";
        QTest::newRow("absolute https") << "https://cdn/x.mp4"
                                        << "https://cdn/x.mp4";
        // A server path is joined to the server address without adding the token. The base already
        // ends in a slash, so the leading one is not doubled, and the next row gives the same form
        // without it.
        QTest::newRow("server path") << "/tok/videos/grp/m/x.mp4"
                                     << "{base}tok/videos/grp/m/x.mp4";
        QTest::newRow("server path without slash") << "tok/v.mp4"
                                                   << "{base}tok/v.mp4";
        // Without an href the address is built from the id and file name, this time with the
        // token: "2024 03 #1.mp4" becomes "2024%2003%20%231.mp4".
        QTest::newRow("no href") << ""
                                 << "{base}T0KEN-7f3a9c/videos/grp/" + encodedMid +
                                        "/2024%2003%20%231.mp4";
    }
    void videoUrl() {
        QFETCH(QString, href);
        QFETCH(QString, url);
        const auto recording = VideoRecording::fromJson(
            Json{{"mid", toStd(unsafeMid)}, {"filename", "2024 03 #1.mp4"}, {"href", toStd(href)}});
        // replace() changes its string in place, so it is applied to a copy.
        QCOMPARE(api->videoUrl(recording), QString(url).replace("{base}", server.baseUrl()));
    }

    // Address resolution drops "." and ".." whatever their encoding, so such a request would
    // reach another resource: it is refused before anything is sent.
    void dotSegmentsAreRefused_data() {
        // Position in the list of calls in dotSegmentsAreRefused(); the two orders must be kept in
        // step.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("message");
        const QString dots = QStringLiteral("\"..\" cannot be used in an address.");
        QTest::newRow("getMonitor") << 0 << dots;
        QTest::newRow("deleteMonitor")
            << 1 << QStringLiteral("\".\" cannot be used in an address.");
        QTest::newRow("getVideos") << 2 << dots;
        QTest::newRow("deleteFileBinFile") << 3 << dots;
        QTest::newRow("deletePermissionSet") << 4 << dots;
        QTest::newRow("saveOnvifDeviceData") << 5 << dots;
    }
    void dotSegmentsAreRefused() {
        QFETCH(int, index);
        QFETCH(QString, message);
        const QList<std::function<QCoro::Task<void>(KorvaneApi &)>> calls{
            [](KorvaneApi &api) -> QCoro::Task<void> { co_await api.getMonitor(".."); },
            [](KorvaneApi &api) { return api.deleteMonitor("."); },
            [](KorvaneApi &api) -> QCoro::Task<void> {
                co_await api.getVideos("..", QDate(2024, 3, 5));
            },
            [](KorvaneApi &api) { return api.deleteFileBinFile("m", ".."); },
            [](KorvaneApi &api) { return api.deletePermissionSet(".."); },
            [](KorvaneApi &api) -> QCoro::Task<void> {
                co_await api.saveOnvifDeviceData("..", Json::object());
            },
        };
        // The server would accept whatever arrives, so the expected failure can only come from the
        // client's own check.
        server.respond(ScriptedResponse::json(R"({"ok":true})"));
        QCOMPARE(failureOf(calls[index](*api)).value_or(QString()), message);
        // Nothing was sent and, as the next check shows, nothing logged: the refusal comes before
        // the request line is written.
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(logger.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestItemOperations)
#include "tst_item_operations.moc"
