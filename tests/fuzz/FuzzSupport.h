#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "exporter/parsers/ImportError.h"

namespace quilmere::fuzz {

// Runs `body`; the library's own failures (an ImportError: a file that cannot be converted,
// with its message) are fine. Any other exception is a fault of the program, the standard ones
// included: an out_of_range from an .at(), a length_error, a bad_alloc for an input this size.
template <typename Body>
void expectOnlyDocumentedErrors(Body&& body) {
    try {
        body();
    } catch (const velto::brevane::brevaner::parsers::ImportError&) {
    } catch (const std::exception& error) {
        std::fprintf(stderr, "undocumented exception: %s\n", error.what());
        std::abort();
    } catch (...) {
        std::fprintf(stderr, "undocumented exception of no standard type\n");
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
