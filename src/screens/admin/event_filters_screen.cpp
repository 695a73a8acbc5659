/*
 * Edits the event filters stored in a monitor's details. load() fetches the monitor, takeMonitor
 * parses its filters into m_filters and selects the first, and the slots then change the selected
 * filter in place through current(), which is null when none is selected. Selectors work with
 * indexes, which the choice lists turn into stored text and back. save() has saveRecord put the
 * filters back into the loaded monitor's details, and runSave sends the record and reports saved
 * or failed.
 */
#include "screens/admin/event_filters_screen.h"

#include "app/app_scope.h"
#include "screens/admin/filter_choices.h"
#include "services/korvane_api.h"
#include "services/session.h"
#include "support/json_text.h"

#include <QPointer>
#include <QVariantMap>

namespace {

// One selector of a filter's actions: its entry in the actions map, what it offers, and the stored
// text it assumes when the map has no such entry.
struct ActionSelector {
    const char *key;
    const char *label;
    std::span<const FilterChoice> choices;
    const char *shownWhenMissing;
};
// chooseAction has the same defaults, "0" for halt and "" for the rest, written out in its
// fallback, so a change to the last column belongs there too.
const std::array<ActionSelector, 5> actionSelectorList{{
    {"halt", "Drop Event", dropEventChoices, "0"},
    {"save", "Save Events", originalOrYesChoices, ""},
    {"webhook", "Legacy Webhook", originalOrYesChoices, ""},
    {"command", "Detector Command", originalOrYesChoices, ""},
    {"record", "Use Record Method", originalOrYesChoices, ""},
}};

// The choices of a condition's selector and the condition's text it edits.
std::optional<std::pair<std::span<const FilterChoice>, QString FilterCondition::*>>
conditionPart(const QString &part) {
    // Each part pairs its choices with a pointer to the member they edit, so chooseConditionPart
    // can write any of them with one statement. p3 has no entry because it is free text, set by
    // setConditionValue; it gives nullopt like an unknown name.
    if (part == QLatin1String("openBracket"))
        return std::pair{std::span<const FilterChoice>(openBracketChoices),
                         &FilterCondition::openBracket};
    if (part == QLatin1String("p1"))
        return std::pair{std::span<const FilterChoice>(eventFieldChoices), &FilterCondition::p1};
    if (part == QLatin1String("p2"))
        return std::pair{std::span<const FilterChoice>(comparisonChoices), &FilterCondition::p2};
    if (part == QLatin1String("closeBracket"))
        return std::pair{std::span<const FilterChoice>(closeBracketChoices),
                         &FilterCondition::closeBracket};
    if (part == QLatin1String("p4"))
        return std::pair{std::span<const FilterChoice>(joinChoices), &FilterCondition::p4};
    return std::nullopt;
}

} // namespace

EventFiltersScreen::EventFiltersScreen(QObject *parent) : QObject(parent) {
    connect(&m_load, &LoadState::changed, this, &EventFiltersScreen::changed);
}

void EventFiltersScreen::setMonitor(const QVariant &monitor) {
    // A variant that does not hold a Monitor gives a default-constructed one. load() asks for this
    // monitor's mid, so the monitor has to be set first.
    m_monitor = monitor.value<Monitor>();
    Q_EMIT monitorChanged();
}

QString EventFiltersScreen::title() const {
    return QStringLiteral("Event Filters · ") + m_monitor.name();
}

QVariantList EventFiltersScreen::filterEntries() const {
    QVariantList entries;
    for (const EventFilter &filter : m_filters)
        entries.append(
            QVariantMap{{QStringLiteral("name"), filter.filterName},
                        {QStringLiteral("enabled"), filter.enabled == QLatin1String("1")}});
    return entries;
}

bool EventFiltersScreen::filterEnabled() const {
    const EventFilter *filter = current();
    return filter && filter->enabled == QLatin1String("1");
}

QVariantList EventFiltersScreen::conditions() const {
    QVariantList rows;
    const EventFilter *filter = current();
    if (!filter)
        return rows;
    const qsizetype count = filter->where.size();
    for (qsizetype i = 0; i < count; ++i) {
        const FilterCondition &condition = filter->where[i];
        // Selectors get positions in their choice lists, while p3 goes out as text. canRemove is
        // false for a lone condition, matching the refusal in removeCondition.
        rows.append(QVariantMap{
            {QStringLiteral("open"), choiceIndex(openBracketChoices, condition.openBracket)},
            {QStringLiteral("field"), choiceIndex(eventFieldChoices, condition.p1)},
            {QStringLiteral("operator"), choiceIndex(comparisonChoices, condition.p2)},
            {QStringLiteral("value"), condition.p3},
            {QStringLiteral("close"), choiceIndex(closeBracketChoices, condition.closeBracket)},
            {QStringLiteral("join"), choiceIndex(joinChoices, condition.p4)},
            {QStringLiteral("hint"), valueHint(condition.p1)},
            {QStringLiteral("isLast"), i == count - 1},
            {QStringLiteral("canRemove"), count > 1}});
    }
    return rows;
}

