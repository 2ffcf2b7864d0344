#pragma once

// Which fields of the message editor take input, and the tag check box, by the kind of board
// the post address leads to: an old-style board ("cf_wrent") takes no link, no protection
// password and always tags; an https address takes no deletion password.

#include <QStringView>

namespace tavrel {

struct EditorFieldStates
{
    bool linkEnabled = true;
    bool delkwEnabled = true;
    bool sppasswdEnabled = true;
    bool useTagEnabled = true;
    bool useTag = false;
    // The link field is emptied (old-style boards have no link).
    bool clearLink = false;

    // Opening for a new message or a comment: the tag box off; then the board-kind rules,
    // after which an address holding "/mes/" takes a deletion password again.
    static EditorFieldStates forNewMessage(QStringView postURL);
    // Filling from a saved file whose "UseTag" is `useTag`: the board-kind rules without the
    // "/mes/" exception.
    static EditorFieldStates forOpenedFile(QStringView postURL, bool useTag);

    friend bool operator==(const EditorFieldStates&, const EditorFieldStates&) = default;
};

// The address begins with "https:" (in any letter case).
bool beginsWithHttps(QStringView url);
// The address leads to an old-style board: it contains "cf_wrent" (in any letter case).
bool isOldStyleBoardAddress(QStringView url);

} // namespace tavrel
