// Parsing throughput of the two largest answers the client reads, each beside a bare
// nlohmann::ordered_json parse of the same bytes measured in the same run:
//   - a monitor list read the way KorvaneApi::getMonitors reads it (decode, list, Monitor records);
//   - a settings definitions document parsed into both schemas.
// Prints MB/s and the ratio of the client's time to the bare parse's time (goal: under 1.5).
#include "records/korvane_definitions.h"
#include "records/monitor.h"
#include "services/list_answer.h"
#include "support/json_text.h"

#include <QByteArray>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int runs = 9;

std::string text(const char *prefix, int number) {
    return prefix + std::to_string(number);
}

// One camera as servers send it: a few top-level keys and a details object of about 2 KB.
Json monitorRecord(int index) {
    Json details = Json::object();
    details["notes"] = text("Camera at gate ", index);
    details["dir"] = "";
    details["rtmp_key"] = "";
    details["auto_host_enable"] = "1";
    details["auto_host"] =
        text("rtsp://admin:pass@10.20.0.", index % 250) + ":554/Streaming/Channels/101";
    details["rtsp_transport"] = "tcp";
    details["muser"] = "admin";
    details["mpass"] = "pass";
    details["port_force"] = "0";
    details["fatal_max"] = "0";
    details["skip_ping"] = "";
    details["is_onvif"] = "1";
    details["onvif_port"] = "80";
    details["primary_input"] = "0:0";
    details["aduration"] = "1000000";
    details["probesize"] = "1000000";
    details["stream_loop"] = "0";
    details["sfps"] = "";
    details["accelerator"] = "0";
    details["hwaccel"] = "auto";
    details["hwaccel_vcodec"] = "";
    details["hwaccel_device"] = "";
    details["stream_type"] = index % 7 == 0 ? "mjpeg" : "hls";
    details["stream_flv_type"] = "ws";
    details["stream_mjpeg_clients"] = "";
    details["stream_vcodec"] = "copy";
    details["stream_acodec"] = "no";
    details["hls_time"] = "2";
    details["hls_list_size"] = "3";
    details["preset_stream"] = "ultrafast";
    details["signal_check"] = "10";
    details["signal_check_log"] = "0";
    details["stream_quality"] = "15";
    details["stream_fps"] = "";
    details["stream_scale_x"] = "";
    details["stream_scale_y"] = "";
    details["rotate_stream"] = "no";
    details["svf"] = "";
    details["tv_channel"] = "0";
    details["snap"] = "1";
    details["snap_fps"] = "1";
    details["snap_scale_x"] = "640";
    details["snap_scale_y"] = "480";
    details["vcodec"] = "copy";
    details["crf"] = "1";
    details["acodec"] = "no";
    details["record_scale_y"] = "";
    details["record_scale_x"] = "";
    details["cutoff"] = "15";
    details["rotate_record"] = "no";
    details["timestamp"] = "0";
    details["timestamp_font"] = "";
    details["timestamp_font_size"] = "10";
    details["timestamp_color"] = "white";
    details["detector"] = index % 2 ? "1" : "0";
    details["detector_sensitivity"] = "10";
    details["detector_max_sensitivity"] = "";
    details["detector_threshold"] = "1";
    details["detector_color_threshold"] = "9";
    details["detector_frame"] = "0";
    details["detector_fps"] = "2";
    details["detector_scale_x"] = "640";
    details["detector_scale_y"] = "480";
    details["detector_record_method"] = "sip";
    details["detector_trigger"] = "1";
    details["detector_timeout"] = "10";
    details["detector_send_frames"] = "1";
    details["detector_region_of_interest"] = "0";
    details["cords"] =
        R"({"gate":{"name":"gate","sensitivity":"10","max_sensitivity":"","threshold":1,)"
        R"("color_threshold":9,"points":[[0,0],[0,100],[100,100],[100,0]]}})";
    details["detector_filters"] = R"({"day":{"id":"day","enabled":"1","where":[]}})";
    details["detector_lock_timeout"] = "";
    details["detector_save"] = "0";
    details["detector_use_motion"] = "1";
    details["detector_webhook"] = "0";
    details["detector_webhook_url"] = "";
    details["detector_command_enable"] = "0";
    details["detector_command"] = "";
    details["loglevel"] = "warning";
    details["sqllog"] = "0";
    details["control"] = "0";
    details["control_base_url"] = "";
    details["groups"] = "[]";
    details["geolocation"] = text("52.5", index % 1000) + ",13.4" + std::to_string(index % 997);
    details["max_keep_days"] = "";
    details["host"] = text("10.20.0.", index % 250);
    details["notes_long"] = std::string(240, 'x');

    Json record = Json::object();
    record["mid"] = text("m", 100000 + index);
    record["ke"] = "grp";
    record["name"] = text("Camera ", index);
    record["type"] = "h264";
    record["ext"] = "mp4";
    record["protocol"] = "rtsp";
    record["host"] = text("10.20.0.", index % 250);
    record["path"] = "/Streaming/Channels/101";
    record["port"] = 554;
    record["fps"] = 10;
    record["mode"] = "start";
    record["width"] = 1920;
    record["height"] = 1080;
    record["status"] = index % 3 ? "Watching" : "Recording";
    record["details"] = std::move(details);
    return record;
}

QByteArray monitorListAnswer(int count) {
    Json list = Json::array();
    for (int index = 0; index < count; ++index)
        list.push_back(monitorRecord(index));
    return QByteArray::fromStdString(list.dump());
}

