#pragma once

// Checks that bytes are valid UTF-8 without NUL (no overlong forms, no surrogates, nothing
// past U+10FFFF), in steps as they arrive, so that each piece is checked while it is still in
// the cache. On the way it notes the first character that XML 1.0 forbids but that files of
// other writers may hold all the same (a control character other than tab, line feed and
// carriage return; U+FFFE, U+FFFF): such bytes read, but are never copied as they stand.

#include <QByteArrayView>

namespace tavrel {

class Utf8Check
{
public:
    // Checks the bytes of `data` not checked yet. Unless `final`, a character cut by the end of
    // `data` waits for the next call. False at the first bad byte (see `badOffset`).
    bool advance(QByteArrayView data, bool final);
    // Offset of the first bad byte; -1 when none was found.
    qsizetype badOffset() const { return m_bad; }
    // Offset of the first character XML 1.0 forbids (NUL aside) among the bytes checked; -1
    // when none was found.
    qsizetype forbiddenOffset() const { return m_forbidden; }

    // The whole check at once: the offset of the first bad byte, or -1.
    static qsizetype firstBadByte(QByteArrayView data);

private:
    qsizetype m_checked = 0;
    qsizetype m_bad = -1;
    qsizetype m_forbidden = -1;
};

} // namespace tavrel
