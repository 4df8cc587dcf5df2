// Input scripts: what a malformed one says, and that a recording reads back to the same match.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/player/InputScript.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

// Each malformed text goes through Parse, and the error has to contain the line number and reason
// given beside it.
TEST(InputScript, MalformedLinesAreRefusedNamingTheLine) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"# fine\n3 key escap\n", "line 2: unknown key 'escap'"},
        {"1 key F1\n", "line 1: unknown key 'F1'"},
        {"1 key\n", "line 1: expected a key name"},
        {"1 down 0.5\n", "line 1: expected two viewport coordinates"},
        {"1 down 0.5 nan\n", "line 1: expected two viewport coordinates"},
        {"1 down 0.5 0.5 0.5\n", "line 1: unexpected '0.5'"},
        {"x down 0.5 0.5\n", "line 1: expected a frame number"},
        {"1 tap 0.5 0.5\n", "line 1: unknown event 'tap'"},
        {"size 10\n", "line 1: expected 'size WIDTHxHEIGHT'"},
        {"1 pad down z\n", "line 1: expected a pad button after 'pad down'"},
        {"1 pad up\n", "line 1: expected a pad button after 'pad up'"},
        {"1 pad axis rightx\n", "line 1: expected 'pad axis NAME VALUE'"},
        {"1 pad axis rightx 1.5\n", "line 1: expected 'pad axis NAME VALUE'"},
        {"1 pad axis upx 0.5\n", "line 1: expected 'pad axis NAME VALUE'"},
        {"1 pad down a b\n", "line 1: unexpected 'b'"},
        {"1 pad wiggle\n", "line 1: expected down, up, axis, connect or disconnect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new script for each case, so nothing left by one refused text can affect the next.
        InputScript script;
        const std::string error = test::FailureOf(script.Parse(c.text));
        // A substring search leaves the wording around the expected text free; the full error is
        // printed when it is not found.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// The script is built with Add, written by ToText and parsed into a second script, then both event
// lists are compared field by field.
TEST(InputScript, ARecordingReadsBackToTheSameEventsBitForBit) {
    InputScript recorded;
    recorded.SetSize({.width = 800, .height = 600});
    // Values that six significant digits would round: a replay must aim exactly as the player did.
    const float positions[] = {0.123456789f, 1.0f / 3.0f, std::nextafter(0.5f, 1.0f), 1e-7f, 0.99999994f};
    // The five moves take frames 1 to 5 and leave the counter at 6 for the key events.
    std::int64_t frame = 1;
    for (float p : positions)
        recorded.Add({.frame = frame++, .kind = ScriptedEvent::Kind::Move, .viewport = {p, 1 - p}, .key = {}});
    // Press and release share frame 6, so their order within a frame must survive, and the key
    // name holds a space that the parser must keep.
    recorded.Add({.frame = frame, .kind = ScriptedEvent::Kind::Key, .viewport = {0, 0}, .key = "left shift"});
    recorded.Add({.frame = frame, .kind = ScriptedEvent::Kind::KeyUp, .viewport = {0, 0}, .key = "left shift"});
    // The pad's lines: a press, a stick at a value six digits would round, a release, a pad pulled out.
    const GamepadEvent pads[] = {
        {.kind = GamepadEvent::Kind::ButtonDown, .button = GamepadButton::A},
        {.kind = GamepadEvent::Kind::Axis, .axis = GamepadAxis::RightX, .value = -0.123456789f},
        {.kind = GamepadEvent::Kind::Axis, .axis = GamepadAxis::RightTrigger, .value = 1.0f},
        {.kind = GamepadEvent::Kind::ButtonUp, .button = GamepadButton::DpadRight},
        {.kind = GamepadEvent::Kind::Disconnected},
    };
    // The counter rises before use, so the five pad events land on frames 7 to 11, which the text
    // checks at the end rely on.
    for (const GamepadEvent& pad : pads)
        recorded.Add({.frame = ++frame, .kind = ScriptedEvent::Kind::Pad, .viewport = {0, 0}, .key = {}, .pad = pad});

    InputScript replay;
    // A failed parse ends the test here, since the checks below dereference the size and index the
    // events.
    ASSERT_TRUE(test::Succeeded(replay.Parse(recorded.ToText()))) << recorded.ToText();
    ASSERT_TRUE(replay.size());
    EXPECT_EQ(replay.size()->width, 800);
    EXPECT_EQ(replay.size()->height, 600);
    ASSERT_EQ(replay.events().size(), recorded.events().size());
    for (std::size_t i = 0; i < replay.events().size(); ++i) {
        const ScriptedEvent &a = recorded.events()[i], &b = replay.events()[i];
        // Comparing bits is stricter than comparing floats, where 0 and -0 are equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.viewport.x), std::bit_cast<std::uint32_t>(b.viewport.x)) << i;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.viewport.y), std::bit_cast<std::uint32_t>(b.viewport.y)) << i;
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.key, b.key);
        EXPECT_EQ(a.frame, b.frame);
        // Pad fields are compared for moves and keys too, so an event read back must hold the same
        // defaults as one added without a pad.
        EXPECT_EQ(a.pad.kind, b.pad.kind) << i;
        EXPECT_EQ(a.pad.button, b.pad.button) << i;
        EXPECT_EQ(a.pad.axis, b.pad.axis) << i;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.pad.value), std::bit_cast<std::uint32_t>(b.pad.value)) << i;
    }
    // The leading newline ties the frame number to the start of a line, so "17 pad down a" would
    // not match.
    EXPECT_NE(recorded.ToText().find("\n7 pad down a\n"), std::string::npos) << recorded.ToText();
    EXPECT_NE(recorded.ToText().find("\n11 pad disconnect\n"), std::string::npos) << recorded.ToText();
}

TEST(InputScript, OnlyARegularFileOfBoundedSizeIsRead) {
    test::TempDir dir{"script"};
    const auto pipe = dir.path() / "pipe";
    // Opening a pipe for reading normally blocks until a writer appears, so a Load that opened
    // this one without checking could hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto huge = dir.path() / "huge.txt";
    {
        std::ofstream out(huge);
        // Seeking to kMaxBytes and writing one byte makes the file kMaxBytes + 1 long, just over
        // the limit, without writing the rest. The enclosing block closes the stream, so the byte
        // is on file before Load runs.
        out.seekp(static_cast<std::streamoff>(InputScript::kMaxBytes));
        out << '\n';
    }
    // /dev/zero never reaches an end and reports no useful length, so a size check alone would not
    // refuse it.
    for (const std::filesystem::path& path : {dir.path(), pipe, std::filesystem::path("/dev/zero"), huge}) {
        SCOPED_TRACE(path.string());
        InputScript script;
        const std::string error = test::FailureOf(script.Load(path));
        EXPECT_NE(error.find("input script"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace yc
