#pragma once
// The GL driver libraries are unloaded when the window's display closes, before the leak checker runs at
// exit; the allocations they keep then have nameless stacks that lsan.supp cannot match. Pinning every
// loaded GL and DRI library (RTLD_NODELETE) keeps their names for the report. Call it once a GL context
// exists. Harmless without the sanitizers.
#include <dlfcn.h>
#include <link.h>

#include <string_view>

namespace yc::e2e {

inline void KeepGlDriverMapped() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            if (path.find("_dri.so") != std::string_view::npos || path.find("libGLX") != std::string_view::npos ||
                path.find("libgallium") != std::string_view::npos) {
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace yc::e2e
