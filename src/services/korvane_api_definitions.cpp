#include "records/korvane_definitions.h"
#include "services/app_logger.h"
#include "services/definitions_load.h"
#include "services/korvane_api.h"

QCoro::Task<MonitorSettingsSchema> KorvaneApi::getMonitorSchema() {
    const auto load = co_await definitions();
    co_return load->monitorSchema();
}

QCoro::Task<AccountSettingsSchema> KorvaneApi::getAccountSchema() {
    const auto load = co_await definitions();
    co_return load->accountSchema();
}

QCoro::Task<std::shared_ptr<DefinitionsLoad>> KorvaneApi::definitions() {
    if (!m_definitionsLoad) {
        m_definitionsLoad = std::make_shared<DefinitionsLoad>();
        loadDefinitions(m_definitionsLoad); // runs on its own; waiters follow its signal
    }
    // Held here so that a sign-out while waiting still delivers this load's outcome, and a
    // load that ends after a sign-out never lands in the next sign-in's cache.
    const std::shared_ptr<DefinitionsLoad> load = m_definitionsLoad;
    co_await load->wait();
    co_return load;
}

QCoro::Task<> KorvaneApi::loadDefinitions(std::shared_ptr<DefinitionsLoad> load) {
    try {
        const Json answer = co_await getJson(QStringLiteral("definitions/") + keSegment());
        const Json &document = KorvaneDefinitions::documentOf(answer);
        auto monitorSchema = KorvaneDefinitions::parseMonitorSettings(
            KorvaneDefinitions::sectionOf(document, "Monitor Settings"));
        auto accountSchema = KorvaneDefinitions::parseAccountSettings(
            KorvaneDefinitions::sectionOf(document, "Account Settings"));
        m_logger.info(
            QStringLiteral("Definitions loaded — monitor: %1 sections, account: %2 sections")
                .arg(monitorSchema.sections().size())
                .arg(accountSchema.sections().size()));
        load->succeed(std::move(monitorSchema), std::move(accountSchema));
    } catch (...) {
        load->fail(std::current_exception());
    }
}
