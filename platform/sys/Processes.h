// Starting other programs and opening addresses with the desktop's default handler.
//
// Programs start detached, by absolute path with an argument vector, never through a shell.
// Every start and every opening goes through one replaceable launcher, so that tests record
// them instead of touching the desktop.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <vector>

class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;
    virtual bool startDetached(const QString& program, const QStringList& arguments,
                               const QString& workingDirectory) = 0;
    virtual bool openUrl(const QUrl& url) = 0;
};

// The launcher in use: the desktop's unless a test replaced it.
ProcessLauncher& processLauncher();
// Replaces the launcher (nullptr: the desktop's again). Returns the one replaced. Tests only.
ProcessLauncher* setProcessLauncherForTests(ProcessLauncher* launcher);

// Absolute path of an executable named on PATH; empty when there is none. A name with a "/"
// is never looked up.
QString findProgramOnPath(const QString& name);
// The first candidate found: an absolute path to an executable file, or a name on PATH.
QString findFirstProgram(const QStringList& candidates);

// Starts the program detached; false when the path is not absolute or the start failed.
bool startProgram(const QString& absolutePath, const QStringList& arguments = {},
                  const QString& workingDirectory = QString());

// How an attempt at opening a web page ended.
enum class WebOpening {
    Opened,
    NotAWebAddress,  // no http or https address with a host: nothing was handed over
    NoBrowser,       // a good address the desktop had no program to open with
};
// Opens an http or https address with the desktop's web browser; any other
// text (another scheme, no host) is refused and handed to nothing.
WebOpening openWebPage(const QString& address);
// The same, true when it opened.
bool openWebAddress(const QString& address);
// Opens an existing local file with its default program; false when it does not
// exist or the desktop has no program for it.
bool openDocument(const QString& path);
// The desktop's default program for a local file, as its table of default
// programs (xdg-mime) names it: empty when the desktop has none, nothing when it
// cannot tell (no xdg-mime installed; the toolkit's opening then decides).
std::optional<QString> defaultProgramFor(const QString& path);

// Records starts and openings instead of doing them, while it lives. Tests only.
class ProcessRecorder : public ProcessLauncher {
  public:
    struct StartedProgram {
        QString program;
        QStringList arguments;
        QString workingDirectory;
    };

    ProcessRecorder();
    ~ProcessRecorder() override;
    ProcessRecorder(const ProcessRecorder&) = delete;
    ProcessRecorder& operator=(const ProcessRecorder&) = delete;

    bool startDetached(const QString& program, const QStringList& arguments,
                       const QString& workingDirectory) override;
    bool openUrl(const QUrl& url) override;

    std::vector<StartedProgram> started;
    std::vector<QUrl> opened;
    bool succeeds = true;  // what the recorded calls report

  private:
    ProcessLauncher* m_previous;
};
