// PermissionSet::fromJson and its detail accessor.
#include "fuzz_record.h"
#include "records/permission_set.h"

// Builds a permission set from each JSON object in the input and looks up every details key.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    return fuzzRecords(
        data, size, [](Json record) { readDetails(PermissionSet::fromJson(std::move(record))); });
}
