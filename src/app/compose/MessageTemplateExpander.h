#pragma once

// Expands the placeholders of a message template ("%YEAR", "%TITLE", "%KEISYONAME(...)", ...)
// with the date and time, the message commented on, its board and the writer's own details.
// The message editor uses it for the templates of new messages and comments, and the
// signature insertion for signatures.

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <functional>

namespace tavrel {

class BoardLogHeader;
class MessageRecord;
class Preferences;

// The message keys a template sees ("Title", "Name", "Number"); absent keys are empty.
struct TemplateMessage
{
    QString title;
    QString name;
    QString number;

    static TemplateMessage from(const MessageRecord* record);
};

// The board keys a template sees ("ForumName", "BoardName", "ForumID").
struct TemplateForum
{
    QString forumName;
    QString boardName;
    QString forumID;

    static TemplateForum from(const BoardLogHeader* header);
};

// The writer's own details: preferences "HandleName", "EMailAddress" and "LinkSite".
struct WriterDetails
{
    QString handleName;
    QString eMailAddress;
    QString linkSite;

    static WriterDetails from(const Preferences& preferences);
};

class MessageTemplateExpander
{
public:
    struct Sources
    {
        // The current local date and time.
        std::function<QDateTime()> now;
        // The localized text of a key ("JMonth3", "EGreeting10", ...).
        std::function<QString(QStringView key)> text;
        std::function<WriterDetails()> writer;
    };

    static constexpr int placeholderCount = 26;

    // The clock, the UI texts and the preferences.
    explicit MessageTemplateExpander(const Preferences& preferences);
    explicit MessageTemplateExpander(Sources sources);

    // The template with every placeholder replaced. The text is read once from left to
    // right: a value once inserted is never looked at again, so a poster named "%NAME" or a
    // title holding a placeholder stays as it is. "%KEISYONAME" may be followed by
    // (TITLE:"honorific", EXCEPT:"ending","ending"...): the honorific is appended to the name
    // unless the name ends with one of the endings.
    QString recognizeTemplatePattern(QStringView templateText, const TemplateMessage& message,
                                     const TemplateForum& forum) const;

    // The placeholders in their table order ("%YEAR" ... "%KEISYONAME").
    static QStringView placeholder(int index);
    // What item `item` of a placeholder menu inserts: items 1-26 the placeholders in table
    // order, the last one in its full form; item 0 (the menu's title) nothing.
    static QString placeholderMenuItem(int item);

    // The sample message and board the template and signature previews expand with.
    static TemplateMessage sampleDictionary();
    static TemplateForum sampleForumDictionary();

private:
    Sources m_sources;
};

} // namespace tavrel
