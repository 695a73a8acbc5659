#pragma once

class QQmlEngine;

// The Material style raises popups, menus, dialogs and filled buttons through a shader effect,
// which Qt Quick's software adaptation cannot draw: the controls would lose their backgrounds.
// On that scene graph the engine loads FlatElevation.qml in the effect's place.
namespace FlatElevation {

// Call before the engine loads anything; does nothing unless Qt Quick draws in software.
void installWhereNeeded(QQmlEngine &engine);

} // namespace FlatElevation
