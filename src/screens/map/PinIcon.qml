import QtQuick
import Korvane

// The camera icon of a pin and of its row in the list: blue when selected, green when active,
// grey otherwise.
MaterialIcon {
    property bool selected
    property bool active

    name: "videocam"
    color: selected ? AppTheme.primary
                    : active ? AppTheme.statusColors[MonitorStatus.Watching] : AppTheme.outline
}
