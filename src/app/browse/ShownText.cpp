/*
 * Turns HTML into the plain text the message view shows. fromHtml cuts out the clipboard fragment
 * when its markers are present and hands the HTML to HtmlTextParser. Importer then walks the
 * parser's flat node list once, in index order. For each node it first closes the elements that
 * ended before it (closeTag), then opens a paragraph where a block starts or where text follows a
 * closed block, then appends the node's text with its white space reduced. The compression mode,
 * paragraph flags and list and table counts carry over from node to node, and a last pass maps
 * each mark to a single plain character.
 */
#include "ShownText.h"

#include "app/browse/HtmlTextParser.h"

#include <algorithm>

namespace tavrel {

namespace {

using Element = HtmlTextParser::Element;
using Display = HtmlTextParser::Display;
using WhiteSpace = HtmlTextParser::WhiteSpace;
using Node = HtmlTextParser::Node;

// The marks the reader's document uses: a paragraph separator between blocks, a line separator,
// and the object character that stands for an image.
constexpr char16_t kParagraph = 0x2029;
constexpr char16_t kLine = 0x2028;
constexpr char16_t kObject = 0xfffc;

// QChar::isSpace, without the table lookup for the kana and kanji that make up most text.
inline bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    // Characters from U+3001 up to U+A000 count as not space without the lookup. The ideographic
    // space U+3000 lies just below that range and still goes through isSpace.
    if (u >= 0x3001 && u < 0xa000)
        return false;
    return c.isSpace();
}

// Builds the document text the way the reader's importer does: one pass over the nodes,
// opening paragraphs for blocks and collapsing white space.
class Importer
{
public:
    explicit Importer(const HtmlTextParser& parser)
        : m_parser(parser)
        , m_nodes(parser.nodes())
        , m_textEditMode(parser.textEditMode())
    {}

    QString run();

private:
    // How the next white-space character is treated. Preserve keeps it (the state after ordinary
    // text). Remove drops it (the state at a block's start or after a break). Collapse keeps one
    // space and then switches to Remove (the state after an image).
    enum class Compress
    {
        Preserve,
        Remove,
        Collapse,
    };

    bool closeTag(int index);
    void appendBlock();
    bool appendNodeText(const Node& node);
    void insertText(QStringView text);

