#pragma once

// KetaSoroe (keta soroe: aligning to a width): line-width alignment of a message body.
//
// Line-width alignment: breaks lines so that none grows past a width counted in bytes of the
// C-string form (CP932: a full-width character two bytes, ASCII and half-width katakana one).

#include <QString>
#include <QStringView>

namespace tavrel {

// Inserts a line feed before the first character at which the text already on a line has
// reached `width` bytes; the character that crosses the width stays on its line. Existing
// line breaks (carriage return, line feed) start new lines and lines are never joined. A
// character outside the BMP is one character: the break never falls between its halves.
// A width of 0 or less changes nothing.
QString ketaSoroe(QStringView text, int width);

} // namespace tavrel
