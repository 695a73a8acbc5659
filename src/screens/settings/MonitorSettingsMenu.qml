import QtQuick
import QtQuick.Controls.Material
import Korvane

// The settings page's overflow menu.
Menu {
    id: menu
    property bool canExport
    signal reset()
    signal exportText()
    signal importText()
    signal exportFile()
    signal importFile()
    signal deleteMonitor()

    objectName: "settingsMenu"

    MenuItem {
        objectName: "menuReset"
        text: "Reset Form"
        Accessible.name: text
        onTriggered: menu.reset()
    }
    MenuItem {
        objectName: "menuExport"
        text: "Export"
        enabled: menu.canExport
        Accessible.name: text
        onTriggered: menu.exportText()
    }
    MenuItem {
        objectName: "menuExportFile"
        text: "Export to File…"
        enabled: menu.canExport
        Accessible.name: text
        onTriggered: menu.exportFile()
    }
    MenuItem {
        objectName: "menuImport"
        text: "Import"
        Accessible.name: text
        onTriggered: menu.importText()
    }
    MenuItem {
        objectName: "menuImportFile"
        text: "Import from File…"
        Accessible.name: text
        onTriggered: menu.importFile()
    }
    MenuSeparator {}
    MenuItem {
        objectName: "menuDelete"
        text: "Delete Monitor"
        Accessible.name: text
        Material.foreground: AppTheme.error
        onTriggered: menu.deleteMonitor()
    }
}
