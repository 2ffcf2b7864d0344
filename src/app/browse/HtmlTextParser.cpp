/*
 * Reads HTML text the way the message view's reader does, and builds nodes in m_nodes that are
 * linked by parent index. Node 0 is the root, and every parent walk stops there. parse() scans the
 * text: "<" leads to parseTag, parseCloseTag or parseExclamationTag; "&" leads to parseEntity; any
 * other text is appended to the last node. Text after a start tag goes into that tag's own node.
 * After a closing tag or an empty element, newNode starts a tagless node under the right parent.
 * resolveParent places each element by the reader's nesting rules, and resolveNode passes on the
 * parent's hidden display and white-space mode.
 */
#include "HtmlTextParser.h"

#include "app/browse/HtmlEntities.h"

#include <algorithm>
#include <iterator>

namespace tavrel {

namespace {

using Element = HtmlTextParser::Element;
using Display = HtmlTextParser::Display;
using WhiteSpace = HtmlTextParser::WhiteSpace;

// An element name in lower case, with its id and the display kind the reader gives it.
struct ElementEntry
{
    QStringView name;
    Element id;
    Display display;
};

// The reader's elements and how it lays them out ("qt" is read as "body"); sorted by name.
constexpr ElementEntry kElements[] = {
    {u"a", Element::A, Display::Inline},
    {u"address", Element::Address, Display::Inline},
    {u"b", Element::B, Display::Inline},
    {u"big", Element::Big, Display::Inline},
    {u"blockquote", Element::Blockquote, Display::Block},
    {u"body", Element::Body, Display::Block},
    {u"br", Element::Br, Display::Inline},
    {u"caption", Element::Caption, Display::Block},
    {u"center", Element::Center, Display::Block},
    {u"cite", Element::Cite, Display::Inline},
    {u"code", Element::Code, Display::Inline},
    {u"dd", Element::Dd, Display::Block},
    {u"dfn", Element::Dfn, Display::Inline},
    {u"div", Element::Div, Display::Block},
    {u"dl", Element::Dl, Display::Block},
    {u"dt", Element::Dt, Display::Block},
    {u"em", Element::Em, Display::Inline},
    {u"font", Element::Font, Display::Inline},
    {u"h1", Element::H1, Display::Block},
    {u"h2", Element::H2, Display::Block},
    {u"h3", Element::H3, Display::Block},
    {u"h4", Element::H4, Display::Block},
    {u"h5", Element::H5, Display::Block},
    {u"h6", Element::H6, Display::Block},
    {u"head", Element::Head, Display::None},
    {u"hr", Element::Hr, Display::Block},
    {u"html", Element::Html, Display::Inline},
    {u"i", Element::I, Display::Inline},
    {u"img", Element::Img, Display::Inline},
    {u"kbd", Element::Kbd, Display::Inline},
    {u"li", Element::Li, Display::Block},
    {u"link", Element::Link, Display::None},
    {u"meta", Element::Meta, Display::None},
    {u"nobr", Element::Nobr, Display::Inline},
    {u"ol", Element::Ol, Display::Block},
    {u"p", Element::P, Display::Block},
    {u"pre", Element::Pre, Display::Block},
    {u"qt", Element::Body, Display::Block},
    {u"s", Element::S, Display::Inline},
    {u"samp", Element::Samp, Display::Inline},
    {u"script", Element::Script, Display::None},
    {u"small", Element::Small, Display::Inline},
    {u"span", Element::Span, Display::Inline},
    {u"strong", Element::Strong, Display::Inline},
    {u"style", Element::Style, Display::None},
    {u"sub", Element::Sub, Display::Inline},
    {u"sup", Element::Sup, Display::Inline},
    {u"table", Element::Table, Display::Table},
    {u"tbody", Element::Tbody, Display::Table},
    {u"td", Element::Td, Display::Block},
    {u"tfoot", Element::Tfoot, Display::Table},
    {u"th", Element::Th, Display::Block},
    {u"thead", Element::Thead, Display::Table},
    {u"title", Element::Title, Display::None},
    {u"tr", Element::Tr, Display::Table},
    {u"tt", Element::Tt, Display::Inline},
    {u"u", Element::U, Display::Inline},
    {u"ul", Element::Ul, Display::Block},
    {u"var", Element::Var, Display::Inline},
};

// A binary search that needs kElements sorted by name. parseTag lower-cases the name first, so
// upper-case tags are found too.
const ElementEntry* lookupElement(QStringView name)
{
    const auto found = std::lower_bound(std::begin(kElements), std::end(kElements), name,
                                        [](const ElementEntry& e, QStringView n) { return e.name < n; });
    return found != std::end(kElements) && found->name == name ? found : nullptr;
}

// A P or Li placed directly in one of its own kind becomes its sibling, which closes the earlier
// one.
bool isNotSelfNesting(Element id)
{
    return id == Element::P || id == Element::Li;
}

// Whether `id` may sit directly in `parent`; resolveParent climbs ancestors until this holds or it
// reaches the root. For example, a td under a table without a tr climbs past the table.
bool allowedInContext(Element id, Element parent)
{
    switch (id) {
    case Element::Dd:
    case Element::Dt:
        return parent == Element::Dl;
    case Element::Tr:
        return parent == Element::Table || parent == Element::Thead || parent == Element::Tbody ||
               parent == Element::Tfoot;
    case Element::Th:
    case Element::Td:
        return parent == Element::Tr;
    case Element::Thead:
    case Element::Tbody:
    case Element::Tfoot:
    case Element::Caption:
        return parent == Element::Table;
    case Element::Body:
        return parent != Element::Head;
    default:
        return true;
    }
}

// The modes that keep line breaks; a block in one of them drops a newline right after its start
// tag and right before its end tag.
bool isPreserving(WhiteSpace mode)
{
    return mode == WhiteSpace::Pre || mode == WhiteSpace::PreWrap || mode == WhiteSpace::PreLine;
}

// The "white-space" of a style attribute; the last declaration wins, unknown values change
// nothing.
std::optional<WhiteSpace> styleWhiteSpace(const QString& style)
{
    // Declarations are split on ";" and the property name is compared case-insensitively after
    // trimming. For example, "color:red; white-space: Pre" gives Pre.
    std::optional<WhiteSpace> mode;
    for (QStringView declaration : QStringView(style).split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            continue;
        // A declaration without a colon is skipped.
        if (declaration.first(colon).trimmed().compare(u"white-space", Qt::CaseInsensitive) != 0)
            continue;
        const QStringView value = declaration.sliced(colon + 1).trimmed();
        if (value.compare(u"normal", Qt::CaseInsensitive) == 0)
            mode = WhiteSpace::Normal;
        else if (value.compare(u"pre", Qt::CaseInsensitive) == 0)
            mode = WhiteSpace::Pre;
        else if (value.compare(u"nowrap", Qt::CaseInsensitive) == 0)
            mode = WhiteSpace::NoWrap;
        else if (value.compare(u"pre-wrap", Qt::CaseInsensitive) == 0)
            mode = WhiteSpace::PreWrap;
        else if (value.compare(u"pre-line", Qt::CaseInsensitive) == 0)
            mode = WhiteSpace::PreLine;
    }
    return mode;
}

} // namespace

// parseTag closes these at once after their start tag, and resolveParent climbs past them, so they
// never get children.
bool HtmlTextParser::Node::mayNotHaveChildren() const
{
    return id == Element::Img || id == Element::Hr || id == Element::Br || id == Element::Meta;
}

// A br node's text is a LineSeparator, which is not counted as white space here, so a br is never
// taken for white space only. Empty text counts as white space only.
bool HtmlTextParser::Node::hasOnlyWhitespace() const
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.isSpace() && c != QChar::LineSeparator; });
}

