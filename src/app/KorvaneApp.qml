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

    Loader {
        id: root
        objectName: "rootLoader"
        anchors.fill: parent
        sourceComponent: AppScope.session.loggedIn ? homeScreen : loginScreen
    }

    Component {
        id: loginScreen
        LoginScreenView {}
    }
    Component {
        id: homeScreen
        HomeScreenView {}
    }
}
