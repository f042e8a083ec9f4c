// Configuration lines in the engine's forms: local paths stay local, every
// server form is read as a server line with its host, port and path, and
// blanks around the line are dropped.
#include <gtest/gtest.h>

#include "platform/data/DatabaseString.h"

namespace {

// Each table row pairs a configuration line with the parts its parse must give and with the line
// that reaches another file through the same place; host and port stay empty for local paths.
TEST(DatabaseString, LocalPathsAndServerFormsAreToldApart) {
    struct Case {
        const char* line;
        bool throughServer;
        const char* host;
        const char* port;
        const char* path;
        const char* forOtherFile;  // the same server reaching /b/COPIA.GDB
    };
    // A colon alone does not make a server line: a path starting with a slash, a relative path and
    // a drive letter all stay local, while a bracketed IPv6 host keeps its brackets.
    const Case cases[] = {
        {"/dados/MERIVOX.GDB", false, "", "", "/dados/MERIVOX.GDB", "/b/COPIA.GDB"},
        {"  /dados/MERIVOX.GDB \r", false, "", "", "/dados/MERIVOX.GDB", "/b/COPIA.GDB"},
        {"/dados/pasta:com dois pontos/M.GDB", false, "", "", "/dados/pasta:com dois pontos/M.GDB",
         "/b/COPIA.GDB"},
        {"dados/MERIVOX.GDB", false, "", "", "dados/MERIVOX.GDB", "/b/COPIA.GDB"},
        {"C:\\Vertexa\\MERIVOX.GDB", false, "", "", "C:\\Vertexa\\MERIVOX.GDB", "/b/COPIA.GDB"},
        {"servidor:/srv/MERIVOX.GDB", true, "servidor", "", "/srv/MERIVOX.GDB",
         "servidor:/b/COPIA.GDB"},
        {" servidor:/srv/MERIVOX.GDB ", true, "servidor", "", "/srv/MERIVOX.GDB",
         "servidor:/b/COPIA.GDB"},
        {"servidor/3051:/srv/MERIVOX.GDB", true, "servidor", "3051", "/srv/MERIVOX.GDB",
         "servidor/3051:/b/COPIA.GDB"},
        {"192.168.0.10/gds_db:/srv/M.GDB", true, "192.168.0.10", "gds_db", "/srv/M.GDB",
         "192.168.0.10/gds_db:/b/COPIA.GDB"},
        {"[fe80::1]/3051:/srv/M.GDB", true, "[fe80::1]", "3051", "/srv/M.GDB",
         "[fe80::1]/3051:/b/COPIA.GDB"},
        {"inet://servidor:3051//srv/M.GDB", true, "servidor", "3051", "/srv/M.GDB",
         "inet://servidor:3051//b/COPIA.GDB"},
        {"INET4://servidor//srv/M.GDB", true, "servidor", "", "/srv/M.GDB",
         "INET4://servidor//b/COPIA.GDB"},
        {"inet6://[::1]:3051//srv/M.GDB", true, "[::1]", "3051", "/srv/M.GDB",
         "inet6://[::1]:3051//b/COPIA.GDB"},
        {"", false, "", "", "", "/b/COPIA.GDB"},
    };
    for (const Case& c : cases) {
        // Labels each failure with the raw line, since every row runs inside this one test.
        SCOPED_TRACE(c.line);
        const DatabaseString parsed = parseDatabaseString(QString::fromUtf8(c.line));
        EXPECT_EQ(parsed.throughServer, c.throughServer);
        EXPECT_EQ(parsed.host, QString::fromUtf8(c.host));
        EXPECT_EQ(parsed.port, QString::fromUtf8(c.port));
        EXPECT_EQ(parsed.path, QString::fromUtf8(c.path));
        // The kept text is the trimmed input, so spaces and the carriage return around a line are
        // dropped.
        EXPECT_EQ(parsed.text, QString::fromUtf8(c.line).trimmed());
        // forFile swaps only the path and keeps the server part in the line's own form:
        // "servidor/3051:/srv/MERIVOX.GDB" gives "servidor/3051:/b/COPIA.GDB", the inet forms keep
        // their double slash, and local lines give the bare path.
        EXPECT_EQ(parsed.forFile("/b/COPIA.GDB"), QString::fromUtf8(c.forOtherFile));
    }
}

}  // namespace
