#pragma once

#include <QMap>
#include <QString>

// Counts the live QObjects of the process by class name, through Qt's object hooks. Install it
// before the QGuiApplication exists: objects made earlier are not counted.
namespace ObjectCensus {

void install();
// Live objects per class name now (QML types by their QML name).
[[nodiscard]] QMap<QString, int> take();

} // namespace ObjectCensus
