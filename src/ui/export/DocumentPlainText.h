#pragma once

// The plain characters of rendered HTML, through the rich-text engine the message text view
// uses: line and paragraph breaks as "\n", no-break spaces as spaces, images (which have no
// characters) left out.

#include <QString>

#include <optional>

namespace tavrel {

std::optional<QString> documentPlainText(const QString& html);

} // namespace tavrel
