#pragma once
// The save file's format: one MS-NRBF object graph holding a single IO+DataFile object, byte for byte
// what the platform's standard binary serializer writes for it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "game/data/DataFile.h"

namespace yc {

class DataFileSerializer {
public:
    // The module the record's class is declared in, as the library record names it.
    static constexpr const char* kLibraryName =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr const char* kClassName = "IO+DataFile";

    static std::vector<std::uint8_t> Serialize(const DataFile& data);

    // Reads a graph written by any conforming writer: any library name, members in any order. Anything
    // else (another class, a missing or mistyped member, a truncated or foreign stream) fails with a
    // message saying what was wrong. Safe on arbitrary bytes: no length in the stream is trusted beyond
    // what is left of it, and only the message is allocated.
    static Result<DataFile> Deserialize(std::span<const std::uint8_t> bytes);
};

}  // namespace yc
