/*
 * Tests the parser that turns definitions JSON into the settings schemas for monitors and
 * accounts: sections, nested blocks, and fields with options, defaults and display conditions.
 * Many tests wrap a small "info" list with oneBlock, or add one element after known selector
 * declarations with fieldWith, and compare text descriptions of the result. Others read sections
 * of definitions.json and depend on its order and counts. A field's conditions come from class
 * attributes naming selectors that are declared elsewhere in the section; visibleFor then holds
 * them against form values.
 */
#include "records/korvane_definitions.h"
#include "support/json_text.h"
#include "test_data.h"

#include <QTest>

namespace {

// Parsed on the first call and kept for the rest of the run, so the references handed out stay
// valid across tests.
const Json &fixture() {
    static const Json document =
        Json::parse(testData(QStringLiteral("definitions.json")).toStdString());
    return document;
}

// The name must be a key of "definitions": the document is const, so the lookup cannot add a
// missing one.
const Json &fixtureSection(const char *name) {
    return fixture()["definitions"][name];
}

// An account section with one block "B" holding the given "info" elements: every element is
// kept there, so the tests see exactly what the element rules make of them.
AccountSettingsSchema oneBlock(const char *info) {
    // info goes in as raw JSON, so it must be a complete value. The three closing braces end "B",
    // "blocks" and the section.
    const Json section = Json::parse(std::string(R"({"blocks":{"B":{"info":)") + info + "}}}");
    return KorvaneDefinitions::parseAccountSettings(section);
}

// Fields that declare the selectors s1, a and a_b, put before the field under test.
constexpr auto declarations = R"({"name":"detail=switch_one","field":"Switch","selector":"s1"},)"
                              R"({"name":"detail=alpha","field":"Alpha","selector":"a"},)"
                              R"({"name":"ab","field":"AB","selector":"a_b"},)";

// Needs a schema with at least one field, as constLast has nothing to return on an empty list.
// Returning by value frees the result from the list it came from.
SettingField lastField(const SettingsSchema &schema) {
    return schema.allFields().constLast();
}

// Puts the element after the declarations, whose text already ends with a comma. If the parser
// dropped the element, the result would be the field "ab" instead, so a caller that must be sure
// compares the name.
SettingField fieldWith(const std::string &element) {
    const std::string info = std::string("[") + declarations + element + "]";
    return lastField(oneBlock(info.c_str()));
}

// Keeps the order of the list, so comparing the names also checks the order of the fields.
QStringList fieldNames(const QList<SettingField> &fields) {
    QStringList names;
    for (const SettingField &field : fields)
        names << field.name();
    return names;
}

QStringList blockNames(const QList<SettingBlock> &blocks) {
    QStringList names;
    for (const SettingBlock &block : blocks)
        names << block.name();
    return names;
}

// The quotation marks keep an empty text, shown as "", apart from an absent one, shown as a dash.
QString optionalText(const std::optional<QString> &text) {
    return text ? QLatin1Char('"') + *text + QLatin1Char('"') : QStringLiteral("-");
}

// One line per field so that a table row can state everything the element rules decide.
QString describe(const SettingField &field) {
    // This form of arg fills all nine places in one pass, so a percent sign and digit inside a
    // field's own text is not replaced in turn.
    return QStringLiteral(
               "%1|key=%2|detail=%3|label=%4|type=%5|default=%6|example=%7|hidden=%8|adv=%9")
        .arg(field.name(), field.key(), QString::number(field.isDetail()), field.label(),
             field.type(), optionalText(field.defaultValue()), optionalText(field.example()),
             QString::number(field.hidden()), QString::number(field.isAdvanced()));
}

// "selector>field:value,value" per condition, values sorted.
QStringList describe(const QList<FieldCondition> &conditions) {
    QStringList lines;
    for (const FieldCondition &condition : conditions) {
        // Sorting makes the text independent of the order in which a condition holds its values.
        // The conditions themselves are not sorted, so their order is part of what the tests
        // compare.
        QStringList values(condition.values().cbegin(), condition.values().cend());
        values.sort();
        lines << condition.selector() + QLatin1Char('>') + condition.fieldName() +
                     QLatin1Char(':') + values.join(QLatin1Char(','));
    }
    return lines;
}

} // namespace

