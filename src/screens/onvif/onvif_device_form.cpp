/*
 * Translates between the JSON that describes an ONVIF device and a flat form of mostly text
 * fields. Reading is tolerant: helpers step through nested members, answer null for whatever is
 * absent, and accept a single object where a list may also come. Writing goes the other way and
 * leaves out most fields that are empty. populateFromData runs first and decides, through
 * videoToken and imagingAvailable, whether buildSavePayload writes the video and imaging sections
 * at all.
 */
#include "screens/onvif/onvif_device_form.h"

#include "support/json_text.h"

#include <cmath>

namespace {

// The member `key` of `parent` when that is an object, else null.
const Json &member(const Json &parent, const char *key) {
    // Static, so the returned reference stays valid when there is nothing to point to. Since null
    // is no object either, calls can be nested without a check at each level.
    static const Json none;
    if (!parent.is_object())
        return none;
    const auto found = parent.find(key);
    return found == parent.end() ? none : *found;
}

QString textOf(const Json &value, const QString &fallback = {}) {
    return jsonText(value).value_or(fallback);
}

QString twoDigits(const Json &value) {
    // 7 becomes "07" and a missing part "00"; a text longer than two characters is kept whole.
    return textOf(value, QStringLiteral("0")).rightJustified(2, QLatin1Char('0'));
}

// "{Width}x{Height}"; a missing side writes null, as the device would have it.
QString sizeText(const Json &size) {
    return jsonTextAt(size, "Width").value_or(QStringLiteral("null")) + QLatin1Char('x') +
           jsonTextAt(size, "Height").value_or(QStringLiteral("null"));
}

QString deviceClock(const Json &utc) {
    const Json &date = member(utc, "Date");
    const Json &time = member(utc, "Time");
    // Without both halves the clock stays empty, and the save payload then leaves it out.
    if (!date.is_object() || !time.is_object())
        return {};
    // Year 2024, month 3, day 7 at 9:05:00 reads "2024-03-07 09:05:00".
    return textOf(member(date, "Year"), QStringLiteral("????")) + QLatin1Char('-') +
           twoDigits(member(date, "Month")) + QLatin1Char('-') + twoDigits(member(date, "Day")) +
           QLatin1Char(' ') + twoDigits(member(time, "Hour")) + QLatin1Char(':') +
           twoDigits(member(time, "Minute")) + QLatin1Char(':') + twoDigits(member(time, "Second"));
}

// The address the interface uses: the DHCP one (link-local first) when DHCP is on, else the
// manual one.
QString interfaceAddress(const Json &networkInterface) {
    // Of several interfaces only the first is read. An empty list is passed on as it is and ends
    // in an empty address, because it has no members.
    const Json &chosen = networkInterface.is_array() && !networkInterface.empty()
                             ? networkInterface.front()
                             : networkInterface;
    const Json &config = member(member(chosen, "IPv4"), "Config");
    if (!config.is_object())
        return {};
    const bool dhcp = textOf(member(config, "DHCP")) == QStringLiteral("true");
    // The mere presence of "LinkLocal" selects it; "FromDHCP" is looked at only when that key is
    // absent.
    const Json &entry = !dhcp                          ? member(config, "Manual")
                        : config.contains("LinkLocal") ? member(config, "LinkLocal")
                                                       : member(config, "FromDHCP");
    return entry.is_object() ? textOf(member(entry, "Address")) : QString();
}

QString manualDns(const Json &dnsManual) {
    // A single object gives its one address; a list gives the non-empty addresses joined by
    // commas, without spaces.
    if (dnsManual.is_object())
        return textOf(member(dnsManual, "IPv4Address"));
    QStringList addresses;
    if (dnsManual.is_array()) {
        for (const Json &entry : dnsManual) {
            const QString address = entry.is_object() ? textOf(member(entry, "IPv4Address")) : "";
            if (!address.isEmpty())
                addresses << address;
        }
    }
    return addresses.join(QLatin1Char(','));
}

// A text the user typed, as the number it reads as; null when it is no number.
Json numberFrom(const QString &text) {
    bool ok = false;
    // Whole numbers are tried first, so "50" is sent as the integer 50 and "0.5" as a real. "inf"
    // parses as a double but has no form in JSON, hence the finite test.
    const qlonglong whole = text.toLongLong(&ok);
    if (ok)
        return whole;
    const double real = text.toDouble(&ok);
    return ok && std::isfinite(real) ? Json(real) : Json();
}

// An empty field leaves its key out altogether, which is different from sending an empty text.
void putWhenSet(Json &object, const char *key, const QString &text) {
    if (!text.isEmpty())
        object[key] = toStd(text);
}

} // namespace

// Yields the same layout as deviceClock, "2024-03-07 09:05:00", from plain numbers. The year is
// written as it is, the other parts are padded to two digits.
QString onvifClockText(int year, int month, int day, int hour, int minute, int second) {
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'));
}

