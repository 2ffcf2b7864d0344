/*
 * Turns the elements of a loaded PlistDocument into a tree of PlistValue. `read` dispatches on the
 * element kind: leaf texts go through the document's decoders and parsers, while containers
 * recurse through `readArray` and `readDict` with the depth raised by one. Every failure passes
 * through `fail`, which stores a message naming the node in `m_error` and yields nullopt. The
 * first fault therefore ends the whole read, and its message is the one kept.
 */
#include "store/PlistValueReader.h"

#include "store/PropertyList.h"
#include "text/TextEncoding.h"

namespace tavrel {

using Element = PlistDocument::Element;

std::nullopt_t PlistValueReader::fail(pugi::xml_node node, const QString& what)
{
    // Returning nullopt_t lets each caller write `return fail(...)` whatever optional it returns.
    m_error = m_document.failure(node, what);
    return std::nullopt;
}

std::optional<PlistValue> PlistValueReader::read(pugi::xml_node node, int depth)
{
    switch (PlistDocument::elementOf(node)) {
    case Element::String:
        if (auto text = PlistDocument::text(node))
            return PlistValue(std::move(*text));
        return fail(node, QStringLiteral("a bare \"&\", a bad reference or an element in <string>"));
    case Element::Integer:
        if (auto text = PlistDocument::utf8Text(node)) {
            if (auto number = PlistDocument::parseInteger(*text))
                return PlistValue(*number);
        }
        return fail(node, QStringLiteral("malformed <integer>"));
    case Element::Real:
        if (auto text = PlistDocument::utf8Text(node)) {
            if (auto number = PlistDocument::parseReal(*text))
                return PlistValue(*number);
        }
        return fail(node, QStringLiteral("malformed <real>"));
    case Element::True:
    case Element::False:
        // Both checks are needed: text before any child stays in the element itself (holdsText),
        // while child elements or later text show up as children.
        if (PlistDocument::holdsText(node) || node.first_child())
            return fail(node, QStringLiteral("content in <true/> or <false/>"));
        return PlistValue(PlistDocument::elementOf(node) == Element::True);
    case Element::Date:
        if (auto text = PlistDocument::utf8Text(node)) {
            if (auto date = PlistDocument::parseDate(*text))
                return PlistValue(*date);
        }
        return fail(node, QStringLiteral("malformed <date>"));
    case Element::Data:
        if (auto text = PlistDocument::utf8Text(node)) {
            if (auto bytes = PlistDocument::parseData(*text))
                return PlistValue(*bytes);
        }
        return fail(node, QStringLiteral("malformed base64 in <data>"));
    case Element::Array:
        return readArray(node, depth);
    case Element::Dict:
        return readDict(node, depth);
    case Element::Key:
        return fail(node, QStringLiteral("<key> outside a dictionary"));
    case Element::Unknown:
        break;
    }
    return fail(node, QStringLiteral("unknown element <%1>").arg(QString::fromUtf8(node.name())));
}

std::optional<PlistValue> PlistValueReader::readArray(pugi::xml_node node, int depth)
{
    // The depth is checked only at containers, so leaves never fail for depth; a container reached
    // at depth maxDepth is refused before its children are read.
    if (depth >= PropertyList::maxDepth)
        return fail(node, QStringLiteral("containers nested too deeply"));
    if (PlistDocument::holdsText(node))
        return fail(node, QStringLiteral("text in <array>"));
    PlistArray array;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) {
            if (PlistDocument::isBlank(child))
                continue;
            return fail(child, QStringLiteral("text in <array>"));
        }
        // A failed child has already set `m_error` through `fail`, so only nullopt is passed up
        // and the innermost message survives.
        std::optional<PlistValue> item = read(child, depth + 1);
        if (!item)
            return std::nullopt;
        array.append(std::move(*item));
    }
    return PlistValue(std::move(array));
}

std::optional<PlistValue> PlistValueReader::readDict(pugi::xml_node node, int depth)
{
    if (depth >= PropertyList::maxDepth)
        return fail(node, QStringLiteral("containers nested too deeply"));
    PlistDict dict;
    // forEachEntry reports broken pairs into `m_error` itself; a false from the lambda means a
    // nested read already set it.
    const bool ok = m_document.forEachEntry(
        node,
        [&](QByteArrayView key, pugi::xml_node value) {
            std::optional<PlistValue> item = read(value, depth + 1);
            if (!item)
                return false;
            dict.insert(encoding::decodeUtf8(key), std::move(*item));
            return true;
        },
        &m_error);
    if (!ok)
        return std::nullopt;
    return PlistValue(std::move(dict));
}

} // namespace tavrel