// Node 0 is the root that every parent chain ends at. The whole text is parsed in the constructor,
// so the nodes are complete once it returns.
HtmlTextParser::HtmlTextParser(QStringView html)
    : m_text(html)
    , m_len(html.size())
{
    m_nodes.reserve(32);
    m_nodes.emplace_back();
    parse();
}

// The number of parent steps to the root: 0 for the root, 1 for a node directly under it.
int HtmlTextParser::depth(int index) const
{
    int steps = 0;
    while (index) {
        index = m_nodes[size_t(index)].parent;
        ++steps;
    }
    return steps;
}

void HtmlTextParser::parse()
{
    while (m_pos < m_len) {
        const QChar c = m_text[m_pos];
        if (c == u'<') {
            ++m_pos;
            parseTag();
        } else if (c == u'&') {
            ++m_pos;
            // A reference that cannot be read adds a literal "&", and the scan goes on from the
            // character after it.
            last().text += parseEntity();
        } else {
            // Plain text up to the next markup, in one piece.
            qsizetype end = m_pos + 1;
            while (end < m_len && m_text[end] != u'<' && m_text[end] != u'&')
                ++end;
            last().text += m_text.sliced(m_pos, end - m_pos);
            m_pos = end;
        }
    }
}

void HtmlTextParser::eatSpace()
{
    // A ParagraphSeparator is not skipped, so it stays in the text.
    while (m_pos < m_len && m_text[m_pos].isSpace() && m_text[m_pos] != QChar::ParagraphSeparator)
        ++m_pos;
}

