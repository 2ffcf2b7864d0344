/*
 * Renders the simulated forum pages as Shift_JIS HTML documents from a ForumState: a forum's top
 * page with one table row per listed board, a plain home page, and three list pages. Each list
 * page pairs a visible HTML list with a block of data lines between kBlockStart and kBlockEnd. The
 * blocks are built from forumLines and boardLine, so the forum list, a forum's board list and the
 * all-board list share one line format. The renderer keeps the configuration and state it was
 * given and takes no lock itself.
 */
#include "ForumPagesRenderer.h"

#include "HtmlPage.h"
#include "JapanTime.h"

namespace tavrel::forumsim {

namespace {

// The block opens an HTML comment, so a browser hides it while a client can cut out the lines
// between the two markers. Each marker ends in a newline, so the first and last data lines stand
// on their own lines.
const QString kBlockStart = QStringLiteral("<!--CM_FREEBOARD_START\n");
const QString kBlockEnd = QStringLiteral("CM_FREEBOARD_END-->\n");

// Lines a hand-edited list held now and then: tags without values, a prefix without an ID,
// an unknown prefix, an unclosed forum line, blanks of ideographic spaces and tabs.
const QString kMalformedForumLines = QStringLiteral("caption=\n[\nurl=\n\u3000\t\u3000\nBBSINI=\n");
// These are the board-list counterpart of the lines above. boardList places them right after the
// caption line and ahead of the real board lines, and only for forums whose malformedListLines
// flag is set.
const QString kMalformedBoardLines =
    QStringLiteral("OPEN:\nOPENX:junk 壊れた行\nskip:\n\u3000\t\nNS1:#名前だけ\n[unclosed\n");

} // namespace

ForumPagesRenderer::ForumPagesRenderer(const ServiceConfiguration& configuration, const ForumState& state)
    : m_configuration(configuration)
    , m_state(state)
    , m_urls(configuration)
{}

QString ForumPagesRenderer::forumTop(const Forum& forum) const
{
    QString body = QStringLiteral("<h1>") + HtmlPage::escape(forum.name) + QStringLiteral("</h1>\n<p>") +
                   HtmlPage::escape(forum.welcome) +
                   QStringLiteral("</p>\n<table border=\"0\" width=\"100%\">\n");
    // Hidden and deleted boards get no row here, while skipped boards still appear.
    for (const Board* board : m_state.boardsOf(forum.id)) {
        const BoardSettings& settings = board->settings();
        if (settings.listing == BoardSettings::Listing::Hidden ||
            settings.listing == BoardSettings::Listing::Deleted)
            continue;
        // Each row sits between BBS BEGIN and BBS END comments and shows the message count inside
        // the configured tool-specific markers; a board with twelve messages shows 発言数：12件.
        body += QStringLiteral("<!-- BBS BEGIN -->\n<tr><td><a href=\"") + m_urls.boardTop(settings) +
                QStringLiteral("\">") + HtmlPage::escape(settings.title) + QStringLiteral("</a></td>\n<td>") +
                m_configuration.toolBetsuTsuikaJouhouStart() +
                QStringLiteral("発言数：%1件").arg(board->messages().size());
        // An empty board shows only its count. Otherwise the date of the last message in the
        // board's list follows the count.
        if (!board->messages().isEmpty()) {
            body += QStringLiteral("　") + m_configuration.saisyuuHatsugenNichiji() + QStringLiteral("：") +
                    JapanTime::plainDate(board->messages().constLast().date);
        }
        body += m_configuration.toolBetsuTsuikaJouhouEnd() + QStringLiteral("</td></tr>\n<!-- BBS END -->\n");
    }
    body += QStringLiteral("</table>");
    // The title joins three parts with the configured separator and ends with the forum's name.
    const QString separator = m_configuration.keijibanTitleSeparator();
    return HtmlPage::document(QStringLiteral("@nifty") + separator + QStringLiteral("フォーラム") +
                                  separator + forum.name,
                              Charset::ShiftJIS, QString(), body);
}

// Holds only the name and welcome text, with no board rows; forumLines and forumList link here for
// forums without a top page.
QString ForumPagesRenderer::forumHome(const Forum& forum) const
{
    return HtmlPage::document(forum.name, Charset::ShiftJIS, QString(),
                              QStringLiteral("<h1>") + HtmlPage::escape(forum.name) +
                                  QStringLiteral("</h1>\n<p>") + HtmlPage::escape(forum.welcome) +
                                  QStringLiteral("</p>"));
}

// Builds one list line from the board's listing mode. Take a board with prefix OPEN, id chat and
// title Talk: Normal gives "OPEN:chat Talk", Skip gives "skip:OPEN:chat#Talk" and Deleted gives
// "del:chat". Hidden gives an empty string, so appending it adds nothing.
QString ForumPagesRenderer::boardLine(const BoardSettings& board)
{
    switch (board.listing) {
    case BoardSettings::Listing::Hidden:
        return {};
    case BoardSettings::Listing::Deleted:
        return QStringLiteral("del:") + board.id + u'\n';
    case BoardSettings::Listing::Skip:
        return QStringLiteral("skip:") + board.kind.prefix() + u':' + board.id + u'#' + board.title + u'\n';
    case BoardSettings::Listing::Normal:
        break;
    }
    return board.kind.prefix() + u':' + board.id + u' ' + board.title + u'\n';
}

QString ForumPagesRenderer::forumLines(const Forum& forum, bool withBoardListUrl) const
{
    // Writes the bracketed forum header, its caption line and its url line. The url points at the
    // top page when the forum has one and at the home page otherwise, the same link that forumList
    // shows.
    QString lines = u'[' + forum.id + QStringLiteral("]\ncaption=") + forum.name + u'\n';
    lines += QStringLiteral("url=") + (forum.hasTopPage ? m_urls.forumTop(forum) : m_urls.forumHome(forum)) +
             u'\n';
    // An empty welcome gets no line at all, rather than an empty welcome= line.
    if (!forum.welcome.isEmpty())
        lines += QStringLiteral("welcome=") + forum.welcome + u'\n';
    // The BBSINI line needs both the caller's flag and the forum's own hasBoardListUrl. allBoards
    // passes false, so only the forum list carries it.
    if (withBoardListUrl && forum.hasBoardListUrl)
        lines += QStringLiteral("BBSINI=") + m_urls.boardList(forum, 0) + u'\n';
    if (forum.malformedListLines)
        lines += kMalformedForumLines;
    return lines;
}

QString ForumPagesRenderer::forumList() const
{
    QString visible = QStringLiteral("<h1>フォーラム一覧</h1>\n<ul>\n");
    QString block = kBlockStart;
    for (const Forum& forum : m_state.forums()) {
        visible += QStringLiteral("<li><a href=\"") +
                   (forum.hasTopPage ? m_urls.forumTop(forum) : m_urls.forumHome(forum)) +
                   QStringLiteral("\">") + HtmlPage::escape(forum.name) + QStringLiteral("</a></li>\n");
        // Every forum gets both a visible entry and a block entry, whatever its flags.
        block += forumLines(forum, true);
    }
    visible += QStringLiteral("</ul>\n");
    return HtmlPage::document(QStringLiteral("@nifty：フォーラム一覧"), Charset::ShiftJIS, QString(),
                              visible + block + kBlockEnd);
}

QString ForumPagesRenderer::boardList(const Forum& forum) const
{
    QString visible =
        QStringLiteral("<h1>") + HtmlPage::escape(forum.name) + QStringLiteral(" 会議室一覧</h1>\n<ul>\n");
    QString block = kBlockStart + QStringLiteral("caption=") + forum.name + u'\n';
    if (forum.malformedListLines)
        block += kMalformedBoardLines;
    // The block lists every board through boardLine, while the visible list holds only Normal and
    // Skip boards.
    for (const Board* board : m_state.boardsOf(forum.id)) {
        const BoardSettings& settings = board->settings();
        block += boardLine(settings);
        if (settings.listing == BoardSettings::Listing::Normal ||
            settings.listing == BoardSettings::Listing::Skip)
            visible += QStringLiteral("<li>") + HtmlPage::escape(settings.title) + QStringLiteral("</li>\n");
    }
    visible += QStringLiteral("</ul>\n");
    return HtmlPage::document(forum.name + QStringLiteral(" 会議室一覧"), Charset::ShiftJIS, QString(),
                              visible + block + kBlockEnd);
}

// Writes each forum's header lines followed directly by that forum's board lines, all in one
// block, so a reader can tell a board's forum from the nearest header above it. Apart from the
// heading there is no visible list.
QString ForumPagesRenderer::allBoards() const
{
    QString block = kBlockStart;
    for (const Forum& forum : m_state.forums()) {
        block += forumLines(forum, false);
        for (const Board* board : m_state.boardsOf(forum.id))
            block += boardLine(board->settings());
    }
    return HtmlPage::document(QStringLiteral("@nifty：全会議室一覧"), Charset::ShiftJIS, QString(),
                              QStringLiteral("<h1>全会議室一覧</h1>\n") + block + kBlockEnd);
}

} // namespace tavrel::forumsim
