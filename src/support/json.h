#pragma once

#include <nlohmann/json.hpp>

// Server data keeps its key order end to end: every JSON value in the client is ordered.
using Json = nlohmann::ordered_json;
