// KorvaneEvent::fromJson.
#include "fuzz_record.h"
#include "records/korvane_event.h"

// Builds an event from each JSON object in the input and converts its time to milliseconds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    return fuzzRecords(data, size, [](const Json &record) {
        (void)KorvaneEvent::fromJson(record).time().toMSecsSinceEpoch();
    });
}
