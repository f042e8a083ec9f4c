// What Qt writes to the error output (its warnings and critical messages)
// while a QtMessages lives: a window that draws without warnings leaves the
// list empty. The messages still go on to the output as before, so a failing
// test shows them where they came. The offscreen platform the tests run on
// says at every maximised window that it cannot pass size hints on, which no
// desktop's platform says: that one is not counted.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <string>

class QtMessages {
  public:
    QtMessages() : previous_(qInstallMessageHandler(&QtMessages::caught)) { current() = this; }
    ~QtMessages() {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;

    const QStringList& messages() const { return messages_; }
    // The messages one a line, to be read in a failure.
    std::string text() const { return messages_.join(QLatin1Char('\n')).toStdString(); }

  private:
    static QtMessages*& current() {
        static QtMessages* listening = nullptr;
        return listening;
    }
    static void caught(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        QtMessages* listening = current();
        if (listening == nullptr)
            return;
        const bool offscreenOnly =
            text == QLatin1String("This plugin does not support propagateSizeHints()");
        if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && !offscreenOnly)
            listening->messages_ << text;
        if (listening->previous_ != nullptr)
            listening->previous_(type, context, text);
    }

    QtMessageHandler previous_;
    QStringList messages_;
};
