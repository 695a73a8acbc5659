#pragma once

#include "support/json.h"

#include <QList>

// Which shapes a list answer may take: a bare array, an object holding the array under a key,
// or both. Anything else reads as an empty list.
struct ListShape {
    bool acceptsArray;
    const char *key; // nullptr when no object form is accepted
};

// Builds one record per object element, in server order; other elements are skipped. The
// answer is taken over and each element is moved into its factory, so large records are not
// copied.
template <typename Record, typename Factory>
[[nodiscard]] QList<Record> readList(Json answer, ListShape shape, Factory factory) {
    Json *items = nullptr;
    if (answer.is_array() && shape.acceptsArray) {
        items = &answer;
    } else if (answer.is_object() && shape.key) {
        const auto it = answer.find(shape.key);
        if (it != answer.end() && it->is_array())
            items = &*it;
    }
    QList<Record> records;
    if (!items)
        return records;
    records.reserve(static_cast<qsizetype>(items->size()));
    for (Json &item : *items) {
        if (item.is_object())
            records.append(factory(std::move(item)));
    }
    return records;
}
