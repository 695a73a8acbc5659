// SubAccount::fromJson and its detail accessor.
#include "fuzz_record.h"
#include "records/sub_account.h"

// Builds a sub-account from each JSON object in the input, then looks up its own details keys and
// one fixed key.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    return fuzzRecords(data, size, [](Json record) {
        const SubAccount account = SubAccount::fromJson(std::move(record));
        readDetails(account);
        (void)account.detail(QStringLiteral("missing"), QString());
    });
}
