import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Korvane

// The "API Keys" destination: the keys as tiles that can be pulled down to reload, a spinner
// while they load, the empty or error state in their place, an add button, and the form in a
// sheet that rises from the bottom.
Item {
    id: screen
    objectName: "apiKeysScreen"
    property string title

    ApiKeysScreen {
        id: controller
    }
    Component.onCompleted: controller.load()

    AdminListBody {
        anchors.fill: parent
        loadState: controller.loadState
        empty: controller.empty
        tiles: controller.tiles
        emptyIcon: "key_off"
        emptyMessage: "No API keys yet.\nTap + to create one."
        addTip: "Add API key"
        listName: "apiKeyList"
        spinnerName: "apiKeysSpinner"
        addName: "addKeyButton"
        onReload: controller.load()
        onAdd: controller.openForm(-1)
        tile: ApiKeyTile {
            required property var modelData
            required property int index
            objectName: "apiKeyTile_" + index
            width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
            apiKey: modelData
            onClicked: controller.openForm(index)
            onCopyRequested: {
                controller.copyCode(index);
                snack.show("Key copied to clipboard", false);
            }
        }
    }

    TransientMessage {
        id: snack
    }

    FormSheet {
        objectName: "apiKeySheet"
        loaded: controller.form !== null
        busy: controller.form !== null && controller.form.busy
        onDismissed: controller.closeForm(false)
        content: ApiKeyFormView {
            form: controller.form
            onDismissed: controller.closeForm(false)
            onDone: controller.closeForm(true)
        }
    }
}
