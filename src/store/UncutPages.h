#pragma once

// The pages of Tmp waiting to be cut. They are listed in a dot-file of Tmp (which every
// listing of Tmp ignores), so that a stop, a failed cut or a kill does not lose them: a log
// cutting run lists its pages when it starts and takes each off as soon as it is cut, and a
// MyDesk message page is listed before it is fetched (the service marks the message read
// then). The list is gone when every page is cut. Whatever empties Tmp keeps these pages and
// the list, and the next run cuts them first.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tavrel {

class UncutPages
{
public:
    explicit UncutPages(QString tmpPath);

    // The file name of the list in Tmp.
    static constexpr QStringView listFileName = u".UncutPages";

    // The names listed that still stand in Tmp as files, in the list's order; names that are
    // not plain page names are left out. Empty when there is no list or it cannot be read.
    QStringList names() const;
    // The entries of Tmp that must survive its emptying: the pages listed and the list itself
    // (nothing when no page is waiting).
    QStringList namesToKeep() const;

    // Replaces the list; an empty list removes the file. False (with the reason) when it
    // could not be written or removed.
    bool write(const QStringList& names, QString* error = nullptr) const;
    // Adds names after those listed (a name listed already keeps its place), whether or not
    // their files stand in Tmp yet. False (with the reason) when the list could not be read
    // or written; it is then as it was.
    bool add(const QStringList& names, QString* error = nullptr) const;
    // Takes names off the list; the file goes with the last one. False (with the reason) when
    // the list could not be read, written or removed.
    bool remove(const QStringList& names, QString* error = nullptr) const;

    // The first number n from which on no page "<stem>.<m>" (m >= n) stands in Tmp or is
    // listed: pages saved under the numbers from there on replace no page waiting to be cut.
    // Numbers far beyond what a run could reach are left out.
    int firstFreeNumber(QStringView stem) const;

private:
    QString listPath() const;
    // Every page name listed, whether or not its file stands in Tmp; nothing (with the
    // reason) when the list exists but cannot be read.
    std::optional<QStringList> listed(QString* error) const;

    QString m_tmpPath;
};

} // namespace tavrel
