#include "platform/data/DatabaseString.h"

#include <QRegularExpression>

namespace {

// inet://host[:port]/path, inet4:// and inet6:// alike; an IPv6 host in brackets.
const QRegularExpression kUrlForm(
    QStringLiteral(R"(^(inet[46]?://)(\[[^\]]*\]|[^/:\[\]]*)(?::([^/]*))?/(.*)$)"),
    QRegularExpression::CaseInsensitiveOption);

// host:path or host/port:path (a port number or a service name); an IPv6
// host in brackets. A host is a word of two letters or more without slashes,
// so "/folder/a:b" stays a local path.
const QRegularExpression kColonForm(QStringLiteral(
    R"(^(\[[^\]]+\]|[^/\\:\[\]\s]{2,})(?:/([0-9]+|[A-Za-z_][A-Za-z0-9_-]*))?:(.+)$)"));

}  // namespace

DatabaseString parseDatabaseString(const QString& text) {
    DatabaseString result;
    result.text = text.trimmed();
    result.path = result.text;
    QRegularExpressionMatch match = kUrlForm.match(result.text);
    if (match.hasMatch()) {
        result.throughServer = true;
        result.host = match.captured(2);
        result.port = match.captured(3);
        result.path = match.captured(4);
        result.serverPrefix = result.text.left(result.text.size() - result.path.size());
        return result;
    }
    match = kColonForm.match(result.text);
    if (match.hasMatch()) {
        result.throughServer = true;
        result.host = match.captured(1);
        result.port = match.captured(2);
        result.path = match.captured(3);
        result.serverPrefix = result.text.left(result.text.size() - result.path.size());
    }
    return result;
}
