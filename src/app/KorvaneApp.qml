import QtQuick
import QtQuick.Controls.Material
import Korvane

// The root view: the sign-in screen while signed out, the navigation shell while signed in.
ApplicationWindow {
    id: window
    objectName: "appWindow"
    width: 1100
    height: 740
    minimumWidth: 360
    minimumHeight: 420
    visible: true
    title: "Korvane"

    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    Material.primary: AppTheme.primary
    Material.accent: AppTheme.primary
    Material.background: AppTheme.surface
    Material.foreground: AppTheme.onSurface
    color: AppTheme.surface
    Behavior on color { ColorAnimation { duration: 200 } }
    // A page with unsaved edits asks before the window closes.
    onClosing: close => close.accepted = Pages.mayLeave(() => window.close())

    Loader {
        objectName: "signInLoader"
        anchors.fill: parent
        active: !AppScope.session.loggedIn
        sourceComponent: LoginScreenView {}
    }
    Loader {
        objectName: "shellLoader"
        anchors.fill: parent
        // The shell is named by its file, not declared here as a component: declaring it would
        // load the types of every screen behind it before the sign-in screen first shows. Every
        // UI test signs in, so a wrong name here fails them all at once.
        source: AppScope.session.loggedIn ? Qt.resolvedUrl("HomeScreenView.qml") : ""
    }
}
