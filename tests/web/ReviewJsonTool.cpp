// What the page's session answers for a history, exactly as the page is handed it: the names
// file given first, then the history, then the choices. The page's tests compare what the page
// shows with it.
//
// usage: quilmere_review_json [--names NAMES.csv] [--copied LOG] [--not-in OLD.xml]...
//                             [--since TIME] [--choose NAME]... [--unchoose NAME]... HISTORY.xml
//        (NAME as the choices' table names a choice: skipDeleted, repairText, …)
//        quilmere_review_json --choices   (the choices' table)

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "exporter/review/Answers.h"
#include "exporter/review/PageSession.h"
#include "exporter/review/Sentences.h"

namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velto::brevane::brevaner;
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string names;
    std::string log;
    std::vector<std::string> earlier;
    nlohmann::json change = nlohmann::json::object();
    std::string history;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--choices") {
            std::cout << review::jsonText(review::choiceTableJson()) << "\n";
            return 0;
        }
        if (args[i] == "--names" && i + 1 < args.size()) {
            names = args[++i];
        } else if (args[i] == "--since" && i + 1 < args.size()) {
            change["since"] = args[++i];
        } else if (args[i] == "--choose" && i + 1 < args.size()) {
            change[args[++i]] = true;
        } else if (args[i] == "--unchoose" && i + 1 < args.size()) {
            change[args[++i]] = false;
        } else if (args[i] == "--copied" && i + 1 < args.size()) {
            log = args[++i];
        } else if (args[i] == "--not-in" && i + 1 < args.size()) {
            earlier.push_back(args[++i]);
        } else {
            history = args[i];
        }
    }
    review::PageSession session;
    if (!names.empty()) {
        session.importNames(review::fileNameOf(names), bytesOf(names));
    }
    if (!log.empty()) {
        session.giveCopyLog(bytesOf(log));
    }
    nlohmann::json answer = session.giveHistory(review::fileNameOf(history), bytesOf(history));
    for (const auto& file : earlier) {
        answer = session.giveEarlierExport(review::fileNameOf(file), bytesOf(file));
    }
    if (!change.empty()) {
        answer = session.choose(change);
    }
    std::cout << review::jsonText(answer) << "\n";
    return 0;
}