    const HtmlTextParser& m_parser;
    // The parser's nodes in document order; each node's parent is an index into this vector.
    const std::vector<Node>& m_nodes;
    // When true, every node is read as pre-wrap, and CRs and line feeds inside text are dropped.
    bool m_textEditMode;
    QString m_out;
    WhiteSpace m_wsm = WhiteSpace::Normal;
    Compress m_compress = Compress::Remove;
    // True while the paragraph opened last holds nothing yet, so the next block reuses it instead
    // of adding a separator; any content sets it false.
    bool m_hasBlock = true;
    // Set when the elements closed before the current node included one that ends a paragraph;
    // cleared when a block opens.
    bool m_blockTagClosed = false;
    // Open lists and tables; closeTag only counts down what was counted up, so a closing without
    // an opening changes nothing.
    int m_lists = 0;
    int m_tables = 0;
    // A reused buffer for one node's text before it goes into m_out.
    QString m_pending;
};

QString Importer::run()
{
    // An estimate for the reserve: each node's text plus one mark.
    qsizetype textSize = 0;
    for (const Node& node : m_nodes)
        textSize += node.text.size() + 1;
    m_out.reserve(textSize);
    for (int index = 0; index < int(m_nodes.size()); ++index) {
        const Node& node = m_nodes[size_t(index)];
        m_wsm = m_textEditMode ? WhiteSpace::PreWrap : node.whiteSpace;

        // A node that is not the child of the one before it follows closed elements.
        if (index > 0 && node.parent != index - 1) {
            m_blockTagClosed = closeTag(index);
            if (m_blockTagClosed && !node.isBlock() && node.id != Element::Unknown)
                m_hasBlock = false;
        }
        // A hidden node adds nothing, but the elements it closed were already counted above.
        if (node.display == Display::None)
            continue;

        switch (node.id) {
        case Element::Body:
            m_compress = Compress::Remove;
            break;
        case Element::Ol:
        case Element::Ul:
            ++m_lists;
            m_compress = Compress::Remove;
            // A list whose own text is only white space adds nothing here, yet it is still counted
            // so that its closing is matched.
            if (node.text.simplified().isEmpty())
                continue;
            break;
        case Element::Table:
            ++m_tables;
            // The table takes the open paragraph, so what follows it starts a new one; cells open
            // none of their own.
            m_hasBlock = false;
            m_compress = Compress::Remove;
            continue;
        case Element::Tr:
            continue;
        case Element::Img:
            // Collapse keeps one space after the image: "<img>  b" gives the object character, one
            // space, then "b".
            m_out += QChar(kObject);
            m_compress = Compress::Collapse;
            m_hasBlock = false;
            continue;
        case Element::Hr:
            // A rule opens a paragraph only when the open one is already used, and then marks it
            // used; it adds no character of its own.
            if (!m_hasBlock)
                appendBlock();
            m_hasBlock = false;
            m_compress = Compress::Remove;
            continue;
        default:
            break;
        }

        // Text after a closed block gets a paragraph of its own.
        if (m_blockTagClosed && !m_hasBlock && !node.isBlock() && !node.text.isEmpty() &&
            !node.hasOnlyWhitespace() && node.display == Display::Inline) {
            appendBlock();
            m_hasBlock = true;
        }
        if (node.isBlock()) {
            // Cells inside a counted table drop leading white space and never start a paragraph; a
            // Td outside any table is treated as an ordinary block.
            const bool cell = (node.id == Element::Td || node.id == Element::Th) && m_tables > 0;
            if (cell)
                m_compress = Compress::Remove;
            if (!m_hasBlock && !cell)
                appendBlock();
            m_hasBlock = true;
            m_blockTagClosed = false;
        }
        if (appendNodeText(node))
            m_hasBlock = false;
    }

    // Each mark becomes exactly one character, so positions in this text match positions in the
    // view's document.
    for (QChar& c : m_out) {
        switch (c.unicode()) {
        case kParagraph:
        case kLine:
        case 0xfdd0:
        case 0xfdd1:
            c = u'\n';
            break;
        case 0xa0:
            c = u' ';
            break;
        default:
            break;
        }
    }
    return m_out;
}

// Walks from the node before `index` up through its parents down to the depth of `index`'s parent,
// visiting every element that ended between the two nodes, and returns whether any of them ends a
// paragraph. Example: after text at depth 3 inside a p at depth 2, a new p at depth 2 gives
// endDepth 1, so the text and the old p close and the walk stops at the body.
bool Importer::closeTag(int index)
{
    int closed = index - 1;
    const int endDepth = m_parser.depth(index) - 1;
    int depth = m_parser.depth(closed);
    bool blockTagClosed = false;
    while (depth > endDepth) {
        const Node& node = m_nodes[size_t(closed)];
        switch (node.id) {
        case Element::Tr:
            blockTagClosed = true;
            break;
        case Element::Table:
            // Inner elements close first, so clearing the flag here cancels the paragraph end that
            // the table's last cell or row asked for; only a block closed around it sets the flag
            // again.
            if (m_tables == 0)
                break;
            --m_tables;
            blockTagClosed = false;
            m_compress = Compress::Remove;
            break;
        case Element::Th:
        case Element::Td:
            blockTagClosed = true;
            m_compress = Compress::Remove;
            break;
        case Element::Ol:
        case Element::Ul:
            if (m_lists > 0) {
                --m_lists;
                blockTagClosed = true;
            }
            break;
        // After a line break, leading white space of the next text is dropped.
        case Element::Br:
            m_compress = Compress::Remove;
            break;
        case Element::Div:
            // A division ends its paragraph only when it held elements and does not end on a
            // line break.
            if (!m_out.isEmpty() && !node.children.isEmpty() && m_out.back() != QChar(kLine))
                blockTagClosed = true;
            break;
        case Element::H1:
        case Element::H2:
        case Element::H3:
        case Element::H4:
        case Element::H5:
        case Element::H6:
            blockTagClosed = true;
            break;
        default:
            // Any other block element ends a paragraph; inline elements close with no effect.
            if (node.isBlock())
                blockTagClosed = true;
            break;
        }
        closed = node.parent;
        --depth;
    }
    return blockTagClosed;
}

void Importer::appendBlock()
{
    // Outside pre and pre-wrap, white space at the start of the new paragraph is dropped.
    m_out += QChar(kParagraph);
    if (m_wsm != WhiteSpace::Pre && m_wsm != WhiteSpace::PreWrap)
        m_compress = Compress::Remove;
}

// Appends one node's text and returns whether any character reached m_out. Characters gather in
// pending, which is flushed at each line feed or paragraph separator, and each of those opens a
// new paragraph. Example, in normal mode starting with Remove: " a  b" gives "a b". The leading
// space is dropped, "a" sets Preserve, the first space is kept and sets Remove, and the second
// space is dropped.
bool Importer::appendNodeText(const Node& node)
{
    const qsizetype before = m_out.size();
    // Pre and pre-wrap keep every space, even at a paragraph's start.
    if (m_wsm == WhiteSpace::Pre || m_wsm == WhiteSpace::PreWrap)
        m_compress = Compress::Preserve;

    QString& pending = m_pending;
    pending.clear();
    const QString& text = node.text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar ch = text[i];
        // A run of ordinary characters goes in whole.
        if (!isSpace(ch) && ch != QChar::ParagraphSeparator) {
            qsizetype end = i + 1;
            while (end < text.size() && !isSpace(text[end]) && text[end] != QChar::ParagraphSeparator)
                ++end;
            m_compress = Compress::Preserve;
            pending += QStringView(text).sliced(i, end - i);
            i = end - 1;
            continue;
        }
        // No-break spaces and paragraph separators skip compression; they go to the else branch,
        // which keeps them and sets Preserve.
        if (isSpace(ch) && ch != QChar::Nbsp && ch != QChar::ParagraphSeparator) {
            const bool lineEnd = ch == u'\n' || ch == u'\r';
            // In pre-line a line end is kept even right after other white space.
            if (m_wsm == WhiteSpace::PreLine && lineEnd)
                m_compress = Compress::Preserve;
            if (m_compress == Compress::Collapse)
                m_compress = Compress::Remove; // this one stays, the ones after it go
            else if (m_compress == Compress::Remove)
                continue;
            // In pre and text-edit mode CRs are dropped. Line feeds are dropped in text-edit mode
            // and kept in pre, where they open a paragraph below.
            if (m_wsm == WhiteSpace::Pre || m_textEditMode) {
                if (ch == u'\n') {
                    if (m_textEditMode)
                        continue;
                } else if (ch == u'\r') {
                    continue;
                }
            } else if (m_wsm != WhiteSpace::PreWrap) {
                // Normal, nowrap and pre-line keep this one space and drop the ones after it.
                // Nowrap keeps it as a no-break space, and a pre-line line end stays a line end.
                m_compress = Compress::Remove;
                if (m_wsm == WhiteSpace::PreLine && lineEnd) {
                } else if (m_wsm == WhiteSpace::NoWrap) {
                    ch = QChar::Nbsp;
                } else {
                    ch = u' ';
                }
            }
        } else {
            m_compress = Compress::Preserve;
        }

        if (ch == u'\n' || ch == QChar::ParagraphSeparator) {
            if (!pending.isEmpty()) {
                // Pre-line drops the space before a line end: "a \nb" gives "a", a paragraph, then
                // "b".
                if (m_wsm == WhiteSpace::PreLine && pending.back() == u' ')
                    pending.chop(1);
                insertText(pending);
                pending.clear();
            }
            appendBlock();
        } else {
            pending += ch;
        }
    }
    if (!pending.isEmpty())
        insertText(pending);
    // A node whose text was all dropped returns false, which leaves the paragraph open.
    return m_out.size() != before;
}

