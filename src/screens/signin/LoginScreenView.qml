import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The sign-in screen: a centred column that scrolls when the window is short.
Flickable {
    id: view
    objectName: "loginScreen"
    contentHeight: Math.max(height, column.implicitHeight + 48)
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    LoginScreen {
        id: controller
    }
    KnownServerList {
        id: knownServers
    }
    // A chosen server whose password is not remembered waits for it to be typed.
    Connections {
        target: controller
        function onServerChosen() {
            if (!controller.rememberPassword)
                passwordField.field.forceActiveFocus();
        }
    }

    CertificateDialog {
        controller: controller
    }

    ColumnLayout {
        id: column
        width: Math.min(420, view.width - 48)
        x: (view.width - width) / 2
        y: Math.max(24, (view.contentHeight - implicitHeight) / 2)
        spacing: 16

        MaterialIcon {
            name: "videocam"
            size: 56
            color: AppTheme.primary
            Layout.alignment: Qt.AlignHCenter
        }
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            Label {
                text: "Korvane"
                font.pixelSize: 32
                font.bold: true
                color: AppTheme.onSurface
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
            }
            Label {
                text: "Connect to your CCTV server"
                color: AppTheme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
            }
        }

        KnownServersView {
            servers: knownServers
            Layout.fillWidth: true
            Layout.topMargin: 8
            onChosen: key => controller.chooseServer(key)
        }

        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            Layout.topMargin: 8
            FormField {
                id: endpointField
                objectName: "endpointField"
                inputName: "endpointInput"
                Layout.fillWidth: true
                label: "Server endpoint"
                iconName: "dns"
                hint: "192.168.1.20:8080 or https://cams.example.com"
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                text: controller.endpoint
                onTextEdited: text => controller.endpoint = text
            }
            Label {
                objectName: "previewLabel"
                visible: controller.normalizedPreview !== ""
                text: "Will connect to: " + controller.normalizedPreview
                font.pixelSize: 12
                color: AppTheme.onSurfaceVariant
                elide: Text.ElideMiddle
                Layout.fillWidth: true
            }
        }

        FormField {
            objectName: "mailField"
            inputName: "mailInput"
            Layout.fillWidth: true
            label: "Email"
            iconName: "alternate_email"
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            text: controller.mail
            onTextEdited: text => controller.mail = text
        }

        FormField {
            id: passwordField
            objectName: "passwordField"
            inputName: "passwordInput"
            Layout.fillWidth: true
            label: "Password"
            iconName: "lock"
            echoMode: controller.obscured ? TextInput.Password : TextInput.Normal
            passwordCharacter: "•"
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            text: controller.password
            onTextEdited: text => controller.password = text
            onAccepted: controller.submit()
            trailing: IconButton {
                objectName: "obscureButton"
                iconName: controller.obscured ? "visibility" : "visibility_off"
                tip: controller.obscured ? "Show password" : "Hide password"
                onClicked: controller.toggleObscured()
            }
        }

        // Disabled controls take no hover, so the row around the box shows why it is disabled.
        Item {
            implicitWidth: rememberBox.implicitWidth
            implicitHeight: rememberBox.implicitHeight
            HoverHandler {
                id: rememberHover
            }
            CheckBox {
                id: rememberBox
                objectName: "rememberPassword"
                text: "Remember password"
                enabled: controller.passwordStoreProblem === ""
                checked: controller.rememberPassword
                onToggled: controller.rememberPassword = checked
                Accessible.name: text
                Accessible.description: controller.passwordStoreProblem
                ToolTip.visible: rememberHover.hovered && controller.passwordStoreProblem !== ""
                ToolTip.text: controller.passwordStoreProblem
            }
        }

        Rectangle {
            objectName: "errorBox"
            visible: controller.error !== ""
            Layout.fillWidth: true
            implicitHeight: errorRow.implicitHeight + 24
            radius: 12
            color: AppTheme.errorContainer
            Accessible.role: Accessible.AlertMessage
            Accessible.name: controller.error

            RowLayout {
                id: errorRow
                anchors.fill: parent
                anchors.margins: 12
                spacing: 10
                MaterialIcon {
                    name: "error"
                    size: 20
                    color: AppTheme.onErrorContainer
                    Layout.alignment: Qt.AlignTop
                }
                ColumnLayout {
                    spacing: 4
                    Layout.fillWidth: true
                    Label {
                        objectName: "errorText"
                        text: controller.error
                        color: AppTheme.onErrorContainer
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    Button {
                        objectName: "reviewCertificateButton"
                        visible: controller.canReview
                        text: "Review certificate"
                        flat: true
                        Accessible.name: text
                        Material.foreground: AppTheme.onErrorContainer
                        onClicked: controller.reviewCertificate()
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                    }
                }
            }
        }

        Button {
            id: signIn
            objectName: "signInButton"
            Layout.fillWidth: true
            Layout.topMargin: 4
            implicitHeight: 52
            enabled: !controller.busy
            highlighted: true
            text: "Sign in"
            Accessible.name: "Sign in"
            background: Rectangle {
                radius: 12
                color: signIn.enabled ? AppTheme.primary : Qt.alpha(AppTheme.onSurface, 0.12)
                border.width: signIn.visualFocus ? 2 : 0
                border.color: AppTheme.onSurface
            }
            leftPadding: 20
            rightPadding: 20
            contentItem: Item {
                implicitHeight: 24
                Label {
                    anchors.centerIn: parent
                    visible: !controller.busy
                    text: signIn.text
                    font: signIn.font
                    color: AppTheme.onPrimary
                }
                BusyIndicator {
                    objectName: "busyIndicator"
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    visible: controller.busy
                    running: controller.busy
                    Material.accent: AppTheme.onPrimary
                }
            }
            onClicked: controller.submit()
            Keys.onReturnPressed: controller.submit()
            Keys.onEnterPressed: controller.submit()
        }
    }
}
