#pragma once

namespace yc {

enum class AudioBackendKind {
    Auto,      // the output device when one opens, else Null
    Device,    // OpenAL Soft's default output device
    Loopback,  // OpenAL Soft rendering into memory on request (ALC_SOFT_loopback)
    Null,      // no output; play state kept exactly from clip length and pitch
};

}  // namespace yc
