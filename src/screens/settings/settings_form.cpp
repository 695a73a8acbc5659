/*
 * Turns a settings schema into flat lists of blocks and fields whose ids are list positions, then
 * answers from those lists what shows and what is open. setSchema must run before ids mean
 * anything; the values, the search and the view mode are held apart from the lists. Visibility is
 * never stored: it is worked out from the current state on each call. That is why a change to any
 * of that state ends in touch, which tells bindings to ask again.
 */
#include "screens/settings/settings_form.h"

#include "screens/settings/setting_field_rules.h"

#include <algorithm>

SettingsForm::SettingsForm(Kind kind, QObject *parent) : QObject(parent), m_kind(kind) {}

QString SettingsForm::blockColor(Kind kind, const QString &word) {
    static const QHash<QString, QString> colors{
        {QStringLiteral("blue"), QStringLiteral("#ff2196f3")},
        {QStringLiteral("navy"), QStringLiteral("#ff3f51b5")},
        {QStringLiteral("forestgreen"), QStringLiteral("#ff228b22")},
        {QStringLiteral("green"), QStringLiteral("#ff4caf50")},
        {QStringLiteral("red"), QStringLiteral("#ffe53935")},
        {QStringLiteral("orange"), QStringLiteral("#fffb8c00")},
        {QStringLiteral("grey"), QStringLiteral("#ff757575")},
        {QStringLiteral("gray"), QStringLiteral("#ff757575")},
    };
    // Only the account screen knows purple; the monitor screen shows it in the primary colour.
    if (kind == Kind::Account && word == QLatin1String("purple"))
        return QStringLiteral("#ff9c27b0");
    return colors.value(word);
}

// Ids restart from 0 on each call, so ids from an earlier schema must not be kept. Values and open
// cards survive because they are keyed by name, not by id.
void SettingsForm::setSchema(const SettingsSchema &schema) {
    m_hasSchema = true;
    m_fields.clear();
    m_blocks.clear();
    m_sectionIds.clear();
    m_sectionRows.clear();
    for (const SettingBlock &section : schema.sections()) {
        QVariantList nested;
        const int id = addBlock(section, 0, nested);
        m_sectionIds.append(id);
        // addBlock appends a block's own row before those of its nested blocks, so the first row
        // is the section itself and the rest are its blocks.
        QVariantMap row = nested.takeFirst().toMap();
        row.insert(QStringLiteral("blocks"), nested);
        m_sectionRows.append(row);
    }
    Q_EMIT structureChanged();
    touch();
}

// The id is the block's position in m_blocks, taken before the append. A section with one nested
// block, added first, gets id 0 and the nested block id 1.
int SettingsForm::addBlock(const SettingBlock &block, int depth, QVariantList &rows) {
    const int id = int(m_blocks.size());
    m_blocks.append({block.name(),
                     blockColor(m_kind, block.color()),
                     block.isAdvanced(),
                     depth == 0,
                     {},
                     {},
                     -1});
    QVariantList fieldRows;
    for (const SettingField &field : block.fields()) {
        const int fieldId = int(m_fields.size());
        m_fields.append(field);
        // The node is looked up by id each time, here and after the recursion, because appending
        // children can move the list's storage and would leave a held reference dangling.
        m_blocks[id].fieldIds.append(fieldId);
        fieldRows.append(fieldRow(fieldId));
    }
    rows.append(QVariantMap{{QStringLiteral("id"), id},
                            {QStringLiteral("name"), block.name()},
                            {QStringLiteral("color"), m_blocks[id].color},
                            {QStringLiteral("depth"), depth},
                            {QStringLiteral("fields"), fieldRows}});
    for (const SettingBlock &child : block.subBlocks()) {
        const int childId = addBlock(child, depth + 1, rows);
        m_blocks[childId].parentId = id;
        m_blocks[id].childIds.append(childId);
    }
    return id;
}

QVariantMap SettingsForm::fieldRow(int fieldId) const {
    const SettingField &field = m_fields[fieldId];
    QVariantList options;
    for (const FieldOption &option : field.options())
        options.append(QVariantMap{{QStringLiteral("label"), option.label()},
                                   {QStringLiteral("value"), option.value()}});
    return {{QStringLiteral("id"), fieldId},
            {QStringLiteral("name"), field.name()},
            {QStringLiteral("label"), field.label()},
            {QStringLiteral("type"), field.type()},
            {QStringLiteral("hint"), fieldHint(field).value_or(QString())},
            {QStringLiteral("options"), options},
            {QStringLiteral("placeholder"), field.defaultValue().value_or(QString())}};
}

void SettingsForm::seed(FormValues values) {
    // Only the values and the seeded flag change here; m_dirty stays as it was, as it does in
    // merge.
    m_values = std::move(values);
    m_seeded = true;
    touch();
}

void SettingsForm::setSeeded(bool seeded) {
    m_seeded = seeded;
    touch();
}

void SettingsForm::setDirty(bool dirty) {
    m_dirty = dirty;
    touch();
}

void SettingsForm::merge(const FormValues &values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_values.insert(it.key(), it.value());
    touch();
}

void SettingsForm::set(const QString &name, const QString &text) {
    m_values.insert(name, text);
    m_dirty = true;
    touch();
}

