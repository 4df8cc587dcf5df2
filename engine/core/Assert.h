#pragma once
// Our own bugs stop the program with a message; asserts stay on in release builds.
#include <cstdio>
#include <cstdlib>

#define YC_ASSERT(condition, message)                                                           \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "%s:%d: assertion failed: %s\n", __FILE__, __LINE__, message); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)
