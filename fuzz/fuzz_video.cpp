// VideoRecording::fromJson and its derived values.
#include "fuzz_record.h"
#include "records/video_recording.h"

// Builds a recording from each JSON object in the input, then asks for its duration and its size
// label.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    return fuzzRecords(data, size, [](const Json &record) {
        const VideoRecording video = VideoRecording::fromJson(record);
        (void)video.duration();
        (void)video.sizeLabel();
    });
}
