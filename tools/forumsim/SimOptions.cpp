/*
 * Parses the simulator's command line into SimOptions. parse declares the options, with
 * kDescription as the help text. It returns an empty optional after a parse or value error with
 * error set, after help or version with output set instead, or on any positional argument.
 * Otherwise it fills the paths, the three ports and the --set overrides.
 */
#include "SimOptions.h"

#include <QCommandLineParser>

namespace tavrel::forumsim {

namespace {

// The help text printed above the option list; it also documents the admin interface's routes and
// request bodies.
const char kDescription[] =
    "tavrel-forumsim: a simulated @nifty Web Forum on loopback, for Tavrel and its tests.\n"
    "\n"
    "It serves every host of the service's endpoint table (the same table the client uses,\n"
    "hosts under example.com unless overridden with --set) over http and https on\n"
    "127.0.0.1 only: login and logout with domain-wide session cookies, new-style boards\n"
    "(http, https with basic authentication, members-only, password-protected), old-style\n"
    "boards behind the login session, posting, MyDesk messages, forum top pages, the forum\n"
    "list, per-forum board lists and the all-board list, in Shift_JIS (or ISO-2022-JP).\n"
    "\n"
    "At start it makes a throwaway certificate authority and writes a curl config folder;\n"
    "run curl with CURL_HOME set to it and the service's URLs reach the simulator. When\n"
    "ready it prints, one per line, FORUMSIM_HTTP_PORT=, FORUMSIM_HTTPS_PORT=,\n"
    "FORUMSIM_ADMIN_PORT=, FORUMSIM_CA_CERT=, CURL_HOME= and finally FORUMSIM_READY=1.\n"
    "It stops cleanly on SIGTERM or SIGINT.\n"
    "\n"
    "The admin port (http://127.0.0.1:FORUMSIM_ADMIN_PORT) inspects and steers the service.\n"
    "Every answer is JSON; a failed request answers {\"error\": \"...\"} with status 400 or\n"
    "404. A POST takes a JSON object (an empty body counts as {}); members are optional\n"
    "unless marked as needed.\n"
    "  GET  /state                   boards, forums, members, live sessions, behaviours\n"
    "  GET  /boards/<id>             one board with its messages\n"
    "  GET  /posts                   the posts received so far\n"
    "  GET  /requests                every request served (url, member, cookies, basicAuth,\n"
    "                                fields)\n"
    "  GET  /mydesk/<member>         a member's MyDesk inbox\n"
    "  POST /requests/clear          {}\n"
    "  POST /boards/<id>/messages    {\"title\": \"Hello\", \"name\": \"Neko\", \"member\": \"TAV00001\", "
    "\"body\": \"Text\", \"comment\": 1}\n"
    "                                one new message; comment is the number it answers\n"
    "  POST /boards/<id>/messages    {\"count\": 20}\n"
    "                                that many generated messages\n"
    "  POST /boards/<id>/retitle     {\"title\": \"New title\"}\n"
    "                                (title needed)\n"
    "  POST /boards/<id>/restart     {\"count\": 5}\n"
    "                                the board starts again from number 1 with new messages\n"
    "                                (a count, or the members of one message as above)\n"
    "  POST /boards/<id>/settings    {\"charset\": \"iso-2022-jp\", \"password\": \"\", \"explanation\": "
    "\"About\", \"relativeLinks\": false}\n"
    "                                charset Shift_JIS or iso-2022-jp; a password protects it\n"
    "  POST /behaviour               {\"target\": \"board:<id>\", \"mode\": \"fail\", \"rate\": 16, "
    "\"times\": 1}\n"
    "                                trouble for one kind of request (target and mode needed):\n"
    "                                mode normal, slow (rate bytes per second), fail (HTTP 500),\n"
    "                                abort (cut mid-page) or notfound (HTTP 404), for `times`\n"
    "                                requests (0: until changed); target board:<id>, post:<id>,\n"
    "                                login, logout, inbox, message, send, forumtop:<forum>,\n"
    "                                forumlist, boardlist:<forum>, allboards or * (everything)\n"
    "  POST /behaviour/clear         {}\n"
    "  POST /sessions/expire         {}\n"
    "                                every login session ends\n"
    "  POST /sessions/lifetime       {\"seconds\": 600}\n"
    "                                sessions end that long after the login (0: never)\n"
    "  POST /mydesk                  {\"to\": \"TAV00001\", \"from\": \"TAV00002\", \"text\": \"Hi\", "
    "\"fromName\": \"Hanako\", \"read\": false}\n"
    "                                delivers a MyDesk message (to, from and text needed)\n"
    "For example, with the admin port 40000, the next login fails with HTTP 500:\n"
    "  curl -d '{\"target\": \"login\", \"mode\": \"fail\", \"times\": 1}' http://127.0.0.1:40000/behaviour";

// An unset option gives port 0, which the option help calls any free port. A non-number, or a
// value outside 0 to 65535, sets error and gives nothing.
std::optional<int> port(const QCommandLineParser& parser, const QString& name, QString* error)
{
    if (!parser.isSet(name))
        return 0;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < 0 || value > 65535) {
        *error = QStringLiteral("--%1 needs a port number from 0 to 65535").arg(name);
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<SimOptions> SimOptions::parse(const QStringList& arguments, QString* output, QString* error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(
        {QStringLiteral("scenario"),
         QStringLiteral("Start from the scenario in <file> (JSON) instead of the built-in demo forum."),
         QStringLiteral("file")});
    parser.addOption(
        {QStringLiteral("state-dir"),
         QStringLiteral("Write the curl config (.curlrc) and the CA certificate into <dir>, which then "
                        "serves as CURL_HOME; by default a temporary folder removed at exit."),
         QStringLiteral("dir")});
    parser.addOption({QStringLiteral("http-port"),
                      QStringLiteral("Listen for http on <port> (default: any free port)."),
                      QStringLiteral("port")});
    parser.addOption({QStringLiteral("https-port"),
                      QStringLiteral("Listen for https on <port> (default: any free port)."),
                      QStringLiteral("port")});
    parser.addOption({QStringLiteral("admin-port"),
                      QStringLiteral("Listen for the admin interface on <port> (default: any free port)."),
                      QStringLiteral("port")});
    parser.addOption(
        {QStringLiteral("set"),
         QStringLiteral("Override one entry of the service table, e.g. MemberHost=member.example.org "
                        "(repeatable)."),
         QStringLiteral("key=value")});
    parser.addOption(
        {QStringLiteral("keep-proxies"),
         QStringLiteral("Do not write noproxy into the curl config, so proxies of the environment or of "
                        "-x stay in effect.")});

    // Calling parse rather than process keeps QCommandLineParser from printing or exiting, so
    // every result comes back through output or error. Unknown options and missing option values
    // end here with the parser's error text.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // Help and version return no options but fill output rather than error, so callers tell them
    // apart from failures by which string was set.
    if (parser.isSet(help)) {
        *output = parser.helpText();
        return std::nullopt;
    }
    // TAVREL_VERSION must expand to a string literal, since it is joined to the text by literal
    // concatenation.
    if (parser.isSet(version)) {
        *output = QStringLiteral("tavrel-forumsim " TAVREL_VERSION "\n");
        return std::nullopt;
    }
    // The simulator takes no positional arguments, and the error names the first one given.
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument: ") + parser.positionalArguments().constFirst();
        return std::nullopt;
    }

    SimOptions options;
    // An absent --scenario or --state-dir reads as an empty string, leaving that path empty.
    options.scenarioPath = parser.value(QStringLiteral("scenario"));
    options.stateDir = parser.value(QStringLiteral("state-dir"));
    options.keepProxies = parser.isSet(QStringLiteral("keep-proxies"));
    // All three ports are read before the check, so when more than one is bad, error holds the
    // message for the last bad one.
    const auto http = port(parser, QStringLiteral("http-port"), error);
    const auto https = port(parser, QStringLiteral("https-port"), error);
    const auto admin = port(parser, QStringLiteral("admin-port"), error);
    if (!http || !https || !admin)
        return std::nullopt;
    options.httpPort = *http;
    options.httpsPort = *https;
    options.adminPort = *admin;
    // Each --set entry splits at its first =, so MemberHost=a=b gives the key MemberHost and the
    // value a=b.
    for (const QString& entry : parser.values(QStringLiteral("set"))) {
        const qsizetype equals = entry.indexOf(u'=');
        // equals is -1 when there is no = and 0 when the key is empty, and both are refused.
        if (equals <= 0) {
            *error = QStringLiteral("--set needs key=value, not ") + entry;
            return std::nullopt;
        }
        options.overrides.insert(entry.left(equals), entry.mid(equals + 1));
    }
    return options;
}

} // namespace tavrel::forumsim
