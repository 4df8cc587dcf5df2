/*
 * Scans a message table for an exact name, giving the first match or null.
 */
#include "engine/core/Messages.h"

namespace yc {

const MessageEntry* FindMessage(std::span<const MessageEntry> table, std::string_view name) {
    for (const MessageEntry& entry : table)
        if (entry.name == name) return &entry;
    return nullptr;
}

}  // namespace yc
