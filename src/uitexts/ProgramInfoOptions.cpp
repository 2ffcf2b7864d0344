/*
 * Scans the command line for a help or version request, builds the answer text and writes it to
 * standard output, turning a failed write into exit status 1 with a message on standard error.
 */
#include "uitexts/ProgramInfoOptions.h"

#include "uitexts/UiTexts.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tavrel {

ProgramInfoRequest programInfoRequest(const QStringList& arguments)
{
    // The first match wins and "--" stops the scan: "-v -h" gives Version, while "file -- -h"
    // gives None.
    for (const QString& argument : arguments) {
        if (argument == u"--")
            break;
        if (argument == u"-h" || argument == u"--help")
            return ProgramInfoRequest::Help;
        if (argument == u"-v" || argument == u"--version")
            return ProgramInfoRequest::Version;
    }
    return ProgramInfoRequest::None;
}

QString programInfoText(ProgramInfoRequest request, const QString& program, const QString& help)
{
    switch (request) {
    case ProgramInfoRequest::Help:
        return help + u"\n\n" + uiText(u"ProgramInfoOptions") + u'\n';
    case ProgramInfoRequest::Version:
        return program + u' ' + QStringLiteral(TAVREL_VERSION) + u'\n';
    case ProgramInfoRequest::None:
        break;
    }
    return {};
}

std::optional<int> answerProgramInfo(int argc, const char* const* argv, const QString& program,
                                     const QString& help)
{
    QStringList arguments;
    // Starts at 1 so argv[0], the program's own path, is left out.
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const ProgramInfoRequest request = programInfoRequest(arguments);
    if (request == ProgramInfoRequest::None)
        return std::nullopt;
    const QByteArray text = programInfoText(request, program, help).toLocal8Bit();
    // errno is cleared first so the reason reported below comes from this write or flush; when
    // neither sets it, the reason is empty.
    errno = 0;
    const bool written = std::fwrite(text.constData(), 1, size_t(text.size()), stdout) == size_t(text.size());
    // Success needs both every byte taken and the flush succeeding.
    if (std::fflush(stdout) == 0 && written)
        return 0;
    const QString reason = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QString();
    const QByteArray message = uiText(u"ProgramInfoNotWritten").arg(program, reason).toLocal8Bit();
    std::fprintf(stderr, "%s\n", message.constData());
    return 1;
}

} // namespace tavrel
