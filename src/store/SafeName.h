#pragma once

// Checks for names and URLs that come from files or the network before they become file
// names or curl arguments.

#include <QStringView>

namespace tavrel {

// The longest name from outside that may become a file name in the data folder, in bytes of
// its UTF-8 form (what the file system counts): room is left for the suffixes added to it (a
// board's page number, a temporary file's mark) within the system's 255 bytes.
inline constexpr qsizetype kMaxDataNameLength = 128;

// True when `name` can stand as one file name inside a folder and as a curl argument: not
// empty, not "." or "..", not starting with "-", and holding no "/", NUL or other control
// character (a line break would end a curl config line).
bool isSafeFileName(QStringView name);

// True when `name` from outside (a board ID, a forum's go command) may become a file name in
// the data folder: a safe file name that is at most kMaxDataNameLength bytes long, does not
// start with "." (hidden, and the temporary files' form), holds no "..", and is none of the
// data folder's own names in any letter case ("message", the MyDesk log and pages; the data
// folder's sub-folders such as "Warehouse" and "Tmp"; its cookie and list files).
bool isSafeDataName(QStringView name);

// True when `url` starts with "http://" or "https://" (in any letter case) and holds no
// control character.
bool isAcceptableUrl(QStringView url);

} // namespace tavrel