QVariantList EventFiltersScreen::actionSelectors() const {
    QVariantList selectors;
    const EventFilter *filter = current();
    if (!filter)
        return selectors;
    for (const ActionSelector &selector : actionSelectorList) {
        // A missing entry is shown with its default but not written into the actions, so looking
        // at a filter does not change what a save sends.
        const QString shown = jsonTextAt(filter->actions, selector.key)
                                  .value_or(QString::fromLatin1(selector.shownWhenMissing));
        selectors.append(
            QVariantMap{{QStringLiteral("key"), QString::fromLatin1(selector.key)},
                        {QStringLiteral("label"), QString::fromLatin1(selector.label)},
                        {QStringLiteral("items"), choiceLabels(selector.choices)},
                        {QStringLiteral("index"), choiceIndex(selector.choices, shown)}});
    }
    return selectors;
}

QString EventFiltersScreen::indifference() const {
    const EventFilter *filter = current();
    return filter ? jsonTextOr(filter->actions, "indifference") : QString();
}

QStringList EventFiltersScreen::openBracketLabels() const {
    return choiceLabels(openBracketChoices);
}
QStringList EventFiltersScreen::closeBracketLabels() const {
    return choiceLabels(closeBracketChoices);
}
QStringList EventFiltersScreen::fieldLabels() const {
    return choiceLabels(eventFieldChoices);
}
QStringList EventFiltersScreen::operatorLabels() const {
    return choiceLabels(comparisonChoices);
}
QStringList EventFiltersScreen::joinLabels() const {
    return choiceLabels(joinChoices);
}

Json EventFiltersScreen::saveRecord(const QString &ke) const {
    if (!m_loaded)
        return Json::object();
    // A copy, so the monitor's other settings go back along with the filters and m_loaded stays as
    // fetched.
    Json details = m_loaded->details();
    // The filters are stored as one text value inside the details, not as a nested object.
    details["detector_filters"] = toStd(detectorFiltersText(m_filters));
    return m_loaded->toJson(std::move(details), ke);
}

void EventFiltersScreen::takeMonitor(const Monitor &loaded) {
    m_loaded = loaded;
    m_filters = parseDetectorFilters(loaded.details());
    // Reset first, because selectFilter is skipped for an empty list and the selection and name of
    // an earlier load would remain.
    m_selected = -1;
    m_nameText.clear();
    if (!m_filters.isEmpty())
        selectFilter(0);
    Q_EMIT changed();
}

void EventFiltersScreen::load() {
    m_load.run(AppScope::instance().session()->api().getMonitor(m_monitor.mid()),
               [this](Monitor loaded) { takeMonitor(loaded); });
}

void EventFiltersScreen::selectFilter(int index) {
    // Stored without a range check, since current() tests the range at each use. For an index
    // outside the list m_nameText keeps its former text.
    m_selected = index;
    if (index >= 0 && index < m_filters.size())
        m_nameText = m_filters[index].filterName;
    Q_EMIT changed();
}

void EventFiltersScreen::addFilter() {
    QStringList taken;
    for (const EventFilter &filter : m_filters)
        taken.append(filter.id);
    // Ids key the stored map: a new one that equalled an existing id would replace that filter.
    const QString id = EventFilter::generateIdAvoiding(taken);
    m_filters.append(EventFilter(id, id));
    selectFilter(int(m_filters.size()) - 1);
}

void EventFiltersScreen::deleteFilter() {
    if (!current())
        return;
    m_filters.removeAt(m_selected);
    // Handled apart because std::clamp needs a lower bound no greater than the upper one, and an
    // empty list would give 0 and -1.
    if (m_filters.isEmpty()) {
        m_selected = -1;
        Q_EMIT changed();
        return;
    }
    // The index now refers to the filter after the removed one, or past the end if the last was
    // removed. Of three filters, deleting index 2 leaves two and selects 1; deleting index 0
    // selects 0, the former second.
    selectFilter(std::clamp(m_selected, 0, int(m_filters.size()) - 1));
}

