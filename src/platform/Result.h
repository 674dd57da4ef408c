#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pushfold {

// What kept a load from giving its value, and what it tried: the one route
// by which the loaders and the stores report a miss. The callee says what
// it knows and logs nothing; the caller logs once, in its own words.
struct Failure {
    enum class Kind {
        NotFound,     // nothing at any place tried
        Broken,       // found, but it could not be read or built
        Unavailable,  // found, maybe sound, but it cannot be used (permissions, a newer version)
        Busy,         // another process holds it for now: worth trying again shortly
    };

    Kind kind = Kind::Broken;
    std::string what;                // the reason, in the callee's words
    std::vector<std::string> tried;  // the files or places tried, in order

    // "a, b, c"; `what` when nothing was tried.
    std::string TriedList() const {
        std::string out;
        for (const std::string& place : tried) {
            out += (out.empty() ? "" : ", ") + place;
        }
        return out.empty() ? what : out;
    }
};

// A value, or the Failure that kept it from being made.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() {
        assert(ok());
        return *value_;
    }
    const T& value() const {
        assert(ok());
        return *value_;
    }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    // Empty while ok().
    const Failure& failure() const { return failure_; }

private:
    std::optional<T> value_;
    Failure failure_;
};

// A step that makes nothing: done, or the Failure that stopped it.
template <>
class Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)), ok_(false) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok(); }
    // Empty while ok().
    const Failure& failure() const { return failure_; }

private:
    Failure failure_;
    bool ok_ = true;
};

}  // namespace pushfold