void HtmlTextParser::parseTag()
{
    // White space after "<" is skipped, so "< b>" is read as b.
    eatSpace();
    if (hasPrefix(u'!')) {
        parseExclamationTag();
        const WhiteSpace mode = last().whiteSpace;
        // After a comment or declaration, the white space that follows is dropped unless the last
        // node keeps it (Pre or PreWrap) or the document is in text-edit mode.
        if (mode != WhiteSpace::Pre && mode != WhiteSpace::PreWrap && !m_textEditMode)
            eatSpace();
        return;
    }
    if (hasPrefix(u'/')) {
        parseCloseTag();
        return;
    }

    // The provisional parent is the nearest node with a tag; resolveParent may then move the node
    // further up.
    int p = lastIndex();
    while (p && m_nodes[size_t(p)].tag.isEmpty())
        p = m_nodes[size_t(p)].parent;
    newNode(p);
    last().tag = parseWord().toLower();
    if (const ElementEntry* element = lookupElement(last().tag)) {
        last().id = element->id;
        last().display = element->display;
    } else {
        last().id = Element::Unknown;
    }
    switch (last().id) {
    case Element::Table:
    case Element::Tr:
    case Element::Td:
    case Element::Th:
    case Element::Thead:
    case Element::Tbody:
    case Element::Tfoot:
    case Element::Caption:
        // Any table part marks the document as having a table, even when it ends up outside a
        // table.
        m_hasTable = true;
        break;
    default:
        break;
    }

    QList<std::pair<QString, QString>> attributes;
    // Attributes are read only when white space follows the name, so "<a>" and "<a/>" have none.
    if (m_pos < m_len && m_text[m_pos].isSpace())
        attributes = parseAttributes();
    // The attributes are applied only after resolveNode, which copies the parent's white-space
    // mode; applied earlier, a style's white-space would be overwritten.
    resolveParent();
    resolveNode();
    // The reader's own style: line breaks keep their white space, "nobr" does not wrap,
    // "pre" keeps everything.
    switch (last().id) {
    case Element::Br:
        last().whiteSpace = WhiteSpace::PreWrap;
        break;
    case Element::Nobr:
        last().whiteSpace = WhiteSpace::NoWrap;
        break;
    case Element::Pre:
        last().whiteSpace = WhiteSpace::Pre;
        break;
    default:
        break;
    }
    applyAttributes(attributes);

    bool tagClosed = false;
    // Anything left before ">" is skipped, and a "/" anywhere in it marks the tag as closed.
    while (m_pos < m_len && m_text[m_pos] != u'>') {
        if (m_text[m_pos] == u'/')
            tagClosed = true;
        ++m_pos;
    }
    // This steps past ">", or past the end when the tag has no ">".
    ++m_pos;

    // A preserving block drops the line break right after its start tag.
    if (isPreserving(last().whiteSpace) && last().isBlock()) {
        // The newline is dropped only when something follows it: "<pre>\nx" starts with "x".
        if (m_pos < m_len - 1 && m_text[m_pos] == u'\n')
            ++m_pos;
    }
    // A tagless node under the same parent takes the text that follows, so it does not go inside
    // an empty or self-closed element.
    if (last().mayNotHaveChildren() || tagClosed) {
        newNode(last().parent);
        resolveNode();
    }
}

