// Whether the tests run in the sanitized build, where some faults cannot be made: its
// allocator ends the process where a plain one throws std::bad_alloc, and it takes more
// address space than a limit for such a fault leaves.
#pragma once

namespace lumivex::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace lumivex::testing
