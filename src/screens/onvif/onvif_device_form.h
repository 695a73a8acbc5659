#pragma once

#include "support/json.h"

#include <QString>
#include <QStringList>
#include <optional>

// The editable settings of one ONVIF camera: filled from the device data the server read from the
// camera, and turned back into the save payload whose groups the server applies one by one.
struct OnvifDeviceForm {
    QString utcDateTime;
    QString dateTimeType = QStringLiteral("Manual");
    bool daylightSavings = false;
    QString timezone;
    QString ntpServer;

    QString hostname;
    QString ipAddress;
    QString gateway;
    QString dnsServers;
    QString httpPort;
    QString rtspPort;

    Json videoEncoders = Json::object(); // token -> encoder object, in the device's order
    std::optional<QString> videoToken;
    QString encoding = QStringLiteral("H264");
    QStringList encodingsAvailable{QStringLiteral("H264")};
    std::optional<QString> resolution; // "{width}x{height}"
    QStringList resolutionsAvailable;
    QString quality;
    QString h264Profile = QStringLiteral("Main");
    QStringList h264ProfilesSupported{QStringLiteral("Baseline"), QStringLiteral("Main"),
                                      QStringLiteral("High"), QStringLiteral("Extended")};
    QString govLength;
    QString frameRateLimit;
    QString encodingInterval;
    QString bitrateLimit;

    bool imagingAvailable = false;
    QString brightness;
    QString contrast;
    QString colorSaturation;
    QString sharpness;

    // Starts from a blank form, so nothing of an earlier camera or load survives.
    void populateFromData(const Json &data);
    // The video fields from one encoder; those it does not report keep their values.
    void populateVideoFromEncoder(const Json &encoder);
    [[nodiscard]] Json buildSavePayload() const;
};

// The device's clock layout, "YYYY-MM-DD HH:MM:SS", for a time in UTC.
[[nodiscard]] QString onvifClockText(int year, int month, int day, int hour, int minute,
                                     int second);
