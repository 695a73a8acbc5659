#pragma once

#include "records/setting_block.h"

#include <QList>

// The parsed form of one settings section: its top-level blocks in document order.
class SettingsSchema {
public:
    SettingsSchema() = default;
    explicit SettingsSchema(QList<SettingBlock> sections) : m_sections(std::move(sections)) {}

    [[nodiscard]] const QList<SettingBlock> &sections() const { return m_sections; }

    // Every field of every section, depth first.
    [[nodiscard]] QList<SettingField> allFields() const {
        QList<SettingField> fields;
        for (const SettingBlock &section : m_sections)
            section.appendAllFieldsTo(fields);
        return fields;
    }

private:
    QList<SettingBlock> m_sections;
};