void Importer::insertText(QStringView text)
{
    const auto breaks = [](QChar ch) {
        return ch == u'\n' || ch == u'\r' || ch == QChar::ParagraphSeparator || ch == u'\xfdd0' ||
               ch == u'\xfdd1';
    };
    // Most text holds no breaks and is appended in one step.
    if (std::none_of(text.begin(), text.end(), breaks)) {
        m_out += text;
        return;
    }
    // Inserting text breaks paragraphs at line feeds, carriage returns (a CR LF pair once)
    // and frame marks.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // "a\r\nb" gives "a", one separator, "b".
        if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            m_out += QChar(kParagraph);
            ++i;
        } else if (breaks(ch)) {
            m_out += QChar(kParagraph);
        } else {
            m_out += ch;
        }
    }
}

} // namespace

QString ShownText::fromHtml(QStringView html)
{
    // The reader keeps only the part between these markers when it finds them, as the
    // clipboard's HTML carries.
    static constexpr QStringView startMarker = u"<!--StartFragment-->";
    static constexpr QStringView endMarker = u"<!--EndFragment-->";
    static constexpr QStringView richTextHeader = u"<meta name=\"qrichtext\" content=\"1\" />";
    QString fragment;
    // When only the start marker is found, or the end marker comes before it, everything from the
    // start marker on is kept; the rich-text header goes back in front when the whole HTML carried
    // it.
    const qsizetype start = html.indexOf(startMarker);
    if (start >= 0) {
        const qsizetype end = html.indexOf(endMarker);
        fragment = (start < end ? html.sliced(start, end - start) : html.sliced(start)).toString();
        if (html.contains(richTextHeader))
            fragment.prepend(richTextHeader);
        // `html` now views `fragment`, which lives until the text is built.
        html = fragment;
    }
    const HtmlTextParser parser(html);
    return Importer(parser).run();
}

} // namespace tavrel
