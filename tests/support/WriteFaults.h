#pragma once

// Making file writes fail in tests: an injected failure at one call of AtomicFile, or a real
// one from a lowered file size limit.

#include "store/AtomicFile.h"

#include <QDir>
#include <QProcess>
#include <QStringList>

#include <sys/resource.h>

#include <csignal>

namespace tavrel::test {

// Makes the `failAt`-th call of `step` fail with `code` while it lives.
class InjectedFault
{
public:
    InjectedFault(AtomicFile::Step step, int failAt, int code)
    {
        AtomicFile::setFaultHook([=, this](AtomicFile::Step at) {
            if (at != step)
                return 0;
            ++m_calls;
            return m_calls == failAt ? code : 0;
        });
    }
    ~InjectedFault() { AtomicFile::setFaultHook({}); }
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;

    int calls() const { return m_calls; }

private:
    int m_calls = 0;
};

// Lowers the process's file size limit while it lives; writes past it fail with EFBIG
// instead of raising SIGXFSZ. Child processes started meanwhile inherit both.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isSet() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

// Gives only the process started next by `process` that limit, with SIGXFSZ at its default
// action (which ends the process unless the program itself ignores the signal).
inline void limitFileSizeOfChild(QProcess& process, rlim_t bytes)
{
    process.setChildProcessModifier([bytes] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit;
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
}

// Every entry of a folder, hidden ones included, by name: what a write may have left there.
inline QStringList allEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace tavrel::test
