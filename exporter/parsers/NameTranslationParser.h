#pragma once

#include <string>
#include <string_view>

#include "exporter/models/DataModels.h"
#include "exporter/parsers/ICsvParser.h"

namespace velto::brevane::brevaner::parsers {

// A names file's line ending, as its first line ends ("\n" when none does).
std::string lineEndingOf(std::string_view csv);

// Reads a names translation (Discord name first, in-game name last on every line) and installs
// it in the models, replacing the one there before.
class NameTranslationParser final : public ICsvParser {
public:
    explicit NameTranslationParser(models::DataModels& models) : models_(models) {}

    // `csv` is the file's text (a byte-order mark at its start is none of it). Throws
    // std::logic_error when it holds no line at all, a NUL byte, or begins like XML, and when
    // its fields are separated by ';' rather than ','; the models are changed only when every
    // line has been read.
    NamesImport importCsv(const std::string& csv) override;

private:
    models::DataModels& models_;
};

}  // namespace velto::brevane::brevaner::parsers
