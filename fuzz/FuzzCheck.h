// A failed property stops the fuzzer with the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

// The do/while(false) wrapper makes the macro act as one statement, even after an if without
// braces; abort makes the fuzzer record a crash together with the failing input.
#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)
