#pragma once

#include "records/setting_field.h"

#include <QList>
#include <QString>

// A titled group of settings; blocks nest to any depth. Built only by KorvaneDefinitions.
class SettingBlock {
public:
    [[nodiscard]] const QString &name() const { return m_name; }
    // A colour word; the screens map it to a colour.
    [[nodiscard]] const QString &color() const { return m_color; }
    [[nodiscard]] bool isAdvanced() const { return m_isAdvanced; }
    [[nodiscard]] const QList<SettingField> &fields() const { return m_fields; }
    [[nodiscard]] const QList<SettingBlock> &subBlocks() const { return m_subBlocks; }

    // Every field depth first: the block's own fields, then each sub-block's, in order.
    [[nodiscard]] QList<SettingField> allFields() const;
    void appendAllFieldsTo(QList<SettingField> &fields) const;

private:
    friend class KorvaneDefinitions;
    SettingBlock() = default;

    QString m_name;
    QString m_color;
    bool m_isAdvanced = false;
    QList<SettingField> m_fields;
    QList<SettingBlock> m_subBlocks;
};
