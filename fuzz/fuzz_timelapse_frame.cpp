// TimelapseFrame::fromJson with a monitor's timelapse address.
#include "fuzz_record.h"
#include "records/timelapse_frame.h"

// Builds a timelapse frame from each JSON object in the input and one fixed base address, then
// reads its address and its time in milliseconds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    return fuzzRecords(data, size, [](const Json &record) {
        const TimelapseFrame frame = TimelapseFrame::fromJson(
            record, QStringLiteral("http://127.0.0.1:8080/T0KEN/timelapse/grp/m1"));
        (void)frame.url();
        (void)frame.time().toMSecsSinceEpoch();
    });
}
