import QtQuick
import QtQuick.Controls.Material
import Korvane

// The "Sub-Accounts" tab: the users of the account as tiles, and the form in a sheet.
Item {
    id: tab
    objectName: "subAccountsTab"

    SubAccountsTab {
        id: controller
    }
    Component.onCompleted: controller.load()

    AdminListBody {
        anchors.fill: parent
        loadState: controller.loadState
        empty: controller.empty
        tiles: controller.tiles
        emptyIcon: "people"
        emptyMessage: "No sub-accounts yet.\nTap + to add one."
        addIcon: "person_add"
        addTip: "Add sub-account"
        namePrefix: "subAccount"
        onReload: controller.load()
        onAdd: controller.openForm(-1)
        tile: AccountTile {
            required property var modelData
            required property int index
            objectName: "accountTile_" + index
            width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
            account: modelData
            onClicked: controller.openForm(index)
        }
    }

    FormSheet {
        id: sheet
        objectName: "subAccountSheet"
        loaded: controller.form !== null
        busy: controller.form !== null && controller.form.busy
        onDismissed: controller.closeForm(false)
        content: SubAccountFormView {
            form: controller.form
            onDismissed: controller.closeForm(false)
            onDone: controller.closeForm(true)
        }
    }
}
