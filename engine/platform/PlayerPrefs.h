#pragma once
// The per-app key-value settings store: coins, purchases, the unlocked level, the profile, flags.
//
// Values are int (32-bit), float (32-bit) or string under string keys. Every set (or Batch) is
// committed to the SQLite file by the writer thread (DurableWriter::Shared()) within a few milliseconds,
// in order and one transaction each, so the frame that sets a value never waits for the disk, and a
// value set a moment before a crash or a kill is there at the next start. Reads come
// from an in-memory copy of the table and never touch the disk or allocate (GetString's result aside),
// so a label may read a key every frame.
//
// When the file cannot be opened or written (read-only folder, disk full, another program's lock) the
// store carries on in memory, and LastError() says why progress is not being kept. A write that fails
// is logged once as a warning and kept pending; pending values are retried with every later change and
// at Close(), and a file that could not be opened for writing is opened again when a write is due.
// Before Open() and after Close() it is a plain in-memory store.
//
// A damaged file (its integrity check fails, it opens but refuses every write, it is far larger than a
// store) is moved aside and the values still readable are carried into a new one. The file is never
// reached through a link: a link, pipe, folder or hard-linked file at its place is moved aside like a
// damaged file, so the store cannot be turned onto another program's database or a path outside the
// data folder; such a thing at a side file's place (-wal, -shm, -journal) is moved aside alone.
//
// Main thread only (Checkpoint() may also be called from a job on the writer thread). The connection
// is used by the writer thread for commits and by the main thread to open and close, under one lock,
// never by two threads at once; the values in memory are the main thread's alone. A commit that fails
// on the writer is taken in by the main thread at the next call: its values wait again, warned once.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace yc {

class PlayerPrefs {
public:
    // Opens (or creates) the store file and loads it, ending any earlier session. Succeeds when the
    // store is backed by the file. A failure says why progress will not be kept; a success's value is
    // the message when there is one to give (empty otherwise): that a damaged file (or a link or other
    // non-regular file) was moved aside to "<file>.corrupt-<n>" and a fresh one started (the values
    // still readable were kept).
    static Result<std::string> Open(const std::filesystem::path& dbFile);
    // Waits for the commits and saves queued on the writer, retries changes whose write failed (waiting
    // longer for another writer than a frame can), logs an error naming the keys whose values are lost
    // when that fails too, and closes the file; the store is empty and in memory only afterwards.
    static void Close();
    // True while the values are being written to a file.
    static bool IsOpen();
    // Folds the write-ahead log into the store's file and empties the log (at the save points, after a
    // Batch and at Close()), so what was committed no longer depends on the log surviving. Queued
    // behind the commits already made, unless called from the writer thread.
    static void Checkpoint();
    // Returns once every change made so far has reached the file or failed (LastError() then says so).
    static void WaitForWrites();

    // The stored value, or `defaultValue` when the key is absent or holds another type.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    // Stores the value under the key, replacing a value of any type, and commits it.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    // Removes every key.
    static void DeleteAll();

    // Waits for the commits in flight. Empty when the last change reached the file (or no file is in use); otherwise
    // what went wrong and what it means for the player. Changes that could not be written are kept in memory and
    // written with the next change that succeeds.
    static const std::string& LastError();

    // Changes that belong together (a level win's coins and unlocked level, a purchase's price and
    // item) reach the file in one transaction: all of them or none. Sets made while a Batch lives are
    // readable at once and written when the outermost Batch ends, which also checkpoints the log.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

}  // namespace yc
