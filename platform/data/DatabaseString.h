#pragma once
// The database string of a configuration line, in the forms the engine's
// client library reads: a path of this desktop (embedded engine), or a
// database on a server as "host:/path", "host/port:/path" ("host/service:"),
// "[ipv6]:/path", "[ipv6]/port:/path" or "inet://host[:port]/path"
// ("inet4://", "inet6://"; an absolute path follows the host's slash, as in
// "inet://host:3051//data/MERIVOX.GDB"). As for the engine, a relative path
// that starts with "word/word:" is a server line; a one-letter host ("C:")
// is taken for a drive of a path copied from another system, and stays local.
#include <QString>

struct DatabaseString {
    // The text as given, blanks around it removed.
    QString text;
    // True for a database reached through a server.
    bool throughServer = false;
    // What names the server, up to and including its separator before the
    // path ("host/3051:", "inet://host:3051/"); empty for a local path.
    QString serverPrefix;
    QString host;
    QString port;  // port number or service name; empty for the default
    QString path;  // the database file on the desktop or on the server

    // The same server (or the embedded engine) reaching another file.
    QString forFile(const QString& file) const { return serverPrefix + file; }
};

DatabaseString parseDatabaseString(const QString& text);