// Starts from a fresh form, so nothing of a previously shown device remains. Each section is then
// read only if it has the expected type; otherwise its fields keep the form's defaults.
void OnvifDeviceForm::populateFromData(const Json &data) {
    *this = OnvifDeviceForm();

    if (const Json &date = member(data, "date"); date.is_object()) {
        dateTimeType = textOf(member(date, "DateTimeType"), QStringLiteral("Manual"));
        const Json &daylight = member(date, "DaylightSavings");
        // Only a JSON boolean counts: the text "true" leaves daylight saving off.
        daylightSavings = daylight.is_boolean() && daylight.get<bool>();
        const Json &zone = member(date, "TimeZone");
        timezone = zone.is_object() ? textOf(member(zone, "TZ")) : QString();
        utcDateTime = deviceClock(member(date, "UTCDateTime"));
    }

    if (const Json &ntp = member(data, "ntp"); ntp.is_object()) {
        const Json &manual = member(ntp, "NTPManual");
        // The form has room for one NTP server, so the first of a list is taken.
        const Json &first = manual.is_array() && !manual.empty() ? manual.front() : manual;
        ntpServer = first.is_object() ? textOf(member(first, "IPv4Address")) : QString();
    }

    hostname = textOf(member(data, "hostname"));
    gateway = textOf(member(data, "gateway"));
    ipAddress = interfaceAddress(member(data, "networkInterface"));
    if (const Json &dns = member(data, "dns"); dns.is_object())
        dnsServers = manualDns(member(dns, "DNSManual"));

    if (const Json &protocols = member(data, "protocols"); protocols.is_array()) {
        for (const Json &protocol : protocols) {
            if (!protocol.is_object())
                continue;
            const Json &port = member(protocol, "Port");
            // The port may come as a list or as a single value; from a list the first is used.
            const QString portText =
                port.is_array() && !port.empty() ? textOf(port.front()) : textOf(port);
            const QString name = textOf(member(protocol, "Name"));
            // Names are compared exactly, so "HTTPS" or "http" is passed over. If a name comes
            // twice, the later entry wins.
            if (name == QStringLiteral("HTTP"))
                httpPort = portText;
            else if (name == QStringLiteral("RTSP"))
                rtspPort = portText;
        }
    }

    if (const Json &options = member(data, "videoEncoderOptions"); options.is_object()) {
        QStringList encodings;
        for (const char *name : {"H264", "H265"}) {
            // Any value but null marks the encoding as offered, even one that is not an object.
            if (!member(options, name).is_null())
                encodings << QString::fromLatin1(name);
        }
        // When neither encoding is reported, the form's default list stays.
        if (!encodings.isEmpty())
            encodingsAvailable = encodings;
        if (const Json &h264 = member(options, "H264"); h264.is_object()) {
            if (const Json &sizes = member(h264, "ResolutionsAvailable"); sizes.is_array()) {
                for (const Json &size : sizes) {
                    // These are appended, which relies on the reset at the top of the method.
                    if (size.is_object())
                        resolutionsAvailable << sizeText(size);
                }
            }
            const Json &profiles = member(h264, "H264ProfilesSupported");
            if (profiles.is_string()) {
                h264ProfilesSupported = {textOf(profiles)};
            } else if (profiles.is_array()) {
                // The list reported by the device replaces the default one, even when it is empty.
                h264ProfilesSupported.clear();
                for (const Json &profile : profiles)
                    h264ProfilesSupported << textOf(profile);
            }
        }
    }

    if (const Json &encoders = member(data, "videoEncoders"); encoders.is_array()) {
        for (const Json &encoder : encoders) {
            if (!encoder.is_object())
                continue;
            const QString token = textOf(member(member(encoder, "$"), "token"));
            // Encoders are stored whole under their token, so one without a token cannot be chosen
            // and is dropped. A repeated token keeps the last encoder.
            if (!token.isEmpty())
                videoEncoders[toStd(token)] = encoder;
        }
        if (!videoEncoders.empty()) {
            // The first stored encoder becomes the chosen one and fills the video fields. With no
            // encoder the token stays unset, and saving then writes no video section.
            videoToken = fromStd(videoEncoders.begin().key());
            populateVideoFromEncoder(videoEncoders.begin().value());
        }
    }

    const Json &imaging = member(data, "imagingSettings");
    const Json &imagingOk = member(imaging, "ok");
    // Imaging is ruled out only by a missing object or an "ok" that is exactly false; an object
    // without "ok" counts as available.
    imagingAvailable = imaging.is_object() && !(imagingOk.is_boolean() && !imagingOk.get<bool>());
    if (imagingAvailable) {
        brightness = textOf(member(imaging, "Brightness"));
        contrast = textOf(member(imaging, "Contrast"));
        colorSaturation = textOf(member(imaging, "ColorSaturation"));
        sharpness = textOf(member(imaging, "Sharpness"));
    }
}

