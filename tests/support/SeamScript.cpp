/*
 * Stands in for the program's dialogs during a test: the constructor installs the object as the UI
 * seam and the destructor restores the seam it replaced. A test queues expected prompts with the
 * chaining expect methods. Each prompt the code under test raises goes through take(), which
 * checks the front of the queue by kind and text and reports a mismatch as a non-fatal test
 * failure; the matched expectation supplies the answer. Whatever is still queued at the end is
 * reported by verify().
 */
#include "tests/support/SeamScript.h"

#include <gtest/gtest.h>

SeamScript::SeamScript() : previous_(installUiSeam(this)) {}

// Leftovers are reported while this seam is still installed, then the previous seam comes back.
SeamScript::~SeamScript() {
    verify();
    installUiSeam(previous_);
}

SeamScript& SeamScript::expectInformation(const QString& text) {
    queue_.push_back({Kind::Information, text});
    return *this;
}

SeamScript& SeamScript::expectInformation(const QString& text, std::function<void()> whenShown) {
    Expectation e{Kind::Information, text};
    e.whenShown = std::move(whenShown);
    queue_.push_back(e);
    return *this;
}

SeamScript& SeamScript::expectConfirm(const QString& text, bool answerYes) {
    Expectation e{Kind::Confirm, text};
    e.yes = answerYes;
    queue_.push_back(e);
    return *this;
}

SeamScript& SeamScript::expectError(const QString& text) {
    queue_.push_back({Kind::Error, text});
    return *this;
}

SeamScript& SeamScript::expectErrorContaining(const QString& part) {
    queue_.push_back({Kind::ErrorContaining, part});
    return *this;
}

SeamScript& SeamScript::expectInformationStarting(const QString& start) {
    queue_.push_back({Kind::InformationStarting, start});
    return *this;
}

SeamScript& SeamScript::expectModal(const QString& className, std::function<void(QDialog&)> act) {
    Expectation e{Kind::Modal, className};
    e.act = std::move(act);
    queue_.push_back(e);
    return *this;
}

// nullopt scripts a cancelled dialog: answered stays false and the seam call returns nullopt.
SeamScript& SeamScript::expectOpenFile(std::optional<QString> answer) {
    Expectation e{Kind::OpenFile, QString()};
    e.answered = answer.has_value();
    e.file = answer.value_or(QString());
    queue_.push_back(e);
    return *this;
}

SeamScript& SeamScript::expectOpenFiles(const QStringList& answer) {
    Expectation e{Kind::OpenFiles, QString()};
    e.files = answer;
    queue_.push_back(e);
    return *this;
}

SeamScript& SeamScript::expectSaveFile(std::optional<QString> answer) {
    Expectation e{Kind::SaveFile, QString()};
    e.answered = answer.has_value();
    e.file = answer.value_or(QString());
    queue_.push_back(e);
    return *this;
}

SeamScript& SeamScript::expectPicture(std::optional<QString> answer) {
    Expectation e{Kind::Picture, QString()};
    e.answered = answer.has_value();
    e.file = answer.value_or(QString());
    queue_.push_back(e);
    return *this;
}

SeamScript& SeamScript::expectColor(std::optional<QColor> answer) {
    Expectation e{Kind::Color, QString()};
    e.answered = answer.has_value();
    e.color = answer.value_or(QColor());
    queue_.push_back(e);
    return *this;
}

SeamScript& SeamScript::expectFont(std::optional<QFont> answer) {
    Expectation e{Kind::Font, QString()};
    e.answered = answer.has_value();
    e.font = answer.value_or(QFont());
    queue_.push_back(e);
    return *this;
}

SeamScript& SeamScript::expectEndProgram() {
    queue_.push_back({Kind::End, QString()});
    return *this;
}

// Each leftover is reported once, in queue order, and the queue is emptied so a later call reports
// nothing twice.
void SeamScript::verify() {
    for (const Expectation& e : queue_)
        ADD_FAILURE() << "expected but not asked: " << describe(e).toStdString();
    queue_.clear();
}

// These texts are the same prefixes the seam calls put before what they were asked, which take()
// relies on to cut the asked text.
QString SeamScript::describe(const Expectation& e) {
    switch (e.kind) {
        case Kind::Information:
            return QStringLiteral("information: ") + e.text;
        case Kind::Confirm:
            return QStringLiteral("confirm: ") + e.text;
        case Kind::Error:
            return QStringLiteral("error: ") + e.text;
        case Kind::ErrorContaining:
            return QStringLiteral("error containing: ") + e.text;
        case Kind::InformationStarting:
            return QStringLiteral("information starting: ") + e.text;
        case Kind::Modal:
            return QStringLiteral("modal: ") + e.text;
        case Kind::OpenFile:
            return QStringLiteral("open file");
        case Kind::OpenFiles:
            return QStringLiteral("open files");
        case Kind::SaveFile:
            return QStringLiteral("save file");
        case Kind::Picture:
            return QStringLiteral("picture");
        case Kind::Color:
            return QStringLiteral("color");
        case Kind::Font:
            return QStringLiteral("font");
        case Kind::End:
            return QStringLiteral("end");
    }
    // Reached only by a value outside the listed kinds.
    return QString();
}

