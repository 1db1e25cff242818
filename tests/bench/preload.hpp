// The one helper the benchmark's preloaded libraries share: the wrapped
// library's own function, found past the preload.
#pragma once
#include <dlfcn.h>

template <typename Function>
Function next_definition(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