void HtmlTextParser::parseCloseTag()
{
    ++m_pos;
    // The name is lower-cased and trimmed, so "</B >" closes b.
    const QString tag = parseWord().toLower().trimmed();
    while (m_pos < m_len) {
        if (m_text[m_pos++] == u'>')
            break;
    }
    int p = lastIndex();
    // Right after an empty element with the same name, as in "<br></br>", the search starts at
    // that element even though it is not an ancestor.
    if (p > 0 && m_nodes[size_t(p - 1)].tag == tag && m_nodes[size_t(p - 1)].mayNotHaveChildren())
        --p;
    // Names are compared as strings, so unknown elements can be closed too. Closing an outer
    // element also ends every element opened inside it.
    while (p && m_nodes[size_t(p)].tag != tag)
        p = m_nodes[size_t(p)].parent;
    if (!p)
        return; // no open element of that name: ignored
    const Node& closed = m_nodes[size_t(p)];
    // A preserving block drops one trailing newline: "<pre>a\n</pre>" keeps "a".
    if (isPreserving(closed.whiteSpace) && closed.isBlock()) {
        if (last().text.endsWith(u'\n'))
            last().text.chop(1);
    }
    newNode(closed.parent);
    resolveNode();
}

void HtmlTextParser::parseExclamationTag()
{
    ++m_pos;
    // A comment runs to "-->", and one without an end takes the rest of the text. Any other "<!"
    // runs to ">".
    if (hasPrefix(u'-') && hasPrefix(u'-', 1)) {
        m_pos += 2;
        const qsizetype end = m_text.indexOf(u"-->", m_pos);
        m_pos = end >= 0 ? end + 3 : m_len;
    } else {
        while (m_pos < m_len) {
            if (m_text[m_pos++] == u'>')
                break;
        }
    }
}

QString HtmlTextParser::parseEntity()
{
    const qsizetype recover = m_pos;
    qsizetype length = 0;
    bool failed = false;
    while (m_pos < m_len) {
        const QChar c = m_text[m_pos++];
        // The name fails at white space, or when a tenth character is read. So "thetasym;" (9
        // characters) is read, while a 9-letter name plus ";" fails. At the end of the text no ";"
        // is needed: a final "&amp" resolves.
        if (c.isSpace() || m_pos - recover > 9) {
            failed = true;
            break;
        }
        if (c == u';')
            break;
        ++length;
    }
    // An empty name, as in "&;", fails.
    if (!failed && length) {
        const QString resolved = HtmlEntities::resolve(m_text.sliced(recover, length));
        if (!resolved.isNull())
            return resolved;
    }
    // On failure the position goes back to just after "&", so the characters that follow are read
    // again as plain text.
    m_pos = recover;
    return QStringLiteral("&");
}

QString HtmlTextParser::parseWord()
{
    QString word;
    // A double-quoted value resolves references and runs to the closing quote or to the end of the
    // text.
    if (hasPrefix(u'"')) {
        ++m_pos;
        while (m_pos < m_len) {
            const QChar c = m_text[m_pos++];
            if (c == u'"')
                break;
            if (c == u'&')
                word += parseEntity();
            else
                word += c;
        }
    } else if (hasPrefix(u'\'')) {
        ++m_pos;
        while (m_pos < m_len) {
            const QChar c = m_text[m_pos++];
            // A quote after a backslash belongs to the value.
            if (c == u'\'' && (m_len > 1 && m_text[m_pos - 2] != u'\\'))
                break;
            word += c;
        }
    } else {
        while (m_pos < m_len) {
            const QChar c = m_text[m_pos++];
            // An unquoted word stops before ">", "/>", "<", "=" or white space; that character is
            // left for the caller.
            if (c == u'>' || (c == u'/' && hasPrefix(u'>')) || c == u'<' || c == u'=' || c.isSpace()) {
                --m_pos;
                break;
            }
            if (c == u'&')
                word += parseEntity();
            else
                word += c;
        }
    }
    return word;
}

QList<std::pair<QString, QString>> HtmlTextParser::parseAttributes()
{
    QList<std::pair<QString, QString>> attributes;
    while (m_pos < m_len) {
        eatSpace();
        // The list ends at ">" or "/"; parseTag then scans the rest up to ">".
        if (hasPrefix(u'>') || hasPrefix(u'/'))
            break;
        const QString key = parseWord().toLower();
        // An attribute with no "=", such as "nowrap", gets the value "1".
        QString value = QStringLiteral("1");
        // An empty key ends the attributes; parseTag skips whatever is left.
        if (key.isEmpty())
            break;
        eatSpace();
        if (hasPrefix(u'=')) {
            ++m_pos;
            eatSpace();
            value = parseWord();
        }
        // An attribute with an empty value, such as `a=""`, is dropped.
        if (value.isEmpty())
            continue;
        attributes.append({key, value});
    }
    return attributes;
}

