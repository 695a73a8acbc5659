// FileBinEntry::fromJson and its derived values.
#include "fuzz_record.h"
#include "records/file_bin_entry.h"

// Builds a file bin entry from each JSON object in the input, then runs the getters that compute
// their result on each call.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    return fuzzRecords(data, size, [](Json record) {
        const FileBinEntry entry = FileBinEntry::fromJson(std::move(record));
        (void)entry.humanSize();
        (void)entry.isVideo();
        (void)entry.detailStart();
        (void)entry.detailEnd();
    });
}
