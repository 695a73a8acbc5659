#pragma once

#include "fuzz_json.h"

// Hands every object of the input to use, as list answers hand their elements to a record
// factory: the input itself when it is an object, else each object element of an array.
template <typename Use> int fuzzRecords(const uint8_t *data, size_t size, Use use) {
    return fuzzJson(data, size, [&](Json value) {
        if (value.is_object()) {
            use(std::move(value));
        } else if (value.is_array()) {
            for (Json &item : value) {
                if (item.is_object())
                    use(std::move(item));
            }
        }
    });
}

// Reads every details entry through a record's detail accessor.
template <typename Record> void readDetails(const Record &record) {
    for (const auto &[key, value] : record.details().items())
        (void)record.detail(fromStd(key));
}
