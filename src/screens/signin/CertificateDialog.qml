import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The certificate of a server the app does not trust, for the operator to review before
// anything is sent: the facts, then "Trust this certificate" or "Cancel" (also Esc). Cancel has
// the focus, so Enter alone never trusts a certificate.
Dialog {
    id: dialog
    required property LoginScreen controller

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    title: controller.reviewTitle
    // Wraps at a width taken from the window alone (see ConfirmDialog).
    readonly property real boxWidth: Math.min(560, (parent ? parent.width : 560) - 48)
    width: boxWidth

    // Shown focused, so that keyboard users see where they are.
    onOpened: cancelButton.forceActiveFocus(Qt.TabFocusReason)
    onClosed: controller.cancelReview()

    Connections {
        target: dialog.controller
        function onReviewChanged() {
            if (dialog.controller.reviewing)
                dialog.open();
            else
                dialog.close();
        }
    }

    ColumnLayout {
        objectName: "certificateDialog"
        width: dialog.boxWidth - dialog.leftPadding - dialog.rightPadding
        spacing: 12

        Label {
            objectName: "certificateIntro"
            text: dialog.controller.reviewIntro
            wrapMode: Text.Wrap
            color: AppTheme.onSurfaceVariant
            Layout.fillWidth: true
        }
        Repeater {
            model: dialog.controller.reviewRows
            ColumnLayout {
                id: fact
                required property var modelData
                spacing: 2
                Layout.fillWidth: true
                Label {
                    text: fact.modelData.label
                    font.pixelSize: 12
                    color: AppTheme.onSurfaceVariant
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "certificate " + fact.modelData.label
                    text: fact.modelData.value
                    wrapMode: Text.Wrap
                    font.family: fact.modelData.fixedPitch ? "monospace" : Qt.application.font.family
                    color: AppTheme.onSurface
                    Layout.fillWidth: true
                }
            }
        }
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        Button {
            id: cancelButton
            objectName: "certificateCancel"
            text: "Cancel"
            flat: true
            Accessible.name: text
            onClicked: dialog.close()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Layout.bottomMargin: 8
        }
        Button {
            objectName: "certificateTrust"
            text: "Trust this certificate"
            flat: true
            Accessible.name: text
            Material.foreground: AppTheme.primary
            onClicked: dialog.controller.trustCertificate()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
        }
    }
}
