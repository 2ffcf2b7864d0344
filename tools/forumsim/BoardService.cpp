/*
 * Serves the simulated service's board URLs. route parses a request path into a board page, a
 * post, a comment form or a single message. handle then looks up the board under the shared state
 * lock and requires it to match the host, script folder, style and scheme the request came
 * through. It admits the member by session cookie or Basic credentials, applies members-only
 * limits, and dispatches the request. Posting is left to BoardPosting; pages and messages are
 * built by BoardPageRenderer and sent through PageReply. A refusal is sent as an HTML error page
 * and still counts as handled.
 */
#include "BoardService.h"

#include "BoardPageRenderer.h"
#include "BoardPosting.h"
#include "HtmlPage.h"
#include "PageReply.h"
#include "SessionCookies.h"

#include <QRegularExpression>

namespace tavrel::forumsim {

BoardService::BoardService(SimContext& context)
    : m_context(context)
{}

std::optional<BoardService::Route> BoardService::route(const QString& path)
{
    // Every route pattern starts with this prefix, so captures 1 (script folder) and 2 (nb or cf)
    // mean the same for each route and are read once after the chain.
    static const QString folder = QStringLiteral("^/(nbbin|nbbin_s|mes|mes_s)/(nb|cf)_");
    // Captures 3 and 4 are the board id and an optional page number:
    // "/nbbin/nb_wrent/neko01/wr_page=3/wr_type=M" gives board neko01 and page 3, and
    // "/nbbin/nb_wrent/neko01/" gives page 1. The nine-digit limit keeps toInt within int range.
    const QRegularExpression page(folder +
                                  QStringLiteral("wrent/([^/]+)(?:/wr_page=(\\d{1,9})/wr_type=M)?/?$"));
    // A post path carries no board id; handle takes it from the "bid" query field.
    const QRegularExpression post(folder + QStringLiteral("wrent_do$"));
    // Capture 3 selects the script (wrent_re for the comment form, wrenT_m for the message), 4 is
    // the board, 5 is an optional wr_add value and 6 is the message sequence number.
    const QRegularExpression single(
        folder + QStringLiteral("(wrent_re|wrenT_m)/([^/]+)/(?:wr_add=([^/]+)/)?wr_sq=(\\d{1,9})$"));

    Route route;
    QRegularExpressionMatch match = page.match(path);
    if (match.hasMatch()) {
        route.kind = Route::Kind::Page;
        route.boardId = match.captured(3);
        route.number = match.captured(4).isEmpty() ? 1 : match.captured(4).toInt();
    } else if (match = post.match(path); match.hasMatch()) {
        route.kind = Route::Kind::Post;
    } else if (match = single.match(path); match.hasMatch()) {
        route.kind = match.captured(3) == u"wrent_re" ? Route::Kind::CommentForm : Route::Kind::Message;
        route.boardId = match.captured(4);
        route.wrAdd = match.captured(5);
        route.number = match.captured(6).toInt();
    } else {
        return std::nullopt;
    }
    route.folder = match.captured(1);
    route.oldStyle = match.captured(2) == u"cf";
    return route;
}

// Returns the board only when its kind agrees with the request: same host role, or a BoardHostE
// board reached through the BoardHostELegacy host, plus the same script folder, old-style flag and
// https versus http. The same board id under any other combination is treated as not found.
Board* BoardService::boardAt(const Route& route, const Exchange& exchange, const QString& hostRole)
{
    Board* board = m_context.state.board(route.boardId);
    if (!board)
        return nullptr;
    const BoardKind& kind = board->settings().kind;
    const bool hostMatches =
        kind.hostRole() == hostRole || (hostRole == u"BoardHostELegacy" && kind.hostRole() == u"BoardHostE");
    const bool matches = hostMatches && kind.scriptFolder() == route.folder &&
                         kind.isOldStyle() == route.oldStyle && kind.isSecure() == exchange.isSecure();
    return matches ? board : nullptr;
}

bool BoardService::handle(Exchange& exchange, const QString& hostRole)
{
    const std::optional<Route> found = route(exchange.path());
    if (!found)
        return false;
    Route route = *found;

    // The lock is held through admission, rendering and posting until handle returns.
    auto lock = m_context.state.lock();
    if (route.kind == Route::Kind::Post) {
        const auto query = exchange.queryFields();
        // With no query at all, the board id is left empty.
        route.boardId = query ? query->value(QStringLiteral("bid")) : QString();
    }
    Board* board = boardAt(route, exchange, hostRole);
    // Comment-form and message URLs must also carry the board's own wr_add value; page and post
    // URLs have none to compare.
    if (!board || (route.kind != Route::Kind::Page && route.kind != Route::Kind::Post &&
                   route.wrAdd != board->settings().wrAdd)) {
        refuse(exchange, 404, QStringLiteral("404 Not Found"),
               QStringLiteral("指定された会議室は見つかりません。"));
        return true;
    }
    // admit has already sent its refusal, so the request is finished.
    const std::optional<QString> member = admit(exchange, *board);
    if (!member)
        return true;
    exchange.setLoggedMember(*member);

    switch (route.kind) {
    case Route::Kind::Page:
        // When the password is not accepted, passwordAccepted has already sent the password page.
        if (passwordAccepted(exchange, *board))
            servePage(exchange, *board, route.number);
        break;
    case Route::Kind::Post:
        BoardPosting(m_context).post(exchange, *board, *member);
        break;
    case Route::Kind::CommentForm:
    case Route::Kind::Message:
        serveMessage(exchange, *board, route.number, route.kind == Route::Kind::CommentForm);
        break;
    }
    return true;
}

// Old-style boards require a session cookie that names a live session, and the cookie is set again
// on the reply. Secure boards require Basic credentials that authenticate; otherwise the reply is
// 401 with a WWW-Authenticate header. Other boards leave the member id empty. A limited board then
// admits only members listed by its forum, while a missing forum or an empty list admits everyone.
std::optional<QString> BoardService::admit(Exchange& exchange, const Board& board)
{
    const BoardSettings& settings = board.settings();
    QString memberId;
    if (settings.kind.isOldStyle()) {
        const QString token = exchange.cookie(SessionCookies::sessionCookieName(m_context.configuration));
        const std::optional<QString> sessionMember = m_context.sessions.memberOf(token);
        if (!sessionMember) {
            refuse(exchange, 403, QStringLiteral("403 Forbidden"),
                   QStringLiteral("ログインの有効期限が切れました。もう一度ログインしてください。"));
            return std::nullopt;
        }
        memberId = *sessionMember;
        SessionCookies::set(exchange, m_context.configuration, token, memberId);
    } else if (settings.kind.isSecure()) {
        const auto credentials = exchange.basicCredentials();
        const Member* member =
            credentials ? m_context.state.authenticate(credentials->first, credentials->second) : nullptr;
        if (!member) {
            exchange.response().set_header("WWW-Authenticate", "Basic realm=\"@nifty\"");
            refuse(exchange, 401, QStringLiteral("401 Authorization Required"),
                   QStringLiteral("@nifty IDとパスワードが必要です。"));
            return std::nullopt;
        }
        memberId = member->id;
    }
    const Forum* forum = m_context.state.forum(settings.forumId);
    if (settings.kind.isLimited() && forum && !forum->memberIds.isEmpty() &&
        !forum->memberIds.contains(memberId)) {
        refuse(exchange, 403, QStringLiteral("403 Forbidden"), QStringLiteral("この会議室は会員専用です。"));
        return std::nullopt;
    }
    return memberId;
}

// A board without a password is open. Otherwise only a POST body whose "ktype" equals the
// configuration's maru() value and whose "b_passwd" matches is accepted. Any other request gets
// the password page with status 200, marked as a failed attempt when a b_passwd field was sent.
bool BoardService::passwordAccepted(Exchange& exchange, const Board& board)
{
    const QString& password = board.settings().password;
    if (password.isEmpty())
        return true;
    const auto fields = exchange.isPost() ? exchange.bodyFields() : std::nullopt;
    if (fields)
        exchange.setLoggedFields(fields->toVariantMap());
    if (fields && fields->value(QStringLiteral("ktype")) == m_context.configuration.maru() &&
        fields->value(QStringLiteral("b_passwd")) == password)
        return true;
    const Forum* forum = m_context.state.forum(board.settings().forumId);
    const QString page = BoardPageRenderer(m_context.configuration, forum)
                             .passwordPage(board, fields && fields->contains(QStringLiteral("b_passwd")));
    PageReply::page(exchange, Behaviour(), m_context.stopping, 200, page, board.settings().charset);
    return false;
}

void BoardService::servePage(Exchange& exchange, const Board& board, int page)
{
    const Forum* forum = m_context.state.forum(board.settings().forumId);
    const QString html = BoardPageRenderer(m_context.configuration, forum).boardPage(board, page);
    // Only board pages use a behaviour, taken under "board:" plus the board id; every other reply
    // uses a default Behaviour().
    const Behaviour behaviour = m_context.behaviours.take(QStringLiteral("board:") + board.settings().id);
    PageReply::page(exchange, behaviour, m_context.stopping, 200, html, board.settings().charset);
}

void BoardService::serveMessage(Exchange& exchange, const Board& board, int number, bool form)
{
    const BoardMessage* message = board.message(number);
    if (!message) {
        refuse(exchange, 404, QStringLiteral("404 Not Found"),
               QStringLiteral("指定された発言は見つかりません。"));
        return;
    }
    const Forum* forum = m_context.state.forum(board.settings().forumId);
    const BoardPageRenderer renderer(m_context.configuration, forum);
    const QString html = form ? renderer.postForm(board, message) : renderer.messagePage(board, *message);
    PageReply::page(exchange, Behaviour(), m_context.stopping, 200, html, board.settings().charset);
}

// Error pages are sent without the board's charset argument.
void BoardService::refuse(Exchange& exchange, int status, const QString& title, const QString& message)
{
    PageReply::page(exchange, Behaviour(), m_context.stopping, status, HtmlPage::errorPage(title, message));
}

} // namespace tavrel::forumsim
