#pragma once

// Cutting one message block of a board page (the text between "<!-- BEGIN -->" and
// "<!-- END -->") into a message record: number, commented number, title, name, date,
// comment and post URLs, reference, e-mail and the contents markup.

#include "store/MessageRecord.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace tavrel {

class ServiceHosts;

struct CutMessage
{
    MessageRecord record;
    // The URL a new message of the board is posted to, when the block has a complete
    // comment link to one of the service's hosts.
    std::optional<QString> postURL;
};

class MessageBlock
{
public:
    // Comment links point into the service's domain and must lead to one of its `hosts`.
    // `now` fills the parts of a date the block lacks.
    static CutMessage cut(QStringView block, const ServiceHosts& hosts,
                          const QDateTime& now = QDateTime::currentDateTime());

    // The block without its table, row and cell tags (white space that directly follows a
    // dropped tag or a "<" is lost with it).
    static QString contents(QStringView block);
    // The address of the last mailto: link inside the e-mail markers; nothing without one.
    static std::optional<QString> eMail(QStringView block);
};

} // namespace tavrel
