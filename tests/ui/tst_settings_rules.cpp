/*
 * Checks the logic behind the settings screens by calling it directly, with no server and no
 * window. Small JSON texts become schemas, records and regions; the free functions are compared
 * against expected texts and values, while SettingsForm and RegionEditorScreen are driven through
 * sequences of calls and read back after the steps. The tests keep no state in the class, so they
 * can run alone or in any order. Within a test the order does matter: a form gets its schema
 * before its values, and the editor gets its regions and canvas size before taps.
 */
#include "records/korvane_definitions.h"
#include "records/region.h"
#include "screens/settings/region_canvas.h"
#include "screens/settings/region_editor_screen.h"
#include "screens/settings/setting_field_rules.h"
#include "screens/settings/settings_form.h"
#include "screens/settings/settings_values.h"
#include "support/json_text.h"

#include <QGuiApplication>
#include <QTest>

// The settings screens' rules without a window: how a tile shows a value, which fields and
// blocks show, how values move between a record and the form, and the region editor's geometry
// and editing.
namespace {

// A schema small enough to read: a selector field governs two others; an advanced block; a
// block nested two deep; a "purple" block.
const char *const schemaText = R"({
  "section": "Monitor Settings",
  "blocks": {
    "General": {"isSection": true, "color": "blue", "info": [
      {"name": "name", "field": "Name"},
      {"name": "detail=det", "field": "Detector", "fieldType": "select", "selector": "h_det",
       "default": "0", "possible": [{"name": "Off", "value": "0"}, {"name": "On", "value": "1"}]},
      {"name": "detail=det_scale", "field": "Detector Scale", "fieldType": "number",
       "form-group-class": "h_det_input h_det_1"},
      {"name": "detail=keep", "field": "Keep Days", "fieldType": "number", "isAdvanced": true},
      {"isAdvanced": true, "name": "Tuning", "color": "purple", "info": [
        {"name": "detail=fine", "field": "Fine"},
        {"name": "Deeper", "info": [{"name": "detail=deep", "field": "Deep Value"}]}
      ]}
    ]},
    "Hidden": {"isSection": true, "info": [
      {"name": "detail=ghost", "field": "Ghost", "form-group-class": "h_det_input h_det_1"}
    ]},
    "Expert": {"isSection": true, "isAdvanced": true, "color": "red", "info": [
      {"name": "detail=expert", "field": "Expert"}
    ]}
  }
})";

// Parses the text anew and returns a fresh schema, so tests cannot affect one another through it.
// It goes through the same parser as a real definition; a change to schemaText can therefore shift
// the field ids and the numbers in Block.
SettingsSchema schema() {
    return KorvaneDefinitions::parseMonitorSettings(Json::parse(schemaText));
}

// Turns a field's name into the id that fieldShown and valueOf take, which is its index in
// fields(). The search is linear and the first match wins. Names carry the "detail=" prefix when
// the value lives in the record's details, so "det" alone is not found.
int fieldId(const SettingsForm &form, const QString &name) {
    for (int i = 0; i < form.fields().size(); ++i) {
        if (form.fields()[i].name() == name)
            return i;
    }
    // No field has this id. The tests pass the result straight on, so a name used here has to
    // exist in the schema.
    return -1;
}

