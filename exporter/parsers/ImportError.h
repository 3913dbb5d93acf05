#pragma once

#include <string>

namespace velto::brevane::brevaner::parsers {

// What the library fails with when it cannot convert a file: each failure is an ImportError
// and also the standard exception it has always been (Failure below), so that a caller catching
// std::logic_error or std::runtime_error catches it still, and one catching ImportError knows
// every other exception for a fault of the program.
class ImportError {
public:
    // What is wrong: the file as a whole (it cannot be read, is empty, or is no history or
    // names file), or one record of it.
    enum class Scope { file, record };

    virtual ~ImportError() = default;
    virtual const char* what() const noexcept = 0;
    Scope scope() const { return scope_; }

protected:
    explicit ImportError(Scope scope) : scope_(scope) {}
    ImportError(const ImportError&) = default;
    ImportError& operator=(const ImportError&) = default;

private:
    Scope scope_;
};

template <typename Standard>
class Failure final : public Standard, public ImportError {
public:
    Failure(Scope scope, const std::string& message) : Standard(message), ImportError(scope) {}

    const char* what() const noexcept override { return Standard::what(); }
};

}  // namespace velto::brevane::brevaner::parsers
