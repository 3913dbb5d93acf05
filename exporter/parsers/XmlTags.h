#pragma once

// Element names of the add-on's history exports, compared byte for byte.
namespace xml {

inline constexpr char historyEntry[] = "historyentry";
inline constexpr char players[] = "playerstring";
inline constexpr char dkp[] = "dkp";
inline constexpr char reason[] = "reason";

inline constexpr char lootEntryName[] = "lootentry";
inline constexpr char itemNumberName[] = "itemnumber";
inline constexpr char timestampName[] = "timestamp";
inline constexpr char costName[] = "cost";
inline constexpr char playerName[] = "player";
inline constexpr char itemNameName[] = "itemname";
inline constexpr char zoneName[] = "zone";
inline constexpr char bossName[] = "boss";

// In both kinds of record: what deleting a record in game leaves.
inline constexpr char deletes[] = "deletes";
inline constexpr char deletedBy[] = "deletedby";

}  // namespace xml
