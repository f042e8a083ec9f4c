#include "platform/ui/ScreenColor.h"

#include "platform/sys/InstallDir.h"
#include "platform/sys/TextFiles.h"
#include "platform/ui/Colors.h"

std::optional<QColor> readScreenColor() {
    const std::optional<QString> line = readFirstLine(installFilePath(kScreenColorFile));
    if (!line || line->isEmpty())
        return std::nullopt;
    const QColor color = colorFromText(*line);
    if (!color.isValid())
        return std::nullopt;
    return color;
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
