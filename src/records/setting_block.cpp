/*
 * Flattens nested blocks by recursion, with each level appending to the same list instead of
 * building its own.
 */
#include "records/setting_block.h"

QList<SettingField> SettingBlock::allFields() const {
    QList<SettingField> fields;
    appendAllFieldsTo(fields);
    return fields;
}

void SettingBlock::appendAllFieldsTo(QList<SettingField> &fields) const {
    fields.append(m_fields);
    for (const SettingBlock &block : m_subBlocks)
        block.appendAllFieldsTo(fields);
}
