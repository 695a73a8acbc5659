/*
 * Decides whether a form shows a setting; any one check can rule it out.
 */
#include "records/setting_field.h"

#include <algorithm>

bool SettingField::visibleFor(const FormValues &formValues, bool showAdvanced) const {
    if (m_hidden && m_conditions.isEmpty())
        return false;
    if (m_isAdvanced && !showAdvanced)
        return false;
    // True for an empty list, so unconditional fields show.
    return std::all_of(
        m_conditions.cbegin(), m_conditions.cend(),
        [&](const FieldCondition &condition) { return condition.holdsFor(formValues); });
}