// Does not reset the form. Encoding and quality are always overwritten, but the resolution, H264
// and rate fields keep their values when the encoder lacks that group.
void OnvifDeviceForm::populateVideoFromEncoder(const Json &encoder) {
    encoding = textOf(member(encoder, "Encoding"), QStringLiteral("H264"));
    quality = textOf(member(encoder, "Quality"));
    if (const Json &size = member(encoder, "Resolution"); size.is_object())
        resolution = sizeText(size);
    if (const Json &h264 = member(encoder, "H264"); h264.is_object()) {
        h264Profile = textOf(member(h264, "H264Profile"), QStringLiteral("Main"));
        govLength = textOf(member(h264, "GovLength"));
    }
    if (const Json &rate = member(encoder, "RateControl"); rate.is_object()) {
        frameRateLimit = textOf(member(rate, "FrameRateLimit"));
        encodingInterval = textOf(member(rate, "EncodingInterval"));
        bitrateLimit = textOf(member(rate, "BitrateLimit"));
    }
}

// Collects the form into the sections of a save request. Date and network are always present, the
// network one possibly as an empty object; video needs a chosen encoder, and imaging needs at
// least one level that is filled in.
Json OnvifDeviceForm::buildSavePayload() const {
    Json payload = Json::object();

    Json date = Json::object();
    // The type and the daylight flag are written every time, while the clock and zone go out only
    // when filled in.
    date["dateTimeType"] = toStd(dateTimeType);
    date["daylightSavings"] = daylightSavings;
    putWhenSet(date, "utcDateTime", utcDateTime);
    putWhenSet(date, "timezone", timezone);
    // The nested braces build an object with one member, not a list.
    if (!ntpServer.isEmpty())
        date["setNTP"] = {{"ipv4", toStd(ntpServer)}};
    payload["DateandTime"] = std::move(date);

    Json network = Json::object();
    if (!hostname.isEmpty())
        network["setHostname"] = {{"name", toStd(hostname)}};
    if (!gateway.isEmpty())
        network["setGateway"] = {{"ipv4", toStd(gateway)}};
    if (!ipAddress.isEmpty())
        network["setNetworkInterface"] = {{"ipv4", toStd(ipAddress)}};
    if (!dnsServers.isEmpty())
        network["setDNS"] = {{"dns", toStd(dnsServers)}};
    Json protocols = Json::object();
    putWhenSet(protocols, "HTTP", httpPort);
    putWhenSet(protocols, "RTSP", rtspPort);
    // Ports are gathered on the side first, so that with neither set no empty "setProtocols" is
    // sent.
    if (!protocols.empty())
        network["setProtocols"] = std::move(protocols);
    payload["Network"] = std::move(network);

    if (videoToken) {
        Json video = Json::object();
        video["videoToken"] = toStd(*videoToken);
        // Encoding and profile go out even when unchanged or empty; the other video values are
        // left out when empty.
        video["Encoding"] = toStd(encoding);
        putWhenSet(video, "Quality", quality);
        Json h264 = Json::object();
        h264["H264Profile"] = toStd(h264Profile);
        putWhenSet(h264, "GovLength", govLength);
        video["H264"] = std::move(h264);
        Json rate = Json::object();
        putWhenSet(rate, "FrameRateLimit", frameRateLimit);
        putWhenSet(rate, "EncodingInterval", encodingInterval);
        putWhenSet(rate, "BitrateLimit", bitrateLimit);
        if (!rate.empty())
            video["RateControl"] = std::move(rate);
        // "1920x1080" splits into the width "1920" and the height "1080", both sent as text. A
        // value without exactly one "x", such as "1920", is left out.
        const QStringList sides = resolution.value_or(QString()).split(QLatin1Char('x'));
        if (resolution && !resolution->isEmpty() && sides.size() == 2)
            video["Resolution"] = {{"Width", toStd(sides[0])}, {"Height", toStd(sides[1])}};
        payload["VideoConfiguration"] = std::move(video);
    }

    if (imagingAvailable) {
        Json imaging = Json::object();
        const std::pair<const char *, const QString *> levels[] = {
            {"Brightness", &brightness},
            {"Contrast", &contrast},
            {"ColorSaturation", &colorSaturation},
            {"Sharpness", &sharpness}};
        // The levels are sent as numbers, unlike the other typed fields, which stay text. The
        // table holds pointers, so the form's strings are not copied.
        for (const auto &[key, text] : levels) {
            if (!text->isEmpty())
                imaging[key] = numberFrom(*text);
        }
        if (!imaging.empty())
            payload["Imaging"] = std::move(imaging);
    }
    return payload;
}
