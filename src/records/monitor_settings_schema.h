#pragma once

#include "records/settings_schema.h"

// The monitor settings form as the server defines it.
class MonitorSettingsSchema : public SettingsSchema {
public:
    using SettingsSchema::SettingsSchema;
};