void EventFiltersScreen::setFilterName(const QString &name) {
    // Kept apart from the filter, so the typed text is held even when no filter is selected.
    m_nameText = name;
    if (EventFilter *filter = current())
        filter->filterName = name;
    Q_EMIT changed();
}

void EventFiltersScreen::setFilterEnabled(bool on) {
    if (EventFilter *filter = current()) {
        filter->enabled = on ? QStringLiteral("1") : QStringLiteral("0");
        Q_EMIT changed();
    }
}

void EventFiltersScreen::addCondition() {
    if (EventFilter *filter = current()) {
        filter->where.append(FilterCondition());
        Q_EMIT changed();
    }
}

void EventFiltersScreen::removeCondition(int row) {
    EventFilter *filter = current();
    // A filter that has conditions keeps at least one, and a row outside the list is ignored.
    if (!filter || filter->where.size() <= 1 || row < 0 || row >= filter->where.size())
        return;
    filter->where.removeAt(row);
    Q_EMIT changed();
}

void EventFiltersScreen::chooseConditionPart(int row, const QString &part, int index) {
    EventFilter *filter = current();
    const auto editable = conditionPart(part);
    if (!filter || !editable || row < 0 || row >= filter->where.size())
        return;
    // member says which text to write: for the part "p2", condition.*member is condition.p2.
    const auto &[choices, member] = *editable;
    FilterCondition &condition = filter->where[row];
    // No choice puts back the part's default.
    condition.*member = choiceValue(choices, index).value_or(FilterCondition().*member);
    Q_EMIT changed();
}

void EventFiltersScreen::setConditionValue(int row, const QString &value) {
    // Kept without a redraw: the field that types it already shows it.
    EventFilter *filter = current();
    if (filter && row >= 0 && row < filter->where.size())
        filter->where[row].p3 = value;
}

void EventFiltersScreen::chooseAction(const QString &key, int index) {
    EventFilter *filter = current();
    const auto selector =
        std::find_if(actionSelectorList.cbegin(), actionSelectorList.cend(),
                     [&](const ActionSelector &s) { return key == QLatin1String(s.key); });
    // A key outside actionSelectorList writes nothing, so no stray entry gets into the actions.
    if (!filter || selector == actionSelectorList.cend())
        return;
    // The string_view makes this compare characters; two plain char pointers would compare
    // addresses.
    const QString fallback =
        QString::fromLatin1(selector->key == std::string_view("halt") ? "0" : "");
    filter->actions[selector->key] =
        toStd(choiceValue(selector->choices, index).value_or(fallback));
    Q_EMIT changed();
}

void EventFiltersScreen::setIndifference(const QString &text) {
    // Like setConditionValue, this stores typed text without emitting changed().
    if (EventFilter *filter = current())
        filter->actions["indifference"] = toStd(text);
}

void EventFiltersScreen::save() {
    // Before a monitor has loaded there is nothing to save, and a save under way blocks a second
    // one.
    if (!m_loaded || m_saving)
        return;
    runSave(saveRecord(AppScope::instance().session()->api().ke().value_or(QString())));
}

QCoro::Task<> EventFiltersScreen::runSave(Json record) {
    // The screen may be destroyed during the request. The outcome therefore waits in the locals
    // failure and done, which belong to the coroutine, and members are used again after self has
    // been checked.
    QPointer<EventFiltersScreen> self(this);
    // QCoro tasks start running at once, so the flag is set before save() returns and a second
    // call finds it.
    m_saving = true;
    Q_EMIT changed();
    QString failure;
    bool done = false;
    try {
        co_await AppScope::instance().session()->api().saveMonitor(m_loaded->mid(),
                                                                   std::move(record));
        done = true;
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    // Cleared before saved or failed goes out, so a slot reacting to either can start another
    // save.
    m_saving = false;
    Q_EMIT changed();
    if (done)
        Q_EMIT saved();
    else
        Q_EMIT failed(failure);
}

// The pointer leads into m_filters and holds until that list next changes, so each slot fetches it
// anew.
EventFilter *EventFiltersScreen::current() {
    return m_selected >= 0 && m_selected < m_filters.size() ? &m_filters[m_selected] : nullptr;
}

// For the getters: indexing a const QList does not detach it, so reading causes no copy of shared
// data.
const EventFilter *EventFiltersScreen::current() const {
    return m_selected >= 0 && m_selected < m_filters.size() ? &m_filters[m_selected] : nullptr;
}
