#pragma once

#include "records/settings_schema.h"

// The account settings form as the server defines it.
class AccountSettingsSchema : public SettingsSchema {
public:
    using SettingsSchema::SettingsSchema;
};
