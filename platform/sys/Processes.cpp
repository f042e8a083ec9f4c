/*
 * Starts detached programs and opens URLs through a single ProcessLauncher: a DesktopLauncher
 * built on QProcess and QDesktopServices, or a launcher a test installed through an atomic
 * pointer. The public helpers check their input first (absolute paths, http or https addresses
 * with a host, existing files) and only then call processLauncher(). Children get the termination
 * signals unblocked, because this process keeps them blocked.
 */
#include "platform/sys/Processes.h"

#include <signal.h>

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <atomic>

#include "platform/sys/TerminationSignals.h"

namespace {

class DesktopLauncher : public ProcessLauncher {
  public:
    // A program started here gets the termination signals that this one
    // keeps blocked for itself.
    bool startDetached(const QString& program, const QStringList& arguments,
                       const QString& workingDirectory) override {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(workingDirectory);
        // The modifier runs in the child between fork and exec, so the started program begins with
        // those signals unblocked.
        process.setChildProcessModifier(unblockTerminationSignals);
        return process.startDetached();
    }

    // The desktop's handler is started by the toolkit from this thread, whose
    // blocked signals it would keep: they are let through while it starts.
    // xdg-open hands a file no program takes to nothing, without a word, so a
    // file is opened only when the desktop names a program for it.
    bool openUrl(const QUrl& url) override {
        if (url.isLocalFile()) {
            const std::optional<QString> program = defaultProgramFor(url.toLocalFile());
            // An empty answer means the desktop has no program for the file; nullopt means it
            // cannot tell, and the toolkit's own opening is tried.
            if (program && program->isEmpty())
                return false;
        }
        // The thread's current mask is saved here so that it can be restored exactly once the
        // handler has started.
        sigset_t blocked;
        pthread_sigmask(SIG_SETMASK, nullptr, &blocked);
        unblockTerminationSignals();
        const bool opened = QDesktopServices::openUrl(url);
        pthread_sigmask(SIG_SETMASK, &blocked, nullptr);
        return opened;
    }
};

// Null while no test has replaced the launcher; being atomic, it can be read from any thread
// without a lock.
std::atomic<ProcessLauncher*> replacedLauncher{nullptr};

// xdg-mime answers from files; a desktop that takes longer is not waited on.
constexpr int kDefaultProgramQueryMs = 5000;
// xdg-mime's exit status when a tool it needs is missing: it cannot tell.
constexpr int kXdgToolMissing = 3;

bool isExecutableFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

}  // namespace

ProcessLauncher& processLauncher() {
    // Built on first use and kept until exit; it is returned whenever no replacement is set.
    static DesktopLauncher desktop;
    ProcessLauncher* replaced = replacedLauncher.load();
    return replaced ? *replaced : desktop;
}

ProcessLauncher* setProcessLauncherForTests(ProcessLauncher* launcher) {
    return replacedLauncher.exchange(launcher);
}

QString findProgramOnPath(const QString& name) {
    if (name.isEmpty() || name.contains(u'/'))
        return {};
    return QStandardPaths::findExecutable(name);
}

QString findFirstProgram(const QStringList& candidates) {
    for (const QString& candidate : candidates) {
        // Absolute candidates are checked in place and other names are searched on PATH, so
        // "/usr/bin/kcalc" and "kcalc" both qualify.
        if (QFileInfo(candidate).isAbsolute()) {
            if (isExecutableFile(candidate))
                return candidate;
        } else if (const QString found = findProgramOnPath(candidate); !found.isEmpty()) {
            return found;
        }
    }
    return {};
}

bool startProgram(const QString& absolutePath, const QStringList& arguments,
                  const QString& workingDirectory) {
    if (absolutePath.isEmpty() || !QFileInfo(absolutePath).isAbsolute())
        return false;
    return processLauncher().startDetached(absolutePath, arguments, workingDirectory);
}

WebOpening openWebPage(const QString& address) {
    // StrictMode leaves a malformed address invalid rather than repairing it, and isWebAddress
    // then rejects it.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!isWebAddress(url))
        return WebOpening::NotAWebAddress;
    return processLauncher().openUrl(url) ? WebOpening::Opened : WebOpening::NoBrowser;
}

bool openWebAddress(const QString& address) {
    return openWebPage(address) == WebOpening::Opened;
}

bool openDocument(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    // The absolute path makes fromLocalFile produce a full file URL even when path was relative.
    return processLauncher().openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

std::optional<QString> defaultProgramFor(const QString& path) {
    const QString xdgMime = findProgramOnPath(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return std::nullopt;
    // The MIME type comes from the file's name and content, for example "application/pdf" for a
    // PDF file.
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess query;
    query.setChildProcessModifier(unblockTerminationSignals);
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
    // A timeout, a crash or exit status 3 all count as no answer; kill stops a query that is still
    // running after the wait.
    if (!query.waitForFinished(kDefaultProgramQueryMs) ||
        query.exitStatus() != QProcess::NormalExit || query.exitCode() == kXdgToolMissing) {
        query.kill();
        return std::nullopt;
    }
    // The trimmed output is the named program, or an empty text when xdg-mime printed nothing.
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

// The recorder installs itself as the launcher and keeps the one it replaced; recorders must be
// destroyed in reverse order of creation for each restore to hand back the right launcher.
ProcessRecorder::ProcessRecorder() : m_previous(setProcessLauncherForTests(this)) {}

ProcessRecorder::~ProcessRecorder() {
    setProcessLauncherForTests(m_previous);
}

bool ProcessRecorder::startDetached(const QString& program, const QStringList& arguments,
                                    const QString& workingDirectory) {
    started.push_back({program, arguments, workingDirectory});
    return succeeds;
}

bool ProcessRecorder::openUrl(const QUrl& url) {
    opened.push_back(url);
    return succeeds;
}