void HtmlTextParser::applyAttributes(const QList<std::pair<QString, QString>>& attributes)
{
    bool seenRichTextName = false;
    for (const auto& [key, value] : attributes) {
        if (last().id == Element::Meta) {
            // Only name="qrichtext" followed later by content="1" in the same meta element
            // switches on text-edit mode, and it stays on for the rest of the document.
            if (key == u"name" && value == u"qrichtext")
                seenRichTextName = true;
            if (key == u"content" && value == u"1" && seenRichTextName)
                m_textEditMode = true;
        }
        if (key == u"style") {
            if (const std::optional<WhiteSpace> mode = styleWhiteSpace(value))
                last().whiteSpace = *mode;
        }
    }
}

// Either reuses the last node or appends one, then gives it `parent`. The root (size 1) is never
// reused, and neither is a node with a tag. A tagless node is reused when its text is empty, or
// when it holds a single white-space character whose nearest earlier sibling, or an ancestor of
// that sibling, is not inline. In "<p>a</p> <p>" the space follows a block p and is dropped; in
// "<b>a</b> <b>" it follows an inline b and is kept.
int HtmlTextParser::newNode(int parent)
{
    const Node& lastNode = m_nodes.back();
    bool reuse = true;
    if (m_nodes.size() == 1) {
        reuse = false;
    } else if (lastNode.tag.isEmpty()) {
        if (lastNode.text.isEmpty()) {
            reuse = true;
        } else if (lastNode.text.size() == 1 && lastNode.text[0].isSpace()) {
            // A lone space after a block is dropped; after inline text it stays.
            int sibling = lastIndex() - 1;
            while (sibling && m_nodes[size_t(sibling)].parent != lastNode.parent &&
                   m_nodes[size_t(sibling)].display == Display::Inline)
                sibling = m_nodes[size_t(sibling)].parent;
            reuse = m_nodes[size_t(sibling)].display != Display::Inline;
        } else {
            reuse = false;
        }
    } else {
        reuse = false;
    }

    if (reuse) {
        Node& node = m_nodes.back();
        // Reusing clears the tag, text and id, so the node's earlier content is lost.
        node.tag.clear();
        node.text.clear();
        node.id = Element::Unknown;
    } else {
        m_nodes.emplace_back();
    }
    // For element nodes this parent is provisional; resolveParent sets the final one.
    m_nodes.back().parent = parent;
    return lastIndex();
}

void HtmlTextParser::resolveParent()
{
    Node& node = m_nodes.back();
    int p = node.parent;
    // A paragraph closes the inline elements it is in, unless they sit in a block other than a
    // paragraph.
    if (node.id == Element::P) {
        while (p && !m_nodes[size_t(p)].isBlock())
            p = m_nodes[size_t(p)].parent;
        if (!p || m_nodes[size_t(p)].id != Element::P)
            p = node.parent;
    }
    if (node.id == m_nodes[size_t(p)].id && isNotSelfNesting(node.id))
        p = m_nodes[size_t(p)].parent;
    // The climb stops at the root for the context rule, but it always leaves a node that cannot
    // have children.
    while ((p && !allowedInContext(node.id, m_nodes[size_t(p)].id)) ||
           m_nodes[size_t(p)].mayNotHaveChildren())
        p = m_nodes[size_t(p)].parent;
    node.parent = p;
    // Only element nodes reach this point, so `children` lists elements and never tagless text
    // nodes.
    m_nodes[size_t(p)].children.append(lastIndex());
}

void HtmlTextParser::resolveNode()
{
    Node& node = m_nodes.back();
    const Node& parent = m_nodes[size_t(node.parent)];
    // Anything inside a hidden element (head, script, style, title, link, meta) is hidden too.
    if (parent.display == Display::None)
        node.display = Display::None;
    node.whiteSpace = parent.whiteSpace;
    // A br's LineSeparator text is what hasOnlyWhitespace leaves out.
    if (node.id == Element::Br)
        node.text = QString(QChar(QChar::LineSeparator));
}

} // namespace tavrel
