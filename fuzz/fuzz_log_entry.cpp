// KorvaneLog::fromJson.
#include "fuzz_record.h"
#include "records/korvane_log.h"

// Builds a log entry from each JSON object in the input and reads back its level, message and
// time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    return fuzzRecords(data, size, [](const Json &record) {
        const KorvaneLog log = KorvaneLog::fromJson(record);
        (void)log.level();
        (void)log.message();
        (void)log.time();
    });
}
