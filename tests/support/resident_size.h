#pragma once

// AddressSanitizer keeps freed memory in quarantine (256 MB by default), so in that build the
// resident size grows whatever the code does: tests only report its figures there, and
// LeakSanitizer looks for what is not freed instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool residentSizeTells = false;
#elif defined(__has_feature)
constexpr bool residentSizeTells = !__has_feature(address_sanitizer);
#else
constexpr bool residentSizeTells = true;
#endif
