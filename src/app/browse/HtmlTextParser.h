#pragma once

// The first half of ShownText: reads HTML into the flat node list the message text view's
// HTML reader builds (Qt's rich-text reader), with the same tree repairs, node reuse,
// character references and white-space modes, keeping only what decides the text. Each node
// is an element, or the text that follows a closed element; "children" lists element nodes
// only, as the reader's does.

#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

namespace tavrel {

class HtmlTextParser
{
public:
    enum class Element
    {
        Unknown,
        A,
        Address,
        B,
        Big,
        Blockquote,
        Body,
        Br,
        Caption,
        Center,
        Cite,
        Code,
        Dd,
        Dfn,
        Div,
        Dl,
        Dt,
        Em,
        Font,
        H1,
        H2,
        H3,
        H4,
        H5,
        H6,
        Head,
        Hr,
        Html,
        I,
        Img,
        Kbd,
        Li,
        Link,
        Meta,
        Nobr,
        Ol,
        P,
        Pre,
        S,
        Samp,
        Script,
        Small,
        Span,
        Strong,
        Style,
        Sub,
        Sup,
        Table,
        Tbody,
        Td,
        Tfoot,
        Th,
        Thead,
        Title,
        Tr,
        Tt,
        U,
        Ul,
        Var,
    };
    enum class Display
    {
        Inline,
        Block,
        Table,
        None,
    };
    enum class WhiteSpace
    {
        Undefined,
        Normal,
        Pre,
        NoWrap,
        PreWrap,
        PreLine,
    };

    struct Node
    {
        Element id = Element::Unknown;
        Display display = Display::Inline;
        WhiteSpace whiteSpace = WhiteSpace::Undefined;
        int parent = 0;
        QString tag;
        QString text;
        QList<int> children;

        bool isBlock() const { return display == Display::Block; }
        bool mayNotHaveChildren() const;
        // Only white space, line separators excepted.
        bool hasOnlyWhitespace() const;
    };

    explicit HtmlTextParser(QStringView html);

    const std::vector<Node>& nodes() const { return m_nodes; }
    // The markup asked for the reader's plain-text editing mode (a "qrichtext" meta tag).
    bool textEditMode() const { return m_textEditMode; }
    int depth(int index) const;
    // Tables, which this reader only approximates, occurred.
    bool hasTable() const { return m_hasTable; }

private:
    void parse();
    void parseTag();
    void parseCloseTag();
    void parseExclamationTag();
    QString parseEntity();
    QString parseWord();
    QList<std::pair<QString, QString>> parseAttributes();
    void applyAttributes(const QList<std::pair<QString, QString>>& attributes);
    // A node under `parent`, or the last node reused when it holds nothing worth keeping.
    int newNode(int parent);
    void resolveParent();
    void resolveNode();
    void eatSpace();
    bool hasPrefix(QChar c, qsizetype lookahead = 0) const
    {
        return m_pos + lookahead < m_len && m_text[m_pos + lookahead] == c;
    }
    Node& last() { return m_nodes.back(); }
    int lastIndex() const { return int(m_nodes.size()) - 1; }

    QStringView m_text;
    qsizetype m_pos = 0;
    qsizetype m_len = 0;
    std::vector<Node> m_nodes;
    bool m_textEditMode = false;
    bool m_hasTable = false;
};

} // namespace tavrel
