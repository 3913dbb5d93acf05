#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace quilmere::fuzz {

// Runs `body`; the documented failures of an import (logic errors, which take in the
// invalid-argument and out-of-range errors of number conversions, and runtime errors for
// files the reader rejects or records missing an element) are fine. Anything else is a fault.
template <typename Body>
void expectOnlyDocumentedErrors(Body&& body) {
    try {
        body();
    } catch (const std::logic_error&) {
    } catch (const std::runtime_error&) {
    } catch (const std::exception& error) {
        std::fprintf(stderr, "undocumented exception: %s\n", error.what());
        std::abort();
    }
}

// A check that must hold whatever the input.
inline void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

}  // namespace quilmere::fuzz
