/*
 * Serves the member message pages: the inbox, a single message, sending, and a member's send form
 * and profile page. handle dispatches by exact path. inbox, view and send each take their
 * behaviour and then require a live session through sessionMember, stopping when it refuses. State
 * reads and changes, and the rendering of the HTML, happen under the ForumState lock, but replies
 * are sent after it is released. The send form and profile pages need no login and ignore
 * behaviours.
 */
#include "MyDeskService.h"

#include "HtmlPage.h"
#include "JapanTime.h"
#include "MyDeskRenderer.h"
#include "PageReply.h"
#include "SessionCookies.h"

#include <QJsonObject>

namespace tavrel::forumsim {

MyDeskService::MyDeskService(SimContext& context)
    : m_context(context)
{}

// The send form and the profile page share memberPage and are told apart by the flag.
bool MyDeskService::handle(Exchange& exchange)
{
    const QString& path = exchange.path();
    if (path == u"/forum/message/inbox.go")
        inbox(exchange);
    else if (path == u"/forum/message/view.go")
        view(exchange);
    else if (path == u"/forum/message/send.go")
        send(exchange);
    else if (path == u"/forum/message/form.go" || path == u"/forum/profile.go")
        memberPage(exchange, path == u"/forum/profile.go");
    else
        return false;
    return true;
}

// Looks up the session cookie's token in the session store. Without a member it answers 403 and
// returns nothing, so the callers simply return. On that refusal a normal or slow behaviour is
// swapped for a default Behaviour, while other modes are passed on unchanged. With a member it
// logs the member and sets the cookies again with the same token.
std::optional<QString> MyDeskService::sessionMember(Exchange& exchange, const Behaviour& behaviour)
{
    const QString token = exchange.cookie(SessionCookies::sessionCookieName(m_context.configuration));
    const std::optional<QString> member = m_context.sessions.memberOf(token);
    if (!member) {
        Behaviour refusal = behaviour;
        if (refusal.mode == Behaviour::Mode::Normal || refusal.mode == Behaviour::Mode::Slow)
            refusal = Behaviour();
        PageReply::page(
            exchange, refusal, m_context.stopping, 403,
            HtmlPage::errorPage(
                QStringLiteral("403 Forbidden"),
                QStringLiteral("ログインの有効期限が切れました。もう一度ログインしてください。")));
        return std::nullopt;
    }
    exchange.setLoggedMember(*member);
    SessionCookies::set(exchange, m_context.configuration, token, *member);
    return member;
}

void MyDeskService::inbox(Exchange& exchange)
{
    const Behaviour behaviour = m_context.behaviours.take(QStringLiteral("inbox"));
    const auto member = sessionMember(exchange, behaviour);
    if (!member)
        return;
    // Fields come from the body of a POST and from the query otherwise, and they are logged only
    // when readable.
    const auto fields = exchange.isPost() ? exchange.bodyFields() : exchange.queryFields();
    if (fields)
        exchange.setLoggedFields(fields->toVariantMap());
    const QString pageText = fields ? fields->value(QStringLiteral("page")) : QString();
    // A missing or empty page parameter means page 1. Text that is not a number goes through toInt
    // as 0, so page=x gives 0, which inboxPage receives as it is.
    const int page = pageText.isEmpty() ? 1 : pageText.toInt();
    QString html;
    {
        auto lock = m_context.state.lock();
        html = MyDeskRenderer(m_context.configuration).inboxPage(m_context.state.inboxOf(*member), page);
    }
    PageReply::page(exchange, behaviour, m_context.stopping, 200, html);
}

void MyDeskService::view(Exchange& exchange)
{
    const Behaviour behaviour = m_context.behaviours.take(QStringLiteral("message"));
    const auto member = sessionMember(exchange, behaviour);
    if (!member)
        return;
    const auto query = exchange.queryFields();
    QString html;
    {
        auto lock = m_context.state.lock();
        // The id parameter goes through toInt, so a missing or non-numeric id looks up message 0.
        MyDeskMessage* message =
            query ? m_context.state.myDeskMessage(query->value(QStringLiteral("id")).toInt()) : nullptr;
        // A message addressed to another member is treated like a missing one, so the answer does
        // not reveal that it exists. Opening a message marks it read.
        if (message && message->toId == *member) {
            message->read = true;
            html = MyDeskRenderer(m_context.configuration).messagePage(*message);
        }
    }
    // The 404 uses a default Behaviour, not the one taken for this request.
    if (html.isEmpty()) {
        PageReply::page(exchange, Behaviour(), m_context.stopping, 404,
                        HtmlPage::errorPage(QStringLiteral("404 Not Found"),
                                            QStringLiteral("メッセージが見つかりません。")));
        return;
    }
    PageReply::page(exchange, behaviour, m_context.stopping, 200, html);
}

void MyDeskService::send(Exchange& exchange)
{
    const Behaviour behaviour = m_context.behaviours.take(QStringLiteral("send"));
    const auto member = sessionMember(exchange, behaviour);
    if (!member)
        return;
    const auto form = exchange.isPost() ? exchange.bodyFields() : std::nullopt;
    const MyDeskRenderer renderer(m_context.configuration);
    if (!form) {
        PageReply::page(exchange, Behaviour(), m_context.stopping, 400,
                        HtmlPage::errorPage(QStringLiteral("400 Bad Request"),
                                            QStringLiteral("フォームの内容を読み取れません。")));
        return;
    }
    exchange.setLoggedFields(form->toVariantMap());
    // A fail or notfound behaviour skips the whole send, so nothing is delivered; the empty page
    // goes out with that behaviour.
    if (behaviour.mode == Behaviour::Mode::Fail || behaviour.mode == Behaviour::Mode::NotFound) {
        PageReply::page(exchange, behaviour, m_context.stopping, 200, QString());
        return;
    }
    const QString toId = form->value(QStringLiteral("toid"));
    const QString toName = form->value(QStringLiteral("toname"));
    const QString text = form->value(QStringLiteral("message"));
    QString html;
    {
        auto lock = m_context.state.lock();
        const Member* sender = m_context.state.member(*member);
        // The checks run in order. An unknown recipient, then an empty or whitespace-only text,
        // refuse the send. A submit without target=secondok only shows the confirmation page; only
        // one carrying target=secondok delivers.
        if (!m_context.state.member(toId)) {
            html = renderer.refusedPage(QStringLiteral("宛先のIDが見つかりません：") + toId);
        } else if (text.trimmed().isEmpty()) {
            html = renderer.refusedPage(QStringLiteral("本文を入力してください。"));
        } else if (form->value(QStringLiteral("target")) != u"secondok") {
            html = renderer.confirmPage(toId, toName, text);
        } else {
            MyDeskMessage message;
            message.toId = toId;
            message.fromId = *member;
            // A sender missing from the state is named by its ID.
            message.fromName = sender ? sender->name : *member;
            message.text = text;
            message.date = JapanTime::now();
            const int id = m_context.state.deliver(message);
            // The post record starts from the form's fields. kind, id and member are inserted
            // afterwards and replace any form fields of the same name.
            QJsonObject record = QJsonObject::fromVariantMap(form->toVariantMap());
            record.insert(QStringLiteral("kind"), QStringLiteral("mydesk"));
            record.insert(QStringLiteral("id"), id);
            record.insert(QStringLiteral("member"), *member);
            m_context.state.recordPost(record);
            html = renderer.sentPage(toId);
        }
    }
    PageReply::page(exchange, behaviour, m_context.stopping, 200, html);
}

// The send form reads the member from toid and the profile from id. An unknown or missing ID gives
// 404.
void MyDeskService::memberPage(Exchange& exchange, bool profile)
{
    const auto query = exchange.queryFields();
    const QString id =
        query ? query->value(profile ? QStringLiteral("id") : QStringLiteral("toid")) : QString();
    QString html;
    {
        auto lock = m_context.state.lock();
        if (const Member* member = m_context.state.member(id)) {
            const MyDeskRenderer renderer(m_context.configuration);
            html = profile ? renderer.profilePage(*member) : renderer.formPage(*member);
        }
    }
    if (html.isEmpty()) {
        PageReply::page(
            exchange, Behaviour(), m_context.stopping, 404,
            HtmlPage::errorPage(QStringLiteral("404 Not Found"), QStringLiteral("会員が見つかりません。")));
        return;
    }
    PageReply::page(exchange, Behaviour(), m_context.stopping, 200, html);
}

} // namespace tavrel::forumsim
