#pragma once
// Asserts for our own bugs in the drawing layer. Kept on in every build type: a broken mesh or a shader that
// does not compile is a programming error that must not slip into a release quietly.
#include <cstdio>
#include <cstdlib>

#define YC_RENDER_ASSERT(cond, message)                                                                     \
    do {                                                                                                    \
        if (!(cond)) {                                                                                      \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, message); \
            std::abort();                                                                                   \
        }                                                                                                   \
    } while (0)
