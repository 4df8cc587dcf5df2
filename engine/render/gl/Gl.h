#pragma once
// The GL entry points, through libepoxy. Only engine .cpp files include this folder.
#include <epoxy/gl.h>
