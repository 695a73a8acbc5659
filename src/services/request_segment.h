#pragma once

#include <QString>

// One path segment of a request, taken from server data or from the caller: percent-encoded as a
// single segment. "." and ".." are refused with a KorvaneException, because address resolution
// drops or climbs them whatever their encoding, and the request would reach another resource.
[[nodiscard]] QString requestSegment(const QString &text);
