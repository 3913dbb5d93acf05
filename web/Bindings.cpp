// The page's way into the conversion library. The page hands over a file's name and bytes; they
// are written to the in-memory file system under that name and read there by the same
// dispatchers the window and quilmere-cli use, so every result and every message is theirs.
// Plain C functions over the module's memory: the page needs no generated glue code.

#include <cstddef>
#include <cstdio>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "exporter/data/JoinedTexts.h"
#include "exporter/data/MessageParts.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/XmlParser.h"

namespace {

using namespace velto::brevane::brevaner;

// What the page holds for one visit, as the window does for one run.
struct PageState {
    models::DataModels dataModels;
    parsers::CsvParser csvParser{dataModels};
    parsers::XmlParser xmlParser{dataModels};
    std::size_t namesCount = 0;

    // The outcome of the last call: the command text, or the error message.
    std::string text;
    std::size_t lineCount = 0;
    std::vector<data::MessagePart> parts;
};

PageState& page() {
    static PageState state;
    return state;
}

// A file of the page's, present while one import reads it. The browser gives a file's own name,
// never a path; anything else is replaced, so that nothing is written outside the folder.
class InputFile {
public:
    InputFile(const char* name, const char* bytes, std::size_t size) : name_(name) {
        if (name_.empty() || name_ == "." || name_ == ".." ||
            name_.find('/') != std::string::npos) {
            name_ = "history.xml";
        }
        std::FILE* out = std::fopen(name_.c_str(), "wb");
        if (out == nullptr) {
            throw std::runtime_error("Could not take the file '" + name_ + "' into the page.");
        }
        const bool written = std::fwrite(bytes, 1, size, out) == size;
        if (std::fclose(out) != 0 || !written) {
            std::remove(name_.c_str());
            throw std::runtime_error("Could not take the file '" + name_ + "' into the page.");
        }
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() { std::remove(name_.c_str()); }

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

template <typename Import>
int run(Import&& import) {
    PageState& state = page();
    state.text.clear();
    state.lineCount = 0;
    state.parts.clear();
    try {
        import(state);
        return 1;
    } catch (const std::bad_alloc&) {
        state.text = "The file is too large for the memory the page can have.";
        state.parts.clear();
        return 0;
    } catch (const std::exception& error) {
        state.text = error.what();
        return 0;
    }
}

}  // namespace

extern "C" {

// 1 when the names translation is in place, 0 when it failed (the message is the text; the
// translation in use stays).
int quilmere_import_names(const char* name, const char* bytes, std::size_t size) {
    return run([&](PageState& state) {
        const InputFile file(name, bytes, size);
        const auto entries =
            state.csvParser.parseCsv(file.name(), parsers::CsvParserType::namesTranslation);
        state.namesCount = entries.size();
    });
}

// 1 when the history was converted (the command text is the text), 0 when it failed.
int quilmere_convert_history(const char* name, const char* bytes, std::size_t size) {
    return run([&](PageState& state) {
        const InputFile file(name, bytes, size);
        std::string commands = data::joinCommands(state.xmlParser.parseXml(file.name()));
        std::size_t lines = 0;
        for (const char c : commands) {
            lines += c == '\n' ? 1 : 0;
        }
        state.parts = data::splitIntoMessages(commands);
        state.lineCount = lines;
        state.text = std::move(commands);
    });
}

int quilmere_has_names() {
    return page().dataModels.nameTranslations ? 1 : 0;
}

std::size_t quilmere_names_count() {
    return page().namesCount;
}

const char* quilmere_text() {
    return page().text.data();
}

std::size_t quilmere_text_size() {
    return page().text.size();
}

std::size_t quilmere_line_count() {
    return page().lineCount;
}

std::size_t quilmere_part_count() {
    return page().parts.size();
}

std::size_t quilmere_part_offset(std::size_t index) {
    return page().parts.at(index).offset;
}

std::size_t quilmere_part_size(std::size_t index) {
    return page().parts.at(index).size;
}

int quilmere_part_too_long(std::size_t index) {
    return page().parts.at(index).tooLong ? 1 : 0;
}

}  // extern "C"
