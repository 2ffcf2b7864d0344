#pragma once

// One row of the all-boards selection table: a board read from a board list, with the forum
// it was listed under and its tick.

#include <QString>

namespace tavrel {

struct BoardCandidate
{
    QString goCommand;    // "goCommand": the forum in force when the line was read
    QString jpnForumName; // "jpnForumName"
    bool selected = false;
    QString keijibanID;   // "keijibanID": the board ID
    QString keijibanName; // "keijibanName": possibly empty
    QString accessURL;    // "accessURL": the board server base URL of its type

    friend bool operator==(const BoardCandidate&, const BoardCandidate&) = default;
};

} // namespace tavrel
