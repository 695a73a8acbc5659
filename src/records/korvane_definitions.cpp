/*
 * Turns the settings definitions JSON into blocks, fields and the conditions under which fields
 * show. documentOf and sectionOf narrow an answer down to one section; parsing then collects the
 * section's selectors first and builds blocks and fields second, because conditions are resolved
 * against the selector table. Elements of an unexpected shape are skipped or read as defaults, not
 * reported.
 */
#include "records/korvane_definitions.h"

#include "support/form_values.h"
#include "support/json_text.h"

#include <QStringTokenizer>
#include <QVarLengthArray>
#include <array>

namespace {

const QString inputSuffix = QStringLiteral("_input");

// The class attributes that carry condition words, in the order they are read.
constexpr std::array conditionAttributes{"form-group-class", "form-group-class-pre-layer",
                                         "form-group-class-pre-pre-layer",
                                         "form-group-class-layer"};

// Flags count only as the boolean true; "true" as text or 1 do not.
bool isTrue(const Json &object, const char *key) {
    // find gives end() for a value that is not an object, so these helpers accept any JSON type.
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

bool hasKey(const Json &object, const char *key) {
    return object.find(key) != object.end();
}

// Whether object[key] has a non-empty text form, without building the text.
bool hasText(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return false;
    // Any value that is not a string counts as text, so 0 and false pass while "" does not.
    return !it->is_string() || !it->get_ref<const std::string &>().empty();
}

// Only a string can have the text form of a word.
bool isWord(const Json &object, const char *key, const char *word) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() && it->get_ref<const std::string &>() == word;
}

// The result points into object and is valid only while that stays alive and unchanged; null means
// missing or not an array.
const Json *listAt(const Json &object, const char *key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

// A field's editor kind; anything unknown is edited as plain text.
QString editorKind(const std::optional<QString> &rawKind) {
    static const QStringList kinds{QStringLiteral("select"), QStringLiteral("password"),
                                   QStringLiteral("textarea"), QStringLiteral("tags"),
                                   QStringLiteral("number")};
    // The match is exact, so "Select" is edited as plain text.
    return rawKind && kinds.contains(*rawKind) ? *rawKind : QStringLiteral("text");
}

QList<FieldOption> readOptions(const Json &field) {
    QList<FieldOption> options;
    const Json *possible = listAt(field, "possible");
    if (!possible)
        return options;
    for (const Json &choice : *possible) {
        if (!choice.is_object())
            continue;
        const auto name = jsonTextAt(choice, "name");
        const auto value = jsonTextAt(choice, "value");
        // Name and value stand in for each other: {"name": "On"} gives label "On" and value "On".
        // With neither, the option is kept with both empty.
        options.append(FieldOption(name.value_or(value.value_or(QString())),
                                   value.value_or(name.value_or(QString()))));
    }
    return options;
}

} // namespace

MonitorSettingsSchema KorvaneDefinitions::parseMonitorSettings(const Json &section) {
    return MonitorSettingsSchema(parseSections(section, true));
}

AccountSettingsSchema KorvaneDefinitions::parseAccountSettings(const Json &section) {
    return AccountSettingsSchema(parseSections(section, false));
}

// Returns a reference into answer or to a static empty object, so answer must outlive the result.
const Json &KorvaneDefinitions::documentOf(const Json &answer) {
    static const Json empty = Json::object();
    if (!answer.is_object())
        return empty;
    const auto wrapped = answer.find("definitions");
    // A "definitions" entry that is not an object is ignored and the answer itself is taken as the
    // document.
    return wrapped != answer.end() && wrapped->is_object() ? *wrapped : answer;
}

const Json &KorvaneDefinitions::sectionOf(const Json &document, const char *name) {
    // A shared null value; parseSections turns it into an empty list, so a missing section needs
    // no check by the caller.
    static const Json missing;
    const auto it = document.find(name);
    return it != document.end() ? *it : missing;
}

QList<SettingBlock> KorvaneDefinitions::parseSections(const Json &section, bool monitor) {
    QList<SettingBlock> sections;
    if (!section.is_object())
        return sections;
    const auto blocks = section.find("blocks");
    if (blocks == section.end() || !blocks->is_object())
        return sections;

    // Selectors may be declared anywhere in the section, also outside "blocks".
    SelectorTable selectors;
    // Must be complete before any block is parsed, since a field may depend on a selector declared
    // further down.
    collectSelectors(section, selectors);

    for (const auto &[key, block] : blocks->items()) {
        if (!block.is_object())
            continue;
        // Only monitor blocks need the flag; account blocks are taken without it.
        if (monitor && !isTrue(block, "isSection"))
            continue;
        sections.append(parseBlock(block, selectors, fromStd(key)));
    }
    return sections;
}

void KorvaneDefinitions::collectSelectors(const Json &value, SelectorTable &selectors) {
    if (value.is_object()) {
        // Both checks come first because the optionals are dereferenced without a test.
        if (hasText(value, "selector") && hasText(value, "name"))
            selectors.insert(*jsonTextAt(value, "selector"), *jsonTextAt(value, "name"));
        // Children are visited even when this object declared a selector itself, so declarations
        // nested in it are found too.
        for (const Json &child : value)
            collectSelectors(child, selectors);
    } else if (value.is_array()) {
        for (const Json &child : value)
            collectSelectors(child, selectors);
    }
}

SettingBlock KorvaneDefinitions::parseBlock(const Json &object, const SelectorTable &selectors,
                                            const QString &nameIfMissing) {
    SettingBlock block;
    // Only a missing "name" takes the fallback; a null one reads as "".
    block.m_name = hasKey(object, "name") ? jsonTextOr(object, "name") : nameIfMissing;
    block.m_color = jsonTextOr(object, "color");
    block.m_isAdvanced = isTrue(object, "isAdvanced");

    const Json *info = listAt(object, "info");
    // A block without an "info" list is still returned, with its name, color and flag but no
    // fields.
    if (!info)
        return block;
    for (const Json &element : *info) {
        if (!element.is_object())
            continue;
        // A nested block may carry "field" as well; its "info" list decides.
        if (listAt(element, "info")) {
            // Nested blocks and fields go to separate lists, so their order relative to each other
            // in "info" is not kept.
            block.m_subBlocks.append(parseBlock(element, selectors));
            continue;
        }
        // Either key marks the element as a field; a field without a "field" label gets one in
        // parseField.
        if (!hasKey(element, "field") && !hasKey(element, "fieldType"))
            continue;
        // A field's name is what form values are stored under, so an element without one cannot be
        // used as a field.
        if (isWord(element, "fieldType", "btn") || !hasText(element, "name"))
            continue;
        block.m_fields.append(parseField(element, selectors));
    }
    return block;
}

SettingField KorvaneDefinitions::parseField(const Json &object, const SelectorTable &selectors) {
    SettingField field;
    field.m_name = jsonTextOr(object, "name");
    // The full name is kept for looking up form values; the split gives the bare key and whether
    // the name belongs to the details.
    const auto [key, isDetail] = splitFormValueName(field.m_name);
    field.m_key = key;
    field.m_isDetail = isDetail;
    field.m_type = editorKind(jsonTextAt(object, "fieldType"));
    field.m_options = readOptions(object);
    field.m_label = jsonTextAt(object, "field").value_or(key);
    // Stays optional, so a missing default can be told from an empty one.
    field.m_defaultValue = jsonTextAt(object, "default");
    field.m_example = jsonTextAt(object, "example");
    field.m_hidden = isTrue(object, "hidden");
    field.m_isAdvanced = isTrue(object, "isAdvanced");
    field.m_conditions = parseAllConditions(object, selectors);
    return field;
}

QList<FieldCondition> KorvaneDefinitions::parseAllConditions(const Json &object,
                                                             const SelectorTable &selectors) {
    QList<FieldCondition> conditions;
    // The order of the attributes matters: the first condition found for a selector is kept.
    for (const char *attribute : conditionAttributes) {
        const auto words = jsonTextAt(object, attribute);
        if (!words || words->isEmpty())
            continue;
        for (FieldCondition &condition : parseConditions(*words, selectors)) {
            // With "s1_input s1_on" in one attribute and "s1_input s1_off" in a later one, only
            // the value "on" counts. This also drops the second condition that a repeated
            // "s1_input" in one attribute yields.
            const bool taken =
                std::any_of(conditions.cbegin(), conditions.cend(), [&](const FieldCondition &c) {
                    return c.selector() == condition.selector();
                });
            if (!taken)
                conditions.append(std::move(condition));
        }
    }
    return conditions;
}

// "s1_input s1_on s1_auto" makes the field depend on the field that declared selector s1, with
// the values {on, auto}.
QList<FieldCondition> KorvaneDefinitions::parseConditions(const QString &classWords,
                                                          const SelectorTable &selectors) {
    QList<FieldCondition> conditions;
    // The words are views into classWords and must not outlive it; whatever goes into a condition
    // is copied with toString().
    QVarLengthArray<QStringView, 16> words;
    for (const QStringView part : QStringTokenizer(classWords, u' ')) {
        // The split is on spaces only; trimming removes tabs and line breaks at the ends of a
        // part, and the empty parts left by double spaces are skipped.
        const QStringView word = part.trimmed();
        if (!word.isEmpty())
            words.append(word);
    }
    for (const QStringView word : words) {
        if (!word.endsWith(inputSuffix))
            continue;
        // "s1_input" without its suffix is the selector "s1".
        const QStringView base = word.chopped(inputSuffix.size());
        const auto declared = selectors.constFind(base.toString());
        // A selector that no object in the section declared has no controlling field, so no
        // condition can be built.
        if (declared == selectors.cend())
            continue;
        QStringList values;
        for (const QStringView other : words) {
            // The size test keeps the index in range, and the underscore test keeps "s10_on" from
            // counting for "s1". The remaining "_input" test stops "s1_input" from adding the
            // value "input".
            if (other.size() > base.size() && other.startsWith(base) &&
                other[base.size()] == u'_' && !other.endsWith(inputSuffix))
                values.append(other.mid(base.size() + 1).toString());
        }
        // FieldCondition expects sorted, distinct values, and its equality compares them in order:
        // "s1_on s1_auto s1_on" becomes {auto, on}.
        values.sort();
        values.removeDuplicates();
        // A condition with no values could never hold, so "s1_input" alone adds none.
        if (!values.isEmpty())
            conditions.append(FieldCondition(base.toString(), *declared, std::move(values)));
    }
    return conditions;
}
