/*
 * Maps settings names to files in one folder and wraps reading, writing, creating, duplicating,
 * renaming and trashing them. Two name checks work together: isUsableName guards every path read,
 * written or moved, while nameProblem is the stricter check for names the user types, and
 * showNameProblem turns each refusal into an alert. Creating and renaming test exists before
 * calling NoReplaceFile, so a name taken beforehand and one taken at the moment of writing both
 * end in the same Exists alert. Methods given an AlertPanel report failures through alerts; the
 * others report them only through their return value and `error`.
 */
#include "CommunicationSettingsFolder.h"

#include "KeyedAlert.h"
#include "NoReplaceFile.h"
#include "PropertyList.h"
#include "platform/Trash.h"
#include "uitexts/UiTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tavrel {

namespace {

// Upper bound of N for both "untitled N" and "<name>_N", so a folder full of such names ends the
// search instead of looping on.
constexpr int kMaxNumberedNames = 999;
// The longest folder entry, in bytes of the file name.
constexpr qsizetype kMaxNameBytes = 255;

// Counts Unicode controls such as tab and line feed, plus U+2028 and U+2029, which Qt places in
// separator categories rather than Other_Control but which still break a name into lines.
bool isControlCharacter(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

} // namespace

// cleanPath drops trailing and doubled slashes, so the single "/" that filePath adds joins
// cleanly: "/a/Access/" becomes "/a/Access", and "x" then maps to "/a/Access/x".
CommunicationSettingsFolder::CommunicationSettingsFolder(const QString& accessPath)
    : m_path(QDir::cleanPath(accessPath))
{}

QString CommunicationSettingsFolder::filePath(const QString& name) const
{
    // No check of the name here; callers that touch the disk run isUsableName or the stricter
    // nameProblem first.
    return m_path + u'/' + name;
}

bool CommunicationSettingsFolder::isUsableName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(u'.') && !name.contains(u'/') && !name.contains(QChar(0));
}

// The checks run in a fixed order and the first hit wins: "\t" is OnlyBlanks rather than
// ControlCharacter, because tab counts as a space, and ".a/b" is Slash rather than LeadingDot.
CommunicationSettingsFolder::NameProblem CommunicationSettingsFolder::nameProblem(const QString& name)
{
    if (name.isEmpty())
        return NameProblem::Empty;
    if (std::all_of(name.begin(), name.end(), [](QChar c) { return c.isSpace(); }))
        return NameProblem::OnlyBlanks;
    if (std::any_of(name.begin(), name.end(), isControlCharacter))
        return NameProblem::ControlCharacter;
    if (name.contains(u'/'))
        return NameProblem::Slash;
    if (name.startsWith(u'.'))
        return NameProblem::LeadingDot;
    // Length is measured after encoding for the file system, so with UTF-8, 90 three-byte
    // characters (270 bytes) are TooLong although the name is only 90 characters long.
    if (QFile::encodeName(name).size() > kMaxNameBytes)
        return NameProblem::TooLong;
    return NameProblem::None;
}

void CommunicationSettingsFolder::showNameProblem(AlertPanel& alerts, NameProblem problem)
{
    // Empty and OnlyBlanks share one message; None returns before any alert is shown.
    QStringView messageKey;
    switch (problem) {
    case NameProblem::None:
        return;
    case NameProblem::Empty:
    case NameProblem::OnlyBlanks:
        messageKey = u"TsushinSetteiBlankNameAlertMessage";
        break;
    case NameProblem::Slash:
        messageKey = u"TsushinSetteiSlashNameAlertMessage";
        break;
    case NameProblem::LeadingDot:
        messageKey = u"TsushinSetteiDotNameAlertMessage";
        break;
    case NameProblem::ControlCharacter:
        messageKey = u"TsushinSetteiControlNameAlertMessage";
        break;
    case NameProblem::TooLong:
        messageKey = u"TsushinSetteiLongNameAlertMessage";
        break;
    }
    showOkAlert(alerts, u"TsushinSetteiBadNameAlertTitle", messageKey);
}

bool CommunicationSettingsFolder::exists(const QString& name) const
{
    const QFileInfo info(filePath(name));
    // isSymLink catches a dangling link, which exists() reports as absent because it follows the
    // link; such a name still counts as taken, so create and rename refuse it.
    return info.exists() || info.isSymLink();
}

