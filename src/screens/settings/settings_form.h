#pragma once

#include "records/field_condition.h"
#include "records/settings_schema.h"

#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The form of a settings screen built from the server's schema: the values by field name, which
// fields, blocks and sections show (conditions, the simple or advanced view, the search), and
// which section cards are open. The monitor and account screens differ in a few rules, chosen by
// `Kind`; each screen seeds the values and builds what it saves.
class SettingsForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A settings screen owns its form.")
    // The sections as the view lays them out once: maps of id, name, color ("" for the theme's
    // primary colour), fields (id, name, label, type, hint, options, placeholder) and blocks:
    // every nested block of the section depth first, each with its depth (1 for a section's own
    // blocks) and fields.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY structureChanged)
    // Changes whenever a value, the view or the search changes: bindings that call the
    // invokables below list it to be evaluated again.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    Q_PROPERTY(bool showAdvanced READ showAdvanced WRITE setShowAdvanced NOTIFY revisionChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY revisionChanged)
    Q_PROPERTY(bool dirty READ dirty NOTIFY revisionChanged)
    Q_PROPERTY(bool seeded READ seeded NOTIFY revisionChanged)
    // Whether nothing at all matches the search.
    Q_PROPERTY(bool noMatch READ noMatch NOTIFY revisionChanged)
public:
    enum class Kind {
        Monitor, // a simple and an advanced view; every non-advanced section card is listed
        Account, // advanced fields always show; cards and blocks with nothing to show are left out
    };

    explicit SettingsForm(Kind kind, QObject *parent = nullptr);

    // The colour of a block's colour word as #AARRGGBB, "" for the theme's primary colour.
    [[nodiscard]] static QString blockColor(Kind kind, const QString &word);

    void setSchema(const SettingsSchema &schema);
    [[nodiscard]] bool hasSchema() const { return m_hasSchema; }
    [[nodiscard]] const QList<SettingField> &fields() const { return m_fields; }

    [[nodiscard]] const FormValues &values() const { return m_values; }
    // Replaces every value and marks the form seeded.
    void seed(FormValues values);
    void setSeeded(bool seeded);
    void setDirty(bool dirty);
    // Replaces some values without touching the others.
    void merge(const FormValues &values);

    [[nodiscard]] QVariantList sections() const { return m_sectionRows; }
    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] bool showAdvanced() const { return m_showAdvanced; }
    void setShowAdvanced(bool on);
    [[nodiscard]] const QString &filter() const { return m_filter; }
    void setFilter(const QString &filter);
    [[nodiscard]] bool dirty() const { return m_dirty; }
    [[nodiscard]] bool seeded() const { return m_seeded; }
    [[nodiscard]] bool noMatch() const;

    // The field's value, else its default, else "".
    Q_INVOKABLE [[nodiscard]] QString valueOf(int fieldId) const;
    Q_INVOKABLE [[nodiscard]] bool fieldShown(int fieldId) const;
    // A section card (top-level block) or a nested block.
    Q_INVOKABLE [[nodiscard]] bool blockShown(int blockId) const;
    // A card remembers whether it is open while the screen lives; the first listed card starts
    // open, and every card shows its matches while the search is set.
    Q_INVOKABLE [[nodiscard]] bool sectionExpanded(int blockId) const;
    Q_INVOKABLE void setSectionExpanded(int blockId, bool expanded);

public Q_SLOTS:
    // A tile's committed value: the form counts as changed even when the value is the same.
    void set(const QString &name, const QString &text);

Q_SIGNALS:
    void structureChanged();
    void revisionChanged();

private:
    struct BlockNode {
        QString name;
        QString color;
        bool advanced = false;
        bool topLevel = false;
        QList<int> fieldIds;
        QList<int> childIds;
        int parentId = -1;
    };
    // Adds the block and its nested blocks; appends their rows, depth first, to `rows`.
    int addBlock(const SettingBlock &block, int depth, QVariantList &rows);
    [[nodiscard]] QVariantMap fieldRow(int fieldId) const;
    [[nodiscard]] bool matchesFilter(const SettingField &field) const;
    [[nodiscard]] bool hasMatch(int blockId) const;
    // The block's own rule, whatever its parent shows.
    [[nodiscard]] bool ownRuleShows(int blockId) const;
    [[nodiscard]] int firstListedSection() const;
    [[nodiscard]] QString sectionKey(int blockId) const;
    void touch();

    Kind m_kind;
    bool m_hasSchema = false;
    QList<SettingField> m_fields; // every field, depth first: ids index this list
    QList<BlockNode> m_blocks;
    QList<int> m_sectionIds;
    QVariantList m_sectionRows;
    FormValues m_values;
    QHash<QString, bool> m_expanded;
    int m_revision = 0;
    bool m_showAdvanced = false;
    QString m_filter;
    bool m_dirty = false;
    bool m_seeded = false;
};
