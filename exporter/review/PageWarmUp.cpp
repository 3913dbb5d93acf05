/*
 * Builds a DKP history of 400 records and a loot history of 50 in the add-on's XML shape, then
 * hands both to a throwaway session and turns each answer into text, discarding it.
 */
#include <fmt/format.h>

#include <string>

#include "exporter/review/Answers.h"
#include "exporter/review/PageSession.h"

namespace velto::brevane::brevaner::review {

void PageSession::warmUp() {
    // What a guild's exports hold, so that a first history's findings run warm code too:
    // decays, reasons in the game's language, a realm's names, an award undone in game.
    static const char* const reasons[] = {"On Time Bonus", "Pünktlicher Bonus", "DKP Adjust",
                                          "Cinderhold Depths: Warden Oskarr"};
    std::string xml = "<dkphistory>\n";
    for (int record = 0; record < 400; ++record) {
        // Every fifth record is a decay with a list of amounts, and stamps fall by one per record.
        // Record 1 deletes the stamp of record 3 (1700000000 − 3), and record 3 deletes that of
        // record 1.
        const bool decay = record % 5 == 4;
        xml += fmt::format(
            "    <historyentry>\n        <playerstring>Árvën{0},Bob{1}-Stonemere,Cëlia{2},"
            "</playerstring>\n        <dkp>{3}</dkp>\n        <timestamp>{4}</timestamp>\n"
            "        <reason>{5}</reason>\n        <deletes>{6}</deletes>\n"
            "        <deletedby>{7}</deletedby>\n    </historyentry>\n",
            record % 7, record % 5, record % 3, decay ? "-12.5,-4,2,-10%" : "10",
            1700000000 - record, decay ? "Weekly Decay" : reasons[record % 4],
            record == 1 ? "Mae-1699999997" : "", record == 3 ? "Mae-1699999999" : "");
    }
    xml += "</dkphistory>\n";
    std::string loot = "<loothistory>\n";
    for (int record = 0; record < 50; ++record) {
        loot += fmt::format(
            "    <lootentry>\n        <player>Árvën{0}</player>\n"
            "        <itemname>Cloak of Embers</itemname>\n        <itemnumber>1{0}</itemnumber>\n"
            "        <zone>Cinderhold Depths</zone>\n        <boss>Warden Oskarr</boss>\n"
            "        <timestamp>{1}</timestamp>\n        <cost>-{0}</cost>\n"
            "        <deletes></deletes>\n        <deletedby></deletedby>\n    </lootentry>\n",
            record, 1700000000 - record);
    }
    loot += "</loothistory>\n";
    // The second history replaces the first, as a new one does on the page. Passing both answers
    // through jsonText runs the text conversion too.
    PageSession session;
    static_cast<void>(jsonText(session.giveHistory("warm-up", xml)));
    static_cast<void>(jsonText(session.giveHistory("warm-up", loot)));
}

}  // namespace velto::brevane::brevaner::review