QStringList CommunicationSettingsFolder::names() const
{
    // QDir::NoSort is enough here because the list is sorted after dot-names are removed;
    // std::sort orders by UTF-16 code unit, so "Zeta" comes before "alpha".
    QStringList names = QDir(m_path).entryList(QDir::Files, QDir::NoSort);
    names.removeIf([](const QString& name) { return name.startsWith(u'.'); });
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<CommunicationSettings> CommunicationSettingsFolder::read(const QString& name) const
{
    if (!isUsableName(name))
        return std::nullopt;
    // A missing file, a parse failure and a non-dictionary all collapse to nothing; which one
    // happened is not kept.
    const std::optional<PlistDict> dict = PropertyList::readDictionaryFile(filePath(name));
    if (!dict)
        return std::nullopt;
    return CommunicationSettings::fromDictionary(*dict);
}

std::optional<CommunicationSettings> CommunicationSettingsFolder::readForRun(const QString& name,
                                                                             AlertPanel& alerts) const
{
    std::optional<CommunicationSettings> settings = read(name);
    if (!settings) {
        const QString message = uiText(u"CouldNotReadTsushinSetteiFileErrorMessage") + u" (" + name + u')';
        showOkAlertText(alerts, u"CouldNotReadTsushinSetteiFileErrorTitle", message);
    }
    return settings;
}

CommunicationSettings CommunicationSettingsFolder::readForEditing(const QString& name) const
{
    return read(name).value_or(CommunicationSettings());
}

bool CommunicationSettingsFolder::write(const QString& name, const CommunicationSettings& settings,
                                        QString* error) const
{
    if (!isUsableName(name))
        return false;
    return PropertyList::writeFile(filePath(name), settings.toDictionary(), error);
}

QString CommunicationSettingsFolder::proposeNewName() const
{
    const QString base = QStringLiteral("untitled");
    if (!exists(base))
        return base;
    // With "untitled" and "untitled 1" taken, the loop returns "untitled 2"; an empty string means
    // all 1000 candidates were taken.
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        const QString name = base + u' ' + QString::number(n);
        if (!exists(name))
            return name;
    }
    return {};
}

bool CommunicationSettingsFolder::create(const QString& name, AlertPanel& alerts) const
{
    if (const NameProblem problem = nameProblem(name); problem != NameProblem::None) {
        showNameProblem(alerts, problem);
        return false;
    }
    QString error;
    // The exists check turns an already taken name, a dangling link included, into Exists without
    // attempting the write; NoReplaceFile can still report Exists when the name is taken in
    // between.
    const NoReplaceFile::Result result =
        exists(name) ? NoReplaceFile::Result::Exists
                     : NoReplaceFile::write(filePath(name), PropertyList::serialize(PlistArray()), &error);
    if (result == NoReplaceFile::Result::Exists)
        showOkAlert(alerts, u"CouldNotCreateAlertTitle", u"CouldNotCreateTsushinSetteiFileAlertMessage");
    else if (result == NoReplaceFile::Result::Failed)
        showOkAlertText(alerts, u"CouldNotCreateAlertTitle", error);
    return result == NoReplaceFile::Result::Done;
}

std::optional<QString> CommunicationSettingsFolder::duplicate(const QString& name, QString* error) const
{
    if (!isUsableName(name))
        return std::nullopt;
    // The source is read once, before the name loop, so every attempt writes the same bytes.
    QFile source(filePath(name));
    if (!source.open(QIODevice::ReadOnly)) {
        if (error)
            *error = filePath(name) + u": " + source.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = source.readAll();
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        // Duplicating "Lab" tries "Lab_1", "Lab_2" and so on; a copy name too long for a folder
        // entry fails nameProblem and is skipped, so a very long source name may run through all
        // 999 numbers.
        const QString copyName = name + u'_' + QString::number(n);
        if (exists(copyName) || nameProblem(copyName) != NameProblem::None)
            continue;
        switch (NoReplaceFile::write(filePath(copyName), bytes, error)) {
        case NoReplaceFile::Result::Done:
            return copyName;
        case NoReplaceFile::Result::Exists:
            // Taken meanwhile: the next number.
            continue;
        case NoReplaceFile::Result::Failed:
            // A failed write ends the search at once, leaving in `error` whatever NoReplaceFile
            // put there.
            return std::nullopt;
        }
    }
    // Reached only when each of the 999 names was taken or refused.
    if (error)
        *error = uiText(u"TsushinSetteiNoCopyNameMessage");
    return std::nullopt;
}

bool CommunicationSettingsFolder::rename(const QString& oldName, const QString& newName,
                                         AlertPanel& alerts) const
{
    // Checked before nameProblem, so an unchanged name succeeds even if it would now be refused as
    // typed.
    if (oldName == newName)
        return true;
    if (const NameProblem problem = nameProblem(newName); problem != NameProblem::None) {
        showNameProblem(alerts, problem);
        return false;
    }
    // The old name only has to be usable, not free of typed-name problems, so a file with a tab in
    // its name can still be renamed to a proper name.
    if (!isUsableName(oldName))
        return false;
    QString error;
    const NoReplaceFile::Result result =
        exists(newName) ? NoReplaceFile::Result::Exists
                        : NoReplaceFile::rename(filePath(oldName), filePath(newName), &error);
    if (result == NoReplaceFile::Result::Exists)
        showOkAlert(alerts, u"TsushinSetteiNameChangeErrorTitle", u"TsushinSetteiNameChangeErrorMessage");
    else if (result == NoReplaceFile::Result::Failed)
        showOkAlertText(alerts, u"TsushinSetteiNameChangeErrorTitle", error);
    return result == NoReplaceFile::Result::Done;
}

bool CommunicationSettingsFolder::moveToTrash(const QString& name, Trash& trash) const
{
    // The final exists check means success requires the file to be gone from the folder, not
    // merely a successful trash call; short-circuiting skips the trash for unusable or absent
    // names.
    return isUsableName(name) && exists(name) && trash.moveToTrash(filePath(name)) && !exists(name);
}

} // namespace tavrel
