#pragma once

// Generated histories of the add-on's real shape, and names translations for them, shared by the
// conversion benchmark and the tool that writes them out for whole-process measurements.
// Indented as the add-on writes them; player lists end with a comma; a fifth of the DKP entries
// are decays, with a value for every player and then the percentage.

#include <random>
#include <string>

namespace quilmere::bench {

constexpr int playersPerEntry = 25;

// In-game names with accents, as real rosters have them.
inline std::string inGameName(int index) {
    static const char* const stems[] = {"Árvën", "Bjørn", "Cëlia", "Dûrak", "Élodie", "Faïth"};
    return stems[index % 6] + std::to_string(index);
}

// Discord names as long as the in-game names they stand for, so that translating changes what
// is looked up, not how much text there is to write.
inline std::string discordName(int index) {
    std::string name = std::string("d").append(std::to_string(index)).append("#");
    name.resize(inGameName(index).size(), '0');
    return name;
}

// A fifth of the entries give every player a value of their own (decay), the others one value.
// One record a second from `firstTime`.
inline std::string dkpHistory(int entries, std::mt19937& random, long long firstTime = 1700000000) {
    std::string xml = "<dkphistory>\n";
    for (int e = 0; e < entries; ++e) {
        const bool perPlayer = e % 5 == 4;
        std::string players;
        std::string values;
        for (int p = 0; p < playersPerEntry; ++p) {
            players += inGameName(static_cast<int>(random() % 500)) + ",";
            if (perPlayer) {
                // Appended piece by piece: GCC 12 at -O3 warns falsely on "x" + std::string.
                values.append("-").append(std::to_string(random() % 40));
                values.append(".").append(std::to_string(random() % 10)).append(",");
            }
        }
        // The add-on ends the player list with a comma, and a decay's values with the
        // percentage, which stands against the empty name after that comma.
        values = perPlayer ? values + "-10%" : std::to_string(random() % 50);
        xml += "    <historyentry>\n        <playerstring>" + players +
               "</playerstring>\n        <dkp>" + values + "</dkp>\n        <timestamp>" +
               std::to_string(firstTime + e) + "</timestamp>\n        <reason>" +
               (perPlayer ? "Weekly Decay"
                : e % 2   ? "On Time Bonus"
                          : "DKP Adjust") +
               "</reason>\n        <deletes></deletes>\n        <deletedby></deletedby>\n"
               "    </historyentry>\n";
    }
    return xml + "</dkphistory>\n";
}

inline std::string lootHistory(int entries, std::mt19937& random) {
    std::string xml = "<loothistory>\n";
    for (int e = 0; e < entries; ++e) {
        xml += "    <lootentry>\n        <player>" + inGameName(static_cast<int>(random() % 500)) +
               "</player>\n        <itemname>Cloak of Embers, Lesser</itemname>\n"
               "        <itemnumber>" +
               std::to_string(10000 + random() % 90000) +
               "</itemnumber>\n        <zone>Cinderhold Depths</zone>\n"
               "        <boss>Warden Oskarr</boss>\n        <timestamp>" +
               std::to_string(1700000000 + e) + "</timestamp>\n        <cost>-" +
               std::to_string(random() % 200) +
               "</cost>\n        <deletes></deletes>\n        <deletedby></deletedby>\n"
               "    </lootentry>\n";
    }
    return xml + "</loothistory>\n";
}

// `count` lines pairing a Discord name with the in-game names that the histories use.
inline std::string namesCsv(int count) {
    std::string csv;
    for (int n = 0; n < count; ++n) {
        csv += discordName(n) + "," + inGameName(n) + "\n";
    }
    return csv;
}

}  // namespace quilmere::bench
