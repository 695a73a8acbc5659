// Monitor::fromJson, and the save record built back from it.
#include "fuzz_record.h"
#include "records/monitor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    return fuzzRecords(data, size, [](Json record) {
        const Monitor monitor = Monitor::fromJson(std::move(record));
        (void)isActive(monitor);
        (void)monitor.isBase64();
        (void)monitor.toJson(monitor.details(), QStringLiteral("grp"));
    });
}
