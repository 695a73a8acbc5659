import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The four groups of the device form, each a card of rows bound to the tab's form.
ColumnLayout {
    id: formView
    required property OnvifDeviceManagerTab tab
    readonly property var form: tab.form

    spacing: 16

    OnvifSection {
        title: "Date & Time"
        iconName: "schedule"
        Layout.fillWidth: true

        OnvifTextRow {
            tab: formView.tab
            field: "utcDateTime"
            label: "UTC Date/Time"
            hint: "YYYY-MM-DD HH:mm:ss"
            inputMethodHints: Qt.ImhDate | Qt.ImhTime
            trailing: IconButton {
                objectName: "syncClockButton"
                iconName: "schedule"
                tip: "Sync to current UTC time"
                onClicked: formView.tab.syncClock()
            }
        }
        OnvifChoiceRow {
            label: "Sync Type"
            comboName: "onvif_dateTimeType"
            choices: ["Manual", "NTP"]
            value: formView.form.dateTimeType
            onChosen: (index) => formView.tab.setField("dateTimeType", choices[index])
        }
        Switch {
            objectName: "onvif_daylightSavings"
            text: "Daylight Saving"
            checked: formView.form.daylightSavings
            Accessible.name: text
            onToggled: formView.tab.setField("daylightSavings", checked)
        }
        OnvifTextRow { tab: formView.tab; field: "timezone"; label: "Time Zone"; hint: "e.g. CST-8" }
        OnvifTextRow {
            tab: formView.tab; field: "ntpServer"; label: "NTP Server IP"; hint: "192.168.1.1"
            numeric: true
        }
    }

    OnvifSection {
        title: "Network"
        iconName: "lan"
        Layout.fillWidth: true

        OnvifTextRow { tab: formView.tab; field: "hostname"; label: "Hostname" }
        OnvifTextRow {
            tab: formView.tab; field: "ipAddress"; label: "IP Address"; hint: "192.168.1.64"
            numeric: true
        }
        OnvifTextRow {
            tab: formView.tab; field: "gateway"; label: "Gateway"; hint: "192.168.1.1"
            numeric: true
        }
        OnvifTextRow {
            tab: formView.tab; field: "dnsServers"; label: "DNS Servers"; hint: "8.8.8.8,1.1.1.1"
        }
        OnvifTextRow {
            tab: formView.tab; field: "httpPort"; label: "HTTP Port"; hint: "80"; numeric: true
        }
        OnvifTextRow {
            tab: formView.tab; field: "rtspPort"; label: "RTSP Port"; hint: "554"; numeric: true
        }
    }

    OnvifSection {
        objectName: "videoSection"
        title: "Video Configuration"
        iconName: "videocam"
        visible: formView.form.encoderTokens.length > 0
        Layout.fillWidth: true

        OnvifChoiceRow {
            label: "Encoder"
            comboName: "onvif_videoToken"
            choices: formView.form.encoderLabels
            value: choices[formView.form.encoderTokens.indexOf(formView.form.videoToken)] ?? ""
            onChosen: (index) => formView.tab.selectEncoder(formView.form.encoderTokens[index])
        }
        OnvifChoiceRow {
            label: "Encoding"
            comboName: "onvif_encoding"
            choices: formView.form.encodingsAvailable
            value: formView.form.encoding
            onChosen: (index) => formView.tab.setField("encoding", choices[index])
        }
        OnvifChoiceRow {
            label: "Resolution"
            comboName: "onvif_resolution"
            visible: choices.length > 0
            choices: formView.form.resolutionsAvailable
            value: formView.form.resolution
            onChosen: (index) => formView.tab.setField("resolution", choices[index])
        }
        OnvifTextRow { tab: formView.tab; field: "quality"; label: "Quality"; numeric: true }
        OnvifChoiceRow {
            label: "H264 Profile"
            comboName: "onvif_h264Profile"
            choices: formView.form.h264ProfilesSupported
            value: formView.form.h264Profile
            onChosen: (index) => formView.tab.setField("h264Profile", choices[index])
        }
        OnvifTextRow { tab: formView.tab; field: "govLength"; label: "GOP Length"; numeric: true }
        OnvifTextRow {
            tab: formView.tab; field: "frameRateLimit"; label: "Frame Rate"; hint: "fps"
            numeric: true
        }
        OnvifTextRow {
            tab: formView.tab; field: "encodingInterval"; label: "Enc. Interval"; numeric: true
        }
        OnvifTextRow {
            tab: formView.tab; field: "bitrateLimit"; label: "Bitrate (kbps)"; numeric: true
        }
    }

    OnvifSection {
        objectName: "imagingSection"
        title: "Imaging"
        iconName: "tune"
        visible: formView.form.imagingAvailable
        Layout.fillWidth: true

        Repeater {
            model: formView.tab.imagingRows
            OnvifTextRow {
                required property var modelData
                tab: formView.tab
                field: modelData.field
                label: modelData.label
                numeric: true
            }
        }
    }
}
