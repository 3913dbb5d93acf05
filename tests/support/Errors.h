#pragma once

#include <exception>
#include <string>

namespace quilmere::test {

// The message of the exception that `call` throws, which must be of type E; otherwise a text
// saying what happened instead, so that a test comparing messages fails with it.
template <typename E, typename Call>
std::string errorOf(Call&& call) {
    try {
        call();
    } catch (const E& error) {
        return error.what();
    } catch (const std::exception& other) {
        return std::string("wrong exception type: ") + other.what();
    }
    return "no exception";
}

}  // namespace quilmere::test