// Every request is logged, matched or not; with nothing queued it fails and returns nullopt, so
// the caller answers as if cancelled.
std::optional<SeamScript::Expectation> SeamScript::take(Kind kind, const QString& asked) {
    log_ << asked;
    if (queue_.empty()) {
        ADD_FAILURE() << "unexpected " << asked.toStdString();
        return std::nullopt;
    }
    const Expectation next = queue_.front();
    // A queued ErrorContaining or InformationStarting still answers an error or an information
    // request; a confirm asked against a queued information fails.
    const bool kindMatches = next.kind == kind ||
                             (kind == Kind::Error && next.kind == Kind::ErrorContaining) ||
                             (kind == Kind::Information && next.kind == Kind::InformationStarting);
    // The prefix comes from describe() with empty text: for "error: Disk full" it is "error: ",
    // seven characters, leaving "Disk full". For file, picture, colour, font and end requests the
    // whole asked text is the prefix and nothing is left.
    const QString prefix = describe(Expectation{kind, QString()});
    const QString askedText = asked.mid(prefix.size());
    bool textMatches = true;
    // Example: expectErrorContaining("disk") matches "no disk space", and
    // expectInformationStarting("Saved") matches "Saved 3 rows"; information, confirm, error and
    // modal otherwise compare exactly, and the other kinds have no text to check.
    if (next.kind == Kind::ErrorContaining)
        textMatches = askedText.contains(next.text);
    else if (next.kind == Kind::InformationStarting)
        textMatches = askedText.startsWith(next.text);
    else if (kind == Kind::Information || kind == Kind::Confirm || kind == Kind::Error ||
             kind == Kind::Modal)
        textMatches = askedText == next.text;
    // A mismatch leaves the expectation at the front, so later requests are compared with it too
    // and verify() reports it if nothing takes it.
    if (!kindMatches || !textMatches) {
        ADD_FAILURE() << "asked " << asked.toStdString() << " while expecting "
                      << describe(next).toStdString();
        return std::nullopt;
    }
    queue_.pop_front();
    return next;
}

// whenShown runs after the match, while the code under test waits on this call.
void SeamScript::information(const QString& text) {
    const auto e = take(Kind::Information, QStringLiteral("information: ") + text);
    if (e && e->whenShown)
        e->whenShown();
}

// Any failed match answers no.
bool SeamScript::confirm(const QString& text) {
    const auto e = take(Kind::Confirm, QStringLiteral("confirm: ") + text);
    return e && e->yes;
}

void SeamScript::error(const QString& text) {
    take(Kind::Error, QStringLiteral("error: ") + text);
}

// The expected text is the dialog's most derived class name from its meta-object. The result is
// set to Rejected before showing, so a dialog that act closes without accepting, or that is closed
// here, reports Rejected; a failed match returns Rejected without showing it.
int SeamScript::showModal(QDialog& window) {
    const QString className = QString::fromLatin1(window.metaObject()->className());
    const auto e = take(Kind::Modal, QStringLiteral("modal: ") + className);
    if (!e)
        return QDialog::Rejected;
    window.setResult(QDialog::Rejected);
    window.show();
    window.activateWindow();
    if (e->act)
        e->act(window);
    if (window.isVisible())
        window.close();
    return window.result();
}

// A failed match and a scripted cancel both return nullopt.
std::optional<QString> SeamScript::openFile(QWidget*, const QString&, const QString&) {
    const auto e = take(Kind::OpenFile, QStringLiteral("open file"));
    return e && e->answered ? std::optional<QString>(e->file) : std::nullopt;
}

// A failed match returns an empty list, the same as an empty scripted answer.
QStringList SeamScript::openFiles(QWidget*, const QString&, const QString&) {
    const auto e = take(Kind::OpenFiles, QStringLiteral("open files"));
    return e ? e->files : QStringList();
}

std::optional<QString> SeamScript::saveFile(QWidget*, const QString&, const QString&,
                                            const QString&) {
    const auto e = take(Kind::SaveFile, QStringLiteral("save file"));
    return e && e->answered ? std::optional<QString>(e->file) : std::nullopt;
}

std::optional<QString> SeamScript::choosePicture(QWidget*) {
    const auto e = take(Kind::Picture, QStringLiteral("picture"));
    return e && e->answered ? std::optional<QString>(e->file) : std::nullopt;
}

std::optional<QColor> SeamScript::chooseColor(QWidget*, const QColor&) {
    const auto e = take(Kind::Color, QStringLiteral("color"));
    return e && e->answered ? std::optional<QColor>(e->color) : std::nullopt;
}

std::optional<QFont> SeamScript::chooseFont(QWidget*, const QFont&) {
    const auto e = take(Kind::Font, QStringLiteral("font"));
    return e && e->answered ? std::optional<QFont>(e->font) : std::nullopt;
}

// ended_ is set before the match, so it records the request even when it was not expected.
void SeamScript::endProgram() {
    ended_ = true;
    take(Kind::End, QStringLiteral("end"));
}
