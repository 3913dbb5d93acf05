// Writes the benchmark's generated files into a folder, for measuring whole processes:
// dkp-N.xml and loot-N.xml of N records each, dkp-other-N.xml of N other records (years
// before), whose copy log stands for what was copied before, guild-N.xml of N records as a
// guild's officers make them, and names-5000.csv.
//
// usage: quilmere_make_histories FOLDER [N]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "Histories.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: quilmere_make_histories FOLDER [RECORDS]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int records = argc == 3 ? std::stoi(argv[2]) : 100000;
    std::filesystem::create_directories(folder);
    std::mt19937 random(7);
    const auto write = [&folder](const std::string& name, const std::string& content) {
        std::ofstream out(folder / name, std::ios::binary);
        out << content;
        if (!out) {
            std::fprintf(stderr, "could not write %s\n", (folder / name).c_str());
            std::exit(1);
        }
    };
    write("dkp-" + std::to_string(records) + ".xml", quilmere::bench::dkpHistory(records, random));
    write("loot-" + std::to_string(records) + ".xml",
          quilmere::bench::lootHistory(records, random));
    write("dkp-other-" + std::to_string(records) + ".xml",
          quilmere::bench::dkpHistory(records, random, 1600000000));
    write("guild-" + std::to_string(records) + ".xml",
          quilmere::bench::guildHistory(records, random));
    write("names-5000.csv", quilmere::bench::namesCsv(5000));
    return 0;
}
