#pragma once

#include "support/json_text.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// Decodes the fuzzer's bytes the way answers are decoded and hands the value on; inputs that
// are not JSON never reach a record factory, so they are skipped.
template <typename Use> int fuzzJson(const uint8_t *data, size_t size, Use use) {
    const auto bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (auto value = parseJson(bytes))
        use(std::move(*value));
    return 0;
}
