#pragma once
// Our own bugs stop the program with a message; asserts stay on in every build type, so a broken mesh, a
// shader that does not compile or a voice that is not there cannot slip into a release quietly.
#include <cstdio>
#include <cstdlib>

#define YC_ASSERT(condition, message)                                                                            \
    do {                                                                                                         \
        if (!(condition)) {                                                                                      \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #condition, message); \
            std::abort();                                                                                        \
        }                                                                                                        \
    } while (0)