void SettingsForm::setShowAdvanced(bool on) {
    if (on == m_showAdvanced)
        return;
    m_showAdvanced = on;
    touch();
}

void SettingsForm::setFilter(const QString &filter) {
    const QString trimmed = filter.trimmed();
    if (trimmed == m_filter)
        return;
    m_filter = trimmed;
    touch();
}

void SettingsForm::touch() {
    // The number itself carries no meaning. It only has to differ, so that bindings reading it run
    // their invokable calls again.
    ++m_revision;
    Q_EMIT revisionChanged();
}

QString SettingsForm::valueOf(int fieldId) const {
    if (fieldId < 0 || fieldId >= m_fields.size())
        return {};
    const SettingField &field = m_fields[fieldId];
    const auto it = m_values.constFind(field.name());
    // A stored value wins even when it is empty, so a cleared field does not fall back to its
    // default.
    if (it != m_values.cend())
        return *it;
    return field.defaultValue().value_or(QString());
}

bool SettingsForm::matchesFilter(const SettingField &field) const {
    // An empty search matches every field. Otherwise the label or the key must contain the text,
    // in any letter case.
    return m_filter.isEmpty() || field.label().contains(m_filter, Qt::CaseInsensitive) ||
           field.key().contains(m_filter, Qt::CaseInsensitive);
}

bool SettingsForm::fieldShown(int fieldId) const {
    if (fieldId < 0 || fieldId >= m_fields.size())
        return false;
    const SettingField &field = m_fields[fieldId];
    const bool showAdvanced = m_kind == Kind::Account || m_showAdvanced;
    // Conditions are checked against the current values, so editing one field can show or hide
    // another.
    return field.visibleFor(m_values, showAdvanced) && matchesFilter(field);
}

bool SettingsForm::hasMatch(int blockId) const {
    const BlockNode &block = m_blocks[blockId];
    return std::any_of(block.fieldIds.cbegin(), block.fieldIds.cend(),
                       [this](int id) { return fieldShown(id); }) ||
           std::any_of(block.childIds.cbegin(), block.childIds.cend(),
                       [this](int id) { return ownRuleShows(id); });
}

bool SettingsForm::blockShown(int blockId) const {
    if (blockId < 0 || blockId >= m_blocks.size())
        return false;
    // The view lists nested blocks flat, so a block shows only inside a shown parent.
    for (int id = blockId; id >= 0; id = m_blocks[id].parentId) {
        if (!ownRuleShows(id))
            return false;
    }
    return true;
}

bool SettingsForm::ownRuleShows(int blockId) const {
    const BlockNode &block = m_blocks[blockId];
    // During a search even a monitor section card needs a match. hasMatch calls back here for each
    // child, so a matching field two levels down keeps every block above it, unless an advanced
    // block on the way is hidden by the simple view.
    if (!m_filter.isEmpty())
        return (m_kind == Kind::Account || !block.advanced || m_showAdvanced) && hasMatch(blockId);
    if (m_kind == Kind::Monitor) {
        if (block.advanced && !m_showAdvanced)
            return false;
        // A section card shows even when nothing inside it does.
        return block.topLevel || hasMatch(blockId);
    }
    // Account: nested blocks count whether or not they show anything.
    return !block.childIds.isEmpty() || std::any_of(block.fieldIds.cbegin(), block.fieldIds.cend(),
                                                    [this](int id) { return fieldShown(id); });
}

bool SettingsForm::noMatch() const {
    // An empty search never counts as having no match, even when no section is listed.
    return !m_filter.isEmpty() && firstListedSection() < 0;
}

int SettingsForm::firstListedSection() const {
    for (const int id : m_sectionIds) {
        if (blockShown(id))
            return id;
    }
    // No block has the id -1, so callers can compare with it or test for a negative result.
    return -1;
}

QString SettingsForm::sectionKey(int blockId) const {
    const QString prefix =
        m_kind == Kind::Monitor ? QStringLiteral("mon-section-") : QStringLiteral("acc-section-");
    // Sections with the same name share one key, and so one open state.
    return prefix + m_blocks[blockId].name;
}

bool SettingsForm::sectionExpanded(int blockId) const {
    if (blockId < 0 || blockId >= m_blocks.size())
        return false;
    if (!m_filter.isEmpty())
        return true;
    // A choice made by hand beats the default below.
    const auto it = m_expanded.constFind(sectionKey(blockId));
    if (it != m_expanded.cend())
        return *it;
    // The account screen opens its first section, even when that one takes no room.
    if (m_kind == Kind::Account)
        return !m_sectionIds.isEmpty() && blockId == m_sectionIds.first();
    // Worked out anew on each call, so the default can move. If section 0 is advanced and section
    // 1 is not, 1 starts open in the simple view; showing advanced settings makes 0 the default
    // and closes 1, unless it was opened by hand.
    return blockId == firstListedSection();
}

void SettingsForm::setSectionExpanded(int blockId, bool expanded) {
    if (blockId < 0 || blockId >= m_blocks.size())
        return;
    // Stored even during a search, when every card counts as open; the choice takes effect once
    // the search is cleared.
    m_expanded.insert(sectionKey(blockId), expanded);
    touch();
}
