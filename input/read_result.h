#pragma once

#include <utility>
#include <variant>

namespace brokval::input {

// What a reader gives back: the value read, or why the text holds none.
// `Error` is a message or a kind of failure the caller words itself.
template <typename Value, typename Error>
class ReadResult {
public:
    ReadResult(Value value) : outcome_(std::in_place_index<0>, std::move(value)) {}
    ReadResult(Error error) : outcome_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return outcome_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const Value& value() const& { return std::get<0>(outcome_); }
    Value&& value() && { return std::get<0>(std::move(outcome_)); }
    const Value& operator*() const& { return value(); }
    const Value* operator->() const { return &value(); }
    // Only when not ok().
    const Error& error() const { return std::get<1>(outcome_); }

private:
    std::variant<Value, Error> outcome_;
};

}  // namespace brokval::input
