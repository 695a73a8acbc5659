// The settings definitions parser: the input as one section and as a whole answer, then every
// field's visibility for the values its defaults give.
#include "fuzz_json.h"
#include "records/korvane_definitions.h"

namespace {

void exercise(const SettingsSchema &schema) {
    const QList<SettingField> fields = schema.allFields();
    FormValues values;
    for (const SettingField &field : fields)
        values.insert(field.name(), field.defaultValue().value_or(field.key()));
    for (const SettingField &field : fields) {
        (void)field.visibleFor(values);
        (void)field.visibleFor(values, false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    return fuzzJson(data, size, [](const Json &value) {
        exercise(KorvaneDefinitions::parseMonitorSettings(value));
        exercise(KorvaneDefinitions::parseAccountSettings(value));
        const Json &document = KorvaneDefinitions::documentOf(value);
        exercise(KorvaneDefinitions::parseMonitorSettings(
            KorvaneDefinitions::sectionOf(document, "Monitor Settings")));
        exercise(KorvaneDefinitions::parseAccountSettings(
            KorvaneDefinitions::sectionOf(document, "Account Settings")));
    });
}
