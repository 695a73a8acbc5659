#pragma once

#include "records/account_settings_schema.h"
#include "records/monitor_settings_schema.h"
#include "support/json.h"

#include <QHash>
#include <QList>
#include <QString>

// Turns the server's settings definitions into schema records. Never fails: values of the wrong
// type are skipped or read as their defaults.
class KorvaneDefinitions {
public:
    KorvaneDefinitions() = delete;

    // The value of "Monitor Settings": only top-level blocks marked "isSection": true are kept.
    [[nodiscard]] static MonitorSettingsSchema parseMonitorSettings(const Json &section);
    // The value of "Account Settings": every top-level block is kept.
    [[nodiscard]] static AccountSettingsSchema parseAccountSettings(const Json &section);

    // The document in a server answer: its "definitions" object, else the answer itself when it
    // is an object, else an empty object.
    [[nodiscard]] static const Json &documentOf(const Json &answer);
    // A named section of the document, null when missing; the parse functions take it as is.
    [[nodiscard]] static const Json &sectionOf(const Json &document, const char *name);

private:
    // Selector word to the name of the field that declared it.
    using SelectorTable = QHash<QString, QString>;

    static QList<SettingBlock> parseSections(const Json &section, bool monitor);
    static SettingBlock parseBlock(const Json &block, const SelectorTable &selectors,
                                   const QString &nameIfMissing = {});
    static SettingField parseField(const Json &field, const SelectorTable &selectors);
    static QList<FieldCondition> parseAllConditions(const Json &field,
                                                    const SelectorTable &selectors);
    static QList<FieldCondition> parseConditions(const QString &classWords,
                                                 const SelectorTable &selectors);
    static void collectSelectors(const Json &value, SelectorTable &selectors);
};
