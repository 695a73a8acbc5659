#include "screens/onvif/onvif_device_form.h"
#include "screens/onvif/onvif_device_manager_tab.h"
#include "support/json_text.h"

#include <QTest>
#include <functional>

namespace {

Json parsed(const char *text) {
    return parseJson(QByteArray(text)).value();
}

QString dumped(const Json &value) {
    return fromStd(value.dump());
}

// A field of the form by its name, as text (lists joined with "|", absent as "<none>").
QString fieldOf(const OnvifDeviceForm &form, const QString &name) {
    const QHash<QString, std::function<QString()>> fields{
        {"utcDateTime", [&] { return form.utcDateTime; }},
        {"dateTimeType", [&] { return form.dateTimeType; }},
        {"daylightSavings", [&] { return form.daylightSavings ? "true" : "false"; }},
        {"timezone", [&] { return form.timezone; }},
        {"ntpServer", [&] { return form.ntpServer; }},
        {"hostname", [&] { return form.hostname; }},
        {"ipAddress", [&] { return form.ipAddress; }},
        {"dnsServers", [&] { return form.dnsServers; }},
        {"httpPort", [&] { return form.httpPort; }},
        {"rtspPort", [&] { return form.rtspPort; }},
        {"encodingsAvailable", [&] { return form.encodingsAvailable.join('|'); }},
        {"resolutionsAvailable", [&] { return form.resolutionsAvailable.join('|'); }},
        {"h264ProfilesSupported", [&] { return form.h264ProfilesSupported.join('|'); }},
        {"videoToken", [&] { return form.videoToken.value_or("<none>"); }},
        {"encoders", [&] { return dumped(form.videoEncoders); }},
        {"video",
         [&] {
             return QStringList{form.encoding,         form.resolution.value_or("<none>"),
                                form.quality,          form.h264Profile,
                                form.govLength,        form.frameRateLimit,
                                form.encodingInterval, form.bitrateLimit}
                 .join('|');
         }},
        {"imaging",
         [&] {
             return QStringList{form.imagingAvailable ? "on" : "off", form.brightness,
                                form.contrast, form.colorSaturation, form.sharpness}
                 .join('|');
         }},
    };
    return fields.value(name)();
}

struct PayloadCase {
    const char *name;
    const char *data;
    std::function<void(OnvifDeviceForm &)> edit;
    const char *payload;
};

const char *const twoEncoders = R"({"videoEncoders":[
    {"$":{"token":"t1"},"Name":"Main","Encoding":"H264","Quality":5,
     "Resolution":{"Width":1920,"Height":1080},"H264":{"H264Profile":"High","GovLength":30},
     "RateControl":{"FrameRateLimit":15,"EncodingInterval":1,"BitrateLimit":4096}},
    {"$":{"token":"t2"},"Encoding":"H265","Quality":3}]})";

QList<PayloadCase> payloadCases() {
    auto none = [](OnvifDeviceForm &) {};
    return {
        {"empty device data", "{}", none,
         R"({"DateandTime":{"dateTimeType":"Manual","daylightSavings":false},"Network":{}})"},
        {"every group in order", R"({
            "date":{"DateTimeType":"NTP","DaylightSavings":true,"TimeZone":{"TZ":"CST-8"},
                    "UTCDateTime":{"Date":{"Year":2024,"Month":3,"Day":7},
                                   "Time":{"Hour":9,"Minute":5,"Second":0}}},
            "ntp":{"NTPManual":{"IPv4Address":"10.0.0.1"}},
            "hostname":"cam","gateway":"10.0.0.254",
            "networkInterface":{"IPv4":{"Config":{"DHCP":false,"Manual":{"Address":"10.0.0.9"}}}},
            "dns":{"DNSManual":{"IPv4Address":"10.0.0.53"}},
            "protocols":[{"Name":"RTSP","Port":554},{"Name":"HTTP","Port":80}],
            "videoEncoders":[{"$":{"token":"t1"},"Quality":4,
                              "Resolution":{"Width":640,"Height":360},
                              "RateControl":{"BitrateLimit":512}}],
            "imagingSettings":{"Brightness":50,"Contrast":12.5}})",
         none,
         R"({"DateandTime":{"dateTimeType":"NTP","daylightSavings":true,)"
         R"("utcDateTime":"2024-03-07 09:05:00","timezone":"CST-8","setNTP":{"ipv4":"10.0.0.1"}},)"
         R"("Network":{"setHostname":{"name":"cam"},"setGateway":{"ipv4":"10.0.0.254"},)"
         R"("setNetworkInterface":{"ipv4":"10.0.0.9"},"setDNS":{"dns":"10.0.0.53"},)"
         R"("setProtocols":{"HTTP":"80","RTSP":"554"}},)"
         R"("VideoConfiguration":{"videoToken":"t1","Encoding":"H264","Quality":"4",)"
         R"("H264":{"H264Profile":"Main"},"RateControl":{"BitrateLimit":"512"},)"
         R"("Resolution":{"Width":"640","Height":"360"}},)"
         R"("Imaging":{"Brightness":50,"Contrast":12.5}})"},
        {"texts sent as typed; odd resolution and imaging texts", R"({
            "videoEncoders":[{"$":{"token":"t1"}}],"imagingSettings":{"ok":true}})",
         [](OnvifDeviceForm &form) {
             form.hostname = " cam 2 ";
             form.rtspPort = "8554";
             form.resolution = "1920x1080x2";
             form.brightness = "12.5";
             form.contrast = "bright";
             form.sharpness = "-3";
         },
         R"({"DateandTime":{"dateTimeType":"Manual","daylightSavings":false},)"
         R"("Network":{"setHostname":{"name":" cam 2 "},"setProtocols":{"RTSP":"8554"}},)"
         R"("VideoConfiguration":{"videoToken":"t1","Encoding":"H264","H264":{"H264Profile":"Main"}},)"
         R"("Imaging":{"Brightness":12.5,"Contrast":null,"Sharpness":-3}})"},
        {"resolution without x", R"({"videoEncoders":[{"$":{"token":"t1"}}]})",
         [](OnvifDeviceForm &form) { form.resolution = "1080p"; },
         R"({"DateandTime":{"dateTimeType":"Manual","daylightSavings":false},"Network":{},)"
         R"("VideoConfiguration":{"videoToken":"t1","Encoding":"H264","H264":{"H264Profile":"Main"}}})"},
        {"imaging off or empty sends no group", R"({"imagingSettings":{"ok":true}})", none,
         R"({"DateandTime":{"dateTimeType":"Manual","daylightSavings":false},"Network":{}})"},
        {"an unknown sync type is kept", R"({"date":{"DateTimeType":"GPS"}})", none,
         R"({"DateandTime":{"dateTimeType":"GPS","daylightSavings":false},"Network":{}})"},
    };
}

} // namespace

class TestOnvifForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void populateFromData_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *name, const char *data, const char *field, const char *value) {
            QTest::newRow(name) << QByteArray(data) << QString(field) << QString(value);
        };
        row("empty: sync type", "{}", "dateTimeType", "Manual");
        row("empty: encodings", "{}", "encodingsAvailable", "H264");
        row("empty: profiles", "{}", "h264ProfilesSupported", "Baseline|Main|High|Extended");
        row("empty: no encoder", "{}", "videoToken", "<none>");
        row("empty: no imaging", "{}", "imaging", "off||||");
        row("date padded",
            R"({"date":{"UTCDateTime":{"Date":{"Year":2024,"Month":3,"Day":7},)"
            R"("Time":{"Hour":9,"Minute":5,"Second":0}}}})",
            "utcDateTime", "2024-03-07 09:05:00");
        row("date without year or minute",
            R"({"date":{"UTCDateTime":{"Date":{"Month":"12","Day":31},"Time":{"Hour":23}}}})",
            "utcDateTime", "????-12-31 23:00:00");
        row("date without time", R"({"date":{"UTCDateTime":{"Date":{"Year":2024}}}})",
            "utcDateTime", "");
        row("daylight as text is not true", R"({"date":{"DaylightSavings":"true"}})",
            "daylightSavings", "false");
        row("time zone not an object", R"({"date":{"TimeZone":"CST-8"}})", "timezone", "");
        row("ntp list", R"({"ntp":{"NTPManual":[{"IPv4Address":"10.0.0.1"},{}]}})", "ntpServer",
            "10.0.0.1");
        row("dhcp from DHCP",
            R"({"networkInterface":[{"IPv4":{"Config":{"DHCP":true,)"
            R"("FromDHCP":{"Address":"10.0.0.7"},"Manual":{"Address":"10.0.0.9"}}}}]})",
            "ipAddress", "10.0.0.7");
        row("dhcp as text, link-local first",
            R"({"networkInterface":{"IPv4":{"Config":{"DHCP":"true",)"
            R"("LinkLocal":{"Address":"169.254.1.1"},"FromDHCP":{"Address":"10.0.0.7"}}}}})",
            "ipAddress", "169.254.1.1");
        row("manual address",
            R"({"networkInterface":{"IPv4":{"Config":{"DHCP":false,)"
            R"("FromDHCP":{"Address":"10.0.0.7"},"Manual":{"Address":"10.0.0.9"}}}}})",
            "ipAddress", "10.0.0.9");
        row("manual entry not an object",
            R"({"networkInterface":{"IPv4":{"Config":{"DHCP":false,"Manual":"10.0.0.9"}}}})",
            "ipAddress", "");
        row("dns list joined",
            R"({"dns":{"DNSManual":[{"IPv4Address":"1.1.1.1"},{"IPv4Address":""},7,)"
            R"({"IPv4Address":"8.8.8.8"}]}})",
            "dnsServers", "1.1.1.1,8.8.8.8");
        row("dns object without address", R"({"dns":{"DNSManual":{"Type":"IPv4"}}})", "dnsServers",
            "");
        row("port list gives its first", R"({"protocols":[{"Name":"HTTP","Port":[8080,8081]}]})",
            "httpPort", "8080");
        row("later protocol wins",
            R"({"protocols":[{"Name":"RTSP","Port":554},"x",{"Name":"RTSP","Port":"8554"}]})",
            "rtspPort", "8554");
        row("H265 only", R"({"videoEncoderOptions":{"H265":{}}})", "encodingsAvailable", "H265");
        row("neither encoding", R"({"videoEncoderOptions":{"H264":null,"JPEG":{}}})",
            "encodingsAvailable", "H264");
        row("resolutions",
            R"({"videoEncoderOptions":{"H264":{"ResolutionsAvailable":)"
            R"([{"Width":1920,"Height":1080},"x",{"Width":640}]}}})",
            "resolutionsAvailable", "1920x1080|640xnull");
        row("one profile as text",
            R"({"videoEncoderOptions":{"H264":{"H264ProfilesSupported":"Main"}}})",
            "h264ProfilesSupported", "Main");
        row("first kept encoder chosen",
            R"({"videoEncoders":[{"$":{}},{"$":{"token":"b"},"Quality":2},)"
            R"({"$":{"token":"a"}}]})",
            "videoToken", "b");
        row("repeated token keeps place, last object",
            R"({"videoEncoders":[{"$":{"token":"a"},"Quality":1},{"$":{"token":"b"}},)"
            R"({"$":{"token":"a"},"Quality":9}]})",
            "encoders", R"({"a":{"$":{"token":"a"},"Quality":9},"b":{"$":{"token":"b"}}})");
        row("encoder video fields", twoEncoders, "video", "H264|1920x1080|5|High|30|15|1|4096");
        row("imaging ok false hides", R"({"imagingSettings":{"ok":false,"Brightness":5}})",
            "imaging", "off||||");
        row("imaging without ok",
            R"({"imagingSettings":{"Brightness":50,"Contrast":null,"Sharpness":1.5}})", "imaging",
            "on|50|||1.5");
    }
    void populateFromData() {
        QFETCH(QByteArray, data);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        OnvifDeviceForm form;
        form.populateFromData(parseJson(data).value());
        QCOMPARE(fieldOf(form, field), expected);
    }

    void nothingOfAnEarlierDeviceSurvives() {
        OnvifDeviceForm form;
        form.populateFromData(parsed(R"({"hostname":"one",)"
                                     R"("networkInterface":{"IPv4":{"Config":{"DHCP":false,)"
                                     R"("Manual":{"Address":"10.0.0.9"}}}}})"));
        form.populateFromData(parsed(twoEncoders));
        QCOMPARE(form.ipAddress, QString());
        QVERIFY(!form.buildSavePayload()["Network"].contains("setNetworkInterface"));
        form.populateFromData(parsed("{}"));
        QCOMPARE(fieldOf(form, "video"), "H264|<none>||Main||||");
    }

    void anotherEncoderKeepsWhatItDoesNotReport() {
        OnvifDeviceForm form;
        form.populateFromData(parsed(twoEncoders));
        form.populateVideoFromEncoder(form.videoEncoders["t2"]);
        QCOMPARE(fieldOf(form, "video"), "H265|1920x1080|3|High|30|15|1|4096");
    }

    void buildSavePayload_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < payloadCases().size(); ++i)
            QTest::newRow(payloadCases()[i].name) << i;
    }
    void buildSavePayload() {
        QFETCH(int, index);
        const PayloadCase c = payloadCases()[index];
        OnvifDeviceForm form;
        form.populateFromData(parsed(c.data));
        c.edit(form);
        QCOMPARE(dumped(form.buildSavePayload()), QString(c.payload));
    }

    void saveOutcome_data() {
        QTest::addColumn<QByteArray>("responses");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("warning");
        QTest::newRow("failed groups in order")
            << QByteArray(R"({"DateandTime":{"ok":true},"Network":{"ok":false},)"
                          R"("Imaging":{"ok":false}})")
            << "Saved with warnings — failed: Network, Imaging" << true;
        QTest::newRow("none") << QByteArray("{}") << "Settings applied successfully." << false;
        QTest::newRow("no ok, not an object, ok as text")
            << QByteArray(R"({"a":{},"b":false,"c":{"ok":"false"},"d":{"ok":0}})")
            << "Settings applied successfully." << false;
    }
    void saveOutcome() {
        QFETCH(QByteArray, responses);
        QFETCH(QString, text);
        QFETCH(bool, warning);
        const OnvifSaveOutcome outcome = saveOutcomeOf(parseJson(responses).value());
        QCOMPARE(outcome.text, text);
        QCOMPARE(outcome.warning, warning);
    }

    void clockText() { QCOMPARE(onvifClockText(2024, 3, 7, 9, 5, 0), "2024-03-07 09:05:00"); }
};

QTEST_GUILESS_MAIN(TestOnvifForm)
#include "tst_onvif_form.moc"
