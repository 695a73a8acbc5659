import QtQuick
import QtQuick.Controls.Material
import Korvane

// The "Permissions" tab: the permission sets of the account as tiles, and the form in a sheet.
Item {
    id: tab
    objectName: "permissionsTab"

    PermissionsTab {
        id: controller
    }
    Component.onCompleted: controller.load()

    AdminListBody {
        anchors.fill: parent
        loadState: controller.loadState
        empty: controller.empty
        tiles: controller.tiles
        emptyIcon: "shield"
        emptyMessage: "No permission sets yet.\nTap + to create one."
        addIcon: "add"
        addTip: "Add permission set"
        namePrefix: "permissionSet"
        onReload: controller.load()
        onAdd: controller.openForm(-1)
        tile: PermissionSetTile {
            required property var modelData
            required property int index
            objectName: "permissionSetTile_" + index
            width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
            permissionSet: modelData
            onClicked: controller.openForm(index)
        }
    }

    FormSheet {
        id: sheet
        objectName: "permissionSetSheet"
        loaded: controller.form !== null
        busy: controller.form !== null && controller.form.busy
        onDismissed: controller.closeForm(false)
        content: PermissionSetFormView {
            form: controller.form
            onDismissed: controller.closeForm(false)
            onDone: controller.closeForm(true)
        }
    }
}
