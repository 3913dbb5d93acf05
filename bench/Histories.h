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

// A guild's export as officers make it, newest record first: raid nights of 40 members, a few
// of another realm, each night an on-time bonus, boss kills, an adjustment or two, a weekly
// decay with the percentage; the reasons of an officer playing in German and of one playing in
// English; one award given by mistake and undone in game.
inline std::string guildHistory(int entries, std::mt19937& random,
                                long long lastTime = 1700000000) {
    const auto member = [](int index) {
        return inGameName(index) + (index % 5 == 3 ? "-Stonemere" : "");
    };
    static const char* const bosses[] = {"Cinderhold Depths: Warden Oskarr",
                                         "Cinderhold Depths: The Ashen Twins",
                                         "Coilfang: Serpentshrine Cavern: Hydross"};
    std::string xml = "<dkphistory>\n";
    const auto entry = [&xml](const std::string& players, const std::string& dkp, long long time,
                              const std::string& reason, const std::string& deletes,
                              const std::string& deletedBy) {
        xml.append("    <historyentry>\n        <playerstring>").append(players);
        xml.append("</playerstring>\n        <dkp>").append(dkp);
        xml.append("</dkp>\n        <timestamp>").append(std::to_string(time));
        xml.append("</timestamp>\n        <reason>").append(reason);
        xml.append("</reason>\n        <deletes>").append(deletes);
        xml.append("</deletes>\n        <deletedby>").append(deletedBy);
        xml.append("</deletedby>\n    </historyentry>\n");
    };
    for (int e = 0; e < entries; ++e) {
        const long long time = lastTime - 600LL * e;
        const bool german = (e / 9) % 2 == 0;
        std::string players;
        std::string decay;
        for (int p = 0; p < 40; ++p) {
            if (random() % 10 != 0) {
                players.append(member(p)).append(",");
                decay.append("-").append(std::to_string(random() % 30)).append(",");
            }
        }
        if (e == 1) {
            // The undo of the award two records down, by an officer whose name holds a dash.
            entry("Bjørn1,", "-50", time, "Delete Entry",
                  "Mae-Stonemere-" + std::to_string(time - 1200), "");
        } else if (e == 3) {
            entry("Bjørn1,", "50", time, "DKP Adjust", "",
                  "Mae-Stonemere-" + std::to_string(time + 1200));
        } else if (e % 9 == 8) {
            entry(players, decay + "-10%", time, german ? "Wöchentlicher Zerfall" : "Weekly Decay",
                  "", "");
        } else if (e % 9 == 0) {
            entry(players, "10", time, german ? "Pünktlicher Bonus" : "On Time Bonus", "", "");
        } else if (e % 9 == 5) {
            entry(member(static_cast<int>(random() % 40)) + ",", std::to_string(random() % 20),
                  time, german ? "DKP einstellen" : "DKP Adjust", "", "");
        } else {
            entry(players, "15", time, bosses[e % 3], "", "");
        }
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