class TestDefinitions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void monitorSettingsKeepOnlySections() {
        const auto schema =
            KorvaneDefinitions::parseMonitorSettings(fixtureSection("Monitor Settings"));
        // "isSection" as text, false or missing drops the block with all it holds; a section
        // without "name" is named after its key.
        QCOMPARE(blockNames(schema.sections()),
                 QStringList({"Identity", "Connection", "Stream", "Detector"}));
        // Index 3 is Detector by the list just compared. QCOMPARE leaves the function on a
        // mismatch, so a shorter list never gets as far as at().
        const SettingBlock &detector = schema.sections().at(3);
        QCOMPARE(detector.color(), QStringLiteral("orange"));
        QVERIFY(detector.isAdvanced());
        QVERIFY(!schema.sections().at(0).isAdvanced());
        QCOMPARE(fieldNames(schema.sections().at(0).fields()),
                 QStringList({"mid", "name", "type", "mode", "detail=max_keep_days"}));
    }

    void nestedBlocksAndDepthFirstFields() {
        const auto schema =
            KorvaneDefinitions::parseMonitorSettings(fixtureSection("Monitor Settings"));
        const SettingBlock &stream = schema.sections().at(2);
        QCOMPARE(fieldNames(stream.fields()),
                 QStringList({"detail=stream_type", "detail=stream_quality"}));
        QCOMPARE(blockNames(stream.subBlocks()), QStringList({"Stream Channel Options"}));
        const SettingBlock &channel = stream.subBlocks().at(0);
        QVERIFY(channel.isAdvanced());
        QCOMPARE(channel.color(), QStringLiteral("navy"));
        QCOMPARE(blockNames(channel.subBlocks()), QStringList({"HLS Options"}));
        // fields() stops at the block itself and gives two names; allFields() goes on into the
        // sub-blocks at every depth and gives six.
        QCOMPARE(fieldNames(stream.allFields()),
                 QStringList({"detail=stream_type", "detail=stream_quality", "detail=stream_vcodec",
                              "detail=hls_time", "detail=hls_list_size", "detail=preset_stream"}));
        const QStringList all = fieldNames(schema.allFields());
        // The count and the two ends are tied to definitions.json and change when a field is added
        // to a kept section.
        QCOMPARE(all.size(), 26);
        QCOMPARE(all.first(), QStringLiteral("mid"));
        QCOMPARE(all.last(), QStringLiteral("detail=detector_notrigger_mail"));
        QVERIFY(!all.contains(QStringLiteral("detail=dir")));
    }

    void allFieldsOrder() {
        // Fields [a, b], sub-blocks X [c] and Y [d, Z [e]]: a, b, c, d, e.
        const auto schema = oneBlock(R"([
            {"name":"a","field":"A"},
            {"name":"X","info":[{"name":"c","field":"C"}]},
            {"name":"b","field":"B"},
            {"name":"Y","info":[{"name":"d","field":"D"},{"name":"Z","info":[{"name":"e","field":"E"}]}]}
        ])");
        const SettingBlock &block = schema.sections().at(0);
        QCOMPARE(fieldNames(block.fields()), QStringList({"a", "b"}));
        // In the JSON b stands after X, yet it comes before c here: a block's own fields go first,
        // however fields and sub-blocks are mixed.
        QCOMPARE(fieldNames(block.allFields()), QStringList({"a", "b", "c", "d", "e"}));
        QCOMPARE(fieldNames(schema.allFields()), QStringList({"a", "b", "c", "d", "e"}));
    }

    void accountSettingsKeepEveryBlock() {
        const auto schema =
            KorvaneDefinitions::parseAccountSettings(fixtureSection("Account Settings"));
        // A null "name" gives "", a missing one the key; a block whose "info" is not a list is
        // empty; values that are not objects are skipped.
        QCOMPARE(blockNames(schema.sections()),
                 QStringList({"Profile", "Webhooks", "Storage", ""}));
        const SettingBlock &danger = schema.sections().at(3);
        QCOMPARE(danger.color(), QStringLiteral("red"));
        QVERIFY(danger.fields().isEmpty() && danger.subBlocks().isEmpty());
        QVERIFY(schema.sections().at(1).isAdvanced());
        // All eleven come from the first three sections, as the last one was just shown to be
        // empty.
        QCOMPARE(schema.allFields().size(), 11);
    }

    // The two numbers are the section counts for the same JSON read as monitor settings and as
    // account settings. A shape that does not fit gives an empty schema.
    void sectionShapes_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("monitorSections");
        QTest::addColumn<int>("accountSections");
        QTest::newRow("no blocks") << R"({"section":"Monitor Settings"})" << 0 << 0;
        // "blocks" must be an object; this list gives nothing although its element has all that a
        // section needs.
        QTest::newRow("blocks as a list")
            << R"({"blocks":[{"name":"A","isSection":true,"info":[]}]})" << 0 << 0;
        QTest::newRow("blocks null") << R"({"blocks":null})" << 0 << 0;
        QTest::newRow("section not an object") << R"([{"blocks":{}}])" << 0 << 0;
        QTest::newRow("section is text") << R"("Monitor Settings")" << 0 << 0;
        // A block without "info" still counts as a section, only an empty one.
        QTest::newRow("block without info") << R"({"blocks":{"A":{"isSection":true}}})" << 1 << 1;
        // Monitor settings want the boolean true, so 1 drops the block there; account settings
        // keep it.
        QTest::newRow("isSection 1") << R"({"blocks":{"A":{"isSection":1,"info":[]}}})" << 0 << 1;
    }
    void sectionShapes() {
        QFETCH(QString, section);
        QFETCH(int, monitorSections);
        QFETCH(int, accountSections);
        const Json value = *parseJson(section);
        QCOMPARE(KorvaneDefinitions::parseMonitorSettings(value).sections().size(),
                 monitorSections);
        QCOMPARE(KorvaneDefinitions::parseAccountSettings(value).sections().size(),
                 accountSections);
    }

    // Each row is one element of an "info" list and the describe() line expected for it. The rows
    // differ from the plain field in one or two attributes, which shows what each attribute
    // decides.
    void infoElements_data() {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("field"); // "" when the element is no field
        QTest::newRow("plain field")
            << R"({"name":"host","field":"Host","example":"10.0.0.5"})"
            << R"(host|key=host|detail=0|label=Host|type=text|default=-|example="10.0.0.5"|hidden=0|adv=0)";
        // The key is the name without "detail=", and a missing label falls back to that key rather
        // than to the full name.
        QTest::newRow("detail name without label")
            << R"({"name":"detail=alpha","fieldType":"number"})"
            << R"(detail=alpha|key=alpha|detail=1|label=alpha|type=number|default=-|example=-|hidden=0|adv=0)";
        QTest::newRow("null label reads as absent")
            << R"({"name":"detail=alpha","field":null})"
            << R"(detail=alpha|key=alpha|detail=1|label=alpha|type=text|default=-|example=-|hidden=0|adv=0)";
        // The presence of "fieldType" makes the element a field, even when its value is null;
        // compare the row with name and default only, which has neither "field" nor "fieldType"
        // and gives none.
        QTest::newRow("null fieldType still marks a field")
            << R"({"name":"n","fieldType":null})"
            << R"(n|key=n|detail=0|label=n|type=text|default=-|example=-|hidden=0|adv=0)";
        QTest::newRow("unknown kind is text")
            << R"({"name":"q","field":"Q","fieldType":"range"})"
            << R"(q|key=q|detail=0|label=Q|type=text|default=-|example=-|hidden=0|adv=0)";
        // "Select" with a capital is not a known kind, so the field falls back to text.
        QTest::newRow("kind compared exactly")
            << R"({"name":"q","field":"Q","fieldType":"Select"})"
            << R"(q|key=q|detail=0|label=Q|type=text|default=-|example=-|hidden=0|adv=0)";
        QTest::newRow("tags")
            << R"({"name":"t","field":"T","fieldType":"tags"})"
            << R"(t|key=t|detail=0|label=T|type=tags|default=-|example=-|hidden=0|adv=0)";
        QTest::newRow("default 0")
            << R"({"name":"d","field":"D","default":0})"
            << R"(d|key=d|detail=0|label=D|type=text|default="0"|example=-|hidden=0|adv=0)";
        // Values become text in their JSON spelling: 3.0 does not shrink to 3, and a boolean reads
        // "true".
        QTest::newRow("default whole real keeps .0")
            << R"({"name":"d","field":"D","default":3.0,"example":true})"
            << R"(d|key=d|detail=0|label=D|type=text|default="3.0"|example="true"|hidden=0|adv=0)";
        QTest::newRow("default null is absent")
            << R"({"name":"d","field":"D","default":null})"
            << R"(d|key=d|detail=0|label=D|type=text|default=-|example=-|hidden=0|adv=0)";
        // Null above means no default at all, while an empty text is a default of its own; the
        // dash and the quotation marks tell them apart.
        QTest::newRow("empty default is kept")
            << R"({"name":"d","field":"D","default":""})"
            << R"(d|key=d|detail=0|label=D|type=text|default=""|example=-|hidden=0|adv=0)";
        QTest::newRow("numeric name")
            << R"({"name":7,"field":"Seven"})"
            << R"(7|key=7|detail=0|label=Seven|type=text|default=-|example=-|hidden=0|adv=0)";
        // The text "true" and the number 1 both leave a flag off.
        QTest::newRow("flags only when exactly true")
            << R"({"name":"f","field":"F","hidden":"true","isAdvanced":1})"
            << R"(f|key=f|detail=0|label=F|type=text|default=-|example=-|hidden=0|adv=0)";
        QTest::newRow("flags true")
            << R"({"name":"f","field":"F","hidden":true,"isAdvanced":true})"
            << R"(f|key=f|detail=0|label=F|type=text|default=-|example=-|hidden=1|adv=1)";
        // An element of type "btn" gives no field, although it has both a name and a label.
        QTest::newRow("button") << R"({"name":"probe","field":"Probe","fieldType":"btn"})"
                                << "";
        QTest::newRow("name and default only") << R"({"name":"ke","default":"grp"})"
                                               << "";
        // A field needs a name that is not empty; the label cannot stand in for it.
        QTest::newRow("empty name") << R"({"name":"","field":"Nameless"})"
                                    << "";
        QTest::newRow("null name") << R"({"name":null,"field":"Nameless"})"
                                   << "";
        QTest::newRow("not an object") << R"("detail=alpha")"
                                       << "";
    }
    void infoElements() {
        QFETCH(QString, element);
        QFETCH(QString, field);
        // The temporary byte array lives until the end of this statement, so the pointer is valid
        // for the whole call to oneBlock.
        const auto schema = oneBlock(("[" + element + "]").toUtf8().constData());
        const auto fields = schema.allFields();
        if (field.isEmpty()) {
            QVERIFY(fields.isEmpty());
            // A rejected element must not turn into a nested block either.
            QVERIFY(schema.sections().at(0).subBlocks().isEmpty());
        } else {
            QCOMPARE(fields.size(), 1);
            QCOMPARE(describe(fields.at(0)), field);
        }
    }

    void infoListMakesNestedBlockEvenWithField() {
        // An "info" list outweighs "field" and "fieldType": the element becomes a block and its
        // label is ignored.
        const auto schema = oneBlock(
            R"([{"name":"Inner","field":"Looks like a field","fieldType":"text","info":[{"name":"x","field":"X"}]}])");
        const SettingBlock &block = schema.sections().at(0);
        QVERIFY(block.fields().isEmpty());
        QCOMPARE(blockNames(block.subBlocks()), QStringList({"Inner"}));
        QCOMPARE(fieldNames(block.allFields()), QStringList({"x"}));
        // Nested blocks never take a name from anywhere else.
        const auto unnamed = oneBlock(R"([{"info":[]}])");
        QCOMPARE(blockNames(unnamed.sections().at(0).subBlocks()), QStringList({""}));
    }

    void possibleOptions() {
        // Name and value stand in for each other when one is missing or null: {"value":2} gives 2
        // for both and {"name":"Off"} gives Off for both. An empty object still makes an option
        // with two empty texts, while "plain" and 7 are skipped because they are not objects.
        const auto schema = oneBlock(R"([{"name":"p","field":"P","fieldType":"select","possible":[
            {"name":"Yes","value":1},{"value":2},{"name":"Off"},"plain",{},{"name":null,"value":true},7]}])");
        const QList<FieldOption> expected{
            {"Yes", "1"}, {"2", "2"}, {"Off", "Off"}, {"", ""}, {"true", "true"}};
        QCOMPARE(schema.allFields().at(0).options(), expected);
        // "possible" must be a list; a single option object gives no options.
        QVERIFY(oneBlock(R"([{"name":"p","field":"P","possible":{"name":"Yes"}}])")
                    .allFields()
                    .at(0)
                    .options()
                    .isEmpty());
    }

    void fixtureOptionsOfMixedShapes() {
        const auto schema =
            KorvaneDefinitions::parseMonitorSettings(fixtureSection("Monitor Settings"));
        const SettingField protocol = schema.sections().at(1).fields().at(0);
        // The position in the fixture is checked by name first, so a moved field shows up here and
        // not as a puzzling difference in the options.
        QCOMPARE(protocol.name(), QStringLiteral("protocol"));
        const QList<FieldOption> expected{
            {"RTSP", "rtsp"}, {"HTTP", "http"}, {"https", "https"}, {"UDP", "UDP"}, {"8", "8"}};
        QCOMPARE(protocol.options(), expected);
    }

    // In a class attribute the word "s1_input" names the selector s1, and each further word
    // starting with "s1_" adds an allowed value. So "s1_input s1_on" reads: the field that
    // declares s1, detail=switch_one, must have the value on.
    void conditions_data() {
        QTest::addColumn<QString>("attributes"); // the class attributes of the field under test
        QTest::addColumn<QStringList>("conditions");
        QTest::newRow("one selector")
            << R"("form-group-class":"s1_input s1_on")" << QStringList{"s1>detail=switch_one:on"};
        QTest::newRow("several values, undeclared selector ignored")
            << R"("form-group-class":"a_input a_x a_y b_input b_z")"
            << QStringList{"a>detail=alpha:x,y"};
        // A selector with no value words makes no condition, so it cannot hide the field.
        QTest::newRow("input word without values")
            << R"("form-group-class":"s1_input other")" << QStringList{};
        QTest::newRow("undeclared selector")
            << R"("form-group-class":"zz_input zz_on")" << QStringList{};
        // The raw string leaves the backslash and t for the JSON parser, which makes a tab of
        // them. Words are split at any of this white space, and the repeated s1_on counts once.
        QTest::newRow("extra spaces and blank words")
            << R"("form-group-class":"  s1_input   s1_on\t s1_auto s1_on ")"
            << QStringList{"s1>detail=switch_one:auto,on"};
        // form-group-class is read before form-group-class-layer although it stands second in the
        // JSON. The later entry for s1 is dropped, not merged, so off is not an allowed value.
        QTest::newRow("first attribute wins for a selector")
            << R"("form-group-class-layer":"s1_input s1_off","form-group-class":"s1_input s1_on")"
            << QStringList{"s1>detail=switch_one:on"};
        QTest::newRow("attributes read in fixed order")
            << R"("form-group-class-layer":"a_input a_x","form-group-class-pre-pre-layer":"s1_input s1_on")"
            << QStringList{"s1>detail=switch_one:on", "a>detail=alpha:x"};
        QTest::newRow("pre-layer before pre-pre-layer")
            << R"("form-group-class-pre-pre-layer":"a_input a_x","form-group-class-pre-layer":"s1_input s1_on")"
            << QStringList{"s1>detail=switch_one:on", "a>detail=alpha:x"};
        // The word a_b_x counts for both selectors: as value b_x of a and as value x of a_b. The
        // word a_b_input only names a selector and does not become the value b_input of a.
        QTest::newRow("nested selector names")
            << R"("form-group-class":"a_input a_b_input a_b_x a_y")"
            << QStringList{"a>detail=alpha:b_x,y", "a_b>ab:x"};
        QTest::newRow("duplicate input word keeps the first")
            << R"("form-group-class":"s1_input s1_on s1_input")"
            << QStringList{"s1>detail=switch_one:on"};
        // A bare "s1_" is an empty value, and unlike no value at all it does make a condition.
        QTest::newRow("empty value word")
            << R"("form-group-class":"s1_input s1_")" << QStringList{"s1>detail=switch_one:"};
        QTest::newRow("numeric attribute") << R"("form-group-class":5)" << QStringList{};
        QTest::newRow("null attribute") << R"("form-group-class":null)" << QStringList{};
    }
    void conditions() {
        QFETCH(QString, attributes);
        QFETCH(QStringList, conditions);
        // The attributes are spliced in as further members of the object, which is why each row
        // writes them as quoted key and value pairs without braces.
        const SettingField field =
            fieldWith(R"({"name":"under_test","field":"T",)" + attributes.toStdString() + "}");
        // Rows that expect no conditions would also match a neighbouring field, so the name proves
        // that the right one was read.
        QCOMPARE(field.name(), QStringLiteral("under_test"));
        QCOMPARE(describe(field.conditions()), conditions);
    }

    void selectorTable() {
        // Selectors count from anywhere in the section, also outside "blocks" and inside
        // options; a later declaration replaces an earlier one; blank ones count for nothing.
        const Json section = Json::parse(R"({
            "presets":[{"selector":"p","name":"outside"}],
            "blocks":{
                "A":{"info":[
                    {"name":"first","field":"F","selector":"s1"},
                    {"name":"choice","field":"C","possible":[{"name":"opt","value":"1","selector":"o"}]},
                    {"name":"","field":"Blank","selector":"b"},
                    {"name":"under_test","field":"T",
                     "form-group-class":"s1_input s1_on p_input p_1 o_input o_2 b_input b_3"}
                ]},
                "B":{"name":"B","info":[{"name":"second","field":"S","selector":"s1"}]}
            }})");
        const auto schema = KorvaneDefinitions::parseAccountSettings(section);
        const SettingField field = schema.sections().at(0).fields().constLast();
        // s1 resolves to "second" from block B although the field stands in A, so the whole
        // section has to be scanned before conditions are resolved. The conditions keep the order
        // of the attribute's words, and b is left out because its declaring name is blank.
        QCOMPARE(describe(field.conditions()),
                 QStringList({"s1>second:on", "p>outside:1", "o>opt:2"}));
    }

    void fixtureConditions() {
        const auto schema =
            KorvaneDefinitions::parseMonitorSettings(fixtureSection("Monitor Settings"));
        // Keyed by name, so the checks below do not depend on where a field stands; a later field
        // of the same name would replace an earlier one.
        QHash<QString, QStringList> byName;
        for (const SettingField &field : schema.allFields())
            byName.insert(field.name(), describe(field.conditions()));
        QCOMPARE(byName.value("host"), QStringList({"h_t>type:h264,jpeg,mjpeg"}));
        QCOMPARE(byName.value("port"), QStringList({"h_t>type:h264"}));
        QCOMPARE(byName.value("detail=stream_vcodec"),
                 QStringList({"h_st>detail=stream_type:flv,hls,mp4"}));
        QCOMPARE(byName.value("detail=hls_list_size"),
                 QStringList({"h_st>detail=stream_type:hls"}));
        // Two selectors make two separate conditions, each tied to its own controlling field.
        QCOMPARE(byName.value("detail=detector_trigger"),
                 QStringList({"h_det>detail=detector:1", "h_m>mode:start"}));
        QCOMPARE(byName.value("detail=detector_lock_timeout"), QStringList());
        // The selector of a dropped block still declares it.
        const auto dropped = KorvaneDefinitions::parseAccountSettings(Json::parse(R"({"blocks":{
            "A":{"isSection":false,"info":[{"name":"detail=dir","field":"D","selector":"h_dir"}]},
            "B":{"info":[{"name":"x","field":"X","form-group-class":"h_dir_input h_dir_ssd"}]}}})"));
        QCOMPARE(describe(dropped.sections().at(1).fields().at(0).conditions()),
                 QStringList({"h_dir>detail=dir:ssd"}));
    }

    // Each row gives a field, the value of detail=switch_one that s1 stands for, and the view. The
    // expected results follow from three things: the conditions, the hidden flag and the advanced
    // flag.
    void visibility_data() {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("switchValue"); // "<absent>" leaves the key out
        QTest::addColumn<bool>("showAdvanced");
        QTest::addColumn<bool>("visible");
        const QString conditioned =
            R"({"name":"f","field":"F","form-group-class":"s1_input s1_on"})";
        const QString hiddenConditioned =
            R"({"name":"f","field":"F","hidden":true,"form-group-class":"s1_input s1_on"})";
        const QString hidden = R"({"name":"f","field":"F","hidden":true})";
        const QString advancedConditioned =
            R"({"name":"f","field":"F","isAdvanced":true,"form-group-class":"s1_input s1_on"})";
        const QString undeclared = R"({"name":"f","field":"F","form-group-class":"q_input q_on"})";
        QTest::newRow("condition met") << conditioned << "on" << true << true;
        QTest::newRow("condition not met") << conditioned << "off" << true << false;
        // A controlling field with no value in the form counts as a condition not met.
        QTest::newRow("controlling value absent") << conditioned << "<absent>" << true << false;
        QTest::newRow("value compared exactly") << conditioned << "On" << true << false;
        QTest::newRow("hidden without conditions") << hidden << "on" << true << false;
        // Conditions that are met override the hidden flag; without conditions, as in the row
        // "hidden without conditions", the flag decides.
        QTest::newRow("hidden, condition met") << hiddenConditioned << "on" << true << true;
        QTest::newRow("hidden, condition not met") << hiddenConditioned << "off" << true << false;
        // In the simple view an advanced field stays away even when its condition is met.
        QTest::newRow("advanced in simple view") << advancedConditioned << "on" << false << false;
        QTest::newRow("advanced in advanced view") << advancedConditioned << "on" << true << true;
        QTest::newRow("advanced, condition not met")
            << advancedConditioned << "off" << true << false;
        // A selector nobody declares leaves the field without conditions, and as it is neither
        // hidden nor advanced it shows in both views.
        QTest::newRow("undeclared selector stays visible") << undeclared << "off" << false << true;
    }
    void visibility() {
        QFETCH(QString, element);
        QFETCH(QString, switchValue);
        QFETCH(bool, showAdvanced);
        QFETCH(bool, visible);
        const SettingField field = fieldWith(element.toStdString());
        // Both entries are decoys set to "on": another field's value, and the controlling field's
        // key without "detail=". A lookup under either would show the field in rows that expect it
        // to stay away.
        FormValues values{{QStringLiteral("detail=alpha"), QStringLiteral("on")},
                          {QStringLiteral("switch_one"), QStringLiteral("on")}};
        if (switchValue != QLatin1String("<absent>"))
            values.insert(QStringLiteral("detail=switch_one"), switchValue);
        QCOMPARE(field.visibleFor(values, showAdvanced), visible);
    }

    void visibilityDefaultsToAdvancedView() {
        const SettingField field = fieldWith(R"({"name":"f","field":"F","isAdvanced":true})");
        // An empty form is enough here, as the field has no conditions; leaving out the second
        // argument means the advanced view.
        QVERIFY(field.visibleFor({}));
        QVERIFY(!field.visibleFor({}, false));
    }

    void visibilityWithSeveralConditions() {
        const auto schema =
            KorvaneDefinitions::parseMonitorSettings(fixtureSection("Monitor Settings"));
        const SettingField trigger = schema.sections().at(3).fields().at(2);
        QCOMPARE(trigger.name(), QStringLiteral("detail=detector_trigger"));
        // Every condition must hold at once: detector is 1 and mode is start. Changing only the
        // mode to record below breaks one of the two, and that is enough to take the field away.
        FormValues values{{"detail=detector", "1"}, {"mode", "start"}};
        QVERIFY(trigger.visibleFor(values));
        values.insert("mode", "record");
        QVERIFY(!trigger.visibleFor(values));
    }
};

QTEST_GUILESS_MAIN(TestDefinitions)
#include "tst_definitions.moc"