// Block ids in the order the form numbers them: sections and their nested blocks depth first.
enum Block { General, Tuning, Deeper, Hidden, Expert };

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table first, and the slot of the same name without the ending then runs once per row.
class TestSettingsRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The columns come before the rows, and their names and types have to match the QFETCH calls
    // in displayValue; a mismatch shows up only at run time.
    void displayValue_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty is not set") << "text"
                                          << ""
                                          << "";
        QTest::newRow("empty password") << "password"
                                        << ""
                                        << "";
        QTest::newRow("one bullet") << "password"
                                    << "x"
                                    << "•";
        // Thirty characters give twelve bullets, while one character gives one. Short passwords
        // thus show their length and long ones stop at the cap.
        QTest::newRow("twelve bullets at most")
            << "password" << QString(30, QLatin1Char('p')) << QString(12, QChar(0x2022));
        // Two of the options in displayValue carry the value "1", "On" and then "Enabled". The
        // label has to come from list order, so "On" is expected.
        QTest::newRow("first matching label") << "select"
                                              << "1"
                                              << "On";
        // No option has the value "7". Showing the raw value keeps a stored choice visible even
        // when the schema does not list it.
        QTest::newRow("unknown choice shows itself") << "select"
                                                     << "7"
                                                     << "7";
        // Spaces and markup have to come through unchanged, so trimming or escaping in the
        // function would fail this row.
        QTest::newRow("text as typed") << "text"
                                       << " a <b>b</b> "
                                       << " a <b>b</b> ";
    }
    void displayValue() {
        QFETCH(QString, type);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        // The same options go in for all rows, including text and password. The repeated "1" is
        // what gives the matching-label row its meaning.
        const QList<FieldOption> options{{"On", "1"}, {"Enabled", "1"}, {"Off", "0"}};
        QCOMPARE(fieldDisplayValue(type, options, value), shown);
    }

    void hintsAndFilters() {
        const Json section = Json::parse(R"({"blocks": {"B": {"info": [
            {"name": "t", "fieldType": "tags", "example": "a,b"},
            {"name": "e", "field": "E", "example": ""},
            {"name": "x", "field": "X", "example": 5}]}}})");
        const auto fields = KorvaneDefinitions::parseAccountSettings(section).allFields();
        // The first field has the example "a,b" but is of type tags, and the type's fixed hint
        // wins over the example.
        QCOMPARE(fieldHint(fields[0]), QStringLiteral("Comma-separated"));
        // An empty example counts as no hint at all, not as "Example: " with nothing after it.
        QCOMPARE(fieldHint(fields[1]), std::nullopt);
        QCOMPARE(fieldHint(fields[2]), QStringLiteral("Example: 5"));

        // The filter only drops characters and does not check that a number results: "12a.5-"
        // loses the letter and keeps the misplaced minus.
        QCOMPARE(filterNumberText("12a.5-"), QStringLiteral("12.5-"));
        // Spaces, the exponent letter and the comma are dropped one by one, so "1e3,4" becomes
        // "134" and not a value near 1000.
        QCOMPARE(filterNumberText(" 1e3,4 "), QStringLiteral("134"));
        // Empty text gives -1, which lies outside the range and so stays distinct from a typed
        // number. Typed numbers are held to 1 to 255: "0" rises to 1, "300" falls to 255, and
        // digits too many for an int also end at 255 instead of failing.
        const QList<std::pair<QString, int>> ints{{"", -1},     {"0", 1},
                                                  {"17", 17},   {"255", 255},
                                                  {"300", 255}, {"99999999999999999999999", 255}};
        for (const auto &[text, value] : ints)
            QCOMPARE(intFieldValue(text), value);
    }

    void visibilityFollowsValuesViewAndSearch() {
        SettingsForm form(SettingsForm::Kind::Monitor);
        // The schema has to be set before seeding, because seedFormValues walks form.fields() to
        // decide which values to pick from the record.
        form.setSchema(schema());
        const Json record = Json::parse(R"({"name": "Cam", "details": {}})");
        form.seed(seedFormValues(form.fields(), record, record["details"]));
        const int scale = fieldId(form, "detail=det_scale");
        const int keep = fieldId(form, "detail=keep");

        // Simple view: the detector's scale waits for the detector; advanced parts are away.
        QVERIFY(!form.fieldShown(scale));
        // Keep Days is advanced itself, while its section General is not, so the field goes and
        // the card stays.
        QVERIFY(!form.fieldShown(keep));
        QVERIFY(form.blockShown(General));
        QVERIFY(form.blockShown(Hidden)); // a monitor section card shows even when empty
        QVERIFY(!form.blockShown(Expert));
        QVERIFY(!form.blockShown(Tuning));
        QVERIFY(!form.blockShown(Deeper)); // not inside a block that is away
        // The first section starts open and the others closed. Being shown and being expanded are
        // separate: Hidden is shown here but folded.
        QVERIFY(form.sectionExpanded(General));
        QVERIFY(!form.sectionExpanded(Hidden));

        // set takes the field's name, not its id. The value "1" matches the class h_det_1 on
        // Detector Scale, so the field appears without another call, and the form now differs from
        // its seeded values.
        form.set("detail=det", "1");
        QVERIFY(form.fieldShown(scale));
        QVERIFY(form.dirty());
        form.setShowAdvanced(true);
        QVERIFY(form.fieldShown(keep));
        // Deeper is not marked advanced. It comes and goes with Tuning, the block around it.
        QVERIFY(form.blockShown(Expert) && form.blockShown(Tuning) && form.blockShown(Deeper));

        // The search narrows fields by label or key; sections without a match fold away and
        // those with one open.
        form.setFilter("deep");
        // Only Deep Value matches, two blocks down. Its parents General and Tuning have to stay,
        // or the match would have nowhere to show.
        QVERIFY(form.blockShown(General) && form.blockShown(Tuning) && form.blockShown(Deeper));
        QVERIFY(!form.fieldShown(scale));
        QVERIFY(!form.blockShown(Hidden) && !form.blockShown(Expert));
        QVERIFY(form.sectionExpanded(General));
        form.setFilter("KEEP");
        // The upper-case search finds "Keep Days", so case is ignored. General stays for this
        // field, and Tuning goes because nothing inside it matches.
        QVERIFY(form.fieldShown(keep));
        QVERIFY(!form.blockShown(Tuning));
        form.setShowAdvanced(false);
        // Search and view apply together: the filter is still "KEEP" when the simple view takes
        // its one match away.
        QVERIFY(form.noMatch()); // its only match is advanced
        form.setFilter("");
        QVERIFY(!form.noMatch());
        // Hiding a field or narrowing the search must not lose what was entered, so the "1" set
        // earlier is still there.
        QCOMPARE(form.valueOf(fieldId(form, "detail=det")), QStringLiteral("1"));
    }

    void accountRulesAndColours() {
        SettingsForm form(SettingsForm::Kind::Account);
        form.setSchema(KorvaneDefinitions::parseAccountSettings(Json::parse(R"({"blocks": {
                "First": {"info": [{"name": "detail=a", "field": "A", "hidden": true}]},
                "Second": {"isAdvanced": true, "info": [
                    {"name": "detail=b", "field": "B", "isAdvanced": true}]}}})")));
        // An empty map is enough here, since visibility depends on the schema alone.
        form.seed({});
        // On a monitor form a section with no visible field keeps its card, as Hidden does above;
        // on an account form it disappears.
        QVERIFY(!form.blockShown(0));     // nothing to show: takes no room
        QVERIFY(form.sectionExpanded(0)); // yet it is the first: no other card opens
        // The section is marked advanced and setShowAdvanced has not been called, yet it shows,
        // unlike Expert on the monitor form.
        QVERIFY(form.blockShown(1));
        QVERIFY(form.fieldShown(1)); // advanced fields always show here
        QVERIFY(!form.sectionExpanded(1));

        using Kind = SettingsForm::Kind;
        QCOMPARE(SettingsForm::blockColor(Kind::Account, "purple"), QStringLiteral("#ff9c27b0"));
        // The same name can have a colour on one kind of form and none on the other. QString()
        // also compares equal to an empty string that is not null.
        QCOMPARE(SettingsForm::blockColor(Kind::Monitor, "purple"), QString());
        QCOMPARE(SettingsForm::blockColor(Kind::Monitor, "gray"), QStringLiteral("#ff757575"));
        QCOMPARE(SettingsForm::blockColor(Kind::Monitor, ""), QString());
    }

    void seedingAndWriting() {
        const auto fields = schema().allFields();
        const Json record =
            Json::parse("{\"name\": 10, \"mode\": \"start\",\n"
                        "            \"details\": \"{\\\"det\\\": \\\"1\\\", \\\"fine\\\": null, "
                        "\\\"keep\\\": 1.0, \\\"other\\\": [1]}\"}");
        // The record holds its details as JSON text inside JSON, hence the doubled escapes above.
        // This turns the text into an object before the fields are looked up.
        const Json details = detailsObject(record["details"]);
        const FormValues values = seedFormValues(fields, record, details);
        QCOMPARE(values.value("name"), QStringLiteral("10"));
        QCOMPARE(values.value("detail=det"), QStringLiteral("1"));
        // The number 1.0 keeps its fraction as text. Going through an integer would give "1" and
        // change the stored value on the next save.
        QCOMPARE(values.value("detail=keep"), QStringLiteral("1.0"));
        QCOMPARE(values.value("detail=fine"), QString()); // null counts as absent, no default
        // The record has no "deep" key, but the field still gets an entry. Seeding fills in one
        // value per field, which the size check below relies on.
        QVERIFY(values.contains("detail=deep"));
        QCOMPARE(values.size(), fields.size());

        // writeFormValues changes its last two arguments in place, so it gets copies and the
        // originals stay as they were.
        Json out = record;
        Json outDetails = details;
        writeFormValues(fields, values, out, outDetails);
        // Form values are written back as text: the record's number 10 becomes "10".
        QVERIFY(out["name"] == Json("10"));
        // Neither "mode" nor the details' "other" is in the schema. Such keys pass through with
        // their type intact, here a text and a list.
        QVERIFY(out["mode"] == Json("start"));
        QVERIFY(outDetails["other"] == Json::parse("[1]"));
        // If the keys were sorted, the newly written "deep" would come first. Finding "det" there
        // shows that the stored order survives.
        QVERIFY(outDetails.begin().key() == "det"); // keys keep their places
        // The key was absent before. Writing adds it with empty text, since the form has an entry
        // for it.
        QVERIFY(outDetails["deep"] == Json(""));

        for (const char *text : {"{}", "[]", "not json", "5"})
            QVERIFY(detailsObject(Json(text)) == Json::object());
        // Details may arrive as text or as a real object, and both give the same kind of result.
        // The extra parentheses in the next check keep the comma inside the braces from splitting
        // the macro's arguments.
        QVERIFY(detailsObject(Json(R"({"a": 1})")) == Json::parse(R"({"a": 1})"));
        QVERIFY(detailsObject(Json{{"b", 2}}) == (Json{{"b", 2}}));
    }

    void import_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QStringList>("names"); // the fields it gives values to
        QTest::newRow("object with details") << R"({"name": "X", "details": {"det": 1}})" << true
                                             << QStringList{"name", "detail=det"};
        // The text form of details is unpacked too. "unknown" is in no field of the schema, so it
        // is left out without making the import fail.
        QTest::newRow("details as text")
            << "{\"details\": \"{\\\"fine\\\": \\\"f\\\", \\\"unknown\\\": 1}\"}" << true
            << QStringList{"detail=fine"};
        // "det" at the top level does not reach the field detail=det, because a detail is looked
        // for only inside details.
        QTest::newRow("no details: top level only")
            << R"({"name": "Y", "det": "top"})" << true << QStringList{"name"};
        // A null neither clears a field nor counts as an error: the import is readable but brings
        // no values.
        QTest::newRow("nulls are skipped")
            << R"({"name": null, "details": {"deep": null}})" << true << QStringList{};
        QTest::newRow("details of another type count as none")
            << R"({"details": 5, "name": "Z"})" << true << QStringList{"name"};
        QTest::newRow("a list") << "[1, 2]" << false << QStringList{};
        // Stricter than detailsObject, which turns the text "[]" into an empty object. Here the
        // whole import is refused.
        QTest::newRow("details as the text []") << R"({"details": "[]"})" << false << QStringList{};
        QTest::newRow("not JSON") << "{name:" << false << QStringList{};
    }
    void import() {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(QStringList, names);
        // An empty optional means the text could not be used; an empty map means it was fine but
        // had nothing for the form. The rows test both.
        const auto values = importFormValues(schema().allFields(), text);
        QCOMPARE(values.has_value(), readable);
        if (values) {
            QStringList keys = values->keys();
            // Both lists are sorted so that the order of the map's keys plays no part. Only the
            // names are compared, not the values.
            keys.sort();
            names.sort();
            QCOMPARE(keys, names);
        }
    }

    void regionReading_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("stored"); // toJson, compact
        // Four of the settings have defaults of their own, but max_sensitivity stays empty text,
        // so "not set" differs from a number.
        QTest::newRow("defaults") << "{}"
                                  << R"({"name":"Region","sensitivity":10,"max_sensitivity":"",)"
                                     R"("threshold":1,"color_threshold":9,"points":[]})";
        // Settings are cut and coordinates rounded: 12.9 gives 12, while "20.6" gives 21. Halves
        // go away from zero, so 2.5 and -2.5 give 3 and -3. Text that is no number falls back to
        // the default 9 for a threshold and to 0 for a coordinate. A point needs two entries: [1]
        // and 7 are dropped, and the 9 after a pair is ignored.
        QTest::newRow("numbers and texts")
            << R"({"name": 5, "sensitivity": "25", "max_sensitivity": 200, "threshold": 12.9,)"
               R"( "color_threshold": "x", "points": [[10.4, "20.6"], ["a", 5], [1], 7, [2.5, -2.5, 9]]})"
            << R"({"name":"5","sensitivity":25,"max_sensitivity":"200","threshold":12,)"
               R"("color_threshold":9,"points":[[10,21],[0,5],[3,-3]]})";
        // A value too big for an int ends at the largest int, and -7.9 is cut towards zero to -7.
        // Reading does not apply the 1 to 255 limit of the number inputs.
        QTest::newRow("null and huge")
            << R"({"sensitivity": null, "threshold": 1e30,)"
               R"( "color_threshold": -7.9})"
            << R"({"name":"Region","sensitivity":10,"max_sensitivity":"",)"
               R"("threshold":2147483647,"color_threshold":-7,"points":[]})";
    }
    void regionReading() {
        QFETCH(QString, json);
        QFETCH(QString, stored);
        // The compact text is compared as a whole, so the order of the keys and the type of each
        // value are checked as well.
        QCOMPARE(toJsonText(Region::fromJson(Json::parse(json.toStdString())).toJson()), stored);
    }

    void regionsInDetails() {
        const QSize frame(640, 480);
        // The starting region covers three fifths of each side from the top left corner: 0.6 × 640
        // = 384 and 0.6 × 480 = 288.
        const QList<QPointF> topLeft{{0, 0}, {0, 288}, {384, 288}, {384, 0}};
        for (const Json &details :
             {Json::parse(R"({"cords": "{}"})"), Json::object(),
              Json::parse(R"({"cords": "not json"})"), Json::parse(R"({"cords": "[1]"})"),
              Json::parse(R"({"cords": 5})")}) {
            // Empty, absent, unreadable and wrongly typed cords all lead to one starting region,
            // so the list is not empty in these cases.
            const QList<Region> regions = parseRegions(details, frame);
            QCOMPARE(regions.size(), 1);
            QCOMPARE(regions[0].name, QStringLiteral("Region 1"));
            QCOMPARE(regions[0].points, topLeft);
        }
        const QList<Region> mixed = parseRegions(
            Json::parse(R"({"cords": {"a": {"name": "Door"}, "b": 3, "c": {"name": "Yard"}}})"),
            frame);
        // The entry "b" is a number, not an object, but keeps its place in the list. Its name
        // comes from that place: index 1 gives "Region 2". Here cords is an object, while the
        // cases above also use text.
        QCOMPARE(mixed.size(), 3);
        QCOMPARE(mixed[1].name, QStringLiteral("Region 2"));
        QCOMPARE(mixed[2].name, QStringLiteral("Yard"));

        // Same names: the later one wins; the text keeps region order.
        QList<Region> twins{Region::fromJson(Json{{"name", "A"}, {"threshold", 2}}),
                            Region::fromJson(Json{{"name", "B"}}),
                            Region::fromJson(Json{{"name", "A"}, {"threshold", 3}})};
        const Json cords = Json::parse(cordsText(twins).toStdString());
        // The text is keyed by name, so three regions with two names leave two entries. A keeps
        // its first place but takes threshold 3 from the last region.
        QCOMPARE(int(cords.size()), 2);
        QVERIFY(cords.begin().key() == "A");
        QVERIFY(cords["A"]["threshold"] == Json(3));

        QCOMPARE(
            detectorFrame(Json::parse(R"({"detector_scale_x": "1280", "detector_scale_y": 720})"))
                .size,
            QSize(1280, 720));
        for (const char *bad : {R"({"detector_scale_x": 0})", R"({"detector_scale_y": "-4"})"}) {
            // A size that cannot be used is replaced by 640 by 480 and flagged, so that scales can
            // still be worked out from it.
            const DetectorFrame fallback = detectorFrame(Json::parse(bad));
            QVERIFY(!fallback.usable);
            QCOMPARE(fallback.size, QSize(640, 480));
        }
    }

    void geometry() {
        const QList<Region> regions{Region::fromJson(Json::parse(R"({"points": [[100, 100]]})")),
                                    Region::fromJson(Json::parse(R"({"points": [[50, 50]]})"))};
        // Drawn at half scale: (50, 50) and (25, 25).
        QCOMPARE(hitTest(regions, {50 + 21.9, 50}, 0.5, 0.5).region, 0);
        QVERIFY(!hitTest(regions, {50 + 22, 50}, 0.5, 0.5).isHit());
        QCOMPARE(hitTest(regions, {25, 25 + 21.9}, 0.5, 0.5).region, 1);
        // Both in reach: the first in list order.
        QCOMPARE(hitTest(regions, {37.5, 37.5}, 0.5, 0.5).region, 0);

        const QSize frame(640, 480);
        // The point is divided by the scale first and then held to the frame: (-5, 10) becomes
        // (-10, 20) and then (0, 20). The far edges count as inside, so the next check ends at 640
        // and 480 exactly.
        QCOMPARE(toDetector({-5, 10}, 0.5, 0.5, frame), QPointF(0, 20));
        QCOMPARE(toDetector({400, 300}, 0.5, 0.5, frame), QPointF(640, 480));
        QCOMPARE(toDetector({101, 51}, 0.5, 0.5, frame), QPointF(202, 102));

        QCOMPARE(centroid({{0, 0}, {0, 6}, {6, 6}, {6, 0}}), QPointF(3, 3));
        // Points on a line enclose no area, and the area formula would divide by zero, so their
        // mean is used.
        QCOMPARE(centroid({{0, 0}, {5, 5}, {10, 10}}), QPointF(5, 5)); // a line: the mean
        QCOMPARE(centroid({{0, 0}, {3, 0}, {3, 3}}), QPointF(2, 1));

        QCOMPARE(regionColor(0), QColor::fromRgba(0xFF2196F3));
        QCOMPARE(regionColor(9), QColor::fromRgba(0xFF4CAF50));
    }

    void editingWithUndo() {
        RegionEditorScreen editor;
        editor.setRegions(
            {Region::fromJson(
                 Json::parse(R"({"name": "A", "points": [[0, 0], [100, 0], [100, 100]]})")),
             Region::fromJson(Json::parse(R"({"name": "B", "points": [[300, 300]]})"))},
            {640, 480});
        // Taps and drags come in canvas pixels and need this size to be converted: 320 over 640
        // gives the scale 0.5.
        editor.setCanvasSize(320, 240); // half scale
        QCOMPARE(editor.selectedRegion(), 0);
        QVERIFY(!editor.dirty());

        editor.tap(150, 150); // near B's vertex: selects it, adds nothing
        QCOMPARE(editor.selectedRegion(), 1);
        QCOMPARE(editor.selectedPoint(), 0);
        QCOMPARE(editor.pointCount(), 1);
        // Selecting is not an edit, so it leaves the regions clean and adds no undo step.
        QVERIFY(!editor.dirty());

        editor.tap(200, 20); // far from every vertex: a vertex of B
        QCOMPARE(editor.pointCount(), 2);
        // The tap at (200, 20) is divided by 0.5. The new vertex goes to B, the selected region,
        // and becomes the selected point.
        QCOMPARE(editor.regions()[1].points[1], QPointF(400, 40));
        QCOMPARE(editor.selectedPoint(), 1);

        // Nudging works in detector pixels, not canvas ones: 400 + 10 gives 410, and 40 - 100 is
        // held at 0.
        editor.nudge(10, -100); // clamped to the frame
        QCOMPARE(editor.regions()[1].points[1], QPointF(410, 0));
        QCOMPARE(editor.verticesText(), QStringLiteral("2 points  Selected: (410, 0)"));

        // B is still selected, but a drag picks up vertices of other regions too and moves the
        // selection to A.
        editor.dragStart(0, 0); // A's first vertex
        editor.dragUpdate(10, 10);
        editor.dragUpdate(400, 400);
        editor.dragEnd();
        // The last update asks for (800, 800), which the frame cuts to (640, 480). The update
        // before it leaves no trace of its own.
        QCOMPARE(editor.regions()[0].points[0], QPointF(640, 480));
        QCOMPARE(editor.selectedRegion(), 0);

        // Long press on B's vertex leaves the selection of A alone.
        QVERIFY(editor.longPress(150, 150));
        QCOMPARE(editor.regions()[1].points.size(), 1);
        QCOMPARE(editor.selectedRegion(), 0);
        QCOMPARE(editor.selectedPoint(), 0);

        editor.setRegionName("Ga");
        editor.setRegionName("Gate"); // one edit for the keystrokes of one name
        editor.setSensitivity(40);
        QVERIFY(editor.dirty());

        editor.undo(); // sensitivity
        QCOMPARE(editor.sensitivity(), 10);
        editor.undo(); // the name
        // The name goes straight back to "A" and not to "Ga", because the two name changes were
        // merged into one step.
        QCOMPARE(editor.regionName(), QStringLiteral("A"));
        editor.undo(); // the long press
        QCOMPARE(editor.regions()[1].points.size(), 2);
        editor.undo(); // the drag, one step for the whole gesture
        QCOMPARE(editor.regions()[0].points[0], QPointF(0, 0));
        editor.redo();
        QCOMPARE(editor.regions()[0].points[0], QPointF(640, 480));
        editor.undo();
        editor.undo(); // nudge
        editor.undo(); // tap
        // Six steps were recorded: tap, nudge, drag, long press, name and sensitivity. With all of
        // them undone the regions equal the loaded ones, so the editor is clean again.
        QVERIFY(!editor.canUndo());
        QVERIFY(!editor.dirty());
        QVERIFY(editor.canRedo());
        editor.addRegion(); // a new edit drops what could be redone
        QVERIFY(!editor.canRedo());
        QCOMPARE(editor.regionName(), QStringLiteral("Region 3"));

        // Deleting the first of three selects the new first; the last leaves none.
        editor.selectRegion(0);
        editor.deleteSelectedRegion();
        // The index stays 0 but now means B, which moved up into the freed place.
        QCOMPARE(editor.selectedRegion(), 0);
        QCOMPARE(editor.regionName(), QStringLiteral("B"));
        editor.deleteSelectedRegion();
        editor.deleteSelectedRegion();
        // With no region left the index is -1, which the tap below has to cope with.
        QCOMPARE(editor.selectedRegion(), -1);
        QVERIFY(editor.chips().isEmpty());
        editor.tap(10, 10); // nothing selected: nothing happens
        QVERIFY(editor.regions().isEmpty());
    }
};

int main(int argc, char *argv[]) {
    // The application object has to exist before the editor and form objects are created, and it
    // outlives the test because locals are destroyed in reverse order.
    QGuiApplication app(argc, argv);
    TestSettingsRules test;
    // The exit code is the number of failed tests, so zero means success to whatever started the
    // program.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings_rules.moc"
