// ApiKey::fromJson and its detail accessor.
#include "fuzz_record.h"
#include "records/api_key.h"

// Builds an API key from each JSON object in the input, then reads its details by present and
// absent keys.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    return fuzzRecords(data, size, [](Json record) {
        const ApiKey key = ApiKey::fromJson(std::move(record));
        readDetails(key);
        (void)key.detail(QStringLiteral("missing"), QString());
    });
}
