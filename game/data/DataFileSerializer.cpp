/*
 * Turns the save record into a binary object stream and back. Writing lays down a header, one
 * library record, one class record with the member names, types and values, and an end marker.
 * Reading walks the same sequence through a cursor that stops at the first mismatch and leaves a
 * message saying what was wrong. Between the stream and the struct, the values travel as an array
 * of raw 32-bit words, indexed by the member table, which both directions share.
 */
#include "game/data/DataFileSerializer.h"

#include <array>
#include <bit>
#include <cstdio>
#include <optional>
#include <string_view>

namespace yc {
namespace {

// Record kinds of the format that this file meets or names in its messages.
enum RecordType : std::uint8_t {
    kSerializedStreamHeader = 0,
    kClassWithMembersAndTypes = 5,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
};
constexpr std::uint8_t kBinaryTypePrimitive = 0;
constexpr std::uint8_t kPrimitiveInt32 = 8;
constexpr std::uint8_t kPrimitiveSingle = 11;

// The id written in both the header and the class record. The reader accepts another id as long as
// those two places agree.
constexpr std::int32_t kRootId = 1;
// Fills the header's second field when writing; the reader consumes that field without checking
// it.
constexpr std::int32_t kNoHeaders = -1;
constexpr std::int32_t kLibraryId = 2;

struct Member {
    std::string_view name;
    std::uint8_t primitiveType;
};
// The order here is the order written to the file, and an index into this table is also an index
// into MemberBits. BitsOf and FromBits list the fields by hand, so a member added, removed or
// moved here must be changed in both of them too.
constexpr std::array<Member, 6> kMembers{{
    {"sensivity", kPrimitiveSingle},
    {"music_volume", kPrimitiveSingle},
    {"sound_volume", kPrimitiveSingle},
    {"bs_arcade", kPrimitiveInt32},
    {"bs_time", kPrimitiveInt32},
    {"bs_distance", kPrimitiveSingle},
}};

// The raw 4 bytes of each member in kMembers order; floats are kept as bits so NaN payloads survive.
using MemberBits = std::array<std::uint32_t, kMembers.size()>;

MemberBits BitsOf(const DataFile& d) {
    return {std::bit_cast<std::uint32_t>(d.sensivity),    std::bit_cast<std::uint32_t>(d.music_volume),
            std::bit_cast<std::uint32_t>(d.sound_volume), std::bit_cast<std::uint32_t>(d.bs_arcade),
            std::bit_cast<std::uint32_t>(d.bs_time),      std::bit_cast<std::uint32_t>(d.bs_distance)};
}

// The inverse of BitsOf: position 3 must be the same field in both, or values would silently land
// in the wrong member.
DataFile FromBits(const MemberBits& bits) {
    DataFile d;
    d.sensivity = std::bit_cast<float>(bits[0]);
    d.music_volume = std::bit_cast<float>(bits[1]);
    d.sound_volume = std::bit_cast<float>(bits[2]);
    d.bs_arcade = std::bit_cast<std::int32_t>(bits[3]);
    d.bs_time = std::bit_cast<std::int32_t>(bits[4]);
    d.bs_distance = std::bit_cast<float>(bits[5]);
    return d;
}

// The position in the table is the record type's number, so entries can't be reordered. Types 18
// to 20 and those above 22 have no name and give an empty view.
std::string_view RecordName(std::uint8_t type) {
    static constexpr std::array<std::string_view, 18> kNames{"SerializedStreamHeader",
                                                             "ClassWithId",
                                                             "SystemClassWithMembers",
                                                             "ClassWithMembers",
                                                             "SystemClassWithMembersAndTypes",
                                                             "ClassWithMembersAndTypes",
                                                             "BinaryObjectString",
                                                             "BinaryArray",
                                                             "MemberPrimitiveTyped",
                                                             "MemberReference",
                                                             "ObjectNull",
                                                             "MessageEnd",
                                                             "BinaryLibrary",
                                                             "ObjectNullMultiple256",
                                                             "ObjectNullMultiple",
                                                             "ArraySinglePrimitive",
                                                             "ArraySingleObject",
                                                             "ArraySingleString"};
    if (type < kNames.size()) return kNames[type];
    if (type == 21) return "MethodCall";
    if (type == 22) return "MethodReturn";
    return {};
}

std::string DescribeRecord(std::uint8_t type) {
    const std::string_view name = RecordName(type);
    // Picks the article by the first letter: "a ClassWithId record", but "an ObjectNull record".
    if (!name.empty())
        return std::string(std::string_view("AEIOU").find(name[0]) == std::string_view::npos ? "a " : "an ") +
               std::string(name) + " record";
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "an unknown record type 0x%02X", type);
    return buffer;
}

std::string DescribeBinaryType(std::uint8_t type) {
    static constexpr std::array<std::string_view, 8> kNames{
        "Primitive", "String", "Object", "SystemClass", "Class", "ObjectArray", "StringArray", "PrimitiveArray"};
    if (type < kNames.size()) return std::string(kNames[type]);
    return "unknown binary type " + std::to_string(type);
}

std::string DescribePrimitiveType(std::uint8_t type) {
    // Indexed by type number. The empty entries at 0 and 4 hold the place of numbers without a
    // name, so the later names stay aligned; they are reported as unknown.
    static constexpr std::array<std::string_view, 19> kNames{
        "",      "Boolean", "Byte",     "Char",     "",       "Decimal", "Double", "Int16", "Int32", "Int64",
        "SByte", "Single",  "TimeSpan", "DateTime", "UInt16", "UInt32",  "UInt64", "Null",  "String"};
    if (type < kNames.size() && !kNames[type].empty()) return std::string(kNames[type]);
    return "unknown primitive type " + std::to_string(type);
}

// Names from the stream go into log lines: keep them short and printable.
std::string Printable(std::string_view text) {
    constexpr std::size_t kMaxShown = 64;
    std::string shown;
    // The range test works whether char is signed or not: bytes from 0x80 up are either negative
    // or above 0x7f, and become '?' in both cases.
    for (char ch : text.substr(0, kMaxShown)) shown += (ch >= 0x20 && ch < 0x7f) ? ch : '?';
    if (text.size() > kMaxShown) shown += "...";
    return shown;
}

class Writer {
public:
    void Byte(std::uint8_t value) { bytes_.push_back(value); }
    // Writes the low byte first whatever the machine's own byte order: 0x00000102 becomes 02 01 00
    // 00.
    void UInt32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(value >> shift));
    }
    void Int32(std::int32_t value) { UInt32(static_cast<std::uint32_t>(value)); }
    // Writes the byte count in 7-bit groups, low group first, with the high bit set on each group
    // that has another after it. For 300 bytes the first pass writes 0xAC and leaves 2, which is
    // below 0x80 and is written as the last group: AC 02. An empty string is the single byte 0.
    void String(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    // Moves the buffer out, so this is the last call on a writer.
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads fields front to back; each read names what it reads, so a short stream says where it ended.
class Reader {
public:
    // Holds references to the caller's bytes and error string, so both must outlive the reader.
    Reader(std::span<const std::uint8_t> bytes, std::string& error) : bytes_(bytes), error_(error) {}

    bool Byte(std::uint8_t& value, std::string_view what) {
        if (!Need(1, what)) return false;
        value = bytes_[position_++];
        return true;
    }

    // Checks for all four bytes before taking the first, so a failed read leaves the position and
    // the value as they were.
    bool UInt32(std::uint32_t& value, std::string_view what) {
        if (!Need(4, what)) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes_[position_++]) << (8 * i);
        return true;
    }

    bool Int32(std::int32_t& value, std::string_view what) {
        std::uint32_t bits = 0;
        if (!UInt32(bits, what)) return false;
        value = static_cast<std::int32_t>(bits);
        return true;
    }

    // A length-prefixed string: its byte count in 7-bit groups, low group first, then the bytes. The
    // view points into the input.
    bool String(std::string_view& value, std::string_view what) {
        std::uint32_t length = 0;
        // The loop ends by the fifth group at the latest: a set continuation bit makes that group
        // larger than 0x07, which fails. The shift therefore never goes past 28.
        for (int i = 0;; ++i) {
            std::uint8_t group = 0;
            if (!Byte(group, what)) return false;
            // The fifth group holds the top bits of a non-negative 32-bit length: at most 3 bits, no more.
            if (i == 4 && group > 0x07) return Fail("The length prefix of " + std::string(what) + " is malformed.");
            length |= static_cast<std::uint32_t>(group & 0x7f) << (7 * i);
            if (!(group & 0x80)) break;
        }
        // The length comes from the stream, so it is checked against what is left before the view
        // is made.
        if (!Need(length, what)) return false;
        value = std::string_view(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
        return true;
    }

    // Returns false so that callers can record the reason and leave in one statement.
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

private:
    bool Need(std::size_t count, std::string_view what) {
        // The position never passes the end, so this can't wrap below zero. Comparing with what is
        // left, not adding count to the position, avoids overflow for large counts.
        const std::size_t left = bytes_.size() - position_;
        if (count <= left) return true;
        return Fail("End of stream encountered before parsing was completed: the stream ends inside " +
                    std::string(what) + " (at offset " + std::to_string(position_) + ", " + std::to_string(count) +
                    (count == 1 ? " byte" : " bytes") + " needed, " + std::to_string(left) + " left).");
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    std::string& error_;
};

// Library ids declared so far; the class record must name one of them.
class Libraries {
public:
    bool Add(std::int32_t id) {
        // Room for eight ids; a ninth is refused, and ReadLibraries turns that into an error.
        if (count_ == ids_.size()) return false;
        ids_[count_++] = id;
        return true;
    }
    bool Has(std::int32_t id) const {
        // Looks only at the slots filled so far, as the unused ones hold 0 and would otherwise
        // make id 0 seem declared.
        for (std::size_t i = 0; i < count_; ++i) {
            if (ids_[i] == id) return true;
        }
        return false;
    }

private:
    std::array<std::int32_t, 8> ids_{};
    std::size_t count_ = 0;
};

std::optional<std::size_t> MemberIndex(std::string_view name) {
    for (std::size_t i = 0; i < kMembers.size(); ++i) {
        if (kMembers[i].name == name) return i;
    }
    return std::nullopt;
}

// Passes the root id on to the caller, since it can be checked only when the class record is
// reached. The record type is tested before the other fields are read, so a foreign file is
// reported as such and not as a short one.
bool ReadHeader(Reader& in, std::int32_t& rootId) {
    std::uint8_t type = 0;
    if (!in.Byte(type, "the serialization header")) return false;
    if (type != kSerializedStreamHeader) {
        return in.Fail("The stream is not a serialized object graph: it starts with " + DescribeRecord(type) +
                       " instead of a serialization header.");
    }
    std::int32_t headerId = 0, major = 0, minor = 0;
    if (!in.Int32(rootId, "the serialization header") || !in.Int32(headerId, "the serialization header") ||
        !in.Int32(major, "the serialization header") || !in.Int32(minor, "the serialization header")) {
        return false;
    }
    if (major != 1 || minor != 0) {
        return in.Fail("The stream has format version " + std::to_string(major) + "." + std::to_string(minor) +
                       "; only version 1.0 can be read.");
    }
    return true;
}

// Reads library records up to the first record of another kind, whose type goes to `next`.
bool ReadLibraries(Reader& in, Libraries& libraries, std::uint8_t& next) {
    // The type byte of the record that ends the loop is already consumed, so the caller must go by
    // `next` and not read it again. With no library records at all, this returns on the first
    // pass.
    for (;;) {
        if (!in.Byte(next, "the record type after the header")) return false;
        if (next != kBinaryLibrary) return true;
        std::int32_t id = 0;
        std::string_view name;
        if (!in.Int32(id, "a library record") || !in.String(name, "the name of a library")) return false;
        if (!libraries.Add(id)) return in.Fail("The stream declares more libraries than one save record can use.");
    }
}

// The class record of the root object, its members' types, and the members' values.
bool ReadRootObject(Reader& in, std::int32_t rootId, const Libraries& libraries, MemberBits& bits) {
    std::int32_t objectId = 0;
    std::string_view className;
    if (!in.Int32(objectId, "the root object's id") || !in.String(className, "the root object's class name")) {
        return false;
    }
    if (objectId != rootId) {
        return in.Fail("The first object (id " + std::to_string(objectId) + ") is not the root object (id " +
                       std::to_string(rootId) + ").");
    }
    if (className != DataFileSerializer::kClassName) {
        return in.Fail("The root object is of class '" + Printable(className) + "', not " +
                       DataFileSerializer::kClassName + ".");
    }
    const std::string owner = std::string(" of ") + DataFileSerializer::kClassName;
    std::int32_t memberCount = 0;
    if (!in.Int32(memberCount, "the member count" + owner)) return false;
    // Must come before the cast to an unsigned size, which would turn -1 into an enormous count.
    if (memberCount < 0)
        return in.Fail("The member count" + owner + " is negative (" + std::to_string(memberCount) + ").");

    // Stream position -> index in kMembers. A valid record has each member once, so the count can
    // never exceed kMembers.size() without an unknown or repeated name stopping us first.
    std::array<std::size_t, kMembers.size()> order{};
    std::array<bool, kMembers.size()> seen{};
    const auto count = static_cast<std::size_t>(memberCount);
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view name;
        if (!in.String(name, "the member names" + owner)) return false;
        const auto index = MemberIndex(name);
        if (!index) return in.Fail("Unexpected member '" + Printable(name) + "'" + owner + ".");
        if (seen[*index]) return in.Fail("Member '" + std::string(name) + "'" + owner + " appears twice.");
        seen[*index] = true;
        // Members may come in another order than the table's. If bs_time is named first, order[0]
        // becomes 4, and the first type and the first value are then taken as those of bs_time.
        order[i] = *index;
    }
    // Past this loop the count is exactly the table's size: repeats and unknown names have already
    // failed, and here a name left out fails too, including when the count is 0.
    for (std::size_t i = 0; i < kMembers.size(); ++i) {
        if (!seen[i]) return in.Fail("Member '" + std::string(kMembers[i].name) + "'" + owner + " is missing.");
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t binaryType = 0;
        if (!in.Byte(binaryType, "the member types" + owner)) return false;
        if (binaryType != kBinaryTypePrimitive) {
            return in.Fail("Member '" + std::string(kMembers[order[i]].name) + "'" + owner + " has binary type " +
                           DescribeBinaryType(binaryType) + ", not Primitive.");
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t primitiveType = 0;
        if (!in.Byte(primitiveType, "the member types" + owner)) return false;
        const Member& member = kMembers[order[i]];
        // Being the right width is not enough: an Int32 where a Single belongs is refused, as its
        // bits would be read as a quite different number.
        if (primitiveType != member.primitiveType) {
            return in.Fail("Member '" + std::string(member.name) + "'" + owner + " is of type " +
                           DescribePrimitiveType(primitiveType) + ", not " +
                           DescribePrimitiveType(member.primitiveType) + ".");
        }
    }
    std::int32_t libraryId = 0;
    if (!in.Int32(libraryId, "the library id" + owner)) return false;
    // Can be checked only now, since the class record gives its library id after the member types.
    // It relies on ReadLibraries having gathered the declared ids beforehand.
    if (!libraries.Has(libraryId)) {
        return in.Fail("The class " + std::string(DataFileSerializer::kClassName) + " names library id " +
                       std::to_string(libraryId) + ", which no library record declares.");
    }
    // Both member types in the table are four bytes wide, so one raw read serves them all. A type
    // of another width would need its own read here and in Serialize.
    for (std::size_t i = 0; i < count; ++i) {
        if (!in.UInt32(bits[order[i]], "the member values" + owner)) return false;
    }
    return true;
}

}  // namespace

// The order of these calls is the file format: the reader expects the same sequence, so a field
// added or moved here has to be matched there.
std::vector<std::uint8_t> DataFileSerializer::Serialize(const DataFile& data) {
    Writer out;
    out.Byte(kSerializedStreamHeader);
    out.Int32(kRootId);
    out.Int32(kNoHeaders);
    out.Int32(1);  // major version
    out.Int32(0);  // minor version

    out.Byte(kBinaryLibrary);
    out.Int32(kLibraryId);
    out.String(kLibraryName);

    out.Byte(kClassWithMembersAndTypes);
    out.Int32(kRootId);
    out.String(kClassName);
    out.Int32(static_cast<std::int32_t>(kMembers.size()));
    for (const Member& member : kMembers) out.String(member.name);
    // One run of binary types and then one of primitive types, not pairs for each member, as
    // ReadRootObject reads them.
    for (std::size_t i = 0; i < kMembers.size(); ++i) out.Byte(kBinaryTypePrimitive);
    for (const Member& member : kMembers) out.Byte(member.primitiveType);
    out.Int32(kLibraryId);

    for (std::uint32_t bits : BitsOf(data)) out.UInt32(bits);
    out.Byte(kMessageEnd);
    return out.Take();
}

namespace {

// The graph's one root object, read into its members' bits; false, with the reason in `error`, when the
// stream is anything else.
bool ReadGraph(std::span<const std::uint8_t> bytes, MemberBits& bits, std::string& error) {
    // Gives an empty input its own message; otherwise it would be reported as ending inside the
    // header.
    if (bytes.empty()) {
        error = "Attempting to deserialize an empty stream.";
        return false;
    }
    Reader in(bytes, error);
    std::int32_t rootId = 0;
    Libraries libraries;
    std::uint8_t next = 0;
    if (!ReadHeader(in, rootId) || !ReadLibraries(in, libraries, next)) return false;
    // The type byte was already taken by ReadLibraries, so ReadRootObject starts straight at the
    // object id.
    if (next != kClassWithMembersAndTypes) {
        return in.Fail("Expected the class record of the root object, found " + DescribeRecord(next) + ".");
    }
    if (!ReadRootObject(in, rootId, libraries, bits)) return false;
    // One object is read, as the platform's reader does: whatever follows the end record is not ours.
    if (!in.Byte(next, "the end of the message")) return false;
    if (next != kMessageEnd) {
        return in.Fail("Expected the end of the message after the " + std::string(DataFileSerializer::kClassName) +
                       " object, found " + DescribeRecord(next) + ".");
    }
    return true;
}

}  // namespace

Result<DataFile> DataFileSerializer::Deserialize(std::span<const std::uint8_t> bytes) {
    std::string error;
    // The struct is made only after the whole graph, end record included, has been read. A stream
    // that fails halfway gives an error and never a partly filled record.
    MemberBits bits{};
    if (!ReadGraph(bytes, bits, error)) return Fail(std::move(error));
    return FromBits(bits);
}

}  // namespace yc
