#pragma once
// What an engine call that can fail because of the outside world returns: the value, or a message that
// names what failed and why, for the log or the player. No exceptions. A success holds no message, so it
// costs no allocation and a call on the frame path stays free of the heap.
//
//     Result<Bitmap> png = Bitmap::LoadPng(path);
//     if (!png) return Fail("screenshot: " + png.Error());
//     Result<> saved = FileSystem::WriteFile(path, bytes);   // Result<>: success or a message, no value
//
// Our own bugs are asserts, not results: reading the value of a failure stops.
#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Assert.h"

namespace yc {

// The failed side. Built with Fail(...), so a Result<std::string> never takes a message for its value.
struct Failure {
    std::string message;
};

inline Failure Fail(std::string message) { return Failure{std::move(message)}; }

template <class T = void>
class [[nodiscard]] Result;

// What a Result<T> takes as its value: anything a T is made from, but not a failure or another result.
template <class U, class T>
concept ValueFor = std::constructible_from<T, U&&> && !std::same_as<std::remove_cvref_t<U>, Failure> &&
                   !std::same_as<std::remove_cvref_t<U>, Result<T>>;

template <class T>
class [[nodiscard]] Result {
public:
    template <ValueFor<T> U = T>
    Result(U&& value) : value_(std::forward<U>(value)) {}
    Result(Failure failure) : error_(std::move(failure.message)) {}
    // A result of a narrower value (a derived object for a base pointer) passes on as it is.
    template <ValueFor<T> U>
    Result(Result<U>&& other) {
        if (other) {
            value_.emplace(std::move(*other));
        } else {
            error_ = other.Error();
        }
    }

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }

    T& Value() & { return Checked(); }
    const T& Value() const& { return Checked(); }
    T&& Value() && { return std::move(Checked()); }
    T& operator*() & { return Checked(); }
    const T& operator*() const& { return Checked(); }
    T* operator->() { return &Checked(); }
    const T* operator->() const { return &Checked(); }

    // Empty on success.
    const std::string& Error() const { return error_; }

private:
    T& Checked() {
        YC_ASSERT(Ok(), "Result: the value of a failure was read");
        return *value_;
    }
    const T& Checked() const {
        YC_ASSERT(Ok(), "Result: the value of a failure was read");
        return *value_;
    }

    std::optional<T> value_;
    std::string error_;
};

// Success or a message: Result<>. `return {};` is the success. (Not named "Status": Xlib, which SDL's
// window headers pull in, defines that word as a macro.)
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), error_(std::move(failure.message)) {}

    bool Ok() const { return !failed_; }
    explicit operator bool() const { return Ok(); }

    // Empty on success.
    const std::string& Error() const { return error_; }

private:
    bool failed_ = false;
    std::string error_;
};

}  // namespace yc
