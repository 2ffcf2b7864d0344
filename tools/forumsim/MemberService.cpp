/*
 * Serves login and logout of the simulated service and leaves every other path to the caller.
 * handle routes by exact path. login checks the request, authenticates against the shared
 * ForumState under its lock, then opens a session and sets the session cookies. logout ends the
 * session named by the cookie and expires the cookies. Both take the behaviour for their target
 * first and pass it to PageReply with the page.
 */
#include "MemberService.h"

#include "HtmlPage.h"
#include "PageReply.h"
#include "SessionCookies.h"

namespace tavrel::forumsim {

MemberService::MemberService(SimContext& context)
    : m_context(context)
{}

// Returns false for any other path, so another service can try it.
bool MemberService::handle(Exchange& exchange)
{
    if (exchange.path() == u"/forum/login") {
        login(exchange);
        return true;
    }
    if (exchange.path() == u"/forum/logout.go") {
        logout(exchange);
        return true;
    }
    return false;
}

void MemberService::login(Exchange& exchange)
{
    const Behaviour behaviour = m_context.behaviours.take(QStringLiteral("login"));
    // Only a POST body counts. A GET, an unreadable body or plain http leads to the 400 below.
    const auto form = exchange.isPost() ? exchange.bodyFields() : std::nullopt;
    if (!exchange.isSecure() || !form) {
        PageReply::page(exchange, behaviour, m_context.stopping, 400,
                        HtmlPage::errorPage(QStringLiteral("400 Bad Request"),
                                            QStringLiteral("ログインはhttpsのPOSTで行ってください。")));
        return;
    }
    // The logged copy masks the password, while the real value still goes to authenticate.
    QVariantMap logged = form->toVariantMap();
    if (logged.contains(QStringLiteral("attest_pass")))
        logged.insert(QStringLiteral("attest_pass"), QStringLiteral("(hidden)"));
    exchange.setLoggedFields(logged);

    const QString id = form->value(QStringLiteral("attest_id"));
    const Member* member = nullptr;
    {
        // The state lock is held only around authentication; the session store is used outside it.
        auto lock = m_context.state.lock();
        member = m_context.state.authenticate(id, form->value(QStringLiteral("attest_pass")));
    }
    const bool wellFormed = form->value(QStringLiteral("method_type")) == u"GET" &&
                            form->value(QStringLiteral("RETURL")).startsWith(QStringLiteral("http://"));
    // A login answered with an HTTP error logs nobody in.
    const bool errorAnswer =
        behaviour.mode == Behaviour::Mode::Fail || behaviour.mode == Behaviour::Mode::NotFound;
    QString body;
    if (member && wellFormed && !errorAnswer) {
        // A successful login opens a session, sets its cookies and links back to the escaped
        // RETURL.
        const QString token = m_context.sessions.create(id);
        SessionCookies::set(exchange, m_context.configuration, token, id);
        exchange.setLoggedMember(id);
        const QString back = HtmlPage::escape(form->value(QStringLiteral("RETURL")));
        body = QStringLiteral("<p>ログインしました。</p>\n<p><a href=\"") + back + QStringLiteral("\">") +
               back + QStringLiteral("</a></p>");
    } else {
        // The service answers a failed login with its login form again, not with an error.
        body =
            QStringLiteral("<p><font color=\"red\">@nifty IDまたはパスワードが正しくありません。</font></p>\n"
                           "<form method=\"post\" action=\"/forum/login\">\n"
                           "ID：<input type=\"text\" name=\"attest_id\"><br>\n"
                           "パスワード：<input type=\"password\" name=\"attest_pass\"><br>\n"
                           "<input type=\"submit\" value=\"ログイン\">\n</form>");
    }
    PageReply::page(
        exchange, behaviour, m_context.stopping, 200,
        HtmlPage::document(QStringLiteral("@nifty：ログイン"), Charset::ShiftJIS, QString(), body));
}

void MemberService::logout(Exchange& exchange)
{
    const Behaviour behaviour = m_context.behaviours.take(QStringLiteral("logout"));
    const QString token = exchange.cookie(SessionCookies::sessionCookieName(m_context.configuration));
    // The logout is logged under the session's member only when the token still names one. The
    // session is ended and the cookies are cleared either way, and the answer is always the
    // logged-out page.
    if (const auto member = m_context.sessions.memberOf(token))
        exchange.setLoggedMember(*member);
    m_context.sessions.end(token);
    SessionCookies::clear(exchange, m_context.configuration);
    PageReply::page(exchange, behaviour, m_context.stopping, 200,
                    HtmlPage::document(QStringLiteral("@nifty：ログアウト"), Charset::ShiftJIS, QString(),
                                       QStringLiteral("<p>ログアウトしました。</p>")));
}

} // namespace tavrel::forumsim
