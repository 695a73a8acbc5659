#pragma once

#include "support/json.h"

// An answer that explicitly refuses: a JSON object whose "ok" is the boolean false. Operations
// that read no "ok": true fail only on this.
[[nodiscard]] inline bool isRefusal(const Json &answer) {
    if (!answer.is_object())
        return false;
    const auto ok = answer.find("ok");
    return ok != answer.end() && ok->is_boolean() && !ok->get<bool>();
}
