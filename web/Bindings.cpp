// The page's way into the conversion library: plain C functions over the module's memory, so
// that the page needs no generated glue code. The page opens one session and hands each file's
// name and bytes, or a change of its choices, to it; every call answers with one JSON object
// (see PageSession.h), valid until the session's next call. Nothing here decides or words a
// result.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exporter/data/MessageParts.h"
#include "exporter/review/Answers.h"
#include "exporter/review/PageSession.h"

namespace {

using velto::brevane::brevaner::review::PageSession;

// An answer as the page reads it out of the module's memory: where its JSON text is, and how
// long; and where the command lines of the history in it are, and how long, when they are
// handed over as they are rather than inside the JSON (the page puts them back in their place),
// with where each of them starts, and then where the last ends.
struct Answer {
    const char* text;
    std::size_t size;
    const char* lines;
    std::size_t linesSize;
    const std::uint32_t* lineStarts;
    std::size_t lineStartsSize;
};

// Found here in one pass, where the page's script took two, a few milliseconds a megabyte.
std::vector<std::uint32_t> lineStartsOf(std::string_view lines) {
    std::vector<std::uint32_t> starts{0};
    for (std::size_t at = lines.find('\n'); at != std::string_view::npos;
         at = lines.find('\n', at + 1)) {
        starts.push_back(static_cast<std::uint32_t>(at + 1));
    }
    if (!lines.empty() && lines.back() != '\n') {
        starts.push_back(static_cast<std::uint32_t>(lines.size()));
    }
    return starts;
}

struct Page {
    PageSession session;
    std::string text;
    std::string lines;
    std::vector<std::uint32_t> lineStarts;
    Answer answer{};

    const Answer* give(nlohmann::json json) {
        lines.clear();
        lineStarts.clear();
        bool linesApart = false;
        // The lines are most of a large answer: escaping them into the JSON and reading them
        // back out of it would cost more than all the rest. Lines that are no UTF-8 stay in the
        // JSON, which writes each such byte as U+FFFD.
        if (const auto history = json.find("history");
            history != json.end() && history->is_object()) {
            if (const auto found = history->find("text");
                found != history->end() && found->is_string()) {
                auto& linesText = found->get_ref<std::string&>();
                if (velto::brevane::brevaner::data::firstInvalidUtf8(linesText) ==
                    linesText.size()) {
                    lines = std::move(linesText);
                    lineStarts = lineStartsOf(lines);
                    history->erase(found);
                    linesApart = true;
                }
            }
        }
        text = velto::brevane::brevaner::review::jsonText(json);
        answer = {text.data(),  text.size(),       linesApart ? lines.data() : nullptr,
                  lines.size(), lineStarts.data(), lineStarts.size()};
        return &answer;
    }
};

std::string_view bytesOf(const char* bytes, std::size_t size) {
    return size == 0 ? std::string_view() : std::string_view(bytes, size);
}

}  // namespace

extern "C" {

// A session for the page's visit, its code warmed up by a conversion of its own. The page owns
// it until it gives it back to quilmere_close.
Page* quilmere_open() {
    PageSession::warmUp();
    return std::make_unique<Page>().release();
}

// The library's conversion of its own once more: the worker runs it while it waits for the
// officer, until the browser has compiled the library's busiest code with its optimising tier.
void quilmere_warm_up() {
    PageSession::warmUp();
}

void quilmere_close(Page* page) {
    const std::unique_ptr<Page> closed(page);
}

// What the page hands over, by the kind it says it is.
enum FileKind : int { names = 0, history = 1, earlierExport = 2, copyLog = 3 };

// A file's name and bytes (the name empty for the pasted text), of that kind; no bytes but a
// size when the page could not make room for them.
const Answer* quilmere_file(Page* page, int kind, const char* name, const char* bytes,
                            std::size_t size) {
    PageSession& session = page->session;
    if (bytes == nullptr && size > 0) {
        return page->give(session.historyTooLarge(name));
    }
    const std::string_view given = bytesOf(bytes, size);
    switch (kind) {
        case names:
            return page->give(session.importNames(name, given));
        case earlierExport:
            return page->give(session.giveEarlierExport(name, given));
        case copyLog:
            return page->give(session.giveCopyLog(given));
        default:
            return page->give(session.giveHistory(name, given));
    }
}

// A change of the choices, as JSON: {"since": "…"} or {"skipDeleted": true}, say.
const Answer* quilmere_choose(Page* page, const char* change, std::size_t size) {
    const auto json = nlohmann::json::parse(bytesOf(change, size), nullptr, false);
    return page->give(page->session.choose(json.is_object() ? json : nlohmann::json::object()));
}

// What a drop of files imports, by their names, each ending in a NUL byte.
const Answer* quilmere_plan_drop(Page* page, const char* names, std::size_t size) {
    std::vector<std::string> given;
    for (std::string_view rest = bytesOf(names, size); !rest.empty();) {
        const std::size_t end = rest.find('\0');
        given.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return page->give(PageSession::planDrop(given));
}

}  // extern "C"
