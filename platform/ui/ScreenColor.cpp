#include "platform/ui/ScreenColor.h"

#include "platform/sys/InstallDir.h"
#include "platform/sys/TextFiles.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Seams.h"

namespace {

// The colour the file's line names; nothing for an empty line or a colour that
// means "none". Raises what reading or converting raises.
std::optional<QColor> colourOfFile(const QString& path) {
    const std::optional<QString> line = readFirstLine(path);
    if (!line || line->isEmpty())
        return std::nullopt;
    const QColor color = colorFromText(*line);
    if (!color.isValid())
        return std::nullopt;
    return color;
}

// The fault of the colour file last told (its path and message): it is told
// once, not at every window that opens while it lasts.
QString& lastReportedFault() {
    static QString fault;
    return fault;
}

void reportOnce(const QString& path, const QString& message) {
    const QString fault = path + QLatin1Char('\n') + message;
    if (fault == lastReportedFault())
        return;
    lastReportedFault() = fault;
    showError(message);
}

}  // namespace

std::optional<QColor> readScreenColor() {
    const QString path = installFilePath(kScreenColorFile);
    try {
        std::optional<QColor> color = colourOfFile(path);
        lastReportedFault().clear();
        return color;
    } catch (const std::exception& error) {
        reportOnce(path, QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

void writeScreenColor(const QColor& color) {
    writeSingleValue(installFilePath(kScreenColorFile), QString::number(colorToNumber(color)));
}

void clearScreenColor() {
    writeSingleValue(installFilePath(kScreenColorFile), QString());
}

QString readBackgroundPicture() {
    return readFirstLine(installFilePath(kBackgroundFile)).value_or(QString());
}

void writeBackgroundPicture(const QString& path) {
    writeSingleValue(installFilePath(kBackgroundFile), path);
}
