#pragma once

namespace velto::brevane::brevaner::parsers {

// How a parser reads. `threads`: how many may read the records of a large history at once
// (each its own run of them); one for a program that keeps to one thread. `keepDocument`:
// the reader's tree of the last file stays until the parser goes, for a program that ends
// right after the conversion and would rather leave the tree to the end of the process than
// free it node by node (which takes a third of the time its loading does).
// `noteIdentities`: what tells each record from every other is noted (History::identities), for
// a face that knows which records were copied before.
struct Reading {
    unsigned threads = 1;
    bool keepDocument = false;
    bool noteIdentities = false;
};

}  // namespace velto::brevane::brevaner::parsers
