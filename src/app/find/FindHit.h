#pragma once

// One hit of a search over all boards: where it is and what a list of hits shows of it.

#include "app/find/FindKind.h"
#include "app/find/TextFinder.h"

#include <QList>
#include <QString>

namespace tavrel {

struct FindHit
{
    QString boardPath; // the board log file
    QString boardTitle;
    int boardRow = -1; // its row in the board tree when the search ran
    int place = 0;     // the message's row in the board's message list (current order)
    QString number;
    QString title;
    QString name;
    QString date;
    // The searched text and the hit in it.
    QString text;
    TextRange range;

    // Every hit within one message, in the order find next reaches them: each search begins
    // one character after the start of the hit before.
    static QList<TextRange> hitsIn(const QString& text, FindKind kind, const TextFinder& finder);

    // A line of text around the hit: up to `before` characters before it and `after` after it,
    // line breaks as spaces; `hit` receives the hit's place in that line.
    QString snippet(int before, int after, TextRange* hit) const;
};

} // namespace tavrel