// One field as the definitions describe it, with the usual mix of kinds, choices and conditions.
Json definitionField(int section, int index) {
    Json field = Json::object();
    const std::string name = text("detail=setting_", section * 1000 + index);
    field["name"] = name;
    field["field"] = text("Setting number ", index);
    field["description"] = "Explains what the setting does, when it matters and what the server "
                           "does with it when it is left empty.";
    switch (index % 4) {
    case 0:
        field["fieldType"] = "select";
        field["selector"] = text("h_s", section * 1000 + index);
        field["default"] = "0";
        field["possible"] = Json::array({{{"name", "No"}, {"value", "0"}},
                                         {{"name", "Yes"}, {"value", "1"}},
                                         {{"name", "Automatic"}, {"value", "auto"}}});
        break;
    case 1:
        field["fieldType"] = "number";
        field["default"] = index;
        field["form-group-class"] = text("h_s", section * 1000 + index - 1) + "_input " +
                                    text("h_s", section * 1000 + index - 1) + "_1";
        break;
    case 2:
        field["example"] = "rtsp://user:pass@192.168.1.64:554/stream";
        field["form-group-class-pre-layer"] = text("h_s", section * 1000 + index - 2) + "_input " +
                                              text("h_s", section * 1000 + index - 2) + "_auto";
        break;
    default:
        field["fieldType"] = "textarea";
        field["isAdvanced"] = true;
        field["hidden"] = index % 8 == 3;
        break;
    }
    return field;
}

Json definitionsSection(int sections, int fieldsPerBlock, bool monitor) {
    Json blocks = Json::object();
    for (int section = 0; section < sections; ++section) {
        Json info = Json::array();
        for (int index = 0; index < fieldsPerBlock; ++index)
            info.push_back(definitionField(section, index));
        info.push_back({{"fieldType", "btn"}, {"class", "probe"}, {"btn", "Probe"}});
        Json inner = Json::array();
        for (int index = fieldsPerBlock; index < fieldsPerBlock + 8; ++index)
            inner.push_back(definitionField(section, index));
        info.push_back({{"name", "Advanced"},
                        {"isAdvanced", true},
                        {"color", "orange"},
                        {"info", {{{"name", "More"}, {"info", std::move(inner)}}}}});
        Json block = {
            {"name", text("Section ", section)}, {"color", "blue"}, {"info", std::move(info)}};
        if (monitor)
            block["isSection"] = section % 10 != 9;
        blocks[text("Section ", section)] = std::move(block);
    }
    return {{"section", monitor ? "Monitor Settings" : "Account Settings"},
            {"blocks", std::move(blocks)}};
}

QByteArray definitionsAnswer() {
    Json definitions = {{"Monitor Settings", definitionsSection(130, 40, true)},
                        {"Account Settings", definitionsSection(30, 30, false)}};
    return QByteArray::fromStdString(Json{{"definitions", std::move(definitions)}}.dump());
}

struct Timing {
    double reference; // median seconds of the bare parse
    double measured;  // median seconds of the client's path
};

// Runs the bare parse and the client's path alternately, so that both meet the same machine
// load, and takes the median of each. Each run includes dropping what the call returns, so
// both sides pay for freeing the values they built.
template <typename Reference, typename Work> Timing medianSeconds(Reference reference, Work work) {
    auto seconds = [](auto call) {
        const auto start = Clock::now();
        (void)call();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    std::vector<double> references;
    std::vector<double> measured;
    seconds(reference); // warm-up
    seconds(work);
    for (int run = 0; run < runs; ++run) {
        references.push_back(seconds(reference));
        measured.push_back(seconds(work));
    }
    auto median = [](std::vector<double> &times) {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    return {median(references), median(measured)};
}

void report(const char *what, const QByteArray &bytes, const char *path, Timing timing) {
    const double megabytes = double(bytes.size()) / 1e6;
    const auto [reference, measured] = timing;
    std::printf("%s (%.2f MB)\n", what, megabytes);
    std::printf("  %-34s %8.1f MB/s\n", "nlohmann::ordered_json::parse", megabytes / reference);
    std::printf("  %-34s %8.1f MB/s\n", path, megabytes / measured);
    std::printf("  %-34s %8.2f (goal < 1.5)\n", "ratio (time / parse time)", measured / reference);
}

Json bareParse(const QByteArray &bytes) {
    return Json::parse(bytes.cbegin(), bytes.cend());
}

} // namespace

int main() {
    const QByteArray monitors = monitorListAnswer(2000);
    const Timing monitorTiming = medianSeconds(
        [&] { return bareParse(monitors); },
        [&] {
            // getMonitors: decode the answer, read the list, one Monitor per object.
            return readList<Monitor>(*parseJson(monitors), {true, "monitors"}, &Monitor::fromJson);
        });
    report("monitor list, 2000 monitors", monitors, "getMonitors path", monitorTiming);

    const QByteArray definitions = definitionsAnswer();
    const Timing definitionsTiming = medianSeconds(
        [&] { return bareParse(definitions); },
        [&] {
            // loadDefinitions: decode the answer, find the document, parse both sections.
            const Json answer = *parseJson(definitions);
            const Json &document = KorvaneDefinitions::documentOf(answer);
            return std::make_pair(KorvaneDefinitions::parseMonitorSettings(
                                      KorvaneDefinitions::sectionOf(document, "Monitor Settings")),
                                  KorvaneDefinitions::parseAccountSettings(
                                      KorvaneDefinitions::sectionOf(document, "Account Settings")));
        });
    report("settings definitions", definitions, "definitions parse", definitionsTiming);
    return 0;
}
