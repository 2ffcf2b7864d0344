#pragma once

// What the editors take from the browser: the selected message of the message list.

#include "app/browse/BoardBrowser.h"

namespace tavrel {

// The message selected last in the message list; null when none is selected.
inline const MessageRecord* selectedMessageRecord(BoardBrowser& browser)
{
    const int row = browser.selectedMessageRow();
    return row >= 0 && row < browser.list().size() ? &browser.list().recordAt(row) : nullptr;
}

} // namespace tavrel
