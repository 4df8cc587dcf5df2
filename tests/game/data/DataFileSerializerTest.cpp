/*
 * Checks that a `DataFile` record is written in one exact byte layout, and that the reader accepts
 * equivalent streams and turns down bad ones with a telling message. The expected bytes are
 * spelled out in hex and serve both as the reference for the writer and as raw material that later
 * tests cut, patch and mutate. A small stream builder, independent of the serializer under test,
 * produces variants with other ids, member orders or types. Decoded records are compared by their
 * bit patterns. The last tests feed the reader truncated, mutated and random bytes in bulk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataFileSerializer.h"
#include "tests/support/ResultChecks.h"

namespace yc {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Pairs up hex digits, first digit high: "4f" gives 4 << 4 | 15 = 0x4f. Only lowercase letters
// count as digits; an uppercase one would be skipped like a space and shift the pairing of all
// that follows.
Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    // The first digit of an unfinished pair, or -1 between pairs. It survives skipped characters,
    // so spacing may fall anywhere, and a lone digit at the end of the text is dropped.
    int high = -1;
    for (char ch : hex) {
        int nibble = -1;
        if (ch >= '0' && ch <= '9') nibble = ch - '0';
        if (ch >= 'a' && ch <= 'f') nibble = ch - 'a' + 10;
        if (nibble < 0) continue;
        if (high < 0) {
            high = nibble;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | nibble));
            high = -1;
        }
    }
    return bytes;
}

// The default record, as the platform's standard serializer lays it out.
const Bytes kDefaultRecord = FromHex(
    // header: record 0, root id 1, header id -1, version 1.0
    "00 01000000 ffffffff 01000000 00000000"
    // library record 12, id 2, name of 70 (0x46) bytes
    "0c 02000000 46"
    "41 73 73 65 6d 62 6c 79 2d 43 53 68 61 72 70 2c 20 56 65 72 73 69 6f 6e 3d 30 2e 30 2e 30 2e 30 2c 20"
    "43 75 6c 74 75 72 65 3d 6e 65 75 74 72 61 6c 2c 20 50 75 62 6c 69 63 4b 65 79 54 6f 6b 65 6e 3d 6e 75 6c 6c"
    // class with members and types 5, object id 1, "IO+DataFile", 6 members
    "05 01000000 0b 49 4f 2b 44 61 74 61 46 69 6c 65 06000000"
    "09 73 65 6e 73 69 76 69 74 79"           // sensivity
    "0c 6d 75 73 69 63 5f 76 6f 6c 75 6d 65"  // music_volume
    "0c 73 6f 75 6e 64 5f 76 6f 6c 75 6d 65"  // sound_volume
    "09 62 73 5f 61 72 63 61 64 65"           // bs_arcade
    "07 62 73 5f 74 69 6d 65"                 // bs_time
    "0b 62 73 5f 64 69 73 74 61 6e 63 65"     // bs_distance
    "00 00 00 00 00 00"                       // all Primitive
    "0b 0b 0b 08 08 0b"                       // Single, Single, Single, Int32, Int32, Single
    "02000000"                                // library id
    // values: 2.0f, 1.0f, 1.0f, 0, 0, 0.0f
    "00000040 0000803f 0000803f 00000000 00000000 00000000"
    // message end
    "0b");

// Writes streams that differ from the standard one in chosen ways, to show what the reader accepts.
struct MemberShape {
    std::string name;
    // Binary type 0 is Primitive; only then does `primitiveType` (8 for Int32, 11 for Single) say
    // how the value is to be read.
    std::uint8_t binaryType = 0;
    std::uint8_t primitiveType = 0;
    // The value's raw 32 bits, for integers and floats alike. `Build` writes four bytes whatever
    // the declared type, so a case that changes only the type leaves the stream's length as it
    // was.
    std::uint32_t bits = 0;
};

// Left unchanged, these fields build the same bytes as `kDefaultRecord`, so a test that alters one
// field knows that this difference alone decides the outcome.
struct StreamShape {
    // `rootId` in the header and `objectId` in the class record must agree for the stream to be
    // accepted.
    std::int32_t rootId = 1, major = 1, minor = 0;
    std::string libraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // `libraryId` declares the library and `classLibraryId` refers back to it. They are separate
    // fields so that a case can make the class point at an undeclared library.
    std::int32_t libraryId = 2, classLibraryId = 2, objectId = 1;
    std::string className = "IO+DataFile";
    std::vector<MemberShape> members = {
        {"sensivity", 0, 11, std::bit_cast<std::uint32_t>(2.0f)},
        {"music_volume", 0, 11, std::bit_cast<std::uint32_t>(1.0f)},
        {"sound_volume", 0, 11, std::bit_cast<std::uint32_t>(1.0f)},
        {"bs_arcade", 0, 8, 0},
        {"bs_time", 0, 8, 0},
        {"bs_distance", 0, 11, 0},
    };
    std::uint8_t endRecord = 0x0b;

    // Emits the records in stream order: header, library, class description, values, end. Nothing
    // is checked for consistency, which is what lets the tests build contradictory streams.
    Bytes Build() const {
        Bytes out;
        auto byte = [&](std::uint8_t b) { out.push_back(b); };
        // Low byte first: the bits of 2.0f, 0x40000000, come out as 00 00 00 40.
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        // The length goes first, seven bits to a byte with the low bits leading, and the high bit
        // set while more follow. A length of 70 is the single byte 0x46; 137 becomes 0x89 0x01.
        auto str = [&](const std::string& s) {
            std::uint32_t n = static_cast<std::uint32_t>(s.size());
            for (; n >= 0x80; n >>= 7) byte(static_cast<std::uint8_t>(n | 0x80));
            byte(static_cast<std::uint8_t>(n));
            out.insert(out.end(), s.begin(), s.end());
        };
        byte(0), u32(rootId), u32(0xffffffff), u32(major), u32(minor);
        byte(12), u32(libraryId), str(libraryName);
        byte(5), u32(objectId), str(className), u32(static_cast<std::uint32_t>(members.size()));
        // Names, binary types, primitive types and values are four separate runs in the same
        // member order, so each needs its own pass; one loop writing whole members would give a
        // different layout.
        for (const auto& m : members) str(m.name);
        for (const auto& m : members) byte(m.binaryType);
        for (const auto& m : members) byte(m.primitiveType);
        u32(classLibraryId);
        for (const auto& m : members) u32(m.bits);
        byte(endRecord);
        return out;
    }
};

// Lets records be compared exactly: as floats, a NaN would differ from itself and -0.0f would
// equal 0.0f.
std::array<std::uint32_t, 6> Bits(const DataFile& d) {
    return {std::bit_cast<std::uint32_t>(d.sensivity),    std::bit_cast<std::uint32_t>(d.music_volume),
            std::bit_cast<std::uint32_t>(d.sound_volume), std::bit_cast<std::uint32_t>(d.bs_arcade),
            std::bit_cast<std::uint32_t>(d.bs_time),      std::bit_cast<std::uint32_t>(d.bs_distance)};
}

TEST(DataFileSerializer, DefaultRecordMatchesTheStandardLayoutByteForByte) {
    const Bytes written = DataFileSerializer::Serialize(DataFile{});
    // Must hold before the loop, which indexes both arrays by the written size.
    ASSERT_EQ(written.size(), kDefaultRecord.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i], kDefaultRecord[i]) << "first difference at offset " << i;
        // Stops after one mismatch, since a shifted field would otherwise report nearly every
        // later byte.
        if (written[i] != kDefaultRecord[i]) break;
    }
}

TEST(DataFileSerializer, RoundTripKeepsEveryBit) {
    auto floatFromBits = [](std::uint32_t bits) { return std::bit_cast<float>(bits); };
    const DataFile cases[] = {
        {},
        {0.25f, 0.0f, 0.5f, -1, std::numeric_limits<std::int32_t>::min(), 123.5f},
        {-0.0f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
         std::numeric_limits<std::int32_t>::max(), -42, std::numeric_limits<float>::denorm_min()},
        // NaNs with payloads, quiet and signalling, of both signs
        {floatFromBits(0x7fc12345), floatFromBits(0x7f800001), floatFromBits(0xffc00001), 7, 8,
         floatFromBits(0xff812345)},
    };
    for (const DataFile& original : cases) {
        const Bytes bytes = DataFileSerializer::Serialize(original);
        const Result<DataFile> read = DataFileSerializer::Deserialize(bytes);
        ASSERT_TRUE(test::Succeeded(read));
        EXPECT_EQ(Bits(*read), Bits(original));
    }
}

TEST(DataFileSerializer, AcceptsWhatOtherConformingWritersProduce) {
    StreamShape otherLibrary;
    // Longer than 127 bytes, so its length takes two prefix bytes.
    otherLibrary.libraryName =
        "Yewcrest.Game.Records.With.A.Very.Long.Module.Name.That.Goes.On.And.On, Version=3.1.4.1, "
        "Culture=neutral, PublicKeyToken=0123456789abcdef";
    // Each pair of ids changes together, so the references inside the stream still resolve; the
    // reader must follow them rather than expect 2 and 1.
    otherLibrary.libraryId = otherLibrary.classLibraryId = 7;
    otherLibrary.rootId = otherLibrary.objectId = 5;
    // Keeps the case honest if the name is ever shortened: at 127 bytes or fewer the prefix would
    // be a single byte and the longer form would go untested.
    ASSERT_GT(otherLibrary.libraryName.size(), 127u);

    StreamShape reordered;
    // Every value differs from the others, so a reader that went by position instead of by name
    // would put a recognisably wrong value in some field.
    reordered.members = {
        {"bs_time", 0, 8, static_cast<std::uint32_t>(-5)},
        {"bs_distance", 0, 11, std::bit_cast<std::uint32_t>(12.5f)},
        {"sound_volume", 0, 11, std::bit_cast<std::uint32_t>(0.25f)},
        {"sensivity", 0, 11, std::bit_cast<std::uint32_t>(3.0f)},
        {"bs_arcade", 0, 8, 99},
        {"music_volume", 0, 11, std::bit_cast<std::uint32_t>(0.75f)},
    };

    Result<DataFile> read = DataFileSerializer::Deserialize(otherLibrary.Build());
    ASSERT_TRUE(test::Succeeded(read));
    EXPECT_EQ(Bits(*read), Bits(DataFile{}));

    read = DataFileSerializer::Deserialize(reordered.Build());
    ASSERT_TRUE(test::Succeeded(read));
    EXPECT_EQ(Bits(*read), Bits(DataFile{3.0f, 0.75f, 0.25f, 99, -5, 12.5f}));

    // One object is read; bytes after its end record are none of its business.
    Bytes trailing = kDefaultRecord;
    trailing.insert(trailing.end(), {0xde, 0xad});
    read = DataFileSerializer::Deserialize(trailing);
    ASSERT_TRUE(test::Succeeded(read));
    EXPECT_EQ(Bits(*read), Bits(DataFile{}));
}

TEST(DataFileSerializer, RejectsForeignAndDamagedStreamsSayingWhy) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* messagePart;
    };
    auto shaped = [](auto change) {
        StreamShape s;
        change(s);
        return s.Build();
    };
    // Takes the stream by value, so `kDefaultRecord` stays intact, and overwrites in place without
    // changing the size. The replacement must fit between `at` and the end.
    auto withBytes = [](Bytes b, std::size_t at, std::initializer_list<std::uint8_t> replacement) {
        std::copy(replacement.begin(), replacement.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    // 17 + 1 + 4 = 22. The other fixed offsets below follow the same way: 17 is the library's
    // record type, and the member count sits at 22 + 1 + 70 + 1 + 4 + 1 + 11 = 110. A change to
    // the default record's names moves them.
    const std::size_t libraryNameLengthAt = 22;  // after the header (17 bytes), record type and library id
    // Each entry breaks one rule and names a fragment the message must contain, so rewording the
    // reader's errors means updating these. For the overlong length, ff ff ff ff 07 decodes to
    // 0x7fffffff, a well-formed prefix far beyond the data, while five ff bytes never end the
    // prefix.
    const Case cases[] = {
        {"empty", {}, "empty stream"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a serialized object graph"},
        {"newer format", shaped([](StreamShape& s) { s.major = 2; }), "version 2.0"},
        {"other class", shaped([](StreamShape& s) { s.className = "IO+Settings"; }), "class 'IO+Settings'"},
        {"not the root", shaped([](StreamShape& s) { s.objectId = 3; }), "not the root object"},
        {"missing member", shaped([](StreamShape& s) { s.members.erase(s.members.begin() + 4); }),
         "'bs_time' of IO+DataFile is missing"},
        {"unknown member", shaped([](StreamShape& s) {
             s.members.push_back({"coins", 0, 8, 0});
         }),
         "Unexpected member 'coins'"},
        {"repeated member", shaped([](StreamShape& s) { s.members[1].name = "sensivity"; }), "appears twice"},
        {"int stored as float", shaped([](StreamShape& s) { s.members[3].primitiveType = 11; }),
         "'bs_arcade' of IO+DataFile is of type Single, not Int32"},
        {"float stored as double", shaped([](StreamShape& s) { s.members[0].primitiveType = 6; }),
         "is of type Double, not Single"},
        {"string member", shaped([](StreamShape& s) { s.members[2].binaryType = 1; }), "binary type String"},
        {"undeclared library", shaped([](StreamShape& s) { s.classLibraryId = 3; }), "library id 3"},
        {"no end record", shaped([](StreamShape& s) { s.endRecord = 0x0a; }), "found an ObjectNull record"},
        {"unknown record", withBytes(kDefaultRecord, 17, {0x63}), "unknown record type 0x63"},
        {"string record first", withBytes(kDefaultRecord, 17, {0x06}), "found a BinaryObjectString record"},
        {"six-byte length", withBytes(kDefaultRecord, libraryNameLengthAt, {0xff, 0xff, 0xff, 0xff, 0xff}),
         "length prefix of the name of a library is malformed"},
        {"length past the end", withBytes(kDefaultRecord, libraryNameLengthAt, {0xff, 0xff, 0xff, 0xff, 0x07}),
         "End of stream encountered before parsing was completed"},
        {"negative member count", withBytes(kDefaultRecord, 110, {0xff, 0xff, 0xff, 0xff}), "negative"},
        {"cut in the member names", Bytes(kDefaultRecord.begin(), kDefaultRecord.begin() + 120),
         "ends inside the member names of IO+DataFile"},
        {"cut in the values", Bytes(kDefaultRecord.begin(), kDefaultRecord.end() - 5),
         "ends inside the member values of IO+DataFile"},
        {"cut before the end record", Bytes(kDefaultRecord.begin(), kDefaultRecord.end() - 1),
         "ends inside the end of the message"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = test::FailureOf(DataFileSerializer::Deserialize(c.bytes));
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << "message: " << error;
    }
}

// Whatever the bytes, the reader returns: no crash, no hang, no read past the input (ASan checks
// that), and a failure always comes with a message.
void ExpectHandled(const Bytes& bytes) {
    // Either outcome is fine here, as a random change may still leave a readable record; only a
    // failure without a message counts against the reader.
    const Result<DataFile> read = DataFileSerializer::Deserialize(bytes);
    if (!read) {
        ASSERT_FALSE(read.Error().empty());
    }
}

TEST(DataFileSerializerRobustness, EveryTruncationFailsAtTheEndOfStream) {
    // Starts at 1 because an empty input has its own message, and stops one short of the full
    // record, which is valid.
    for (std::size_t length = 1; length < kDefaultRecord.size(); ++length) {
        // A copy of exactly `length` bytes, so ASan sees any read past it.
        const Bytes cut(kDefaultRecord.begin(), kDefaultRecord.begin() + static_cast<std::ptrdiff_t>(length));
        const Result<DataFile> read = DataFileSerializer::Deserialize(cut);
        ASSERT_FALSE(read) << "length " << length;
        ASSERT_NE(read.Error().find("End of stream encountered"), std::string::npos)
            << "length " << length << ": " << read.Error();
    }
}

TEST(DataFileSerializerRobustness, EverySingleByteMutationIsHandled) {
    // The last 25 bytes are six values of four bytes and the end record. With 221 bytes in all,
    // the values occupy offsets 196 to 219; the end record at 220 is left out of the check below
    // because it may not change freely.
    const std::size_t valuesAt = kDefaultRecord.size() - 25;
    for (std::size_t at = 0; at < kDefaultRecord.size(); ++at) {
        // An int counter, since a `uint8_t` would wrap from 255 to 0 and the loop would never end.
        for (int value = 0; value < 256; ++value) {
            Bytes mutated = kDefaultRecord;
            mutated[at] = static_cast<std::uint8_t>(value);
            ExpectHandled(mutated);
            if (at >= valuesAt && at < valuesAt + 24) {
                // Any bit pattern is a valid value.
                ASSERT_TRUE(test::Succeeded(DataFileSerializer::Deserialize(mutated)));
            }
        }
    }
}

TEST(DataFileSerializerRobustness, RandomBytesAreHandled) {
    // A fixed seed, so a failing round comes up again on the next run with the same standard
    // library.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> length(0, 300);
    for (int round = 0; round < 20000; ++round) {
        Bytes bytes(length(random));
        for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
        // Half the strings start like a real record, so the reader gets past the header and library.
        if (round % 2 == 1) {
            // The remainder is at most one less than the record's size, so the copied start is
            // never the whole record, and the minimum keeps the copy within `bytes`, which may be
            // shorter or even empty. A draw of 300 against 221 bytes, for example, keeps 79 if
            // there is room for them.
            const std::size_t keep = std::min(bytes.size(), length(random) % kDefaultRecord.size());
            std::copy(kDefaultRecord.begin(), kDefaultRecord.begin() + static_cast<std::ptrdiff_t>(keep),
                      bytes.begin());
        }
        ExpectHandled(bytes);
    }
}

}  // namespace
}  // namespace yc
